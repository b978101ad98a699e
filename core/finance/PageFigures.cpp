/*
 * Derives figures the calculation pages show: a ratio that is empty when the base is zero, an
 * effective yearly rate, and conversions between a yearly rate and the equivalent rate per period.
 */
#include "core/finance/PageFigures.h"

#include "core/FloatFaults.h"
#include "core/finance/OrvKitFinancials.h"
#include "core/math/OrvKitMath.h"

namespace numora {

std::optional<Extended> ShareOf(Extended amount, Extended base) {
  if (!FloatIsNotZero(base)) return std::nullopt;
  return FloatChecked([&] { return amount / base; });
}

std::optional<Extended> AnnualPercentageRate(Extended ratePerAnnum, int periodsPerYear) {
  if (periodsPerYear < 1) return std::nullopt;
  return EffectiveAnnualRate(ratePerAnnum, periodsPerYear);
}


Extended PeriodicRate(Extended ratePerAnnum, int periodsPerYear, int compoundsPerYear) {
  if (periodsPerYear == compoundsPerYear || compoundsPerYear < 1) {
    return ratePerAnnum / periodsPerYear;
  }
  const Extended m = compoundsPerYear;
  // With 12% compounded quarterly (m = 4) and monthly periods (p = 12), this gives 1.03^(1/3) - 1,
  // about 0.990% a month rather than 1%.
  return XtoY(1 + ratePerAnnum / m, m / periodsPerYear) - 1;
}

Extended NominalRate(Extended ratePerPeriod, int periodsPerYear, int compoundsPerYear) {
  if (periodsPerYear == compoundsPerYear || compoundsPerYear < 1) {
    return ratePerPeriod * periodsPerYear;
  }
  const Extended m = compoundsPerYear;
  return m * (XtoY(1 + ratePerPeriod, static_cast<Extended>(periodsPerYear) / m) - 1);
}

}  // namespace numora
