#pragma once

#include <QLineEdit>
#include <QString>
#include <functional>

#include "core/settings/OrvKitUICtrl.h"
#include "core/text/OrvKitNumEditRules.h"

class QMenu;

namespace numora {

// Which variant of the controller's blank settings a field uses.
enum TOrvBlankType { btAll, btDate, btCurrency };

// Handlers that must answer or rewrite something synchronously are std::function members;
// plain notifications are Qt signals.
using TOrvSpecialColorEvent = std::function<void(QObject* sender, bool& useSpecialColor)>;
// Set key to QChar() to cancel the character.
using TOrvKeyPressEvent = std::function<void(QObject* sender, QChar& key)>;
// Set key to 0 to cancel the key.
using TOrvKeyDownEvent =
    std::function<void(QObject* sender, int& key, Qt::KeyboardModifiers modifiers)>;
using TOrvExitStartEvent =
    std::function<void(QObject* sender, QString& text, bool& furtherChecking)>;
using TOrvBoundsValidationEvent = std::function<void(QObject* sender, const QString& valueText,
                                                     TOrvBoundsValidationtype violation)>;
using TOrvConvertErrorEvent = std::function<void(QObject* sender, const QString& text)>;

inline constexpr char16_t kDefaultNullStr[] = u"<empty>";

// Colours from the colour set in force and the link to a shared UI control.
class TOrvCustomStartEdit : public QLineEdit, public IOrvUICtrlListener {
  Q_OBJECT

 public:
  explicit TOrvCustomStartEdit(QWidget* parent = nullptr);
  ~TOrvCustomStartEdit() override;

  // The field's own colours; SetColorSet copies the given set into them.
  TOrvCompleteColorSet& ColorSet() { return fColorSet; }
  void SetColorSet(const TOrvColorSet& source) { fColorSet.Assign(source); }
  // The UI control's set with eutColorSet, else the own one.
  const TOrvCompleteColorSet& ColorSetInForce() const;

  TOrvUICtrl* UICtrl() const { return fLink.UICtrl(); }
  void SetUICtrl(TOrvUICtrl* ctrl);
  TOrvUIUsageTypes UIUsage() const { return fUIUsage; }
  void SetUIUsage(TOrvUIUsageTypes usage);
  bool UsesUICtrl(TOrvUIUsageType group) const { return UICtrl() && fUIUsage.Has(group); }

  QString NullStr() const { return fNullStr; }
  void SetNullStr(const QString& value);
  bool AutoSize() const { return fAutoSize; }
  void SetAutoSize(bool value);
  bool MultiLine() const { return fMultiLine; }
  void SetMultiLine(bool value);
  int Right() const { return x() + width(); }
  void SetRight(int value) { move(value - width(), y()); }
  int Bottom() const { return y() + height(); }
  void SetBottom(int value) { move(x(), value - height()); }
  TOrvBlankType DataType() const { return fDataType; }
  void SetDataType(TOrvBlankType value) { fDataType = value; }

  void SetOnSpecialColor(TOrvSpecialColorEvent handler);
  const TOrvSpecialColorEvent& GetOnSpecialColor() const { return fOnSpecialColor; }
  // The context menu the special colours look at (escPopup, escAutoPopup).
  QMenu* PopupMenu() const { return fPopupMenu; }
  void SetPopupMenu(QMenu* menu, bool autoPopup = true);

  void UpdateColorSet();
  virtual void Redraw();
  void BeginUpdate() { ++fUpdating; }
  void EndUpdate();

  bool IsFocusedFlag() const { return fFocused; }
  bool IsMouseOver() const { return fMouseOver; }
  int Sign() const { return fSign; }
  // What the last recolouring applied (also what the frame is drawn in).
  TOrvColorState AppliedColors() const { return fApplied; }
  TColor AppliedFrameColor() const { return fAppliedFrame; }

 Q_SIGNALS:
  void OnColorSetChange();
  void OnMouseEnter();
  void OnMouseExit();
  void OnEnter();
  void OnExit();
  void AfterContextMenu();

 protected:
  // IOrvUICtrlListener
  void UICtrlChanged(TOrvUICtrl& sender) override;
  void UICtrlFlatChanged(TOrvUICtrl& sender) override;
  void UICtrlDestroyed(TOrvUICtrl& sender) override;

  // Runs after the UI control or its usage changed (tab stops, redisplay).
  virtual void UISettingsChanged() {}
  virtual bool UsesNumericColors() const { return false; }
  void SetSign(int sign);
  virtual void SignChanged() {}

  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void changeEvent(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

  bool fFocused = false;
  bool fMouseOver = false;
  bool fReadOnly = false;
  bool fBlankWhenNull = false;
  bool fBlankWhenZero = false;
  QString fEnterText;

 private:
  bool SpecialInForce() const;
  void OwnColorSetChanged();

  TOrvCompleteColorSet fColorSet;
  TOrvUICtrlLink fLink{*this};
  TOrvUIUsageTypes fUIUsage = TOrvUIUsageTypes::All();
  QString fNullStr = QString::fromUtf16(kDefaultNullStr);
  bool fAutoSize = true;
  bool fMultiLine = false;
  TOrvBlankType fDataType = btAll;
  int fSign = 0;
  int fUpdating = 0;
  bool fApplying = false;
  QFont fBaseFont;
  TOrvColorState fApplied;
  TColor fAppliedFrame = clWindowFrame;
  TOrvSpecialColorEvent fOnSpecialColor;
  QMenu* fPopupMenu = nullptr;
  bool fAutoPopup = false;
};

// Null state, keyboard conventions, alignment and the text-writing rules.
class TOrvCustomEdit : public TOrvCustomStartEdit {
  Q_OBJECT

 public:
  explicit TOrvCustomEdit(QWidget* parent = nullptr);

  Qt::Alignment Alignment() const { return alignment() & Qt::AlignHorizontal_Mask; }
  void SetAlignment(Qt::Alignment value) { setAlignment(value | Qt::AlignVCenter); }
  bool ReadOnly() const { return fReadOnly; }
  void SetReadOnly(bool value);
  bool AllowKbdNull() const { return fAllowKbdNull; }
  void SetAllowKbdNull(bool value) { fAllowKbdNull = value; }
  bool BlankWhenNull() const { return fBlankWhenNull; }
  void SetBlankWhenNull(bool value);
  bool BlankIsNull() const { return fBlankIsNull; }
  void SetBlankIsNull(bool value) { fBlankIsNull = value; }
  bool StoreValue() const { return fStoreValue; }
  void SetStoreValue(bool value) { fStoreValue = value; }
  bool NumPadDecimal() const { return fNumPadDecimal; }
  void SetNumPadDecimal(bool value) { fNumPadDecimal = value; }
  bool AutoAdvance() const { return fAutoAdvance; }
  void SetAutoAdvance(bool value) { fAutoAdvance = value; }
  bool AutoSelectClick() const { return fAutoSelectClick; }
  void SetAutoSelectClick(bool value) { fAutoSelectClick = value; }

  // The settings in force: the UI control's where its group is used, else the own ones.
  QString EffNullStr() const;
  bool EffAllowKbdNull() const;
  bool EffBlankWhenNull() const;
  bool EffBlankWhenZero() const;
  bool EffBlankIsNull() const;
  bool EnterAsTab() const;
  bool ESCAsUndo() const;
  virtual bool ArrowsAsTab() const;
  bool NoTabStopOnReadOnly() const;

  bool Null() const { return fNull; }
  void SetNull(bool value);
  // Empty while null; also refreshes the text copy.
  QString Text();
  void SetText(const QString& text);
  void Clear();
  bool IsClear() { return Text().isEmpty() || fNull; }
  void SelectNone();
  bool Modified() const { return fModified; }
  void SetModified(bool value) { fModified = value; }

  void PasteFromClipboard();
  void CutToClipboard();

  virtual void Display();
  virtual void ConvertText() {}
  virtual void CheckBounds() {}
  virtual bool IsValidChar(QChar c) const { return c.unicode() >= 32; }
  // What the keypad's decimal key types with NumPadDecimal.
  virtual char16_t DecimalSeparatorInForce() const;

  void SetOnKeyPress(TOrvKeyPressEvent handler) { fOnKeyPress = std::move(handler); }
  const TOrvKeyPressEvent& GetOnKeyPress() const { return fOnKeyPress; }
  void SetOnCNKeyDown(TOrvKeyDownEvent handler) { fOnCNKeyDown = std::move(handler); }
  const TOrvKeyDownEvent& GetOnCNKeyDown() const { return fOnCNKeyDown; }
  // Runs after the common key-down handling (composite controls step their value here).
  void SetOnKeyDown(TOrvKeyDownEvent handler) { fOnKeyDown = std::move(handler); }
  const TOrvKeyDownEvent& GetOnKeyDown() const { return fOnKeyDown; }

  // Told by a control holding this edit when its destruction begins: from then on losing the
  // focus runs no exit steps, which could reach the half-destroyed holder.
  void OwnerDestroying() { fOwnerDestroying = true; }

 Q_SIGNALS:
  void OnNull();
  void OnNullChange();

 protected:
  void UISettingsChanged() override;
  void ApplyTabStop();

  // Key handling split as the platform's keyboard messages were: key down, then the
  // character; each returns true when it consumed the key.
  virtual bool HandleKeyDown(QKeyEvent* event);
  virtual bool HandleChar(QKeyEvent* event, QChar& c);
  // The common character steps from Enter onwards.
  bool CommonCharSteps(QChar& c);
  virtual void HandleKeyUp(QKeyEvent* event);
  // Whether a key released may move the focus on (not Alt, not a caret key, a character key).
  static bool IsAdvanceKey(const QKeyEvent* event);
  // Leaves the null state and empties the window, as typing into a null field does.
  void LeaveNullForTyping();
  void MoveFocus(bool next);

  virtual void DoEnter();
  virtual void DoExit();
  // The focused flag, recolouring, the modified flag and OnExit.
  void CommonExitSteps();

  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

  bool fNull = false;
  bool fNoDisplayUpdate = false;
  bool fAllowAllChars = false;
  QString fTextCopy;

 private:
  bool fAllowKbdNull = true;
  bool fBlankIsNull = false;
  bool fStoreValue = true;
  bool fNumPadDecimal = false;
  bool fNumPadDecimalPressed = false;
  bool fAutoAdvance = false;
  bool fAutoSelectClick = false;
  bool fFirstMouseUp = false;
  bool fModified = false;
  bool fOwnerDestroying = false;
  TOrvKeyPressEvent fOnKeyPress;
  TOrvKeyDownEvent fOnCNKeyDown;
  TOrvKeyDownEvent fOnKeyDown;
};

// The plain text edit.
class TOrvKitEdit : public TOrvCustomEdit {
  Q_OBJECT

 public:
  explicit TOrvKitEdit(QWidget* parent = nullptr);

  bool TrimTrailing() const { return fTrimTrailing; }
  void SetTrimTrailing(bool value) { fTrimTrailing = value; }
  bool TrimLeading() const { return fTrimLeading; }
  void SetTrimLeading(bool value) { fTrimLeading = value; }
  bool ProperAdjust() const { return fProperAdjust; }
  void SetProperAdjust(bool value) { fProperAdjust = value; }

  QString TrimmedText();
  QString LowerText();
  QString UpperText();
  QString ProperText();

 protected:
  void DoExit() override;

 private:
  bool fTrimTrailing = true;
  bool fTrimLeading = false;
  bool fProperAdjust = false;
};

// Value edits: the exit sequence with conversion, display and bounds.
class TOrvBaseEdit : public TOrvCustomEdit {
  Q_OBJECT

 public:
  explicit TOrvBaseEdit(QWidget* parent = nullptr);

  bool BoundsEnabled() const { return fBoundsEnabled; }
  void SetBoundsEnabled(bool value) { fBoundsEnabled = value; }
  int MaxLength() const { return fMaxLength; }
  void SetMaxLength(int value);
  bool AllowAllChars() const { return fAllowAllChars; }
  void SetAllowAllChars(bool value) { fAllowAllChars = value; }
  QString AsString() { return Text(); }
  void SetAsString(const QString& text) { SetText(text); }
  TOrvBoundsValidationtype BoundsViolation() const { return fViolation; }
  bool ConvertOK() const { return fConvertOK; }

  void SetOnExitStart(TOrvExitStartEvent handler) { fOnExitStart = std::move(handler); }
  const TOrvExitStartEvent& GetOnExitStart() const { return fOnExitStart; }
  void SetOnBoundsError(TOrvBoundsValidationEvent handler) { fOnBoundsError = std::move(handler); }
  const TOrvBoundsValidationEvent& GetOnBoundsError() const { return fOnBoundsError; }
  void SetOnConvertError(TOrvConvertErrorEvent handler) { fOnConvertError = std::move(handler); }
  const TOrvConvertErrorEvent& GetOnConvertError() const { return fOnConvertError; }

  void CheckBounds() override;
  // Whether the text is still the one the field showed for its value (nothing typed since).
  virtual bool TextShowsValue() const { return false; }

 Q_SIGNALS:
  // Every change of the text, after it was converted.
  void OnChange();

 protected:
  void DoEnter() override;
  void DoExit() override;
  // Runs before the exit sequence (composite controls repair their value here).
  virtual void BeforeExitSequence() {}
  // Runs between converting and displaying on exit (the display leaves editing mode).
  virtual void AfterExitConvert() {}
  // Reports a violation: the handler, else the message box; the field gets the focus back.
  void ReportBounds(const QString& message);
  // Gives the focus back once the focus change in progress has finished.
  void RefocusLater();

  TOrvBoundsValidationtype fViolation = TOrvBoundsValidationtype::evtNone;
  bool fCheckForErrors = false;
  bool fConvertOK = true;
  bool fIgnoreConvertError = false;
  bool fYearValidation = false;

 private:
  bool fBoundsEnabled = false;
  int fMaxLength = 0;
  TOrvExitStartEvent fOnExitStart;
  TOrvBoundsValidationEvent fOnBoundsError;
  TOrvConvertErrorEvent fOnConvertError;
};

}  // namespace numora
