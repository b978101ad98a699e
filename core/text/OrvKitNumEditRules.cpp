/*
 * Turns numeric edit values into display text and reads typed text back for float, percent and
 * integer edits, through ConvertOptions built from the edit's format with conversion errors off.
 * The full-accuracy readers compare the typed text with the text the current value would show and
 * return nothing when they match, so an untouched field keeps its exact value. Keystroke
 * filtering, live regrouping with caret adjustment, decimal-count checks and bounded spin steps
 * support typing in the edit.
 */
#include "core/text/OrvKitNumEditRules.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/text/OrvKitConvert.h"

namespace numora {

namespace {

ConvertOptions OptionsOf(const NumEditFormat& f, bool showPlusSign) {
  ConvertOptions o;
  o.DecimalSeparator = f.DecimalSeparator;
  o.ThousandSeparator = f.ThousandSeparator;
  o.BlankWhenZero = f.BlankWhenZero;
  o.ShowPlusSign = showPlusSign;
  // With errors off, each read here yields 0 for unreadable text rather than throwing.
  o.RaiseConversionErrors = false;
  return o;
}

String FormatNumber(Extended x, const NumEditFormat& f, const ConvertOptions& o) {
  // Digits beyond ExactDecimals are written as zeros: Decimals 4 and ExactDecimals 2 turn 1.5 into
  // "1.50" plus "00".
  if (f.ExactDecimals >= 0 && f.Decimals > f.ExactDecimals) {
    NumEditFormat exact = f;
    exact.Decimals = f.ExactDecimals;
    exact.ExactDecimals = -1;
    String t = FormatNumber(x, exact, o);
    // Trimmed, blank or exponent text is returned at the exact precision without padding.
    if (f.Trim || t.empty() || t.find(u'E') != String::npos) return t;
    // A separator is added first so that the appended zeros become decimals.
    if (f.ExactDecimals == 0) t += o.DecimalSeparator;
    return t.append(static_cast<std::size_t>(f.Decimals - f.ExactDecimals), u'0');
  }
  if (f.Group) {
    return f.Trim ? FloatToGroupedTrimmedText(x, f.Decimals, f.Lakh, o)
                  : FloatToGroupedText(x, f.Decimals, f.Lakh, o);
  }
  return f.Trim ? FloatToTrimmedText(x, f.Decimals, o) : FloatToFixedText(x, f.Decimals, o);
}

// Pads behind a leading sign, which stays in front of the zeros.
String PadSigned(const String& text, int maxLength) {
  if (!text.empty() && (text[0] == u'-' || text[0] == u'+')) {
    // For example "-12" at length 5 gives "-0012".
    return text.substr(0, 1) + PadLeft(text.substr(1), maxLength - 1, u'0');
  }
  return PadLeft(text, maxLength, u'0');
}

}  // namespace

String ComparisonPrefix(TOrvComparisonType type) {
  switch (type) {
    case TOrvComparisonType::ecEqual:
      return u"= ";
    case TOrvComparisonType::ecNotEqual:
      return u"<> ";
    case TOrvComparisonType::ecGreater:
      return u"> ";
    case TOrvComparisonType::ecGreaterEq:
      return u">= ";
    case TOrvComparisonType::ecLess:
      return u"< ";
    case TOrvComparisonType::ecLessEq:
      return u"<= ";
  }
  // Reached only for a value outside the listed enumerators.
  return u"= ";
}

String StripComparisonPrefix(const String& text, TOrvComparisonType& type) {
  if (text.size() >= 2) {
    const String two = text.substr(0, 2);
    // Two-character marks are tried first so "<=" is not read as "<" followed by "=".
    if (two == u"<>" || two == u"<=" || two == u">=") {
      type = two == u"<>"   ? TOrvComparisonType::ecNotEqual
             : two == u"<=" ? TOrvComparisonType::ecLessEq
                            : TOrvComparisonType::ecGreaterEq;
      return TrimText(text.substr(2));
    }
  }
  if (!text.empty() && (text[0] == u'=' || text[0] == u'>' || text[0] == u'<')) {
    type = text[0] == u'='   ? TOrvComparisonType::ecEqual
           : text[0] == u'>' ? TOrvComparisonType::ecGreater
                             : TOrvComparisonType::ecLess;
    return TrimText(text.substr(1));
  }
  // Without a mark, type is left unchanged and the text is returned untrimmed.
  return text;
}

String FloatEditValueToText(Extended x, const NumEditFormat& f) {
  const ConvertOptions o = OptionsOf(f, false);
  // The magnitude is formatted so the sign, brackets or plus are placed here, after any zero
  // padding.
  String t = FormatNumber(std::fabs(x), f, o);
  if (f.BlankWhenZero && t.empty()) return {};
  const bool negative = x < 0;
  const bool plus = x > 0 && f.ShowPosSign;
  if (f.ZeroPad && f.MaxLength > 0) {
    // One place is kept for a '-' or '+'; brackets add two characters but reserve one.
    t = PadLeft(t, (negative || plus) ? f.MaxLength - 1 : f.MaxLength, u'0');
  }
  if (negative) {
    t = f.NegAsBrackets ? u"(" + t + u")" : u"-" + t;
  } else if (plus) {
    t = u"+" + t;
  }
  // The prefix goes outside the padding.
  if (f.ShowComparisonType) t = ComparisonPrefix(f.Comparison) + t;
  return t;
}

String PercentEditValueToText(Extended x, const NumEditFormat& f) {
  const ConvertOptions o = OptionsOf(f, f.ShowPosSign);
  // Here the formatter places the sign itself.
  String t = FormatNumber(x, f, o);
  if (f.BlankWhenZero && t.empty()) return {};
  // The percent sign is added before padding and counts toward MaxLength.
  if (f.ShowPercent) t += u'%';
  if (f.ZeroPad && f.MaxLength > 0) t = PadSigned(t, f.MaxLength);
  return t;
}

String IntEditValueToText(std::int64_t value, const NumEditFormat& f) {
  const ConvertOptions o = OptionsOf(f, f.ShowPosSign);
  String t = f.Group ? Int64ToGroupedText(value, f.Lakh, o) : Int64ToText(value, o);
  // Empty text is not padded.
  if (!t.empty() && f.ZeroPad && f.MaxLength > 0) t = PadSigned(t, f.MaxLength);
  return t;
}

std::optional<Extended> FloatEditReadText(const FloatEditReadInput& in, const NumEditFormat& f) {
  const ConvertOptions o = OptionsOf(f, false);
  // Without full accuracy a value always comes back, scaled.
  if (!in.FullAccuracy) {
    const Extended x = in.Converted ? *in.Converted : TextToFloat(in.Text, o);
    return x * in.Scale;
  }
  // The shown text of the current value carries the prefix; the typed text has lost it.
  String shown = in.Shown;
  if (f.ShowComparisonType) {
    TOrvComparisonType ignored = f.Comparison;
    shown = StripComparisonPrefix(TrimText(shown), ignored);
  }
  if (in.Original && !in.Converted) {
    String originalShown = in.OriginalShown;
    if (f.ShowComparisonType) {
      TOrvComparisonType ignored = f.Comparison;
      originalShown = StripComparisonPrefix(TrimText(originalShown), ignored);
    }
    // Retyping the original value's text brings back that exact value, unscaled, unless it also
    // matches the current shown text.
    if (in.Text == originalShown && in.Text != shown) return *in.Original;
  }
  if (in.Converted) {
    NumEditFormat plain = f;
    plain.ShowComparisonType = false;
    // A converted value whose text matches the shown text means no change.
    if (FloatEditValueToText(*in.Converted, plain) != shown) return *in.Converted * in.Scale;
    return std::nullopt;
  }
  // Unchanged text returns nothing, so the caller keeps its current value.
  if (in.Text != shown) return TextToFloat(in.Text, o) * in.Scale;
  return std::nullopt;
}

std::optional<Extended> PercentEditReadText(const String& text, Extended current, bool fullAccuracy,
                                            const NumEditFormat& f,
                                            std::optional<Extended> original) {
  // The current value is checked first, so when current and original format alike nothing is
  // returned.
  if (fullAccuracy && text == PercentEditValueToText(current, f)) return std::nullopt;
  if (fullAccuracy && original && text == PercentEditValueToText(*original, f)) return *original;
  return TextToFloat(text, OptionsOf(f, false));
}

std::int64_t IntEditReadText(const String& text, char16_t thousandSeparator) {
  ConvertOptions o;
  o.ThousandSeparator = thousandSeparator;
  // Only the thousand separator is taken from the edit; unreadable text gives 0.
  return TextToInt64(text, o);
}

bool NumEditIsValidChar(char16_t c, const NumEditCharRules& r) {
  using K = TOrvNumEditKind;
  if (c >= u'0' && c <= u'9') return true;
  // '+' is accepted for every kind.
  if (c == u'+') return true;
  if (c == r.ThousandSeparator && r.AllowThouSepInput) return true;
  const bool real = r.Kind == K::nekPosFloat || r.Kind == K::nekFloat || r.Kind == K::nekPercent;
  if (real && c == r.DecimalSeparator && r.AllowDecSepInput) return true;
  const bool signedKind = r.Kind == K::nekInt || r.Kind == K::nekFloat || r.Kind == K::nekPercent;
  if (signedKind && c == u'-' && r.AllowNegInput) return true;
  if (r.Kind == K::nekPercent && c == u'%') return true;
  if ((r.Kind == K::nekPosFloat || r.Kind == K::nekFloat) && r.ShowComparisonType &&
      (c == u'<' || c == u'=' || c == u'>')) {
    return true;
  }
  if (r.Kind == K::nekFloat && r.AllowNegInput && r.NegAsBrackets && (c == u'(' || c == u')')) {
    return true;
  }
  return false;
}

int FloatSign(Extended v) {
  if (v < 0) return -1;
  if (v > 0) return 1;
  // NaN fails both tests and gives 0.
  return 0;
}

bool ForceDecimalsRefuses(const String& text, int caret, int decimals, char16_t decimalSeparator) {
  // p is the 1-based position of the first separator, so text.size() - p counts the characters
  // after it; with "1.23" and decimals 2, p = 2 and 2 >= 2, refusing whenever caret > 2.
  const int p = CharPos(decimalSeparator, text);
  if (p <= 0 || caret <= p) return false;
  return static_cast<int>(text.size()) - p >= decimals;
}

std::optional<LiveGroupResult> LiveGroup(const String& text, int caret, bool lakh,
                                         char16_t decimalSeparator, char16_t thousandSeparator) {
  ConvertOptions o;
  o.DecimalSeparator = decimalSeparator;
  o.ThousandSeparator = thousandSeparator;
  String grouped = StripChar(text, thousandSeparator);
  // Grouping is rebuilt from scratch, so separators typed in the wrong place are moved.
  if (!grouped.empty()) grouped = InsertThousandSeparators(grouped, lakh, o);
  if (grouped == text) return std::nullopt;
  // The caret shifts by the change in length: with ',' as separator, "1234" with caret 4 becomes
  // "1,234" with caret 5, clamped to the new text.
  const int moved = caret + static_cast<int>(grouped.size()) - static_cast<int>(text.size());
  return LiveGroupResult{grouped, std::clamp(moved, 0, static_cast<int>(grouped.size()))};
}

bool DecimalsComplete(const String& text, int decimals, char16_t decimalSeparator) {
  const int p = CharPos(decimalSeparator, text);
  // Without a separator p is 0 and the decimals are never complete.
  return p > 0 && static_cast<int>(text.size()) - p >= decimals;
}

std::int64_t SpinStepUp(std::int64_t v, std::int64_t step, std::int64_t min, std::int64_t max,
                        bool wrap) {
  std::int64_t next = 0;
  // An overflowing or too-large step stops at max; with wrap, only a value already at max jumps to
  // min, so v = 9, step 2, max 10 gives 10, then min on the next step.
  if (__builtin_add_overflow(v, step, &next) || next > max) return (wrap && v == max) ? min : max;
  return next;
}

std::int64_t SpinStepDown(std::int64_t v, std::int64_t step, std::int64_t min, std::int64_t max,
                          bool wrap) {
  std::int64_t next = 0;
  // Mirrors SpinStepUp: stops at min, wrapping to max only from min.
  if (__builtin_sub_overflow(v, step, &next) || next < min) return (wrap && v == min) ? max : min;
  return next;
}

}  // namespace numora
