#pragma once

#include <QChar>
#include <QString>
#include <functional>

#include "app/calculator/OrvKitCalculator.h"
#include "app/controls/OrvKitNumEdit.h"
#include "app/controls/OrvKitPanel.h"
#include "core/Types.h"
#include "core/settings/OrvKitColorSets.h"
#include "core/settings/OrvKitUICtrl.h"
#include "core/text/OrvKitNumEditRules.h"

class QToolButton;

namespace numora {

class TOrvExprExitCheck;

enum class TOrvCalcGlyphType { ecgCalcGlyFX, ecgCalc1, ecgCalc2 };

// Handlers that may change the value handed to or taken from the calculator.
using TOrvCalcValueEvent = std::function<void(QObject* sender, Extended& value)>;

// The money field: a float edit with a calculator button at its right. The button or Alt+Down
// drops the calculator down under the field; leaving it with transfer writes the result back.
// The number behaviour is the inner edit's (ValueEdit); this control passes it through.
class TOrvCalcEdit : public TOrvCustomBtnPanel, public IOrvCalcGlyphListener {
  Q_OBJECT

 public:
  explicit TOrvCalcEdit(QWidget* parent = nullptr);
  ~TOrvCalcEdit() override;

  TOrvCustomEdit* InnerEdit() const override { return fValueEdit; }
  TOrvFloatEdit* ValueEdit() const { return fValueEdit; }
  QToolButton* CalcBtn() const { return fCalcBtn; }

  // Own properties.
  TOrvCalculator* CalculatorControl() const { return fCalculator; }
  void SetCalculatorControl(TOrvCalculator* value);
  bool AllowExpressions() const { return fAllowExpressions; }
  void SetAllowExpressions(bool value);
  bool CalcCenter() const { return fCalcCenter; }
  void SetCalcCenter(bool value) { fCalcCenter = value; }
  TOrvCalcGlyphType CalcGlyphType() const { return fCalcGlyphType; }
  void SetCalcGlyphType(TOrvCalcGlyphType value);
  QString CalcTitle() const { return fCalcTitle; }
  void SetCalcTitle(const QString& value) { fCalcTitle = value; }
  bool FlatCalc() const { return fFlatCalc; }
  void SetFlatCalc(bool value) { fFlatCalc = value; }
  bool EditorEnabled() const { return fEditorEnabled; }
  void SetEditorEnabled(bool value) { fEditorEnabled = value; }
  bool ReadOnly() const { return fReadOnly; }
  void SetReadOnly(bool value);
  bool AutoSize() const { return fAutoSize; }
  void SetAutoSize(bool value);
  Qt::Alignment Alignment() const;
  void SetAlignment(Qt::Alignment value);
  bool StoreValue() const { return fStoreValue; }
  void SetStoreValue(bool value) { fStoreValue = value; }
  bool TabStop() const;
  void SetTabStop(bool value);
  // Enables the edit; the button only when the field is also not read-only.
  void SetEnabled(bool value);
  // Whether the last drop-down ended without transfer.
  bool PopupCancelled() const { return fPopupCancelled; }

  // Passed through to the inner edit.
  Extended AsFloat() const;
  void SetAsFloat(Extended value);
  int DecimalPlaces() const;
  void SetDecimalPlaces(int value);
  bool FullAccuracy() const;
  void SetFullAccuracy(bool value);
  bool FullAccuracyEdit() const;
  void SetFullAccuracyEdit(bool value);
  bool TrimTrailingZeroes() const;
  void SetTrimTrailingZeroes(bool value);
  bool AutoSelectClick() const;
  void SetAutoSelectClick(bool value);
  bool AutoSelect() const;
  void SetAutoSelect(bool value);
  bool AllowKbdNull() const;
  void SetAllowKbdNull(bool value);
  bool BlankWhenZero() const;
  void SetBlankWhenZero(bool value);
  bool BlankWhenNull() const;
  void SetBlankWhenNull(bool value);
  bool BlankIsNull() const;
  void SetBlankIsNull(bool value);
  bool AutoAdvance() const;
  void SetAutoAdvance(bool value);
  int MaxLength() const;
  void SetMaxLength(int value);
  bool Null() const;
  void SetNull(bool value);
  QString NullStr() const;
  void SetNullStr(const QString& value);
  TOrvSeparatorStyle ThousandSeparators() const;
  void SetThousandSeparators(TOrvSeparatorStyle value);
  bool ShowThousandSeparators() const;
  void SetShowThousandSeparators(bool value);
  bool LakhFormatting() const;
  void SetLakhFormatting(bool value);
  bool ZeroPad() const;
  void SetZeroPad(bool value);
  bool AllowNegInput() const;
  void SetAllowNegInput(bool value);
  bool NegAsBrackets() const;
  void SetNegAsBrackets(bool value);
  bool CustomSeparators() const;
  void SetCustomSeparators(bool value);
  QChar CustomDecimal() const;
  void SetCustomDecimal(QChar value);
  QChar CustomThousands() const;
  void SetCustomThousands(QChar value);
  QString Text() const { return GetText(); }
  QString AsString() const { return Text(); }
  void SetAsString(const QString& value) { SetText(value); }

  // Selection and clipboard come from the panel base and act on the inner edit.
  QString GetSelTextBuf() const { return GetSelText(); }
  void SetSelTextBuf(const QString& value) { SetSelText(value); }
  // Whether the inner edit has the focus.
  bool Focused() const;

  // Focuses the field and drops the calculator down (nothing when read-only).
  void DoPopup();
  void Redraw() override;
  void RedrawGlyph() override;
  QSize sizeHint() const override;

  // The control's own key handlers, run before its drop-down and typing rules.
  void SetOnKeyPress(TOrvKeyPressEvent h) { fOnKeyPress = std::move(h); }
  void SetOnKeyDown(TOrvKeyDownEvent h) { fOnKeyDown = std::move(h); }
  void SetOnStartPopup(TOrvCalcValueEvent h) { fOnStartPopup = std::move(h); }
  void SetOnEndPopup(TOrvCalcValueEvent h) { fOnEndPopup = std::move(h); }
  // When set, replaces the calculator: gets the value and returns the new one.
  void SetOnPopupCalc(TOrvCalcValueEvent h) { fOnPopupCalc = std::move(h); }

 Q_SIGNALS:
  void OnChange();
  void OnEnter();
  void OnExit();
  void OnNull();
  void OnCalcClick();
  void OnCalcClickEnd();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void Popup();
  void ApplyLayout();
  void OnCalculatorDestroyed();

  TOrvFloatEdit* fValueEdit = nullptr;
  QToolButton* fCalcBtn = nullptr;
  TOrvCalculator* fCalculator = nullptr;
  QMetaObject::Connection fCalculatorGone;
  TOrvExprExitCheck* fExprCheck = nullptr;
  bool fAllowExpressions = false;
  bool fCalcCenter = false;
  TOrvCalcGlyphType fCalcGlyphType = TOrvCalcGlyphType::ecgCalcGlyFX;
  QString fCalcTitle = QStringLiteral("Calculator");
  bool fFlatCalc = false;
  bool fEditorEnabled = true;
  bool fReadOnly = false;
  bool fAutoSize = true;
  bool fStoreValue = true;
  bool fPopupCancelled = false;
  bool fInPopup = false;
  TOrvCalcValueEvent fOnStartPopup;
  TOrvCalcValueEvent fOnEndPopup;
  TOrvCalcValueEvent fOnPopupCalc;
  TOrvKeyPressEvent fOnKeyPress;
  TOrvKeyDownEvent fOnKeyDown;
};

// The display settings the pages apply: "Trim Trailing Zeroes", the given decimals (-1: the
// "Decimal Places" setting), and digit grouping and lakh formatting of the shared calculator.
void UpdateCalcEdit(TOrvCalcEdit* edit, int decimals = -1);
void UpdateFloatEdit(TOrvFloatEdit* edit);
// Also lets any character be typed, so the field accepts expressions.
void UpdatePercentEdit(TOrvPercentEdit* edit);

}  // namespace numora
