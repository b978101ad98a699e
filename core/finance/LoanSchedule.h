#pragma once

#include "core/finance/LoanExtras.h"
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

// The loan as the borrower repays it, with what the user asked for beyond the level payment;
// without any of it the schedule is the plain one in doubles.
struct LoanRepaymentTerms : LoanScheduleTerms {
  LoanRepaymentTerms() = default;
  explicit LoanRepaymentTerms(const LoanScheduleTerms& plain) : LoanScheduleTerms(plain) {}

  LoanExtras extras;
  // Each period's interest rounded to the cent, the last payment absorbing the remainder so
  // that the balance ends at exactly `futureValue`.
  bool roundToCent = false;
  double futureValue = 0;
  // A payment recomputed after an extra is rounded to these decimals, as its field shows it.
  int decimals = 2;

  bool Plain() const { return !roundToCent && !extras.Any(); }
};

// What the schedule comes to, without its rows, so that the page's figures are the
// schedule's own.
struct LoanScheduleTotals {
  double interest = 0;        // the interest of all periods
  double closingBalance = 0;  // the balance after the last period
  // The payment does not cover the interest: every period leaves more owing than the last.
  bool balanceGrows = false;
  int periodsRun = 0;      // the periods until the loan ended
  double paid = 0;         // every payment, extras excluded
  double extraPaid = 0;    // every extra
  double lastPayment = 0;  // the payment of the last period
};

LoanScheduleTotals LoanScheduleSums(const LoanScheduleTerms& terms);
LoanScheduleTotals LoanScheduleSums(const LoanRepaymentTerms& terms);

// The repayment schedule: an "Opening" row, one row per period (period, -payment, cumulative
// -payment, interest, cumulative interest, balance) and a "Total" row. Payments are shown
// negative, interest and balances positive. With extras an "Extra" column follows the
// payment, the cumulative payment includes them and the loan may end before its last period.
Schedule LoanSchedule(const LoanScheduleTerms& terms);
Schedule LoanSchedule(const LoanRepaymentTerms& terms);

// What the extras save against the same loan without them.
struct LoanSavings {
  double interest = 0;
  int periods = 0;
};
LoanSavings LoanExtrasSavings(const LoanRepaymentTerms& terms);

}  // namespace numora
