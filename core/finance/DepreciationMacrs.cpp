// The tax schedule's yearly shares, worked by its method rather than copied from its tables.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "core/finance/DepreciationCalc.h"

namespace numora {

namespace {

// Real property: straight line from the middle of the month placed in service, counted in
// half months so that the years come out exact.
std::vector<Extended> MidMonthRates(double recoveryYears, int month) {
  const auto total = static_cast<std::int64_t>(std::llround(recoveryYears * 24));
  const std::int64_t first = 25 - 2 * std::int64_t{month};
  std::vector<Extended> rates{static_cast<Extended>(first) / total};
  std::int64_t left = total - first;
  for (; left >= 24; left -= 24) rates.push_back(Extended{24} / total);
  if (left > 0) rates.push_back(static_cast<Extended>(left) / total);
  return rates;
}

// The share of the first year the convention counts.
Extended FirstYearShare(MacrsConvention convention, int month) {
  switch (convention) {
    case MacrsConvention::HalfYear:
      return 0.5L;
    case MacrsConvention::MidQuarter: {
      const int quarter = (month + 2) / 3;
      return (10.5L - 3 * (quarter - 1)) / 12;
    }
    case MacrsConvention::MidMonth:
      break;
  }
  return (12.5L - month) / 12;
}

}  // namespace

std::vector<Extended> MacrsRates(double recoveryYears, MacrsConvention convention, int firstMonth) {
  const int month = std::clamp(firstMonth, 1, 12);
  if (IsMacrsRealProperty(recoveryYears)) return MidMonthRates(recoveryYears, month);

  // 200 % declining balance up to 10 years, 150 % for 15 and 20, each turning to straight line
  // over the years left once that writes off more.
  const auto n = static_cast<int>(recoveryYears);
  const Extended rate = (n <= 10 ? 2.0L : 1.5L) / n;
  const Extended first = FirstYearShare(convention, month);
  std::vector<Extended> rates;
  rates.reserve(static_cast<std::size_t>(n) + 1);
  Extended left = 1;
  rates.push_back(left * rate * first);
  left -= rates.back();
  for (int year = 2; year <= n; ++year) {
    const Extended yearsLeft = n - first - (year - 2);
    const Extended charge = std::min(left, std::max(left * rate, left / yearsLeft));
    rates.push_back(charge);
    left -= charge;
  }
  // The part of a year the first one did not take.
  rates.push_back(left);
  return rates;
}

}  // namespace numora
