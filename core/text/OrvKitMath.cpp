/*
 * Tests floating values against fixed tolerances and compares pairs within a relative tolerance;
 * the power and logarithm helpers pass straight to the standard library.
 */
#include "core/text/OrvKitMath.h"

#include <cmath>

#include "core/Error.h"

namespace numora {

bool FloatIsZero(Extended x) {
  return std::fabs(x) < ZeroTolerance;
}
bool FloatIsNotZero(Extended x) {
  return std::fabs(x) >= ZeroTolerance;
}
bool FloatIsPositive(Extended x) {
  return x >= ZeroTolerance;
}
bool FloatIsNegative(Extended x) {
  return x <= -ZeroTolerance;
}

bool SameFloatValue(double a, double b) {
  // The tolerance is scaled by the smaller magnitude, except when either value is zero, where it
  // serves as an absolute bound.
  const double tolerance = (a == 0 || b == 0)
                               ? SameValueTolerance
                               : SameValueTolerance * std::fmin(std::fabs(a), std::fabs(b));
  return std::fabs(b - a) <= tolerance;
}

bool SameFloatValue(Extended a, Extended b) {
  const Extended tolerance =
      (a == 0 || b == 0) ? SameValueToleranceExtended
                         : SameValueToleranceExtended * std::fmin(std::fabs(a), std::fabs(b));
  return std::fabs(b - a) <= tolerance;
}

// Placeholders until the full routines land.
Extended XtoY(Extended x, Extended y) {
  return std::pow(x, y);
}
Extended IntegerPower(Extended x, std::int32_t n) {
  return std::pow(x, n);
}
Extended Log2Accurate(Extended x) {
  return std::log2(x);
}
Extended LogBase(Extended a, Extended b) {
  // Change of base: the log of a in base b.
  return std::log2(a) / std::log2(b);
}

}  // namespace numora
