#pragma once

#include <cfenv>
#include <cmath>

#include "core/Error.h"
#include "core/Types.h"

namespace numora {

// Floating-point faults are detected from the status flags around a computation, so that a
// NaN or an infinity never reaches a caller.
inline void ClearFloatFaults() noexcept {
  std::feclearexcept(FE_ALL_EXCEPT);
}

// Throws the fault raised since the last ClearFloatFaults(), if any; clears the flags.
inline void RaiseFloatFaults() {
  const int flags = std::fetestexcept(FE_DIVBYZERO | FE_OVERFLOW | FE_INVALID);
  std::feclearexcept(FE_ALL_EXCEPT);
  if (flags & FE_INVALID) throw EInvalidOp();
  if (flags & FE_DIVBYZERO) throw EZeroDivide();
  if (flags & FE_OVERFLOW) throw EOverflow();
}

// A last line of defence for values computed outside a flag check.
inline Extended CheckFinite(Extended value) {
  if (std::isnan(value)) throw EInvalidOp();
  if (std::isinf(value)) throw EOverflow();
  return value;
}

// The compiler does not know that the status flags depend on arithmetic and may sink a
// computation below the flag test; passing the result through memory here forbids that.
template <class T>
inline void FloatBarrier(T& value) noexcept {
  asm volatile("" : "+m"(value) : : "memory");
}

// Runs f with the flags cleared and raises whatever fault it left.
template <class F>
auto FloatChecked(F&& f) -> decltype(f()) {
  ClearFloatFaults();
  auto result = f();
  FloatBarrier(result);
  RaiseFloatFaults();
  return result;
}

}  // namespace numora
