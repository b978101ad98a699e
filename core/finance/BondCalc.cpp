#include "core/finance/BondCalc.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <utility>

#include "core/Error.h"

namespace numora {

namespace {

struct Discounting {
  const BondTerms& terms;
  BondPeriod period;
  Extended coupon;  // per period, per 100
  int perYear;

  // Fraction of a coupon period from the settlement date to the next coupon.
  Extended Fraction() const {
    return static_cast<Extended>(period.daysToNext) / static_cast<Extended>(period.periodDays);
  }
  // The yield the discounting breaks down at: every yield must be above it.
  Extended LowestYield() const {
    if (period.couponsRemaining > 1 || Fraction() == 0) return -perYear;
    return -perYear / Fraction();
  }
  // Discount factor of the k-th remaining cash flow (k from 1); 0 when the yield is too low.
  Extended Factor(int k, Extended yield) const {
    const Extended frac = Fraction();
    if (period.couponsRemaining == 1) {
      const Extended base = 1 + frac * yield / perYear;
      return base > 0 ? 1 / base : 0;
    }
    const Extended base = 1 + yield / perYear;
    return base > 0 ? std::pow(base, -(k - 1 + frac)) : 0;
  }
  Extended Amount(int k) const {
    return k == period.couponsRemaining ? coupon + terms.redemption : coupon;
  }
  Extended Accrued() const {
    return coupon * static_cast<Extended>(period.daysAccrued) /
           static_cast<Extended>(period.periodDays);
  }
  // Clean price; +infinity at or below the lowest yield, so a bracket search can step there.
  Extended Clean(Extended yield) const {
    if (yield <= LowestYield()) return HUGE_VALL;
    Extended dirty = 0;
    for (int k = 1; k <= period.couponsRemaining; ++k) dirty += Amount(k) * Factor(k, yield);
    return dirty - Accrued();
  }
};

Discounting MakeDiscounting(const BondTerms& terms) {
  const int perYear = CouponsPerYear(terms.frequency);
  return {terms, BondPeriodOf(terms), static_cast<Extended>(terms.couponRate) * 100 / perYear,
          perYear};
}

// Brent's method on [a, b] where f changes sign; stops when the bracket is as narrow as the
// numbers allow.
Extended BrentRoot(const std::function<Extended(Extended)>& f, Extended a, Extended b, Extended fa,
                   Extended fb) {
  if (std::fabs(fa) < std::fabs(fb)) {
    std::swap(a, b);
    std::swap(fa, fb);
  }
  Extended c = a;
  Extended fc = fa;
  Extended d = b - a;
  Extended e = d;
  for (int i = 0; i < 300; ++i) {
    if (fb == 0) return b;
    if ((fb > 0) == (fc > 0)) {
      c = a;
      fc = fa;
      d = e = b - a;
    }
    if (std::fabs(fc) < std::fabs(fb)) {
      a = b;
      b = c;
      c = a;
      fa = fb;
      fb = fc;
      fc = fa;
    }
    const Extended tol = 4 * std::numeric_limits<Extended>::epsilon() * std::fabs(b) + 1e-30L;
    const Extended m = (c - b) / 2;
    if (std::fabs(m) <= tol) return b;
    if (std::fabs(e) >= tol && std::fabs(fa) > std::fabs(fb)) {
      Extended p;
      Extended q;
      const Extended s = fb / fa;
      if (a == c) {
        p = 2 * m * s;
        q = 1 - s;
      } else {
        const Extended qa = fa / fc;
        const Extended r = fb / fc;
        p = s * (2 * m * qa * (qa - r) - (b - a) * (r - 1));
        q = (qa - 1) * (r - 1) * (s - 1);
      }
      if (p > 0) {
        q = -q;
      } else {
        p = -p;
      }
      if (2 * p < std::min(3 * m * q - std::fabs(tol * q), std::fabs(e * q))) {
        e = d;
        d = p / q;
      } else {
        d = m;
        e = m;
      }
    } else {
      d = m;
      e = m;
    }
    a = b;
    fa = fb;
    b += std::fabs(d) > tol ? d : (m > 0 ? tol : -tol);
    fb = f(b);
  }
  return b;
}

}  // namespace

BondPeriod BondPeriodOf(const BondTerms& terms) {
  const DateValue s = std::trunc(terms.settlement);
  const DateValue m = std::trunc(terms.maturity);
  if (s >= m) throw EMathError("Settlement Date must be before the Maturity Date");
  if (terms.couponRate < 0) throw EMathError("Coupon Rate cannot be negative");
  if (!(terms.redemption > 0)) throw EMathError("Redemption must be greater than 0");
  // On a coupon date the coupon search counts that date as still to come; the day after sees
  // the period that starts there.
  const DateValue probe = NextCouponDate(terms.frequency, m, s) == s ? s + 1 : s;
  BondPeriod p;
  p.previousCoupon = PreviousCouponDate(terms.frequency, m, probe);
  p.nextCoupon = NextCouponDate(terms.frequency, m, probe);
  p.couponsRemaining = NumberOfCoupons(terms.frequency, m, probe);
  p.periodDays = CouponPeriodDays(terms.frequency, terms.basis, m, probe);
  p.daysAccrued = DaysByBasis(terms.basis, s, p.previousCoupon);
  p.daysToNext = DaysByBasis(terms.basis, p.nextCoupon, s);
  if (!(p.periodDays > 0)) throw EMathError("Unknown day count basis");
  return p;
}

BondFigures BondFromYield(const BondTerms& terms, Extended yield) {
  const Discounting d = MakeDiscounting(terms);
  if (!std::isfinite(yield) || yield <= d.LowestYield())
    throw EMathError("Yield is too low to discount the coupons");
  BondFigures r;
  r.yield = yield;
  r.period = d.period;
  r.accruedInterest = d.Accrued();
  const int n = d.period.couponsRemaining;
  Extended weighted = 0;
  r.cashFlows.reserve(static_cast<std::size_t>(n));
  for (int k = 1; k <= n; ++k) {
    BondCashFlow f;
    f.date = CouponDateBefore(terms.frequency, terms.maturity, n - k);
    f.amount = d.Amount(k);
    f.discountFactor = d.Factor(k, yield);
    f.presentValue = f.amount * f.discountFactor;
    r.dirtyPrice += f.presentValue;
    weighted += f.presentValue * (k - 1 + d.Fraction()) / d.perYear;
    r.cashFlows.push_back(f);
  }
  if (!std::isfinite(r.dirtyPrice) || !(r.dirtyPrice > 0))
    throw EMathError("Yield is out of range for this bond");
  r.cleanPrice = r.dirtyPrice - r.accruedInterest;
  r.macaulayDuration = weighted / r.dirtyPrice;
  // The price's sensitivity to the yield under the discounting used above.
  const Extended growth = n == 1 ? 1 + d.Fraction() * yield / d.perYear : 1 + yield / d.perYear;
  r.modifiedDuration = r.macaulayDuration / growth;
  return r;
}

Extended SolveYield(const std::function<Extended(Extended)>& price, Extended lowest,
                    Extended target) {
  const auto gap = [&](Extended y) { return price(y) - target; };
  const EMathError notFound("Yield cannot be found");

  // The price falls as the yield rises: widen from [0, 10 %] until the gap changes sign.
  Extended lo = 0;
  Extended hi = 0.1L;
  Extended glo = gap(lo);
  Extended ghi = gap(hi);
  for (int i = 0; glo < 0 && i < 200; ++i) {
    hi = lo;
    ghi = glo;
    lo = lowest + (lo - lowest) / 2;
    glo = gap(lo);
  }
  for (int i = 0; ghi > 0 && i < 60; ++i) {
    lo = hi;
    glo = ghi;
    hi = hi * 2 + 0.1L;
    ghi = gap(hi);
  }
  if (!(glo >= 0 && ghi <= 0)) throw notFound;
  if (glo == HUGE_VALL) {
    // Step off the lowest yield so Brent works on finite values.
    for (int i = 0; i < 200 && glo == HUGE_VALL; ++i) {
      lo = lo + (hi - lo) / 1024;
      glo = gap(lo);
    }
    if (!(glo >= 0) || glo == HUGE_VALL) throw notFound;
  }
  const Extended y = glo == 0 ? lo : ghi == 0 ? hi : BrentRoot(gap, lo, hi, glo, ghi);
  // Only a yield that gives the price back is an answer.
  const Extended tolerance = 1e-10L * std::max<Extended>(1, target);
  if (!std::isfinite(y) || y <= lowest || !(std::fabs(gap(y)) <= tolerance)) throw notFound;
  return y;
}

BondFigures BondFromPrice(const BondTerms& terms, Extended cleanPrice) {
  const Discounting d = MakeDiscounting(terms);
  CheckPrice(cleanPrice);
  return BondFromYield(
      terms, SolveYield([&](Extended y) { return d.Clean(y); }, d.LowestYield(), cleanPrice));
}

void CheckPrice(Extended price) {
  if (!(price > 0) || !std::isfinite(price)) throw EMathError("Price must be greater than 0");
}

Schedule BondSchedule(const BondFigures& figures) {
  Schedule schedule({u"Date", u"Cash Flow", u"Discount Factor", u"Present Value"});
  schedule.SetColumnDecimals(2, kBondFactorDecimals);
  if (figures.cashFlows.empty()) return schedule;
  schedule.Reserve(static_cast<int>(figures.cashFlows.size()) + 1);
  for (const BondCashFlow& f : figures.cashFlows) {
    const int i = schedule.AddRow();
    schedule.SetDate(i, 0, f.date);
    schedule.SetMoney(i, 1, static_cast<double>(f.amount));
    schedule.SetMoney(i, 2, static_cast<double>(f.discountFactor));
    schedule.SetMoney(i, 3, static_cast<double>(f.presentValue));
  }
  const int total = schedule.AddRow();
  schedule.SetText(total, 0, u"Dirty Price");
  schedule.SetMoney(total, 3, static_cast<double>(figures.dirtyPrice));
  return schedule;
}

}  // namespace numora
