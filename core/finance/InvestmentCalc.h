#pragma once

#include <cstdint>
#include <optional>

#include "core/Types.h"
#include "core/finance/PaymentTiming.h"
#include "core/finance/Schedule.h"

namespace numora {

// The four values the Investments page can solve for, in the order of its choices.
enum class InvestmentSolveFor { FutureValue = 0, Investment = 1, Rate = 2, Periods = 3 };

// A savings plan as the page shows it: opening balance, investment and closing balance all
// positive.
struct InvestmentTerms {
  Extended presentValue = 0;
  Extended investment = 0;
  Extended futureValue = 0;
  double rate = 0;  // fraction per period
  std::int64_t periods = 0;
  PaymentTiming timing = PaymentTiming::StartOfPeriod;
};

// Returns the terms with the chosen one solved from the others. The errors of the financial
// functions pass through unchanged. A solved number of periods is not range-checked.
InvestmentTerms SolveInvestment(InvestmentSolveFor what, const InvestmentTerms& terms);

struct InvestmentFigures {
  Extended interest = 0;                  // interest earned over the plan
  std::optional<Extended> interestShare;  // of the closing balance; none when that is zero
};

InvestmentFigures InvestmentDerivedFigures(const InvestmentTerms& terms);

// The growth schedule: an "Opening" row, one row per period (period, investment, cumulative
// investment, interest, cumulative interest, balance) and a "Total" row. Each balance comes
// from the financial function for that many periods, so it equals the future value the page
// solves for the same count.
Schedule InvestmentSchedule(const InvestmentTerms& terms);

}  // namespace numora
