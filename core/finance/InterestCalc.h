#pragma once

#include <cstdint>
#include <optional>

#include "core/Types.h"
#include "core/finance/Schedule.h"

namespace numora {

// Interest earned on the opening sum only, or added to the balance every period.
enum class InterestKind { Simple, Compound };

// The four values the interest pages can solve for, in the order of their choices.
enum class InterestSolveFor { FutureValue = 0, PresentValue = 1, Rate = 2, Periods = 3 };

struct InterestTerms {
  Extended presentValue = 0;
  Extended futureValue = 0;
  Extended rate = 0;  // fraction per period
  std::int64_t periods = 0;
};

// Whether the values can give the chosen term: the present value and the number of periods
// need a positive rate, the rate and the number of periods a present value, the rate periods.
bool CanSolveInterest(InterestSolveFor what, const InterestTerms& terms);

// Returns the terms with the chosen one solved from the others, or unchanged when they cannot
// give it. Other errors of the financial functions pass through. A solved number of periods is
// not range-checked.
InterestTerms SolveInterest(InterestKind kind, InterestSolveFor what, const InterestTerms& terms);

struct InterestFigures {
  Extended interest = 0;
  std::optional<Extended> presentValueShare;  // none when the present value is zero
  std::optional<Extended> futureValueShare;   // none when the future value is zero
};

InterestFigures InterestDerivedFigures(const InterestTerms& terms);

// The balance period by period: an "Opening" row, one row per period (period, interest,
// cumulative interest, balance) and a "Total" row.
Schedule InterestSchedule(InterestKind kind, const InterestTerms& terms);

}  // namespace numora
