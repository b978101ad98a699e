/*
 * Solves one of future value, present value, rate or number of periods for simple or compound
 * interest from the other three. It also derives the interest and its shares, and lists the
 * balance period by period. SolveInterest checks CanSolveInterest first, so values that cannot
 * give the chosen term come back unchanged. Otherwise amounts go to the financial functions as
 * Currency and the period count as a clamped unsigned count. InterestSchedule works in double with
 * a running balance.
 */
#include "core/finance/InterestCalc.h"

#include <algorithm>

#include "core/FloatFaults.h"
#include "core/finance/Currency.h"
#include "core/finance/OrvKitFinancials.h"
#include "core/finance/PageFigures.h"
#include "core/math/OrvKitMath.h"

namespace numora {

namespace {

Currency Money(Extended value) {
  return Currency::FromValue(value);
}

// Clamped so that a negative count becomes 0 and a count past the 32-bit range does not wrap when
// narrowed; for example, -5 gives 0.
std::uint32_t Count(std::int64_t periods) {
  return static_cast<std::uint32_t>(std::clamp<std::int64_t>(periods, 0, UINT32_MAX));
}

// A rate must be both above zero and not treated as zero by FloatIsNotZero, so a negative rate
// fails too.
bool PositiveRate(const InterestTerms& terms) {
  const auto r = static_cast<double>(terms.rate);
  return FloatIsNotZero(r) && r > 0;
}

bool NonZeroPresentValue(const InterestTerms& terms) {
  return FloatIsNotZero(static_cast<double>(terms.presentValue));
}

}  // namespace

bool CanSolveInterest(InterestSolveFor what, const InterestTerms& terms) {
  switch (what) {
    case InterestSolveFor::FutureValue:
      return true;
    case InterestSolveFor::PresentValue:
      return PositiveRate(terms);
    case InterestSolveFor::Rate:
      return terms.periods > 0 && NonZeroPresentValue(terms);
    case InterestSolveFor::Periods:
      return PositiveRate(terms) && NonZeroPresentValue(terms);
  }
  // Reached only for a value outside the four enumerators.
  return false;
}

InterestTerms SolveInterest(InterestKind kind, InterestSolveFor what, const InterestTerms& terms) {
  InterestTerms solved = terms;
  // The copy is returned as it stands, so the caller sees its own values.
  if (!CanSolveInterest(what, terms)) return solved;
  const bool simple = kind == InterestKind::Simple;
  const std::uint32_t n = Count(terms.periods);
  const Currency pv = Money(terms.presentValue);
  switch (what) {
    case InterestSolveFor::FutureValue:
      solved.futureValue =
          (simple ? SimpleFutureValue(n, terms.rate, pv) : CompoundFutureValue(n, terms.rate, pv))
              .Value();
      break;
    case InterestSolveFor::PresentValue:
      solved.presentValue = (simple ? SimplePresentValue(n, terms.rate, Money(terms.futureValue))
                                    : CompoundPresentValue(n, terms.rate, Money(terms.futureValue)))
                                .Value();
      break;
    case InterestSolveFor::Rate:
      solved.rate = simple ? SimpleRate(n, Money(terms.futureValue), pv)
                           : CompoundRate(n, Money(terms.futureValue), pv);
      break;
    case InterestSolveFor::Periods:
      solved.periods = simple ? SimplePeriods(terms.rate, Money(terms.futureValue), pv)
                              : CompoundPeriods(terms.rate, Money(terms.futureValue), pv);
      break;
  }
  return solved;
}

InterestFigures InterestDerivedFigures(const InterestTerms& terms) {
  InterestFigures f;
  // For example, a future value of 1,100 on a present value of 1,000 gives 100 of interest, and
  // ShareOf then sets it against each of the two values.
  f.interest = FloatChecked([&] { return terms.futureValue - terms.presentValue; });
  f.presentValueShare = ShareOf(f.interest, terms.presentValue);
  f.futureValueShare = ShareOf(f.interest, terms.futureValue);
  return f;
}

Schedule InterestSchedule(InterestKind kind, const InterestTerms& terms) {
  Schedule s({u"Period", u"Interest", u"Cumulative Interest", u"Balance"});
  // Capped two below the int range so that n + 2 rows, the opening and total rows included, still
  // fit in an int for Reserve.
  const int n = static_cast<int>(std::clamp<std::int64_t>(terms.periods, 0, INT32_MAX - 2));
  const auto r = static_cast<double>(terms.rate);
  const auto pv = static_cast<double>(terms.presentValue);
  double balance = pv;
  double cumInterest = 0;
  s.Reserve(n + 2);

  const int opening = s.AddRow();
  s.SetText(opening, 0, u"Opening");
  s.SetMoney(opening, 3, balance);

  for (int i = 1; i <= n; ++i) {
    // Simple interest is charged on the opening sum and compound interest on the balance so far.
    // With 1,000 at 0.1 over 2 periods, simple gives 100 and 100 for a balance of 1,200, while
    // compound gives 100 and 110 for 1,210.
    const double interest = r * (kind == InterestKind::Simple ? pv : balance);
    cumInterest += interest;
    balance += interest;
    const int row = s.AddRow();
    s.SetInteger(row, 0, i);
    s.SetMoney(row, 1, interest);
    s.SetMoney(row, 2, cumInterest);
    s.SetMoney(row, 3, balance);
  }

  const int total = s.AddRow();
  s.SetText(total, 0, u"Total");
  s.SetMoney(total, 1, cumInterest);
  s.SetMoney(total, 3, balance);
  return s;
}

}  // namespace numora
