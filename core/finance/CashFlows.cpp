#include "core/finance/CashFlows.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace numora {

namespace {

// Sum of q^0 + q^1 + ... + q^(c-1), with log q given: exact near q = 1, where (1 - q^c)/(1 - q)
// would cancel.
double GeometricSum(double logQ, double qMinusOne, std::int64_t c) {
  if (c == 1) return 1;
  if (qMinusOne == 0) return static_cast<double>(c);
  return std::expm1(static_cast<double>(c) * logQ) / qMinusOne;
}

double Amount(const CashFlow& f) {
  return static_cast<double>(f.amount.Raw()) / 10000;
}

// The flows as the root finder evaluates them hundreds of times: amounts as doubles, in order,
// and whether every count is 1 (then a plain power series).
struct PreparedFlows {
  std::vector<double> amounts, sizes;
  std::vector<std::int64_t> counts;
  bool single = true;
  explicit PreparedFlows(const std::vector<CashFlow>& flows) {
    for (const CashFlow& f : flows) {
      amounts.push_back(Amount(f));
      sizes.push_back(std::fabs(Amount(f)));
      counts.push_back(f.count);
      single = single && f.count == 1;
    }
  }
};

// a[0] + a[1] q + a[2] q^2 + ... (or from the end, `backwards`), in four interleaved chains so
// that the multiplications do not wait on each other.
double PowerSeries(const std::vector<double>& a, double q, bool backwards) {
  const std::size_t n = a.size();
  auto at = [&](std::size_t k) { return backwards ? a[n - 1 - k] : a[k]; };
  const double q2 = q * q, q4 = q2 * q2;
  double w0 = 1, w1 = q, w2 = q2, w3 = q2 * q;
  double s0 = 0, s1 = 0, s2 = 0, s3 = 0;
  std::size_t k = 0;
  for (; k + 4 <= n; k += 4) {
    s0 += at(k) * w0;
    s1 += at(k + 1) * w1;
    s2 += at(k + 2) * w2;
    s3 += at(k + 3) * w3;
    w0 *= q4;
    w1 *= q4;
    w2 *= q4;
    w3 *= q4;
  }
  for (; k < n; ++k) {
    s0 += at(k) * w0;
    w0 *= q;
  }
  return (s0 + s1) + (s2 + s3);
}

// The present value of the flows at `rate`, or, below 0 %, that value times (1 + rate)^N with N
// the last period: both have the same sign and the same roots, and the scaled one cannot
// overflow however close the rate comes to -100 %, since every weight is then at most 1.
// `absolute` sums the sizes of the flows with the same weights (the scale a residual is
// judged against).
double ScaledNPV(double rate, const PreparedFlows& p, bool absolute = false) {
  const std::vector<double>& amounts = absolute ? p.sizes : p.amounts;
  const bool forwards = rate >= 0;
  if (p.single) return PowerSeries(amounts, forwards ? 1 / (1 + rate) : 1 + rate, !forwards);
  // Weights walk forwards by 1/(1 + rate) or backwards by (1 + rate).
  const double logQ = forwards ? -std::log1p(rate) : std::log1p(rate);
  const double qMinusOne = forwards ? -rate / (1 + rate) : rate;
  double sum = 0, w = 1;
  const std::size_t n = amounts.size();
  for (std::size_t i = 0; i < n; ++i) {
    const std::size_t k = forwards ? i : n - 1 - i;
    const std::int64_t c = p.counts[k];
    sum += amounts[k] * w * GeometricSum(logQ, qMinusOne, c);
    w *= std::exp(static_cast<double>(c) * logQ);
  }
  return sum;
}

// The same for dated flows: weights (1 + rate)^-(t - t0), scaled so that every exponent is at
// most 0.
double ScaledXNPV(double rate, const std::vector<DatedFlow>& flows, bool absolute = false) {
  const double first = flows.front().date;
  double lo = 0, hi = 0;
  for (const DatedFlow& f : flows) {
    lo = std::min(lo, (f.date - first) / 365);
    hi = std::max(hi, (f.date - first) / 365);
  }
  const double l = std::log1p(rate);
  const double shift = rate >= 0 ? lo : hi;
  double sum = 0;
  for (const DatedFlow& f : flows) {
    const double a = static_cast<double>(f.amount.Value());
    sum += (absolute ? std::fabs(a) : a) * std::exp(-((f.date - first) / 365 - shift) * l);
  }
  return sum;
}

// Rates to scan: crowded just above -100 % and around 0, then growing geometrically, so that
// two roots a few per cent apart fall in different intervals and very large rates are reached.
const std::vector<double>& ScanRates() {
  static const std::vector<double> rates = [] {
    std::vector<double> r;
    for (int k = 9; k >= 2; --k) r.push_back(-1 + std::pow(10.0, -k));
    for (int i = -95; i < -20; i += 5) r.push_back(i / 100.0);
    for (int i = -20; i < 60; ++i) r.push_back(i / 100.0);
    for (int i = 6; i < 30; ++i) r.push_back(i / 10.0);
    for (double x = 3; x < 1e9; x *= 2) r.push_back(x);
    return r;
  }();
  return rates;
}

// Brent's method on [a, b] where f changes sign; at most 200 steps.
template <class F>
double Brent(F f, double a, double b, double fa, double fb) {
  if (std::fabs(fa) < std::fabs(fb)) {
    std::swap(a, b);
    std::swap(fa, fb);
  }
  double c = a, fc = fa, d = b - a;
  bool bisected = true;
  for (int step = 0; step < 200 && fb != 0; ++step) {
    const double tol = 4 * std::numeric_limits<double>::epsilon() * std::fabs(b) + 1e-18;
    if (std::fabs(b - a) <= tol) break;
    double s;
    if (fa != fc && fb != fc) {
      s = a * fb * fc / ((fa - fb) * (fa - fc)) + b * fa * fc / ((fb - fa) * (fb - fc)) +
          c * fa * fb / ((fc - fa) * (fc - fb));
    } else {
      s = b - fb * (b - a) / (fb - fa);
    }
    const double lo = (3 * a + b) / 4;
    const bool outside = !((s > std::min(lo, b) && s < std::max(lo, b)));
    if (outside || (bisected && std::fabs(s - b) >= std::fabs(b - c) / 2) ||
        (!bisected && std::fabs(s - b) >= std::fabs(c - d) / 2) ||
        (bisected && std::fabs(b - c) < tol) || (!bisected && std::fabs(c - d) < tol)) {
      s = (a + b) / 2;
      bisected = true;
    } else {
      bisected = false;
    }
    const double fs = f(s);
    d = c;
    c = b;
    fc = fb;
    if ((fa < 0) != (fs < 0)) {
      b = s;
      fb = fs;
    } else {
      a = s;
      fa = fs;
    }
    if (std::fabs(fa) < std::fabs(fb)) {
      std::swap(a, b);
      std::swap(fa, fb);
    }
  }
  return b;
}

// A residual this small against the flows' own size is a root, not a numerical accident.
constexpr double kResidual = 1e-8;

template <class F, class Size>
RateSearch FindRates(F f, Size size) {
  RateSearch result;
  const std::vector<double>& grid = ScanRates();
  auto keep = [&](double r) {
    if (!std::isfinite(r) || r <= -1) return;
    if (std::fabs(f(r)) > kResidual * size(r)) return;
    for (double known : result.rates)
      if (std::fabs(known - r) <= 1e-9 * std::max(1.0, std::fabs(r))) return;
    result.rates.push_back(r);
  };
  double fa = f(grid[0]);
  for (std::size_t i = 0; i + 1 < grid.size(); ++i) {
    const double fb = f(grid[i + 1]);
    if (std::fabs(fa) <= kResidual * 1e-4 * size(grid[i])) {
      keep(grid[i]);
    } else if ((fa < 0 && fb > 0) || (fa > 0 && fb < 0)) {
      keep(Brent(f, grid[i], grid[i + 1], fa, fb));
    }
    fa = fb;
  }
  std::sort(result.rates.begin(), result.rates.end());
  result.outcome = result.rates.empty()      ? RateSearch::NoRoot
                   : result.rates.size() > 1 ? RateSearch::NotUnique
                                             : RateSearch::Unique;
  return result;
}

template <class Flows>
bool ChangesSign(const Flows& flows) {
  bool in = false, out = false;
  for (const auto& f : flows) {
    in = in || f.amount.Raw() > 0;
    out = out || f.amount.Raw() < 0;
  }
  return in && out;
}

// Present value at `rate` of the flows `take` accepts.
template <class Take>
double PresentValueOf(const std::vector<CashFlow>& flows, double rate, Take take) {
  const double l = std::log1p(rate);
  const double qMinusOne = -rate / (1 + rate);
  double w = 1, sum = 0;
  for (const CashFlow& f : flows) {
    const double a = Amount(f);
    if (take(a)) sum += a * w * GeometricSum(-l, qMinusOne, f.count);
    w *= f.count == 1 ? 1 / (1 + rate) : std::exp(-static_cast<double>(f.count) * l);
  }
  return sum;
}

}  // namespace

std::string RateSearch::Message() const {
  switch (outcome) {
    case Unique:
      return "";
    case NotUnique:
      return kIrrNotUnique;
    case NoSignChange:
      return kIrrNoSignChange;
    case NoRoot:
      return kIrrNoRoot;
  }
  return "";
}

std::int64_t LastPeriod(const std::vector<CashFlow>& flows) {
  std::int64_t n = 0;
  for (const CashFlow& f : flows) n += f.count;
  return n - 1;
}

Extended NPV(double rate, const std::vector<CashFlow>& flows) {
  if (rate < 0) return PresentValueOf(flows, rate, [](double) { return true; });
  return ScaledNPV(rate, PreparedFlows(flows));
}

Extended XNPV(double rate, const std::vector<DatedFlow>& flows) {
  if (flows.empty()) return 0;
  const double l = std::log1p(rate);
  Extended sum = 0;
  for (const DatedFlow& f : flows)
    sum += f.amount.Value() * std::exp(-(f.date - flows.front().date) / 365 * l);
  return sum;
}

RateSearch IRR(const std::vector<CashFlow>& flows) {
  if (!ChangesSign(flows)) return {RateSearch::NoSignChange, {}};
  const PreparedFlows p(flows);
  return FindRates([&](double r) { return ScaledNPV(r, p); },
                   [&](double r) { return ScaledNPV(r, p, true); });
}

RateSearch XIRR(const std::vector<DatedFlow>& flows) {
  if (!ChangesSign(flows)) return {RateSearch::NoSignChange, {}};
  return FindRates([&](double r) { return ScaledXNPV(r, flows); },
                   [&](double r) { return ScaledXNPV(r, flows, true); });
}

std::optional<Extended> MIRR(const std::vector<CashFlow>& flows, double financeRate,
                             double reinvestRate) {
  const std::int64_t n = LastPeriod(flows);
  if (n < 1 || financeRate <= -1 || reinvestRate <= -1) return std::nullopt;
  const double out = PresentValueOf(flows, financeRate, [](double a) { return a < 0; });
  const double in = PresentValueOf(flows, reinvestRate, [](double a) { return a > 0; });
  if (!(out < 0) || !(in > 0)) return std::nullopt;
  // ((in (1 + reinvest)^n) / -out)^(1/n) - 1, in logarithms so that long spans cannot overflow.
  const double nd = static_cast<double>(n);
  const double g = (std::log(in) - std::log(-out)) / nd + std::log1p(reinvestRate);
  const double m = std::expm1(g);
  if (!std::isfinite(m)) return std::nullopt;
  return m;
}

std::optional<Extended> DiscountedPaybackPeriod(const std::vector<CashFlow>& flows, double rate) {
  if (flows.empty() || rate <= -1) return std::nullopt;
  const double l = std::log1p(rate);
  const double qMinusOne = -rate / (1 + rate);
  // Discounting leaves rounding noise: a total within this of zero is zero.
  double tol = 0;
  for (const CashFlow& f : flows)
    tol += std::fabs(static_cast<double>(f.amount.Value())) * static_cast<double>(f.count);
  tol *= 1e-12;
  double cum = 0, w = 1;
  std::int64_t t = 0;
  // The last period the running total is negative after, that total and the next flow.
  std::optional<std::int64_t> lastNegative;
  double cumThen = 0, nextFlow = 0;
  bool needNext = false;
  for (const CashFlow& f : flows) {
    const double a = static_cast<double>(f.amount.Value());
    if (needNext) {
      nextFlow = a * w;
      needNext = false;
    }
    const auto after = [&](std::int64_t j) {  // the total after the row's first j flows
      return cum + a * w * GeometricSum(-l, qMinusOne, j);
    };
    const double end = after(f.count);
    if (end < -tol) {
      lastNegative = t + f.count - 1;
      cumThen = end;
      needNext = true;
    } else if (cum < -tol && a > 0) {
      // The total rises through zero inside the row: find the first flow that makes it whole.
      std::int64_t lo = 1, hi = f.count;  // after(hi) >= 0
      while (lo < hi) {
        const std::int64_t mid = lo + (hi - lo) / 2;
        if (after(mid) >= -tol) {
          hi = mid;
        } else {
          lo = mid + 1;
        }
      }
      lastNegative = t + hi - 2;
      cumThen = after(hi - 1);
      nextFlow = a * w * std::exp(-static_cast<double>(hi - 1) * l);
    }
    cum = end;
    w *= std::exp(-static_cast<double>(f.count) * l);
    t += f.count;
  }
  if (!lastNegative) return 0;
  if (needNext || !(nextFlow > 0)) return std::nullopt;
  return static_cast<Extended>(*lastNegative) + (-cumThen / nextFlow);
}

std::optional<Extended> PaybackPeriod(const std::vector<CashFlow>& flows) {
  return DiscountedPaybackPeriod(flows, 0);
}

std::optional<Extended> ProfitabilityIndex(const std::vector<CashFlow>& flows, double rate) {
  if (rate <= -1) return std::nullopt;
  const double out = PresentValueOf(flows, rate, [](double a) { return a < 0; });
  if (!(out < 0)) return std::nullopt;
  return PresentValueOf(flows, rate, [](double a) { return a > 0; }) / -out;
}

}  // namespace numora
