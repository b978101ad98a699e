#pragma once

// Helpers shared by the date unit's source files.

#include <cmath>
#include <string_view>

#include "core/Types.h"

namespace numora::dates_detail {

// Day numbers of 1 January 1 and of 31 December 9999.
inline constexpr double kMinDay = -693593;
inline constexpr double kMaxDay = 2958465;
inline constexpr double kMSecsPerDay = 86400000.0;

inline bool IsDateInRange(double day) {
  return std::isfinite(day) && std::trunc(day) >= kMinDay && std::trunc(day) <= kMaxDay;
}

// The time part as a non-negative fraction (negative dates carry it with a minus sign).
inline double TimePart(DateValue date) {
  return std::fabs(date - std::trunc(date));
}

// A whole day number with a non-negative time fraction, the sign convention of date values.
inline DateValue ComposeDate(double day, double time) {
  return day < 0 ? day - time : day + time;
}

[[noreturn]] void ThrowInvalidDate();
[[noreturn]] void ThrowInvalidDateText(const String& text);

bool IsDigit(char16_t c);
bool AllDigits(std::u16string_view s);
String Digits(long long value, int width);

}  // namespace numora::dates_detail
