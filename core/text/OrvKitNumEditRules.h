#pragma once

#include <cstdint>
#include <optional>

#include "core/Types.h"

namespace numora {

enum class TOrvSeparatorStyle { essNone, essExit, essAuto };
enum class TOrvComparisonType { ecEqual, ecNotEqual, ecGreater, ecGreaterEq, ecLess, ecLessEq };
enum class TOrvBoundsValidationtype { evtNone, evtBelowLower, evtAboveUpper };

// The prefix shown for a comparison, trailing blank included ("= ", "<> ", ...).
String ComparisonPrefix(TOrvComparisonType type);

// Removes a leading comparison mark from an already trimmed text; the type is set only when a
// mark was found.
String StripComparisonPrefix(const String& text, TOrvComparisonType& type);

// How a numeric edit formats its value; the widget fills it from its properties.
struct NumEditFormat {
  int Decimals = 4;  // 0 to 18
  // Decimals the value really holds (money: 4); places past them show zeros, never the noise
  // of the binary value. -1: as many as asked for.
  int ExactDecimals = -1;
  bool Trim = false;
  bool Group = false;
  bool Lakh = false;
  bool ShowPosSign = false;
  bool BlankWhenZero = false;
  bool ZeroPad = false;
  int MaxLength = 0;
  bool NegAsBrackets = false;  // float edits only
  bool ShowComparisonType = false;
  TOrvComparisonType Comparison = TOrvComparisonType::ecEqual;
  bool ShowPercent = false;  // percent edits only
  char16_t DecimalSeparator = u'.';
  char16_t ThousandSeparator = u',';
};

// Text of a real value in a float edit: the digits of |x|, padding, then the sign as "-",
// brackets or "+", then the comparison prefix.
String FloatEditValueToText(Extended x, const NumEditFormat& format);

// Text of a percentage: the value with its own sign, "%" and padding behind the sign.
String PercentEditValueToText(Extended x, const NumEditFormat& format);

// Text of an integer edit (Decimals, Trim, brackets and comparison are not used).
String IntEditValueToText(std::int64_t value, const NumEditFormat& format);

// Reads a float edit's text. `shown` is the text the edit would show for its current value
// (used only with full accuracy); `converted` is what a custom parser made of the text, if
// one is installed. Answers the new stored value, or nothing when the value is to be kept.
struct FloatEditReadInput {
  String Text;  // trimmed, comparison prefix removed
  Extended Current = 0;
  Extended Scale = 1;
  bool FullAccuracy = false;
  String Shown;
  std::optional<Extended> Converted;
  // The value when editing began and its text: retyping that text exactly brings it back.
  std::optional<Extended> Original;
  String OriginalShown;
};
std::optional<Extended> FloatEditReadText(const FloatEditReadInput& in,
                                          const NumEditFormat& format);

// Percent edits: the stored value is the number shown. With full accuracy an unchanged text
// keeps the current value, and the text of `original` (the value when editing began) gives it
// back.
std::optional<Extended> PercentEditReadText(const String& text, Extended current, bool fullAccuracy,
                                            const NumEditFormat& format,
                                            std::optional<Extended> original = std::nullopt);

std::int64_t IntEditReadText(const String& text, char16_t thousandSeparator);

// Which printable characters an edit of a kind takes.
enum class TOrvNumEditKind { nekPos, nekInt, nekPosFloat, nekFloat, nekPercent };
struct NumEditCharRules {
  TOrvNumEditKind Kind = TOrvNumEditKind::nekFloat;
  bool AllowThouSepInput = true;
  bool AllowDecSepInput = true;
  bool AllowNegInput = true;
  bool ShowComparisonType = false;
  bool NegAsBrackets = false;
  char16_t DecimalSeparator = u'.';
  char16_t ThousandSeparator = u',';
};
bool NumEditIsValidChar(char16_t c, const NumEditCharRules& rules);

// -1, 0 or +1 as the colours see the value.
int FloatSign(Extended v);

// Whether a digit typed at `caret` (characters before it) would exceed the decimals.
bool ForceDecimalsRefuses(const String& text, int caret, int decimals, char16_t decimalSeparator);

// Regrouping while typing: the new text and caret, or nothing when the text stays.
struct LiveGroupResult {
  String Text;
  int Caret = 0;
};
std::optional<LiveGroupResult> LiveGroup(const String& text, int caret, bool lakh,
                                         char16_t decimalSeparator, char16_t thousandSeparator);

// Whether the decimals typed so far fill DecimalPlaces (AutoAdvDecimals).
bool DecimalsComplete(const String& text, int decimals, char16_t decimalSeparator);

// Stepping a spin value within [min, max], in 64 bits so no intermediate wraps round.
std::int64_t SpinStepUp(std::int64_t v, std::int64_t step, std::int64_t min, std::int64_t max,
                        bool wrap);
std::int64_t SpinStepDown(std::int64_t v, std::int64_t step, std::int64_t min, std::int64_t max,
                          bool wrap);

}  // namespace numora
