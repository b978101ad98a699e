#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/dates/OrvKitDateTime.h"
#include "core/finance/CashFlows.h"

namespace numora {
namespace {

std::vector<CashFlow> Flows(std::initializer_list<std::pair<double, std::int64_t>> rows) {
  std::vector<CashFlow> flows;
  for (const auto& [amount, count] : rows) flows.push_back({Currency::FromValue(amount), count});
  return flows;
}

std::vector<CashFlow> Flows(std::initializer_list<double> amounts) {
  std::vector<CashFlow> flows;
  for (double a : amounts) flows.push_back({Currency::FromValue(a), 1});
  return flows;
}

TEST(CashFlowsTest, InternalRatesOfWorkedExamples) {
  struct Case {
    const char* source;
    std::vector<CashFlow> flows;
    RateSearch::Outcome outcome;
    std::vector<double> rates;
  } cases[] = {
      // The textbook "multiple IRR" project: NPV = -(1.1 - x)(1.2 - x)... roots 10 % and 20 %
      // (check: -100 + 230/1.1 - 132/1.21 = 0 and -100 + 230/1.2 - 132/1.44 = 0).
      {"two roots", Flows({-100, 230, -132}), RateSearch::NotUnique, {0.10, 0.20}},
      // A par bond bought at 1,000 paying 10 % coupons: yield equals the coupon rate, 10 %.
      {"par bond", Flows({{-1000, 1}, {100, 3}, {1100, 1}}), RateSearch::Unique, {0.10}},
      // The same flows one by one.
      {"par bond, no counts", Flows({-1000, 100, 100, 100, 1100}), RateSearch::Unique, {0.10}},
      // Spreadsheet IRR documentation: -70,000 then 12,000, 15,000, 18,000, 21,000, 26,000
      // gives 8.663 % (8.66 % as printed).
      {"spreadsheet IRR",
       Flows({-70000, 12000, 15000, 18000, 21000, 26000}),
       RateSearch::Unique,
       {0.0866309480}},
      // Doubling in one period: 100 %; losing almost everything: -99 %.
      {"doubling", Flows({-100, 200}), RateSearch::Unique, {1.0}},
      {"near -100 %", Flows({-100, 1}), RateSearch::Unique, {-0.99}},
      // A very large return: 1,000,000 %.
      {"large", Flows({-1, 10001}), RateSearch::Unique, {10000.0}},
      // Flows of one sign, or nothing but zeros: no rate.
      {"all inflows", Flows({100, 200, 300}), RateSearch::NoSignChange, {}},
      {"all outflows", Flows({-100, -200}), RateSearch::NoSignChange, {}},
      {"zeros", Flows({0, 0}), RateSearch::NoSignChange, {}},
      // Changes sign twice but NPV = -100 + 100 x - 100 x^2 < 0 for every x = 1/(1 + r) > 0.
      {"no root", Flows({-100, 100, -100}), RateSearch::NoRoot, {}},
      // A double root at 0 %: -(1 - x)^2 touches zero without crossing it.
      {"double root", Flows({-100, 200, -100}), RateSearch::Unique, {0.0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    const RateSearch found = IRR(c.flows);
    EXPECT_EQ(found.outcome, c.outcome);
    ASSERT_EQ(found.rates.size(), c.rates.size());
    for (std::size_t i = 0; i < c.rates.size(); ++i) {
      EXPECT_NEAR(found.rates[i], c.rates[i], 1e-9);
      EXPECT_NEAR(static_cast<double>(NPV(found.rates[i], c.flows)), 0, 1e-6);
    }
  }
}

// A polynomial in v = 1/(1 + rate), lowest power first, with whole coefficients.
using Poly = std::vector<std::int64_t>;

Poly Times(const Poly& a, const Poly& b) {
  Poly r(a.size() + b.size() - 1, 0);
  for (std::size_t i = 0; i < a.size(); ++i)
    for (std::size_t j = 0; j < b.size(); ++j) {
      std::int64_t term = 0;
      const bool overflow = __builtin_mul_overflow(a[i], b[j], &term) ||
                            __builtin_add_overflow(r[i + j], term, &r[i + j]);
      EXPECT_FALSE(overflow) << "coefficient too large";
    }
  return r;
}

// The factor whose root is the rate num/den - 1: den - num v.
Poly Rate(std::int64_t num, std::int64_t den) {
  return {den, -num};
}

// Flows (in ten-thousandths) whose present value is the product of `factors` times
// 1 + v + ... + v^(stretch - 1), which has no positive root: the rates are those of the factors
// exactly, and a long stretch makes long rows of equal flows, up to 9,999 a row.
std::vector<CashFlow> FromFactors(const std::vector<Poly>& factors, std::int64_t stretch = 1) {
  Poly p = {1};
  for (const Poly& f : factors) p = Times(p, f);
  Poly sums(p.size() + static_cast<std::size_t>(stretch) - 1, 0);
  for (std::size_t k = 0; k < sums.size(); ++k)
    for (std::size_t j = 0; j < p.size(); ++j)
      if (j <= k && k - j < static_cast<std::size_t>(stretch)) sums[k] += p[j];
  std::vector<CashFlow> flows;
  for (std::int64_t a : sums) {
    if (!flows.empty() && flows.back().amount.Raw() == a && flows.back().count < kMaxFlowCount) {
      ++flows.back().count;
    } else {
      flows.push_back({Currency::FromRaw(a), 1});
    }
  }
  return flows;
}

// Flows built from chosen rates: every rate listed, to 1e-10 (ten rates together leave the
// middle ones a few 1e-12 off, by rounding in the sum), and none else. A double root counts
// once.
TEST(CashFlowsTest, EveryRateOfFlowsBuiltFromTheirRates) {
  const Poly noRealRoot = {1, -1, 1};  // 1 - v + v^2 > 0: changes sign twice, no root
  struct Case {
    const char* source;
    std::vector<CashFlow> flows;
    std::vector<double> rates;
  } cases[] = {
      // -100 (1 - 1.1 v)(1 - 1.105 v): two rates in one per cent.
      {"10 % and 10.5 %", Flows({-100, 220.5, -121.55}), {0.10, 0.105}},
      // -100 (1 - 1.01 v)(1 - 1.015 v)(1 - 1.3 v).
      {"1 %, 1.5 %, 30 %", Flows({-100, 332.5, -365.765, 133.2695}), {0.01, 0.015, 0.30}},
      {"0.01 % apart", FromFactors({Rate(11, 10), Rate(11001, 10000)}), {0.10, 0.1001}},
      {"0.01 % apart near 0", FromFactors({Rate(1, 1), Rate(10001, 10000)}), {0, 0.0001}},
      {"far out", FromFactors({Rate(1, 100), Rate(1, 1000), Rate(10, 1)}), {-0.999, -0.99, 9.0}},
      {"ten rates",
       FromFactors({Rate(1, 2), Rate(4, 5), Rate(1, 1), Rate(21, 20), Rate(11, 10), Rate(6, 5),
                    Rate(7, 5), Rate(17, 10), Rate(2, 1), Rate(3, 1)}),
       {-0.5, -0.2, 0, 0.05, 0.10, 0.20, 0.40, 0.70, 1.0, 2.0}},
      // (1 - 1.1 v)^2 touches zero at 10 % without crossing.
      {"double root", FromFactors({Rate(11, 10), Rate(11, 10)}), {0.10}},
      {"double and simple", FromFactors({Rate(11, 10), Rate(11, 10), Rate(6, 5)}), {0.10, 0.20}},
      {"triple root", FromFactors({Rate(11, 10), Rate(11, 10), Rate(11, 10)}), {0.10}},
      {"two double roots",
       FromFactors({Rate(21, 20), Rate(21, 20), Rate(3, 2), Rate(3, 2)}),
       {0.05, 0.50}},
      // 100 - 220 v + 121.01 v^2 stays above zero by a hair: no rate.
      {"near double root", Flows({100, -220, 121.01}), {}},
      // Six changes of sign and no rate; with one more factor, one rate.
      {"six changes, none", FromFactors({noRealRoot, noRealRoot, noRealRoot}), {}},
      {"seven changes, one",
       FromFactors({noRealRoot, noRealRoot, noRealRoot, Rate(11, 10)}),
       {0.10}},
      // Long rows: 3,000 periods of counted flows, then 120,000.
      {"counted rows",
       FromFactors({Rate(21, 20), Rate(11, 10), Rate(6, 5)}, 3000),
       {0.05, 0.10, 0.20}},
      {"120,000 periods",
       FromFactors({Rate(1, 1), Rate(21, 20), Rate(21, 20), Rate(101, 100)}, 120000),
       {0, 0.01, 0.05}},
      // Zero rows before and after shift the value by a power of 1/(1 + rate) only.
      {"zero rows around", Flows({{0, 9999}, {-100, 1}, {110, 1}, {0, 5000}}), {0.10}},
      {"zero rows around 120,000 periods",
       [] {
         std::vector<CashFlow> flows(12, CashFlow{Currency(), kMaxFlowCount});
         flows.push_back({Currency::FromValue(-100), 1});
         flows.push_back({Currency::FromValue(110), 1});
         return flows;
       }(),
       {0.10}},
      {"120,000 periods, 0.01 % apart",
       FromFactors({Rate(1001, 1000), Rate(10011, 10000), Rate(13, 10)}, 120000),
       {0.001, 0.0011, 0.30}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    const RateSearch found = IRR(c.flows);
    EXPECT_EQ(found.outcome, c.rates.empty()       ? RateSearch::NoRoot
                             : c.rates.size() == 1 ? RateSearch::Unique
                                                   : RateSearch::NotUnique);
    EXPECT_EQ(found.rates.size(), c.rates.size()) << ::testing::PrintToString(found.rates);
    for (std::size_t i = 0; i < c.rates.size() && i < found.rates.size(); ++i)
      EXPECT_NEAR(found.rates[i], c.rates[i], 1e-10 * (1 + c.rates[i])) << i;
  }
}

// Dated flows a whole number of days apart are a polynomial in (1 + rate)^(-days/365): built
// from chosen roots of it, every yearly rate is found.
TEST(CashFlowsTest, EveryYearlyRateOfDatedFlowsBuiltFromTheirRates) {
  struct Case {
    const char* source;
    std::vector<Poly> factors;
    int days;  // between flows
    std::vector<double> rates;
  } cases[] = {
      {"10 % and 10.5 % a year", {Rate(11, 10), Rate(221, 200)}, 365, {0.10, 0.105}},
      {"0.1 % apart", {Rate(11, 10), Rate(1101, 1000)}, 365, {0.10, 0.101}},
      {"double root", {Rate(11, 10), Rate(11, 10)}, 365, {0.10}},
      // 73 days is a fifth of a year: a root w of the polynomial is the rate w^-5 - 1.
      {"a fifth of a year",
       {Rate(11, 10), Rate(21, 20), Rate(1, 2), Rate(101, 100)},
       73,
       {std::pow(0.5, 5) - 1, std::pow(1.01, 5) - 1, std::pow(1.05, 5) - 1, std::pow(1.1, 5) - 1}},
      {"no rate", {{1, -1, 1}}, 30, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    std::vector<DatedFlow> flows;
    const std::vector<CashFlow> periodic = FromFactors(c.factors);
    for (std::size_t i = 0; i < periodic.size(); ++i)
      flows.push_back({periodic[i].amount, 45000.0 + static_cast<double>(i) * c.days});
    const RateSearch found = XIRR(flows);
    EXPECT_EQ(found.rates.size(), c.rates.size()) << ::testing::PrintToString(found.rates);
    for (std::size_t i = 0; i < c.rates.size() && i < found.rates.size(); ++i)
      EXPECT_NEAR(found.rates[i], c.rates[i], 1e-10 * (1 + c.rates[i])) << i;
  }
}

TEST(CashFlowsTest, MessagesSayWhyThereIsNoSingleRate) {
  EXPECT_EQ(IRR(Flows({1, 2})).Message(),
            "No internal rate of return: the cash flows do not change sign");
  EXPECT_EQ(IRR(Flows({-100, 100, -100})).Message(),
            "No internal rate of return: no rate solves these cash flows");
  EXPECT_EQ(IRR(Flows({-100, 230, -132})).Message(), "The IRR is not unique");
  EXPECT_EQ(IRR(Flows({-100, 110})).Message(), "");
}

TEST(CashFlowsTest, PresentValuesWithCountsAndAtTheEdges) {
  struct Case {
    const char* source;
    double rate;
    std::vector<CashFlow> flows;
    double npv;
  } cases[] = {
      // Spreadsheet NPV documentation discounts from period 1: -10,000, 3,000, 4,200, 6,800 at
      // 10 % gives 1,188.44; with the first flow at period 0 here, that is 1,188.44 x 1.1.
      {"spreadsheet NPV", 0.10, Flows({-10000, 3000, 4200, 6800}), 1188.4434123352 * 1.1},
      // A counted row is the same as its flows one by one: 100 a period for 3 periods at 10 %
      // is 248.685199...
      {"annuity", 0.10, Flows({{0, 1}, {100, 3}}), 248.6851990984},
      {"zero rate", 0, Flows({{-5, 1}, {2, 4}}), 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    EXPECT_NEAR(static_cast<double>(NPV(c.rate, c.flows)), c.npv, 1e-6);
  }
}

// A row long enough that its step, 2^-70 at 100 %, is below the rounding of 1: the large flow
// after it still counts. The rate is the 50-digit root.
TEST(CashFlowsTest, FlowsAfterALongRowKeepTheirWeight) {
  const std::vector<CashFlow> flows = Flows({{-100, 1}, {100, 70}, {1e14, 1}});
  const RateSearch found = IRR(flows);
  ASSERT_EQ(found.outcome, RateSearch::Unique);
  EXPECT_NEAR(found.rates[0], 1.0000000004235164674, 2e-16);
}

// The spreadsheet XIRR documentation example prints 0.373362535. The root itself, found by
// bisection in 50-digit decimal arithmetic, is 0.37336253351883151...: the printed figure is
// 1.5e-9 above it (the spreadsheet stops iterating at about 1e-8), and its XNPV is -8.6e-6.
TEST(CashFlowsTest, DatedRateOfTheSpreadsheetExampleAgreesToTheNinthPlace) {
  const std::vector<DatedFlow> flows = {{Currency::FromValue(-10000), YMDToDate(2008, 1, 1)},
                                        {Currency::FromValue(2750), YMDToDate(2008, 3, 1)},
                                        {Currency::FromValue(4250), YMDToDate(2008, 10, 30)},
                                        {Currency::FromValue(3250), YMDToDate(2009, 2, 15)},
                                        {Currency::FromValue(2750), YMDToDate(2009, 4, 1)}};
  const RateSearch found = XIRR(flows);
  ASSERT_EQ(found.outcome, RateSearch::Unique);
  EXPECT_NEAR(found.rates[0], 0.37336253351883151, 1e-12);
  EXPECT_NEAR(found.rates[0], 0.373362535, 2e-9);
  EXPECT_NEAR(static_cast<double>(XNPV(found.rates[0], flows)), 0, 1e-9);
  // The same documentation's XNPV at 9 %: 2,086.65 (2,086.6476020315... in 50 digits).
  EXPECT_NEAR(static_cast<double>(XNPV(0.09, flows)), 2086.6476020315, 1e-6);
  // Flows of one sign.
  EXPECT_EQ(XIRR({{Currency::FromValue(5), 1}, {Currency::FromValue(5), 30}}).outcome,
            RateSearch::NoSignChange);
}

TEST(CashFlowsTest, ModifiedRateOfTheSpreadsheetExample) {
  // Spreadsheet MIRR documentation: a 120,000 boat earning 39,000, 30,000, 21,000, 37,000 and
  // 46,000, financed at 10 % and reinvested at 12 %: 12.61 %.
  const auto flows = Flows({-120000, 39000, 30000, 21000, 37000, 46000});
  const std::optional<Extended> m = MIRR(flows, 0.10, 0.12);
  ASSERT_TRUE(m);
  // By hand: the inflows compounded to period 5 at 12 % are 217,597.24...; the outflow is
  // 120,000; (217,597.24 / 120,000)^(1/5) - 1.
  const double fv = 39000 * std::pow(1.12, 4) + 30000 * std::pow(1.12, 3) +
                    21000 * std::pow(1.12, 2) + 37000 * 1.12 + 46000;
  EXPECT_NEAR(static_cast<double>(*m), std::pow(fv / 120000, 0.2) - 1, 1e-12);
  EXPECT_NEAR(static_cast<double>(*m), 0.126094, 1e-6);
  EXPECT_FALSE(MIRR(Flows({100, 200}), 0.1, 0.1));
  EXPECT_FALSE(MIRR(Flows({-100}), 0.1, 0.1));
}

TEST(CashFlowsTest, PaybackPeriods) {
  struct Case {
    const char* source;
    std::vector<CashFlow> flows;
    double rate;
    std::optional<double> payback, discounted;
  } cases[] = {
      // Running totals -1,000, -900, -800, -700, 400: whole in period 4, 700 of its 1,100 in.
      {"par bond", Flows({{-1000, 1}, {100, 3}, {1100, 1}}), 0.10, 3 + 700.0 / 1100,
       // At 10 % the flows' present value is exactly 0: paid back at the very end.
       4.0},
      // 400 a year on 1,000: 2.5 years; discounted at 10 %: 1,000 - 363.64 - 330.58 = 305.79
      // left for 300.53 in year 3, so never (3 years of flows only).
      {"short", Flows({{-1000, 1}, {400, 3}}), 0.10, 2.5, std::nullopt},
      {"long", Flows({{-1000, 1}, {400, 4}}), 0.10, 2.5, 3 + (1000 - 994.7407963937) / 273.2054},
      // A later outflow undoes the payback: it counts from the last time the total is negative.
      {"undone", Flows({-100, 150, -100, 100}), 0, 2.5, 2.5},
      {"never", Flows({-100, 50}), 0, std::nullopt, std::nullopt},
      {"no investment", Flows({100, 50}), 0, 0.0, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    const auto p = PaybackPeriod(c.flows);
    const auto d = DiscountedPaybackPeriod(c.flows, c.rate);
    ASSERT_EQ(p.has_value(), c.payback.has_value());
    if (p) {
      EXPECT_NEAR(static_cast<double>(*p), *c.payback, 1e-9);
    }
    ASSERT_EQ(d.has_value(), c.discounted.has_value());
    if (d) {
      EXPECT_NEAR(static_cast<double>(*d), *c.discounted, 1e-4);
    }
  }
}

TEST(CashFlowsTest, ProfitabilityIndex) {
  // 1,000 invested for 400 a year over 4 years at 10 %: 1,267.95 / 1,000.
  const auto pi = ProfitabilityIndex(Flows({{-1000, 1}, {400, 4}}), 0.10);
  ASSERT_TRUE(pi);
  EXPECT_NEAR(static_cast<double>(*pi), 1.2679461785, 1e-9);
  EXPECT_FALSE(ProfitabilityIndex(Flows({100, 200}), 0.10));
}

// Long lists and large counts keep every weight in range: a 10,000-period bond at par still
// yields its coupon, and a rate just above -100 % does not overflow.
TEST(CashFlowsTest, LongFlowListsStayInRange) {
  std::vector<CashFlow> flows = Flows({{-1000, 1}, {50, 9999}, {1050, 1}});
  const RateSearch found = IRR(flows);
  ASSERT_EQ(found.outcome, RateSearch::Unique);
  EXPECT_NEAR(found.rates[0], 0.05, 1e-12);
  std::vector<CashFlow> single(10000, CashFlow{Currency::FromValue(1), 1});
  single.front().amount = Currency::FromValue(-20000);
  const RateSearch slow = IRR(single);
  ASSERT_EQ(slow.outcome, RateSearch::Unique);
  EXPECT_LT(slow.rates[0], 0);
  EXPECT_NEAR(static_cast<double>(NPV(slow.rates[0], single)), 0, 1e-6);
}

}  // namespace
}  // namespace numora
