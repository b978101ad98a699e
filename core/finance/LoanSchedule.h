#pragma once

#include "core/finance/Schedule.h"

namespace numora {

struct LoanScheduleTerms {
  double payment = 0;
  double rate = 0;  // fraction per period
  double presentValue = 0;
  int periods = 0;
  bool paymentAtStart = false;
};

// The repayment schedule in doubles: an "Opening" row, one row per period (period, -payment,
// cumulative -payment, interest, cumulative interest, balance) and a "Total" row. Payments are
// shown negative, interest and balances positive.
Schedule LoanSchedule(const LoanScheduleTerms& terms);

}  // namespace numora
