#pragma once

#include <compare>
#include <cstdint>

#include "core/Types.h"

namespace numora {

// Money: a signed 64-bit count of ten-thousandths of a unit.
inline constexpr int kCurrencyDecimals = 4;

class Currency {
 public:
  constexpr Currency() = default;

  static constexpr Currency FromRaw(std::int64_t raw) {
    Currency c;
    c.fRaw = raw;
    return c;
  }
  // round(value x 10000), half to even; "Invalid floating point operation" when out of range.
  static Currency FromValue(Extended value);

  constexpr std::int64_t Raw() const { return fRaw; }
  Extended Value() const { return static_cast<Extended>(fRaw) / 10000.0L; }

  constexpr auto operator<=>(const Currency&) const = default;
  constexpr Currency operator-() const { return FromRaw(-fRaw); }
  constexpr Currency operator+(Currency other) const { return FromRaw(fRaw + other.fRaw); }
  constexpr Currency operator-(Currency other) const { return FromRaw(fRaw - other.fRaw); }

 private:
  std::int64_t fRaw = 0;
};

// The largest amount money holds, 922,337,203,685,477.5807: beyond it (or not a number at all)
// an amount can only be shown as an overflow.
inline constexpr double kMoneyLimit = 922337203685477.5807;
constexpr bool BeyondMoneyRange(double value) {
  return !(value <= kMoneyLimit && value >= -kMoneyLimit);
}

// round(x) half to even to a 64-bit integer; "Invalid floating point operation" when x is not
// finite or does not fit.
std::int64_t RoundToInt64(Extended x);

}  // namespace numora
