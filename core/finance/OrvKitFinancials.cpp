#include "core/finance/OrvKitFinancials.h"

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <iterator>
#include <limits>

#include "core/Error.h"
#include "core/FloatFaults.h"
#include "core/math/OrvKitMath.h"

namespace numora {

namespace {

// Money enters the arithmetic as its raw count of ten-thousandths.
Extended Raw(Currency c) {
  return static_cast<Extended>(c.Raw());
}

// Runs a computation of raw money under the fault check and rounds it half to even.
template <class F>
Currency MoneyOf(F&& f) {
  return Currency::FromRaw(RoundToInt64(FloatChecked(f)));
}

// Money divided by the growth (1 + r)^n, in raw units and full precision. When the direct form
// faults and the base is not 0, `scaled` takes the same quotient from the shrink (1 + r)^-n
// instead: a growth beyond the extended range leaves a shrink that underflows, and the true
// quotient, to 0, which is no fault. A fault left there means the quotient itself is beyond
// range: an overflow.
template <class Direct, class Scaled>
Extended RawOverGrowth(Extended base, Extended n, Direct&& direct, Scaled&& scaled) {
  constexpr int kFaults = FE_DIVBYZERO | FE_OVERFLOW | FE_INVALID;
  ClearFloatFaults();
  Extended result = 0;
  try {
    result = direct();
  } catch (const EOverflow&) {
    std::feraiseexcept(FE_OVERFLOW);  // a power past even the exponential path's range
  }
  FloatBarrier(result);
  if (std::fetestexcept(kFaults) && base != 0) {
    ClearFloatFaults();
    result = scaled(XtoYUnchecked(base, -n));
    FloatBarrier(result);
    if (std::fetestexcept(kFaults) || !std::isfinite(result)) {
      ClearFloatFaults();
      throw EOverflow();
    }
  }
  RaiseFloatFaults();
  return result;
}

template <class Direct, class Scaled>
Currency MoneyOverGrowth(Extended base, Extended n, Direct&& direct, Scaled&& scaled) {
  return Currency::FromRaw(RoundToInt64(RawOverGrowth(base, n, direct, scaled)));
}

template <class F>
Extended ExtendedOf(F&& f) {
  return CheckFinite(FloatChecked(f));
}

std::int32_t RoundToInt32(Extended x) {
  const std::int64_t r = RoundToInt64(x);
  if (r < std::numeric_limits<std::int32_t>::min() || r > std::numeric_limits<std::int32_t>::max())
    throw EInvalidOp();
  return static_cast<std::int32_t>(r);
}

void CheckPositiveRate(Extended r) {
  if (FloatIsZero(r) || r < 0) throw EMathError("Rate cannot be <= 0");
}

void CheckPeriods(std::uint32_t n) {
  if (n == 0) throw EMathError("Period cannot be 0");
}

[[noreturn]] void RaisePresentValueZero() {
  throw EMathError("Present Value cannot be 0");
}

// The whole-unit test accepts any non-zero raw value, like the exact one.
void CheckPresentValueUnits(Currency pv) {
  if (FloatIsZero(Raw(pv) / 10000.0L)) RaisePresentValueZero();
}

void CheckPresentValueRaw(Currency pv) {
  if (pv.Raw() == 0) RaisePresentValueZero();
}

bool IsZeroRate(double r) {
  return SameFloatValue(0.0, r);
}

// (1 + r)^n for the annuity formulas, with (1 + r)^n - 1 beside it to the last bits: from
// expm1 near 1, where the difference would cancel; otherwise from the logarithm (a tiny r
// loses its low digits to the 1 of 1 + r), or by repeated squaring at high rates.
struct Growth {
  Extended value, less1;
};

Growth GrowthOf(double r, std::int32_t n) {
  if (r <= -1) {
    const Extended value = IntegerPowerUnchecked(1.0L + r, n);
    return {value, value - 1};
  }
  const Extended logGrowth = n * std::log1p(static_cast<Extended>(r));
  if (std::fabs(logGrowth) < 0.5L) {
    const Extended less1 = std::expm1(logGrowth);
    return {1 + less1, less1};
  }
  // Squaring n times multiplies a rounding by up to n, the exponential by ln G: squaring only
  // where ln(1 + r) exceeds 1, and 1 + r keeps every digit of r.
  const Extended base = 1.0L + r;
  const bool square = base - 1 == static_cast<Extended>(r) && std::fabs(logGrowth) > std::fabs(n);
  const Extended value = square ? IntegerPowerUnchecked(base, n) : std::exp(logGrowth);
  return {value, value - 1};
}

// 1 + r t with t the timing's code: a payment at the start earns one period more.
Extended Due(Extended r, PaymentTiming timing) {
  return 1 + r * static_cast<int>(timing);
}

// (1 + r t) (L - 1) / r: the future value of a level payment of one per period.
Extended AnnuityFactor(double r, PaymentTiming timing, const Growth& growth) {
  return Due(r, timing) * growth.less1 / r;
}

// The annuity factor divided by the growth, from the shrink: (1 + r t) (1 - shrink) / r.
Extended DiscountFactor(double r, PaymentTiming timing, Extended shrink) {
  return Due(r, timing) * (1 - shrink) / r;
}

}  // namespace

Currency SimpleInterest(std::uint32_t n, Extended r, Currency pv) {
  return MoneyOf([&] { return Raw(pv) * r * n; });
}

Currency SimpleFutureValue(std::uint32_t n, Extended r, Currency pv) {
  const Currency interest = SimpleInterest(n, r, pv);
  // Summed in extended precision (exact here) so that a sum beyond the money range is
  // reported instead of wrapping around.
  return Currency::FromRaw(RoundToInt64(Raw(pv) + Raw(interest)));
}

Currency SimplePresentValue(std::uint32_t n, Extended r, Currency fv) {
  CheckPositiveRate(r);
  return MoneyOf([&] { return Raw(fv) / (1 + n * r); });
}

Extended SimpleRate(std::uint32_t n, Currency fv, Currency pv) {
  CheckPeriods(n);
  CheckPresentValueUnits(pv);
  return ExtendedOf([&] { return (Raw(fv) / Raw(pv) - 1) / n; });
}

std::int32_t SimplePeriods(Extended r, Currency fv, Currency pv) {
  if (FloatIsZero(r)) throw EMathError("Rate cannot be 0");
  CheckPresentValueUnits(pv);
  return RoundToInt32(ExtendedOf([&] { return (Raw(fv) / Raw(pv) - 1) / r; }));
}

Currency CompoundFutureValue(std::uint32_t n, Extended r, Currency pv) {
  return MoneyOf([&] { return Raw(pv) * XtoYUnchecked(1 + r, n); });
}

Currency CompoundPresentValue(std::uint32_t n, Extended r, Currency fv) {
  return MoneyOverGrowth(
      1 + r, n, [&] { return Raw(fv) / XtoYUnchecked(1 + r, n); },
      [&](Extended shrink) { return Raw(fv) * shrink; });
}

Extended CompoundRate(std::uint32_t n, Currency fv, Currency pv) {
  CheckPeriods(n);
  CheckPresentValueRaw(pv);
  return ExtendedOf([&] { return XtoYUnchecked(Raw(fv) / Raw(pv), 1.0L / n) - 1; });
}

std::int32_t CompoundPeriods(Extended r, Currency fv, Currency pv) {
  CheckPositiveRate(r);
  CheckPresentValueRaw(pv);
  return RoundToInt32(ExtendedOf([&] { return LogBaseUnchecked(Raw(fv) / Raw(pv), 1 + r); }));
}

Extended EffectiveAnnualRate(Extended j, Extended m) {
  if (FloatIsZero(m)) throw EMathError("Division by Zero");
  return ExtendedOf([&] { return XtoYUnchecked(1 + j / m, m) - 1; });
}

Currency AnnuityFutureValue(double r, std::int32_t n, Currency pmt, Currency pv,
                            PaymentTiming timing) {
  return MoneyOf([&]() -> Extended {
    if (IsZeroRate(r)) return -(n * Raw(pmt) + Raw(pv));
    const Growth growth = GrowthOf(r, n);
    return -(Raw(pv) * growth.value + Raw(pmt) * AnnuityFactor(r, timing, growth));
  });
}

namespace {

Extended AnnuityPresentValueRaw(double r, std::int32_t n, Currency pmt, Currency fv,
                                PaymentTiming timing) {
  if (IsZeroRate(r)) return CheckFinite(FloatChecked([&] { return -(n * Raw(pmt) + Raw(fv)); }));
  return RawOverGrowth(
      1.0L + r, n,
      [&] {
        const Growth growth = GrowthOf(r, n);
        return -(Raw(fv) + Raw(pmt) * AnnuityFactor(r, timing, growth)) / growth.value;
      },
      [&](Extended shrink) {
        return -(Raw(fv) * shrink + Raw(pmt) * DiscountFactor(r, timing, shrink));
      });
}

Extended AnnuityPaymentRaw(double r, std::int32_t n, Currency pv, Currency fv,
                           PaymentTiming timing) {
  if (n <= 0) return 0;
  if (IsZeroRate(r)) return CheckFinite(FloatChecked([&] { return -(Raw(pv) + Raw(fv)) / n; }));
  return RawOverGrowth(
      1.0L + r, n,
      [&] {
        const Growth growth = GrowthOf(r, n);
        return -(Raw(pv) * growth.value + Raw(fv)) / AnnuityFactor(r, timing, growth);
      },
      [&](Extended shrink) {
        return -(Raw(pv) + Raw(fv) * shrink) / DiscountFactor(r, timing, shrink);
      });
}

// Beyond what money holds, as the rounded figure would report it.
Extended InMoneyRange(Extended raw) {
  (void)RoundToInt64(raw);
  return raw / 10000;
}

}  // namespace

Currency AnnuityPresentValue(double r, std::int32_t n, Currency pmt, Currency fv,
                             PaymentTiming timing) {
  return Currency::FromRaw(RoundToInt64(AnnuityPresentValueRaw(r, n, pmt, fv, timing)));
}

Extended AnnuityPresentValueExact(double r, std::int32_t n, Currency pmt, Currency fv,
                                  PaymentTiming timing) {
  return InMoneyRange(AnnuityPresentValueRaw(r, n, pmt, fv, timing));
}

Currency AnnuityPayment(double r, std::int32_t n, Currency pv, Currency fv, PaymentTiming timing) {
  return Currency::FromRaw(RoundToInt64(AnnuityPaymentRaw(r, n, pv, fv, timing)));
}

Extended AnnuityPaymentExact(double r, std::int32_t n, Currency pv, Currency fv,
                             PaymentTiming timing) {
  return InMoneyRange(AnnuityPaymentRaw(r, n, pv, fv, timing));
}

double AnnuityPeriodsExact(double r, Currency pmt, Currency pv, Currency fv, PaymentTiming timing) {
  const Extended periods = ExtendedOf([&]() -> Extended {
    if (IsZeroRate(r)) return -(Raw(pv) + Raw(fv)) / Raw(pmt);
    // a = (1 + r t) pmt - fv r and b = (1 + r t) pmt + pv r, each rounded once: where they are
    // small beside the payment, a product rounded on the way would leave few of their digits.
    const Extended t = static_cast<int>(timing);
    const Extended a = std::fma(static_cast<Extended>(r), t * Raw(pmt) - Raw(fv), Raw(pmt));
    const Extended b = std::fma(static_cast<Extended>(r), t * Raw(pmt) + Raw(pv), Raw(pmt));
    if (!FloatIsPositive(a / b)) return LogBaseUnchecked(a / b, 1.0L + r);  // its message
    // ln(a / b) / ln(1 + r), the first from what a and b differ by where they are near: at
    // small rates both logarithms are near 0, and 1 + r would keep too few of the rate's digits.
    const Extended ratio = a / b;
    const Extended logRatio =
        std::fabs(ratio - 1) < 0.5L ? std::log1p(-r * (Raw(fv) + Raw(pv)) / b) : std::log(ratio);
    return logRatio / std::log1p(static_cast<Extended>(r));
  });
  return static_cast<double>(periods);
}

std::int64_t AnnuityPeriods(double r, Currency pmt, Currency pv, Currency fv,
                            PaymentTiming timing) {
  return RoundToInt64(AnnuityPeriodsExact(r, pmt, pv, fv, timing));
}

namespace {

// Wide enough for n x payment and two amounts beside it, summed exactly.
__extension__ typedef __int128 WideRaw;

struct AnnuityFlows {
  std::int32_t n;
  PaymentTiming timing;
  Extended pmt, pv, fv;  // raw money
  // pv + n pmt + fv, the gap at rate 0, summed exactly and rounded once: near rate 0 the gap is
  // this plus what the rate adds, and the rate's digits live in that small remainder.
  Extended atZero;

  AnnuityFlows(std::int32_t periods, PaymentTiming t, Currency payment, Currency present,
               Currency future)
      : n(periods), timing(t), pmt(Raw(payment)), pv(Raw(present)), fv(Raw(future)) {
    const WideRaw sum = static_cast<WideRaw>(present.Raw()) +
                        static_cast<WideRaw>(periods) * payment.Raw() + future.Raw();
    atZero = static_cast<Extended>(sum);
  }
};

// The gap at any rate above -100 %, evaluated without overflow and to the last bits of the
// arithmetic: `sign` has the sign of the gap and stays finite (the gap divided by the growth
// where that exceeds 1); `present` is minus the gap over the growth, the flows' present value,
// which has a single extremum over all rates.
struct RatePoint {
  double rate;
  Extended sign;
  Extended present;
};

RatePoint Evaluate(const AnnuityFlows& f, double r) {
  const Extended rr = r;
  const Extended n = f.n;
  const Extended t = static_cast<int>(f.timing);
  if (r == 0) return {r, -f.atZero, f.atZero};
  // Future value reached less the target, pv G + pmt (1 + r t) (G - 1) / r + fv with
  // G = (1 + r)^n. Near rate 0, and over a few periods, written atZero + (pv + t pmt) (G - 1) +
  // pmt ((G - 1) / r - n): the sum at rate 0 is exact and each part of what the rate adds keeps
  // its digits.
  const Extended logGrowth = n * std::log1p(rr);
  if (std::fabs(rr * n) <= 0.25L || (f.n <= 64 && logGrowth < 11000 && (r > 0 || f.n <= 2))) {
    // (G - 1) / r - n as the sum of C(n, k) r^(k - 1) over k >= 2: near 0 its terms fall at
    // least fourfold; over a few periods at a positive rate they are all positive, and over one
    // or two at a negative one they are exact (0 and r). Once they fall they keep falling.
    Extended excess = 0;
    Extended term = n * (n - 1) / 2 * rr;
    for (Extended k = 2; k < 200 && term != 0; ++k) {
      excess += term;
      if (std::fabs(term) <= std::fabs(excess) * 1e-21L) break;
      term *= (n - k) / (k + 1) * rr;
    }
    const Extended grown = rr * (n + excess);  // G - 1
    const Extended future = f.atZero + (f.pv + t * f.pmt) * grown + f.pmt * excess;
    const Extended growth = 1 + grown;
    return r > 0 ? RatePoint{r, -future / growth, future / growth}
                 : RatePoint{r, -future, future / growth};
  }
  // Away from rate 0 the growth leaves no near-equal terms to cancel: the plain form.
  const Extended due = 1 + rr * t;
  if (r > 0) {
    // Divided by the growth, which may be beyond range.
    const Extended shrink = std::exp(-logGrowth);
    const Extended present = f.pv + f.pmt * due * (-std::expm1(-logGrowth) / rr) + f.fv * shrink;
    return {r, -present, present};
  }
  const Extended growth = std::exp(logGrowth);
  const Extended future = f.pv * growth + f.pmt * due * (std::expm1(logGrowth) / rr) + f.fv;
  return {r, -future, future / growth};
}

// Bisection on [0, 2 guess] for a gap that falls as the rate rises; returns the last midpoint.
double BisectFromZero(const AnnuityFlows& flows, double guess) {
  double lo = 0;
  double hi = 2 * guess;
  double mid = 0;
  for (int k = 0; k <= 1100; ++k) {
    mid = (lo + hi) / 2;
    const Extended gap = Evaluate(flows, mid).sign;
    if (gap == 0) break;
    const double newLo = gap > 0 ? mid : lo;
    const double newHi = gap > 0 ? hi : mid;
    // The bracket no longer narrows: every later midpoint would be this one again.
    if (newLo == lo && newHi == hi) break;
    lo = newLo;
    hi = newHi;
  }
  return mid;
}

// Only an exact zero ends a search early: otherwise it narrows until no double lies between.
bool Solves(const RatePoint& p) {
  return p.sign == 0;
}
bool Brackets(const RatePoint& a, const RatePoint& b) {
  return (a.sign < 0) != (b.sign < 0);
}

// Narrows a bracket by regula falsi (Illinois), falling back to halving in log(1 + r) when the
// bracket does not halve, until the gap is within tolerance or no double lies inside.
double SolveInBracket(const AnnuityFlows& flows, RatePoint a, RatePoint b) {
  Extended signA = a.sign;
  Extended signB = b.sign;
  double lastWidth = std::fabs(b.rate - a.rate);
  for (int k = 0; k < 600; ++k) {
    const double lo = std::fmin(a.rate, b.rate);
    const double hi = std::fmax(a.rate, b.rate);
    double c = static_cast<double>(b.rate - signB * (b.rate - a.rate) / (signB - signA));
    if (k % 3 == 2) {
      // Regula falsi is allowed three steps to halve the bracket.
      if (hi - lo > lastWidth / 2) c = std::expm1((std::log1p(lo) + std::log1p(hi)) / 2);
      lastWidth = hi - lo;
    }
    if (!(c > lo && c < hi)) c = lo + (hi - lo) / 2;
    if (!(c > lo && c < hi)) break;
    const RatePoint p = Evaluate(flows, c);
    if (Solves(p)) return c;
    if (Brackets(p, b)) {
      a = b;
      signA = signB;
    } else {
      signA /= 2;
    }
    b = p;
    signB = p.sign;
  }
  return std::fabs(a.sign) < std::fabs(b.sign) ? a.rate : b.rate;
}

// Two rates solve flows whose present value crosses zero on both sides of its extremum; when
// both lie between two trial rates, a golden-section search for the extremum separates them.
double SearchNearExtremum(const AnnuityFlows& flows, RatePoint lo, RatePoint hi, double guess) {
  const Extended side = lo.present < 0 ? -1 : 1;  // the extremum is a minimum of side x present
  const auto at = [&](Extended x) { return Evaluate(flows, std::expm1(static_cast<double>(x))); };
  const auto lower = [&](const RatePoint& a, const RatePoint& b) {
    return side * a.present < side * b.present;
  };
  constexpr Extended kGolden = 0.6180339887498948482L;
  Extended a = std::log1p(static_cast<Extended>(lo.rate));
  Extended b = std::log1p(static_cast<Extended>(hi.rate));
  RatePoint c = at(b - kGolden * (b - a));
  RatePoint d = at(a + kGolden * (b - a));
  for (int k = 0; k < 100 && c.rate < d.rate && c.present != d.present; ++k) {
    for (const RatePoint& p : {c, d}) {
      if (Solves(p)) return p.rate;
      if (Brackets(lo, p)) {
        return guess < p.rate ? SolveInBracket(flows, lo, p) : SolveInBracket(flows, p, hi);
      }
    }
    if (lower(c, d)) {
      b = std::log1p(static_cast<Extended>(d.rate));
      d = c;
      c = at(b - kGolden * (b - a));
    } else {
      a = std::log1p(static_cast<Extended>(c.rate));
      c = d;
      d = at(a + kGolden * (b - a));
    }
  }
  throw EMathError("Rate cannot be found");
}

// Walks outwards from rate 0 in doubling steps of log(1 + r), upwards and downwards in turn,
// until the gap changes sign; then solves within that step.
double SearchAllRates(const AnnuityFlows& flows, double scale, double guess) {
  constexpr int kMaxSteps = 64;        // doubling from the smallest scale passes any double rate
  RatePoint trials[2][kMaxSteps + 1];  // upwards, downwards; both start at rate 0
  int count[2] = {1, 1};
  trials[0][0] = trials[1][0] = Evaluate(flows, 0);
  if (Solves(trials[0][0])) return 0;
  bool open[2] = {true, true};
  Extended x = scale;
  for (int step = 0; step < kMaxSteps && (open[0] || open[1]); ++step, x *= 2) {
    for (int side = 0; side < 2; ++side) {
      if (!open[side]) continue;
      const double r = std::expm1(static_cast<double>(side == 0 ? x : -x));
      // Upwards ends where the rate overflows, downwards where it reaches -100 %.
      if (!std::isfinite(r) || r <= -1) {
        open[side] = false;
        continue;
      }
      const RatePoint p = Evaluate(flows, r);
      if (Solves(p)) return r;
      const RatePoint& last = trials[side][count[side] - 1];
      if (Brackets(last, p)) return SolveInBracket(flows, last, p);
      trials[side][count[side]++] = p;
    }
  }
  // No sign change: look between the neighbours of the trial nearest to the extremum.
  const Extended side = trials[0][0].present < 0 ? -1 : 1;
  int bestSide = 0;
  int best = 0;
  for (int s = 0; s < 2; ++s) {
    for (int k = 1; k < count[s]; ++k) {
      if (side * trials[s][k].present < side * trials[bestSide][best].present) {
        bestSide = s;
        best = k;
      }
    }
  }
  if (best + 1 < count[bestSide]) {
    const RatePoint& outer = trials[bestSide][best + 1];
    const RatePoint& inner = best > 0 ? trials[bestSide][best - 1] : trials[1 - bestSide][1];
    const Extended dip = side * trials[bestSide][best].present;
    // A flat run of trials (far out, where the flows no longer depend on the rate) is no dip.
    if ((best > 0 || count[1 - bestSide] > 1) && side * inner.present > dip &&
        side * outer.present > dip) {
      return bestSide == 0 ? SearchNearExtremum(flows, inner, outer, guess)
                           : SearchNearExtremum(flows, outer, inner, guess);
    }
  }
  throw EMathError("Rate cannot be found");
}

}  // namespace

double AnnuityRate(std::int32_t n, PaymentTiming timing, Currency pmt, Currency pv, Currency fv,
                   double guess) {
  // Without a guess there is no bracket to start from.
  if (guess == 0 || !std::isfinite(guess)) throw EInvalidOp();
  // Flows that never change sign balance at no rate: their value keeps their sign. A payment
  // at the start of the first period falls with the present value, one at the end of the last
  // with the future value.
  const WideRaw t = static_cast<int>(timing);
  const WideRaw net[] = {static_cast<WideRaw>(pv.Raw()) + t * pmt.Raw(),
                         n >= 2 ? static_cast<WideRaw>(pmt.Raw()) : 0,
                         (1 - t) * pmt.Raw() + static_cast<WideRaw>(fv.Raw())};
  const bool anyIn = std::any_of(std::begin(net), std::end(net), [](WideRaw a) { return a > 0; });
  const bool anyOut = std::any_of(std::begin(net), std::end(net), [](WideRaw a) { return a < 0; });
  if (n <= 0 || !anyIn || !anyOut) throw EMathError("Rate cannot be found");
  const AnnuityFlows flows(n, timing, pmt, pv, fv);
  ClearFloatFaults();
  if (guess > 0) {
    // Where [0, 2 guess] holds a root of a falling gap, bisection finds it: keep its result.
    const Extended atZero = Evaluate(flows, 0).sign;
    const Extended atTop = Evaluate(flows, 2 * guess).sign;
    if (std::isfinite(atTop)) {
      const auto falls = [&](Extended lo, Extended hi) { return lo >= 0 && hi <= 0; };
      bool bisect = falls(atZero, atTop);
      if (!bisect) {
        const Extended atGuess = Evaluate(flows, guess).sign;
        bisect = std::isfinite(atGuess) && (falls(atGuess, atTop) || falls(atZero, atGuess));
      }
      if (bisect) {
        double rate = atZero == 0 ? 0 : BisectFromZero(flows, guess);
        FloatBarrier(rate);
        RaiseFloatFaults();
        return rate;
      }
    }
  }
  // Trial rates far out may overflow on the way; only the rate found matters.
  const double scale = std::fmax(1.0e-3, std::log1p(std::fmin(2 * std::fabs(guess), 1.0)));
  const double rate = SearchAllRates(flows, scale, guess);
  ClearFloatFaults();
  return rate;
}

Currency DecliningBalanceDepreciation(std::int32_t life, std::int32_t period, Currency cost,
                                      Currency salvage, double factor) {
  const double rate = FloatChecked([&] { return factor / life; });
  const Extended c = Raw(cost);
  const Extended s = Raw(salvage);
  Extended accumulated = 0;
  std::int64_t charge = 0;
  for (std::int32_t k = 0; k < period; ++k) {
    charge = RoundToInt64((c - accumulated) * rate);
    // The book value stops at the salvage value.
    if (s > c - (accumulated + charge)) charge = RoundToInt64(c - (accumulated + s));
    // A zero charge leaves the book value, and so every later charge, unchanged.
    if (charge == 0) break;
    accumulated += charge;
  }
  return Currency::FromRaw(charge);
}

}  // namespace numora
