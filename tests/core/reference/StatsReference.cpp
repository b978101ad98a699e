#include <cmath>
#include <sstream>

#include "core/stats/Statistics.h"
#include "tests/core/reference/Reference.h"

namespace numora::reference {
namespace {

// Relative error allowed, against the size the rounding of the data's own digits brings: data
// far from zero hold fewer digits of their spread.
constexpr double kTolerance = 1e-15;

struct Data {
  std::vector<Extended> x, y, f;
};

// Values around a centre far from zero (up to 1e12 either side of it), spread from 1e-3 to 1e3
// of it, some with frequencies.
Data DrawData(Draw& d, bool positive) {
  Data data;
  const std::size_t n = static_cast<std::size_t>(d.Int(2, 60));
  const double cx = (positive ? 1 : d.Sign()) * d.Magnitude(1e-3, 1e9);
  const double sx = std::fabs(cx) * d.Magnitude(1e-6, positive ? 0.5 : 1e3);
  const double cy = (positive ? 1 : d.Sign()) * d.Magnitude(1e-3, 1e9);
  const double sy = std::fabs(cy) * d.Magnitude(1e-6, positive ? 0.5 : 1e3);
  const bool freq = d.Chance(0.3);
  for (std::size_t i = 0; i < n; ++i) {
    data.x.push_back(cx + sx * d.Uniform(-1, 1));
    data.y.push_back(cy + sy * d.Uniform(-1, 1));
    data.f.push_back(freq ? static_cast<Extended>(d.Int(1, 5)) : 1);
  }
  return data;
}

std::string Describe(const Data& data) {
  std::ostringstream s;
  s.precision(21);
  s << data.x.size() << " rows, x " << data.x[0] << ", " << data.x[1] << "..., y " << data.y[0]
    << ", " << data.y[1] << "...: ";
  return s.str();
}

// Plain two-pass sums in 50 digits of (ln) x and (ln) y.
struct Moments {
  Big n = 0, mx = 0, my = 0, sxx = 0, syy = 0, sxy = 0, centre = 0;
};
Moments MomentsOf(const Data& data, bool logX, bool logY) {
  Moments m;
  std::vector<Big> u, v;
  for (std::size_t i = 0; i < data.x.size(); ++i) {
    u.push_back(logX ? log(Big(data.x[i])) : Big(data.x[i]));
    v.push_back(logY ? log(Big(data.y[i])) : Big(data.y[i]));
    m.n += data.f[i];
    m.mx += data.f[i] * u.back();
    m.my += data.f[i] * v.back();
    m.centre += data.f[i] * abs(u.back());
  }
  m.mx /= m.n;
  m.my /= m.n;
  m.centre /= m.n;
  for (std::size_t i = 0; i < u.size(); ++i) {
    m.sxx += data.f[i] * (u[i] - m.mx) * (u[i] - m.mx);
    m.syy += data.f[i] * (v[i] - m.my) * (v[i] - m.my);
    m.sxy += data.f[i] * (u[i] - m.mx) * (v[i] - m.my);
  }
  return m;
}

std::string CheckDescribe(Draw& d) {
  const Data data = DrawData(d, false);
  const OneVarStats s = DescribeValues(data.x, data.f);
  const Moments m = MomentsOf(data, false, false);
  const Big var = m.sxx / m.n;
  // The spread is known to the digits the values hold about their centre.
  const Big condition = 1 + m.centre / sqrt(var);
  std::string fault = Within("mean", s.mean, m.mx, m.centre, kTolerance);
  if (fault.empty())
    fault = Within("population variance", s.populationVariance, var, var * condition * condition,
                   8 * kTolerance);
  if (fault.empty() && s.sampleSd)
    fault = Within("sample sd", *s.sampleSd, sqrt(m.sxx / (m.n - 1)),
                   sqrt(m.sxx / (m.n - 1)) * condition, 8 * kTolerance);
  return fault.empty() ? "" : Describe(data) + fault;
}

std::string CheckFit(Draw& d, StatModel model) {
  const bool logX = model == StatModel::Logarithmic || model == StatModel::Power;
  const bool logY = model == StatModel::Exponential || model == StatModel::Power;
  const Data data = DrawData(d, logX || logY);
  StatSample s;
  s.x = data.x;
  s.y = data.y;
  s.f = data.f;
  for (std::size_t i = 0; i < s.x.size(); ++i) s.row.push_back(i);
  const Moments m = MomentsOf(data, logX, logY);
  if (m.sxx == 0) return "";
  const Big b = m.sxy / m.sxx;
  const Big intercept = m.my - b * m.mx;
  const Big a = logY ? exp(intercept) : intercept;
  const Big r = m.syy == 0 ? Big(0) : m.sxy / sqrt(m.sxx * m.syy);
  const StatFitResult fit = FitModel(s, model);
  const std::string name = ToUtf8(ModelName(model)) + " ";
  if (!fit.Ok()) {
    // Refused only where a is beyond the range of numbers.
    if (logY && (intercept > 11000 || intercept < -11000)) return "";
    return Describe(data) + name + "refused: " + ToUtf8(fit.error) + " (a " +
           a.str(6, std::ios_base::scientific) + ")";
  }
  const Big cx = 1 + m.centre / sqrt(m.sxx / m.n);
  // Each transformed value is known to its own size: the slope to that over the spread.
  const Big bScale = (abs(b) + sqrt(m.syy / m.sxx)) * cx;
  std::string fault = Within((name + "b").c_str(), fit.fit.b, b, bScale, 8 * kTolerance);
  // The intercept carries the slope's error times the centre of x.
  const Big iScale = abs(intercept) + abs(m.my) + bScale * m.centre;
  if (fault.empty())
    fault =
        Within((name + "a").c_str(), fit.fit.a, a, (logY ? a : Big(1)) * iScale, 8 * kTolerance);
  if (fault.empty() && fit.fit.r && m.syy > 0)
    fault = Within((name + "r").c_str(), *fit.fit.r, r, cx * (1 + m.centre / sqrt(m.syy / m.n)),
                   8 * kTolerance);
  return fault.empty() ? "" : Describe(data) + fault;
}

TEST(StatsReference, MeanAndSpread) {
  Sweep("mean and standard deviation", 1000, CheckDescribe);
}
TEST(StatsReference, FourFits) {
  for (StatModel model :
       {StatModel::Linear, StatModel::Logarithmic, StatModel::Exponential, StatModel::Power}) {
    SCOPED_TRACE(ToUtf8(ModelName(model)));
    Sweep(("fit " + ToUtf8(ModelName(model))).c_str(), 150,
          [model](Draw& d) { return CheckFit(d, model); });
  }
}

}  // namespace
}  // namespace numora::reference
