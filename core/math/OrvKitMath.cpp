#include "core/math/OrvKitMath.h"

#include <cfenv>
#include <cmath>
#include <limits>

#include "core/Error.h"
#include "core/FloatFaults.h"

namespace numora {

namespace {

constexpr Extended kLog2E = 1.442695040888963407359924681001892137L;

[[noreturn]] void RaiseZeroToNegativePower() {
  throw EMathError("Cannot Raise 0 to a Negative Power");
}

// Runs f with the flags cleared and returns the faults it raised, leaving the caller's flags
// as they were, so that a routine can recover from a fault inside a larger checked computation.
template <class F>
int FaultsOf(F&& f, Extended& result) {
  std::fexcept_t saved;
  std::fegetexceptflag(&saved, FE_ALL_EXCEPT);
  std::feclearexcept(FE_ALL_EXCEPT);
  result = f();
  FloatBarrier(result);
  const int faults = std::fetestexcept(FE_DIVBYZERO | FE_OVERFLOW | FE_INVALID);
  std::fesetexceptflag(&saved, FE_ALL_EXCEPT);
  return faults;
}

[[noreturn]] void Raise(int faults) {
  std::feraiseexcept(faults);
  RaiseFloatFaults();
  throw EInvalidOp();  // not reached: faults holds at least one fault
}

// Square-and-multiply over the bits of m, lowest first; the base is not squared past the top
// bit, so no intermediate value exceeds the result in magnitude.
Extended PowerBits(Extended x, std::uint32_t m) {
  Extended result = 1;
  Extended base = x;
  for (;;) {
    if (m & 1u) result *= base;
    m >>= 1;
    if (m == 0) return result;
    base *= base;
  }
}

bool IsIntegral(Extended x, Extended& whole) {
  return FloatIsZero(std::modf(x, &whole));
}

// 2^(y log2 |x|) for x not zero.
Extended ExponentialPower(Extended x, Extended y) {
  const Extended ax = std::fabs(x);
  Extended result;
  const int faults = FaultsOf([&] { return std::exp2(y * Log2AccurateUnchecked(ax)); }, result);
  if (faults == 0) return result;
  // The exponent left the range: towards zero the true value underflows, which is no error.
  if ((ax > 1) != (y > 0)) return 0;
  Raise(faults);
}

template <class F>
Extended Checked(F&& f) {
  return CheckFinite(FloatChecked(f));
}

}  // namespace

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

Extended IntegerPowerUnchecked(Extended x, std::int32_t n) {
  if (n == 0) return 1;
  if (x == 0) {
    if (n > 0) return 0;
    RaiseZeroToNegativePower();
  }
  if (x == 1) return 1;
  if (x == -1) return (n & 1) ? -1 : 1;
  // Unsigned negation keeps -2147483648 whole.
  const std::uint32_t m =
      n < 0 ? 0u - static_cast<std::uint32_t>(n) : static_cast<std::uint32_t>(n);
  if (n > 0) return PowerBits(x, m);
  Extended result;
  if (FaultsOf([&] { return 1 / PowerBits(x, m); }, result) == 0) return result;
  // x^m overflowed (or vanished) although its reciprocal may still be representable.
  return PowerBits(1 / x, m);
}

Extended XtoYUnchecked(Extended x, Extended y) {
  if (FloatIsZero(y)) return 1;
  if (FloatIsZero(x)) {
    if (y >= 0) return 0;
    RaiseZeroToNegativePower();
  }
  Extended whole;
  if (IsIntegral(y, whole)) {
    if (whole >= std::numeric_limits<std::int32_t>::min() &&
        whole <= std::numeric_limits<std::int32_t>::max()) {
      return IntegerPowerUnchecked(x, static_cast<std::int32_t>(whole));
    }
    Extended half;
    if (x > 0 || IsIntegral(y / 2, half)) return ExponentialPower(x, y);
    return -ExponentialPower(x, y);
  }
  if (x > 0) return ExponentialPower(x, y);
  throw EMathError("Invalid XtoY");
}

Extended Log2AccurateUnchecked(Extended x) {
  if (!FloatIsPositive(x)) throw EMathError("Value must be > 0");
  const Extended delta = x - 1;
  if (std::fabs(delta) < 0.1L) return std::log1p(delta) * kLog2E;
  return std::log2(x);
}

Extended LogBaseUnchecked(Extended a, Extended b) {
  if (!FloatIsPositive(a) || !FloatIsPositive(b)) throw EMathError("Value must be > 0");
  return Log2AccurateUnchecked(a) / Log2AccurateUnchecked(b);
}

Extended XtoY(Extended x, Extended y) {
  return Checked([&] { return XtoYUnchecked(x, y); });
}

Extended IntegerPower(Extended x, std::int32_t n) {
  return Checked([&] { return IntegerPowerUnchecked(x, n); });
}

Extended Log2Accurate(Extended x) {
  return Checked([&] { return Log2AccurateUnchecked(x); });
}

Extended LogBase(Extended a, Extended b) {
  return Checked([&] { return LogBaseUnchecked(a, b); });
}

}  // namespace numora
