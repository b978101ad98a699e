/*
 * Prices bonds whose first or last coupon period is longer or shorter than a regular one, from a
 * yield or from a clean price. Odd periods are measured in quasi coupon periods, dates counted on
 * the regular grid from maturity (odd first) or from the last coupon (odd last). Each one adds its
 * day fraction to the coupon, the accrued interest and the discounting time. A settlement on or
 * after the first coupon falls back to the regular bond. Before the last coupon, the regular
 * pricer runs up to it, redeemed at the odd period's value there. Prices from a clean price solve
 * for the yield, then reprice at it.
 */
#include "core/finance/OddCoupons.h"

#include <algorithm>
#include <cmath>

#include "core/Error.h"

namespace numora {

namespace {

struct Basis {
  DayCountBasis basis;
  int perYear;
  Extended Days(DateValue from, DateValue to) const { return DaysByBasis(basis, to, from); }
  // The regular length of the quasi period from `start` to `end`.
  Extended Length(DateValue start, DateValue end) const {
    // Actual/actual uses the quasi period's own calendar days. Actual365 gives 365 / perYear.
    // Every 30/360 basis and Actual360 fall through to 360 / perYear, so a semiannual bond gets
    // 180.
    switch (basis) {
      case DayCountBasis::ActualActual:
        return DaysBetween(end, start);
      case DayCountBasis::Actual365:
        return static_cast<Extended>(365) / perYear;
      case DayCountBasis::US30_360:
      case DayCountBasis::Actual360:
      case DayCountBasis::European30_360:
        break;
    }
    return static_cast<Extended>(360) / perYear;
  }
};

// Dates are compared as whole days. The negated test also rejects a NaN redemption. A basis must
// map back to itself through its integer code.
void CheckBond(const BondTerms& t) {
  if (std::trunc(t.settlement) >= std::trunc(t.maturity))
    throw EMathError("Settlement Date must be before the Maturity Date");
  if (t.couponRate < 0) throw EMathError("Coupon Rate cannot be negative");
  if (!(t.redemption > 0)) throw EMathError("Redemption must be greater than 0");
  if (DayCountBasisFromCode(static_cast<int>(t.basis)) != t.basis)
    throw EMathError("Unknown day count basis");
}

// Durations of flows discounted at (1 + y/f)^t, t in periods.
void SetDurations(BondFigures& r, const std::vector<Extended>& times, Extended yield, int f) {
  Extended weighted = 0;
  for (std::size_t k = 0; k < times.size(); ++k) weighted += r.cashFlows[k].presentValue * times[k];
  // Times are in periods, so dividing by f gives years. cashFlows and times must be index aligned,
  // and the caller keeps dirtyPrice finite and positive.
  r.macaulayDuration = weighted / f / r.dirtyPrice;
  r.modifiedDuration = r.macaulayDuration / (1 + yield / f);
}

// ---- odd first

struct OddFirst {
  Basis b;
  Extended coupon;       // per regular period
  Extended firstCoupon;  // the odd one
  // Per 100 of face, like both coupons.
  Extended accrued;
  Extended start;  // periods from settlement to the first coupon
  int later = 0;   // coupons after the first
  BondPeriod period;
  // From the first coupon through maturity, one per coupon.
  std::vector<DateValue> dates;
};

// Validates the dates and measures the odd first period: its coupon, its accrued interest and how
// far settlement sits from the first coupon in periods.
OddFirst MakeOddFirst(const OddFirstTerms& t) {
  const BondTerms& bond = t.bond;
  CheckBond(bond);
  const DateValue s = std::trunc(bond.settlement);
  const DateValue m = std::trunc(bond.maturity);
  const DateValue issue = std::trunc(t.issue);
  const DateValue fc = std::trunc(t.firstCoupon);
  if (issue >= fc) throw EMathError("First Coupon Date must be after the Issue Date");
  if (fc > m) throw EMathError("First Coupon Date must be on or before the Maturity Date");
  if (s < issue) throw EMathError("Settlement Date must be on or after the Issue Date");
  const CouponFrequency fq = bond.frequency;
  int n = 0;
  while (CouponDateBefore(fq, m, n) > fc) ++n;
  // n counts the regular coupons after the first, stepping back from maturity. A first coupon that
  // is not on that grid throws.
  if (CouponDateBefore(fq, m, n) != fc)
    throw EMathError("First Coupon Date must be a coupon date counted back from the Maturity Date");

  OddFirst o{{bond.basis, CouponsPerYear(fq)}, 0, 0, 0, 0, n, {}, {}};
  // A 5 % rate paid twice a year gives 2.5.
  o.coupon = static_cast<Extended>(bond.couponRate) * 100 / o.b.perYear;
  // Quasi coupon dates q(j) = j regular periods before the first coupon.
  const auto q = [&](int j) { return CouponDateBefore(fq, m, n + j); };
  Extended firstShare = 0;
  Extended accruedShare = 0;
  // Walks quasi periods backwards from the first coupon and stops at the one starting on or before
  // issue. With issue halfway into the second quasi period, firstShare is 1 + 0.5. The first
  // coupon is then 1.5 regular coupons.
  for (int j = 1;; ++j) {
    const DateValue start = q(j);
    const DateValue end = q(j - 1);
    const DateValue from = std::max(start, issue);
    const Extended length = o.b.Length(start, end);
    firstShare += o.b.Days(from, end) / length;
    if (s > from) accruedShare += o.b.Days(from, std::min(s, end)) / length;
    // Settlement with half of the second quasi period still to run gives start = 1 + 0.5 = 1.5
    // periods to the first coupon.
    if (s >= start && s < end) {
      o.start = j - 1 + o.b.Days(s, end) / length;
      o.period.previousCoupon = from;
      o.period.nextCoupon = end;
      o.period.periodDays = static_cast<double>(length);
      o.period.daysAccrued = static_cast<double>(o.b.Days(from, s));
      o.period.daysToNext = static_cast<double>(o.b.Days(s, end));
    }
    if (start <= issue) break;
  }
  o.firstCoupon = o.coupon * firstShare;
  o.accrued = o.coupon * accruedShare;
  o.period.couponsRemaining = n + 1;
  for (int k = n; k >= 0; --k) o.dates.push_back(CouponDateBefore(fq, m, k));
  return o;
}

// From the first coupon on, the remaining coupons are all regular.
bool RegularFromSettlement(const OddFirstTerms& t) {
  return std::trunc(t.bond.settlement) >= std::trunc(t.firstCoupon);
}

Extended OddFirstDirty(const OddFirst& o, Extended yield, const BondTerms& bond,
                       BondFigures* figures) {
  const int f = o.b.perYear;
  const Extended base = 1 + yield / f;
  std::vector<Extended> times;
  Extended dirty = 0;
  for (int k = 0; k <= o.later; ++k) {
    BondCashFlow c;
    c.date = o.dates[static_cast<std::size_t>(k)];
    // With no later coupons the single flow is the odd coupon plus redemption.
    c.amount = (k == 0 ? o.firstCoupon : o.coupon) + (k == o.later ? bond.redemption : 0);
    c.discountFactor = std::pow(base, -(o.start + k));
    c.presentValue = c.amount * c.discountFactor;
    dirty += c.presentValue;
    if (figures) {
      figures->cashFlows.push_back(c);
      times.push_back(o.start + k);
    }
  }
  if (figures) {
    figures->dirtyPrice = dirty;
    // Durations divide by the dirty price, so they are skipped when it is not finite and positive.
    if (std::isfinite(dirty) && dirty > 0) SetDurations(*figures, times, yield, f);
  }
  return dirty;
}

}  // namespace

BondFigures OddFirstFromYield(const OddFirstTerms& terms, Extended yield) {
  const OddFirst o = MakeOddFirst(terms);
  // MakeOddFirst runs first, so bad odd terms throw even when the regular pricer takes over.
  if (RegularFromSettlement(terms)) return BondFromYield(terms.bond, yield);
  // At or below -perYear the base 1 + yield / f is zero or negative and the powers are
  // meaningless.
  if (!std::isfinite(yield) || yield <= -o.b.perYear)
    throw EMathError("Yield is too low to discount the coupons");
  BondFigures r;
  r.yield = yield;
  r.period = o.period;
  r.accruedInterest = o.accrued;
  OddFirstDirty(o, yield, terms.bond, &r);
  if (!std::isfinite(r.dirtyPrice) || !(r.dirtyPrice > 0))
    throw EMathError("Yield is out of range for this bond");
  r.cleanPrice = r.dirtyPrice - r.accruedInterest;
  return r;
}

BondFigures OddFirstFromPrice(const OddFirstTerms& terms, Extended cleanPrice) {
  const OddFirst o = MakeOddFirst(terms);
  if (RegularFromSettlement(terms)) return BondFromPrice(terms.bond, cleanPrice);
  CheckPrice(cleanPrice);
  const Extended lowest = -o.b.perYear;
  const auto clean = [&](Extended y) {
    // Below the lowest yield the price is taken as unbounded, which keeps the solver above that
    // yield.
    if (y <= lowest) return HUGE_VALL;
    return OddFirstDirty(o, y, terms.bond, nullptr) - o.accrued;
  };
  return OddFirstFromYield(terms, SolveYield(clean, lowest, cleanPrice));
}

// ---- odd last

namespace {

struct OddLast {
  Extended payment;  // redemption and the odd coupon
  Extended accrued;  // C sum A/NL
  Extended toGo;     // sum DSC/NL
  BondPeriod period;
};

void CheckOddLast(const OddLastTerms& t) {
  CheckBond(t.bond);
  if (std::trunc(t.lastCoupon) >= std::trunc(t.bond.maturity))
    throw EMathError("Last Coupon Date must be before the Maturity Date");
}

// The odd period seen from `settlement`, on or after the last coupon.
OddLast MakeOddLast(const OddLastTerms& t, DateValue settlement) {
  const BondTerms& bond = t.bond;
  const Basis b{bond.basis, CouponsPerYear(bond.frequency)};
  const DateValue s = std::trunc(settlement);
  const DateValue m = std::trunc(bond.maturity);
  const DateValue last = std::trunc(t.lastCoupon);
  const Extended coupon = static_cast<Extended>(bond.couponRate) * 100 / b.perYear;
  Extended paid = 0;
  Extended accrued = 0;
  Extended toGo = 0;
  OddLast o{};
  // Walks quasi periods forward from the last coupon until one reaches maturity. Each adds its
  // part up to maturity to the coupon paid, its part before settlement to the accrued interest,
  // and its part after settlement to the time left.
  for (int i = 1;; ++i) {
    const DateValue start = CouponDateBefore(bond.frequency, last, 1 - i);
    const DateValue end = CouponDateBefore(bond.frequency, last, -i);
    const DateValue stop = std::min(end, m);
    const Extended length = b.Length(start, end);
    paid += b.Days(start, stop) / length;
    if (s > start) accrued += b.Days(start, std::min(s, stop)) / length;
    if (s < stop) toGo += b.Days(std::max(s, start), stop) / length;
    if (s >= start && s < stop) o.period.periodDays = static_cast<double>(length);
    if (end >= m) break;
  }
  // Redemption 100, coupon 2.5 and paid 0.6 give a payment of 101.5 at maturity.
  o.payment = bond.redemption + coupon * paid;
  o.accrued = coupon * accrued;
  o.toGo = toGo;
  o.period.previousCoupon = last;
  o.period.nextCoupon = m;
  o.period.couponsRemaining = 1;
  o.period.daysAccrued = static_cast<double>(b.Days(last, s));
  o.period.daysToNext = static_cast<double>(b.Days(s, m));
  return o;
}

// The yield where 1 + toGo * y / f reaches zero.
Extended OddLastLowest(const OddLast& o, int perYear) {
  return -perYear / o.toGo;
}

Extended OddLastDirty(const OddLast& o, Extended yield, int perYear) {
  // The odd period is discounted at simple interest. Payment 101.5, toGo 0.5, f 2 and yield 0.06
  // give growth 1.015 and a price of 100.
  const Extended growth = 1 + o.toGo * yield / perYear;
  return growth > 0 ? o.payment / growth : HUGE_VALL;
}

// The regular bond up to the last coupon, redeemed there at the odd period's value.
BondTerms ToLastCoupon(const OddLastTerms& t, Extended valueThere) {
  // A yield below the regular bond's own lowest makes BondFromYield throw.
  BondTerms regular = t.bond;
  regular.maturity = std::trunc(t.lastCoupon);
  regular.redemption = static_cast<double>(valueThere);
  return regular;
}

bool BeforeLastCoupon(const OddLastTerms& t) {
  return std::trunc(t.bond.settlement) < std::trunc(t.lastCoupon);
}

}  // namespace

BondFigures OddLastFromYield(const OddLastTerms& terms, Extended yield) {
  CheckOddLast(terms);
  const int f = CouponsPerYear(terms.bond.frequency);
  if (!std::isfinite(yield)) throw EMathError("Yield is too low to discount the coupons");
  if (BeforeLastCoupon(terms)) {
    // Seen from the last coupon, nothing has accrued and toGo spans the whole odd period.
    const OddLast there = MakeOddLast(terms, terms.lastCoupon);
    if (yield <= OddLastLowest(there, f))
      throw EMathError("Yield is too low to discount the coupons");
    const Extended value = OddLastDirty(there, yield, f);
    BondFigures r = BondFromYield(ToLastCoupon(terms, value), yield);
    // The last flow is the last coupon, and the odd period's payment at maturity in place of
    // the value it has at the last coupon.
    BondCashFlow& atLast = r.cashFlows.back();
    // The maturity flow's factor discounts it over the odd period to the last coupon, then on to
    // settlement. Its present value equals the value that was removed, so the dirty price is
    // unchanged.
    const Extended factor = atLast.discountFactor * value / there.payment;
    atLast.amount -= value;
    atLast.presentValue = atLast.amount * atLast.discountFactor;
    r.cashFlows.push_back(
        {std::trunc(terms.bond.maturity), there.payment, factor, there.payment * factor});
    r.period.couponsRemaining += 1;
    // Durations: each flow weighted by its time, the last by the odd period's length after
    // the last coupon.
    Extended weighted = 0;
    // The fraction of a period from settlement to the next coupon. Flow k is taken to fall k whole
    // periods after that.
    const Extended perPeriod = static_cast<Extended>(r.period.daysToNext) / r.period.periodDays;
    for (std::size_t k = 0; k + 1 < r.cashFlows.size(); ++k)
      weighted += r.cashFlows[k].presentValue * (static_cast<Extended>(k) + perPeriod);
    // The maturity flow sits one odd period, toGo, after the last coupon flow at index size - 2.
    weighted += r.cashFlows.back().presentValue *
                (static_cast<Extended>(r.cashFlows.size()) - 2 + perPeriod + there.toGo);
    r.macaulayDuration = weighted / f / r.dirtyPrice;
    r.modifiedDuration = r.macaulayDuration / (1 + yield / f);
    return r;
  }
  const OddLast o = MakeOddLast(terms, terms.bond.settlement);
  if (yield <= OddLastLowest(o, f)) throw EMathError("Yield is too low to discount the coupons");
  BondFigures r;
  r.yield = yield;
  r.period = o.period;
  r.accruedInterest = o.accrued;
  r.dirtyPrice = OddLastDirty(o, yield, f);
  r.cleanPrice = r.dirtyPrice - r.accruedInterest;
  r.cashFlows.push_back(
      {std::trunc(terms.bond.maturity), o.payment, r.dirtyPrice / o.payment, r.dirtyPrice});
  // With one simple-interest flow, Macaulay duration is the time to maturity in years. The
  // modified duration divides by the same simple growth factor.
  r.macaulayDuration = o.toGo / f;
  r.modifiedDuration = r.macaulayDuration / (1 + o.toGo * yield / f);
  return r;
}

BondFigures OddLastFromPrice(const OddLastTerms& terms, Extended cleanPrice) {
  CheckOddLast(terms);
  CheckPrice(cleanPrice);
  const int f = CouponsPerYear(terms.bond.frequency);
  if (BeforeLastCoupon(terms)) {
    const OddLast there = MakeOddLast(terms, terms.lastCoupon);
    const auto clean = [&](Extended y) {
      // The solver's range starts above both the odd period's lowest yield and the regular one's.
      if (y <= OddLastLowest(there, f) || y <= -f) return HUGE_VALL;
      try {
        return BondFromYield(ToLastCoupon(terms, OddLastDirty(there, y, f)), y).cleanPrice;
      } catch (const EMathError&) {
        return HUGE_VALL;  // below the regular periods' lowest yield
      }
    };
    return OddLastFromYield(
        terms, SolveYield(clean, std::max(OddLastLowest(there, f), Extended(-f)), cleanPrice));
  }
  const OddLast o = MakeOddLast(terms, terms.bond.settlement);
  const Extended dirty = cleanPrice + o.accrued;
  // Solves OddLastDirty for the yield. Payment 101.5, dirty 100, f 2 and toGo 0.5 give (1.015 - 1)
  // * 2 / 0.5 = 0.06.
  return OddLastFromYield(terms, (o.payment / dirty - 1) * f / o.toGo);
}

}  // namespace numora
