/*
 * Solves one term of a savings plan through the annuity functions, and derives its interest and a
 * growth schedule. The page keeps every amount positive, so values are negated on the way into or
 * out of the functions where a flow must point the other way. Balance is shared by solving and the
 * schedule, so each schedule row's balance is the future value for that many periods.
 */
#include "core/finance/InvestmentCalc.h"

#include <algorithm>

#include "core/FloatFaults.h"
#include "core/finance/Currency.h"
#include "core/finance/OrvKitFinancials.h"
#include "core/finance/PageFigures.h"

namespace numora {

namespace {

Currency Money(Extended value) {
  return Currency::FromValue(value);
}

// The closing balance after n periods, positive.
Extended Balance(const InvestmentTerms& terms, std::int32_t n) {
  // The function's closing balance has the opposite sign to the money put in, so it is negated to
  // show it positive.
  return -AnnuityFutureValue(terms.rate, n, Money(terms.investment), Money(terms.presentValue),
                             terms.timing)
              .Value();
}

}  // namespace

InvestmentTerms SolveInvestment(InvestmentSolveFor what, const InvestmentTerms& terms) {
  InvestmentTerms solved = terms;
  const PaymentTiming t = terms.timing;
  const auto n = static_cast<std::int32_t>(terms.periods);
  // The financial functions balance flows to zero; the page shows every amount positive.
  switch (what) {
    case InvestmentSolveFor::FutureValue:
      solved.futureValue = Balance(terms, n);
      break;
    case InvestmentSolveFor::Investment:
      solved.investment = AnnuityPaymentExact(terms.rate, n, Money(terms.presentValue),
                                              Money(-terms.futureValue), t);
      break;
    case InvestmentSolveFor::Rate:
      solved.rate = AnnuityRate(n, t, Money(terms.investment), Money(terms.presentValue),
                                Money(-terms.futureValue), 0.1);
      break;
    case InvestmentSolveFor::Periods:
      solved.periods = AnnuityPeriods(terms.rate, Money(terms.investment),
                                      Money(terms.presentValue), Money(-terms.futureValue), t);
      break;
  }
  return solved;
}

InvestmentFigures InvestmentDerivedFigures(const InvestmentTerms& terms) {
  InvestmentFigures f;
  // Interest is the closing balance less all that was put in. For example, 1,300 after 10 payments
  // of 100 on an opening 200 gives 100.
  f.interest = FloatChecked([&] {
    return terms.futureValue -
           (static_cast<Extended>(terms.periods) * terms.investment + terms.presentValue);
  });
  f.interestShare = ShareOf(f.interest, terms.futureValue);
  return f;
}

Schedule InvestmentSchedule(const InvestmentTerms& terms) {
  Schedule s(
      {u"Period", u"Investment", u"Cum. Invest.", u"Interest", u"Cum. Interest", u"Balance"});
  // Capped two below the int range so that n + 2 rows still fit for Reserve.
  const int n = static_cast<int>(std::clamp<std::int64_t>(terms.periods, 0, INT32_MAX - 2));
  const auto a = static_cast<double>(terms.investment);
  const auto p = static_cast<double>(terms.presentValue);
  double balance = p;
  double cumInterest = 0;
  s.Reserve(n + 2);

  const int opening = s.AddRow();
  s.SetText(opening, 0, u"Opening");
  s.SetMoney(opening, 5, p);

  for (int i = 1; i <= n; ++i) {
    balance = static_cast<double>(Balance(terms, i));
    // A period's interest is the balance less the opening sum and i investments, less the interest
    // already counted. With 100 a period at 0.1, paid at the start and with no opening sum, the
    // balances are 110 then 231, giving interest of 10 then 21.
    const double interest = balance - (p + a * i) - cumInterest;
    cumInterest += interest;
    const int row = s.AddRow();
    s.SetInteger(row, 0, i);
    s.SetMoney(row, 1, a);
    s.SetMoney(row, 2, a * i);
    s.SetMoney(row, 3, interest);
    s.SetMoney(row, 4, cumInterest);
    s.SetMoney(row, 5, balance);
  }

  const int total = s.AddRow();
  s.SetText(total, 0, u"Total");
  // The total investment is the level amount times the clamped count, matching the sum of the
  // rows.
  s.SetMoney(total, 1, a * n);
  s.SetMoney(total, 3, cumInterest);
  s.SetMoney(total, 5, balance);
  return s;
}

}  // namespace numora
