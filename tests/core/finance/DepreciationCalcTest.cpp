#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "core/Error.h"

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

  const DepreciationFigures f = DepreciationDerivedFigures(Method::StraightLine, Initial());
  EXPECT_EQ(f.amount, 4500);
  ASSERT_TRUE(f.originalShare);
  EXPECT_NEAR(static_cast<double>(*f.originalShare), 0.9, 1e-15);
  EXPECT_FALSE(DepreciationDerivedFigures(Method::StraightLine, {0, 0, 0.4, 5}).originalShare);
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

// Each row's charge is the financial function's charge for that period (which rounds each to
// money), stopped at the closing value, also where the value is still far above it at the end;
// here the accumulated depreciation is rounded to the cent, so a charge moves by a cent at most.
TEST_F(DepreciationScheduleTest, DoubleDecliningBalanceFollowsTheFinancialFunction) {
  const DepreciationTerms cases[] = {{5000, 500, 0, 10}, {5000, 500, 0, 3}, {1234.56, 0, 0, 40}};
  for (const auto& t : cases) {
    const int n = static_cast<int>(t.periods);
    SCOPED_TRACE(testing::Message() << t.originalValue << " to " << t.closingValue << " in " << n);
    const Schedule s = DepreciationSchedule(Method::DoubleDecliningBalance, t);
    double accumulated = 0;
    for (int i = 1; i <= n; ++i) {
      const Currency c = DecliningBalanceDepreciation(n, i, Currency::FromValue(t.originalValue),
                                                      Currency::FromValue(t.closingValue), 2);
      accumulated += static_cast<double>(c.Value());
      EXPECT_NEAR(s.Number(i, 2), static_cast<double>(c.Value()), 0.0100001) << "period " << i;
      EXPECT_NEAR(s.Number(i, 3), accumulated, 0.0050001) << "period " << i;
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
  // The first charge is 0.0899991..., the last 0.0000009: to the cent, the accumulated
  // figure decides which periods take a cent.
  EXPECT_NEAR(s.Number(1, 2), 0.09, 1e-9);
  EXPECT_NEAR(s.Number(1, 3), 0.09, 1e-9);
  EXPECT_NEAR(s.Number(100000, 2), 0, 1e-9);
  EXPECT_NEAR(s.Number(100001, 1), 500, 1e-6);
}

// The charges of a schedule, row by row below "Opening".
std::vector<double> Charges(const Schedule& s) {
  std::vector<double> charges;
  for (int row = 1; row + 1 < s.RowCount(); ++row) charges.push_back(s.Number(row, 2));
  return charges;
}

void ExpectCharges(const Schedule& s, const std::vector<double>& expected) {
  const std::vector<double> found = Charges(s);
  ASSERT_EQ(found.size(), expected.size());
  for (std::size_t k = 0; k < expected.size(); ++k) {
    EXPECT_NEAR(found[k], expected[k], 1e-9) << "year " << k + 1;
  }
}

DepreciationTerms From(int month, DepreciationTerms t = Initial()) {
  t.firstMonth = month;
  return t;
}

// In service from a later month, every method lays each year of the asset's life over two
// fiscal years: the months left in the first, the rest in the next.
TEST_F(DepreciationScheduleTest, FirstYearFromAnyMonth) {
  struct Case {
    Method method;
    DepreciationTerms terms;
    std::vector<double> charges;
  } cases[] = {
      // October: 3/12 of 900 in the first year, 9/12 of it in the sixth.
      {Method::StraightLine, From(10), {225, 900, 900, 900, 900, 675}},
      // April, 9/12: 0.75 x 1,500; 0.75 x 1,200 + 0.25 x 1,500 = 1,275; 675 + 300; 450 + 225;
      // 225 + 150; 0.25 x 300.
      {Method::SumOfDigits, From(4), {1125, 1275, 975, 675, 375, 75}},
      // July, half and half of 2,000, 1,200, 720, 432, 259.20: as 40 % of the value at the
      // start of each year, the first at half a year (1,000; 4,000 x 40 %; 2,400 x 40 %...).
      {Method::DecliningBalance, From(7), {1000, 1600, 960, 576, 345.6, 129.6}},
      // July, half and half of 2,000, 1,200, 720, 432 and 148 (stopped at the closing value).
      {Method::DoubleDecliningBalance, From(7), {1000, 1600, 960, 576, 290, 74}},
      // January is a whole first year.
      {Method::StraightLine, From(1), {900, 900, 900, 900, 900}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "method " << static_cast<int>(c.method) << " month " << c.terms.firstMonth);
    const Schedule s = DepreciationSchedule(c.method, c.terms);
    EXPECT_EQ(DepreciationYears(c.method, c.terms), static_cast<int>(c.charges.size()));
    ExpectCharges(s, c.charges);
  }
}

// 150 % of the straight-line rate on 10,000 over 5 years to 1,000: 30 % a year. Year 4's 30 %
// of 3,430 is 1,029, but the straight line on what is left, (3,430 - 1,000) / 2, is 1,215:
// the switch year. Without the switch the value stops at 1,680.70, above the closing value.
// 200 % over 10 years on 5,000 to 500 switches in year 9: 20 % of 838.86 is 167.77, the
// straight line (838.8608 - 500) / 2 is 169.43.
TEST_F(DepreciationScheduleTest, DecliningBalanceSwitchesToStraightLine) {
  DepreciationTerms t{10000, 1000, 0, 5};
  t.factor = 1.5;
  t.switchToStraightLine = true;
  ExpectCharges(DepreciationSchedule(Method::DoubleDecliningBalance, t),
                {3000, 2100, 1470, 1215, 1215});
  EXPECT_NEAR(
      static_cast<double>(DepreciationDerivedFigures(Method::DoubleDecliningBalance, t).amount),
      9000, 1e-9);

  t.switchToStraightLine = false;
  const Schedule off = DepreciationSchedule(Method::DoubleDecliningBalance, t);
  ExpectCharges(off, {3000, 2100, 1470, 1029, 720.3});
  EXPECT_NEAR(off.Number(6, 1), 1680.7, 1e-9);
  // The amount is what the schedule writes off, not the cost less the closing value.
  EXPECT_NEAR(
      static_cast<double>(DepreciationDerivedFigures(Method::DoubleDecliningBalance, t).amount),
      8319.3, 1e-9);

  DepreciationTerms ten{5000, 500, 0, 10};
  ten.switchToStraightLine = true;
  ExpectCharges(DepreciationSchedule(Method::DoubleDecliningBalance, ten),
                {1000, 800, 640, 512, 409.6, 327.68, 262.14, 209.72, 169.43, 169.43});
}

// 9,000 to write off over 6,000 units is 1.50 a unit.
TEST_F(DepreciationScheduleTest, UnitsOfProductionChargesEachPeriodsUnits) {
  DepreciationTerms t{10000, 1000, 0, 0};
  t.units = {1000, 2500, 1500, 1000};
  t.totalUnits = 6000;
  t.firstMonth = 7;  // the units place the charges; months do not
  ExpectCharges(DepreciationSchedule(Method::UnitsOfProduction, t), {1500, 3750, 2250, 1500});
}

TEST(DepreciationCalc, BadInputNamesTheFieldAndItsRange) {
  auto with = [](auto change) {
    DepreciationTerms t = Initial();
    t.units = {600, 400};
    t.totalUnits = 1000;
    change(t);
    return t;
  };
  struct Case {
    Method method;
    DepreciationTerms terms;
    const char* message;
  } cases[] = {
      {Method::StraightLine, with([](auto& t) { t.firstMonth = 13; }),
       "Month in Service must be from 1 to 12"},
      {Method::SumOfDigits, with([](auto& t) { t.firstMonth = 0; }),
       "Month in Service must be from 1 to 12"},
      {Method::StraightLine, with([](auto& t) { t.closingValue = 5000.01; }),
       "Closing Value must be from 0 to the Original Value (5,000.00)"},
      {Method::UnitsOfProduction, with([](auto& t) { t.closingValue = -1; }),
       "Closing Value must be from 0 to the Original Value (5,000.00)"},
      {Method::DoubleDecliningBalance, with([](auto& t) { t.factor = 0; }),
       "Factor must be greater than 0"},
      {Method::UnitsOfProduction, with([](auto& t) {
         t.units = {600, 500};
       }),
       "Units per Period add up to 1,100, 100 more than the Total Units (1,000)"},
      {Method::UnitsOfProduction, with([](auto& t) {
         t.units = {600, 399.5};
       }),
       "Units per Period add up to 999.5, 0.5 less than the Total Units (1,000)"},
      {Method::UnitsOfProduction, with([](auto& t) {
         t.units = {600, -1, 401};
       }),
       "Units per Period cannot be negative"},
      {Method::UnitsOfProduction, with([](auto& t) { t.totalUnits = 0; }),
       "Total Units must be greater than 0"},
      {Method::Macrs, with([](auto& t) { t.recoveryYears = 27.5; }),
       "Real property takes the mid-month convention"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    try {
      DepreciationSchedule(c.method, c.terms);
      ADD_FAILURE() << "accepted";
    } catch (const Error& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
    EXPECT_THROW(DepreciationDerivedFigures(c.method, c.terms), Error);
  }
  // The declining-balance method finds the closing value, so a typed one is not its input.
  EXPECT_NO_THROW(
      DepreciationSchedule(Method::DecliningBalance, with([](auto& t) { t.closingValue = 9000; })));
}

// Seeded sweep: whatever the amounts, months and method, the charges add up to the amount
// written off to the cent, and the last value is the original value less that amount.
TEST_F(DepreciationScheduleTest, ChargesAddUpToTheAmountToTheCent) {
  std::mt19937_64 random(54);
  std::uniform_int_distribution<std::int64_t> cents(1, 10'000'000'00);
  std::uniform_int_distribution<int> month(1, 12), years(1, 40), method(0, 5);
  for (int i = 0; i < 3000; ++i) {
    const auto m = static_cast<Method>(method(random));
    DepreciationTerms t;
    t.originalValue = static_cast<double>(cents(random)) / 100;
    t.closingValue = std::floor(t.originalValue * 100 * (i % 3) / 7) / 100;
    t.periods = years(random);
    t.rate = 0.05 * (1 + i % 8);
    t.firstMonth = month(random);
    t.factor = 1 + 0.25 * (i % 5);
    t.switchToStraightLine = i % 2 == 0;
    t.recoveryYears = kMacrsClasses[i % 8];
    t.convention = IsMacrsRealProperty(t.recoveryYears) ? MacrsConvention::MidMonth
                                                        : static_cast<MacrsConvention>(i % 2);
    for (int k = 0; k < t.periods; ++k) t.units.push_back(1 + (k * 7 + i) % 13);
    for (double u : t.units) t.totalUnits += u;
    SCOPED_TRACE(testing::Message() << "case " << i << " method " << static_cast<int>(m) << " "
                                    << t.originalValue << " to " << t.closingValue);
    const Schedule s = DepreciationSchedule(m, t);
    std::int64_t sum = 0;
    for (double c : Charges(s)) sum += std::llround(c * 100);
    const Extended amount = DepreciationDerivedFigures(m, t).amount;
    EXPECT_EQ(sum, std::llround(amount * 100));
    const bool reachesClosing = m == Method::StraightLine || m == Method::SumOfDigits ||
                                m == Method::UnitsOfProduction ||
                                (m == Method::DoubleDecliningBalance && t.switchToStraightLine);
    if (reachesClosing) {
      EXPECT_EQ(sum, std::llround((t.originalValue - t.closingValue) * 100));
    }
    if (m == Method::Macrs) {
      EXPECT_EQ(sum, std::llround(t.originalValue * 100));
    }
    EXPECT_NEAR(s.Number(s.RowCount() - 1, 1), t.originalValue - static_cast<double>(sum) / 100,
                1e-6);
  }
}

TEST_F(DepreciationScheduleTest, NoRowsWithoutPeriods) {
  EXPECT_EQ(DepreciationSchedule(Method::StraightLine, {5000, 500, 0, 0}).RowCount(), 0);
  EXPECT_EQ(DepreciationSchedule(Method::StraightLine, {5000, 500, 0, 0}).ColumnCount(), 4);
}

}  // namespace
}  // namespace numora
