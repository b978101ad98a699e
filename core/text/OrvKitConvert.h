#pragma once

#include <bitset>
#include <cstdint>
#include <string_view>

#include "core/Types.h"

namespace numora {

// The process-wide conversion options, with their start values.
struct ConvertFlags {
  bool BlankWhenZero = false;
  bool ShowPlusSign = false;
  bool RaiseConversionErrors = false;
};

ConvertFlags& GlobalConvertFlags();

// Swaps the process-wide flags for the lifetime of the guard and restores them on every path.
class ScopedConvertFlags {
 public:
  explicit ScopedConvertFlags(const ConvertFlags& temporary) : fSaved(GlobalConvertFlags()) {
    GlobalConvertFlags() = temporary;
  }
  ~ScopedConvertFlags() { GlobalConvertFlags() = fSaved; }
  ScopedConvertFlags(const ScopedConvertFlags&) = delete;
  ScopedConvertFlags& operator=(const ScopedConvertFlags&) = delete;

 private:
  ConvertFlags fSaved;
};

// Everything a conversion depends on. Every routine takes one, defaulting to a snapshot of the
// process-wide separators and flags; a control that needs its own takes the snapshot, changes
// a field and passes it, instead of changing and restoring the globals:
//   ConvertOptions o = CurrentConvertOptions();
//   o.BlankWhenZero = true;
//   FloatToGroupedText(v, 2, lakh, o);
struct ConvertOptions {
  char16_t DecimalSeparator = u'.';
  char16_t ThousandSeparator = u',';
  bool BlankWhenZero = false;
  bool ShowPlusSign = false;
  bool RaiseConversionErrors = false;
};

// The separators of GlobalFormatSettings() and the flags of GlobalConvertFlags(), as they are now.
ConvertOptions CurrentConvertOptions();

// ---- Integer to text (empty text for 0 with BlankWhenZero, "+" for > 0 with ShowPlusSign)

String IntToText(std::int32_t value, const ConvertOptions& options = CurrentConvertOptions());
String Int64ToText(std::int64_t value, const ConvertOptions& options = CurrentConvertOptions());
// |value| cut to its leftmost `width` digits (one fewer when a sign is added), zero-padded to
// that length, then the sign; `width` spaces for 0 with BlankWhenZero.
String IntToZeroPaddedText(std::int32_t value, int width,
                           const ConvertOptions& options = CurrentConvertOptions());
String Int64ToGroupedText(std::int64_t value, bool lakh,
                          const ConvertOptions& options = CurrentConvertOptions());

// ---- Float to text. Formatting never raises: any error gives empty text.

// Fixed notation, exactly `decimals` (0 to 18) digits after the decimal separator, at most 18
// significant digits; an integer part of more than 18 digits comes out in scientific notation.
String FloatToFixedText(Extended value, int decimals,
                        const ConvertOptions& options = CurrentConvertOptions());
// FloatToFixedText without trailing zeros and a trailing decimal separator (decimals > 0).
String FloatToTrimmedText(Extended value, int decimals,
                          const ConvertOptions& options = CurrentConvertOptions());
// FloatToFixedText with the integer part grouped (thousands, or lakh when `lakh`).
String FloatToGroupedText(Extended value, int decimals, bool lakh,
                          const ConvertOptions& options = CurrentConvertOptions());
String FloatToGroupedTrimmedText(Extended value, int decimals, bool lakh,
                                 const ConvertOptions& options = CurrentConvertOptions());
// Scientific notation with decimals + 1 significant digits, e.g. "1.50E+3"; never a "+" prefix.
String FloatToExponentText(Extended value, int decimals,
                           const ConvertOptions& options = CurrentConvertOptions());

// round(value x 10^decimals) half to even / 10^decimals; 0 when FloatIsZero(value).
Extended RoundToDecimals(Extended value, int decimals);
// The number FloatToFixedText shows at `decimals` decimals: what a field displays, to the digit.
Extended ShownValue(Extended value, int decimals);

// ---- Grouping

// A run of digits with thousand separators inserted (lakh: 12,34,567).
String GroupDigits(const String& digits, bool lakh,
                   const ConvertOptions& options = CurrentConvertOptions());
// Any number text (as it is being typed): existing separators removed, trimmed, and every run
// of digits left of the decimal separator grouped.
String InsertThousandSeparators(const String& text, bool lakh,
                                const ConvertOptions& options = CurrentConvertOptions());

// ---- Text to number

// The tolerant reader: ignores "%" and thousand separators, takes brackets or a leading or
// trailing "-" as negative, drops an unfinished exponent, trailing sign or decimal separator.
// Returns false when the text holds no number (value 0); throws EConvertError
// "'text' is not a valid floating point value" when what is left is not a number.
bool ParseFloatText(const String& text, Extended& value,
                    const ConvertOptions& options = CurrentConvertOptions());

// 0 for no number or a rejected text (EConvertError instead with RaiseConversionErrors).
Extended TextToFloat(const String& text, const ConvertOptions& options = CurrentConvertOptions());
// `defaultValue` where TextToFloat would give 0 for want of a number or a rejected text.
Extended TextToFloatDef(const String& text, Extended defaultValue,
                        const ConvertOptions& options = CurrentConvertOptions());
// TextToFloatDef, and `defaultValue` beyond +-1.7e308.
double TextToDoubleDef(const String& text, double defaultValue,
                       const ConvertOptions& options = CurrentConvertOptions());

// The integer readers never raise: 0 (or the default) when the text is not an integer.
std::int64_t TextToInt64(const String& text,
                         const ConvertOptions& options = CurrentConvertOptions());
// Clamped to the 32-bit range.
std::int32_t TextToInt(const String& text, const ConvertOptions& options = CurrentConvertOptions());
// `defaultValue` for an invalid text or a value outside the 32-bit range.
std::int32_t TextToIntDef(const String& text, std::int32_t defaultValue,
                          const ConvertOptions& options = CurrentConvertOptions());
// Clamped to 0..65535 and 0..255.
std::uint16_t TextToWord(const String& text,
                         const ConvertOptions& options = CurrentConvertOptions());
std::uint8_t TextToByte(const String& text,
                        const ConvertOptions& options = CurrentConvertOptions());

// ---- Stripping and testing

// Characters 0 to 255; characters above 255 are never members.
using CharSet = std::bitset<256>;
CharSet CharSetOf(std::u16string_view chars);
CharSet CharSetRange(char16_t first, char16_t last);
bool InCharSet(char16_t c, const CharSet& set);

// Removes control characters and spaces (codes up to 32) at both ends.
String TrimText(const String& text);

String StripChar(const String& text, char16_t c);
String StripThousandSeparators(const String& text,
                               const ConvertOptions& options = CurrentConvertOptions());
// Also trims both ends when `trim`.
String StripThousandSeparators(const String& text, bool trim,
                               const ConvertOptions& options = CurrentConvertOptions());
String StripPercent(const String& text);
// Removes brackets and leading/trailing "-" (trimming around each step); true when any was
// removed, that is when the number is negative.
bool StripNegativeMarks(String& text);
// False for empty text.
bool AllCharsInSet(const String& text, const CharSet& set);
bool IsAllDigits(const String& text);

// ---- Small text routines (positions are 1-based)

// Case by the system's rules (Latin-1, Latin Extended-A, Greek and Cyrillic letters).
char16_t UpCaseChar(char16_t c);
char16_t LowCaseChar(char16_t c);
// Plain form: a to z only.
String UpperText(const String& text);
String AnsiUpperText(const String& text);
String AnsiLowerText(const String& text);
// Lower-cases, then upper-cases each letter that starts the text or follows a separator.
String ProperText(const String& text);

// Position of `c` at or after `start` (below 1 counts as 1); 0 when absent.
int CharPos(char16_t c, const String& text, int start = 1);
// Position of the n-th occurrence at or after `start`; 0 when absent or n <= 0.
int CharPosNth(char16_t c, const String& text, int n, int start = 1);
String FillText(char16_t c, int count);
String BlankText(int count);
String LeftText(const String& text, int count);
String RightText(const String& text, int count);
// The characters after position `position`.
String RightAfter(const String& text, int position);
// Before the first `c` (empty when absent or first).
String LeftTillChar(const String& text, char16_t c);
// After the first `c` (empty when absent).
String RightAfterChar(const String& text, char16_t c);
String PadLeft(const String& text, int length, char16_t pad = u' ');
String StripTrailingChar(const String& text, char16_t c);
String ReplaceChar(const String& text, char16_t from, char16_t to);

}  // namespace numora
