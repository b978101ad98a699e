// Feeds arbitrary text to the number readers, and checks that what the formatters write
// reads back.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "core/Error.h"
#include "core/text/OrvKitConvert.h"

using namespace numora;

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // The first byte picks separators and options; the rest is the text, read as UTF-16 by
  // Latin-1 widening so every byte value is a character.
  const std::uint8_t control = data[0];
  ConvertOptions options;
  if (control & 1) {
    options.DecimalSeparator = u',';
    options.ThousandSeparator = (control & 2) ? u'.' : u' ';
  }
  options.BlankWhenZero = control & 4;
  options.ShowPlusSign = control & 8;
  const bool lakh = control & 16;
  const String text(data + 1, data + size);

  const Extended value = TextToFloat(text, options);
  Check(std::isfinite(value));
  const Extended fallback = TextToFloatDef(text, 42, options);
  Check(fallback == value || (value == 0 && fallback == 42));
  const double bounded = TextToDoubleDef(text, 42, options);
  Check(std::isfinite(bounded));
  Extended parsed = 0;
  try {
    if (!ParseFloatText(text, parsed, options)) Check(parsed == 0);
  } catch (const EConvertError&) {
  }
  ConvertOptions raising = options;
  raising.RaiseConversionErrors = true;
  try {
    Check(TextToFloat(text, raising) == value);
  } catch (const EConvertError&) {
  }

  const std::int64_t i64 = TextToInt64(text, options);
  const std::int32_t i32 = TextToInt(text, options);
  Check(i32 == (i64 < INT32_MIN ? INT32_MIN : i64 > INT32_MAX ? INT32_MAX : i64));
  TextToIntDef(text, 7, options);
  TextToWord(text, options);
  TextToByte(text, options);
  InsertThousandSeparators(text, lakh, options);

  // What the formatters write must read back as the rounded value.
  const int decimals = (control >> 5) % 7;
  const String grouped = FloatToGroupedTrimmedText(value, decimals, lakh, options);
  if (std::fabs(value) < 1e15L) {
    Check(TextToFloat(grouped, options) ==
          TextToFloat(FloatToFixedText(value, decimals, options), options));
  }
  const String exponent = FloatToExponentText(value, decimals, options);
  if (!exponent.empty()) Check(std::isfinite(TextToFloat(exponent, options)));
  Check(TextToInt64(Int64ToGroupedText(i64, lakh, options), options) == i64 ||
        (options.BlankWhenZero && i64 == 0));
  return 0;
}
