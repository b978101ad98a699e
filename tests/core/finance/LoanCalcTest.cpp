#include <gtest/gtest.h>

#include "core/Error.h"
#include "core/finance/LoanCalc.h"
#include "core/finance/LoanSchedule.h"
#include "core/finance/PageFigures.h"

namespace numora {
namespace {

LoanTerms Initial() {
  LoanTerms t;
  t.presentValue = 1000;
  t.payment = 100;
  t.futureValue = 0;
  t.rate = 0.01;
  t.periods = 12;
  return t;
}

TEST(LoanCalc, SolvesEachTermAsAPositiveAmount) {
  LoanTerms t = Initial();
  EXPECT_NEAR(static_cast<double>(SolveLoan(LoanSolveFor::Payment, t).payment), 88.8487886783417,
              1e-12);
  t.timing = PaymentTiming::StartOfPeriod;
  EXPECT_NEAR(static_cast<double>(SolveLoan(LoanSolveFor::Payment, t).payment), 87.9690977013284,
              1e-12);

  t = Initial();
  t.payment = 88.8488L;
  EXPECT_NEAR(static_cast<double>(SolveLoan(LoanSolveFor::PresentValue, t).presentValue),
              1000.000127426141, 1e-9);
  EXPECT_NEAR(SolveLoan(LoanSolveFor::Rate, t).rate, 0.01, 1e-7);
  t.periods = 0;
  EXPECT_EQ(SolveLoan(LoanSolveFor::Periods, t).periods, 12);
  // Only the chosen term changes.
  const LoanTerms solved = SolveLoan(LoanSolveFor::Periods, t);
  EXPECT_EQ(solved.presentValue, t.presentValue);
  EXPECT_EQ(solved.payment, t.payment);
  EXPECT_EQ(solved.rate, t.rate);
}

// Rates far above the usual range come back too, for both timings.
TEST(LoanCalc, RateRoundTripsThroughThePayment) {
  for (double rate : {0.005, 0.35, 1.2}) {
    for (PaymentTiming timing : {PaymentTiming::EndOfPeriod, PaymentTiming::StartOfPeriod}) {
      LoanTerms t = Initial();
      t.rate = rate;
      t.timing = timing;
      t.payment = SolveLoan(LoanSolveFor::Payment, t).payment;
      t.rate = 0;
      EXPECT_NEAR(SolveLoan(LoanSolveFor::Rate, t).rate, rate, 1e-5)
          << "rate " << rate << " timing " << static_cast<int>(timing);
    }
  }
}

// The payment is rounded once, from its full value, to the decimals it is charged at: rounded
// first to four decimals these came out a cent high.
TEST(LoanCalc, SolvedPaymentIsRoundedOnce) {
  struct Case {
    long double presentValue;
    double charged;
    long double exact;
  } cases[] = {{100593, 540.00, 540.00497523660096900853L},
               {100688, 540.51, 540.51495577846250104411L},
               {101014, 542.26, 542.26499426948207413465L}};
  for (const Case& c : cases) {
    LoanTerms t;
    t.presentValue = c.presentValue;
    t.rate = 0.05 / 12;
    t.periods = 360;
    const LoanTerms solved = SolveLoan(LoanSolveFor::Payment, t);
    EXPECT_NEAR(static_cast<double>(solved.payment), static_cast<double>(c.exact), 1e-10)
        << c.presentValue;
    EXPECT_EQ(ScheduleTermsOf(solved, 2).payment, c.charged) << c.presentValue;
  }
}

TEST(LoanCalc, ClosingBalanceReducesThePayment) {
  LoanTerms t = Initial();
  t.futureValue = 1000;  // interest only: the balance never falls
  EXPECT_NEAR(static_cast<double>(SolveLoan(LoanSolveFor::Payment, t).payment), 10.0, 1e-12);
}

TEST(LoanCalc, PaymentBelowTheInterestHasNoNumberOfPeriods) {
  LoanTerms t = Initial();
  t.payment = 5;
  try {
    SolveLoan(LoanSolveFor::Periods, t);
    FAIL() << "no error";
  } catch (const Error& e) {
    EXPECT_STREQ(e.what(), "Value must be > 0");
  }
}

TEST(LoanCalc, AmountsBeyondTheMoneyRangeAreInvalidOperations) {
  LoanTerms t = Initial();
  t.presentValue = 1e16L;
  EXPECT_THROW(SolveLoan(LoanSolveFor::Payment, t), EInvalidOp);
}

LoanTerms Mortgage(std::int64_t months) {
  LoanTerms t;
  t.presentValue = 350000;
  t.rate = 0.065 / 12;
  t.periods = months;
  return SolveLoan(LoanSolveFor::Payment, t);
}

// The interest the page shows is the schedule's, charged with the payment as its field shows
// it: the two tabs agree to the cent, and the rounding of the payment stays in the last balance.
TEST(LoanCalc, DerivedFiguresAreTheSchedulesOwn) {
  struct Case {
    const char* name;
    LoanTerms terms;
    int decimals;
    double shownPayment;
  } cases[] = {{"initial values",
                [] {
                  LoanTerms t = Initial();
                  t.payment = 88.8488L;
                  return t;
                }(),
                2, 88.85},
               {"four decimals",
                [] {
                  LoanTerms t = Initial();
                  t.payment = 88.8488L;
                  return t;
                }(),
                4, 88.8488},
               {"mortgage", Mortgage(360), 2, 2212.24},
               {"payment at start",
                [] {
                  LoanTerms t = Initial();
                  t.timing = PaymentTiming::StartOfPeriod;
                  return SolveLoan(LoanSolveFor::Payment, t);
                }(),
                2, 87.97}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const LoanScheduleTerms st = ScheduleTermsOf(c.terms, c.decimals);
    EXPECT_EQ(st.payment, c.shownPayment);
    const Schedule s = LoanSchedule(st);
    const int total = s.RowCount() - 1;
    const LoanFigures f = LoanDerivedFigures(c.terms, c.decimals);
    ASSERT_TRUE(f.interest);
    EXPECT_EQ(static_cast<double>(*f.interest), s.Number(total, 3));
    EXPECT_FALSE(f.balanceGrows);
    // Paid, less borrowed: the last payment settles, so nothing is left owing.
    EXPECT_EQ(s.Number(total, 5), 0.0);
    EXPECT_NEAR(static_cast<double>(*f.interest),
                -s.Number(total, 1) - static_cast<double>(c.terms.presentValue), 1e-6);
    ASSERT_TRUE(f.interestShare);
    EXPECT_NEAR(static_cast<double>(*f.interestShare),
                static_cast<double>(*f.interest / c.terms.presentValue), 1e-15);
  }
  // The mortgage of 350,000.00 at 6.5 % over 360 months: 359 payments of 2,212.24 and a last
  // one 2.12 less, so the interest is 446,404.28 on both tabs and nothing is overpaid.
  const LoanFigures m = LoanDerivedFigures(Mortgage(360), 2);
  EXPECT_NEAR(static_cast<double>(*m.interest), 446404.2786, 1e-4);
  EXPECT_EQ(LoanScheduleSums(ScheduleTermsOf(Mortgage(360), 2)).closingBalance, 0.0);
  ASSERT_TRUE(m.lastPayment);
  EXPECT_NEAR(static_cast<double>(*m.lastPayment), 2210.1186, 1e-4);
  EXPECT_DOUBLE_EQ(static_cast<double>(m.paymentBefore), 2212.24);
  EXPECT_EQ(m.lastPeriod, 360);
  EXPECT_FALSE(m.endsEarly);
  // A payment that repays the loan exactly leaves the last one as the others: no note.
  LoanTerms exact = Initial();
  exact.presentValue = 1200;
  exact.payment = 100;
  exact.rate = 0;
  EXPECT_FALSE(LoanDerivedFigures(exact, 2).lastPayment);

  LoanTerms none = Initial();
  none.presentValue = 0;
  EXPECT_FALSE(LoanDerivedFigures(none, 2).interestShare);
}

// Over 100,000 months the solved payment rounds to less than the first month's interest.
TEST(LoanCalc, PaymentBelowTheInterestGrowsTheBalanceBeyondMoney) {
  const LoanTerms t = Mortgage(100000);
  const LoanFigures f = LoanDerivedFigures(t, 2);
  EXPECT_TRUE(f.balanceGrows);
  EXPECT_FALSE(f.interest) << "the interest is beyond the money range";
  EXPECT_FALSE(f.interestShare);
  const Schedule s = LoanSchedule(ScheduleTermsOf(t, 2));
  EXPECT_GT(s.Number(2, 5), s.Number(1, 5));
  // The last payment settles a balance beyond any amount money holds.
  EXPECT_EQ(s.CellText(s.RowCount() - 1, 1, 2), Schedule::kOverflowMark);
  EXPECT_EQ(s.CellText(s.RowCount() - 1, 5, 2), u"0.00");
  EXPECT_EQ(s.CellText(1, 5, 2), u"350,000.00");

  // A payment that just covers the interest keeps the balance where it is: it does not grow.
  LoanTerms level = Initial();
  level.payment = 10;
  level.periods = 100000;
  const LoanFigures flat = LoanDerivedFigures(level, 2);
  EXPECT_FALSE(flat.balanceGrows);
  EXPECT_NEAR(static_cast<double>(*flat.interest), 1000000.0, 1e-6);
}

TEST(PageFigures, AnnualPercentageRateAndShares) {
  const auto apr = AnnualPercentageRate(0.12L, 12);
  ASSERT_TRUE(apr);
  EXPECT_NEAR(static_cast<double>(*apr), 0.126825030131970, 1e-14);
  EXPECT_FALSE(AnnualPercentageRate(0.12L, 0));
  EXPECT_FALSE(AnnualPercentageRate(0.12L, -3));
  EXPECT_EQ(ShareOf(5, 20), 0.25L);
  EXPECT_FALSE(ShareOf(5, 0));
}

}  // namespace
}  // namespace numora
