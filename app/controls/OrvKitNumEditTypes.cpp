// The concrete numeric edits: integers, reals and percentages.
#include <cmath>

#include "app/controls/OrvKitNumEdit.h"
#include "app/platform/RegionalSettings.h"
#include "core/text/OrvKitConvert.h"

namespace numora {

namespace {

// Three-way sign: -5 gives -1, 0 gives 0, 7 gives 1.
int IntSign(std::int64_t v) {
  return v < 0 ? -1 : (v > 0 ? 1 : 0);
}

Extended WithSign(Extended v, bool negative) {
  // Flips only a value of the wrong sign: (-3, false) gives 3, (3, false) stays 3, and 0 stays 0
  // either way.
  return (negative ? v > 0 : v < 0) ? -v : v;
}

ConvertOptions SeparatorsOf(char16_t decimal, char16_t thousands) {
  ConvertOptions o;
  o.DecimalSeparator = decimal;
  o.ThousandSeparator = thousands;
  // Blank-when-zero and the plus sign are off, so a bound or value of zero is written and read as
  // a plain "0".
  o.BlankWhenZero = false;
  o.ShowPlusSign = false;
  return o;
}

const QString kBelow = QStringLiteral("Your entered Value is below the acceptable limit of ");
const QString kAbove = QStringLiteral("Your entered Value is above the acceptable limit of ");

}  // namespace

// ---- TOrvPosEdit, TOrvIntEdit

TOrvPosEdit::TOrvPosEdit(QWidget* parent) : TOrvBaseNumericEdit(parent) {
  // The empty edit shows its initial value 0 at once.
  Display();
}

std::int32_t TOrvPosEdit::AsInteger() {
  // Keeps the low 32 bits through an unsigned cast: 4294967301 gives 5 and 4294967295 gives -1.
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(AsInt64()));
}

std::uint32_t TOrvPosEdit::AsLongWord() {
  return static_cast<std::uint32_t>(AsInt64());
}

std::int64_t TOrvPosEdit::AsInt64() {
  // The text is read first, so typed digits count before the field is left.
  ConvertText();
  return fIntValue;
}

void TOrvPosEdit::SetAsInt64(std::int64_t value) {
  StoreValueAndShow(fIntValue, value);
}

void TOrvPosEdit::Display() {
  if (fNull) {
    TOrvBaseEdit::Display();
    return;
  }
  // The value is remembered beside its text, so ConvertText gives it back unread while the text
  // stays as shown.
  ShowValueText(ToQString(IntEditValueToText(fIntValue, BaseFormat())),
                static_cast<Extended>(fIntValue));
}

void TOrvPosEdit::ConvertText() {
  if (fNull) {
    fIntValue = 0;
  } else if (const auto shown = ShownValue()) {
    // An untouched text gives back the stored value itself.
    fIntValue = static_cast<std::int64_t>(*shown);
  } else {
    const String t = FromQString(Text());
    // Typed text is read with the edit's thousands separator.
    fIntValue = IntEditReadText(t, ThouSep());
    if (fOnConvert) {
      // Only a whole number in 64 bits is taken; anything else keeps the value.
      Extended x = static_cast<Extended>(fIntValue);
      fOnConvert(this, ToQString(t), x);
      // A handler result of 12.5 or 1e19 leaves the value read from the text.
      if (x == std::trunc(x) && std::fabs(x) < 9.2e18L) fIntValue = static_cast<std::int64_t>(x);
    }
  }
  // The sign is updated after every reading, so OnSignChange sees the current one.
  SetSign(IntSign(fIntValue));
}

void TOrvPosEdit::ForceSign(bool negative) {
  if (negative ? fIntValue > 0 : fIntValue < 0) fIntValue = -fIntValue;
}

void TOrvPosEdit::CheckBounds() {
  if (!BoundsEnabled()) return;
  // Bounds 1..10: 0 is below, 11 above, 1 and 10 pass; below is tested first.
  fViolation = fIntValue < fBoundLower   ? TOrvBoundsValidationtype::evtBelowLower
               : fIntValue > fBoundUpper ? TOrvBoundsValidationtype::evtAboveUpper
                                         : TOrvBoundsValidationtype::evtNone;
  if (fViolation == TOrvBoundsValidationtype::evtNone) return;
  const bool below = fViolation == TOrvBoundsValidationtype::evtBelowLower;
  const ConvertOptions o = SeparatorsOf(DecSep(), ThouSep());
  // The message ends with the broken bound, written with this edit's separators.
  ReportBounds((below ? kBelow : kAbove) +
               ToQString(IntToText(below ? fBoundLower : fBoundUpper, o)));
}

// ---- TOrvPosFloatEdit, TOrvFloatEdit

TOrvPosFloatEdit::TOrvPosFloatEdit(QWidget* parent) : TOrvBaseNumericEdit(parent) {
  Display();
}

NumEditFormat TOrvPosFloatEdit::Format() const {
  NumEditFormat f = BaseFormat();
  // All digits only while writable, entered and with both full-accuracy flags on; then 18 places,
  // trimmed, so 0.125 shows as "0.125", not with 15 zeros after it.
  const bool fullEdit = !fReadOnly && fEditFocus && fFullAccuracy && fFullAccuracyEdit;
  if (fullEdit) f.Decimals = 18;
  f.Trim = fullEdit || fTrim;
  f.NegAsBrackets = EffNegAsBrackets();
  f.ShowComparisonType = fShowComparison;
  f.Comparison = fComparison;
  return f;
}

QString TOrvPosFloatEdit::ValueToText(Extended x) const {
  return ToQString(FloatEditValueToText(x, Format()));
}

Extended TOrvPosFloatEdit::ScaledValue() const {
  // Guards the division; SetScale never stores 0 anyway.
  return fScale == 0 ? 0 : fFloatValue / fScale;
}

Extended TOrvPosFloatEdit::AsFloat() {
  ConvertText();
  return fFloatValue;
}

Extended TOrvPosFloatEdit::AsScaledFloat() {
  ConvertText();
  return ScaledValue();
}

void TOrvPosFloatEdit::SetAsFloat(Extended value) {
  StoreValueAndShow(fFloatValue, value);
}

void TOrvPosFloatEdit::SetScale(Extended value) {
  value = std::fabs(value);
  // The sign is dropped and zero becomes 1: -100 becomes 100, 0 becomes 1.
  if (value == 0) value = 1;
  SetDisplayProperty(fScale, value);
}

void TOrvPosFloatEdit::SetFullAccuracy(bool value) {
  fFullAccuracy = value;
  // Turning full accuracy off reads the text again at once under the new setting.
  if (!value) ConvertText();
}

void TOrvPosFloatEdit::Display() {
  if (fNull) {
    TOrvBaseEdit::Display();
    return;
  }
  // The text shows V / Scale but the remembered value is V: with scale 1000, V 2500 shows as 2.5
  // and ShownValue gives 2500.
  ShowValueText(ValueToText(ScaledValue()), fFloatValue);
}

void TOrvPosFloatEdit::ConvertText() {
  if (fNull) {
    fFloatValue = 0;
    SetSign(0);
    return;
  }
  // Only with FullAccuracy does an untouched text give back the stored value; otherwise even the
  // shown text is read again.
  if (const auto shown = ShownValue(); shown && fFullAccuracy) {
    fFloatValue = *shown;
    SetSign(FloatSign(fFloatValue));
    return;
  }
  // The format before reading, used to rebuild the text the stored value displays as.
  const NumEditFormat before = Format();
  String t = TrimText(FromQString(Text()));
  // The comparison prefix is removed so only the number is read.
  if (fShowComparison) t = StripComparisonPrefix(t, fComparison);
  FloatEditReadInput in;
  in.Text = t;
  in.Current = fFloatValue;
  in.Scale = fScale;
  // A text that differs from the one shown is read as typed: "88.850" is 88.85 even where
  // 88.8488 was shown as "88.85".
  in.FullAccuracy = false;
  // The text the current value displays as, for the reader to compare the typed text with.
  in.Shown = FloatEditValueToText(ScaledValue(), before);
  if (fOnConvert) {
    // The handler gets the plain reading of the text and may replace it.
    Extended x = TextToFloat(t, SeparatorsOf(DecSep(), ThouSep()));
    fOnConvert(this, ToQString(t), x);
    in.Converted = x;
  }
  // When the reader returns nothing the value stays as it was.
  if (const auto v = FloatEditReadText(in, Format())) fFloatValue = *v;
  SetSign(FloatSign(fFloatValue));
}

void TOrvPosFloatEdit::ForceSign(bool negative) {
  fFloatValue = WithSign(fFloatValue, negative);
}

void TOrvPosFloatEdit::BeforeEnter() {
  // Redisplays at entry with full digits, since focusInEvent has already set fEditFocus.
  if (!fReadOnly && fFullAccuracy && fFullAccuracyEdit) Display();
}

void TOrvPosFloatEdit::CheckBounds() {
  CheckRealBounds(fFloatValue, fBoundLower, fBoundUpper);
}

bool TOrvFloatEdit::EffNegAsBrackets() const {
  // With eutFormat the UI control's bracket setting wins over the edit's own.
  return UsesUICtrl(eutFormat) ? UICtrl()->NegAsBrackets() : fNegAsBrackets;
}

// ---- TOrvPercentEdit

TOrvPercentEdit::TOrvPercentEdit(QWidget* parent) : TOrvBaseNumericEdit(parent) {
  // Percent edits default to 2 decimals instead of 4, set before the first display.
  fDecimals = 2;
  Display();
}

NumEditFormat TOrvPercentEdit::Format() const {
  NumEditFormat f = BaseFormat();
  const bool fullEdit = !fReadOnly && fEditFocus && fFullAccuracy && fFullAccuracyEdit;
  if (fullEdit) f.Decimals = 18;
  f.Trim = fullEdit || fTrim;
  f.ShowPercent = fShowPercent;
  return f;
}

QString TOrvPercentEdit::ValueToText(Extended x) const {
  return ToQString(PercentEditValueToText(x, Format()));
}

Extended TOrvPercentEdit::AsPercentage() {
  ConvertText();
  return fFloatValue;
}

Extended TOrvPercentEdit::AsFloat() {
  ConvertText();
  // Scaled: a stored 12 gives 0.12.
  return fScaled ? fFloatValue / 100 : fFloatValue;
}

void TOrvPercentEdit::SetAsPercentage(Extended value) {
  StoreValueAndShow(fFloatValue, value);
}

void TOrvPercentEdit::SetScaled(bool value) {
  if (value == fScaled) return;
  fScaled = value;
  // Converts the stored percentage so AsFloat is unchanged: unscaled 0.12 becomes 12 when scaled,
  // and AsFloat is 0.12 both times.
  fFloatValue = value ? fFloatValue * 100 : fFloatValue / 100;
  Display();
}

void TOrvPercentEdit::SetFullAccuracy(bool value) {
  fFullAccuracy = value;
  if (!value) ConvertText();
}

void TOrvPercentEdit::Display() {
  if (fNull) {
    TOrvBaseEdit::Display();
    return;
  }
  ShowValueText(ValueToText(fFloatValue), fFloatValue);
}

void TOrvPercentEdit::ConvertText() {
  if (fNull) {
    fFloatValue = 0;
  } else if (const auto shown = ShownValue(); shown && fFullAccuracy) {
    fFloatValue = *shown;
  } else if (fOnConvert) {
    const String t = FromQString(Text());
    Extended x = TextToFloat(t, SeparatorsOf(DecSep(), ThouSep()));
    fOnConvert(this, ToQString(t), x);
    // The handler's result is taken as it is, in place of PercentEditReadText.
    fFloatValue = x;
  } else if (const auto v =
                 PercentEditReadText(FromQString(Text()), fFloatValue, false, Format())) {
    // When the reader returns nothing the value stays as it was.
    fFloatValue = *v;
  }
  SetSign(FloatSign(fFloatValue));
}

void TOrvPercentEdit::ForceSign(bool negative) {
  fFloatValue = WithSign(fFloatValue, negative);
}

void TOrvPercentEdit::BeforeEnter() {
  if (!fReadOnly && fFullAccuracy && fFullAccuracyEdit) Display();
}

void TOrvPercentEdit::CheckBounds() {
  CheckRealBounds(fFloatValue, fBoundLower, fBoundUpper);
}

void TOrvBaseNumericEdit::CheckRealBounds(Extended value, Extended lower, Extended upper) {
  if (!BoundsEnabled()) return;
  // Written as !(value <= upper) so a NaN value counts as above the upper bound.
  fViolation = value < lower       ? TOrvBoundsValidationtype::evtBelowLower
               : !(value <= upper) ? TOrvBoundsValidationtype::evtAboveUpper
                                   : TOrvBoundsValidationtype::evtNone;
  if (fViolation == TOrvBoundsValidationtype::evtNone) return;
  const bool below = fViolation == TOrvBoundsValidationtype::evtBelowLower;
  const ConvertOptions o = SeparatorsOf(DecSep(), ThouSep());
  // The bound is written with fDecimals places and this edit's separators.
  ReportBounds((below ? kBelow : kAbove) +
               ToQString(FloatToFixedText(below ? lower : upper, fDecimals, o)));
}

}  // namespace numora
