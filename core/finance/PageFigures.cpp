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

}  // namespace numora
