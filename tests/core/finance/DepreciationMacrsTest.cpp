// The tax schedule's shares, worked by its method, against the guide's printed tables. The
// tables round each share to 2 (3 for 20, 27.5 and 39 years) decimals and move one here and
// there by a unit of the last decimal so that a column adds up to 100: the method's share is
// within one unit of every printed one, and the printed column adds up to 100.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/finance/DepreciationCalc.h"
#include "tests/support/CoreTestSupport.h"

namespace numora {
namespace {

struct Table {
  double years;
  MacrsConvention convention;
  int month;  // the quarter's first month (mid-quarter) or the month (mid-month)
  double unit;
  std::vector<double> printed;  // percent
};

void ExpectTable(const Table& t) {
  SCOPED_TRACE(testing::Message() << t.years << " years, convention "
                                  << static_cast<int>(t.convention) << ", month " << t.month);
  const std::vector<Extended> rates = MacrsRates(t.years, t.convention, t.month);
  ASSERT_EQ(rates.size(), t.printed.size());
  Extended sum = 0;
  double printedSum = 0;
  for (std::size_t k = 0; k < rates.size(); ++k) {
    const double percent = static_cast<double>(rates[k] * 100);
    EXPECT_LE(std::fabs(percent - t.printed[k]), t.unit * 1.0001)
        << "year " << k + 1 << ": " << percent << " printed " << t.printed[k];
    sum += rates[k];
    printedSum += t.printed[k];
  }
  EXPECT_NEAR(static_cast<double>(sum), 1, 1e-15);
  EXPECT_NEAR(printedSum, 100, t.unit / 2);
}

// Half-year convention. 3 years, 200 %: 1/3 x 1/2 = 16.67 % of a full 66.67 %: 33.33;
// 66.67 x 2/3 = 44.44 (printed 44.45); 22.22 x 2/3 = 14.81 = 22.22 / 1.5 (the switch); 7.41.
// 5 years: 20; 80 x 40 % = 32; 48 x 40 % = 19.20; 28.8 x 40 % = 11.52 = 28.8 / 2.5 (switch);
// 17.28 / 1.5 = 11.52; half a year, 5.76. 7 years: 14.29; 85.71 x 2/7 = 24.49; 17.49; 12.49;
// 31.24 / 3.5 = 8.925 (switch, printed 8.93 and 8.92 in turn); 4.46. 10 years: 10; 18; 14.40;
// 11.52; 9.22; 7.37; 29.49 / 4.5 = 6.5536 (printed 6.55 or 6.56); 3.28. 15 years, 150 %: 5;
// 9.5; 8.55; 7.70; 6.93; 6.23; 56.10 / 9.5 = 5.9049 (5.90 or 5.91); 2.95. 20 years, 150 %:
// 3.750; 96.25 x 7.5 % = 7.219; 6.677; 6.177; 5.713; 5.285; 4.888; 4.522; 56.97 / 12.5 = 4.4615
// (4.462 or 4.461); 2.231.
TEST(MacrsRates, HalfYearTablesOfEveryClass) {
  const Table tables[] = {
      {3, MacrsConvention::HalfYear, 1, 0.01, {33.33, 44.45, 14.81, 7.41}},
      {5, MacrsConvention::HalfYear, 1, 0.01, {20.00, 32.00, 19.20, 11.52, 11.52, 5.76}},
      {7, MacrsConvention::HalfYear, 1, 0.01, {14.29, 24.49, 17.49, 12.49, 8.93, 8.92, 8.93, 4.46}},
      {10,
       MacrsConvention::HalfYear,
       1,
       0.01,
       {10.00, 18.00, 14.40, 11.52, 9.22, 7.37, 6.55, 6.55, 6.56, 6.55, 3.28}},
      {15,
       MacrsConvention::HalfYear,
       1,
       0.01,
       {5.00, 9.50, 8.55, 7.70, 6.93, 6.23, 5.90, 5.90, 5.91, 5.90, 5.91, 5.90, 5.91, 5.90, 5.91,
        2.95}},
      {20, MacrsConvention::HalfYear, 1, 0.001, {3.750, 7.219, 6.677, 6.177, 5.713, 5.285, 4.888,
                                                 4.522, 4.462, 4.461, 4.462, 4.461, 4.462, 4.461,
                                                 4.462, 4.461, 4.462, 4.461, 4.462, 4.461, 2.231}},
  };
  for (const Table& t : tables) ExpectTable(t);
}

// Mid-quarter. First quarter, 5 years: 10.5 of 12 months at 40 % is 35; 65 x 40 % = 26;
// 39 x 40 % = 15.60; 23.4 / 2.125 = 11.01 (switch); 11.01; 12.39 - 11.01 = 1.38.
// Fourth quarter, 7 years: 1.5 months at 2/7 is 3.57; 96.43 x 2/7 = 27.55; 19.68; 14.06;
// 10.04; 25.10 / 2.875 = 8.73 (switch); 8.73; 10.5 months of it, 7.64.
TEST(MacrsRates, MidQuarterTables) {
  ExpectTable({5, MacrsConvention::MidQuarter, 1, 0.01, {35.00, 26.00, 15.60, 11.01, 11.01, 1.38}});
  ExpectTable({5, MacrsConvention::MidQuarter, 3, 0.01, {35.00, 26.00, 15.60, 11.01, 11.01, 1.38}});
  ExpectTable({7,
               MacrsConvention::MidQuarter,
               10,
               0.01,
               {3.57, 27.55, 19.68, 14.06, 10.04, 8.73, 8.73, 7.64}});
}

// Mid-month, straight line. 27.5 years from January: 11.5 of 330 months is 3.485; a year is
// 12/330 = 3.636 (printed 3.636 or 3.637); 6.5 months are left for year 28, 1.970. From
// December: half a month, 0.152, and 5.5 months in year 29, 1.667. 39 years: 12/468 = 2.564
// a year; from December half a month in the first year, 0.107, and from January half a month
// in year 40, 0.107.
TEST(MacrsRates, MidMonthRealProperty) {
  const auto residentialJanuary = MacrsRates(27.5, MacrsConvention::MidMonth, 1);
  ASSERT_EQ(residentialJanuary.size(), 28u);
  const auto residentialDecember = MacrsRates(27.5, MacrsConvention::MidMonth, 12);
  ASSERT_EQ(residentialDecember.size(), 29u);
  const auto commercialJanuary = MacrsRates(39, MacrsConvention::MidMonth, 1);
  ASSERT_EQ(commercialJanuary.size(), 40u);
  const auto commercialDecember = MacrsRates(39, MacrsConvention::MidMonth, 12);
  ASSERT_EQ(commercialDecember.size(), 40u);
  const struct {
    Extended rate;
    double printed;
  } cells[] = {
      {residentialJanuary[0], 3.485},  {residentialJanuary[1], 3.636},
      {residentialJanuary[27], 1.970}, {residentialDecember[0], 0.152},
      {residentialDecember[9], 3.637}, {residentialDecember[28], 1.667},
      {commercialDecember[0], 0.107},  {commercialJanuary[20], 2.564},
      {commercialJanuary[39], 0.107},
  };
  for (const auto& c : cells) {
    EXPECT_LE(std::fabs(static_cast<double>(c.rate * 100) - c.printed), 0.001) << c.printed;
  }
}

// On 10,000 of 7-year property the schedule writes off the whole cost to the cent, each year
// the step of the accumulated amount rounded to the cent: 1,428.57 (1,428.5714), 2,448.98
// (3,877.5510), 1,749.27 (5,626.8222), 1,249.48 (6,876.3015), 892.49, 892.48, 892.49 (892.4853
// each: 7,768.7868, 8,661.2721, 9,553.7574) and 446.24.
TEST(MacrsRates, ScheduleWritesOffTheCost) {
  DepreciationTerms t{10000, 2500, 0, 3};
  t.recoveryYears = 7;
  const Schedule s = DepreciationSchedule(DepreciationMethod::Macrs, t);
  ASSERT_EQ(s.RowCount(), 10);
  const double charges[] = {1428.57, 2448.98, 1749.27, 1249.48, 892.49, 892.48, 892.49, 446.24};
  for (int year = 1; year <= 8; ++year) {
    EXPECT_NEAR(s.Number(year, 2), charges[year - 1], 1e-9) << "year " << year;
  }
  EXPECT_NEAR(s.Number(9, 1), 0, 1e-9);
  EXPECT_NEAR(s.Number(9, 2), 10000, 1e-9);
}

}  // namespace
}  // namespace numora
