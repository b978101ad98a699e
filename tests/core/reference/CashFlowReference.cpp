#include <cmath>
#include <sstream>

#include "core/finance/CashFlows.h"
#include "tests/core/reference/Reference.h"

namespace numora::reference {
namespace {

// At least 14 significant digits of the exact root of the flows as given, or as many as the
// present value keeps in 64-bit arithmetic: its value near the root is known to a rounding of
// each flow's weight, which grows with the flow's distance in periods (kept as a limit).
constexpr double kRateTolerance = 1e-14;
constexpr double kExtendedUnit = 0x1p-64;

// `count` equal flows, the first at `time` (periods, or years of 365 days), one period apart.
struct Flow {
  Currency amount;
  double time;
  std::int64_t count = 1;
};

// The present value at r, in 50 digits: a row of equal flows as the sum of its geometric
// series.
Big PresentValue(const std::vector<Flow>& flows, const Big& r) {
  const Big l = log1p(r);
  Big sum = 0;
  for (const Flow& f : flows) {
    Big row = Big(f.amount.Raw()) * exp(-l * f.time);
    if (f.count > 1) row *= l == 0 ? Big(f.count) : -expm1(-l * f.count) / -expm1(-l);
    sum += row;
  }
  return sum;
}

// An outflow now that the inflows after it repay at r0 exactly, rounded to money: one change
// of sign, so exactly one rate solves the flows. False when it rounds to nothing.
bool Balance(std::vector<Flow>& flows, double r0) {
  const Big value = PresentValue(flows, r0) - Big(flows[0].amount.Raw());
  const double raw = -ToDouble(value);
  if (!(std::fabs(raw) >= 1 && std::fabs(raw) < 9e18)) return false;
  flows[0].amount = Currency::FromRaw(std::llround(raw));
  return true;
}

// The root lies within the tolerance of the rate found: the value is zero there or takes
// opposite signs at the two ends.
std::string Certify(const RateSearch& found, const std::vector<Flow>& flows, double r0) {
  std::ostringstream s;
  s.precision(17);
  s << flows.size() << " flows built from " << r0 << " (first " << flows[0].amount.Raw()
    << " raw, last at " << flows.back().time << "): ";
  if (found.outcome != RateSearch::Unique || found.rates.size() != 1) {
    s << "outcome " << found.outcome << " with " << found.rates.size() << " rates";
    return s.str();
  }
  const double r = found.rates[0];
  // The sizes of the weighted flows and the slope of the value at the rate.
  Big size = 0, slope = 0;
  const Big l = log1p(Big(r));
  for (const Flow& f : flows) {
    const Big w = exp(-l * f.time), v = exp(-l), m = f.count;
    // Sums of v^j and of j v^j over the row's j = 0 .. m - 1.
    const Big s0 = l == 0 ? m : -expm1(-l * m) / -expm1(-l);
    const Big s1 = l == 0 ? m * (m - 1) / 2
                          : v * (1 - m * pow(v, m - 1) + (m - 1) * pow(v, m)) / pow(1 - v, 2);
    size += abs(Big(f.amount.Raw())) * w * s0 * (16 * (f.time + m + 8));
    slope += Big(f.amount.Raw()) * w * (f.time * s0 + s1);
  }
  slope /= 1 + Big(r);
  const Big conditioned = kExtendedUnit * size / abs(slope);
  const Big width = std::max(Big(kRateTolerance * std::fabs(r)), conditioned) + 1e-300;
  const Big below = PresentValue(flows, r - width), above = PresentValue(flows, r + width);
  if (PresentValue(flows, r) == 0 || (below <= 0) != (above <= 0) || below == 0 || above == 0)
    return "";
  s << "rate " << r << " holds no root within " << ToDouble(width) << ": values " << ToDouble(below)
    << " and " << ToDouble(above);
  return s.str();
}

std::string CheckIrr(Draw& d) {
  const double r0 = d.Chance(0.2) ? -d.Magnitude(1e-12, 0.9) : d.Magnitude(1e-12, 1e4);
  const int rows = static_cast<int>(d.Int(1, 12));
  std::vector<CashFlow> rows_ = {{}};
  std::vector<Flow> flows = {{Currency(), 0}};
  double t = 0;
  for (int i = 0; i < rows; ++i) {
    CashFlow row{Currency::FromValue(d.Magnitude(1e-2, 1e10)),
                 d.Chance(0.5) ? 1 : d.Int(1, kMaxFlowCount)};
    rows_.push_back(row);
    flows.push_back({row.amount, t + 1, row.count});
    t += static_cast<double>(row.count);
  }
  if (!Balance(flows, r0)) return "";
  rows_[0].amount = flows[0].amount;
  return Certify(IRR(rows_), flows, r0);
}

std::string CheckXirr(Draw& d) {
  const double r0 = d.Chance(0.2) ? -d.Magnitude(1e-9, 0.9) : d.Magnitude(1e-9, 1e3);
  const int n = static_cast<int>(d.Int(1, 40));
  const DateValue start = static_cast<double>(d.Int(1, 80000));
  std::vector<DatedFlow> dated = {{Currency(), start}};
  std::vector<Flow> flows = {{Currency(), 0}};
  double day = 0;
  for (int i = 0; i < n; ++i) {
    day += static_cast<double>(d.Int(1, d.Chance(0.5) ? 31 : 400));
    const Currency amount = Currency::FromValue(d.Magnitude(1e-2, 1e10));
    dated.push_back({amount, start + day});
    flows.push_back({amount, day / 365});
  }
  if (!Balance(flows, r0)) return "";
  dated[0].amount = flows[0].amount;
  return Certify(XIRR(dated), flows, r0);
}

TEST(CashFlowReference, IrrOfFlowsBuiltFromARoot) {
  Sweep("IRR", 150, CheckIrr);
}
TEST(CashFlowReference, XirrOfFlowsBuiltFromARoot) {
  Sweep("XIRR", 150, CheckXirr);
}

}  // namespace
}  // namespace numora::reference
