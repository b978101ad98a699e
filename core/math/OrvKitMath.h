#pragma once

#include <cstdint>

#include "core/Types.h"

namespace numora {

// Anything smaller in magnitude than the smallest double counts as zero.
inline constexpr Extended ZeroTolerance = 5.0e-324L;
// Relative tolerances of SameFloatValue (absolute when either value is exactly 0).
inline constexpr double SameValueTolerance = 1.0e-13;
inline constexpr Extended SameValueToleranceExtended = 1.0e-15L;

bool FloatIsZero(Extended x);      // |x| < ZeroTolerance
bool FloatIsNotZero(Extended x);   // |x| >= ZeroTolerance
bool FloatIsPositive(Extended x);  // x >= ZeroTolerance
bool FloatIsNegative(Extended x);  // x <= -ZeroTolerance

bool SameFloatValue(double a, double b);
bool SameFloatValue(Extended a, Extended b);

// X to the real power Y. Raises EMathError "Cannot Raise 0 to a Negative Power" or
// "Invalid XtoY" (negative base, non-integral power); float faults as EZeroDivide/EOverflow/
// EInvalidOp. Never returns a NaN or an infinity.
Extended XtoY(Extended x, Extended y);

// X to an integer power by square-and-multiply.
Extended IntegerPower(Extended x, std::int32_t n);

// Base-2 logarithm, accurate near 1. Raises "Value must be > 0" unless FloatIsPositive(x).
Extended Log2Accurate(Extended x);

// Logarithm of a to base b. Raises "Value must be > 0" for a, then for b, not positive.
Extended LogBase(Extended a, Extended b);

// The same routines without the fault check of their own, for callers that check the float
// flags once around a larger computation (the checks above still raise EMathError).
Extended XtoYUnchecked(Extended x, Extended y);
Extended IntegerPowerUnchecked(Extended x, std::int32_t n);
Extended Log2AccurateUnchecked(Extended x);
Extended LogBaseUnchecked(Extended a, Extended b);

}  // namespace numora
