/*
 * A fixed-size dialog for picking a date, built from a month combo box, a year spin edit, a
 * calendar panel, a label and a popup menu of quick moves. The calendar panel holds the date.
 * Every change, whether from the combo, the spin edit, a menu item or the panel itself, goes into
 * the panel and then through UpdateDisplay, which copies the panel's month and year back into the
 * combo and spin edit. fUpdating blocks the change handlers while UpdateDisplay writes those
 * controls, so their own change signals do not feed back into the panel.
 */
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

#include "app/controls/OrvKitCalendar.h"
#include "app/platform/RegionalSettings.h"
#include "core/dates/OrvKitDateTime.h"

namespace numora {

namespace {
// Sets the object name and, when a caption is given, an accessible name with the '&' mnemonic
// markers removed, so "&Fast Dates" becomes "Fast Dates". It returns the widget, so creating and
// naming fit in one expression.
template <class W>
W* Named(W* w, const char* name, const QString& caption = QString()) {
  w->setObjectName(QString::fromLatin1(name));
  if (!caption.isEmpty()) w->setAccessibleName(QString(caption).remove(QLatin1Char('&')));
  return w;
}
}  // namespace

TOrvCalendarForm::TOrvCalendarForm(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("OrvCalendarForm"));
  setWindowTitle(QStringLiteral("Choose Date"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint);
  setFont(QFont(QStringLiteral("Arial"), 8));
  setFixedSize(272, 290);

  MonthCB = Named(new TOrvMonthComboBox(this), "MonthCB");
  MonthCB->setGeometry(5, 7, 91, 22);
  MonthCB->setToolTip(QStringLiteral("Choose Desired Month"));
  MonthCB->ColorSet().SetFlat(true);

  FastBtn = Named(new QPushButton(QStringLiteral("&Fast Dates"), this), "FastBtn", "&Fast Dates");
  FastBtn->setGeometry(102, 4, 90, 26);
  FastBtn->setAutoDefault(false);

  YearSE = Named(new TOrvYearSpinEdit(this), "YearSE");
  YearSE->setGeometry(198, 7, 67, 22);
  YearSE->setToolTip(QStringLiteral("Choose Desired Year"));
  // This range of 1 to 9999 is the same one that YearSEChange accepts before it moves the panel.
  YearSE->SetMin(1);
  YearSE->SetMax(9999);
  YearSE->SetYearCutOff(1920);
  YearSE->SetYearDigitType(edyCutOff);
  if (YearSE->ColorSet()) YearSE->ColorSet()->SetFlat(true);

  CalPanel = new TOrvCalPanel(this);
  CalPanel->setGeometry(5, 39, 260, 172);
  CalPanel->SetFrameStyle(ecfsSimple);
  CalPanel->SetWeekEndDays(kDefaultWeekEnd);
  CalPanel->setFocusPolicy(Qt::StrongFocus);

  DateLbl = Named(new QLabel(this), "DateLbl");
  DateLbl->setGeometry(5, 214, 260, 36);
  DateLbl->setAlignment(Qt::AlignCenter);
  DateLbl->setWordWrap(true);

  OkBtn = Named(new QPushButton(QStringLiteral("OK"), this), "OkBtn", "OK");
  OkBtn->setGeometry(115, 257, 75, 26);
  OkBtn->setDefault(true);
  CancelBtn = Named(new QPushButton(QStringLiteral("Cancel"), this), "CancelBtn", "Cancel");
  CancelBtn->setGeometry(190, 257, 75, 26);
  CancelBtn->setAutoDefault(false);

  CalPM = Named(new QMenu(this), "CalPM");
  // Each entry's std::function is captured by value into its action's lambda, so the table can go
  // out of scope when the constructor ends.
  const struct {
    const char* name;
    const char* caption;
    std::function<void(TOrvCalPanel&)> move;
  } items[] = {
      {"TodayItem", "&Today", [](TOrvCalPanel& p) { p.Today(); }},
      {"NextMonthItem", "&Next Month", [](TOrvCalPanel& p) { p.NextMonth(); }},
      {"PrevMonthItem", "&Previous Month", [](TOrvCalPanel& p) { p.PrevMonth(); }},
      {"YearStartItem", "Start of the &Year", [](TOrvCalPanel& p) { p.YearStart(); }},
      {"YearEndItem", "End &of the Year", [](TOrvCalPanel& p) { p.YearEnd(); }},
  };
  for (const auto& item : items) {
    QAction* a = CalPM->addAction(QString::fromLatin1(item.caption));
    a->setObjectName(QString::fromLatin1(item.name));
    connect(a, &QAction::triggered, this, [this, move = item.move] {
      move(*CalPanel);
      UpdateDisplay();
    });
    // Only these five actions are recorded, so SetHideFastDates hides them and leaves user items
    // added later visible.
    fStandardItems.push_back(a);
  }

  setTabOrder(MonthCB, FastBtn);
  // The tab chain runs through the spin edit's ValueEdit rather than through the spin edit itself.
  setTabOrder(FastBtn, YearSE->ValueEdit());
  setTabOrder(YearSE->ValueEdit(), CalPanel);
  setTabOrder(CalPanel, OkBtn);
  setTabOrder(OkBtn, CancelBtn);

  connect(OkBtn, &QPushButton::clicked, this, &QDialog::accept);
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
  connect(FastBtn, &QPushButton::clicked, this, [this] { FastBtnClick(); });
  connect(MonthCB, &TOrvMonthComboBox::OnMonthChange, this, [this] { MonthCBChange(); });
  connect(YearSE, &TOrvBaseSpinEdit::OnChange, this, [this] { YearSEChange(); });
  connect(CalPanel, &TOrvCalPanel::OnDateChange, this, [this] { UpdateDisplay(); });
  connect(CalPanel, &TOrvCalPanel::OnDblClick, this, [this] {
    // Clicking OK here sends a double-click down the same accept path as pressing the button.
    if (fDblClickSelect) OkBtn->click();
  });

  // UpdateDisplay is called directly, so the combo, the spin edit and the label are filled whether
  // or not SetDate emits OnDateChange.
  CalPanel->SetDate(Today());
  UpdateDisplay();
  CalPanel->setFocus(Qt::OtherFocusReason);
}

void TOrvCalendarForm::SetCurrentDate(DateValue value) {
  CalPanel->SetDate(value);
  UpdateDisplay();
}

void TOrvCalendarForm::SetHideFastDates(bool value) {
  for (QAction* a : fStandardItems) a->setVisible(!value);
}

void TOrvCalendarForm::AddUserMenuItem(int id, const QString& caption, UserMenuClick click) {
  // A caption of exactly "-" adds a separator and no action.
  if (caption == QLatin1String("-")) {
    CalPM->addSeparator();
    return;
  }
  QAction* a = CalPM->addAction(caption);
  // The handler gets a copy of the panel's date that it may change. That date is applied through
  // SetCurrentDate unless the handler sets aborted.
  connect(a, &QAction::triggered, this, [this, id, click] {
    DateValue d = CalPanel->Date();
    bool aborted = false;
    click(id, d, aborted);
    if (!aborted) SetCurrentDate(d);
  });
}

void TOrvCalendarForm::SetSpecialDescriptions(TOrvCalPanel::SpecialLookup lookup) {
  CalPanel->SetSpecialLookup(std::move(lookup));
  UpdateDisplay();
}

void TOrvCalendarForm::UpdateDisplay() {
  // Re-entrancy guard. Writing MonthCB and YearSE below emits their change signals, and
  // MonthCBChange, YearSEChange and any nested UpdateDisplay return at once while this flag is
  // set.
  if (fUpdating) return;
  fUpdating = true;
  const DateValue d = CalPanel->Date();
  MonthCB->SetMonth(CalPanel->Month());
  // The year being typed stays as typed; the grid follows it.
  if (!YearSE->ValueEdit()->hasFocus()) YearSE->SetYear(CalPanel->Year());
  QString description;
  // The bool result is not used, so the label always gets a newline followed by whatever IsSpecial
  // left in description.
  CalPanel->IsSpecial(d, &description);
  DateOptions o = CurrentDateOptions();
  // Errors are turned off for the label, so formatting it does not raise date errors from inside
  // this slot.
  o.RaiseDateErrors = false;
  DateLbl->setText(
      ToQString(DateToFormattedText(u"dddd, d mmmm yyyy", d, GlobalFormatSettings(), o)) +
      QLatin1Char('\n') + description);
  fUpdating = false;
}

void TOrvCalendarForm::MonthCBChange() {
  // A month below 1 means no month is chosen, and it is ignored.
  if (fUpdating || MonthCB->Month() < 1) return;
  CalPanel->SetMonth(MonthCB->Month());
  UpdateDisplay();
}

void TOrvCalendarForm::YearSEChange() {
  if (fUpdating) return;
  // The raw typed value is read. Values outside 1 to 9999, such as a year only partly typed, are
  // ignored, as is the year already shown, so the grid never moves to an invalid year.
  const auto year = YearSE->ValueEdit()->AsInt64();
  if (year < 1 || year > 9999 || year == CalPanel->Year()) return;
  CalPanel->SetYear(static_cast<int>(year));
  UpdateDisplay();
}

void TOrvCalendarForm::FastBtnClick() {
  // The menu pops up just below the button's bottom-left corner.
  CalPM->popup(FastBtn->mapToGlobal(QPoint(0, FastBtn->height())));
}

void TOrvCalendarForm::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  // Minimising the dialog minimises the whole program.
  if (event->type() == QEvent::WindowStateChange && (windowState() & Qt::WindowMinimized)) {
    // Only visible top-level windows other than this dialog are minimised, because the dialog
    // itself is already minimised.
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w != this && w->isVisible()) w->showMinimized();
  }
}

}  // namespace numora
