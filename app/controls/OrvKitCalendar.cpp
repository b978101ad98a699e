/*
 * Implements the date-picking dialog's parts: a month list that takes a typed number or name, a
 * year spin edit that widens short years, and a settings component that builds, places and runs
 * the dialog. TOrvCalendar::Run makes a fresh TOrvCalendarForm, copies its settings into it
 * through Configure, places it, seeds it with a start date, lets the optional static hook act on
 * it, then runs it modally and keeps the chosen date only on OK. Registered clients hear of glyph
 * changes and of the component's destruction. OrvCalendar1 builds one shared component on first
 * use, and RunPlainCalendarDialog runs an unconfigured dialog with the same seeding and hook.
 */
#include "app/controls/OrvKitCalendar.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <algorithm>
#include <cmath>

#include "app/platform/Colors.h"
#include "app/platform/RegionalSettings.h"
#include "core/text/OrvKitConvert.h"
#include "core/dates/OrvKitDateTime.h"

namespace numora {

// ---- TOrvMonthComboBox

TOrvMonthComboBox::TOrvMonthComboBox(QWidget* parent) : QComboBox(parent) {
  setEditable(true);
  setInsertPolicy(QComboBox::NoInsert);
  setMaxVisibleItems(12);
  fMonth = ThisMonth();
  FillItems();
  // activated passes a 0-based index, so index 0 becomes month 1; OnMonthChange comes only from a
  // user choice here, since SetMonth emits nothing.
  connect(this, &QComboBox::activated, this, [this](int index) {
    SetMonth(index + 1);
    Q_EMIT OnMonthChange();
  });
}

void TOrvMonthComboBox::FillItems() {
  fFilling = true;
  clear();
  const FormatSettings& fs = GlobalFormatSettings();
  for (int m = 1; m <= 12; ++m) {
    const auto i = static_cast<std::size_t>(m - 1);
    switch (fMonthFormat) {
      case emfNumeric:
        addItem(QString::number(m));
        break;
      case emfShortMonth:
        addItem(ToQString(fs.ShortMonthNames[i]));
        break;
      case emfLongMonth:
        addItem(ToQString(fs.LongMonthNames[i]));
        break;
    }
  }
  // With no month fMonth is 0, so the index is -1 and the selection is cleared; the edit text is
  // emptied as well because the combo is editable.
  setCurrentIndex(fMonth - 1);
  if (fMonth == 0) setEditText(QString());
  fFilling = false;
}

void TOrvMonthComboBox::SetMonth(int value) {
  // Anything outside 0..12 means no month, e.g. 13 becomes 0, index -1 and an empty edit text.
  if (value < 0 || value > 12) value = 0;
  fMonth = value;
  setCurrentIndex(value - 1);
  if (value == 0) setEditText(QString());
}

void TOrvMonthComboBox::SetMonthFormat(TOrvMonthFormatType value) {
  if (value == fMonthFormat) return;
  fMonthFormat = value;
  FillItems();
}

QString TOrvMonthComboBox::MonthShort() const {
  if (fMonth < 1) return QString();
  return ToQString(GlobalFormatSettings().ShortMonthNames[static_cast<std::size_t>(fMonth - 1)]);
}

QString TOrvMonthComboBox::MonthLong() const {
  if (fMonth < 1) return QString();
  return ToQString(GlobalFormatSettings().LongMonthNames[static_cast<std::size_t>(fMonth - 1)]);
}

void TOrvMonthComboBox::TakeTypedText() {
  const QString typed = currentText().trimmed();
  bool isNumber = false;
  const int n = typed.toInt(&isNumber);
  int month = 0;
  // A number in 1..12 wins; any other non-empty text, such as "13" or a month name, goes to
  // MonthFromName, and a result below 1 keeps the old month.
  if (isNumber && n >= 1 && n <= 12)
    month = n;
  else if (!typed.isEmpty())
    month = MonthFromName(FromQString(typed));
  // Typing the month already shown emits nothing, yet the text is still reset through SetMonth.
  if (month >= 1 && month != fMonth) {
    SetMonth(month);
    Q_EMIT OnMonthChange();
  } else {
    SetMonth(fMonth);  // shows the month's own text again
  }
}

void TOrvMonthComboBox::focusOutEvent(QFocusEvent* event) {
  QComboBox::focusOutEvent(event);
  // The base handler runs first, then the typed text is turned into a month.
  TakeTypedText();
}

void TOrvMonthComboBox::ApplyColors() {
  const TOrvCompleteColorSet& cs = fScheme.ColorSet();
  QPalette pal = palette();
  pal.setColor(QPalette::Base, ToQColor(cs.RWColor()));
  pal.setColor(QPalette::Text, ToQColor(cs.RWFontColor()));
  pal.setColor(QPalette::Highlight, ToQColor(cs.ListHighlightColor()));
  pal.setColor(QPalette::HighlightedText, ToQColor(cs.ListHighlightFontColor()));
  setPalette(pal);
  // A flat colour set shows the combo without a frame.
  setFrame(!cs.Flat());
}

// ---- TOrvYearSpinEdit

TOrvYearSpinEdit::TOrvYearSpinEdit(QWidget* parent)
    : TOrvPosSpinEdit(parent),
      fYearCutOff(TwoDigitCutOff()),
      fYearDigitType(static_cast<TOrv2DigitYr>(std::clamp(TwoDigitYearMode(), 0, 2))) {
  SetShowThousandSeparators(false);
  SetMax(2100);
  SetMin(1900);
  SetYear(ThisYear());
  // Lets eventFilter see the value part lose focus.
  ValueEdit()->installEventFilter(this);
}

void TOrvYearSpinEdit::SetYear(int value) {
  // A negative result from WidenYear is raised to 0 before the unsigned cast, so it cannot wrap to
  // a huge value.
  SetValue(static_cast<std::uint32_t>(std::max(0, WidenYear(value, fYearDigitType, fYearCutOff))));
}

void TOrvYearSpinEdit::SetYearCutOff(int value) {
  fYearCutOff = value;
  // Runs the current value through WidenYear again under the new cut-off.
  SetYear(Year());
}

void TOrvYearSpinEdit::SetYearDigitType(TOrv2DigitYr value) {
  fYearDigitType = value;
  SetYear(Year());
}

void TOrvYearSpinEdit::WidenTypedYear() {
  const int typed = TextToWord(FromQString(ValueEdit()->text()));
  const int wide = WidenYear(typed, fYearDigitType, fYearCutOff);
  // The text is rewritten only when widening changed the number, so a year that needs no widening
  // stays as typed.
  if (wide != typed) ValueEdit()->SetText(QString::number(wide));
}

bool TOrvYearSpinEdit::eventFilter(QObject* watched, QEvent* event) {
  // Before the value part's own exit handling repairs the value into Min..Max.
  if (watched == ValueEdit() && event->type() == QEvent::FocusOut) WidenTypedYear();
  return TOrvPosSpinEdit::eventFilter(watched, event);
}

// ---- TOrvCalendar

namespace {
std::function<void(TOrvCalendarForm&)>& DialogHook() {
  // One hook, shared by the component's dialogs and the plain dialog, and built on first use.
  static std::function<void(TOrvCalendarForm&)> hook;
  return hook;
}

// Where the dialog goes: at a point, centred on the screen, or on the active window.
void PlaceDialog(TOrvCalendarForm& form, TOrvPosition position, bool atPos, QPoint pos) {
  // Sizes the form first, so the centring below uses its laid-out width and height.
  form.adjustSize();
  if (atPos) {
    form.move(pos);
    return;
  }
  QWidget* owner = form.parentWidget();
  QRect area;
  // poOwnerFormCenter without an owner falls back to the primary screen; poDesigned leaves the
  // area invalid and the form where it is.
  if (position == poOwnerFormCenter && owner)
    area = owner->frameGeometry();
  else if (position != poDesigned && QGuiApplication::primaryScreen())
    area = QGuiApplication::primaryScreen()->availableGeometry();
  // E.g. an area of 1920x1080 at 0,0 has centre (959,539); a 300x200 form then moves to (809,439).
  if (area.isValid()) form.move(area.center() - QPoint(form.width() / 2, form.height() / 2));
}

// The dialog's owner: the active window, so it stays modal to what the user works in.
QWidget* DialogOwner() {
  return QApplication::activeWindow();
}
}  // namespace

void TOrvCalendar::SetDialogHook(std::function<void(TOrvCalendarForm&)> hook) {
  DialogHook() = std::move(hook);
}

TOrvCalendar::TOrvCalendar(QObject* parent) : QObject(parent) {}

TOrvCalendar::~TOrvCalendar() {
  // Copies and clears the list first, so a client that calls RemoveClient from CalendarDestroyed
  // does not change the vector being walked.
  const std::vector<IOrvCalendarClient*> clients = fClients;
  fClients.clear();
  for (IOrvCalendarClient* c : clients) c->CalendarDestroyed();
}

void TOrvCalendar::AddClient(IOrvCalendarClient* client) {
  // Null and already-registered clients are ignored.
  if (client && std::find(fClients.begin(), fClients.end(), client) == fClients.end())
    fClients.push_back(client);
}

void TOrvCalendar::RemoveClient(IOrvCalendarClient* client) {
  fClients.erase(std::remove(fClients.begin(), fClients.end(), client), fClients.end());
}

void TOrvCalendar::NotifyGlyph() {
  // Walks a copy, so a client may add or remove itself from inside the callback.
  const std::vector<IOrvCalendarClient*> clients = fClients;
  for (IOrvCalendarClient* c : clients) c->CalendarGlyphChanged();
}

void TOrvCalendar::SetCalEditGlyph(const QPixmap& value) {
  fCalEditGlyph = value;
  NotifyGlyph();
}

void TOrvCalendar::SetHiColorOnly(bool value) {
  if (value == fHiColorOnly) return;
  fHiColorOnly = value;
  NotifyGlyph();
}

bool TOrvCalendar::CanUseGlyph() const {
  if (fCalEditGlyph.isNull()) return false;
  if (!fHiColorOnly) return true;
  const QScreen* screen = QGuiApplication::primaryScreen();
  // E.g. a depth of 24 or 32 allows the glyph, 16 does not; no screen means no glyph.
  return screen && screen->depth() > 16;
}

void TOrvCalendar::SetColors(const TOrvCalPanel::Colors& value) {
  // An equal set changes nothing; any real change clears the defaults flag, which
  // SetColor_Defaults(true) restores along with the default colours.
  if (value == fColors) return;
  fColors = value;
  fColorDefaults = false;
}

void TOrvCalendar::SetColor_Defaults(bool value) {
  fColorDefaults = value;
  if (value) fColors = TOrvCalPanel::Colors();
}

bool TOrvCalendar::Execute() {
  return Run(false, QPoint());
}

bool TOrvCalendar::ExecutePos(int left, int top) {
  return Run(true, QPoint(left, top));
}

void TOrvCalendar::Configure(TOrvCalendarForm& form) {
  // With a UI controller the month list and year edit take their colours from it, otherwise from
  // the component's own colour set.
  if (fUICtrl) {
    form.MonthCB->SetUICtrl(fUICtrl);
    form.YearSE->SetUICtrl(fUICtrl);
  } else {
    form.MonthCB->ColorSet().Assign(fColorSet);
    form.YearSE->SetColorSet(fColorSet);
  }
  form.SetDblClickSelect(fDblClickSelect);
  form.CalPanel->SetISOMode(fISOMode);
  form.CalPanel->SetHideWeekNos(fHideWeekNos);
  form.SetHideFastDates(fHideFastDates);
  form.setWindowTitle(fTitle);
  if (!fDispFont.isEmpty()) {
    QFont f = form.font();
    f.setFamily(fDispFont);
    form.setFont(f);
  }
  form.FastBtn->setVisible(!fHideFastDatesBtn);
  form.CalPanel->SetUseHTMLinHints(fUseHTMLinHints);
  form.CalPanel->SetColors(fColors);

  if (fOnUserMenuCount && fOnUserMenuName && fOnUserMenuClick) {
    // All three handlers must be set. n starts at -1, so a count handler that leaves it alone adds
    // nothing; ids run 0..n inclusive, e.g. n = 2 asks for ids 0, 1 and 2, and empty captions are
    // skipped.
    int n = -1;
    fOnUserMenuCount(n);
    for (int id = 0; id <= n; ++id) {
      QString caption;
      fOnUserMenuName(id, caption);
      if (caption.isEmpty()) continue;
      form.AddUserMenuItem(id, caption, fOnUserMenuClick);
    }
  }

  // Glyphs replace the icons only when set, while the captions are always applied.
  if (!OkGlyph.isNull()) form.OkBtn->setIcon(OkGlyph);
  if (!CancelGlyph.isNull()) form.CancelBtn->setIcon(CancelGlyph);
  if (!FastDatesGlyph.isNull()) form.FastBtn->setIcon(FastDatesGlyph);
  form.OkBtn->setText(fOkCaption);
  form.CancelBtn->setText(fCancelCaption);
  form.FastBtn->setText(fFastDatesCaption);
  form.CalPanel->SetWeekEndDays(fWeekEndDays);
}

bool TOrvCalendar::Run(bool atPos, QPoint pos) {
  TOrvCalendarForm form(DialogOwner());
  Configure(form);
  PlaceDialog(form, fPosition, atPos, pos);
  // With NullUsesToday, a value within one day of zero counts as no date, e.g. 0.5 opens on today.
  const bool useToday = fNullUsesToday && std::fabs(fAsDateTime) < 1;
  try {
    form.SetCurrentDate(useToday ? Today() : fAsDateTime);
  } catch (const std::exception&) {
    form.SetCurrentDate(Today());  // a value outside the calendar opens on today
  }
  // The hook runs after the date is seeded and before the dialog runs, so it sees the dialog as
  // the user would.
  if (DialogHook()) DialogHook()(form);
  if (form.exec() != QDialog::Accepted) return false;
  // On Cancel AsDateTime keeps its old value.
  fAsDateTime = form.CurrentDate();
  return true;
}

TOrvCalendar& OrvCalendar1() {
  // QPointer goes null if the application object deletes the component, so a later call builds a
  // new one.
  static QPointer<TOrvCalendar> shared;
  if (!shared) {
    // Owned by the application object, so it goes before Qt does.
    shared = new TOrvCalendar(QCoreApplication::instance());
    shared->setObjectName(QStringLiteral("OrvCalendar1"));
    shared->ColorSet().SetFlat(true);
    shared->SetUseHTMLinHints(true);
    shared->SetHideWeekNos(false);
    shared->SetDispFont(QStringLiteral("Verdana"));
    shared->SetTitle(QStringLiteral("Enter Desired Date"));
    shared->SetWeekEndDays(kDefaultWeekEnd);
    shared->SetPosition(poOwnerFormCenter);
  }
  return *shared;
}

bool RunPlainCalendarDialog(const QString& caption, DateValue& date, bool centred, QPoint pos) {
  TOrvCalendarForm form(DialogOwner());
  form.setWindowTitle(caption);
  // Not centred means the top-left corner goes to pos.
  PlaceDialog(form, poOwnerFormCenter, !centred, pos);
  try {
    // Zero or anything within one day of it opens on today; a date the calendar rejects does too.
    form.SetCurrentDate(std::fabs(date) < 1 ? Today() : date);
  } catch (const std::exception&) {
    form.SetCurrentDate(Today());
  }
  if (DialogHook()) DialogHook()(form);
  if (form.exec() != QDialog::Accepted) return false;
  // On Cancel the caller's date is left untouched.
  date = form.CurrentDate();
  return true;
}

}  // namespace numora
