#pragma once

#include <cstdint>
#include <string>

namespace numora {

// 80-bit on x86-64: the financial formulas are carried out in extended precision.
using Extended = long double;

// UTF-16, so character rules (codes up to 255, one-character separators) hold and text
// crosses to QString without conversion.
using String = std::u16string;

// Days since 30 December 1899, time of day as the fraction.
using DateValue = double;

// UTF-8 <-> UTF-16 at file and message boundaries.
String FromUtf8(std::string_view text);
std::string ToUtf8(std::u16string_view text);

}  // namespace numora
