#include "core/finance/Currency.h"

#include <cfenv>
#include <cmath>

#include "core/Error.h"

namespace numora {

std::int64_t RoundToInt64(Extended x) {
  // 2^63 is exact in extended precision; anything at or beyond it does not fit.
  constexpr Extended kLimit = 9223372036854775808.0L;
  if (!std::isfinite(x) || x >= kLimit || x < -kLimit) throw EInvalidOp();
  const int saved = std::fegetround();
  if (saved != FE_TONEAREST) std::fesetround(FE_TONEAREST);
  const Extended r = std::nearbyint(x);
  if (saved != FE_TONEAREST) std::fesetround(saved);
  if (r >= kLimit) throw EInvalidOp();
  return static_cast<std::int64_t>(r);
}

Currency Currency::FromValue(Extended value) {
  return FromRaw(RoundToInt64(value * 10000.0L));
}

}  // namespace numora
