#pragma once

#include <cstdint>

#include "core/Types.h"
#include "core/text/OrvKitConvert.h"

namespace numora {

// Texts the pages write about their fields: a value exact enough to type it in again, and the
// refusal of a count out of range.

// FloatToGroupedText with as few decimals from `minDecimals` to `maxDecimals` as show the value
// as `maxDecimals` would: 0.541666... at 2 to 6 is "0.541667", 1 is "1.00".
String FloatToPreciseText(Extended value, int minDecimals, int maxDecimals, bool lakh = false,
                          const ConvertOptions& options = CurrentConvertOptions());

// The refusal of a whole number typed outside its range: "'0' is not a period from 1 to 12",
// `what` naming the kind of number with its article.
String OutOfRangeText(const String& typed, const String& what, std::int64_t min, std::int64_t max);

}  // namespace numora
