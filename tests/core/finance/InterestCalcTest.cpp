/*
 * Checks the simple and compound interest solvers against hand-worked figures. Each of present
 * value, future value, rate and periods is solved from the others. Inputs that give no answer are
 * checked to pass through unchanged. The derived interest and shares are compared, and the
 * schedule's rows and formatted cells are read back. Most cases start from Initial: 100 at 1 % a
 * period over 12 periods.
 */
#include <gtest/gtest.h>

#include "core/Error.h"
#include "core/finance/InterestCalc.h"
#include "tests/support/CoreTestSupport.h"

namespace numora {
namespace {

constexpr auto kSimple = InterestKind::Simple;
constexpr auto kCompound = InterestKind::Compound;

// Shared starting terms: 100 at 0.01 a period for 12 periods, with no future value set here.
InterestTerms Initial() {
  InterestTerms t;
  t.presentValue = 100;
  t.rate = 0.01L;
  t.periods = 12;
  return t;
}

TEST(InterestCalc, FutureValueAndBackForBothKinds) {
  struct Case {
    InterestKind kind;
    Extended fv;
  } cases[] = {{kSimple, 112.0L}, {kCompound, 112.6825L}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind == kSimple ? "simple" : "compound");
    InterestTerms t = Initial();
    t.futureValue = SolveInterest(c.kind, InterestSolveFor::FutureValue, t).futureValue;
    EXPECT_EQ(t.futureValue, c.fv);
    // Because the future value was rounded, the inverse solves are compared within a tolerance,
    // not exactly.
    EXPECT_NEAR(
        static_cast<double>(SolveInterest(c.kind, InterestSolveFor::PresentValue, t).presentValue),
        100.0, 0.0001);
    EXPECT_NEAR(static_cast<double>(SolveInterest(c.kind, InterestSolveFor::Rate, t).rate), 0.01,
                1e-6);
    // Periods is first set to a wrong value, so a result of 12 can only come from the solve.
    t.periods = 1;
    EXPECT_EQ(SolveInterest(c.kind, InterestSolveFor::Periods, t).periods, 12);
  }
}

TEST(InterestCalc, CompoundPeriodsRoundToTheNearestWhole) {
  InterestTerms t;
  t.presentValue = 100;
  t.futureValue = 200;
  t.rate = 0.06L;
  // Doubling at 6 % takes ln 2 / ln 1.06 periods; starting from 1 shows the solve rounds that to
  // 12 instead of cutting it to 11.
  t.periods = 1;
  EXPECT_EQ(SolveInterest(kCompound, InterestSolveFor::Periods, t).periods, 12);  // 11.90
}

TEST(InterestCalc, SimplePeriodsBelowThePresentValueAreNegative) {
  InterestTerms t = Initial();
  t.futureValue = 90;
  // (90 / 100 − 1) / 0.01 = −10: a future value below the present value gives a negative count,
  // not a refusal.
  EXPECT_EQ(SolveInterest(kSimple, InterestSolveFor::Periods, t).periods, -10);
}

// Values that cannot give an answer leave every term as it was, without an error.
TEST(InterestCalc, GuardsLeaveTheTermsUnchanged) {
  struct Case {
    const char* name;
    InterestSolveFor what;
    Extended pv, rate;
    std::int64_t periods;
  } cases[] = {
      {"present value at rate 0", InterestSolveFor::PresentValue, 100, 0, 12},
      {"present value at a negative rate", InterestSolveFor::PresentValue, 100, -0.01L, 12},
      {"rate without present value", InterestSolveFor::Rate, 0, 0.01L, 12},
      {"rate without periods", InterestSolveFor::Rate, 100, 0.01L, 0},
      {"periods at rate 0", InterestSolveFor::Periods, 100, 0, 12},
      {"periods without present value", InterestSolveFor::Periods, 0, 0.01L, 12},
  };
  for (const auto& c : cases) {
    // Each guard is run under both kinds, although CanSolveInterest itself takes no kind.
    for (InterestKind kind : {kSimple, kCompound}) {
      InterestTerms t;
      t.presentValue = c.pv;
      t.futureValue = 150;
      t.rate = c.rate;
      t.periods = c.periods;
      EXPECT_FALSE(CanSolveInterest(c.what, t)) << c.name;
      InterestTerms solved;
      // The solve must not throw, and every field of the result must equal the input.
      ASSERT_NO_THROW(solved = SolveInterest(kind, c.what, t)) << c.name;
      EXPECT_EQ(solved.presentValue, t.presentValue) << c.name;
      EXPECT_EQ(solved.futureValue, t.futureValue) << c.name;
      EXPECT_EQ(solved.rate, t.rate) << c.name;
      EXPECT_EQ(solved.periods, t.periods) << c.name;
    }
  }
}

TEST(InterestCalc, DerivedFigures) {
  InterestTerms t = Initial();
  t.futureValue = 112;
  const InterestFigures f = InterestDerivedFigures(t);
  // Interest is future value less present value, 112 − 100. The present-value share divides it by
  // 100 and the future-value share by 112.
  EXPECT_EQ(f.interest, 12);
  ASSERT_TRUE(f.presentValueShare && f.futureValueShare);
  EXPECT_NEAR(static_cast<double>(*f.presentValueShare), 0.12, 1e-15);
  EXPECT_NEAR(static_cast<double>(*f.futureValueShare), 12.0 / 112, 1e-15);
  // Each share is optional and comes back empty once its divisor is zero.
  t.futureValue = 0;
  EXPECT_FALSE(InterestDerivedFigures(t).futureValueShare);
  t.presentValue = 0;
  EXPECT_FALSE(InterestDerivedFigures(t).presentValueShare);
}

// Schedule tests run under RegionalSettingsTest because they compare formatted cell text.
class InterestScheduleTest : public RegionalSettingsTest {};

TEST_F(InterestScheduleTest, SimpleInterestIsTheSameEveryPeriod) {
  const Schedule s = InterestSchedule(kSimple, Initial());
  EXPECT_EQ(s.Headers(),
            (std::vector<String>{u"Period", u"Interest", u"Cumulative Interest", u"Balance"}));
  // Fourteen rows: an Opening row, one per period and a Total row. CellText takes row, column and
  // decimals.
  ASSERT_EQ(s.RowCount(), 14);
  EXPECT_EQ(s.CellText(0, 0, 2), u"Opening");
  EXPECT_EQ(s.CellText(0, 1, 2), u"");
  EXPECT_EQ(s.CellText(0, 3, 2), u"100.00");
  for (int i = 1; i <= 12; ++i) {
    EXPECT_EQ(s.CellText(i, 0, 2), FromUtf8(std::to_string(i)));
    EXPECT_EQ(s.CellText(i, 1, 2), u"1.00") << i;
    // Simple interest is always on the original 100, so the balance rises by exactly 1 each
    // period.
    EXPECT_NEAR(s.Number(i, 3), 100 + i, 1e-12) << i;
  }
  EXPECT_EQ(s.CellText(13, 0, 2), u"Total");
  EXPECT_EQ(s.CellText(13, 1, 2), u"12.00");
  // The Total row leaves the cumulative column blank; its Interest column already holds the sum.
  EXPECT_EQ(s.CellText(13, 2, 2), u"");
  EXPECT_EQ(s.CellText(13, 3, 2), u"112.00");
}

TEST_F(InterestScheduleTest, CompoundInterestGrowsWithTheBalance) {
  const Schedule s = InterestSchedule(kCompound, Initial());
  ASSERT_EQ(s.RowCount(), 14);
  // Each period's interest is 1 % of the previous row's balance, so it grows as the balance does.
  for (int i = 1; i <= 12; ++i) EXPECT_NEAR(s.Number(i, 1), s.Number(i - 1, 3) * 0.01, 1e-12) << i;
  EXPECT_EQ(s.CellText(13, 1, 2), u"12.68");
  EXPECT_EQ(s.CellText(13, 3, 2), u"112.68");
  // At four decimals the closing balance matches the compound future value solved in the first
  // test.
  EXPECT_EQ(s.CellText(13, 3, 4), u"112.6825");
}

}  // namespace
}  // namespace numora
