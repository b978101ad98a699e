#include <gtest/gtest.h>

#include <cmath>

#include "core/dates/OrvKitDateTime.h"
#include "core/finance/BondCalls.h"
#include "core/finance/OddCoupons.h"
#include "tests/core/finance/FinanceTestSupport.h"

namespace numora {
namespace {

using B = DayCountBasis;
using Fq = CouponFrequency;

double D(Extended x) {
  return static_cast<double>(x);
}

BondTerms Bond(DateValue settlement, DateValue maturity, double rate, B basis,
               Fq frequency = Fq::HalfYearly, double redemption = 100) {
  return {settlement, maturity, rate, redemption, frequency, basis};
}

// Issued 15 Oct 2008, first coupon 1 Mar 2009, maturing 1 Mar 2021, settled 11 Nov 2008.
OddFirstTerms ShortFirst(double rate, B basis, DateValue settlement = YMDToDate(2008, 11, 11)) {
  return {Bond(settlement, YMDToDate(2021, 3, 1), rate, basis), YMDToDate(2008, 10, 15),
          YMDToDate(2009, 3, 1)};
}

TEST(OddFirstCoupon, ShortPeriodWorkedExamples) {
  // Actual/Actual: the quasi period 1 Sep 2008 to 1 Mar 2009 has E = 181 days; DFC = 137
  // (issue to first coupon), A = 27 (issue to settlement), DSC = 110, N = 25 coupons; C = 3.925:
  // 100 / 1.03125^(24 + 110/181) + 3.925 x 137/181 / 1.03125^(110/181)
  //   + sum k=2..25 of 3.925 / 1.03125^(k - 1 + 110/181) - 3.925 x 27/181 = 113.5977174...
  const BondFigures f = OddFirstFromYield(ShortFirst(0.0785, B::ActualActual), 0.0625);
  EXPECT_NEAR(D(f.cleanPrice), 113.59771747407883, 1e-10);
  EXPECT_NEAR(D(f.accruedInterest), 3.925 * 27 / 181, 1e-14);
  EXPECT_EQ(f.period.couponsRemaining, 25);
  EXPECT_EQ(f.cashFlows.front().date, YMDToDate(2009, 3, 1));
  EXPECT_NEAR(D(f.cashFlows.front().amount), 3.925 * 137 / 181, 1e-14);
  EXPECT_NEAR(D(f.cashFlows.back().amount), 103.925, 1e-12);
  EXPECT_NEAR(D(OddFirstFromPrice(ShortFirst(0.0785, B::ActualActual), f.cleanPrice).yield), 0.0625,
              1e-13);

  // 30/360 US at 5.75 % priced 84.50 yields 7.72 %.
  EXPECT_NEAR(D(OddFirstFromPrice(ShortFirst(0.0575, B::US30_360), 84.5).yield), 0.0772, 5e-5);
}

// A long first period: issued 15 Jun 2008, first coupon 1 Mar 2009, so two quasi periods,
// 1 Mar to 1 Sep 2008 (from the issue: 78 of 184 days) and 1 Sep 2008 to 1 Mar 2009 (181).
TEST(OddFirstCoupon, LongPeriodCountsEachQuasiPeriod) {
  const double rate = 0.06;
  const Extended c = 3;
  const OddFirstTerms t{Bond(YMDToDate(2008, 7, 1), YMDToDate(2010, 3, 1), rate, B::ActualActual),
                        YMDToDate(2008, 6, 15), YMDToDate(2009, 3, 1)};
  const BondFigures f = OddFirstFromYield(t, 0.05);
  const Extended first = c * (78.0L / 184 + 1);
  // Settled in the first quasi period: 16 days accrued, 62 to its end, one whole quasi period
  // after it.
  const Extended t0 = 1 + 62.0L / 184;
  const Extended v = 1 / 1.025L;
  const Extended dirty =
      first * std::pow(v, t0) + c * std::pow(v, t0 + 1) + (c + 100) * std::pow(v, t0 + 2);
  EXPECT_NEAR(D(f.dirtyPrice), D(dirty), 1e-12);
  EXPECT_NEAR(D(f.accruedInterest), D(c * 16 / 184), 1e-14);
  EXPECT_NEAR(D(f.cashFlows.front().amount), D(first), 1e-14);

  // Settled in the second quasi period: all of the first quasi period accrued and 31 days of
  // the second (1 Sep to 2 Oct).
  OddFirstTerms later = t;
  later.bond.settlement = YMDToDate(2008, 10, 2);
  const BondFigures g = OddFirstFromYield(later, 0.05);
  EXPECT_NEAR(D(g.accruedInterest), D(c * (78.0L / 184 + 31.0L / 181)), 1e-14);
  EXPECT_NEAR(D(g.dirtyPrice),
              D(first * std::pow(v, 150.0L / 181) + c * std::pow(v, 1 + 150.0L / 181) +
                (c + 100) * std::pow(v, 2 + 150.0L / 181)),
              1e-12);
}

// On its boundaries the odd first period meets what surrounds it: settled on the issue date
// nothing has accrued; on the first coupon date the bond is a regular one.
TEST(OddFirstCoupon, Boundaries) {
  for (int b = 0; b <= 4; ++b) {
    SCOPED_TRACE(testing::Message() << "basis " << b);
    const B basis = DayCountBasisFromCode(b);
    OddFirstTerms t = ShortFirst(0.07, basis, YMDToDate(2008, 10, 15));
    EXPECT_EQ(D(OddFirstFromYield(t, 0.06).accruedInterest), 0);

    t.bond.settlement = t.firstCoupon;
    const BondFigures atCoupon = OddFirstFromYield(t, 0.06);
    EXPECT_EQ(D(atCoupon.cleanPrice), D(BondFromYield(t.bond, 0.06).cleanPrice));
    EXPECT_EQ(D(atCoupon.accruedInterest), 0);
  }
}

// The odd-period accrual counts each quasi period's days over its regular length. On
// Actual/Actual that length is the period's own days, so a first period of exactly one regular
// period is the regular bond; on Actual/360 the 181 days of 1 Sep 2008 to 1 Mar 2009 over 180
// make a first coupon of C x 181/180, not C.
TEST(OddFirstCoupon, ARegularFirstPeriodByTheBasis) {
  const auto terms = [](B basis) {
    return OddFirstTerms{Bond(YMDToDate(2008, 10, 30), YMDToDate(2021, 3, 1), 0.07, basis),
                         YMDToDate(2008, 9, 1), YMDToDate(2009, 3, 1)};
  };
  const OddFirstTerms actual = terms(B::ActualActual);
  EXPECT_NEAR(D(OddFirstFromYield(actual, 0.06).cleanPrice),
              D(BondFromYield(actual.bond, 0.06).cleanPrice), 1e-11);
  const BondFigures f = OddFirstFromYield(terms(B::Actual360), 0.06);
  EXPECT_NEAR(D(f.cashFlows.front().amount), 3.5 * 181 / 180, 1e-14);
  EXPECT_NEAR(D(f.accruedInterest), 3.5 * 59 / 180, 1e-14);
}

TEST(OddFirstCoupon, RoundTripsAcrossBasesAndSettlements) {
  const DateValue issue = YMDToDate(2007, 12, 20);
  const DateValue first = YMDToDate(2008, 11, 30);  // long: two quasi periods and a part
  for (int b = 0; b <= 4; ++b) {
    for (Fq fq : {Fq::Annual, Fq::HalfYearly, Fq::Quarterly}) {
      for (DateValue s = issue; s <= first + 40; s += 23) {
        SCOPED_TRACE(testing::Message() << "basis " << b << " freq " << int(fq) << " at " << s);
        const OddFirstTerms t{
            Bond(s, YMDToDate(2012, 11, 30), 0.055, DayCountBasisFromCode(b), fq, 102), issue,
            first};
        for (Extended y : {0.0L, 0.041L, 0.2L}) {
          const BondFigures f = OddFirstFromYield(t, y);
          EXPECT_NEAR(D(OddFirstFromPrice(t, f.cleanPrice).yield), D(y), 1e-11);
        }
      }
    }
  }
}

TEST(OddFirstCoupon, Refusals) {
  OddFirstTerms t = ShortFirst(0.05, B::ActualActual);
  const auto message = [](const OddFirstTerms& terms) {
    return MessageOf([&] { OddFirstFromYield(terms, 0.05); });
  };
  OddFirstTerms c = t;
  c.bond.settlement = c.issue - 1;
  EXPECT_EQ(message(c), "Settlement Date must be on or after the Issue Date");
  c = t;
  c.issue = c.firstCoupon;
  EXPECT_EQ(message(c), "First Coupon Date must be after the Issue Date");
  c = t;
  c.firstCoupon = YMDToDate(2009, 2, 1);
  EXPECT_EQ(message(c),
            "First Coupon Date must be a coupon date counted back from the Maturity Date");
  c = t;
  c.firstCoupon = YMDToDate(2021, 9, 1);
  EXPECT_EQ(message(c), "First Coupon Date must be on or before the Maturity Date");
  c = t;
  c.bond.settlement = c.bond.maturity;
  EXPECT_EQ(message(c), "Settlement Date must be before the Maturity Date");
  EXPECT_EQ(MessageOf([&] { OddFirstFromPrice(t, 0); }), "Price must be greater than 0");
}

// Last coupon 15 Oct 2007, maturing 15 Jun 2008, settled 7 Feb 2008, 30/360 US: quasi periods
// 15 Oct 2007 to 15 Apr 2008 (180 counted, 112 accrued, 68 to go) and 15 Apr to 15 Jun (60 of
// 180). At 3.75 % and a 4.05 % yield: (100 + 1.875 x 240/180) / (1 + 0.02025 x 128/180)
// - 1.875 x 112/180 = 99.8782860...
TEST(OddLastCoupon, LongPeriodWorkedExamples) {
  const OddLastTerms t{Bond(YMDToDate(2008, 2, 7), YMDToDate(2008, 6, 15), 0.0375, B::US30_360),
                       YMDToDate(2007, 10, 15)};
  const BondFigures f = OddLastFromYield(t, 0.0405);
  EXPECT_NEAR(D(f.cleanPrice), 99.87828601472134, 1e-11);
  EXPECT_NEAR(D(f.accruedInterest), 1.875 * 112 / 180, 1e-14);
  EXPECT_NEAR(D(OddLastFromPrice(t, f.cleanPrice).yield), 0.0405, 1e-14);
}

// Last coupon 24 Dec 2007, maturing 15 Jun 2008 (a short last period), settled 20 Apr 2008,
// 30/360 US: DC = 171, A = 116, DSC = 55 of 180. Priced 99.875:
// ((100 + 1.875 x 171/180) - (99.875 + 1.875 x 116/180)) / (99.875 + 1.875 x 116/180)
// x 2 x 180/55 = 0.0451922356...
TEST(OddLastCoupon, ShortPeriodWorkedExample) {
  const OddLastTerms t{Bond(YMDToDate(2008, 4, 20), YMDToDate(2008, 6, 15), 0.0375, B::US30_360),
                       YMDToDate(2007, 12, 24)};
  EXPECT_NEAR(D(OddLastFromPrice(t, 99.875).yield), 0.04519223562916916, 1e-13);
}

// Before the last coupon the bond is regular up to it, and there worth what the odd period's
// price is on that date: the price meets it at the boundary, and the yield comes back.
TEST(OddLastCoupon, BeforeTheOddPeriodMeetsItAtTheLastCoupon) {
  const DateValue last = YMDToDate(2011, 5, 15);
  const DateValue maturity = YMDToDate(2011, 12, 31);
  for (int b = 0; b <= 4; ++b) {
    SCOPED_TRACE(testing::Message() << "basis " << b);
    const B basis = DayCountBasisFromCode(b);
    const auto at = [&](DateValue s) { return OddLastTerms{Bond(s, maturity, 0.06, basis), last}; };
    const BondFigures on = OddLastFromYield(at(last), 0.07);
    const BondFigures dayBefore = OddLastFromYield(at(last - 1), 0.07);
    EXPECT_EQ(D(on.accruedInterest), 0);
    // The day before, the last coupon and the odd period's value are a regular last period
    // away.
    const Extended toLast = dayBefore.period.daysToNext / dayBefore.period.periodDays;
    EXPECT_NEAR(D(dayBefore.dirtyPrice), D((3 + on.dirtyPrice) / (1 + toLast * 0.035L)), 1e-12);
    for (DateValue s = YMDToDate(2008, 1, 3); s < maturity; s += 37) {
      for (Extended y : {0.0L, 0.07L, 0.3L}) {
        SCOPED_TRACE(testing::Message() << "settled " << s << " yield " << D(y));
        const BondFigures f = OddLastFromYield(at(s), y);
        Extended sum = 0;
        for (const BondCashFlow& c : f.cashFlows) sum += c.presentValue;
        EXPECT_NEAR(D(sum), D(f.dirtyPrice), 1e-11);
        EXPECT_EQ(f.cashFlows.back().date, maturity);
        EXPECT_NEAR(D(OddLastFromPrice(at(s), f.cleanPrice).yield), D(y), 1e-11);
      }
    }
  }
  EXPECT_EQ(MessageOf([&] {
              OddLastFromYield({Bond(last - 10, maturity, 0.06, B::ActualActual), maturity}, 0.05);
            }),
            "Last Coupon Date must be before the Maturity Date");
}

// A call on a coupon date at par is the bond maturing then; the yield to worst is the lowest
// of the calls' and the maturity's.
TEST(CallableBond, YieldToCallAndToWorst) {
  const BondTerms t = Bond(YMDToDate(2008, 2, 15), YMDToDate(2017, 11, 15), 0.0575, B::US30_360);
  BondTerms shorter = t;
  shorter.maturity = YMDToDate(2012, 11, 15);
  shorter.redemption = 102;
  const Extended price = 101.25;
  EXPECT_NEAR(D(BondToCall(t, {YMDToDate(2012, 11, 15), 102}, price).yield),
              D(BondFromPrice(shorter, price).yield), 1e-15);

  // Above par the earliest call at par yields least; below par, the maturity does.
  const BondCall calls[] = {{YMDToDate(2013, 11, 15), 101},
                            {YMDToDate(2010, 11, 15), 100},
                            {YMDToDate(2015, 11, 15), 100.5}};
  WorstYield w = YieldToWorst(t, calls, 110);
  ASSERT_EQ(w.candidates.size(), 4U);
  EXPECT_EQ(w.candidates[0].call.date, YMDToDate(2010, 11, 15));
  EXPECT_TRUE(w.candidates[3].maturity);
  EXPECT_EQ(w.worst, 0U);
  for (const auto& c : w.candidates) EXPECT_GE(D(c.yield), D(w.candidates[0].yield));
  w = YieldToWorst(t, calls, 90);
  EXPECT_EQ(w.worst, 3U);

  const auto refused = [&](BondCall call) { return MessageOf([&] { BondToCall(t, call, 100); }); };
  EXPECT_EQ(refused({t.settlement, 100}), "Call Date must be after the Settlement Date");
  EXPECT_EQ(refused({t.maturity + 1, 100}), "Call Date must be on or before the Maturity Date");
  EXPECT_EQ(refused({YMDToDate(2012, 11, 15), 0}), "Call Price must be greater than 0");
}

}  // namespace
}  // namespace numora
