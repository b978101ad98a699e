#include "core/finance/RateRoots.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace numora {

namespace {

constexpr Extended kUnit = std::numeric_limits<Extended>::epsilon() / 2;
constexpr Extended kRoughUnit = std::numeric_limits<double>::epsilon() / 2;

// Terms summed in double (a sparse term counted as four, one in Extended as thirty: x87
// arithmetic is that much slower) before the isolation hands over to the scan: about a tenth of
// a second.
constexpr double kMaxWork = 1e8;

// A value within this of zero, against the size at the same point, may be zero: a bound on the
// rounding of a sum of n weighted terms whose weights are built by n multiplications.
Extended ZeroBand(std::size_t n, Extended unit) {
  return 16 * static_cast<Extended>(n + 8) * unit;
}

// a[0] + a[1] q + a[2] q^2 + ..., in four interleaved chains so that the multiplications do
// not wait on each other; the direction and the sign handling fixed at compile time, as this
// is the inner loop of the whole search.
template <class T, bool Backwards, bool Absolute>
T Series(const std::vector<T>& a, T q) {
  const std::size_t n = a.size();
  auto at = [&](std::size_t k) {
    const T v = Backwards ? a[n - 1 - k] : a[k];
    return Absolute ? std::fabs(v) : v;
  };
  const T q2 = q * q, q4 = q2 * q2;
  T w0 = 1, w1 = q, w2 = q2, w3 = q2 * q;
  T s0 = 0, s1 = 0, s2 = 0, s3 = 0;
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
    // Weights below the normal range add nothing the sum can hold, and cost many times more.
    if (w0 < std::numeric_limits<T>::min()) return (s0 + s1) + (s2 + s3);
  }
  for (; k < n; ++k) {
    s0 += at(k) * w0;
    w0 *= q;
  }
  return (s0 + s1) + (s2 + s3);
}

template <class T>
T SeriesOf(const std::vector<T>& a, T q, bool backwards, bool absolute) {
  if (backwards) return absolute ? Series<T, true, true>(a, q) : Series<T, true, false>(a, q);
  return absolute ? Series<T, false, true>(a, q) : Series<T, false, false>(a, q);
}

// Sum of c_i e^(t_i x), scaled by e^(-t_0 x) for x <= 0 or e^(-t_last x) for x > 0, so that
// every weight is at most 1. Each weight is the one before times the step of its gap, and the
// steps of recurring gaps are worked out once: one exponential a distinct gap, not one a flow.
template <class T>
T Value(const ExponentialSum& f, const std::vector<T>& c, T x, bool absolute) {
  const bool forwards = x <= 0;
  const T ax = std::fabs(x) / static_cast<T>(f.per);
  if (f.consecutive) return SeriesOf(c, std::exp(-ax), !forwards, absolute);
  const std::vector<double>& t = f.times;
  const std::size_t n = c.size();
  const bool indexed = !f.gapOf.empty();
  T steps[ExponentialSum::kMaxGaps];
  if (indexed)
    for (std::size_t j = 0; j < f.gaps.size(); ++j)
      steps[j] = std::exp(-static_cast<T>(f.gaps[j]) * ax);
  T sum = 0, w = 1;
  for (std::size_t i = 0; i < n; ++i) {
    const std::size_t k = forwards ? i : n - 1 - i;
    if (i > 0) {
      // The gap between flow k and its neighbour on the side already summed.
      const std::size_t later = forwards ? k : k + 1;
      w *=
          indexed ? steps[f.gapOf[later]] : std::exp(-static_cast<T>(t[later] - t[later - 1]) * ax);
      if (w < std::numeric_limits<T>::min()) break;  // the rest add nothing the sum can hold
    }
    sum += (absolute ? std::fabs(c[k]) : c[k]) * w;
  }
  return sum;
}

// A sign change [a, b] (b the end nearer zero).
struct Bracket {
  Extended a, b, fa, fb;
};

// Brent's method on a sign change. It stops early, with the bracket so far, once `unsure`
// says a value is so near zero that rounding may have its sign wrong.
template <class F, class Unsure>
Bracket Brent(F f, Bracket k, Unsure unsure) {
  auto [a, b, fa, fb] = k;
  if (std::fabs(fa) < std::fabs(fb)) {
    std::swap(a, b);
    std::swap(fa, fb);
  }
  Extended c = a, fc = fa, d = b - a;
  bool bisected = true;
  for (int step = 0; step < 300 && fb != 0; ++step) {
    // Well within a double's last bit: the rates are reported as doubles.
    const Extended tol = 1e-17L * std::fabs(b) + 4 * std::numeric_limits<Extended>::min() / kUnit;
    if (std::fabs(b - a) <= tol) break;
    Extended s;
    if (fa != fc && fb != fc) {
      s = a * fb * fc / ((fa - fb) * (fa - fc)) + b * fa * fc / ((fb - fa) * (fb - fc)) +
          c * fa * fb / ((fc - fa) * (fc - fb));
    } else {
      s = b - fb * (b - a) / (fb - fa);
    }
    const Extended lo = (3 * a + b) / 4;
    const bool outside = !(s > std::min(lo, b) && s < std::max(lo, b));
    if (outside || (bisected && std::fabs(s - b) >= std::fabs(b - c) / 2) ||
        (!bisected && std::fabs(s - b) >= std::fabs(c - d) / 2) ||
        (bisected && std::fabs(b - c) < tol) || (!bisected && std::fabs(c - d) < tol)) {
      s = (a + b) / 2;
      bisected = true;
    } else {
      bisected = false;
    }
    const Extended fs = f(s);
    if (unsure(s, fs)) break;
    // An interpolation that moves less than the tolerance has found the root: confirming it
    // by a bracket that narrow would take several more values.
    if (!bisected && std::fabs(s - b) <= tol) return {s, s, fs, fs};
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
  return {a, b, fa, fb};
}

// The zeros of a function known to be monotone between consecutive `ends` (rising): one in
// each piece whose ends differ in sign, and each end at which the value is zero within
// rounding (where it only touches zero, say), listed once. Values are worked out in double
// and again in Extended only where double cannot tell their sign.
std::vector<Extended> ZerosBetween(const ValueAt& value, const std::vector<Extended>& ends,
                                   std::size_t n) {
  const Extended roughBand = ZeroBand(n, kRoughUnit), band = ZeroBand(n, kUnit);
  // The size is never above its value at x = 0 (all weights 1): most values are clear of
  // zero by that alone.
  const Extended unsure = roughBand * value(0, Sum::Size);
  const std::size_t k = ends.size();
  std::vector<Extended> f(k);
  std::vector<bool> zero(k);
  std::vector<Extended> zeros;
  for (std::size_t j = 0; j < k; ++j) {
    f[j] = value(ends[j], Sum::Value);
    if (std::fabs(f[j]) <= unsure && std::fabs(f[j]) <= roughBand * value(ends[j], Sum::Size)) {
      f[j] = value(ends[j], Sum::FineValue);
      zero[j] = std::fabs(f[j]) <= band * value(ends[j], Sum::FineSize);
    }
    if (zero[j]) zeros.push_back(ends[j]);
  }
  for (std::size_t j = 0; j + 1 < k; ++j) {
    if (zero[j] || zero[j + 1] || (f[j] < 0) == (f[j + 1] < 0)) continue;
    const Bracket rough = Brent(
        [&](Extended x) { return value(x, Sum::Value); }, {ends[j], ends[j + 1], f[j], f[j + 1]},
        [&](Extended x, Extended fx) {
          return std::fabs(fx) <= unsure && std::fabs(fx) <= roughBand * value(x, Sum::Size);
        });
    zeros.push_back(Brent([&](Extended x) { return value(x, Sum::FineValue); }, rough,
                          [](Extended, Extended) { return false; })
                        .b);
  }
  std::sort(zeros.begin(), zeros.end());
  // Ends a rounding apart (a split point on a touching root) name one root.
  auto same = [](Extended a, Extended b) { return b - a <= 1e-12L * (1 + std::fabs(a)); };
  zeros.erase(std::unique(zeros.begin(), zeros.end(), same), zeros.end());
  return zeros;
}

// Every root of f lies in [lo, hi]: for x > 0 the top term outweighs the rest once
// e^(gap x) > (sum of the other |c|) / |c_top|, and likewise below.
std::pair<Extended, Extended> RootRange(const ExponentialSum& f) {
  const auto& t = f.times;
  const auto& c = f.amounts;
  const std::size_t n = c.size();
  Extended below = 0, above = 0;
  for (std::size_t i = 0; i < n; ++i) {
    if (i > 0) below += std::fabs(c[i]);
    if (i + 1 < n) above += std::fabs(c[i]);
  }
  const Extended hi =
      std::max<Extended>(0, std::log(above / std::fabs(c[n - 1])) / (t[n - 1] - t[n - 2]) * f.per);
  const Extended lo =
      std::max<Extended>(0, std::log(below / std::fabs(c[0])) / (t[1] - t[0]) * f.per);
  // A little beyond, where the outer term has the sign of the whole by a clear margin.
  return {-(lo + 1e-6L * (1 + lo)), hi + 1e-6L * (1 + hi)};
}

void Normalize(std::vector<Extended>& c) {
  Extended top = 0;
  for (Extended a : c) top = std::max(top, std::fabs(a));
  const int shift = -std::ilogb(top);
  for (Extended& a : c) a = std::scalbn(a, shift);
}

// Rates from just above -100 % to very large ones, as x = -ln(1 + rate), crowded where rates
// usually fall: what the scan looks at when the exact search would take too long.
std::vector<Extended> ScanPoints() {
  std::vector<Extended> r;
  for (int k = 9; k >= 2; --k) r.push_back(-1 + std::pow(10.0L, -k));
  for (int i = -990; i < 1000; ++i) r.push_back(i / 1000.0L);
  for (int i = 10; i < 30; ++i) r.push_back(i / 10.0L);
  for (Extended x = 3; x < 1e9L; x *= 1.25L) r.push_back(x);
  std::vector<Extended> x;
  for (auto it = r.rbegin(); it != r.rend(); ++it) x.push_back(-std::log1p(*it));
  return x;
}

// Sign changes between neighbouring points and points at zero; two roots between the same
// neighbours, or a touching root off the points, can be missed.
std::vector<Extended> Scan(const ValueAt& value, std::size_t n) {
  return ZerosBetween(value, ScanPoints(), n);
}

}  // namespace

double PowerSeries(const std::vector<double>& a, double q, bool backwards, bool absolute) {
  return SeriesOf(a, q, backwards, absolute);
}

Extended PowerSeries(const std::vector<Extended>& a, Extended q, bool backwards, bool absolute) {
  return SeriesOf(a, q, backwards, absolute);
}

void ExponentialSum::Add(double time, Extended amount) {
  if (!times.empty()) {
    consecutive = consecutive && time == times.front() + static_cast<double>(times.size());
    if (gapOf.size() == times.size()) {
      const double gap = time - times.back();
      const auto it = std::find(gaps.begin(), gaps.end(), gap);
      if (it != gaps.end()) {
        gapOf.push_back(static_cast<std::uint8_t>(it - gaps.begin()));
      } else if (gaps.size() < kMaxGaps) {
        gapOf.push_back(static_cast<std::uint8_t>(gaps.size()));
        gaps.push_back(gap);
      } else {
        gapOf.clear();  // too many to keep: each step from its own exponential
        gaps.clear();
      }
    }
  } else {
    gapOf.push_back(0);  // no gap before the first
  }
  times.push_back(time);
  amounts.push_back(amount);
  roughAmounts.push_back(static_cast<double>(amount));
}

Extended ScaledValue(const ExponentialSum& f, Extended x, Sum what) {
  if (IsFine(what)) return Value(f, f.amounts, x, IsSize(what));
  return Value(f, f.roughAmounts, static_cast<double>(x), IsSize(what));
}

// Why this cannot miss a root. Descartes' rule for such sums: f has at most as many real
// roots as its amounts, in the order of their times, change sign. Multiplying f by e^(-mu x),
// with mu between the times of one change, and differentiating gives the derived sum
// sum c_i (t_i - mu) e^((t_i - mu) x): the amounts before mu flip sign, so that change is gone
// and the others stay. Deriving at every change but one leaves one change: one root at most.
// Going back, between two roots of a sum lies a root of the sum derived from it (Rolle), so
// each sum is monotone between the roots of its derived sum and has at most one root in each
// piece, found where the piece's ends differ in sign; a root where a sum only touches zero is
// one of those ends, caught by its value there. Only the roots of f's range [lo, hi] matter at
// every level. Many changes of sign cost many levels: past a budget, a scan instead.
std::vector<Extended> ZerosOf(const ExponentialSum& f, const ValueAt& value) {
  const std::vector<double>& t = f.times;
  const std::size_t n = t.size();
  if (n < 2) return {};
  const auto [lo, hi] = RootRange(f);
  std::vector<double> mu;
  double minGap = t[n - 1] - t[0];
  for (std::size_t i = 0, last = 0; i < n; ++i) {
    if (i > 0) minGap = std::min(minGap, t[i] - t[i - 1]);
    if (f.amounts[i] == 0) continue;
    if ((f.amounts[i] < 0) != (f.amounts[last] < 0)) mu.push_back((t[last] + t[i]) / 2);
    last = i;
  }
  const double span = t[n - 1] - t[0];
  const std::size_t changes = mu.size();
  // Each level spreads the amounts by at most 2 span / minGap; past the exponent range of
  // Extended the small ones would be lost.
  if (changes > 1 && static_cast<double>(changes - 1) * std::log2(2 * span / minGap) > 15000)
    return Scan(value, n);

  const double cost = f.consecutive ? 1.0 : 4.0;
  double work = 0;
  // The sums derived from f, worked out only when there are any.
  std::vector<Extended> c;
  std::vector<double> rough;
  if (changes >= 2) {
    c = f.amounts;
    rough.resize(n);
  }
  for (std::size_t m = 0; m + 1 < changes; ++m) {
    for (std::size_t i = 0; i < n; ++i) c[i] *= (t[i] - mu[m]) / span;
    Normalize(c);
  }
  const ValueAt level = [&](Extended x, Sum what) {
    if (IsFine(what)) {
      work += 30 * cost * static_cast<double>(n);
      return Value(f, c, x, IsSize(what));
    }
    work += cost * static_cast<double>(n);
    return static_cast<Extended>(Value(f, rough, static_cast<double>(x), IsSize(what)));
  };
  std::vector<Extended> roots;  // of the sum derived from the one being solved
  for (std::size_t m = changes - 1; m >= 1 && changes >= 2; --m) {
    std::vector<Extended> ends = {lo};
    ends.insert(ends.end(), roots.begin(), roots.end());
    ends.push_back(hi);
    std::copy(c.begin(), c.end(), rough.begin());
    roots = ZerosBetween(level, ends, n);
    if (work > kMaxWork) return Scan(value, n);
    // Down a level: take off the factor of the change eliminated last.
    for (std::size_t i = 0; i < n; ++i)
      if (c[i] != 0) c[i] /= (t[i] - mu[m - 1]) / span;
    Normalize(c);
  }
  // Splitting a monotone piece keeps it monotone: a few rates where most fall (0 %, 10 %, 50 %,
  // -50 %) give the refinement short brackets.
  std::vector<Extended> ends = {lo, hi};
  for (Extended rate : {-0.5L, 0.0L, 0.1L, 0.5L})
    if (-std::log1p(rate) > lo && -std::log1p(rate) < hi) ends.push_back(-std::log1p(rate));
  ends.insert(ends.end(), roots.begin(), roots.end());
  std::sort(ends.begin(), ends.end());
  ends.erase(std::unique(ends.begin(), ends.end()), ends.end());
  return ZerosBetween(value, ends, n);
}

}  // namespace numora
