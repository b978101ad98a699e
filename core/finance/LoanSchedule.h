#pragma once

#include "core/finance/PaymentTiming.h"
#include "core/finance/Schedule.h"

namespace numora {

struct LoanScheduleTerms {
  double payment = 0;
  double rate = 0;  // fraction per period
  double presentValue = 0;
  int periods = 0;
  PaymentTiming timing = PaymentTiming::EndOfPeriod;
};

// What the schedule comes to, without its rows, so that the page's figures are the
// schedule's own.
struct LoanScheduleTotals {
  double interest = 0;        // the interest of all periods
  double closingBalance = 0;  // the balance after the last period
  // The payment does not cover the interest: every period leaves more owing than the last.
  bool balanceGrows = false;
};

LoanScheduleTotals LoanScheduleSums(const LoanScheduleTerms& terms);

// The repayment schedule in doubles: an "Opening" row, one row per period (period, -payment,
// cumulative -payment, interest, cumulative interest, balance) and a "Total" row. Payments are
// shown negative, interest and balances positive.
Schedule LoanSchedule(const LoanScheduleTerms& terms);

}  // namespace numora
