#include <gtest/gtest.h>

#include <cmath>

#include "core/Error.h"
#include "core/dates/OrvKitDateTime.h"
#include "core/finance/BondCalc.h"
#include "tests/core/finance/FinanceTestSupport.h"

namespace numora {
namespace {

using B = DayCountBasis;
using Fq = CouponFrequency;

BondTerms Bond(DateValue settlement, DateValue maturity, double rate, B basis,
               Fq frequency = Fq::HalfYearly, double redemption = 100) {
  BondTerms t;
  t.settlement = settlement;
  t.maturity = maturity;
  t.couponRate = rate;
  t.redemption = redemption;
  t.frequency = frequency;
  t.basis = basis;
  return t;
}

double D(const Extended x) {
  return static_cast<double>(x);
}

struct PriceCase {
  const char* what;
  DateValue maturity;
  B basis;
  double price;  // clean, per 100, at a 6.5 % yield
  double accrued;
  int coupons;
};

// Settlement 15 Feb 2008, coupon 5.75 %, redemption 100, half-yearly.
TEST(BondCalc, PriceFromYieldMatchesWorkedExamples) {
  const DateValue s = YMDToDate(2008, 2, 15);
  const PriceCase cases[] = {
      // The spreadsheet PRICE function's documentation example.
      {"several coupons, 30/360 US", YMDToDate(2017, 11, 15), B::US30_360, 94.63436, 1.4375, 20},
      // Hand calculation in Python (formula written out, actual days: 92 accrued, 90 to go,
      // 182 in the period), not this code: 94.6354492...
      {"several coupons, actual/actual", YMDToDate(2017, 11, 15), B::ActualActual, 94.63545,
       1.4532967, 20},
      // Hand calculation as above with a 182.5-day period: 94.6435945...
      {"several coupons, actual/365", YMDToDate(2017, 11, 15), B::Actual365, 94.64359, 1.4493151,
       20},
      // Last period, simple yield, by hand: 102.875 / (1 + 0.5 * 0.0325) - 1.4375.
      {"last period, 30/360 US", YMDToDate(2008, 5, 15), B::US30_360, 99.79251, 1.4375, 1},
      // By hand: 102.875 / (1 + 90/182 * 0.0325) - 2.875 * 92/182 = 99.7945065...
      {"last period, actual/actual", YMDToDate(2008, 5, 15), B::ActualActual, 99.79451, 1.4532967,
       1},
  };
  for (const PriceCase& c : cases) {
    SCOPED_TRACE(c.what);
    const BondFigures f = BondFromYield(Bond(s, c.maturity, 0.0575, c.basis), 0.065);
    EXPECT_NEAR(D(f.cleanPrice), c.price, 5e-6);
    EXPECT_NEAR(D(f.accruedInterest), c.accrued, 5e-7);
    EXPECT_NEAR(D(f.dirtyPrice), D(f.cleanPrice + f.accruedInterest), 1e-12);
    EXPECT_EQ(f.period.couponsRemaining, c.coupons);
    ASSERT_EQ(f.cashFlows.size(), static_cast<std::size_t>(c.coupons));
    Extended sum = 0;
    for (const BondCashFlow& cf : f.cashFlows) sum += cf.presentValue;
    EXPECT_NEAR(D(sum), D(f.dirtyPrice), 1e-12);
    EXPECT_EQ(f.cashFlows.front().date, YMDToDate(2008, 5, 15));
    EXPECT_EQ(f.cashFlows.back().date, c.maturity);
    EXPECT_NEAR(D(f.cashFlows.back().amount), 102.875, 1e-12);
  }
}

struct YieldCase {
  const char* what;
  DateValue maturity;
  B basis;
  double price;
  double yield;
};

// Settlement 15 Feb 2008, coupon 5.75 %, redemption 100, half-yearly.
TEST(BondCalc, YieldFromPriceMatchesWorkedExamples) {
  const DateValue s = YMDToDate(2008, 2, 15);
  const YieldCase cases[] = {
      // The spreadsheet YIELD function's documentation example: 6.5 %.
      {"30/360 US", YMDToDate(2016, 11, 15), B::US30_360, 95.04287, 0.065},
      // Hand calculation in Python (bisection on the written-out formula), actual days.
      {"actual/actual", YMDToDate(2016, 11, 15), B::ActualActual, 95.04287, 0.0650018206},
      // The last-period price above, solved back by hand.
      {"last period, 30/360 US", YMDToDate(2008, 5, 15), B::US30_360, 99.7925123, 0.065},
  };
  for (const YieldCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_NEAR(D(BondFromPrice(Bond(s, c.maturity, 0.0575, c.basis), c.price).yield), c.yield,
                1e-7);
  }
}

// The spreadsheet DURATION and MDURATION documentation example: 5.993775 and 5.73567.
TEST(BondCalc, DurationsMatchWorkedExample) {
  const BondFigures f = BondFromYield(
      Bond(YMDToDate(2008, 1, 1), YMDToDate(2016, 1, 1), 0.08, B::ActualActual), 0.09);
  EXPECT_NEAR(D(f.macaulayDuration), 5.993775, 5e-7);
  EXPECT_NEAR(D(f.modifiedDuration), 5.73567, 5e-6);

  // A zero coupon exactly five years out lasts five years.
  const BondFigures z = BondFromYield(
      Bond(YMDToDate(2010, 1, 15), YMDToDate(2015, 1, 15), 0, B::US30_360, Fq::Annual), 0.05);
  EXPECT_NEAR(D(z.macaulayDuration), 5, 1e-12);
  EXPECT_NEAR(D(z.modifiedDuration), 5 / 1.05, 1e-12);
  EXPECT_NEAR(D(z.cleanPrice), 100 / std::pow(1.05, 5), 1e-10);
}

// The coupon paid on the settlement date goes to the seller: nothing has accrued and it is not
// among the coupons to come.
TEST(BondCalc, NothingAccruesOnACouponDate) {
  for (int b = 0; b <= 4; ++b) {
    for (Fq f : {Fq::Annual, Fq::HalfYearly, Fq::Quarterly}) {
      SCOPED_TRACE(testing::Message() << "basis " << b << " frequency " << int(f));
      const BondTerms t =
          Bond(YMDToDate(2009, 8, 31), YMDToDate(2011, 8, 31), 0.06, DayCountBasisFromCode(b), f);
      const BondFigures r = BondFromYield(t, 0.05);
      EXPECT_EQ(D(r.accruedInterest), 0);
      EXPECT_EQ(r.period.couponsRemaining, 2 * CouponsPerYear(f));
      EXPECT_EQ(r.period.previousCoupon, t.settlement);
      EXPECT_GT(r.cashFlows.front().date, t.settlement);
    }
  }
}

TEST(BondCalc, PriceFromTheFoundYieldGivesThePriceBack) {
  struct Case {
    DateValue settlement;
    DateValue maturity;
    double rate;
    B basis;
    Fq frequency;
    double redemption;
    double price;
  };
  const Case cases[] = {
      {YMDToDate(2008, 2, 15), YMDToDate(2017, 11, 15), 0.0575, B::US30_360, Fq::HalfYearly, 100,
       94.63436},
      {YMDToDate(2011, 1, 25), YMDToDate(2011, 11, 15), 0.08, B::ActualActual, Fq::HalfYearly, 100,
       101.5},
      {YMDToDate(2011, 9, 1), YMDToDate(2011, 11, 15), 0.08, B::Actual360, Fq::Quarterly, 105, 104},
      {YMDToDate(2010, 3, 31), YMDToDate(2040, 2, 29), 0, B::Actual365, Fq::Annual, 100, 12.5},
      {YMDToDate(2010, 3, 31), YMDToDate(2040, 2, 29), 0.15, B::European30_360, Fq::Quarterly, 100,
       250},
      {YMDToDate(2020, 6, 30), YMDToDate(2050, 12, 31), 0.02, B::ActualActual, Fq::HalfYearly, 100,
       160},  // a negative yield
      {YMDToDate(2020, 6, 30), YMDToDate(2021, 6, 30), 0.03, B::US30_360, Fq::Annual, 100, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "price " << c.price);
    const BondTerms t = Bond(c.settlement, c.maturity, c.rate, c.basis, c.frequency, c.redemption);
    const BondFigures found = BondFromPrice(t, c.price);
    EXPECT_NEAR(D(found.cleanPrice), c.price, 1e-9);
    EXPECT_NEAR(D(BondFromYield(t, found.yield).cleanPrice), c.price, 1e-9);
  }
}

TEST(BondCalc, RefusesBadTermsWithAMessage) {
  const DateValue s = YMDToDate(2008, 2, 15);
  const DateValue m = YMDToDate(2016, 11, 15);
  BondTerms t = Bond(s, m, 0.0575, B::US30_360);
  const std::pair<BondTerms, const char*> bad[] = {
      {Bond(m, m, 0.0575, B::US30_360), "Settlement Date must be before the Maturity Date"},
      {Bond(m + 1, m, 0.0575, B::US30_360), "Settlement Date must be before the Maturity Date"},
      {Bond(s, m, -0.01, B::US30_360), "Coupon Rate cannot be negative"},
      {Bond(s, m, 0.0575, B::US30_360, Fq::HalfYearly, 0), "Redemption must be greater than 0"},
      {Bond(s, m, 0.0575, B::US30_360, Fq::HalfYearly, -5), "Redemption must be greater than 0"},
  };
  for (const auto& [terms, message] : bad) {
    // Clang 14 cannot capture a structured binding in a lambda: name it again.
    const BondTerms& b = terms;
    EXPECT_EQ(MessageOf([&] { BondFromYield(b, 0.05); }), message);
    EXPECT_EQ(MessageOf([&] { BondFromPrice(b, 95); }), message);
  }
  EXPECT_EQ(MessageOf([&] { BondFromPrice(t, 0); }), "Price must be greater than 0");
  EXPECT_EQ(MessageOf([&] { BondFromPrice(t, -1); }), "Price must be greater than 0");
  EXPECT_EQ(MessageOf([&] { BondFromYield(t, -2); }), "Yield is too low to discount the coupons");
}

// 30 March to 31 March counts no days under US 30/360, so in the last period the price is
// the same at every yield: only that price has a yield.
TEST(BondCalc, SaysWhenNoYieldGivesThePrice) {
  const BondTerms t =
      Bond(YMDToDate(2011, 3, 30), YMDToDate(2011, 3, 31), 0.08, B::US30_360, Fq::Quarterly);
  EXPECT_EQ(MessageOf([&] { BondFromPrice(t, 99); }), "Yield cannot be found");
  EXPECT_EQ(MessageOf([&] { BondFromPrice(t, 101); }), "Yield cannot be found");
  EXPECT_NEAR(D(BondFromPrice(t, 100).cleanPrice), 100, 1e-12);
}

}  // namespace
}  // namespace numora
