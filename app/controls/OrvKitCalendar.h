#pragma once

#include <QComboBox>
#include <QDialog>
#include <QFont>
#include <QObject>
#include <QPixmap>
#include <QPoint>
#include <functional>
#include <vector>

#include "app/controls/OrvKitCalPanel.h"
#include "app/controls/OrvKitDateTimeEdit.h"
#include "app/controls/OrvKitSpinEdit.h"
#include "app/widgets/OrvKitSchemeLink.h"
#include "core/settings/OrvKitColorSets.h"

class QLabel;
class QMenu;
class QPushButton;

namespace numora {

// ---- Month list

enum TOrvMonthFormatType { emfNumeric, emfShortMonth, emfLongMonth };

class TOrvMonthComboBox : public QComboBox {
  Q_OBJECT

 public:
  explicit TOrvMonthComboBox(QWidget* parent = nullptr);

  // 1..12, 0 for none.
  int Month() const { return fMonth; }
  void SetMonth(int value);
  TOrvMonthFormatType MonthFormat() const { return fMonthFormat; }
  void SetMonthFormat(TOrvMonthFormatType value);
  QString MonthShort() const;
  QString MonthLong() const;

  TOrvCompleteColorSet& ColorSet() { return fScheme.ColorSet(); }
  TOrvUICtrl* UICtrl() const { return fScheme.UICtrl(); }
  void SetUICtrl(TOrvUICtrl* ctrl) { fScheme.SetUICtrl(ctrl); }

 Q_SIGNALS:
  void OnMonthChange();

 protected:
  void focusOutEvent(QFocusEvent* event) override;

 private:
  void FillItems();
  void ApplyColors();
  // A typed month number or name.
  void TakeTypedText();

  int fMonth = 0;
  TOrvMonthFormatType fMonthFormat = emfLongMonth;
  bool fFilling = false;
  TOrvSchemeLink<TOrvCompleteColorSet> fScheme{[this] { ApplyColors(); }};
};

// ---- Year spin edit

class TOrvYearSpinEdit : public TOrvPosSpinEdit {
  Q_OBJECT

 public:
  explicit TOrvYearSpinEdit(QWidget* parent = nullptr);

  int Year() { return static_cast<int>(Value()); }
  // Widened when below 100, then clamped into Min..Max.
  void SetYear(int value);
  int YearCutOff() const { return fYearCutOff; }
  void SetYearCutOff(int value);
  TOrv2DigitYr YearDigitType() const { return fYearDigitType; }
  void SetYearDigitType(TOrv2DigitYr value);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void WidenTypedYear();

  int fYearCutOff;
  TOrv2DigitYr fYearDigitType;
};

// ---- The dialog

class TOrvCalendarForm : public QDialog {
  Q_OBJECT

 public:
  explicit TOrvCalendarForm(QWidget* parent = nullptr);

  DateValue CurrentDate() const { return CalPanel->Date(); }
  void SetCurrentDate(DateValue value);
  bool DblClickSelect() const { return fDblClickSelect; }
  void SetDblClickSelect(bool value) { fDblClickSelect = value; }
  // Without the standard Fast Dates entries (user entries stay).
  void SetHideFastDates(bool value);
  // A user entry of the Fast Dates menu; "-" adds a separator.
  using UserMenuClick = std::function<void(int id, DateValue& date, bool& aborted)>;
  void AddUserMenuItem(int id, const QString& caption, UserMenuClick click);
  void SetSpecialDescriptions(TOrvCalPanel::SpecialLookup lookup);

  void UpdateDisplay();

  TOrvMonthComboBox* MonthCB;
  QPushButton* FastBtn;
  TOrvYearSpinEdit* YearSE;
  TOrvCalPanel* CalPanel;
  QLabel* DateLbl;
  QPushButton* OkBtn;
  QPushButton* CancelBtn;
  QMenu* CalPM;

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void MonthCBChange();
  void YearSEChange();
  void FastBtnClick();

  bool fDblClickSelect = true;
  bool fUpdating = false;
  std::vector<QAction*> fStandardItems;
};

// ---- The component

enum TOrvPosition { poDesigned, poScreenCenter, poOwnerFormCenter };

// A calendar edit that hears of glyph changes and of the component's end.
class IOrvCalendarClient {
 public:
  virtual void CalendarGlyphChanged() = 0;
  virtual void CalendarDestroyed() = 0;

 protected:
  ~IOrvCalendarClient() = default;
};

using TOrvUserMenuCountEvent = std::function<void(int& count)>;
using TOrvUserMenuNameEvent = std::function<void(int id, QString& caption)>;
using TOrvUserMenuClickEvent = std::function<void(int id, DateValue& date, bool& aborted)>;

// Holds the calendar dialog's settings and runs it; the data module owns one for every
// date field.
class TOrvCalendar : public QObject {
  Q_OBJECT

 public:
  explicit TOrvCalendar(QObject* parent = nullptr);
  ~TOrvCalendar() override;

  // True on OK; AsDateTime then holds the chosen date.
  bool Execute();
  bool ExecutePos(int left, int top);

  TOrvUICtrl* UICtrl() const { return fUICtrl; }
  void SetUICtrl(TOrvUICtrl* ctrl) { fUICtrl = ctrl; }
  TOrvCompleteColorSet& ColorSet() { return fColorSet; }
  bool FlatCombo() const { return fColorSet.Flat(); }
  void SetFlatCombo(bool value) { fColorSet.SetFlat(value); }
  bool FlatSpin() const { return fColorSet.Flat(); }
  void SetFlatSpin(bool value) { fColorSet.SetFlat(value); }

  DateValue AsDateTime() const { return fAsDateTime; }
  void SetAsDateTime(DateValue value) { fAsDateTime = value; }
  bool NullUsesToday() const { return fNullUsesToday; }
  void SetNullUsesToday(bool value) { fNullUsesToday = value; }
  QString Title() const { return fTitle; }
  void SetTitle(const QString& value) { fTitle = value; }
  QString DispFont() const { return fDispFont; }
  void SetDispFont(const QString& value) { fDispFont = value; }
  bool ISOMode() const { return fISOMode; }
  void SetISOMode(bool value) { fISOMode = value; }
  bool HideWeekNos() const { return fHideWeekNos; }
  void SetHideWeekNos(bool value) { fHideWeekNos = value; }
  bool HideFastDates() const { return fHideFastDates; }
  void SetHideFastDates(bool value) { fHideFastDates = value; }
  bool HideFastDatesBtn() const { return fHideFastDatesBtn; }
  void SetHideFastDatesBtn(bool value) { fHideFastDatesBtn = value; }
  bool DblClickSelect() const { return fDblClickSelect; }
  void SetDblClickSelect(bool value) { fDblClickSelect = value; }
  TOrvDOWSet WeekEndDays() const { return fWeekEndDays; }
  void SetWeekEndDays(TOrvDOWSet value) { fWeekEndDays = value; }
  TOrvPosition Position() const { return fPosition; }
  void SetPosition(TOrvPosition value) { fPosition = value; }
  QString OkCaption() const { return fOkCaption; }
  void SetOkCaption(const QString& value) { fOkCaption = value; }
  QString CancelCaption() const { return fCancelCaption; }
  void SetCancelCaption(const QString& value) { fCancelCaption = value; }
  QString FastDatesCaption() const { return fFastDatesCaption; }
  void SetFastDatesCaption(const QString& value) { fFastDatesCaption = value; }
  bool UseHTMLinHints() const { return fUseHTMLinHints; }
  void SetUseHTMLinHints(bool value) { fUseHTMLinHints = value; }

  QPixmap CalEditGlyph() const { return fCalEditGlyph; }
  void SetCalEditGlyph(const QPixmap& value);
  bool HiColorOnly() const { return fHiColorOnly; }
  void SetHiColorOnly(bool value);
  // The glyph is not empty and, with HiColorOnly, the display has more than 16 bits a pixel.
  bool CanUseGlyph() const;
  QPixmap OkGlyph, CancelGlyph, FastDatesGlyph;

  const TOrvCalPanel::Colors& Colors() const { return fColors; }
  void SetColors(const TOrvCalPanel::Colors& value);
  bool Color_Defaults() const { return fColorDefaults; }
  void SetColor_Defaults(bool value);

  void SetOnUserMenuCount(TOrvUserMenuCountEvent h) { fOnUserMenuCount = std::move(h); }
  void SetOnUserMenuName(TOrvUserMenuNameEvent h) { fOnUserMenuName = std::move(h); }
  void SetOnUserMenuClick(TOrvUserMenuClickEvent h) { fOnUserMenuClick = std::move(h); }
  void SetOnCalEditConvert(TOrvConvertEvent h) { fOnCalEditConvert = std::move(h); }
  const TOrvConvertEvent& GetOnCalEditConvert() const { return fOnCalEditConvert; }

  void AddClient(IOrvCalendarClient* client);
  void RemoveClient(IOrvCalendarClient* client);

  // Called with the dialog once it is configured, before it runs (tests drive it here).
  static void SetDialogHook(std::function<void(TOrvCalendarForm&)> hook);

 private:
  bool Run(bool atPos, QPoint pos);
  void Configure(TOrvCalendarForm& form);
  void NotifyGlyph();

  TOrvUICtrl* fUICtrl = nullptr;
  TOrvCompleteColorSet fColorSet;
  DateValue fAsDateTime = 0;
  bool fNullUsesToday = true;
  QString fTitle = QStringLiteral("Enter Desired Date");
  QString fDispFont;
  bool fISOMode = false;
  bool fHideWeekNos = false;
  bool fHideFastDates = false;
  bool fHideFastDatesBtn = false;
  bool fDblClickSelect = true;
  TOrvDOWSet fWeekEndDays = kDefaultWeekEnd;
  TOrvPosition fPosition = poScreenCenter;
  QString fOkCaption = QStringLiteral("OK");
  QString fCancelCaption = QStringLiteral("Cancel");
  QString fFastDatesCaption = QStringLiteral("&Fast Dates");
  bool fUseHTMLinHints = false;
  QPixmap fCalEditGlyph;
  bool fHiColorOnly = false;
  TOrvCalPanel::Colors fColors;
  bool fColorDefaults = true;
  TOrvUserMenuCountEvent fOnUserMenuCount;
  TOrvUserMenuNameEvent fOnUserMenuName;
  TOrvUserMenuClickEvent fOnUserMenuClick;
  TOrvConvertEvent fOnCalEditConvert;
  std::vector<IOrvCalendarClient*> fClients;
};

// The program's shared component, owned by the application object: the main colour scheme
// once the data module gives it one, a flat colour set, HTML hints, week numbers, Verdana,
// the title "Enter Desired Date", Sunday and Saturday as the weekend, and centred on the
// owner window.
TOrvCalendar& OrvCalendar1();

// The plain dialog for a field without a component: opened on date (today when |date| < 1),
// centred on the active window or with its top-left corner at pos. True and the date on OK.
bool RunPlainCalendarDialog(const QString& caption, DateValue& date, bool centred,
                            QPoint pos = QPoint());

}  // namespace numora
