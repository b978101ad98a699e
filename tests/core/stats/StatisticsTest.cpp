#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/stats/Statistics.h"
#include "core/text/OrvKitConvert.h"
#include "tests/support/CoreTestSupport.h"

namespace numora {
namespace {

class StatisticsTest : public RegionalSettingsTest {};

// Values as the grid reads them from typed text, in extended precision.
std::vector<Extended> Typed(const std::vector<std::string>& texts) {
  std::vector<Extended> v;
  for (const std::string& t : texts) {
    Extended x = 0;
    EXPECT_TRUE(ParseFloatText(FromUtf8(t), x)) << t;
    v.push_back(x);
  }
  return v;
}

// NIST StRD univariate summary statistics, "NumAcc2" to "NumAcc4": the first value, then 500
// pairs of the two others (1001 values). By construction the mean is the first value and every
// other value lies 0.1 from it, so the sample sd is sqrt(1000 x 0.01 / 1000) = 0.1.
std::vector<Extended> NumAcc(const std::string& first, const std::string& low,
                             const std::string& high) {
  std::vector<std::string> texts{first};
  for (int i = 0; i < 500; ++i) {
    texts.push_back(low);
    texts.push_back(high);
  }
  return Typed(texts);
}

// What a calculator's running sums give: n, sum x and sum x^2 in double.
double RunningSumsSd(const std::vector<Extended>& v) {
  double s = 0, s2 = 0;
  for (Extended x : v) {
    s += static_cast<double>(x);
    s2 += static_cast<double>(x) * static_cast<double>(x);
  }
  const double n = static_cast<double>(v.size());
  const double var = (s2 - s * s / n) / (n - 1);
  return var > 0 ? std::sqrt(var) : 0;
}

TEST_F(StatisticsTest, MeanAndSdFarFromZeroMatchCertifiedValues) {
  const struct {
    const char* source;
    std::vector<Extended> values;
    Extended mean, sampleSd;
  } cases[] = {
      // The far-from-zero case: deviations -0.1, 0, 0.1 give a variance of 0.02 / 2.
      {"1,000,000,000.1 .2 .3", Typed({"1000000000.1", "1000000000.2", "1000000000.3"}),
       1000000000.2L, 0.1L},
      // NIST StRD "NumAcc1": certified mean 10000002, sample sd 1.
      {"NumAcc1", Typed({"10000001", "10000003", "10000002"}), 10000002, 1},
      // NIST StRD "NumAcc2", "NumAcc3" (+ 1,000,000) and "NumAcc4" (+ 10,000,000).
      {"NumAcc2", NumAcc("1.2", "1.1", "1.3"), 1.2L, 0.1L},
      {"NumAcc3", NumAcc("1000000.2", "1000000.1", "1000000.3"), 1000000.2L, 0.1L},
      {"NumAcc4", NumAcc("10000000.2", "10000000.1", "10000000.3"), 10000000.2L, 0.1L},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.source);
    const OneVarStats s = DescribeValues(c.values, {});
    EXPECT_EQ(s.n, static_cast<Extended>(c.values.size()));
    EXPECT_NEAR(static_cast<double>(s.mean - c.mean), 0.0, 1e-12);
    ASSERT_TRUE(s.sampleSd);
    EXPECT_NEAR(static_cast<double>(*s.sampleSd), static_cast<double>(c.sampleSd), 1e-9);
    EXPECT_NEAR(static_cast<double>(s.populationVariance * s.n / (s.n - 1)),
                static_cast<double>(c.sampleSd * c.sampleSd), 1e-9);
  }
  // The data do need the stable method: running sums in double lose the answer outright.
  EXPECT_GT(std::fabs(RunningSumsSd(cases[0].values) - 0.1), 0.05);
  EXPECT_GT(std::fabs(RunningSumsSd(cases[4].values) - 0.1), 0.001);
}

TEST_F(StatisticsTest, FrequenciesCountAsRepeatedRows) {
  // NumAcc2 entered as three rows with frequencies.
  const OneVarStats s = DescribeValues(Typed({"1.1", "1.2", "1.3"}), {500, 1, 500});
  EXPECT_EQ(s.n, 1001);
  EXPECT_NEAR(static_cast<double>(s.mean), 1.2, 1e-15);
  EXPECT_NEAR(static_cast<double>(*s.sampleSd), 0.1, 1e-15);
  EXPECT_NEAR(static_cast<double>(s.sum), 1201.2, 1e-12);
  EXPECT_EQ(s.min, Typed({"1.1"})[0]);
  EXPECT_EQ(s.max, Typed({"1.3"})[0]);
  EXPECT_EQ(s.median, Typed({"1.2"})[0]);
  EXPECT_EQ(s.q1, Typed({"1.1"})[0]);
  EXPECT_EQ(s.q3, Typed({"1.3"})[0]);
}

TEST_F(StatisticsTest, MedianAndQuartilesByTheMedianOfEachHalf) {
  const struct {
    const char* what;
    std::vector<Extended> v, f;
    Extended median, q1, q3;
  } cases[] = {
      {"even n: halves 1-4 and 5-8", {8, 3, 1, 5, 2, 7, 4, 6}, {}, 4.5L, 2.5L, 6.5L},
      {"odd n: the middle value in neither half", {7, 1, 6, 2, 5, 3, 4}, {}, 4, 2, 6},
      {"frequencies: 1 1 1 2", {2, 1}, {1, 3}, 1, 1, 1.5L},
      {"one value", {9}, {}, 9, 9, 9},
      {"two values", {3, 1}, {}, 2, 1, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const OneVarStats s = DescribeValues(c.v, c.f);
    EXPECT_EQ(s.median, c.median);
    EXPECT_EQ(s.q1, c.q1);
    EXPECT_EQ(s.q3, c.q3);
  }
  const OneVarStats one = DescribeValues({9}, {});
  EXPECT_FALSE(one.sampleSd);  // n - 1 = 0
  EXPECT_EQ(one.populationSd, 0);
}

TEST_F(StatisticsTest, WeightedMeanByWeightsOrByY) {
  StatSample weights;
  weights.x = {1, 2, 3};
  weights.f = {1, 1, 1};
  weights.w = {1, 1, 2};
  weights.row = {0, 1, 2};
  String note;
  EXPECT_EQ(WeightedMean(weights, note), 2.25L);  // (1 + 2 + 6) / 4

  StatSample byY;
  byY.x = {10, 20};
  byY.y = {1, 3};
  byY.f = {1, 1};
  byY.row = {0, 4};
  EXPECT_EQ(WeightedMean(byY, note), 17.5L);  // (10 + 60) / 4
  byY.y[1] = -3;
  EXPECT_FALSE(WeightedMean(byY, note));
  EXPECT_EQ(ToUtf8(note), "Row 5: a negative Y cannot weight the mean.");

  weights.w = {0, 0, 0};
  EXPECT_FALSE(WeightedMean(weights, note));
  EXPECT_EQ(ToUtf8(note), "The weights add up to 0: there is no weighted mean.");

  weights.w.clear();
  EXPECT_FALSE(WeightedMean(weights, note));
  EXPECT_TRUE(note.empty());
}

StatSample Pairs(const std::vector<Extended>& x, const std::vector<Extended>& y,
                 std::vector<Extended> f = {}) {
  StatSample s;
  s.x = x;
  s.y = y;
  s.f = f.empty() ? std::vector<Extended>(x.size(), 1) : std::move(f);
  for (std::size_t i = 0; i < x.size(); ++i) s.row.push_back(i);
  return s;
}

// The worked example every model reduces to. x = 1..5, y = 2, 4, 5, 4, 5:
//   sum x = 15, sum x^2 = 55, sum y = 20, sum y^2 = 86, sum xy = 66; means 3 and 4
//   Sxx = 55 - 15^2/5 = 10, Syy = 86 - 20^2/5 = 6, Sxy = 66 - 15 x 20/5 = 6
//   b = Sxy/Sxx = 0.6, a = 4 - 0.6 x 3 = 2.2, r = 6/sqrt(10 x 6) = sqrt(0.6), r^2 = 0.6
const std::vector<Extended> kX{1, 2, 3, 4, 5};
const std::vector<Extended> kY{2, 4, 5, 4, 5};

std::vector<Extended> Exp(const std::vector<Extended>& v) {
  std::vector<Extended> out;
  for (Extended x : v) out.push_back(std::exp(x));
  return out;
}

TEST_F(StatisticsTest, SumsOfTheWorkedExample) {
  const PairSums p = SumPairs(kX, kY, {});
  EXPECT_EQ(p.n, 5);
  EXPECT_EQ(p.sumX, 15);
  EXPECT_EQ(p.sumX2, 55);
  EXPECT_EQ(p.sumY, 20);
  EXPECT_EQ(p.sumY2, 86);
  EXPECT_EQ(p.sumXY, 66);
  EXPECT_EQ(p.sxx, 10);
  EXPECT_EQ(p.syy, 6);
  EXPECT_EQ(p.sxy, 6);
}

TEST_F(StatisticsTest, EachModelFitsItsWorkedExample) {
  const long double kR = std::sqrt(0.6L);
  const struct {
    const char* what;
    StatModel model;
    StatSample s;
    Extended a, b, r;
  } cases[] = {
      {"linear, the worked example", StatModel::Linear, Pairs(kX, kY), 2.2L, 0.6L, kR},
      // ln x = 1..5: the worked example again.
      {"logarithmic on x = e^1..e^5", StatModel::Logarithmic, Pairs(Exp(kX), kY), 2.2L, 0.6L, kR},
      // ln y = the worked example's y: ln a = 2.2.
      {"exponential on y = e^y", StatModel::Exponential, Pairs(kX, Exp(kY)), std::exp(2.2L), 0.6L,
       kR},
      {"power on both", StatModel::Power, Pairs(Exp(kX), Exp(kY)), std::exp(2.2L), 0.6L, kR},
      // Exactly on a curve: r = 1.
      {"y = 3 e^(0.5 x)", StatModel::Exponential,
       Pairs({0, 1, 2, 3, 4},
             {3, 3 * std::exp(0.5L), 3 * std::exp(1.0L), 3 * std::exp(1.5L), 3 * std::exp(2.0L)}),
       3, 0.5L, 1},
      {"y = 2 x^3", StatModel::Power, Pairs({1, 2, 4, 8}, {2, 16, 128, 1024}), 2, 3, 1},
      {"y = 1 + 2 ln x", StatModel::Logarithmic,
       Pairs({1, 2, 4, 8},
             {1, 1 + 2 * std::log(2.0L), 1 + 4 * std::log(2.0L), 1 + 6 * std::log(2.0L)}),
       1, 2, 1},
      {"falling line y = 10 - 2x", StatModel::Linear, Pairs({1, 2, 3}, {8, 6, 4}), 10, -2, -1},
      // Far from zero: x = 1,000,000,001..5 shifts only a (4 - 0.6 x 1,000,000,003).
      {"the worked example at x + 1e9", StatModel::Linear,
       Pairs({1000000001, 1000000002, 1000000003, 1000000004, 1000000005}, kY), -599999997.8L, 0.6L,
       kR},
      // Frequencies repeat rows: (1,2) twice and (3,4) once equal the three rows.
      {"frequencies", StatModel::Linear, Pairs({1, 3}, {2, 4}, {2, 1}), 1, 1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const StatFitResult fit = FitModel(c.s, c.model);
    ASSERT_TRUE(fit.Ok()) << ToUtf8(fit.error);
    EXPECT_NEAR(static_cast<double>(fit.fit.a), static_cast<double>(c.a),
                1e-12 * std::fabs(static_cast<double>(c.a)));
    EXPECT_NEAR(static_cast<double>(fit.fit.b), static_cast<double>(c.b), 1e-12);
    ASSERT_TRUE(fit.fit.r);
    EXPECT_NEAR(static_cast<double>(*fit.fit.r), static_cast<double>(c.r), 1e-12);
    EXPECT_NEAR(static_cast<double>(*fit.fit.r2), static_cast<double>(c.r * c.r), 1e-12);
  }
}

// The worked example at x + 1e9 under the logarithmic model: ln x then spans only 4e-9, so
// ln x is almost the worked example's x / 1e9 and r almost sqrt(0.6). The figures are from
// 60-digit decimal arithmetic; logarithms taken plainly, even in extended precision, give b
// right to only nine or ten digits.
TEST_F(StatisticsTest, LogarithmicModelKeepsItsDigitsFarFromZero) {
  const StatFitResult fit =
      FitModel(Pairs({1000000001, 1000000002, 1000000003, 1000000004, 1000000005}, kY),
               StatModel::Logarithmic);
  ASSERT_TRUE(fit.Ok());
  EXPECT_NEAR(static_cast<double>(fit.fit.b / 600000001.99999999923L - 1), 0.0, 1e-13);
  EXPECT_NEAR(static_cast<double>(fit.fit.a / -12433959541.41437835433L - 1), 0.0, 1e-13);
  EXPECT_NEAR(static_cast<double>(*fit.fit.r), 0.77459666949968226603, 1e-13);
}

TEST_F(StatisticsTest, FitsRefusedNamingTheRowOrTheReason) {
  const StatSample far =
      Pairs({1000000000, 1000000001, 1000000002, 1000000003, 1000000004, 1000000005},
            {6.9L, 9.6L, 11.9L, 14.6L, 16.9L, 19.6L});
  const struct {
    const char* what;
    StatModel model;
    StatSample s;
    const char* error;
  } cases[] = {
      {"no Y", StatModel::Linear, Pairs({1, 2}, {}), "A regression needs a Y on every row."},
      {"one row", StatModel::Linear, Pairs({1}, {2}, {5}),
       "A regression needs at least two rows; there is only one."},
      {"all X equal", StatModel::Linear, Pairs({3, 3, 3}, {1, 2, 3}),
       "Every X is the same: a regression needs at least two different X."},
      {"log of a zero X", StatModel::Logarithmic, Pairs({1, 2, 0, -1}, {1, 2, 3, 4}),
       "Row 3: the logarithmic model needs every X above 0; this X is 0."},
      {"exponential with a negative Y", StatModel::Exponential, Pairs({1, 2, 3}, {1, -2.5L, 3}),
       "Row 2: the exponential model needs every Y above 0; this Y is -2.5."},
      {"power needs both", StatModel::Power, Pairs({1, 2}, {1, 0}),
       "Row 2: the power model needs every Y above 0; this Y is 0."},
      // a is about 1e-88362491: below the range, not 0.
      {"exponential a below the range", StatModel::Exponential, far,
       "The fitted curve is beyond the range of numbers."},
      {"power a below the range", StatModel::Power, far,
       "The fitted curve is beyond the range of numbers."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const StatFitResult fit = FitModel(c.s, c.model);
    EXPECT_EQ(ToUtf8(fit.error), c.error);
  }
  // A flat line is a fit, but r is 0/0.
  const StatFitResult flat = FitModel(Pairs({1, 2, 3}, {5, 5, 5}), StatModel::Linear);
  ASSERT_TRUE(flat.Ok());
  EXPECT_EQ(flat.fit.a, 5);
  EXPECT_EQ(flat.fit.b, 0);
  EXPECT_FALSE(flat.fit.r);
}

TEST_F(StatisticsTest, PredictionsGoBothWays) {
  String error;
  const struct {
    StatFit fit;
    Extended x;
  } cases[] = {
      {{StatModel::Linear, 2.2L, 0.6L, {}, {}}, 6},   {{StatModel::Logarithmic, 1, 2, {}, {}}, 8},
      {{StatModel::Exponential, 3, 0.5L, {}, {}}, 4}, {{StatModel::Power, 2, 3, {}, {}}, 8},
      {{StatModel::Power, -2, 3, {}, {}}, 0.5L},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(ToUtf8(ModelName(c.fit.model)));
    const auto y = PredictY(c.fit, c.x, error);
    ASSERT_TRUE(y) << ToUtf8(error);
    const auto x = PredictX(c.fit, *y, error);
    ASSERT_TRUE(x) << ToUtf8(error);
    EXPECT_NEAR(static_cast<double>(*x), static_cast<double>(c.x), 1e-15);
  }
  EXPECT_EQ(PredictY({StatModel::Linear, 2.2L, 0.6L, {}, {}}, 6, error), 2.2L + 3.6L);
  EXPECT_EQ(PredictY({StatModel::Power, 2, 3, {}, {}}, 2, error), 16);

  EXPECT_FALSE(PredictY({StatModel::Logarithmic, 1, 2, {}, {}}, 0, error));
  EXPECT_EQ(ToUtf8(error), "X must be above 0 for the logarithmic model.");
  EXPECT_FALSE(PredictX({StatModel::Linear, 5, 0, {}, {}}, 5, error));
  EXPECT_EQ(ToUtf8(error), "b is 0: every X gives the same Y, so no X can be told from a Y.");
  EXPECT_FALSE(PredictX({StatModel::Exponential, 3, 0.5L, {}, {}}, -1, error));
  EXPECT_EQ(ToUtf8(error), "Y must have the sign of a (and not be 0) for the exponential model.");
  EXPECT_FALSE(PredictY({StatModel::Exponential, 3, 0.5L, {}, {}}, 100000, error));
  EXPECT_EQ(ToUtf8(error), "The Y for this X is beyond the range of numbers.");
}

TEST_F(StatisticsTest, HistogramBinsAreRoundAndCountEveryValue) {
  // 8 values: Sturges gives 4 bins over a range of 7, so a width of 2 from 0.
  const StatHistogram h = HistogramOf({1, 2, 3, 4, 5, 6, 7, 8}, {});
  EXPECT_EQ(h.low, 0);
  EXPECT_EQ(h.width, 2);
  EXPECT_EQ(h.counts, (std::vector<Extended>{1, 2, 2, 2, 1}));

  const StatHistogram far =
      HistogramOf(Typed({"1000000000.1", "1000000000.2", "1000000000.3"}), {1, 5, 1});
  Extended total = 0;
  for (Extended c : far.counts) total += c;
  EXPECT_EQ(total, 7);
  EXPECT_LE(far.counts.size(), 10u);
  EXPECT_NEAR(static_cast<double>(far.width), 0.05, 1e-12);

  const StatHistogram same = HistogramOf({5, 5}, {});
  EXPECT_EQ(same.counts, std::vector<Extended>{2});
}

}  // namespace
}  // namespace numora
