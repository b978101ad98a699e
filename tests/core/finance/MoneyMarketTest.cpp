#include <gtest/gtest.h>

#include <cmath>

#include "core/dates/OrvKitDateTime.h"
#include "core/finance/DiscountSecurities.h"
#include "core/finance/TreasuryBills.h"
#include "tests/core/finance/FinanceTestSupport.h"

namespace numora {
namespace {

using B = DayCountBasis;

double D(Extended x) {
  return static_cast<double>(x);
}

// 31 March to 1 June 2008: 62 days.
TEST(TreasuryBills, WorkedExamples) {
  const DateValue s = YMDToDate(2008, 3, 31);
  const DateValue m = YMDToDate(2008, 6, 1);
  // 100 (1 - 0.09 x 62 / 360) = 98.45
  const TBillFigures p = TBillFromDiscount(s, m, 0.09);
  EXPECT_EQ(p.days, 62);
  EXPECT_NEAR(D(p.price), 98.45, 1e-12);
  // (100 - 98.45) / 98.45 x 360 / 62 = 0.0914169629...
  EXPECT_NEAR(D(p.moneyMarketYield), 0.09141696292534, 1e-13);
  // Up to 182 days, simple on 365: 365 x 0.0914 / (360 - 0.0914 x 62) = 0.0941514935...
  EXPECT_NEAR(D(TBillFromDiscount(s, m, 0.0914).bondEquivalentYield), 0.09415149356594, 1e-13);
  // And back: the discount of the price.
  const TBillFigures back = TBillFromPrice(s, m, 98.45);
  EXPECT_NEAR(D(back.discountRate), 0.09, 1e-15);
  EXPECT_NEAR(D(back.bondEquivalentYield), D(p.bondEquivalentYield), 1e-15);
}

// Beyond 182 days the yield is the half-yearly bond's: with the price built from a chosen
// yield y, P = 100 / ((1 + y/2)(1 + (t/365 - 1/2) y)), the quadratic must give y back.
TEST(TreasuryBills, BondEquivalentYieldBeyondHalfAYearSolvesTheQuadratic) {
  const DateValue s = YMDToDate(2009, 1, 15);
  for (int days : {183, 200, 273, 364, 365}) {
    for (Extended y : {0.001L, 0.05L, 0.08L, 0.25L}) {
      SCOPED_TRACE(testing::Message() << days << " days, yield " << D(y));
      const Extended t = days;
      const Extended price = 100 / ((1 + y / 2) * (1 + (t / 365 - 0.5L) * y));
      const TBillFigures f = TBillFromPrice(s, s + days, price);
      EXPECT_NEAR(D(f.bondEquivalentYield), D(y), 1e-16);
      // The discount rate gives the same price back.
      EXPECT_NEAR(D(TBillFromDiscount(s, s + days, f.discountRate).price), D(price), 1e-13);
    }
  }
  // At 182 days the simple rule still holds: (100 - P) / P x 365 / 182.
  EXPECT_NEAR(D(TBillFromPrice(s, s + 182, 97).bondEquivalentYield), 3.0 / 97 * 365 / 182, 1e-16);
}

TEST(TreasuryBills, Refusals) {
  const DateValue s = YMDToDate(2008, 3, 31);
  const struct {
    DateValue maturity;
    Extended discount;
    const char* message;
  } cases[] = {
      {s, 0.05, "Settlement Date must be before the Maturity Date"},
      {s - 1, 0.05, "Settlement Date must be before the Maturity Date"},
      {YMDToDate(2009, 4, 1), 0.05, "Maturity Date must be within a year of the Settlement Date"},
      {YMDToDate(2008, 6, 1), 1, "Discount Rate must be below 100%"},
      {YMDToDate(2009, 3, 31), 0.99, "Discount Rate is too high: the price would be 0 or below"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MessageOf([&] { TBillFromDiscount(s, c.maturity, c.discount); }), c.message);
  }
  // A year to the day is the longest.
  EXPECT_EQ(TBillFromDiscount(s, YMDToDate(2009, 3, 31), 0.05).days, 365);
  EXPECT_EQ(MessageOf([&] { TBillFromPrice(s, YMDToDate(2008, 6, 1), 0); }),
            "Price must be greater than 0");
}

// Actual/Actual years: 366 within a leap year or across a 29 February, else 365; over more
// than a year the average of the calendar years touched.
TEST(DiscountSecurities, ActualActualYearFraction) {
  const struct {
    DateValue start, end;
    Extended years;
  } cases[] = {
      {YMDToDate(2018, 1, 25), YMDToDate(2018, 6, 15), 141.0L / 365},
      {YMDToDate(2008, 1, 1), YMDToDate(2008, 3, 1), 60.0L / 366},
      {YMDToDate(2008, 3, 1), YMDToDate(2008, 12, 1), 275.0L / 366},  // leap year, no 29 Feb
      {YMDToDate(2007, 6, 1), YMDToDate(2008, 3, 1), 274.0L / 366},   // crosses 29 Feb 2008
      {YMDToDate(2008, 3, 1), YMDToDate(2009, 3, 1), 365.0L / 365},   // a year, no 29 Feb
      {YMDToDate(2007, 3, 1), YMDToDate(2008, 3, 1), 366.0L / 366},
      // 1 Jan 2007 to 1 Jan 2010 spans 2007 to 2010: (365 + 366 + 365 + 365) / 4.
      {YMDToDate(2007, 1, 1), YMDToDate(2010, 1, 1), 1096.0L / (1461.0L / 4)},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(D(YearFraction(B::ActualActual, c.start, c.end)), D(c.years), 1e-15)
        << "from " << c.start << " to " << c.end;
  }
}

TEST(DiscountSecurities, WorkedExamples) {
  // 16 Feb to 1 Mar 2008, Actual/360: 14 days. Price 100 (1 - 0.0525 x 14/360) = 99.7958333...
  DiscountTerms t{YMDToDate(2008, 2, 16), YMDToDate(2008, 3, 1), 100, B::Actual360};
  EXPECT_NEAR(D(DiscountFromRate(t, 0.0525).price), 99.79583333333333, 1e-12);
  // Yield of 99.795: (100 / 99.795 - 1) x 360 / 14 = 0.0528229...
  EXPECT_NEAR(D(DiscountFromPrice(t, 99.795).yield),
              D((100 / static_cast<Extended>(99.795) - 1) * 360 / 14), 1e-16);
  // 25 Jan to 15 Jun 2018, Actual/Actual: (1 - 0.97975) / (141/365) = 0.0524202...
  t = {YMDToDate(2018, 1, 25), YMDToDate(2018, 6, 15), 100, B::ActualActual};
  EXPECT_NEAR(D(DiscountFromPrice(t, 97.975).discountRate), 0.0524202127659574, 1e-15);

  // 15 Feb to 15 May 2008, Actual/360, 90 days: 1,000,000 / (1 - 0.0575 x 90/360).
  const DateValue s = YMDToDate(2008, 2, 15);
  const DateValue m = YMDToDate(2008, 5, 15);
  EXPECT_NEAR(D(AmountReceived(B::Actual360, s, m, 1000000, 0.0575)), 1e6 / 0.985625, 1e-8);
  // 14,420 / 1,000,000 x 360 / 90 = 0.05768
  EXPECT_NEAR(D(InterestRate(B::Actual360, s, m, 1000000, 1014420)), 0.05768, 1e-15);
  // What the amount received implies, back to the discount.
  EXPECT_NEAR(D(DiscountOfReceived(B::Actual360, s, m, 1000000, 1e6L / 0.985625L)), 0.0575, 1e-15);
}

// Price from a discount and back, and from the yield, on every basis across a year of
// settlement dates; a leap year included.
TEST(DiscountSecurities, RoundTripsOnEveryBasis) {
  const DateValue m = YMDToDate(2009, 2, 28);
  for (int b = 0; b <= 4; ++b) {
    for (DateValue s = YMDToDate(2008, 1, 31); s < m; s += 29) {
      const DiscountTerms t{s, m, 104.5, DayCountBasisFromCode(b)};
      SCOPED_TRACE(testing::Message() << "basis " << b << " settled " << s);
      const DiscountFigures f = DiscountFromRate(t, 0.0625);
      const DiscountFigures back = DiscountFromPrice(t, f.price);
      EXPECT_NEAR(D(back.discountRate), 0.0625, 1e-15);
      EXPECT_NEAR(D(back.yield), D(f.yield), 1e-15);
      // The yield earns the redemption from the price.
      EXPECT_NEAR(D(f.price * (1 + f.yield * f.years)), 104.5, 1e-12);
    }
  }
}

TEST(DiscountSecurities, Refusals) {
  const DateValue s = YMDToDate(2008, 2, 16);
  const DateValue m = YMDToDate(2009, 3, 1);
  const DiscountTerms t{s, m, 100, B::Actual360};
  EXPECT_EQ(MessageOf([&] {
              DiscountFromRate({m, s, 100, B::Actual360}, 0.05);
            }),
            "Settlement Date must be before the Maturity Date");
  EXPECT_EQ(MessageOf([&] { DiscountFromRate(t, 1); }), "Discount Rate must be below 100%");
  EXPECT_EQ(MessageOf([&] { DiscountFromRate(t, 1.5); }), "Discount Rate must be below 100%");
  // 379 days at 95 % leaves nothing to pay.
  EXPECT_EQ(MessageOf([&] { DiscountFromRate(t, 0.95); }),
            "Discount Rate is too high: the price would be 0 or below");
  EXPECT_EQ(MessageOf([&] { DiscountFromPrice(t, 0); }), "Price must be greater than 0");
  EXPECT_EQ(MessageOf([&] {
              DiscountFromPrice({s, m, 0, B::Actual360}, 99);
            }),
            "Redemption must be greater than 0");
  EXPECT_EQ(MessageOf([&] { AmountReceived(B::Actual360, s, m, 1000, 1); }),
            "Discount Rate must be below 100%");
  EXPECT_EQ(MessageOf([&] { AmountReceived(B::Actual360, s, m, 0, 0.05); }),
            "Investment must be greater than 0");
  EXPECT_EQ(MessageOf([&] { InterestRate(B::Actual360, s, m, 1000, 0); }),
            "Amount Received must be greater than 0");
  // A 30/360 count of no days between different dates (30 and 31 May) is no term.
  EXPECT_EQ(
      MessageOf([&] {
        DiscountFromRate({YMDToDate(2008, 5, 30), YMDToDate(2008, 5, 31), 100, B::US30_360}, 0.05);
      }),
      "Settlement Date must be before the Maturity Date");
}

TEST(MaturityInterest, WorkedExamples) {
  // Issued 11 Nov 2007, settled 15 Feb 2008, maturing 13 Apr 2008 at 6.1 %, 30/360 US: 152
  // days issue to maturity, 58 to go, 94 accrued.
  // (100 + 152/360 x 6.1) / (1 + 58/360 x 0.061) - 94/360 x 6.1 = 99.9844988...
  MaturityInterestTerms t{YMDToDate(2007, 11, 11), YMDToDate(2008, 2, 15), YMDToDate(2008, 4, 13),
                          0.061, B::US30_360};
  const MaturityInterestFigures p = MaturityInterestFromYield(t, 0.061);
  const Extended expected =
      (100 + 152.0L / 360 * 6.1L) / (1 + 58.0L / 360 * 0.061L) - 94.0L / 360 * 6.1L;
  EXPECT_NEAR(D(p.cleanPrice), D(expected), 1e-12);
  EXPECT_NEAR(D(p.cleanPrice), 99.98449888, 5e-9);
  EXPECT_NEAR(D(p.accruedInterest), 94.0 / 360 * 6.1, 1e-13);
  EXPECT_NEAR(D(MaturityInterestFromPrice(t, p.cleanPrice).yield), 0.061, 1e-15);

  // Issued 8 Nov 2007, settled 15 Mar 2008, maturing 3 Nov 2008 at 6.25 %, price 100.0123:
  // 355 days issue to maturity, 228 to go, 127 accrued (30/360 US).
  t = {YMDToDate(2007, 11, 8), YMDToDate(2008, 3, 15), YMDToDate(2008, 11, 3), 0.0625, B::US30_360};
  const Extended dirty = 100.0123L + 127.0L / 360 * 6.25L;
  const Extended yield = ((100 + 355.0L / 360 * 6.25L) / dirty - 1) * 360 / 228;
  EXPECT_NEAR(D(MaturityInterestFromPrice(t, 100.0123).yield), D(yield), 1e-15);
  EXPECT_NEAR(D(yield), 0.060954, 5e-7);
}

TEST(MaturityInterest, RoundTripsAndRefusals) {
  const DateValue issue = YMDToDate(2007, 11, 30);
  const DateValue m = YMDToDate(2009, 2, 28);
  for (int b = 0; b <= 4; ++b) {
    // From the issue date itself (nothing accrued) to the day before maturity.
    for (DateValue s : {issue, issue + 1, YMDToDate(2008, 2, 29), m - 1}) {
      SCOPED_TRACE(testing::Message() << "basis " << b << " settled " << s);
      const MaturityInterestTerms t{issue, s, m, 0.045, DayCountBasisFromCode(b)};
      const MaturityInterestFigures f = MaturityInterestFromYield(t, 0.052);
      EXPECT_NEAR(D(MaturityInterestFromPrice(t, f.cleanPrice).yield), 0.052, 1e-14);
      EXPECT_NEAR(D(f.dirtyPrice - f.cleanPrice), D(f.accruedInterest), 1e-13);
      if (s == issue) {
        EXPECT_EQ(D(f.accruedInterest), 0);
      }
    }
  }
  const auto at = [&](DateValue s) {
    return MaturityInterestTerms{issue, s, m, 0.045, B::Actual365};
  };
  EXPECT_EQ(MessageOf([&] { MaturityInterestFromYield(at(issue - 1), 0.05); }),
            "Settlement Date must be on or after the Issue Date");
  EXPECT_EQ(MessageOf([&] { MaturityInterestFromYield(at(m), 0.05); }),
            "Settlement Date must be before the Maturity Date");
  EXPECT_EQ(MessageOf([&] { MaturityInterestFromPrice(at(issue + 10), 0); }),
            "Price must be greater than 0");
  EXPECT_EQ(MessageOf([&] { MaturityInterestFromYield(at(issue + 10), -1); }),
            "Yield is too low to discount the payment");
}

}  // namespace
}  // namespace numora
