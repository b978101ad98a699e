/*
 * Solves one term of a loan through the annuity functions, turning the page's positive amounts
 * into signed flows and back. It builds the repayment terms the schedule runs on and derives the
 * page figures from LoanScheduleSums over those same terms, so the figures and the listed schedule
 * agree. It also formats the payment steps and the text for a term that cannot follow the rate.
 */
#include "core/finance/LoanCalc.h"

#include "core/FloatFaults.h"
#include "core/finance/Currency.h"
#include "core/finance/OrvKitFinancials.h"
#include "core/finance/PageFigures.h"
#include "core/text/FieldText.h"
#include "core/text/OrvKitConvert.h"

namespace numora {

namespace {

Currency Money(Extended value) {
  return Currency::FromValue(value);
}

// Amounts beyond the money range show as the schedule's overflow mark instead of digits.
String MoneyText(double value, int decimals) {
  if (BeyondMoneyRange(value)) return Schedule::kOverflowMark;
  return FloatToGroupedText(value, decimals, false);
}

}  // namespace

LoanTerms SolveLoan(LoanSolveFor what, const LoanTerms& terms) {
  LoanTerms solved = terms;
  const PaymentTiming t = terms.timing;
  const auto n = static_cast<std::int32_t>(terms.periods);
  // The financial functions balance flows to zero; the page shows every amount positive.
  switch (what) {
    case LoanSolveFor::Payment:
      // The amount borrowed goes in as received and the closing balance as paid out, so the
      // payment returns with a paid sign and is negated to show it positive.
      solved.payment = -AnnuityPaymentExact(terms.rate, n, Money(terms.presentValue),
                                            Money(-terms.futureValue), t);
      break;
    case LoanSolveFor::PresentValue:
      // Here the payment and the closing balance go in with the same sign, so the amount borrowed
      // comes back opposite and is negated.
      solved.presentValue = -AnnuityPresentValueExact(terms.rate, n, Money(terms.payment),
                                                      Money(terms.futureValue), t);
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

LoanRepaymentTerms ScheduleTermsOf(const LoanTerms& terms, int decimals) {
  LoanRepaymentTerms t;
  // The schedule charges the payment as shown at `decimals`, not its full precision, so its rows
  // match what the borrower sees.
  t.payment = static_cast<double>(ShownValue(terms.payment, decimals));
  t.rate = terms.rate;
  t.presentValue = static_cast<double>(terms.presentValue);
  t.periods = static_cast<int>(terms.periods);
  t.timing = terms.timing;
  t.extras = terms.extras;
  t.roundToCent = terms.roundToCent;
  t.futureValue = static_cast<double>(terms.futureValue);
  t.decimals = decimals;
  t.rates = terms.rates;
  t.firstPayment = terms.firstPayment;
  t.periodsPerYear = terms.periodsPerYear;
  return t;
}

LoanFigures LoanDerivedFigures(const LoanTerms& terms, int decimals) {
  const LoanRepaymentTerms schedule = ScheduleTermsOf(terms, decimals);
  const LoanScheduleTotals totals = LoanScheduleSums(schedule);
  LoanFigures f;
  f.balanceGrows = totals.balanceGrows;
  if (schedule.extras.Any()) f.savings = LoanExtrasSavings(schedule);
  f.lastPeriod = totals.periodsRun;
  // The term is compared with the periods the schedule actually ran: fewer means the loan was
  // repaid early, more means the term grew with the rate.
  f.endsEarly = totals.periodsRun < schedule.periods;
  f.endsLate = totals.periodsRun > schedule.periods;
  if (totals.periodsRun > 0) {
    // The last payment is compared with the one before at the shown decimals, which needs at least
    // two periods.
    const bool differs =
        totals.periodsRun > 1 && RoundToDecimals(totals.lastPayment, decimals) !=
                                     RoundToDecimals(totals.paymentBefore, decimals);
    // The last payment is reported only when it differs, when the term moved or when rounding to
    // the cent is on. paymentBefore stays 0 with a single period.
    if (differs || f.endsEarly || f.endsLate || schedule.roundToCent) {
      f.lastPayment = totals.lastPayment;
      if (totals.periodsRun > 1) f.paymentBefore = totals.paymentBefore;
    }
  }
  if (schedule.rates.Any()) {
    f.plan = LoanPaymentSteps(schedule);
    // This is set only when the term was to follow the rate changes and the plan's growsFrom is
    // above 1.
    f.termCannotFollow =
        schedule.rates.effect == RateChangeEffect::TermFollows && f.plan->growsFrom > 1;
  }
  // A growing balance soon leaves every amount money can hold.
  if (!BeyondMoneyRange(totals.interest)) {
    // Both values stay empty once the total interest passes the money range.
    f.interest = totals.interest;
    f.interestShare = ShareOf(totals.interest, terms.presentValue);
  }
  return f;
}

String PaymentStepsText(const LoanPaymentPlan& plan, int decimals, int perLine) {
  String text;
  int onLine = 0;
  for (const LoanPaymentStep& step : plan.steps) {
    // The separator comes before each step after the first and breaks the line when the count so
    // far is a multiple of perLine. With perLine 2 this gives "a, b,\nc, d".
    if (!text.empty()) text += perLine > 0 && onLine % perLine == 0 ? u",\n" : u", ";
    ++onLine;
    text += MoneyText(step.payment, decimals) + u" from period " +
            Int64ToGroupedText(step.period, false);
  }
  return text;
}

String TermCannotFollowText(const LoanPaymentPlan& plan, int decimals) {
  // The rate is shown as a percentage, so 0.075 reads as 7.5.
  return u"At " + FloatToPreciseText(static_cast<Extended>(plan.growsAtRate) * 100, 2, 6) +
         u"% from period " + Int64ToGroupedText(plan.growsFrom, false) +
         u" the payment does not cover the interest, so the term cannot follow the rate: "
         u"the balance grows until period " +
         Int64ToGroupedText(plan.periodsRun, false) + u", which pays a balloon of " +
         MoneyText(plan.lastPayment, decimals);
}

}  // namespace numora
