#include "core/finance/LoanCalc.h"

#include "core/FloatFaults.h"
#include "core/finance/Currency.h"
#include "core/finance/OrvKitFinancials.h"
#include "core/finance/PageFigures.h"

namespace numora {

namespace {

Currency Money(Extended value) {
  return Currency::FromValue(value);
}

}  // namespace

LoanTerms SolveLoan(LoanSolveFor what, const LoanTerms& terms) {
  LoanTerms solved = terms;
  const std::uint8_t t = terms.paymentAtStart ? 1 : 0;
  const auto n = static_cast<std::int32_t>(terms.periods);
  // The financial functions balance flows to zero; the page shows every amount positive.
  switch (what) {
    case LoanSolveFor::Payment:
      solved.payment =
          -AnnuityPayment(terms.rate, n, Money(terms.presentValue), Money(-terms.futureValue), t)
               .Value();
      break;
    case LoanSolveFor::PresentValue:
      solved.presentValue =
          -AnnuityPresentValue(terms.rate, n, Money(terms.payment), Money(terms.futureValue), t)
               .Value();
      break;
    case LoanSolveFor::Rate:
      solved.rate = AnnuityRate(n, t, Money(-terms.payment), Money(terms.presentValue),
                                Money(-terms.futureValue), 0.1);
      break;
    case LoanSolveFor::Periods:
      solved.periods = AnnuityPeriods(terms.rate, Money(-terms.payment), Money(terms.presentValue),
                                      Money(-terms.futureValue), t);
      break;
  }
  return solved;
}

LoanFigures LoanDerivedFigures(const LoanTerms& terms) {
  const auto payment = static_cast<double>(terms.payment);
  const auto pv = static_cast<double>(terms.presentValue);
  LoanFigures f;
  f.interest = FloatChecked(
      [&] { return static_cast<Extended>(terms.periods) * payment + terms.futureValue - pv; });
  f.interestShare = ShareOf(f.interest, pv);
  return f;
}

}  // namespace numora
