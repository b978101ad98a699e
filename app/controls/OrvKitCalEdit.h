/*
 * Declares the date field with a calendar button, the two popup callback types, the drop-down size
 * and the helper that places the dialog against a screen. Also declares the helpers that set up
 * and describe the date fields of the calculation pages. Most of the field's properties pass
 * straight through to the inner date edit, so they are read and written there and have no copy in
 * the field. The field keeps only what concerns the button and the dialog: the calendar component,
 * centring, the dialog title, typing, tab order, automatic height and the event handlers. The
 * inner edit and the button are created in the constructor and live as long as the field does.
 */
#pragma once

#include <QPoint>
#include <QRect>
#include <functional>

#include "app/controls/OrvKitCalendar.h"
#include "app/controls/OrvKitDateTimeEdit.h"
#include "app/controls/OrvKitPanel.h"

namespace numora {

class TOrvCalEdit;
using TOrvDateTimeEvent = std::function<void(QObject* sender, DateValue& date)>;
using TOrvCalendarEvent = std::function<void(QObject* sender, DateValue& date)>;

// The dialog's size as the drop-down places it.
inline constexpr int kCalDropWidth = 202;
inline constexpr int kCalDropHeight = 272;

// Where the drop-down calendar opens for a field (global rectangle) on a screen: below the
// field, above it near the screen's bottom, pulled left near its right edge.
QPoint CalendarDropPosition(const QRect& fieldGlobal, const QRect& screen);

// A date field with a calendar button that opens the calendar dialog below the field.
class TOrvCalEdit : public TOrvCustomBtnPanel, public IOrvCalendarClient {
  Q_OBJECT

 public:
  // Creates the value part and the button, so ValueEdit and CalBtn are never null.
  explicit TOrvCalEdit(QWidget* parent = nullptr);
  ~TOrvCalEdit() override;

  // The inner edit seen by the panel base class is the date value part.
  TOrvCustomEdit* InnerEdit() const override;
  TOrvDateEdit* ValueEdit() const { return fValueEdit; }
  TOrvSpeedBtn* CalBtn() const { return fCalBtn; }

  // Focuses the field and opens the calendar as the button does.
  void DoPopup();
  // True when the last dialog closed without a date; a popup hook never sets it.
  bool PopupCancelled() const { return fPopupCancelled; }

  // The component is not owned; while it is set the field is registered as its client.
  TOrvCalendar* CalendarControl() const { return fCalendar; }
  void SetCalendarControl(TOrvCalendar* calendar);
  // True: the dialog opens centred with Execute; false: it drops below the field at
  // CalendarDropPosition.
  bool CalCenter() const { return fCalCenter; }
  void SetCalCenter(bool value) { fCalCenter = value; }
  // Put on the calendar component only while the dialog is open, then the component's own title
  // returns.
  QString CalTitle() const { return fCalTitle; }
  void SetCalTitle(const QString& value) { fCalTitle = value; }
  // When false, printable characters are refused but the calendar button still sets the date.
  bool EditorEnabled() const { return fEditorEnabled; }
  void SetEditorEnabled(bool value) { fEditorEnabled = value; }
  // A read-only field also disables the button and the Alt+Down popup.
  bool ReadOnly() const { return fValueEdit->ReadOnly(); }
  void SetReadOnly(bool value);
  // False keeps the value part out of the tab order but still lets a click focus it.
  bool TabStop() const { return fTabStop; }
  void SetTabStop(bool value);
  // When true, LayoutParts sets the height from the value part's font.
  bool AutoSize() const { return fAutoSize; }
  void SetAutoSize(bool value);

  // The value part's properties.
  DateValue AsDateTime() { return fValueEdit->AsDateTime(); }
  void SetAsDateTime(DateValue value) { fValueEdit->SetAsDateTime(value); }
  DateValue Date() { return fValueEdit->Date(); }
  void SetDate(DateValue value) { fValueEdit->SetDate(value); }
  std::uint16_t Year() { return fValueEdit->Year(); }
  void SetYear(std::uint16_t value) { fValueEdit->SetYear(value); }
  std::uint16_t Month() { return fValueEdit->Month(); }
  void SetMonth(std::uint16_t value) { fValueEdit->SetMonth(value); }
  std::uint16_t Day() { return fValueEdit->Day(); }
  void SetDay(std::uint16_t value) { fValueEdit->SetDay(value); }
  TOrvDateFormatType FormatType() const { return fValueEdit->FormatType(); }
  void SetFormatType(TOrvDateFormatType value) { fValueEdit->SetFormatType(value); }
  QString Format() const { return fValueEdit->Format(); }
  bool SetFormat(const QString& value) { return fValueEdit->SetFormat(value); }
  DateValue BoundLower() const { return fValueEdit->BoundLower(); }
  void SetBoundLower(DateValue value) { fValueEdit->SetBoundLower(value); }
  DateValue BoundUpper() const { return fValueEdit->BoundUpper(); }
  void SetBoundUpper(DateValue value) { fValueEdit->SetBoundUpper(value); }
  bool BoundsEnabled() const { return fValueEdit->BoundsEnabled(); }
  void SetBoundsEnabled(bool value) { fValueEdit->SetBoundsEnabled(value); }
  bool BoundsYearEnable() const { return fValueEdit->BoundsYearEnable(); }
  void SetBoundsYearEnable(bool value) { fValueEdit->SetBoundsYearEnable(value); }
  std::uint16_t BoundLowerYear() const { return fValueEdit->BoundLowerYear(); }
  void SetBoundLowerYear(std::uint16_t value) { fValueEdit->SetBoundLowerYear(value); }
  std::uint16_t BoundUpperYear() const { return fValueEdit->BoundUpperYear(); }
  void SetBoundUpperYear(std::uint16_t value) { fValueEdit->SetBoundUpperYear(value); }
  std::uint16_t YearCutOff() const { return fValueEdit->YearCutOff(); }
  void SetYearCutOff(std::uint16_t value) { fValueEdit->SetYearCutOff(value); }
  TOrv2DigitYr YearDigitType() const { return fValueEdit->YearDigitType(); }
  void SetYearDigitType(TOrv2DigitYr value) { fValueEdit->SetYearDigitType(value); }
  bool ImplyHistoric() const { return fValueEdit->ImplyHistoric(); }
  void SetImplyHistoric(bool value) { fValueEdit->SetImplyHistoric(value); }
  bool IgnoreConvertError() const { return fValueEdit->IgnoreConvertError(); }
  void SetIgnoreConvertError(bool value) { fValueEdit->SetIgnoreConvertError(value); }
  bool AllowKbdNull() const { return fValueEdit->AllowKbdNull(); }
  void SetAllowKbdNull(bool value) { fValueEdit->SetAllowKbdNull(value); }
  bool BlankWhenNull() const { return fValueEdit->BlankWhenNull(); }
  void SetBlankWhenNull(bool value) { fValueEdit->SetBlankWhenNull(value); }
  bool BlankWhenZero() const { return fValueEdit->BlankWhenZero(); }
  void SetBlankWhenZero(bool value) { fValueEdit->SetBlankWhenZero(value); }
  bool BlankIsNull() const { return fValueEdit->BlankIsNull(); }
  void SetBlankIsNull(bool value) { fValueEdit->SetBlankIsNull(value); }
  QString NullStr() const { return fValueEdit->NullStr(); }
  void SetNullStr(const QString& value) { fValueEdit->SetNullStr(value); }
  bool Null() const { return fValueEdit->Null(); }
  void SetNull(bool value) { fValueEdit->SetNull(value); }
  int MaxLength() const { return fValueEdit->MaxLength(); }
  void SetMaxLength(int value) { fValueEdit->SetMaxLength(value); }
  bool AutoAdvance() const { return fValueEdit->AutoAdvance(); }
  void SetAutoAdvance(bool value) { fValueEdit->SetAutoAdvance(value); }
  bool AutoSelectClick() const { return fValueEdit->AutoSelectClick(); }
  void SetAutoSelectClick(bool value) { fValueEdit->SetAutoSelectClick(value); }
  Qt::Alignment Alignment() const { return fValueEdit->Alignment(); }
  void SetAlignment(Qt::Alignment value) { fValueEdit->SetAlignment(value); }
  bool StoreValue() const { return fStoreValue; }
  void SetStoreValue(bool value) { fStoreValue = value; }
  QString Text() const { return GetText(); }

  void SetOnKeyPress(TOrvKeyPressEvent h) { fOnKeyPress = std::move(h); }
  void SetOnKeyDown(TOrvKeyDownEvent h) { fOnKeyDown = std::move(h); }
  // The start hook may change the date before the dialog opens with it; the end hook sees the
  // value after the dialog.
  void SetOnStartPopup(TOrvDateTimeEvent h) { fOnStartPopup = std::move(h); }
  void SetOnEndPopup(TOrvDateTimeEvent h) { fOnEndPopup = std::move(h); }
  // When set, this is called instead of any dialog.
  void SetOnPopupCalendar(TOrvCalendarEvent h) { fOnPopupCalendar = std::move(h); }
  void SetOnConvertError(TOrvConvertErrorEvent h) { fOnConvertError = std::move(h); }
  // Passed straight to the value part; the field keeps no copy.
  void SetOnSpecialColor(TOrvSpecialColorEvent h) { fValueEdit->SetOnSpecialColor(std::move(h)); }

  // The button's glyph in use: the component's, or the built-in calendar picture.
  QIcon Glyph() const;

  // A fixed width of 100 with the height the value part asks for.
  QSize sizeHint() const override;

 Q_SIGNALS:
  void OnChange();
  // Emitted before the start hook; OnCalClickEnd follows the end hook, just before focus returns
  // to the field.
  void OnCalClick();
  void OnCalClickEnd();
  void OnEnter();
  void OnExit();
  void OnNull();

 protected:
  // IOrvCalendarClient
  void CalendarGlyphChanged() override;
  // Clears the pointer and the conversion hook and brings back the built-in glyph.
  void CalendarDestroyed() override;

  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  // Lets the value part call the private key filters.
  friend class TOrvCalValuePart;
  bool ValueKeyDown(QKeyEvent* event);
  bool RefusesTyping(QChar& c);
  void CalBtnClick();
  void ApplyGlyph();
  void UpdateButtonState();
  void LayoutParts();
  // Runs the dialog on date; true with the chosen date on OK.
  bool RunDialog(DateValue& date);

  TOrvDateEdit* fValueEdit;
  TOrvSpeedBtn* fCalBtn;
  // Not owned; cleared by CalendarDestroyed when the component goes.
  TOrvCalendar* fCalendar = nullptr;
  bool fCalCenter = false;
  QString fCalTitle = QStringLiteral("Choose Date");
  bool fEditorEnabled = true;
  bool fTabStop = true;
  bool fAutoSize = true;
  bool fStoreValue = false;
  // Set by CalBtnClick when the dialog returns without a date, and cleared at the start of each
  // popup.
  bool fPopupCancelled = false;
  // True only while CalBtnClick has a dialog or popup hook running; blocks a second popup and
  // keeps the button disabled.
  bool fInPopup = false;
  TOrvKeyPressEvent fOnKeyPress;
  TOrvKeyDownEvent fOnKeyDown;
  TOrvDateTimeEvent fOnStartPopup;
  TOrvDateTimeEvent fOnEndPopup;
  TOrvCalendarEvent fOnPopupCalendar;
  TOrvConvertErrorEvent fOnConvertError;
};

// The date field as the calculation pages use it: centred, two-digit years by the cut-off
// 1920, null text "<empty>" without Ctrl+N, and the shared calendar when there is one.
void SetupPageDateEdit(TOrvCalEdit* edit);
// A page date field's hint: its first line, then what the field and its parser accept.
QString PageDateHint(const QString& firstLine);

}  // namespace numora
