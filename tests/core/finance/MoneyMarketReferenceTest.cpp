// The money-market and odd-coupon figures against the same definitions worked the slow, plain
// way in 50 digits: every cash flow and every quasi period written out, seeded sweeps over
// dates, rates, bases and frequencies.
#include <gtest/gtest.h>

#include <boost/multiprecision/cpp_dec_float.hpp>
#include <random>

#include "core/dates/OrvKitDateTime.h"
#include "core/finance/DiscountSecurities.h"
#include "core/finance/OddCoupons.h"
#include "core/finance/TreasuryBills.h"

namespace numora {
namespace {

using Dec = boost::multiprecision::cpp_dec_float_50;
using B = DayCountBasis;
using Fq = CouponFrequency;

// Passes the later date first to DaysByBasis, then turns the basis's count of days from `from` to
// `to` into an exact 50-digit decimal.
Dec Days(B basis, DateValue from, DateValue to) {
  return Dec(DaysByBasis(basis, to, from));
}

// The regular length of a quasi period by the basis.
Dec Length(B basis, int f, DateValue start, DateValue end) {
  // On Actual/Actual a quasi period's regular length is its own calendar days. On every other
  // basis it is 365 or 360 over the coupons a year, so half-yearly on 30/360 is 180 whatever the
  // dates.
  if (basis == B::ActualActual) return Dec(DaysBetween(end, start));
  return Dec(basis == B::Actual365 ? 365 : 360) / f;
}

// Gives the year fraction: 30/360 bases put the basis day count over 360, Actual/360 and
// Actual/365 put calendar days over their year, and Actual/Actual falls through to the walk below.
Dec Years(B basis, DateValue s, DateValue e) {
  switch (basis) {
    case B::US30_360:
    case B::European30_360:
      return Days(basis, s, e) / 360;
    case B::Actual360:
      return Dec(DaysBetween(e, s)) / 360;
    case B::Actual365:
      return Dec(DaysBetween(e, s)) / 365;
    case B::ActualActual:
      break;
  }
  // Walk the days one by one, noting a 29 February.
  const int y1 = DateYear(s);
  const int y2 = DateYear(e);
  bool leapDay = false;
  // Checks every day from s to e, both ends included, so a span that starts or ends on 29 February
  // counts as crossing one.
  for (DateValue d = s; d <= e; ++d) leapDay |= DateMonth(d) == 2 && DateDay(d) == 29;
  // Up to a year the divisor is 366 if both ends lie in one leap year or the span holds a 29
  // February. For example, 1 Jun 2007 to 1 Mar 2008 gives 274 / 366.
  if (e <= AddYears(1, s)) {
    const bool leap = (y1 == y2 && IsLeapYear(y1)) || leapDay;
    return Dec(DaysBetween(e, s)) / (leap ? 366 : 365);
  }
  // Over a year the divisor is the mean length of every calendar year touched. For 2007 to 2010
  // that is (365 + 366 + 365 + 365) / 4 = 365.25.
  Dec total = 0;
  for (int y = y1; y <= y2; ++y) total += IsLeapYear(y) ? 366 : 365;
  return Dec(DaysBetween(e, s)) / (total / (y2 - y1 + 1));
}

// Gives relative error, but absolute error when |want| is at most 1, so references near zero do
// not inflate the ratio.
double Rel(Extended got, const Dec& want) {
  const Dec diff = abs(Dec(static_cast<long double>(got)) - want);
  const Dec size = abs(want);
  return static_cast<double>(diff / (size > 1 ? size : Dec(1)));
}

class Reference : public testing::Test {
 protected:
  // A fixed seed makes every run sweep the same cases, so a failure repeats with the traced
  // values.
  std::mt19937 fRandom{20261214};
  int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(fRandom); }
  double Real(double lo, double hi) {
    // Rates with at most six decimals, so the double holds what Dec is given exactly enough.
    return std::round(std::uniform_real_distribution<double>(lo, hi)(fRandom) * 1e6) / 1e6;
  }
  // Days run only to 28, so every drawn month and year makes a valid date.
  DateValue Date() { return YMDToDate(Int(1995, 2040), Int(1, 12), Int(1, 28)); }
  // Codes 0 to 4 cover the five bases and codes 0 to 2 cover the three frequencies.
  B Basis() { return DayCountBasisFromCode(Int(0, 4)); }
  Fq Frequency() { return CouponFrequencyFromCode(Int(0, 2)); }
};

TEST_F(Reference, TreasuryBills) {
  for (int i = 0; i < 2000; ++i) {
    const DateValue s = Date();
    const int days = Int(1, 365);
    const double d = Real(0.0001, 0.3);
    SCOPED_TRACE(testing::Message() << "settled " << s << " days " << days << " discount " << d);
    const TBillFigures f = TBillFromDiscount(s, s + days, d);
    const Dec price = 100 * (1 - Dec(d) * days / 360);
    Dec bey;
    // Up to 182 days the yield is simple on 365. Beyond that it is the positive root of (b - 1/2)
    // y^2 + 2b y + 2(1 - 100/P) = 0, where b = days/365, which comes from P = 100 / ((1 + y/2)(1 +
    // (b - 1/2) y)).
    if (days <= 182) {
      bey = 365 * Dec(d) / (360 - Dec(d) * days);
    } else {
      const Dec b = Dec(days) / 365;
      bey = (-2 * b + 2 * sqrt(b * b - (2 * b - 1) * (1 - 100 / price))) / (2 * b - 1);
    }
    EXPECT_LT(Rel(f.price, price), 1e-16);
    EXPECT_LT(Rel(f.bondEquivalentYield, bey), 1e-16);
    EXPECT_LT(Rel(f.moneyMarketYield, (100 - price) / price * 360 / days), 1e-16);
  }
}

TEST_F(Reference, DiscountSecuritiesAndInterestAtMaturity) {
  for (int i = 0; i < 2000; ++i) {
    const B basis = Basis();
    const DateValue issue = Date();
    const DateValue s = issue + Int(0, 400);
    const DateValue m = s + Int(1, 1500);
    const double d = Real(0, 0.15);
    const double rate = Real(0, 0.12);
    const double y = Real(0, 0.15);
    SCOPED_TRACE(testing::Message() << "basis " << int(basis) << " issue " << issue << " settled "
                                    << s << " maturity " << m);
    const Dec years = Years(basis, s, m);
    // Skips draws with no term (30/360 can count zero days between different dates) and draws
    // whose price would not be positive, since those are refusals rather than figures.
    if (years <= 0 || d * years >= 1) continue;
    const DiscountFigures f = DiscountFromRate({s, m, 100, basis}, d);
    const Dec price = 100 * (1 - Dec(d) * years);
    EXPECT_LT(Rel(f.price, price), 1e-16);
    EXPECT_LT(Rel(f.yield, (100 / price - 1) / years), 1e-15);

    const MaturityInterestFigures mf = MaturityInterestFromYield({issue, s, m, rate, basis}, y);
    // Adds interest from issue to maturity to the redemption, discounts the sum simply over
    // settlement to maturity, then takes off the interest accrued from issue to settlement.
    const Dec clean = (100 + 100 * Dec(rate) * Years(basis, issue, m)) / (1 + Dec(y) * years) -
                      100 * Dec(rate) * Years(basis, issue, s);
    EXPECT_LT(Rel(mf.cleanPrice, clean), 1e-16);
  }
}

// Odd first coupon: walk the quasi periods forward from the one holding the issue date.
Dec OddFirstClean(const OddFirstTerms& t, const Dec& y) {
  const BondTerms& b = t.bond;
  const int f = CouponsPerYear(b.frequency);
  int n = 0;  // periods from the first coupon to the maturity
  while (CouponDateBefore(b.frequency, b.maturity, n) > t.firstCoupon) ++n;
  int j = n;
  while (CouponDateBefore(b.frequency, b.maturity, j) > t.issue) ++j;
  const Dec c = Dec(b.couponRate) * 100 / f;
  Dec oddShare = 0;
  Dec accrued = 0;
  Dec toFirst = 0;  // periods from settlement to the first coupon
  // Goes through the quasi periods oldest first. Each one adds its days from max(start, issue)
  // over its regular length to the odd coupon, and its part before settlement to accrued interest.
  // Periods wholly after settlement add 1 to toFirst, and the one holding settlement adds its
  // remaining fraction. In the long-period example the odd coupon is 78/184 + 1.
  for (; j > n; --j) {
    const DateValue start = CouponDateBefore(b.frequency, b.maturity, j);
    const DateValue end = CouponDateBefore(b.frequency, b.maturity, j - 1);
    const DateValue from = std::max(start, t.issue);
    const Dec length = Length(b.basis, f, start, end);
    oddShare += Days(b.basis, from, end) / length;
    if (b.settlement > from) accrued += Days(b.basis, from, std::min(b.settlement, end)) / length;
    if (b.settlement < start) toFirst += 1;
    if (b.settlement >= start && b.settlement < end)
      toFirst += Days(b.basis, b.settlement, end) / length;
  }
  // Each later flow one more period away: the factor falls by v a period.
  const Dec v = 1 / (1 + y / f);
  // The first coupon is discounted toFirst periods. When the loop ends, factor has reached
  // maturity, so the redemption shares the last coupon's factor.
  Dec factor = pow(v, toFirst);
  Dec dirty = c * oddShare * factor;
  for (int k = 1; k <= n; ++k) {
    factor *= v;
    dirty += c * factor;
  }
  dirty += Dec(b.redemption) * factor;
  return dirty - c * accrued;
}

TEST_F(Reference, OddFirstCoupon) {
  for (int i = 0; i < 1000; ++i) {
    const Fq fq = Frequency();
    const DateValue m = Date();
    const int n = Int(0, 30);
    const DateValue first = CouponDateBefore(fq, m, n);
    const DateValue issue = first - Int(1, 900);
    // Settlement falls between the issue and the day before the first coupon, so it always lies in
    // the odd period.
    const DateValue s = issue + Int(0, static_cast<int>(first - issue) - 1);
    const OddFirstTerms t{{s, m, Real(0, 0.12), Real(90, 110), fq, Basis()}, issue, first};
    const double y = Real(-0.02, 0.2);
    SCOPED_TRACE(testing::Message()
                 << "basis " << int(t.bond.basis) << " freq " << int(fq) << " issue " << issue
                 << " settled " << s << " first " << first << " maturity " << m << " yield " << y);
    EXPECT_LT(Rel(OddFirstFromYield(t, y).cleanPrice, OddFirstClean(t, y)), 1e-15);
  }
}

// Odd last coupon, settled in the odd period.
Dec OddLastClean(const OddLastTerms& t, const Dec& y) {
  const BondTerms& b = t.bond;
  const int f = CouponsPerYear(b.frequency);
  const Dec c = Dec(b.couponRate) * 100 / f;
  Dec paid = 0;
  Dec accrued = 0;
  Dec toGo = 0;
  // Negative counts step forward from the last coupon. Each quasi period is clipped at maturity,
  // and the walk stops at the first one that reaches maturity.
  for (int i = 0;; ++i) {
    const DateValue start = CouponDateBefore(b.frequency, t.lastCoupon, -i);
    const DateValue end = CouponDateBefore(b.frequency, t.lastCoupon, -i - 1);
    const DateValue stop = std::min(end, b.maturity);
    const Dec length = Length(b.basis, f, start, end);
    paid += Days(b.basis, start, stop) / length;
    if (b.settlement > start)
      accrued += Days(b.basis, start, std::min(b.settlement, stop)) / length;
    if (b.settlement < stop) toGo += Days(b.basis, std::max(b.settlement, start), stop) / length;
    if (end >= b.maturity) break;
  }
  // The only flow is at maturity: the redemption plus the odd coupon, discounted simply over the
  // quasi-period fractions still to run. The 30/360 worked example uses 240/180 paid and 128/180
  // to go.
  return (Dec(b.redemption) + c * paid) / (1 + y / f * toGo) - c * accrued;
}

TEST_F(Reference, OddLastCoupon) {
  for (int i = 0; i < 1500; ++i) {
    const Fq fq = Frequency();
    const DateValue last = Date();
    const DateValue m = last + Int(1, 800);
    // Settlement is drawn from the last coupon to the day before maturity, inside the odd period.
    const DateValue s = last + Int(0, static_cast<int>(m - last) - 1);
    const OddLastTerms t{{s, m, Real(0, 0.12), Real(90, 110), fq, Basis()}, last};
    const double y = Real(-0.02, 0.2);
    SCOPED_TRACE(testing::Message() << "basis " << int(t.bond.basis) << " freq " << int(fq)
                                    << " last " << last << " settled " << s << " maturity " << m);
    EXPECT_LT(Rel(OddLastFromYield(t, y).cleanPrice, OddLastClean(t, y)), 1e-15);
  }
}

}  // namespace
}  // namespace numora
