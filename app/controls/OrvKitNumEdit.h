#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "app/controls/OrvKitEdit.h"
#include "core/text/OrvKitNumEditRules.h"

namespace numora {

// Replaces the built-in parsing: gets the text and the value read from it, may change the value.
using TOrvConvertFloatEvent =
    std::function<void(QObject* sender, const QString& text, Extended& value)>;

// A number kept beside its text: display properties, typing rules and live grouping.
class TOrvBaseNumericEdit : public TOrvBaseEdit {
  Q_OBJECT

 public:
  explicit TOrvBaseNumericEdit(QWidget* parent = nullptr);

  int DecimalPlaces() const { return fDecimals; }
  void SetDecimalPlaces(int value);
  bool ForceDecimals() const { return fForceDecimals; }
  void SetForceDecimals(bool value) { fForceDecimals = value; }
  bool AutoAdvDecimals() const { return fAutoAdvDecimals; }
  void SetAutoAdvDecimals(bool value);
  TOrvSeparatorStyle ThousandSeparators() const { return fSeparators; }
  void SetThousandSeparators(TOrvSeparatorStyle value);
  bool ShowThousandSeparators() const { return fSeparators != TOrvSeparatorStyle::essNone; }
  void SetShowThousandSeparators(bool value);
  bool LakhFormatting() const { return fLakh; }
  void SetLakhFormatting(bool value) { SetDisplayProperty(fLakh, value); }
  bool ShowPosSign() const { return fShowPosSign; }
  void SetShowPosSign(bool value) { SetDisplayProperty(fShowPosSign, value); }
  bool UseSignToggling() const { return fUseSignToggling; }
  void SetUseSignToggling(bool value) { fUseSignToggling = value; }
  bool ZeroPad() const { return fZeroPad; }
  void SetZeroPad(bool value) { SetDisplayProperty(fZeroPad, value); }
  bool AllowThouSepInput() const { return fAllowThouSepInput; }
  void SetAllowThouSepInput(bool value) { fAllowThouSepInput = value; }
  bool AllowDecSepInput() const { return fAllowDecSepInput; }
  void SetAllowDecSepInput(bool value) { fAllowDecSepInput = value; }
  bool AllowNegInput() const { return fAllowNegInput; }
  void SetAllowNegInput(bool value) { fAllowNegInput = value; }
  bool CustomSeparators() const { return fCustomSeparators; }
  void SetCustomSeparators(bool value) { SetDisplayProperty(fCustomSeparators, value); }
  QChar CustomDecimal() const { return QChar(fCustomDecimal); }
  void SetCustomDecimal(QChar value) { SetDisplayProperty(fCustomDecimal, value.unicode()); }
  QChar CustomThousands() const { return QChar(fCustomThousands); }
  void SetCustomThousands(QChar value) { SetDisplayProperty(fCustomThousands, value.unicode()); }
  bool BlankWhenZero() const { return fBlankWhenZero; }
  void SetBlankWhenZero(bool value) { SetDisplayProperty(fBlankWhenZero, value); }
  // Decimals the value holds (4 for money): places shown past them are zeros.
  int ExactDecimals() const { return fExactDecimals; }
  void SetExactDecimals(int value) { SetDisplayProperty(fExactDecimals, value); }

  // The separators every conversion of this edit uses.
  char16_t DecSep() const;
  char16_t ThouSep() const;

  bool IsValidChar(QChar c) const override;
  char16_t DecimalSeparatorInForce() const override { return DecSep(); }

  // Replaces the built-in reading of a changed text (typed arithmetic): gets the text and the
  // value the built-in reader made of it, and may change the value.
  void SetOnConvert(TOrvConvertFloatEvent handler) { fOnConvert = std::move(handler); }
  const TOrvConvertFloatEvent& GetOnConvert() const { return fOnConvert; }

  bool TextShowsValue() const override;

 Q_SIGNALS:
  void OnSignChange();

 protected:
  virtual TOrvNumEditKind Kind() const = 0;
  virtual bool EffNegAsBrackets() const { return false; }
  virtual bool ShowsComparison() const { return false; }
  // Makes the stored value non-negative or non-positive (sign toggling).
  virtual void ForceSign(bool negative) = 0;
  // The format of the display, without the class's own additions.
  NumEditFormat BaseFormat() const;

  template <class T>
  void SetDisplayProperty(T& field, const T& value) {
    if (field == value) return;
    field = value;
    Display();
  }
  // Writing a value: only a new one (or any one into a null field) is stored and shown.
  template <class T>
  void StoreValueAndShow(T& field, const T& value) {
    // The same value is shown again when its text was emptied (Clear), so a computed zero
    // never reads as "not computed".
    if (value == field && !fNull && TextShowsValue()) return;
    field = value;
    if (fNull) {
      SetNull(false);
    } else {
      Display();
    }
  }
  void CheckRealBounds(Extended value, Extended lower, Extended upper);
  // Shows the text of a value and remembers both: as long as the text stays as shown, reading
  // it gives that value back, so a visit to a field never rounds its value to the display.
  void ShowValueText(const QString& text, Extended value);
  // The value behind the text on display, when the text is still the one shown for it.
  std::optional<Extended> ShownValue() const;

  bool UsesNumericColors() const override { return true; }
  void SignChanged() override;
  bool HandleKeyDown(QKeyEvent* event) override;
  bool HandleChar(QKeyEvent* event, QChar& c) override;
  void HandleKeyUp(QKeyEvent* event) override;
  void DoEnter() override;
  void AfterExitConvert() override;
  void focusInEvent(QFocusEvent* event) override;
  // Runs when the field is entered, before the text is selected.
  virtual void BeforeEnter() {}

  Extended fFloatValue = 0;
  std::int64_t fIntValue = 0;
  QString fHoldText;
  int fDecimals = 4;
  int fExactDecimals = -1;
  // Between entering and the display step of leaving: the value may show all its digits.
  bool fEditFocus = false;
  TOrvConvertFloatEvent fOnConvert;

 private:
  bool ToggleSign(bool negative, QChar& c);

  bool fForceDecimals = false;
  bool fAutoAdvDecimals = false;
  TOrvSeparatorStyle fSeparators = TOrvSeparatorStyle::essNone;
  bool fLakh = false;
  bool fShowPosSign = false;
  bool fUseSignToggling = true;
  bool fZeroPad = false;
  bool fAllowThouSepInput = true;
  bool fAllowDecSepInput = true;
  bool fAllowNegInput = true;
  bool fCustomSeparators = false;
  char16_t fCustomDecimal;
  char16_t fCustomThousands;
  std::optional<QString> fShownText;
  Extended fShownValue = 0;
};

// A non-negative integer (the value itself is 64-bit and may be set negative by the program).
class TOrvPosEdit : public TOrvBaseNumericEdit {
  Q_OBJECT

 public:
  explicit TOrvPosEdit(QWidget* parent = nullptr);

  std::int32_t AsInteger();
  void SetAsInteger(std::int32_t value) { SetAsInt64(value); }
  std::int64_t AsInt64();
  void SetAsInt64(std::int64_t value);
  std::uint32_t AsLongWord();
  void SetAsLongWord(std::uint32_t value) { SetAsInt64(static_cast<std::int64_t>(value)); }
  std::int32_t BoundLower() const { return fBoundLower; }
  void SetBoundLower(std::int32_t value) { fBoundLower = value; }
  std::int32_t BoundUpper() const { return fBoundUpper; }
  void SetBoundUpper(std::int32_t value) { fBoundUpper = value; }

  void Display() override;
  void ConvertText() override;
  void CheckBounds() override;

 protected:
  TOrvNumEditKind Kind() const override { return TOrvNumEditKind::nekPos; }
  void ForceSign(bool negative) override;

 private:
  std::int32_t fBoundLower = 0;
  std::int32_t fBoundUpper = 0;
};

// A signed integer.
class TOrvIntEdit : public TOrvPosEdit {
  Q_OBJECT

 public:
  explicit TOrvIntEdit(QWidget* parent = nullptr) : TOrvPosEdit(parent) {}

 protected:
  TOrvNumEditKind Kind() const override { return TOrvNumEditKind::nekInt; }
};

// A non-negative real: decimals, scale, full-accuracy keeping and a comparison prefix.
class TOrvPosFloatEdit : public TOrvBaseNumericEdit {
  Q_OBJECT

 public:
  explicit TOrvPosFloatEdit(QWidget* parent = nullptr);

  // The stored value V.
  Extended AsFloat();
  void SetAsFloat(Extended value);
  // V / Scale: the number the user sees.
  Extended AsScaledFloat();
  void SetAsScaledFloat(Extended value) { SetAsFloat(value * fScale); }
  Extended Scale() const { return fScale; }
  void SetScale(Extended value);
  Extended BoundLower() const { return fBoundLower; }
  void SetBoundLower(Extended value) { fBoundLower = value; }
  Extended BoundUpper() const { return fBoundUpper; }
  void SetBoundUpper(Extended value) { fBoundUpper = value; }
  bool FullAccuracy() const { return fFullAccuracy; }
  void SetFullAccuracy(bool value);
  bool FullAccuracyEdit() const { return fFullAccuracyEdit; }
  void SetFullAccuracyEdit(bool value) { fFullAccuracyEdit = value; }
  bool TrimTrailingZeroes() const { return fTrim; }
  void SetTrimTrailingZeroes(bool value) { SetDisplayProperty(fTrim, value); }
  bool ShowComparisonType() const { return fShowComparison; }
  void SetShowComparisonType(bool value) { SetDisplayProperty(fShowComparison, value); }
  TOrvComparisonType ComparisonType() const { return fComparison; }
  void SetComparisonType(TOrvComparisonType value) { SetDisplayProperty(fComparison, value); }

  // The text the edit shows for a number the user sees.
  QString ValueToText(Extended x) const;

  void Display() override;
  void ConvertText() override;
  void CheckBounds() override;

 protected:
  TOrvNumEditKind Kind() const override { return TOrvNumEditKind::nekPosFloat; }
  bool ShowsComparison() const override { return fShowComparison; }
  void ForceSign(bool negative) override;
  void BeforeEnter() override;
  NumEditFormat Format() const;
  Extended ScaledValue() const;

 private:
  Extended fScale = 1;
  Extended fBoundLower = 0;
  Extended fBoundUpper = 0;
  bool fFullAccuracy = false;
  bool fFullAccuracyEdit = false;
  bool fTrim = false;
  bool fShowComparison = false;
  TOrvComparisonType fComparison = TOrvComparisonType::ecEqual;
};

// A signed real; negatives optionally in brackets.
class TOrvFloatEdit : public TOrvPosFloatEdit {
  Q_OBJECT

 public:
  explicit TOrvFloatEdit(QWidget* parent = nullptr) : TOrvPosFloatEdit(parent) {}

  bool NegAsBrackets() const { return fNegAsBrackets; }
  void SetNegAsBrackets(bool value) { SetDisplayProperty(fNegAsBrackets, value); }
  // The UI control's setting with eutFormat, else the own one.
  bool EffNegAsBrackets() const override;

 protected:
  TOrvNumEditKind Kind() const override { return TOrvNumEditKind::nekFloat; }

 private:
  bool fNegAsBrackets = false;
};

// A percentage: the stored value is the percentage shown (12 means 12%).
class TOrvPercentEdit : public TOrvBaseNumericEdit {
  Q_OBJECT

 public:
  explicit TOrvPercentEdit(QWidget* parent = nullptr);

  Extended AsPercentage();
  void SetAsPercentage(Extended value);
  // The stored percentage, without reading the text again.
  Extended StoredPercentage() const { return fFloatValue; }
  // The fraction (percentage / 100) when Scaled, else the percentage.
  Extended AsFloat();
  void SetAsFloat(Extended value) { SetAsPercentage(fScaled ? value * 100 : value); }
  bool Scaled() const { return fScaled; }
  void SetScaled(bool value);
  bool ShowPercent() const { return fShowPercent; }
  void SetShowPercent(bool value) { SetDisplayProperty(fShowPercent, value); }
  bool FullAccuracy() const { return fFullAccuracy; }
  void SetFullAccuracy(bool value);
  bool FullAccuracyEdit() const { return fFullAccuracyEdit; }
  void SetFullAccuracyEdit(bool value) { fFullAccuracyEdit = value; }
  bool TrimTrailingZeroes() const { return fTrim; }
  void SetTrimTrailingZeroes(bool value) { SetDisplayProperty(fTrim, value); }
  Extended BoundLower() const { return fBoundLower; }
  void SetBoundLower(Extended value) { fBoundLower = value; }
  Extended BoundUpper() const { return fBoundUpper; }
  void SetBoundUpper(Extended value) { fBoundUpper = value; }

  QString ValueToText(Extended x) const;

  void Display() override;
  void ConvertText() override;
  void CheckBounds() override;

 protected:
  TOrvNumEditKind Kind() const override { return TOrvNumEditKind::nekPercent; }
  void ForceSign(bool negative) override;
  void BeforeEnter() override;
  NumEditFormat Format() const;

 private:
  bool fScaled = true;
  bool fShowPercent = false;
  bool fFullAccuracy = false;
  bool fFullAccuracyEdit = false;
  bool fTrim = false;
  Extended fBoundLower = 0;
  Extended fBoundUpper = 0;
};

}  // namespace numora
