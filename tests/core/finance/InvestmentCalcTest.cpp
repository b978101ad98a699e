/*
 * Checks the regular-investment solver, where a fixed amount is added each period on top of an
 * opening balance. Each term is solved and then recovered from the solved future value. The
 * derived interest and share are compared. The schedule's balances are matched against the solver
 * for every period count. Initial starts with no opening balance and 100 invested at the start of
 * each of 12 periods at 1 %.
 */
#include <gtest/gtest.h>

#include "core/Error.h"
#include "core/finance/InvestmentCalc.h"
#include "tests/support/CoreTestSupport.h"

namespace numora {
namespace {

InvestmentTerms Initial() {
  InvestmentTerms t;
  t.presentValue = 0;
  t.investment = 100;
  t.rate = 0.01;
  t.periods = 12;
  // With start-of-period timing, each investment earns interest in the period it is made.
  t.timing = PaymentTiming::StartOfPeriod;
  return t;
}

TEST(InvestmentCalc, SolvesEachTermAsAPositiveAmount) {
  InvestmentTerms t = Initial();
  t.futureValue = SolveInvestment(InvestmentSolveFor::FutureValue, t).futureValue;
  // 100 × (1.01^12 − 1) / 0.01 × 1.01 = 1280.9328…, compared exactly, so the result is rounded to
  // four decimals. At end of period the final factor 1.01 drops, giving 1268.2503.
  EXPECT_EQ(t.futureValue, 1280.9328L);
  t.timing = PaymentTiming::EndOfPeriod;
  EXPECT_EQ(SolveInvestment(InvestmentSolveFor::FutureValue, t).futureValue, 1268.2503L);
  t.timing = PaymentTiming::StartOfPeriod;

  // Each of the others comes back from the solved future value.
  EXPECT_NEAR(static_cast<double>(SolveInvestment(InvestmentSolveFor::Investment, t).investment),
              100.0, 0.0001);
  EXPECT_NEAR(SolveInvestment(InvestmentSolveFor::Rate, t).rate, 0.01, 1e-7);
  // Periods is cleared so that 12 can only come from the solve.
  t.periods = 0;
  EXPECT_EQ(SolveInvestment(InvestmentSolveFor::Periods, t).periods, 12);

  // An opening balance grows too.
  t = Initial();
  t.presentValue = 1000;
  // The opening 1000 grows by 1.01^12 and adds to the value the investments reach.
  EXPECT_NEAR(static_cast<double>(SolveInvestment(InvestmentSolveFor::FutureValue, t).futureValue),
              1000 * 1.126825030131970 + 1280.9328, 0.0001);
}

TEST(InvestmentCalc, OpeningBalanceAboveTheTargetNeedsANegativeInvestment) {
  InvestmentTerms t = Initial();
  t.presentValue = 2000;
  t.futureValue = 1000;
  // A balance already above the target needs withdrawals, so the investment comes back negative
  // rather than refused.
  EXPECT_LT(SolveInvestment(InvestmentSolveFor::Investment, t).investment, 0);
}

TEST(InvestmentCalc, DerivedFigures) {
  InvestmentTerms t = Initial();
  t.futureValue = 1280.9328L;
  const InvestmentFigures f = InvestmentDerivedFigures(t);
  // Interest is the future value less the 1,200 invested and the zero opening balance. Its share
  // divides that by the future value and is empty when the future value is zero.
  EXPECT_NEAR(static_cast<double>(f.interest), 80.9328, 1e-9);
  ASSERT_TRUE(f.interestShare);
  EXPECT_NEAR(static_cast<double>(*f.interestShare), 80.9328 / 1280.9328, 1e-12);
  t.futureValue = 0;
  EXPECT_FALSE(InvestmentDerivedFigures(t).interestShare);
}

class InvestmentScheduleTest : public RegionalSettingsTest {};

// Every balance is the future value solved for that period count, and every period's interest
// is the growth of the balance less one investment.
TEST_F(InvestmentScheduleTest, BalancesAreTheSolvedFutureValues) {
  for (PaymentTiming timing : {PaymentTiming::StartOfPeriod, PaymentTiming::EndOfPeriod}) {
    for (double pv : {0.0, 2500.0}) {
      InvestmentTerms t = Initial();
      t.timing = timing;
      t.presentValue = pv;
      t.periods = 24;
      const Schedule s = InvestmentSchedule(t);
      SCOPED_TRACE(testing::Message() << "timing " << static_cast<int>(timing) << " pv " << pv);
      // 24 periods give 26 rows: opening, 24 periods and a total.
      ASSERT_EQ(s.RowCount(), 26);
      for (int i = 1; i <= 24; ++i) {
        InvestmentTerms k = t;
        k.periods = i;
        const double fv =
            static_cast<double>(SolveInvestment(InvestmentSolveFor::FutureValue, k).futureValue);
        EXPECT_DOUBLE_EQ(s.Number(i, 5), fv) << "period " << i;
        // A period's interest is its balance change less the one 100 invested in it, checked for
        // both timings and both opening balances.
        EXPECT_NEAR(s.Number(i, 3), s.Number(i, 5) - s.Number(i - 1, 5) - 100, 1e-9)
            << "period " << i;
      }
      // Row 25 is the total row. Its balance repeats the last one, and its interest is all growth
      // beyond the opening balance and the 24 × 100 invested.
      EXPECT_DOUBLE_EQ(s.Number(25, 5), s.Number(24, 5));
      EXPECT_NEAR(s.Number(25, 3), s.Number(24, 5) - pv - 2400, 1e-9);
    }
  }
}

TEST_F(InvestmentScheduleTest, LayoutOfRowsAndCells) {
  const Schedule s = InvestmentSchedule(Initial());
  EXPECT_EQ(s.Headers(), (std::vector<String>{u"Period", u"Investment", u"Cum. Invest.",
                                              u"Interest", u"Cum. Interest", u"Balance"}));
  ASSERT_EQ(s.RowCount(), 14);
  EXPECT_EQ(s.CellText(0, 0, 2), u"Opening");
  EXPECT_EQ(s.CellText(0, 1, 2), u"");
  EXPECT_EQ(s.CellText(0, 5, 2), u"0.00");
  EXPECT_EQ(s.CellText(1, 0, 2), u"1");
  EXPECT_EQ(s.CellText(1, 1, 2), u"100.00");
  // Invested at the start, the first 100 earns 1.00 within period 1, giving 101.00.
  EXPECT_EQ(s.CellText(1, 3, 2), u"1.00");
  EXPECT_EQ(s.CellText(1, 5, 2), u"101.00");
  EXPECT_EQ(s.CellText(12, 2, 2), u"1,200.00");
  EXPECT_EQ(s.CellText(13, 0, 2), u"Total");
  EXPECT_EQ(s.CellText(13, 1, 2), u"1,200.00");
  // Cumulative columns are blank in the Total row; its Investment and Interest cells hold the
  // sums, 1,200.00 and 80.93.
  EXPECT_EQ(s.CellText(13, 2, 2), u"");
  EXPECT_EQ(s.CellText(13, 3, 2), u"80.93");
  EXPECT_EQ(s.CellText(13, 4, 2), u"");
  EXPECT_EQ(s.CellText(13, 5, 2), u"1,280.93");
}

}  // namespace
}  // namespace numora
