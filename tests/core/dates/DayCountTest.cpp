#include "core/finance/OrvKitCouponDates.h"
#include "tests/core/dates/DateTestSupport.h"

namespace numora {
namespace {

using DayCountTest = DateTest;
using enum CouponFrequency;
using enum DayCountBasis;

constexpr DayCountBasis kEveryBasis[] = {US30_360, ActualActual, Actual360, Actual365,
                                         European30_360};

TEST_F(DayCountTest, Days360UsAndEuropean) {
  struct Case {
    DateValue from, to;
    int us, european;
  } cases[] = {
      {D(2011, 1, 31), D(2011, 3, 31), 60, 60},
      {D(2011, 1, 15), D(2011, 3, 31), 76, 75},
      {D(2011, 2, 28), D(2011, 3, 31), 30, 32},
      {D(2012, 2, 29), D(2012, 3, 31), 30, 31},    // last of February in a leap year
      {D(2012, 2, 28), D(2012, 3, 31), 33, 32},    // not the last day, so the move applies
      {D(2011, 12, 15), D(2011, 12, 31), 16, 15},  // the move crosses into January
      {D(2011, 3, 15), D(2011, 3, 15), 0, 0},
      {D(2009, 12, 11), D(2010, 1, 1), 20, 20},
      // Equal dates give 0 even on the last of February, which the US rule moves.
      {D(2011, 2, 28), D(2011, 2, 28), 0, 0},
      {D(2012, 2, 29), D(2012, 2, 29) + 0.75, 0, 0},
      // Around it the rule stands as it is.
      {D(2011, 2, 28), D(2011, 3, 1), 1, 3},
      {D(2011, 2, 27), D(2011, 2, 28), 1, 1},
      {D(2011, 1, 31), D(2011, 2, 28), 28, 28},
      {D(2011, 2, 28), D(2012, 2, 28), 358, 360},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Days360(Days360Rule::US, c.to, c.from), c.us) << c.from << "-" << c.to;
    EXPECT_EQ(Days360(Days360Rule::European, c.to, c.from), c.european) << c.from;
    EXPECT_EQ(Days360(Days360Rule::US, c.from, c.to), -c.us);
    EXPECT_EQ(Days360(Days360Rule::European, c.from, c.to), -c.european);
    EXPECT_EQ(DaysByBasis(US30_360, c.to, c.from), c.us);
    EXPECT_EQ(DaysByBasis(European30_360, c.to, c.from), c.european);
  }
}

TEST_F(DayCountTest, DaysBetweenDropsTheTime) {
  EXPECT_EQ(DaysBetween(D(2011, 3, 31) + 0.9, D(2011, 1, 31) + 0.1), 59);
  EXPECT_EQ(DaysBetween(D(2011, 1, 31), D(2011, 3, 31)), -59);
  for (const DayCountBasis basis : {ActualActual, Actual360, Actual365}) {
    EXPECT_EQ(DaysByBasis(basis, D(2011, 3, 31), D(2011, 1, 31)), 59);
  }
  EXPECT_EQ(DaysByBasis(DayCountBasisFromCode(5), D(2011, 3, 31), D(2011, 1, 31)), 0);
}

TEST_F(DayCountTest, QuarterlyCouponAroundNewYear) {
  const DateValue maturity = D(2011, 12, 11);
  const DateValue settlement = D(2010, 1, 1);
  EXPECT_EQ(PreviousCouponDate(Quarterly, maturity, settlement), D(2009, 12, 11));
  EXPECT_EQ(NextCouponDate(Quarterly, maturity, settlement), D(2010, 3, 11));
  EXPECT_EQ(NumberOfCoupons(Quarterly, maturity, settlement), 8);
  EXPECT_EQ(CouponPeriodDays(Quarterly, ActualActual, maturity, settlement), 90);
  EXPECT_EQ(DaysSincePreviousCoupon(Quarterly, ActualActual, maturity, settlement), 21);
  EXPECT_EQ(DaysToNextCoupon(Quarterly, ActualActual, maturity, settlement), 69);
  EXPECT_EQ(CouponPeriodDays(Quarterly, US30_360, maturity, settlement), 90);
  EXPECT_EQ(DaysSincePreviousCoupon(Quarterly, US30_360, maturity, settlement), 20);
  EXPECT_EQ(DaysToNextCoupon(Quarterly, US30_360, maturity, settlement), 70);
  EXPECT_EQ(CouponPeriodDays(Quarterly, Actual365, maturity, settlement), 91.25);
  EXPECT_EQ(CouponPeriodDays(Annual, Actual360, maturity, settlement), 360);
  EXPECT_EQ(CouponPeriodDays(Quarterly, DayCountBasisFromCode(9), maturity, settlement), 0);
  EXPECT_EQ(DaysSincePreviousCoupon(Quarterly, DayCountBasisFromCode(9), maturity, settlement), 0);
  // A time of day on the settlement date changes nothing.
  EXPECT_EQ(NextCouponDate(Quarterly, maturity + 0.5, settlement + 0.5), D(2010, 3, 11));
}

TEST_F(DayCountTest, SettlementOnACouponDate) {
  const DateValue maturity = D(2011, 12, 11);
  EXPECT_EQ(NextCouponDate(HalfYearly, maturity, D(2011, 6, 11)), D(2011, 6, 11));
  EXPECT_EQ(PreviousCouponDate(HalfYearly, maturity, D(2011, 6, 11)), D(2010, 12, 11));
  EXPECT_EQ(NumberOfCoupons(HalfYearly, maturity, D(2011, 6, 11)), 2);
  EXPECT_EQ(NumberOfCoupons(Annual, maturity, maturity), 1);
  EXPECT_EQ(NextCouponDate(Annual, maturity, maturity), maturity);
  EXPECT_EQ(DaysToNextCoupon(HalfYearly, ActualActual, maturity, D(2011, 6, 11)), 0);
}

TEST_F(DayCountTest, SettlementOnAnEndOfFebruaryCouponHasNoDaysToGo) {
  // Quarterly from 31 August: the last of February is a coupon date in every year.
  const DateValue maturity = D(2012, 8, 31);
  struct Case {
    DateValue settlement, previous;
    double usBefore, euroBefore;
  } cases[] = {
      {D(2011, 2, 28), D(2010, 11, 30), 88, 88},
      {D(2012, 2, 29), D(2011, 11, 30), 89, 89},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.settlement);
    EXPECT_EQ(NextCouponDate(Quarterly, maturity, c.settlement), c.settlement);
    EXPECT_EQ(PreviousCouponDate(Quarterly, maturity, c.settlement), c.previous);
    for (const DayCountBasis basis : kEveryBasis) {
      EXPECT_EQ(DaysToNextCoupon(Quarterly, basis, maturity, c.settlement), 0)
          << "basis " << static_cast<int>(basis);
    }
    EXPECT_EQ(DaysSincePreviousCoupon(Quarterly, US30_360, maturity, c.settlement), c.usBefore);
    EXPECT_EQ(DaysSincePreviousCoupon(Quarterly, European30_360, maturity, c.settlement),
              c.euroBefore);
  }
}

TEST_F(DayCountTest, EndOfMonthRuleAndNoCarriedClip) {
  // Maturity on the last of November: every coupon is on the last of its month.
  const DateValue nov30 = D(2011, 11, 30);
  EXPECT_EQ(PreviousCouponDate(HalfYearly, nov30, D(2011, 6, 1)), D(2011, 5, 31));
  EXPECT_EQ(PreviousCouponDate(HalfYearly, nov30, D(2011, 1, 1)), D(2010, 11, 30));
  EXPECT_EQ(PreviousCouponDate(HalfYearly, nov30, D(2010, 11, 1)), D(2010, 5, 31));
  // One day earlier it is no month end, so the day stays.
  const DateValue nov29 = D(2011, 11, 29);
  EXPECT_EQ(PreviousCouponDate(HalfYearly, nov29, D(2011, 6, 1)), D(2011, 5, 29));
  EXPECT_EQ(PreviousCouponDate(HalfYearly, nov29, D(2011, 1, 1)), D(2010, 11, 29));
  // Quarterly from 31 August: the February clip never becomes 28 or 30 May later on.
  const DateValue aug31 = D(2012, 8, 31);
  EXPECT_EQ(PreviousCouponDate(Quarterly, aug31, D(2012, 6, 1)), D(2012, 5, 31));
  EXPECT_EQ(PreviousCouponDate(Quarterly, aug31, D(2012, 3, 1)), D(2012, 2, 29));
  EXPECT_EQ(PreviousCouponDate(Quarterly, aug31, D(2011, 3, 1)), D(2011, 2, 28));
  EXPECT_EQ(PreviousCouponDate(Quarterly, aug31, D(2011, 12, 1)), D(2011, 11, 30));
  EXPECT_EQ(NextCouponDate(Quarterly, aug31, D(2011, 3, 1)), D(2011, 5, 31));
  // 30 August is no month end: February is clipped, yet later coupons keep the 30th.
  const DateValue aug30 = D(2012, 8, 30);
  EXPECT_EQ(PreviousCouponDate(Quarterly, aug30, D(2011, 3, 1)), D(2011, 2, 28));
  EXPECT_EQ(PreviousCouponDate(Quarterly, aug30, D(2011, 1, 1)), D(2010, 11, 30));
  EXPECT_EQ(NextCouponDate(Quarterly, aug30, D(2011, 3, 1)), D(2011, 5, 30));
}

TEST_F(DayCountTest, SettlementAfterMaturityGivesZero) {
  const DateValue maturity = D(2011, 12, 11);
  const DateValue settlement = D(2011, 12, 12);
  EXPECT_EQ(PreviousCouponDate(Quarterly, maturity, settlement), 0);
  EXPECT_EQ(NextCouponDate(Quarterly, maturity, settlement), 0);
  EXPECT_EQ(NumberOfCoupons(Quarterly, maturity, settlement), 0);
  for (const DayCountBasis basis : kEveryBasis) {
    EXPECT_EQ(CouponPeriodDays(Quarterly, basis, maturity, settlement), 0);
    EXPECT_EQ(DaysSincePreviousCoupon(Quarterly, basis, maturity, settlement), 0);
    EXPECT_EQ(DaysToNextCoupon(Quarterly, basis, maturity, settlement), 0);
  }
}

TEST_F(DayCountTest, UnknownFrequencyIsAnnual) {
  const DateValue maturity = D(2011, 12, 11);
  EXPECT_EQ(NextCouponDate(CouponFrequencyFromCode(7), maturity, D(2010, 1, 1)), D(2010, 12, 11));
  EXPECT_EQ(NumberOfCoupons(CouponFrequencyFromCode(7), maturity, D(2010, 1, 1)), 2);
}

// A code wider than a byte must not wrap onto a known one.
TEST_F(DayCountTest, CodesFromOutside) {
  struct Case {
    int code;
    CouponFrequency frequency;
  } frequencies[] = {{0, Annual}, {1, HalfYearly}, {2, Quarterly}, {-1, Annual},
                     {3, Annual}, {257, Annual},   {258, Annual}};
  for (const Case& c : frequencies) {
    EXPECT_EQ(CouponFrequencyFromCode(c.code), c.frequency) << c.code;
  }
  for (int code = 0; code < 5; ++code) {
    EXPECT_EQ(DayCountBasisFromCode(code), kEveryBasis[code]);
  }
  const DateValue maturity = D(2011, 12, 11);
  for (const int code : {-1, 5, 255, 256, 260}) {
    const DayCountBasis basis = DayCountBasisFromCode(code);
    EXPECT_EQ(DaysByBasis(basis, D(2011, 3, 31), D(2011, 1, 31)), 0) << code;
    EXPECT_EQ(CouponPeriodDays(Quarterly, basis, maturity, D(2010, 1, 1)), 0) << code;
    EXPECT_EQ(DaysToNextCoupon(Quarterly, basis, maturity, D(2010, 1, 1)), 0) << code;
  }
}

}  // namespace
}  // namespace numora
