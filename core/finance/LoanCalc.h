#pragma once

#include <cstdint>
#include <optional>

#include "core/Types.h"
#include "core/finance/LoanSchedule.h"
#include "core/finance/PaymentTiming.h"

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
  PaymentTiming timing = PaymentTiming::EndOfPeriod;
  // Only the schedule and the figures taken from it follow these; solving ignores them.
  LoanExtras extras;
  bool roundToCent = false;
  LoanRateChanges rates;
  std::optional<DateValue> firstPayment;
  int periodsPerYear = 12;
};

// Returns the terms with the chosen one solved from the others. The errors of the financial
// functions pass through unchanged. A solved number of periods is not range-checked.
LoanTerms SolveLoan(LoanSolveFor what, const LoanTerms& terms);

// The schedule of the terms: it charges the payment as its field shows it at `decimals`
// decimals, the amount a borrower pays.
LoanRepaymentTerms ScheduleTermsOf(const LoanTerms& terms, int decimals);

// The figures the page derives, taken from the schedule it lists, so that both agree.
struct LoanFigures {
  // The interest of all periods; none when it is beyond the money range.
  std::optional<Extended> interest;
  // Of the amount borrowed; none when that is zero or there is no interest.
  std::optional<Extended> interestShare;
  bool balanceGrows = false;  // the payment does not cover the interest
  // Against the same loan without the extras; none without extras.
  std::optional<LoanSavings> savings;
  // The last payment, which settles the loan, when it differs from the payment before it at
  // the decimals shown, or when the schedule is rounded to the cent; none otherwise.
  std::optional<Extended> lastPayment;
  Extended paymentBefore = 0;  // the payment of the period before the last; 0 with one period
  int lastPeriod = 0;          // the period of the last payment
  bool endsEarly = false;      // the loan is repaid before its last period
  bool endsLate = false;       // the term followed the rate past the last period
  // With rate changes or interest-only periods: the payments they give and the term reached.
  std::optional<LoanPaymentPlan> plan;
  // The term was to follow the rate, but from a change on the payment no longer covers the
  // interest: the last period settles the grown balance.
  bool termCannotFollow = false;
};

LoanFigures LoanDerivedFigures(const LoanTerms& terms, int decimals);

// "1,199.10 from period 1, 1,375.33 from period 61"; a line break after every `perLine` steps
// when it is above 0.
String PaymentStepsText(const LoanPaymentPlan& plan, int decimals, int perLine = 0);
// What a term that cannot follow the rate comes to, naming the rate, its period and the
// balloon the last period pays.
String TermCannotFollowText(const LoanPaymentPlan& plan, int decimals);

}  // namespace numora
