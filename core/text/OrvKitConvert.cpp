// Numbers to text: integers, fixed and scientific notation, grouping.
#include "core/text/OrvKitConvert.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "core/Error.h"
#include "core/FloatFaults.h"
#include "core/finance/Currency.h"
#include "core/math/OrvKitMath.h"
#include "core/text/FormatSettings.h"

namespace numora {

namespace {

constexpr int kMaxSignificant = 18;

String Widen(std::string_view ascii) {
  return String(ascii.begin(), ascii.end());
}

String UnsignedDigits(std::uint64_t magnitude) {
  char buffer[24];
  const auto r = std::to_chars(buffer, buffer + sizeof buffer, magnitude);
  return Widen(std::string_view(buffer, r.ptr));
}

std::uint64_t Magnitude(std::int64_t value) {
  return value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
}

String SignPrefix(bool negative, bool positive, const ConvertOptions& options) {
  if (negative) return u"-";
  if (positive && options.ShowPlusSign) return u"+";
  return String();
}

// std::to_chars of a long double goes through the C library's printf, ten times slower than
// the double conversion; both are exact, so a value a double holds gives the same digits
// either way. Only normal doubles are narrowed: the cast then raises no fault flag.
std::to_chars_result ToChars(char* first, char* last, Extended magnitude, std::chars_format format,
                             int precision) {
  if (magnitude == 0 || (magnitude >= std::numeric_limits<double>::min() &&
                         magnitude <= std::numeric_limits<double>::max())) {
    const auto narrow = static_cast<double>(magnitude);
    if (static_cast<Extended>(narrow) == magnitude) {
      return std::to_chars(first, last, narrow, format, precision);
    }
  }
  return std::to_chars(first, last, magnitude, format, precision);
}

// "1.50e+03" -> mantissa "1.50", exponent "E+3".
std::string ExponentNotation(Extended magnitude, int fractionDigits) {
  char buffer[64];
  const auto r = ToChars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific,
                         fractionDigits);
  std::string text(buffer, r.ptr);
  const std::size_t e = text.find('e');
  std::string exponent = text.substr(e + 2);
  exponent.erase(0, std::min(exponent.find_first_not_of('0'), exponent.size() - 1));
  return text.substr(0, e) + 'E' + text[e + 1] + exponent;
}

// |value| in fixed notation with '.' as decimal point, or in scientific notation when the
// integer part needs more than 18 digits; at most 18 significant digits either way.
std::string FixedDigits(Extended magnitude, int decimals) {
  char buffer[64];
  auto r = ToChars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific,
                   kMaxSignificant - 1);
  const std::string sci(buffer, r.ptr);
  const std::size_t e = sci.find('e');
  int exponent = 0;
  std::from_chars(sci.data() + e + 1 + (sci[e + 1] == '+'), sci.data() + sci.size(), exponent);
  if (exponent >= kMaxSignificant) return ExponentNotation(magnitude, kMaxSignificant - 1);

  std::string text;
  if (exponent + 1 + decimals <= kMaxSignificant) {
    r = ToChars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::fixed, decimals);
    text.assign(buffer, r.ptr);
    // Rounding up may carry into a nineteenth integer digit.
    if (std::min(text.find('.'), text.size()) > kMaxSignificant)
      return ExponentNotation(magnitude, kMaxSignificant - 1);
  } else {
    // More digits wanted than are significant (so exponent >= 0): lay out the 18 digits,
    // then pad with zeros.
    const std::string digits = sci.substr(0, 1) + sci.substr(2, e - 2);
    text = digits.substr(0, exponent + 1) + '.' + digits.substr(exponent + 1);
    text.append(exponent + 1 + decimals - kMaxSignificant, '0');
  }
  return text;
}

bool ShowsNonZero(std::string_view digits) {
  for (char c : digits) {
    if (c == 'E') break;
    if (c >= '1' && c <= '9') return true;
  }
  return false;
}

// Formats |value| and its sign; `group` decides whether the integer part is grouped.
String FormatFixed(Extended value, int decimals, bool group, bool lakh,
                   const ConvertOptions& options) {
  try {
    if (!std::isfinite(value)) return String();
    if (options.BlankWhenZero && FloatIsZero(value)) return String();
    decimals = std::clamp(decimals, 0, kMaxSignificant);
    const std::string digits = FixedDigits(std::fabs(value), decimals);
    // A value that shows as zero gets no sign.
    const bool nonZero = ShowsNonZero(digits);
    const std::size_t point = std::min(digits.find('.'), digits.find('E'));
    String integerPart = Widen(std::string_view(digits).substr(0, point));
    String rest = point < digits.size() ? Widen(std::string_view(digits).substr(point)) : String();
    if (group) integerPart = GroupDigits(integerPart, lakh, options);
    std::replace(rest.begin(), rest.end(), u'.', options.DecimalSeparator);
    return SignPrefix(value < 0 && nonZero, value > 0 && nonZero, options) + integerPart + rest;
  } catch (...) {
    return String();
  }
}

// Trailing zeros and then a trailing decimal separator go; in scientific notation only
// those of the mantissa.
String TrimTrailingZeros(const String& text, const ConvertOptions& options) {
  const std::size_t e = text.find(u'E');
  String mantissa = text.substr(0, e);
  if (mantissa.find(options.DecimalSeparator) == String::npos) return text;
  mantissa = StripTrailingChar(mantissa, u'0');
  if (!mantissa.empty() && mantissa.back() == options.DecimalSeparator) mantissa.pop_back();
  return e == String::npos ? mantissa : mantissa + text.substr(e);
}

}  // namespace

ConvertFlags& GlobalConvertFlags() {
  static ConvertFlags flags;
  return flags;
}

ConvertOptions CurrentConvertOptions() {
  const FormatSettings& fs = GlobalFormatSettings();
  const ConvertFlags& flags = GlobalConvertFlags();
  return {fs.DecimalSeparator, fs.ThousandSeparator, flags.BlankWhenZero, flags.ShowPlusSign,
          flags.RaiseConversionErrors};
}

String IntToText(std::int32_t value, const ConvertOptions& options) {
  return Int64ToText(value, options);
}

String Int64ToText(std::int64_t value, const ConvertOptions& options) {
  if (options.BlankWhenZero && value == 0) return String();
  return SignPrefix(value<0, value> 0, options) + UnsignedDigits(Magnitude(value));
}

String IntToZeroPaddedText(std::int32_t value, int width, const ConvertOptions& options) {
  width = std::clamp(width, 0, 255);
  if (options.BlankWhenZero && value == 0) return BlankText(width);
  const String sign = SignPrefix(value<0, value> 0, options);
  const int length = std::max(width - static_cast<int>(sign.size()), 0);
  return sign + PadLeft(LeftText(UnsignedDigits(Magnitude(value)), length), length, u'0');
}

String Int64ToGroupedText(std::int64_t value, bool lakh, const ConvertOptions& options) {
  if (options.BlankWhenZero && value == 0) return String();
  return SignPrefix(value<0, value> 0, options) +
         GroupDigits(UnsignedDigits(Magnitude(value)), lakh, options);
}

String FloatToFixedText(Extended value, int decimals, const ConvertOptions& options) {
  return FormatFixed(value, decimals, false, false, options);
}

String FloatToTrimmedText(Extended value, int decimals, const ConvertOptions& options) {
  const String text = FloatToFixedText(value, decimals, options);
  return decimals > 0 ? TrimTrailingZeros(text, options) : text;
}

String FloatToGroupedText(Extended value, int decimals, bool lakh, const ConvertOptions& options) {
  return FormatFixed(value, decimals, true, lakh, options);
}

String FloatToGroupedTrimmedText(Extended value, int decimals, bool lakh,
                                 const ConvertOptions& options) {
  const String text = FloatToGroupedText(value, decimals, lakh, options);
  return decimals > 0 ? TrimTrailingZeros(text, options) : text;
}

String FloatToExponentText(Extended value, int decimals, const ConvertOptions& options) {
  try {
    if (!std::isfinite(value)) return String();
    if (options.BlankWhenZero && FloatIsZero(value)) return String();
    String text = Widen(ExponentNotation(std::fabs(value), std::clamp(decimals, 0, 18)));
    std::replace(text.begin(), text.end(), u'.', options.DecimalSeparator);
    return (value < 0 ? u"-" : u"") + text;
  } catch (...) {
    return String();
  }
}

Extended RoundToDecimals(Extended value, int decimals) {
  CheckFinite(value);
  if (FloatIsZero(value)) return 0;
  const Extended scale = IntegerPower(10.0L, std::clamp(decimals, -128, 127));
  const Extended scaled = value * scale;
  // From 2^63 on an extended value has no fraction digits left to round.
  if (!(std::fabs(scaled) < 9223372036854775808.0L)) return value;
  return static_cast<Extended>(RoundToInt64(scaled)) / scale;
}

Extended ShownValue(Extended value, int decimals) {
  const ConvertOptions plain;
  Extended shown = value;
  // Text that is no plain number (beyond the fixed range) leaves the value as it is.
  try {
    if (!ParseFloatText(FloatToFixedText(value, decimals, plain), shown, plain)) shown = value;
  } catch (const Error&) {
    shown = value;
  }
  return shown;
}

String GroupDigits(const String& digits, bool lakh, const ConvertOptions& options) {
  const std::size_t n = digits.size();
  if (n <= 3) return digits;
  String result;
  result.reserve(n + n / 2);
  // Lakh: the last three digits form one group, the rest groups of two.
  const std::size_t head = lakh ? (n - 4) % 2 + 1 : (n - 1) % 3 + 1;
  result.append(digits, 0, head);
  for (std::size_t i = head; i < n;) {
    const std::size_t size = (lakh && n - i > 3) ? 2 : 3;
    result.push_back(options.ThousandSeparator);
    result.append(digits, i, size);
    i += size;
  }
  return result;
}

String InsertThousandSeparators(const String& text, bool lakh, const ConvertOptions& options) {
  String result = StripThousandSeparators(text, true, options);
  if (result.empty()) return result;
  std::size_t p = result.find(options.DecimalSeparator);
  if (p == String::npos) p = result.size();
  std::size_t groupSize = 3;
  std::size_t count = 0;
  for (std::size_t i = p; i-- > 0;) {
    if (result[i] < u'0' || result[i] > u'9') {
      count = 0;
      continue;
    }
    if (++count > groupSize) {
      result.insert(i + 1, 1, options.ThousandSeparator);
      count = 1;
      if (lakh) groupSize = 2;
    }
  }
  return result;
}

}  // namespace numora
