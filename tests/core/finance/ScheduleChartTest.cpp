/*
 * Tests that ChartOfSchedule turns loan, interest and depreciation schedules into chart data:
 * balance points, stacked bar parts, labels and tooltips. The tests also check the ReducePoints,
 * NiceTicks and DataAxisTicks helpers separately. Each chart test first builds a Schedule and then
 * passes it to ChartOfSchedule with a periods-per-year count of 12, 1 or 0. That count decides
 * whether a bar is one period, one year, or a run of periods. The balance holds the opening value
 * plus one point per period, even when bars are years. parts holds one vector per entry of
 * partNames, indexed by bar.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "core/finance/AxisTicks.h"
#include "core/finance/DepreciationCalc.h"
#include "core/finance/InterestCalc.h"
#include "core/finance/LoanSchedule.h"
#include "core/finance/ScheduleChart.h"
#include "tests/support/CoreTestSupport.h"

namespace numora {

// Lets gtest print a failing Currency comparison as its decimal value.
void PrintTo(const Currency& c, std::ostream* os) {
  *os << static_cast<double>(c.Value());
}

namespace {

// The expected labels and tips are formatted text, so the chart tests run under the
// RegionalSettingsTest fixture.
class ScheduleChartTest : public RegionalSettingsTest {};

// Raw Currency units are ten-thousandths, so Cents(100000) is raw 10,000,000, which is 1,000.00.
Currency Cents(std::int64_t cents) {
  return Currency::FromRaw(cents * 100);
}

double LevelPayment(double pv, double rate, int n) {
  const double l = std::pow(1 + rate, n);
  return pv * rate * l / (l - 1);
}

// Money rounded to the cent, as the page shows it at two decimals.
std::int64_t ToCents(Currency c) {
  // 1000.004 becomes 100000, so small rounding residue in summed money does not fail a comparison.
  return RoundToInt64(c.Value() * 100);
}

TEST_F(ScheduleChartTest, LoanOfTwelvePeriodsRunsFromTheLoanToNothing) {
  const double payment = LevelPayment(1000, 0.01, 12);
  const Schedule s = LoanSchedule({payment, 0.01, 1000, 12, PaymentTiming::EndOfPeriod});
  const ScheduleChart chart = ChartOfSchedule(ScheduleChartKind::Loan, s, 12);

  ASSERT_EQ(chart.balance.size(), 13u);
  EXPECT_EQ(ToCents(chart.balance.front()), 100000);
  EXPECT_EQ(ToCents(chart.balance.back()), 0);
  // Reading backwards must be ascending, so the balance never rises from one period to the next.
  EXPECT_TRUE(std::is_sorted(chart.balance.rbegin(), chart.balance.rend()));

  ASSERT_EQ(chart.partNames, (std::vector<String>{u"Principal", u"Interest"}));
  ASSERT_EQ(chart.BarCount(), 12);
  EXPECT_FALSE(chart.byYear);
  const Currency pmt = Currency::FromValue(payment);
  for (int bar = 0; bar < 12; ++bar) {
    const auto b = static_cast<std::size_t>(bar);
    // Each bar's principal and interest add up to the level payment once both are rounded to
    // Currency.
    EXPECT_EQ(chart.parts[0][b] + chart.parts[1][b], pmt) << "bar " << bar;
    // Schedule row bar+1 holds period bar+1, because row 0 comes before the first period.
    EXPECT_EQ(chart.parts[1][b], Currency::FromValue(s.Number(bar + 1, 3))) << "bar " << bar;
  }
  EXPECT_EQ(ToCents(chart.parts[1][0]), 1000);  // 1 % of 1,000.00
  // BarLabel takes a zero-based bar index, and the label shows the one-based period number.
  EXPECT_EQ(chart.BarLabel(11), u"12");
}

// Beyond 120 periods a bar is a year, and the years hold exactly what their periods hold.
TEST_F(ScheduleChartTest, ThreeHundredSixtyMonthsMakeThirtyYearsWithTheSameSums) {
  const double payment = LevelPayment(250000, 0.005, 360);
  const Schedule s = LoanSchedule({payment, 0.005, 250000, 360, PaymentTiming::EndOfPeriod});
  const ScheduleChart chart = ChartOfSchedule(ScheduleChartKind::Loan, s, 12);

  // 360 periods exceed 120, so at 12 periods a year there are 360/12 = 30 year bars.
  ASSERT_EQ(chart.BarCount(), 30);
  EXPECT_TRUE(chart.byYear);
  EXPECT_EQ(chart.UnitName(), u"Year");
  // The balance line is not grouped: 360 period points plus the opening point.
  EXPECT_EQ(chart.balance.size(), 361u);
  Currency interest, principal;
  for (int bar = 0; bar < 30; ++bar) {
    Currency yearInterest;
    // Bar 0 sums periods 1 to 12, and bar 29 sums periods 349 to 360.
    for (int period = 12 * bar + 1; period <= 12 * bar + 12; ++period)
      yearInterest = yearInterest + Currency::FromValue(s.Number(period, 3));
    EXPECT_EQ(chart.parts[1][static_cast<std::size_t>(bar)], yearInterest) << "year " << bar + 1;
    interest = interest + chart.parts[1][static_cast<std::size_t>(bar)];
    principal = principal + chart.parts[0][static_cast<std::size_t>(bar)];
  }
  // The last schedule row holds the totals, so its column 3 is the whole interest.
  const int total = s.RowCount() - 1;
  EXPECT_EQ(ToCents(interest), RoundToInt64(s.Number(total, 3) * 100));
  // The total is built in raw units so that 360 rounded payments are summed exactly, with no
  // double arithmetic.
  EXPECT_EQ(interest + principal, Currency::FromRaw(Currency::FromValue(payment).Raw() * 360));
  // Principal repays the loan exactly: 250,000.00 is 25,000,000 cents.
  EXPECT_EQ(ToCents(principal), 25000000);
  // A year bar's tip opens with the unit name and the year number on a line of its own.
  EXPECT_EQ(chart.BarTip(0, 2).substr(0, 7), u"Year 1\n");
}

TEST_F(ScheduleChartTest, EachPageReadsItsOwnColumns) {
  InterestTerms terms;
  terms.presentValue = 1000;
  terms.rate = 0.05;
  terms.periods = 3;
  const ScheduleChart compound = ChartOfSchedule(
      ScheduleChartKind::Interest, InterestSchedule(InterestKind::Compound, terms), 1);
  EXPECT_EQ(compound.balanceName, u"Value");
  ASSERT_EQ(compound.BarCount(), 3);
  // 1000·1.05³ = 1157.625; on the interest page the balance line is named Value.
  EXPECT_EQ(compound.balance.back(), Currency::FromValue(1157.625));
  // Third period: 1102.50·5% = 55.125, and part 0 here is the interest earned.
  EXPECT_EQ(compound.parts[0][2], Currency::FromValue(55.125));

  const ScheduleChart straight =
      ChartOfSchedule(ScheduleChartKind::Depreciation,
                      DepreciationSchedule(DepreciationMethod::StraightLine, {1000, 100, 0, 3}), 0);
  // 1000 down to 100 over 3 periods is 900/3 = 300 a period, giving 1000, 700, 400, 100.
  EXPECT_EQ(straight.balance,
            (std::vector<Currency>{Cents(100000), Cents(70000), Cents(40000), Cents(10000)}));
  EXPECT_EQ(straight.parts,
            (std::vector<std::vector<Currency>>{{Cents(30000), Cents(30000), Cents(30000)}}));
  // Without periods a year, a long schedule runs periods together to keep the bars few.
  const ScheduleChart longStraight = ChartOfSchedule(
      ScheduleChartKind::Depreciation,
      DepreciationSchedule(DepreciationMethod::StraightLine, {1000, 0, 0, 1000}), 0);
  // 1000 periods at nine a bar: 111 full bars plus one bar holding period 1000 alone.
  ASSERT_EQ(longStraight.BarCount(), 112);  // nine periods a bar
  // Bar k covers periods 9k+1 to 9k+9, so bar 110 covers 991 to 999.
  EXPECT_EQ(longStraight.BarLabel(110), u"991-999");
  // 1000 spread over 1000 periods is 1.00 a period, so nine periods make 9.00.
  EXPECT_EQ(longStraight.parts[0][110], Cents(900));
  EXPECT_EQ(longStraight.BarLabel(111), u"1,000");  // grouped as the amounts are
  EXPECT_EQ(longStraight.BarTip(111, 2), u"Period 1,000\nDepreciation: 1.00");

  // Kind None yields an empty chart whatever the schedule holds.
  EXPECT_EQ(
      ChartOfSchedule(ScheduleChartKind::None, InterestSchedule(InterestKind::Simple, terms), 1)
          .balance.size(),
      0u);
}

// Extra payments stack on top of the payment, and the chart ends when the loan does.
TEST_F(ScheduleChartTest, LoanExtrasAreAPartOfTheirOwn) {
  // A payment of 88.85 plus an extra 100 every period.
  LoanRepaymentTerms terms(LoanScheduleTerms{88.85, 0.01, 1000, 12, PaymentTiming::EndOfPeriod});
  terms.extras.amount = 100;
  const Schedule s = LoanSchedule(terms);
  // With extras, the schedule puts an Extra column at index 2.
  ASSERT_EQ(s.Headers()[2], u"Extra");
  const ScheduleChart chart = ChartOfSchedule(ScheduleChartKind::Loan, s, 12);
  ASSERT_EQ(chart.partNames, (std::vector<String>{u"Principal", u"Interest", u"Extra"}));
  // Rows minus the opening row and the totals row give the periods actually paid, which the extras
  // push below 12.
  const int n = s.RowCount() - 2;
  ASSERT_LT(n, 12);
  EXPECT_EQ(chart.BarCount(), n);
  EXPECT_EQ(chart.balance.size(), static_cast<std::size_t>(n) + 1);
  // The last balance point equals column 6 of the final period's row.
  EXPECT_EQ(ToCents(chart.balance.back()), RoundToInt64(s.Number(n, 6) * 100));
  EXPECT_EQ(chart.parts[2][0], Cents(10000));
  EXPECT_EQ(chart.parts[0][0] + chart.parts[1][0], Cents(8885));
  // First interest is 1% of 1,000.00, and the remaining 78.85 of the regular payment is principal.
  EXPECT_EQ(chart.parts[1][0], Cents(1000));
}

TEST_F(ScheduleChartTest, TipsUseTheNumberFormatAndTheDecimals) {
  const Schedule s = LoanSchedule({88.85, 0.01, 1000, 12, PaymentTiming::EndOfPeriod});
  const ScheduleChart chart = ChartOfSchedule(ScheduleChartKind::Loan, s, 12);
  EXPECT_EQ(chart.BalanceTip(0, 2), u"Opening\nBalance Owed: 1,000.00");
  // The decimals argument sets the digits shown: 78.850 is 88.85 − 10.00 at three decimals.
  EXPECT_EQ(chart.BarTip(0, 3), u"Period 1\nPrincipal: 78.850\nInterest: 10.000\nTotal: 88.850");
  ConvertOptions german;
  german.DecimalSeparator = u',';
  german.ThousandSeparator = u'.';
  // Passing ConvertOptions overrides the separators for that call only, giving 1.000,0 at one
  // decimal.
  EXPECT_EQ(chart.BalanceTip(0, 1, german), u"Opening\nBalance Owed: 1.000,0");
}

// A growing debt leaves the money range: the chart keeps drawing and says so in its tip.
TEST_F(ScheduleChartTest, AmountsBeyondMoneyStopAtItsLimit) {
  // A payment of 1 against 500% per period multiplies the balance by six each period, so it soon
  // exceeds the money range.
  const Schedule s = LoanSchedule({1, 5.0, 1e12, 40, PaymentTiming::EndOfPeriod});
  const ScheduleChart chart = ChartOfSchedule(ScheduleChartKind::Loan, s, 12);
  // Out-of-range balances are clamped to the largest raw Currency value rather than wrapping.
  EXPECT_EQ(chart.balance[39], Currency::FromRaw(INT64_MAX));
  // The tip for a clamped point shows Overflow instead of a number.
  EXPECT_EQ(chart.BalanceTip(39, 2), u"Period 39\nBalance Owed: Overflow");
  // The last payment settles even that.
  EXPECT_EQ(chart.balance.back(), Currency());
}

TEST(ReducePointsTest, KeepsShapeEndsAndTheBudget) {
  std::vector<Currency> values;
  for (int i = 0; i < 100000; ++i)
    values.push_back(Currency::FromRaw(static_cast<std::int64_t>(1000000 * std::sin(i * 0.001))));
  values[54321] = Cents(9999999);  // a spike no column may lose
  for (int width : {1, 2, 7, 640, 1920}) {
    const std::vector<ChartPoint> points = ReducePoints(values, width);
    SCOPED_TRACE(width);
    // The budget is at most two points per pixel column, for example a column's low and high.
    EXPECT_LE(points.size(), 2u * static_cast<unsigned>(width));
    EXPECT_EQ(points.front().index, 0);
    EXPECT_EQ(points.back().index, 99999);
    EXPECT_TRUE(std::is_sorted(points.begin(), points.end(),
                               [](auto& a, auto& b) { return a.index < b.index; }));
    // With a single column, only the ends and the budget are checked, not the spike.
    if (width >= 2) {
      EXPECT_TRUE(
          std::any_of(points.begin(), points.end(), [](auto& p) { return p.index == 54321; }));
    }
  }
  // Few enough points stay as they are.
  const std::vector<Currency> few(values.begin(), values.begin() + 13);
  // 13 points fit well within 640 columns, so none are dropped.
  EXPECT_EQ(ReducePoints(few, 640).size(), 13u);
}

TEST(NiceTicksTest, RoundStepsCoverTheRange) {
  EXPECT_EQ(NiceTicks(0, 1000, 6), (std::vector<double>{0, 200, 400, 600, 800, 1000}));
  struct Case {
    double low, high;
    int max;
  } cases[] = {{-0.02, 1000, 6}, {13, 87, 5}, {5, 5, 5}, {0, 0, 2}, {1e-3, 2e14, 8}};
  for (const auto& c : cases) {
    const std::vector<double> ticks = NiceTicks(c.low, c.high, c.max);
    SCOPED_TRACE(testing::Message() << c.low << " to " << c.high);
    EXPECT_GE(ticks.size(), 2u);
    EXPECT_LE(static_cast<int>(ticks.size()), c.max);
    EXPECT_LE(ticks.front(), c.low);
    EXPECT_GE(ticks.back(), c.high);
  }
}

// A data axis ends at the round values nearest the data, never a whole step beyond.
TEST(DataAxisTicksTest, AxesSpanTheDataWithRoundEnds) {
  struct Case {
    double low, high;
    int max;
    double first, last;
  } cases[] = {{1, 100, 4, 0, 100},   {1, 100, 6, 0, 100},          {0, 1000, 4, 0, 1000},
               {0, 1000, 9, 0, 1000}, {-0.02, 1000, 6, -250, 1000}, {13, 87, 5, 0, 100},
               {0.1, 0.9, 5, 0, 1},   {-7, -3, 5, -7, -3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.low << " to " << c.high << " in " << c.max);
    const std::vector<double> ticks = DataAxisTicks(c.low, c.high, c.max);
    ASSERT_GE(ticks.size(), 2u);
    EXPECT_LE(static_cast<int>(ticks.size()), c.max);
    EXPECT_NEAR(ticks.front(), c.first, 1e-6);
    EXPECT_NEAR(ticks.back(), c.last, 1e-6);
  }
  // Across many spans: the data inside, and no step wasted at either end.
  for (int k = 1; k < 2000; ++k) {
    // Lopsided spans of growing size, from -0.37/1.91 up to about -740/3820.
    const double low = -k * 0.37, high = k * 1.91;
    for (int max : {3, 5, 8}) {
      const std::vector<double> t = DataAxisTicks(low, high, max);
      // Ticks are evenly spaced, so the first gap gives the step.
      const double step = t[1] - t[0];
      // The 1e-9·step tolerance allows for floating-point error at the ends.
      ASSERT_LE(t.front(), low + 1e-9 * step) << k;
      ASSERT_GE(t.back(), high - 1e-9 * step) << k;
      // Moving either end one step inward would cut into the data, so no end tick is a whole step
      // beyond it.
      ASSERT_GT(t.front() + step, low) << k;
      ASSERT_LT(t.back() - step, high) << k;
    }
  }
}

}  // namespace
}  // namespace numora
