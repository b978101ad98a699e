// The numeric edit base: display properties, typing rules and live grouping.
#include "app/controls/OrvKitNumEdit.h"

#include <QKeyEvent>

#include "app/platform/RegionalSettings.h"
#include "core/text/FormatSettings.h"

namespace numora {

// The custom separators start as copies of the global format settings at the time the edit is
// made, so switching CustomSeparators on without setting them keeps those separators even if the
// settings change later.
TOrvBaseNumericEdit::TOrvBaseNumericEdit(QWidget* parent)
    : TOrvBaseEdit(parent),
      fCustomDecimal(GlobalFormatSettings().DecimalSeparator),
      fCustomThousands(GlobalFormatSettings().ThousandSeparator) {}

void TOrvBaseNumericEdit::SetDecimalPlaces(int value) {
  // Held to 0..18: 25 becomes 18 and -1 becomes 0; SetDisplayProperty redisplays only when the
  // clamped value differs from the current one.
  SetDisplayProperty(fDecimals, std::clamp(value, 0, 18));
}

void TOrvBaseNumericEdit::SetAutoAdvDecimals(bool value) {
  fAutoAdvDecimals = value;
  // Turning decimal auto-advance on also turns AutoAdvance on, since HandleKeyUp needs both;
  // turning it off leaves AutoAdvance as it was.
  if (value) SetAutoAdvance(true);
}

void TOrvBaseNumericEdit::SetThousandSeparators(TOrvSeparatorStyle value) {
  SetDisplayProperty(fSeparators, value);
}

void TOrvBaseNumericEdit::SetShowThousandSeparators(bool value) {
  // true maps to essExit, not essAuto, so the live grouping in HandleKeyUp stays off.
  SetThousandSeparators(value ? TOrvSeparatorStyle::essExit : TOrvSeparatorStyle::essNone);
}

char16_t TOrvBaseNumericEdit::DecSep() const {
  // With CustomSeparators off the global settings are read at every call, so a change to them
  // applies from the next conversion.
  return fCustomSeparators ? fCustomDecimal : GlobalFormatSettings().DecimalSeparator;
}

char16_t TOrvBaseNumericEdit::ThouSep() const {
  return fCustomSeparators ? fCustomThousands : GlobalFormatSettings().ThousandSeparator;
}

NumEditFormat TOrvBaseNumericEdit::BaseFormat() const {
  NumEditFormat f;
  f.Decimals = fDecimals;
  f.ExactDecimals = fExactDecimals;
  // Every style but essNone groups the displayed text; essAuto also regroups while typing.
  f.Group = fSeparators != TOrvSeparatorStyle::essNone;
  f.Lakh = fLakh;
  f.ShowPosSign = fShowPosSign;
  f.BlankWhenZero = EffBlankWhenZero();
  f.ZeroPad = fZeroPad;
  f.MaxLength = MaxLength();
  f.DecimalSeparator = DecSep();
  f.ThousandSeparator = ThouSep();
  return f;
}

bool TOrvBaseNumericEdit::IsValidChar(QChar c) const {
  // Control characters such as backspace always pass, so editing keys are never refused.
  if (c.unicode() < 32) return true;
  NumEditCharRules r;
  r.Kind = Kind();
  r.AllowThouSepInput = fAllowThouSepInput;
  r.AllowDecSepInput = fAllowDecSepInput;
  r.AllowNegInput = fAllowNegInput;
  r.ShowComparisonType = ShowsComparison();
  r.NegAsBrackets = EffNegAsBrackets();
  r.DecimalSeparator = DecSep();
  r.ThousandSeparator = ThouSep();
  return NumEditIsValidChar(c.unicode(), r);
}

void TOrvBaseNumericEdit::SignChanged() {
  Q_EMIT OnSignChange();
}

bool TOrvBaseNumericEdit::HandleKeyDown(QKeyEvent* event) {
  // The text before the key, kept so HandleKeyUp can tell whether the key changed it.
  fHoldText = text();
  return TOrvBaseEdit::HandleKeyDown(event);
}

bool TOrvBaseNumericEdit::HandleChar(QKeyEvent*, QChar& c) {
  if (GetOnKeyPress()) {
    GetOnKeyPress()(this, c);
    // A key-press handler swallows the character by making it null; it is then consumed here.
    if (c.isNull()) return true;
  }
  // Only printable, valid characters in a writable edit without AllowAllChars get the sign,
  // separator and decimals rules; the rest go straight to CommonCharSteps.
  if (!fReadOnly && !fAllowAllChars && c.unicode() >= 32 && IsValidChar(c)) {
    if (c == u'+' && fUseSignToggling) return ToggleSign(false, c);
    if (c == u'-' && fUseSignToggling) return ToggleSign(true, c);
    if (c.unicode() == DecSep()) {
      if (fNull) {
        LeaveNullForTyping();
      } else if (hasSelectedText()) {
        del();
      }
      // A second decimal separator is refused: typing "." into "12.5" leaves it unchanged,
      // wherever the caret is.
      if (text().contains(QChar(DecSep()))) return true;
    } else if (c.isDigit() && fForceDecimals) {
      // The digit replaces any selection, so judge the text without it.
      QString t = text();
      int caret = cursorPosition();
      if (hasSelectedText()) {
        caret = selectionStart();
        t.remove(caret, selectedText().size());
      }
      // Refused when the digit would give more decimals than fDecimals allows, judged from the
      // text without the selection and the caret position.
      if (ForceDecimalsRefuses(FromQString(t), caret, fDecimals, DecSep())) return true;
    }
  }
  return CommonCharSteps(c);
}

bool TOrvBaseNumericEdit::ToggleSign(bool negative, QChar& c) {
  if (fNull) {
    LeaveNullForTyping();
  } else if (hasSelectedText()) {
    del();
  }
  SetModified(true);
  // With text present, the text is read into the value first so the sign applies to what was
  // typed; the value's sign is forced and the whole text redisplayed, and the key itself is never
  // inserted.
  if (!text().isEmpty()) {
    ConvertText();
    ForceSign(negative);
    Display();
    return true;
  }
  // An empty field takes the sign as its first character.
  if (!negative && !fShowPosSign) return true;
  return CommonCharSteps(c);
}

void TOrvBaseNumericEdit::HandleKeyUp(QKeyEvent* event) {
  TOrvBaseEdit::HandleKeyUp(event);
  // Neither grouping nor auto-advance applies once the edit has lost the focus or is null.
  if (!hasFocus() || fNull) return;
  // Regrouping happens only when the key changed the text, so caret moves keep the text as it is.
  if (fSeparators == TOrvSeparatorStyle::essAuto && text() != fHoldText) {
    const auto grouped =
        LiveGroup(FromQString(text()), cursorPosition(), fLakh, DecSep(), ThouSep());
    if (grouped) {
      fNoDisplayUpdate = true;
      SetText(ToQString(grouped->Text));
      fNoDisplayUpdate = false;
      deselect();
      // The caret goes where LiveGroup put it, so added or removed separators do not shift it off
      // the digit just typed.
      setCursorPosition(grouped->Caret);
    }
  }
  // Focus moves on only after an advance key once the typed decimals are complete.
  if (AutoAdvance() && fAutoAdvDecimals && IsAdvanceKey(event) &&
      DecimalsComplete(FromQString(text()), fDecimals, DecSep())) {
    MoveFocus(true);
  }
}

void TOrvBaseNumericEdit::focusInEvent(QFocusEvent* event) {
  // Only the first entry (fFocused not yet set) marks edit focus and runs BeforeEnter; fEditFocus
  // is set first so Format can already show all digits.
  if (!fFocused) {
    fEditFocus = true;
    BeforeEnter();
  }
  TOrvBaseEdit::focusInEvent(event);
}

void TOrvBaseNumericEdit::DoEnter() {
  TOrvBaseEdit::DoEnter();
  // The entered text becomes the baseline HandleKeyUp compares against.
  fHoldText = text();
}

void TOrvBaseNumericEdit::ShowValueText(const QString& text, Extended value) {
  fShownText = text;
  fShownValue = value;
  SetText(text);
}

std::optional<Extended> TOrvBaseNumericEdit::ShownValue() const {
  // Nothing when the field is null, when no value was ever shown, or when the text on display
  // differs from the one shown.
  if (fNull || !fShownText || text() != *fShownText) return std::nullopt;
  return fShownValue;
}

bool TOrvBaseNumericEdit::TextShowsValue() const {
  return ShownValue().has_value();
}

void TOrvBaseNumericEdit::AfterExitConvert() {
  // Ends the all-digits display: with fEditFocus false, Format uses the normal decimals again.
  fEditFocus = false;
}

}  // namespace numora
