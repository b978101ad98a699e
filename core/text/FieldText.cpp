/*
 * Writes a field's value with just enough decimals, and the refusal of an out-of-range whole
 * number.
 */
#include "core/text/FieldText.h"

#include <algorithm>

namespace numora {

String FloatToPreciseText(Extended value, int minDecimals, int maxDecimals, bool lakh,
                          const ConvertOptions& options) {
  maxDecimals = std::clamp(maxDecimals, 0, 18);
  int decimals = std::clamp(minDecimals, 0, maxDecimals);
  const Extended full = ShownValue(value, maxDecimals);
  while (decimals < maxDecimals && ShownValue(value, decimals) != full) ++decimals;
  return FloatToGroupedText(value, decimals, lakh, options);
}

String OutOfRangeText(const String& typed, const String& what, std::int64_t min, std::int64_t max) {
  // Default options, so that a bound of 0 is never blank and a positive bound gets no "+".
  const ConvertOptions plain;
  return u"'" + TrimText(typed) + u"' is not " + what + u" from " + Int64ToText(min, plain) +
         u" to " + Int64ToText(max, plain);
}

}  // namespace numora
