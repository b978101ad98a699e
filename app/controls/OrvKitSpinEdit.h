#pragma once

#include <cstdint>

#include "app/controls/OrvKitNumEdit.h"
#include "app/controls/OrvKitPanel.h"

namespace numora {

template <class Edit>
class TOrvSpinValuePart;

// An integer field with an up and a down button. The limits are held in 64 bits, so no step
// wraps round; the derived classes give the value its 32-bit type.
class TOrvBaseSpinEdit : public TOrvCustomBtnPanel {
  Q_OBJECT

 public:
  TOrvCustomEdit* InnerEdit() const override { return fValueEdit; }
  TOrvPosEdit* ValueEdit() const { return fValueEdit; }
  TOrvSpeedBtn* UpBtn() const { return fUpBtn; }
  TOrvSpeedBtn* DownBtn() const { return fDownBtn; }

  // The value part's integer, repaired into Min..Max (the repair is written back).
  virtual std::int64_t GetValue();
  // Clamped into Min..Max; written only when it differs from the value part's integer. Not
  // virtual: the typed edits below narrow it under the same name.
  void SetValue(std::int64_t value);

  bool Unbounded() const { return fUnbounded; }
  void SetUnbounded(bool value);
  int Step() const { return fStep; }
  void SetStep(int value) { fStep = value; }
  int PageStep() const { return fPageStep; }
  void SetPageStep(int value) { fPageStep = value; }
  bool Wrap() const { return fWrap; }
  void SetWrap(bool value) { fWrap = value; }
  bool Arrows() const { return fArrows; }
  void SetArrows(bool value) { fArrows = value; }
  bool EditorEnabled() const { return fEditorEnabled; }
  void SetEditorEnabled(bool value) { fEditorEnabled = value; }
  int Interval() const { return fUpBtn->Interval(); }
  void SetInterval(int ms);
  bool ReadOnly() const { return fValueEdit->ReadOnly(); }
  void SetReadOnly(bool value) { fValueEdit->SetReadOnly(value); }
  bool TabStop() const { return fTabStop; }
  void SetTabStop(bool value);
  Qt::Alignment Alignment() const { return fValueEdit->Alignment(); }
  void SetAlignment(Qt::Alignment value) { fValueEdit->SetAlignment(value); }
  bool AutoSize() const { return fAutoSize; }
  void SetAutoSize(bool value);
  bool StoreValue() const { return fValueEdit->StoreValue(); }
  void SetStoreValue(bool value) { fValueEdit->SetStoreValue(value); }

  // Forwarded to the value part.
  bool Null() const { return fValueEdit->Null(); }
  void SetNull(bool value) { fValueEdit->SetNull(value); }
  QString NullStr() const { return fValueEdit->NullStr(); }
  void SetNullStr(const QString& value) { fValueEdit->SetNullStr(value); }
  bool AllowKbdNull() const { return fValueEdit->AllowKbdNull(); }
  void SetAllowKbdNull(bool value) { fValueEdit->SetAllowKbdNull(value); }
  bool BlankWhenNull() const { return fValueEdit->BlankWhenNull(); }
  void SetBlankWhenNull(bool value) { fValueEdit->SetBlankWhenNull(value); }
  bool BlankWhenZero() const { return fValueEdit->BlankWhenZero(); }
  void SetBlankWhenZero(bool value) { fValueEdit->SetBlankWhenZero(value); }
  bool BlankIsNull() const { return fValueEdit->BlankIsNull(); }
  void SetBlankIsNull(bool value) { fValueEdit->SetBlankIsNull(value); }
  bool AutoSelectClick() const { return fValueEdit->AutoSelectClick(); }
  void SetAutoSelectClick(bool value) { fValueEdit->SetAutoSelectClick(value); }
  int MaxLength() const { return fValueEdit->MaxLength(); }
  void SetMaxLength(int value) { fValueEdit->SetMaxLength(value); }
  bool ZeroPad() const { return fValueEdit->ZeroPad(); }
  void SetZeroPad(bool value) { fValueEdit->SetZeroPad(value); }
  TOrvSeparatorStyle ThousandSeparators() const { return fValueEdit->ThousandSeparators(); }
  void SetThousandSeparators(TOrvSeparatorStyle value) { fValueEdit->SetThousandSeparators(value); }
  bool ShowThousandSeparators() const { return fValueEdit->ShowThousandSeparators(); }
  void SetShowThousandSeparators(bool value) { fValueEdit->SetShowThousandSeparators(value); }
  bool LakhFormatting() const { return fValueEdit->LakhFormatting(); }
  void SetLakhFormatting(bool value) { fValueEdit->SetLakhFormatting(value); }
  QString Text() const { return GetText(); }
  QString AsString() const { return GetText(); }
  void SetOnSpecialColor(TOrvSpecialColorEvent handler) {
    fValueEdit->SetOnSpecialColor(std::move(handler));
  }
  void SetOnKeyPress(TOrvKeyPressEvent handler) { fOnKeyPress = std::move(handler); }
  const TOrvKeyPressEvent& GetOnKeyPress() const { return fOnKeyPress; }
  void SetOnKeyDown(TOrvKeyDownEvent handler) { fOnKeyDown = std::move(handler); }
  const TOrvKeyDownEvent& GetOnKeyDown() const { return fOnKeyDown; }

  // An up or down step as by the buttons (nothing when read-only).
  void UpClick();
  void DownClick();

  void Redraw() override;
  QSize sizeHint() const override;

 Q_SIGNALS:
  void OnChange();
  void OnUpClick();
  void OnDownClick();
  void OnAfterUpClick();
  void OnAfterDownClick();
  void OnNull();
  void OnEnter();
  void OnExit();

 protected:
  // The widest limits of the value's type.
  TOrvBaseSpinEdit(TOrvPosEdit* valueEdit, std::int64_t widestMin, std::int64_t widestMax,
                   QWidget* parent);

  std::int64_t Min64() const { return fMin; }
  std::int64_t Max64() const { return fMax; }
  void SetMin64(std::int64_t value);
  void SetMax64(std::int64_t value);
  void WriteValue(std::int64_t value);

  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  template <class>
  friend class TOrvSpinValuePart;
  // The value part's key-down step after its common handling; true when consumed.
  bool ValueKeyDown(QKeyEvent* event);
  bool RefusesTyping(QChar& c);
  void FitHeight();
  void LayoutParts();

  TOrvPosEdit* fValueEdit;
  TOrvSpeedBtn* fUpBtn;
  TOrvSpeedBtn* fDownBtn;
  const std::int64_t fWidestMin;
  const std::int64_t fWidestMax;
  std::int64_t fMin = 0;
  std::int64_t fMax = 100;
  bool fUnbounded = false;
  int fStep = 1;
  int fPageStep = 10;
  bool fWrap = false;
  bool fArrows = true;
  bool fEditorEnabled = true;
  bool fTabStop = true;
  bool fAutoSize = true;
  TOrvKeyPressEvent fOnKeyPress;
  TOrvKeyDownEvent fOnKeyDown;
};

// A signed 32-bit spin edit.
class TOrvIntSpinEdit : public TOrvBaseSpinEdit {
  Q_OBJECT

 public:
  explicit TOrvIntSpinEdit(QWidget* parent = nullptr);

  std::int32_t Value() { return static_cast<std::int32_t>(GetValue()); }
  void SetValue(std::int32_t value) { TOrvBaseSpinEdit::SetValue(value); }
  std::int32_t AsInteger() { return Value(); }
  void SetAsInteger(std::int32_t value) { SetValue(value); }
  std::int32_t Min() const;
  void SetMin(std::int32_t value) { SetMin64(value); }
  std::int32_t Max() const;
  void SetMax(std::int32_t value) { SetMax64(value); }
  TOrvIntEdit* IntEdit() const { return static_cast<TOrvIntEdit*>(ValueEdit()); }
};

// An unsigned 32-bit spin edit.
class TOrvPosSpinEdit : public TOrvBaseSpinEdit {
  Q_OBJECT

 public:
  explicit TOrvPosSpinEdit(QWidget* parent = nullptr);

  std::uint32_t Value() { return static_cast<std::uint32_t>(GetValue()); }
  void SetValue(std::uint32_t value) { TOrvBaseSpinEdit::SetValue(value); }
  std::uint32_t AsLongWord() { return Value(); }
  void SetAsLongWord(std::uint32_t value) { SetValue(value); }
  std::uint32_t Min() const;
  void SetMin(std::uint32_t value) { SetMin64(value); }
  std::uint32_t Max() const;
  void SetMax(std::uint32_t value) { SetMax64(value); }
};

}  // namespace numora
