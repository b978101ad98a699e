#include <gtest/gtest.h>

#include <vector>

#include "core/finance/Currency.h"
#include "core/finance/DepreciationCalc.h"
#include "core/finance/OrvKitFinancials.h"
#include "tests/support/CoreTestSupport.h"

namespace numora {
namespace {

using Method = DepreciationMethod;

DepreciationTerms Initial(double rate = 0.4) {
  return {5000, 500, rate, 5};
}

TEST(DepreciationCalc, RateFieldsOfTheMethods) {
  const auto rate = StraightLineRate(Initial());
  ASSERT_TRUE(rate);
  EXPECT_NEAR(static_cast<double>(*rate), 0.18, 1e-15);
  EXPECT_FALSE(StraightLineRate({0, 500, 0.4, 5}));
  EXPECT_NEAR(static_cast<double>(DecliningBalanceClosingValue(Initial())), 388.8, 1e-9);
  EXPECT_TRUE(DepreciationUsesRate(Method::StraightLine));
  EXPECT_TRUE(DepreciationUsesRate(Method::DecliningBalance));
  EXPECT_FALSE(DepreciationUsesRate(Method::SumOfDigits));
  EXPECT_FALSE(DepreciationUsesRate(Method::DoubleDecliningBalance));

  const DepreciationFigures f = DepreciationDerivedFigures(Initial());
  EXPECT_EQ(f.amount, 4500);
  ASSERT_TRUE(f.originalShare);
  EXPECT_NEAR(static_cast<double>(*f.originalShare), 0.9, 1e-15);
  EXPECT_FALSE(DepreciationDerivedFigures({0, 500, 0.4, 5}).originalShare);
}

class DepreciationScheduleTest : public RegionalSettingsTest {};

TEST_F(DepreciationScheduleTest, ChargesOfEachMethod) {
  struct Case {
    Method method;
    DepreciationTerms terms;
    std::vector<double> charges;
    double closing;
  } cases[] = {
      {Method::StraightLine, Initial(0.18), {900, 900, 900, 900, 900}, 500},
      {Method::DecliningBalance, Initial(), {2000, 1200, 720, 432, 259.2}, 388.8},
      {Method::SumOfDigits, Initial(), {1500, 1200, 900, 600, 300}, 500},
      {Method::DoubleDecliningBalance, Initial(), {2000, 1200, 720, 432, 148}, 500},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "method " << static_cast<int>(c.method));
    const Schedule s = DepreciationSchedule(c.method, c.terms);
    const int n = static_cast<int>(c.charges.size());
    ASSERT_EQ(s.RowCount(), n + 2);
    EXPECT_EQ(s.CellText(0, 0, 2), u"Opening");
    EXPECT_EQ(s.CellText(0, 1, 2), u"5,000.00");
    EXPECT_EQ(s.CellText(0, 2, 2), u"");
    double value = 5000;
    double cumulative = 0;
    for (int i = 1; i <= n; ++i) {
      value -= c.charges[i - 1];
      cumulative += c.charges[i - 1];
      EXPECT_NEAR(s.Number(i, 2), c.charges[i - 1], 1e-9) << "period " << i;
      EXPECT_NEAR(s.Number(i, 1), value, 1e-9) << "period " << i;
      EXPECT_NEAR(s.Number(i, 3), cumulative, 1e-9) << "period " << i;
    }
    EXPECT_EQ(s.CellText(n + 1, 0, 2), u"Closing");
    EXPECT_NEAR(s.Number(n + 1, 1), c.closing, 1e-9);
    EXPECT_NEAR(s.Number(n + 1, 2), 5000 - c.closing, 1e-9);
    EXPECT_EQ(s.CellText(n + 1, 3, 2), u"");
  }
}

TEST_F(DepreciationScheduleTest, StraightLineRowsAsShown) {
  const Schedule s = DepreciationSchedule(Method::StraightLine, Initial(0.18));
  const char16_t* values[] = {u"4,100.00", u"3,200.00", u"2,300.00", u"1,400.00", u"500.00"};
  for (int i = 1; i <= 5; ++i) {
    EXPECT_EQ(s.CellText(i, 0, 2), FromUtf8(std::to_string(i)));
    EXPECT_EQ(s.CellText(i, 1, 2), values[i - 1]);
    EXPECT_EQ(s.CellText(i, 2, 2), u"900.00");
  }
}

// Each row's charge is the financial function's charge for that period, stopped at the closing
// value, also where the value is still far above it at the end.
TEST_F(DepreciationScheduleTest, DoubleDecliningBalanceFollowsTheFinancialFunction) {
  const DepreciationTerms cases[] = {
      {5000, 500, 0, 10}, {5000, 500, 0, 3}, {1234.56, 0, 0, 40}, {800, 900, 0, 4}};
  for (const auto& t : cases) {
    const int n = static_cast<int>(t.periods);
    SCOPED_TRACE(testing::Message() << t.originalValue << " to " << t.closingValue << " in " << n);
    const Schedule s = DepreciationSchedule(Method::DoubleDecliningBalance, t);
    for (int i = 1; i <= n; ++i) {
      const Currency c = DecliningBalanceDepreciation(n, i, Currency::FromValue(t.originalValue),
                                                      Currency::FromValue(t.closingValue), 2);
      EXPECT_EQ(s.Number(i, 2), static_cast<double>(c.Value())) << "period " << i;
    }
  }
  // Over 10 periods the rate is 20 % a period.
  const Schedule ten = DepreciationSchedule(Method::DoubleDecliningBalance, {5000, 500, 0, 10});
  EXPECT_NEAR(ten.Number(1, 2), 1000, 1e-9);
  EXPECT_NEAR(ten.Number(2, 2), 800, 1e-9);
}

TEST_F(DepreciationScheduleTest, SumOfDigitsBeyondThe32BitDivisor) {
  // 100,000 periods: n(n + 1)/2 = 5,000,050,000.
  const Schedule s = DepreciationSchedule(Method::SumOfDigits, {5000, 500, 0, 100000});
  ASSERT_EQ(s.RowCount(), 100002);
  EXPECT_NEAR(s.Number(1, 2), 4500.0 * 100000 / 5000050000.0, 1e-12);
  EXPECT_NEAR(s.Number(100000, 2), 4500.0 / 5000050000.0, 1e-15);
  EXPECT_NEAR(s.Number(100001, 1), 500, 1e-6);
}

TEST_F(DepreciationScheduleTest, NoRowsWithoutPeriods) {
  EXPECT_EQ(DepreciationSchedule(Method::StraightLine, {5000, 500, 0, 0}).RowCount(), 0);
  EXPECT_EQ(DepreciationSchedule(Method::StraightLine, {5000, 500, 0, 0}).ColumnCount(), 4);
}

}  // namespace
}  // namespace numora
