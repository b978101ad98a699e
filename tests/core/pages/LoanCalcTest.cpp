/*
 * Tests SolveLoan, which returns the loan terms with one chosen term solved from the others, plus
 * LoanDerivedFigures and the AnnualPercentageRate and ShareOf page helpers. Initial sets 1000
 * borrowed at 1% a period for 12 periods with nothing left owing, and each test changes it from
 * there. Payments are compared exactly, so they come back rounded to four decimals, such as
 * 88.8488.
 */
#include <gtest/gtest.h>

#include "core/Error.h"
#include "core/finance/LoanCalc.h"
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
  EXPECT_EQ(SolveLoan(LoanSolveFor::Payment, t).payment, 88.8488L);
  t.paymentAtStart = true;
  // Paying at the start of each period saves one period's interest: 88.8488/1.01 ≈ 87.9691.
  EXPECT_EQ(SolveLoan(LoanSolveFor::Payment, t).payment, 87.9691L);

  t = Initial();
  t.payment = 88.8488L;
  EXPECT_NEAR(static_cast<double>(SolveLoan(LoanSolveFor::PresentValue, t).presentValue), 1000.0,
              0.0001);
  EXPECT_NEAR(SolveLoan(LoanSolveFor::Rate, t).rate, 0.01, 1e-7);
  // Periods is cleared to show that the solve does not read the term it solves for.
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
    for (bool atStart : {false, true}) {
      LoanTerms t = Initial();
      t.rate = rate;
      t.paymentAtStart = atStart;
      t.payment = SolveLoan(LoanSolveFor::Payment, t).payment;
      // The rate is cleared before solving so the answer cannot echo the input.
      t.rate = 0;
      EXPECT_NEAR(SolveLoan(LoanSolveFor::Rate, t).rate, rate, 1e-5)
          << "rate " << rate << " start " << atStart;
    }
  }
}

TEST(LoanCalc, ClosingBalanceReducesThePayment) {
  LoanTerms t = Initial();
  t.futureValue = 1000;  // interest only: the balance never falls
  // 1% of 1000 is 10 a period.
  EXPECT_EQ(SolveLoan(LoanSolveFor::Payment, t).payment, 10.0L);
}

TEST(LoanCalc, PaymentBelowTheInterestHasNoNumberOfPeriods) {
  LoanTerms t = Initial();
  // 5 a period is less than the 10 of interest, so the balance never falls and no period count
  // exists.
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
  // 1e16 is outside the money range, so the solve raises EInvalidOp.
  t.presentValue = 1e16L;
  EXPECT_THROW(SolveLoan(LoanSolveFor::Payment, t), EInvalidOp);
}

TEST(LoanCalc, DerivedFigures) {
  LoanTerms t = Initial();
  t.payment = 88.8488L;
  const LoanFigures f = LoanDerivedFigures(t);
  // 12·88.8488 − 1000 = 66.1856 of interest, which is a share of 66.1856/1000 = 0.0661856.
  EXPECT_NEAR(static_cast<double>(f.interest), 66.1856, 1e-9);
  ASSERT_TRUE(f.interestShare);
  EXPECT_NEAR(static_cast<double>(*f.interestShare), 0.0661856, 1e-12);
  t.futureValue = 200;
  // A closing balance of 200 adds 200 to the interest figure.
  EXPECT_NEAR(static_cast<double>(LoanDerivedFigures(t).interest), 266.1856, 1e-9);
  t.presentValue = 0;
  // With nothing borrowed there is no base for the share, so it is empty.
  EXPECT_FALSE(LoanDerivedFigures(t).interestShare);
}

TEST(PageFigures, AnnualPercentageRateAndShares) {
  const auto apr = AnnualPercentageRate(0.12L, 12);
  ASSERT_TRUE(apr);
  // (1 + 0.12/12)^12 − 1 ≈ 0.126825; zero or negative periods a year give no rate.
  EXPECT_NEAR(static_cast<double>(*apr), 0.126825030131970, 1e-14);
  EXPECT_FALSE(AnnualPercentageRate(0.12L, 0));
  EXPECT_FALSE(AnnualPercentageRate(0.12L, -3));
  EXPECT_EQ(ShareOf(5, 20), 0.25L);
  // A zero whole gives no share rather than a division by zero.
  EXPECT_FALSE(ShareOf(5, 0));
}

}  // namespace
}  // namespace numora
