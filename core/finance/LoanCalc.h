#pragma once

#include <cstdint>
#include <optional>

#include "core/Types.h"

namespace numora {

// The four values the Loans page can solve for, in the order of its choices.
enum class LoanSolveFor { Payment = 0, PresentValue = 1, Rate = 2, Periods = 3 };

// A loan as the page shows it: amount borrowed, payment and closing balance all positive.
struct LoanTerms {
  Extended presentValue = 0;
  Extended payment = 0;
  Extended futureValue = 0;
  double rate = 0;  // fraction per period
  std::int64_t periods = 0;
  bool paymentAtStart = false;
};

// Returns the terms with the chosen one solved from the others. The errors of the financial
// functions pass through unchanged. A solved number of periods is not range-checked.
LoanTerms SolveLoan(LoanSolveFor what, const LoanTerms& terms);

struct LoanFigures {
  Extended interest = 0;                  // interest paid over the loan
  std::optional<Extended> interestShare;  // of the amount borrowed; none when that is zero
};

LoanFigures LoanDerivedFigures(const LoanTerms& terms);

}  // namespace numora
