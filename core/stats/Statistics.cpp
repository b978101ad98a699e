#include "core/stats/Statistics.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numeric>

#include "core/text/OrvKitConvert.h"

namespace numora {

namespace {

Extended FrequencyOf(const std::vector<Extended>& f, std::size_t i) {
  return f.empty() ? 1 : f[i];
}

// The mean of v weighted by `weight(i)`: a plain estimate, then the mean distance from it
// summed with compensation.
template <class Weight>
Extended StableMean(const std::vector<Extended>& v, Extended total, Weight weight) {
  Extended sum = 0;
  for (std::size_t i = 0; i < v.size(); ++i) sum += weight(i) * v[i];
  const Extended estimate = sum / total;
  CompensatedSum error;
  for (std::size_t i = 0; i < v.size(); ++i) error.Add(weight(i) * (v[i] - estimate));
  return estimate + error.Value() / total;
}

// The median of v[from, to), found by selection; v is left partitioned around the middle, so
// that the halves either side can be searched in turn.
Extended MedianInPlace(std::vector<Extended>& v, std::size_t from, std::size_t to) {
  const std::size_t count = to - from, mid = from + count / 2;
  const auto at = [&](std::size_t i) { return v.begin() + static_cast<std::ptrdiff_t>(i); };
  std::nth_element(at(from), at(mid), at(to));
  if (count % 2 == 1) return v[mid];
  const Extended low = *std::max_element(at(from), at(mid));
  return low + (v[mid] - low) / 2;
}

// The k-th (from 0) of the values as if each stood as often as its frequency.
class RepeatedValues {
 public:
  RepeatedValues(const std::vector<Extended>& v, const std::vector<Extended>& f) {
    std::vector<std::size_t> order(v.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::sort(order.begin(), order.end(),
              [&](std::size_t a, std::size_t b) { return v[a] < v[b]; });
    fSorted.reserve(v.size());
    fCumulative.reserve(v.size());
    std::int64_t running = 0;
    for (std::size_t i : order) {
      fSorted.push_back(v[i]);
      running += static_cast<std::int64_t>(f[i]);
      fCumulative.push_back(running);
    }
  }

  Extended At(std::int64_t k) const {
    const auto it = std::upper_bound(fCumulative.begin(), fCumulative.end(), k);
    return fSorted[static_cast<std::size_t>(it - fCumulative.begin())];
  }

  // The median of the positions [from, from + count).
  Extended Median(std::int64_t from, std::int64_t count) const {
    const std::int64_t mid = from + count / 2;
    if (count % 2 == 1) return At(mid);
    const Extended low = At(mid - 1), high = At(mid);
    return low + (high - low) / 2;
  }

 private:
  std::vector<Extended> fSorted;
  std::vector<std::int64_t> fCumulative;
};

// The smallest of 1, 2 and 5 times a power of ten that is at least `raw` (> 0); a range read
// from typed decimals is a hair off its round value, which must not double the width.
Extended RoundWidth(Extended raw) {
  const Extended power = std::pow(10.0L, std::floor(std::log10(raw)));
  for (Extended step : {1.0L, 2.0L, 5.0L, 10.0L})
    if (step * power >= raw * (1 - 1e-9L)) return step * power;
  return 10 * power;
}

bool Positive(Extended v) {
  return v > 0;
}

// The logarithms of positive values less the logarithm of a reference amid them. Values in a
// narrow band far from zero have logarithms that differ only in their last digits; log1p of
// the distance from the reference keeps those digits (and double precision then does).
struct ShiftedLogs {
  std::vector<Extended> logs;
  Extended shift = 0;  // add to a mean of `logs` for the mean of the logarithms
};

ShiftedLogs LogsOf(const std::vector<Extended>& v) {
  ShiftedLogs out;
  const auto [lo, hi] = std::minmax_element(v.begin(), v.end());
  // Between the extremes, so that no ratio leaves the range of a double.
  const Extended reference = std::exp((std::log(*lo) + std::log(*hi)) / 2);
  out.shift = std::log(reference);
  out.logs.resize(v.size());
  // Multiplying by the inverse is as good as dividing to the double the logarithm takes, and
  // several times quicker in extended precision.
  const Extended inverse = 1 / reference, half = reference / 2;
  for (std::size_t i = 0; i < v.size(); ++i) {
    const Extended x = v[i];
    const auto distance = static_cast<double>((x - reference) * inverse);
    Extended u = 0;
    if (x >= half && std::isfinite(distance)) {
      u = std::log1p(distance);
    } else if (const auto q = static_cast<double>(x * inverse); q >= DBL_MIN && std::isfinite(q)) {
      u = std::log(q);
    } else {
      u = std::log(x / reference);
    }
    out.logs[i] = u;
  }
  return out;
}

}  // namespace

void CompensatedSum::Add(Extended v) {
  // Knuth's two-sum: the rounding error of fSum + v exactly, whichever is larger, without the
  // branch that Neumaier's comparison costs on data of mixed size.
  const Extended t = fSum + v;
  const Extended z = t - fSum;
  fCarry += (fSum - (t - z)) + (v - z);
  fSum = t;
}

OneVarStats DescribeValues(const std::vector<Extended>& v, const std::vector<Extended>& f,
                           bool order) {
  OneVarStats s;
  if (v.empty()) return s;
  // The first pass: the sums shown, the extremes and an estimate of the mean. Plain sums in
  // extended precision are good to far more digits than are shown; the digits that matter,
  // the distances from the mean, are summed with compensation in the second.
  Extended n = 0, sum = 0, squares = 0;
  s.min = s.max = v.front();
  for (std::size_t i = 0; i < v.size(); ++i) {
    const Extended c = FrequencyOf(f, i), cx = c * v[i];
    n += c;  // whole numbers: exact
    sum += cx;
    squares += cx * v[i];
    s.min = std::min(s.min, v[i]);
    s.max = std::max(s.max, v[i]);
  }
  s.n = n;
  s.sum = sum;
  s.sumSquares = squares;
  // The second: distances from the estimate, corrected by their own mean (the corrected
  // two-pass method), so that the estimate's rounding cancels.
  const Extended estimate = std::clamp(s.sum / n, s.min, s.max);
  Extended shift = 0;
  CompensatedSum distance;
  for (std::size_t i = 0; i < v.size(); ++i) {
    const Extended c = FrequencyOf(f, i), d = v[i] - estimate;
    shift += c * d;
    distance.Add(c * d * d);
  }
  s.mean = estimate + shift / n;
  const Extended ss = std::max(distance.Value() - shift * shift / n, Extended(0));
  s.populationVariance = ss / s.n;
  s.populationSd = std::sqrt(s.populationVariance);
  if (s.n >= 2) {
    s.sampleVariance = ss / (s.n - 1);
    s.sampleSd = std::sqrt(*s.sampleVariance);
  }
  if (order) {
    const auto count = static_cast<std::int64_t>(s.n);
    const std::int64_t half = count / 2;
    if (f.empty() || std::all_of(f.begin(), f.end(), [](Extended c) { return c == 1; })) {
      std::vector<Extended> work = v;
      const auto n = work.size(), h = static_cast<std::size_t>(half);
      s.median = MedianInPlace(work, 0, n);
      s.q1 = n == 1 ? s.median : MedianInPlace(work, 0, h);
      s.q3 = n == 1 ? s.median : MedianInPlace(work, n - h, n);
    } else {
      const RepeatedValues sorted(v, f);
      s.median = sorted.Median(0, count);
      s.q1 = count == 1 ? s.median : sorted.Median(0, half);
      s.q3 = count == 1 ? s.median : sorted.Median(count - half, half);
    }
  }
  return s;
}

std::optional<Extended> WeightedMean(const StatSample& s, String& note) {
  note.clear();
  std::vector<Extended> weights;
  if (!s.w.empty()) {
    weights = s.w;
  } else if (s.HasY()) {
    weights.reserve(s.Size());
    for (std::size_t i = 0; i < s.Size(); ++i) {
      if (s.y[i] < 0) {
        note = StatRowPrefix(s.row[i]) + u"a negative Y cannot weight the mean.";
        return std::nullopt;
      }
      weights.push_back(s.y[i] * s.f[i]);
    }
  } else {
    return std::nullopt;
  }
  CompensatedSum total;
  for (Extended w : weights) total.Add(w);
  if (total.Value() <= 0) {
    note = u"The weights add up to 0: there is no weighted mean.";
    return std::nullopt;
  }
  return StableMean(s.x, total.Value(), [&](std::size_t i) { return weights[i]; });
}

namespace {

// The second pass of SumPairs, from the sums of x and y: distances from the estimated means,
// corrected by their own means, as in DescribeValues.
void CentrePairs(PairSums& p, const std::vector<Extended>& x, const std::vector<Extended>& y,
                 const std::vector<Extended>& f) {
  const Extended ex = p.sumX / p.n, ey = p.sumY / p.n;
  // Squares add up without cancelling: in extended precision their sum loses less than a
  // double's last digit. The products of mixed sign are compensated.
  Extended shiftX = 0, shiftY = 0, cxx = 0, cyy = 0;
  CompensatedSum cxy;
  for (std::size_t i = 0; i < x.size(); ++i) {
    const Extended c = FrequencyOf(f, i), dx = x[i] - ex, dy = y[i] - ey, cdx = c * dx;
    shiftX += cdx;
    shiftY += c * dy;
    cxx += cdx * dx;
    cyy += c * dy * dy;
    cxy.Add(cdx * dy);
  }
  p.meanX = ex + shiftX / p.n;
  p.meanY = ey + shiftY / p.n;
  p.sxx = std::max(cxx - shiftX * shiftX / p.n, Extended(0));
  p.syy = std::max(cyy - shiftY * shiftY / p.n, Extended(0));
  p.sxy = cxy.Value() - shiftX * shiftY / p.n;
}

// The means and centred sums only, which is all a fit to transformed data needs.
PairSums CentredPairs(const std::vector<Extended>& x, const std::vector<Extended>& y,
                      const std::vector<Extended>& f) {
  PairSums p;
  if (x.empty()) return p;
  for (std::size_t i = 0; i < x.size(); ++i) {
    const Extended c = FrequencyOf(f, i);
    p.n += c;
    p.sumX += c * x[i];
    p.sumY += c * y[i];
  }
  CentrePairs(p, x, y, f);
  return p;
}

}  // namespace

PairSums SumPairs(const std::vector<Extended>& x, const std::vector<Extended>& y,
                  const std::vector<Extended>& f) {
  PairSums p;
  if (x.empty()) return p;
  for (std::size_t i = 0; i < x.size(); ++i) {
    const Extended c = FrequencyOf(f, i), cx = c * x[i], cy = c * y[i];
    p.n += c;
    p.sumX += cx;
    p.sumX2 += cx * x[i];
    p.sumY += cy;
    p.sumY2 += cy * y[i];
    p.sumXY += cx * y[i];
  }
  CentrePairs(p, x, y, f);
  return p;
}

String ModelName(StatModel model) {
  switch (model) {
    case StatModel::Linear:
      return u"Linear";
    case StatModel::Logarithmic:
      return u"Logarithmic";
    case StatModel::Exponential:
      return u"Exponential";
    case StatModel::Power:
      return u"Power";
  }
  return {};
}

String ModelFormula(StatModel model) {
  switch (model) {
    case StatModel::Linear:
      return u"y = a + bx";
    case StatModel::Logarithmic:
      return u"y = a + b ln x";
    case StatModel::Exponential:
      return u"y = a e^(bx)";
    case StatModel::Power:
      return u"y = a x^b";
  }
  return {};
}

StatFitResult FitModel(const StatSample& s, StatModel model, const PairSums* rawSums) {
  StatFitResult result;
  result.fit.model = model;
  auto fail = [&](std::optional<std::size_t> row, const String& message) {
    result.error = row ? StatRowPrefix(*row) + message : message;
    result.errorRow = row;
    return result;
  };
  if (!s.HasY()) return fail(std::nullopt, u"A regression needs a Y on every row.");
  if (s.Size() < 2)
    return fail(std::nullopt, u"A regression needs at least two rows; there is only one.");
  const bool logX = model == StatModel::Logarithmic || model == StatModel::Power;
  const bool logY = model == StatModel::Exponential || model == StatModel::Power;
  const String name = AnsiLowerText(ModelName(model));
  for (std::size_t i = 0; i < s.Size(); ++i) {
    if (logX && !Positive(s.x[i]))
      return fail(s.row[i], u"the " + name + u" model needs every X above 0; this X is " +
                                FloatToGroupedTrimmedText(s.x[i], 10, false) + u".");
    if (logY && !Positive(s.y[i]))
      return fail(s.row[i], u"the " + name + u" model needs every Y above 0; this Y is " +
                                FloatToGroupedTrimmedText(s.y[i], 10, false) + u".");
  }
  const ShiftedLogs lx = logX ? LogsOf(s.x) : ShiftedLogs{};
  const ShiftedLogs ly = logY ? LogsOf(s.y) : ShiftedLogs{};
  PairSums p = model == StatModel::Linear && rawSums
                   ? *rawSums
                   : CentredPairs(logX ? lx.logs : s.x, logY ? ly.logs : s.y, s.f);
  p.meanX += lx.shift;
  p.meanY += ly.shift;
  if (!(p.sxx > 0))
    return fail(std::nullopt, u"Every X is the same: a regression needs at least two different X.");
  StatFit& fit = result.fit;
  fit.b = p.sxy / p.sxx;
  const Extended intercept = p.meanY - fit.b * p.meanX;
  fit.a = logY ? std::exp(intercept) : intercept;
  // An a that underflows would draw the curve on the axis as if it were the fit.
  const bool aLost = logY && !(fit.a >= std::numeric_limits<Extended>::min());
  if (!std::isfinite(fit.a) || !std::isfinite(fit.b) || aLost)
    return fail(std::nullopt, u"The fitted curve is beyond the range of numbers.");
  if (p.syy > 0) {
    const Extended r = std::clamp(p.sxy / std::sqrt(p.sxx * p.syy), Extended(-1), Extended(1));
    fit.r = r;
    fit.r2 = r * r;
  }
  return result;
}

std::optional<Extended> PredictY(const StatFit& fit, Extended x, String& error) {
  error.clear();
  Extended y = 0;
  switch (fit.model) {
    case StatModel::Linear:
      y = fit.a + fit.b * x;
      break;
    case StatModel::Logarithmic:
      if (!Positive(x)) {
        error = u"X must be above 0 for the logarithmic model.";
        return std::nullopt;
      }
      y = fit.a + fit.b * std::log(x);
      break;
    case StatModel::Exponential:
      y = fit.a * std::exp(fit.b * x);
      break;
    case StatModel::Power:
      if (!Positive(x)) {
        error = u"X must be above 0 for the power model.";
        return std::nullopt;
      }
      y = fit.a * std::pow(x, fit.b);
      break;
  }
  if (!std::isfinite(y) || std::fabs(y) > kMaxStatValue) {
    error = u"The Y for this X is beyond the range of numbers.";
    return std::nullopt;
  }
  return y;
}

std::optional<Extended> PredictX(const StatFit& fit, Extended y, String& error) {
  error.clear();
  if (fit.b == 0) {
    error = u"b is 0: every X gives the same Y, so no X can be told from a Y.";
    return std::nullopt;
  }
  Extended x = 0;
  switch (fit.model) {
    case StatModel::Linear:
      x = (y - fit.a) / fit.b;
      break;
    case StatModel::Logarithmic:
      x = std::exp((y - fit.a) / fit.b);
      break;
    case StatModel::Exponential:
    case StatModel::Power:
      if (!Positive(y / fit.a)) {
        error = u"Y must have the sign of a (and not be 0) for the " +
                AnsiLowerText(ModelName(fit.model)) + u" model.";
        return std::nullopt;
      }
      x = fit.model == StatModel::Exponential ? std::log(y / fit.a) / fit.b
                                              : std::pow(y / fit.a, 1 / fit.b);
      break;
  }
  if (!std::isfinite(x) || std::fabs(x) > kMaxStatValue) {
    error = u"The X for this Y is beyond the range of numbers.";
    return std::nullopt;
  }
  return x;
}

StatHistogram HistogramOf(const std::vector<Extended>& v, const std::vector<Extended>& f) {
  StatHistogram h;
  if (v.empty()) return h;
  const auto [lo, hi] = std::minmax_element(v.begin(), v.end());
  // Whole frequencies: their sum is exact.
  Extended n = 0;
  for (std::size_t i = 0; i < v.size(); ++i) n += FrequencyOf(f, i);
  constexpr int kMaxBins = 50;
  const int wanted =
      std::min(kMaxBins, static_cast<int>(std::ceil(std::log2(std::max(n, 1.0L)))) + 1);
  const Extended range = *hi - *lo;
  h.width = range > 0 ? RoundWidth(range / wanted)
                      : RoundWidth(std::max(std::fabs(*lo), Extended(1)) / 10);
  h.low = std::floor(*lo / h.width) * h.width;
  const auto bins = static_cast<std::size_t>(
      std::clamp<Extended>(std::floor((*hi - h.low) / h.width) + 1, 1, 2 * kMaxBins));
  h.counts.assign(bins, 0);
  for (std::size_t i = 0; i < v.size(); ++i) {
    // Double is plenty to tell the bin (and rounds without a library call).
    const double at = std::floor(static_cast<double>((v[i] - h.low) / h.width));
    const auto bin = static_cast<std::size_t>(std::clamp(at, 0.0, static_cast<double>(bins - 1)));
    h.counts[bin] += FrequencyOf(f, i);
  }
  return h;
}

}  // namespace numora
