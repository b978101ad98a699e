// Text to numbers: the tolerant float reader and the integer readers.
#include <algorithm>
#include <charconv>
#include <limits>
#include <optional>
#include <string>

#include "core/Error.h"
#include "core/text/NumberGrouping.h"
#include "core/text/OrvKitConvert.h"

namespace numora {

namespace {

// Misgrouped: a group separator where it groups no thousands; the message stands in `number`.
enum class FloatParse { NoNumber, Rejected, Misgrouped, Found };

// Decimal exponent of the first significant digit of a plain ASCII number, for telling
// underflow from overflow; saturates instead of overflowing.
long long LeadingExponent(std::string_view number) {
  // The exponent mark splits the text; without one, find returns npos and the whole text is
  // treated as the mantissa below.
  const std::size_t e = number.find_first_of("eE");
  long long exponent = 0;
  if (e != std::string_view::npos) {
    std::size_t i = e + 1;
    const bool negative = i < number.size() && number[i] == '-';
    if (i < number.size() && (number[i] == '-' || number[i] == '+')) ++i;
    // Every character here is a digit, as ReadPlainFloat builds the buffer; the value caps at
    // 2^40, far past any exponent a float can hold, so long digit runs cannot overflow.
    for (; i < number.size(); ++i)
      exponent = std::min(exponent * 10 + (number[i] - '0'), 1LL << 40);
    if (negative) exponent = -exponent;
  }
  const std::string_view mantissa = number.substr(0, e);
  const std::size_t point = std::min(mantissa.find('.'), mantissa.size());
  const std::size_t first = mantissa.find_first_of("123456789");
  // An all-zero mantissa returns the lowest value, so such text counts as underflow rather than
  // overflow.
  if (first == std::string_view::npos) return std::numeric_limits<long long>::min();
  // Worked: "123.4e5" has point 3 and first 0, giving 2 + 5 = 7; "0.00123" has point 1 and first
  // 4, giving -3.
  return exponent + (first < point ? static_cast<long long>(point - first) - 1
                                   : -static_cast<long long>(first - point));
}

// The platform's float reader: an optional sign, digits with at most one regional decimal
// separator, an optional exponent; nothing else.
bool ReadPlainFloat(const String& text, char16_t decimalSeparator, Extended& value) {
  // The UTF-16 text is copied into an ASCII buffer for std::from_chars, with the regional
  // separator rewritten as '.'.
  std::string ascii;
  ascii.reserve(text.size());
  std::size_t i = 0;
  bool negative = false;
  // The sign stays out of the buffer because from_chars rejects a leading '+'; it is applied at
  // the end.
  if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) negative = text[i++] == u'-';
  // Only digits count, so text such as "." fails below.
  int mantissaDigits = 0;
  bool point = false;
  for (; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (c >= u'0' && c <= u'9') {
      ascii.push_back(static_cast<char>(c));
      ++mantissaDigits;
    } else if (c == decimalSeparator && !point) {
      ascii.push_back('.');
      point = true;
    } else {
      // Any other character, including a second decimal separator, stops the scan; the end-of-text
      // check then rejects it.
      break;
    }
  }
  if (mantissaDigits == 0) return false;
  if (i < text.size() && (text[i] == u'e' || text[i] == u'E')) {
    ascii.push_back('e');
    ++i;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
      ascii.push_back(static_cast<char>(text[i++]));
    const std::size_t digitsFrom = i;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i)
      ascii.push_back(static_cast<char>(text[i]));
    // A mark with no digits after it, as in "1e" or "1e+", is rejected.
    if (i == digitsFrom) return false;
  }
  if (i != text.size()) return false;

  Extended parsed = 0;
  const auto r = std::from_chars(ascii.data(), ascii.data() + ascii.size(), parsed);
  // Out of range is split by magnitude: overflow (leading exponent at or above zero) fails,
  // underflow becomes zero.
  if (r.ec == std::errc::result_out_of_range) {
    if (LeadingExponent(ascii) >= 0) return false;
    parsed = 0;  // too small to hold: zero
  } else if (r.ec != std::errc() || r.ptr != ascii.data() + ascii.size()) {
    // Any other error, or a character from_chars did not consume, fails as well.
    return false;
  }
  value = negative ? -parsed : parsed;
  return true;
}

// `number` receives the text handed to the float reader (for the error message), or the
// message itself when misgrouped.
FloatParse ParseTolerant(const String& text, Extended& value, const ConvertOptions& options,
                         String& number) {
  // Zeroed first so every result but Found leaves the value at 0.
  value = 0;
  // Misgrouping is judged on the raw text, before percent signs and separators are removed.
  if (std::optional<String> misplaced = MisplacedGrouping(text, options)) {
    number = std::move(*misplaced);
    return FloatParse::Misgrouped;
  }
  // Percent signs go first, then group separators, then surrounding blanks.
  number = TrimText(StripGrouping(StripPercent(text), options));
  if (number.empty()) return FloatParse::NoNumber;
  // Parentheses and leading or trailing '-' are removed here; for example "(12)" becomes "12" with
  // negative set.
  const bool negative = StripNegativeMarks(number);
  // Drop what typing leaves unfinished: an exponent mark, a sign, a decimal separator.
  while (!number.empty()) {
    // Loops because trimming can expose another unfinished mark: "1.5e-" becomes "1.5e" and then
    // "1.5".
    const char16_t last = number.back();
    if (last != u'+' && last != u'-' && last != u'E' && last != u'e' &&
        last != options.DecimalSeparator)
      break;
    number.pop_back();
    number = TrimText(number);
  }
  // Text made only of such marks, or only of negative marks, holds no number.
  if (number.empty()) return FloatParse::NoNumber;
  Extended parsed = 0;
  if (!ReadPlainFloat(number, options.DecimalSeparator, parsed)) return FloatParse::Rejected;
  // The negative marks removed earlier flip the sign of what ReadPlainFloat read.
  value = negative ? -parsed : parsed;
  return FloatParse::Found;
}

[[noreturn]] void ThrowNotAFloat(const String& text) {
  throw EConvertError("'" + ToUtf8(text) + "' is not a valid floating point value");
}

// The float, or nothing when the text holds none or is rejected; raises with the option on.
std::optional<Extended> ReadFloat(const String& text, const ConvertOptions& options) {
  Extended value = 0;
  String number;
  // NoNumber reports the caller's text, Rejected the cleaned text, and Misgrouped the prepared
  // message.
  switch (ParseTolerant(text, value, options, number)) {
    case FloatParse::Found:
      return value;
    case FloatParse::NoNumber:
      if (options.RaiseConversionErrors) ThrowNotAFloat(text);
      return std::nullopt;
    case FloatParse::Rejected:
      if (options.RaiseConversionErrors) ThrowNotAFloat(number);
      return std::nullopt;
    case FloatParse::Misgrouped:
      if (options.RaiseConversionErrors) throw EConvertError(ToUtf8(number));
      return std::nullopt;
  }
  // Reached only for a value outside the four enumerators.
  return std::nullopt;
}

// The platform's integer reader: an optional sign and decimal digits, within 64 bits.
std::optional<std::int64_t> ReadInteger(const String& text, const ConvertOptions& options) {
  // Thousand separators are removed and the text trimmed; decimal separators, percent signs and
  // brackets stay, so they make the read fail.
  const String number = StripThousandSeparators(text, true, options);
  std::size_t i = 0;
  const bool negative = !number.empty() && number[0] == u'-';
  if (!number.empty() && (number[0] == u'-' || number[0] == u'+')) ++i;
  if (i == number.size()) return std::nullopt;
  std::uint64_t magnitude = 0;
  // The negative side admits one more, since the int64 minimum has magnitude 2^63.
  const std::uint64_t limit = negative ? 9223372036854775808ULL : 9223372036854775807ULL;
  for (; i < number.size(); ++i) {
    const char16_t c = number[i];
    if (c < u'0' || c > u'9') return std::nullopt;
    const unsigned digit = c - u'0';
    // Tests magnitude * 10 + digit > limit without overflowing; against the positive limit,
    // magnitude 922337203685477580 takes digit 7 but not 8.
    if (magnitude > (limit - digit) / 10) return std::nullopt;
    magnitude = magnitude * 10 + digit;
  }
  // Unsigned negation relies on two's-complement conversion so that magnitude 2^63 maps to the
  // int64 minimum.
  return negative ? static_cast<std::int64_t>(0 - magnitude) : static_cast<std::int64_t>(magnitude);
}

std::int64_t ClampedInteger(const String& text, std::int64_t low, std::int64_t high,
                            const ConvertOptions& options) {
  // Unreadable text, including values outside 64 bits, becomes 0 before clamping, so "300" gives
  // 255 for a byte but "99999999999999999999" gives 0.
  return std::clamp(ReadInteger(text, options).value_or(0), low, high);
}

}  // namespace

String StripThousandSeparators(const String& text, const ConvertOptions& options) {
  return StripChar(text, options.ThousandSeparator);
}

String StripThousandSeparators(const String& text, bool trim, const ConvertOptions& options) {
  const String stripped = StripThousandSeparators(text, options);
  return trim ? TrimText(stripped) : stripped;
}

// Rejected and misgrouped text always throw, whatever RaiseConversionErrors says; text with no
// number returns false with value 0.
bool ParseFloatText(const String& text, Extended& value, const ConvertOptions& options) {
  String number;
  const FloatParse result = ParseTolerant(text, value, options, number);
  if (result == FloatParse::Rejected) ThrowNotAFloat(number);
  if (result == FloatParse::Misgrouped) throw EConvertError(ToUtf8(number));
  return result == FloatParse::Found;
}

// Gives 0 when nothing is read and errors are not raised.
Extended TextToFloat(const String& text, const ConvertOptions& options) {
  return ReadFloat(text, options).value_or(0);
}

Extended TextToFloatDef(const String& text, Extended defaultValue, const ConvertOptions& options) {
  return ReadFloat(text, options).value_or(defaultValue);
}

double TextToDoubleDef(const String& text, double defaultValue, const ConvertOptions& options) {
  const Extended value = TextToFloatDef(text, defaultValue, options);
  // The bounds sit slightly inside the double maximum, so values just under that maximum also
  // return the default.
  if (value > 1.7e308L || value < -1.7e308L) return defaultValue;
  return static_cast<double>(value);
}

std::int64_t TextToInt64(const String& text, const ConvertOptions& options) {
  return ReadInteger(text, options).value_or(0);
}

// Out-of-range values clamp to the int32 bounds, while TextToIntDef returns its default instead.
std::int32_t TextToInt(const String& text, const ConvertOptions& options) {
  return static_cast<std::int32_t>(ClampedInteger(text, std::numeric_limits<std::int32_t>::min(),
                                                  std::numeric_limits<std::int32_t>::max(),
                                                  options));
}

std::int32_t TextToIntDef(const String& text, std::int32_t defaultValue,
                          const ConvertOptions& options) {
  const std::optional<std::int64_t> value = ReadInteger(text, options);
  if (!value || *value < std::numeric_limits<std::int32_t>::min() ||
      *value > std::numeric_limits<std::int32_t>::max())
    return defaultValue;
  return static_cast<std::int32_t>(*value);
}

// Negative text reads as 0 and anything over 65535 as 65535.
std::uint16_t TextToWord(const String& text, const ConvertOptions& options) {
  return static_cast<std::uint16_t>(ClampedInteger(text, 0, 65535, options));
}

std::uint8_t TextToByte(const String& text, const ConvertOptions& options) {
  return static_cast<std::uint8_t>(ClampedInteger(text, 0, 255, options));
}

}  // namespace numora
