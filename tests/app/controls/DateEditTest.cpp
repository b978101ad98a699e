/*
 * Checks the date fields: the calendar edit that converts typed text when it is left, relative and
 * two-digit-year entries, conversion errors, the calendar dialog opened by Alt+Down, by the button
 * or by DoPopup, where that dialog drops, the component's hooks, read-only and editor-disabled
 * states, date parts and arithmetic, formats and blanks, bounds messages and the year edit. The
 * fixture puts the calendar edit on a shown form with a line edit after it, fixes today and counts
 * OnExit and OnChange. OnOpen must be called before the action that opens a dialog; it installs a
 * hook that records what the dialog opened on and then answers it, and TearDown removes that hook.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "app/controls/OrvKitCalEdit.h"
#include "app/platform/RegionalSettings.h"
#include "core/dates/OrvKitDateTime.h"
#include "tests/support/AppTestSupport.h"

namespace numora {
namespace {

// Sunday 15 March 2026.
const DateValue kToday = YMDToDate(2026, 3, 15);

// Renders through the program's own DateToText, so dates compare as plain strings and print
// readably when an expectation fails.
std::string Text(DateValue d) {
  return ToUtf8(DateToText(d));
}

// A form with a calendar edit as the page fields use it, and a field after it.
class DateEditTest : public WidgetTest {
 protected:
  // The cut-off of 1920 set here is what makes "1/1/19" read as 2019 and "1/1/20" as 1920 in the
  // tests below.
  void SetUp() override {
    form.setGeometry(100, 100, 300, 200);
    edit = new TOrvCalEdit(&form);
    edit->setObjectName(QStringLiteral("StartDate"));
    edit->setGeometry(10, 10, 100, 21);
    edit->SetAlignment(Qt::AlignHCenter);
    edit->SetYearDigitType(edyCutOff);
    edit->SetYearCutOff(1920);
    after = new QLineEdit(&form);
    after->setGeometry(10, 60, 100, 21);
    // The tests read these counters to see whether leaving raised OnExit and whether a chosen date
    // raised OnChange.
    QObject::connect(edit, &TOrvCalEdit::OnExit, [this] { ++exits; });
    QObject::connect(edit, &TOrvCalEdit::OnChange, [this] { ++changes; });
    ASSERT_TRUE(ShowAndActivate(&form));
  }
  // The hook's lambda captures this fixture, so it is cleared to keep a later test from answering
  // dialogs through a destroyed object.
  void TearDown() override { TOrvCalendar::SetDialogHook({}); }

  // Types text over the field's text and presses Tab.
  void TypeAndTab(const QString& text) {
    // A dialog that closed leaves the form to be activated again.
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    edit->ValueEdit()->setFocus();
    QCoreApplication::processEvents();
    // Selecting everything makes the typed text replace the field's text instead of adding to it.
    edit->ValueEdit()->selectAll();
    // keyClicks with an empty string would type nothing, so an empty entry is made by deleting the
    // selection.
    if (text.isEmpty())
      QTest::keyClick(edit->ValueEdit(), Qt::Key_Delete);
    else
      QTest::keyClicks(edit->ValueEdit(), text);
    // Leaving by Tab is what makes the field convert its text; processEvents lets that focus
    // change finish before the test checks.
    QTest::keyClick(edit->ValueEdit(), Qt::Key_Tab);
    QCoreApplication::processEvents();
  }

  // Answers the next calendar dialog with act; records where and on what it opened.
  void OnOpen(std::function<void(TOrvCalendarForm&)> act) {
    // Starting from -1 lets a test tell that no dialog opened, since the hook is the only place
    // that sets it.
    opened = -1;
    TOrvCalendar::SetDialogHook([this, act](TOrvCalendarForm& f) {
      opened = f.CurrentDate();
      openedAt = f.pos();
      caption = f.windowTitle();
      buttonEnabledWhileOpen = edit->CalBtn()->isEnabled();
      // The answer is posted to the event loop rather than run in the hook, so the hook returns
      // first and the dialog is answered only once it is up; f is captured by reference and lives
      // only as long as the dialog.
      QTimer::singleShot(0, &f, [&f, act] { act(f); });
    });
  }

  // Today carries 0.4 of a day as a time part; every expectation still shows 15/03/2026, so the
  // time never reaches a date.
  ScopedFixedToday fToday{kToday + 0.4};
  QWidget form;
  TOrvCalEdit* edit = nullptr;
  QLineEdit* after = nullptr;
  int exits = 0;
  int changes = 0;
  DateValue opened = -1;
  QPoint openedAt;
  QString caption;
  bool buttonEnabledWhileOpen = true;
};

TEST_F(DateEditTest, StartsOnTodayAndReadsTypedDatesOnLeaving) {
  EXPECT_EQ(edit->Text(), QStringLiteral("15/03/2026"));
  const struct {
    const char* typed;
    const char* shown;
  } cases[] = {
      {"+0", "15/03/2026"},      {"+1", "16/03/2026"},         {"-1", "14/03/2026"},
      {"7", "07/03/2026"},       {"1/1/19", "01/01/2019"},     {"1/1/20", "01/01/1920"},
      {"29/2/16", "29/02/2016"}, {"31/12/9999", "31/12/9999"},
  };
  // Cases run in order on the same field. "+1" gives 16/03 and then "-1" gives 14/03, not 15/03,
  // so offsets count from today, not from the field's current date.
  for (const auto& c : cases) {
    TypeAndTab(QString::fromLatin1(c.typed));
    EXPECT_EQ(edit->Text(), QString::fromLatin1(c.shown)) << c.typed;
    EXPECT_TRUE(after->hasFocus()) << c.typed;
  }
  // The last case leaves 31/12/9999, so this checks AsDateTime at the top of the range.
  EXPECT_EQ(Text(edit->AsDateTime()), "31/12/9999");
  EXPECT_TRUE(fMessages.Texts().isEmpty());
}

TEST_F(DateEditTest, UnreadableTextKeepsTheFocusWithoutAMessage) {
  std::vector<QString> errors;
  // With this handler set, the handler gets the text and no message box is shown.
  edit->SetOnConvertError([&](QObject* sender, const QString& text) {
    EXPECT_EQ(sender, edit);
    errors.push_back(text);
  });
  TypeAndTab(QStringLiteral("xyz"));
  // The wait gives any focus handed back later time to arrive before the check.
  QTest::qWait(20);
  EXPECT_TRUE(edit->ValueEdit()->hasFocus());
  EXPECT_EQ(exits, 0);
  EXPECT_EQ(errors, std::vector<QString>{QStringLiteral("xyz")});
  EXPECT_TRUE(fMessages.Texts().isEmpty());

  TypeAndTab(QStringLiteral("2/2/11"));
  EXPECT_TRUE(after->hasFocus());
  EXPECT_EQ(exits, 1);
  EXPECT_EQ(edit->Text(), QStringLiteral("02/02/2011"));

  // Emptied text reads as date 0.
  TypeAndTab(QString());
  // An emptied field converts to date 0, which is shown as 30/12/1899.
  EXPECT_EQ(edit->Text(), QStringLiteral("30/12/1899"));
  EXPECT_EQ(edit->AsDateTime(), 0);
}

TEST_F(DateEditTest, PlainDateEditPassesTheConversionErrorOn) {
  auto* plain = new TOrvDateEdit(&form);
  plain->setGeometry(10, 100, 100, 21);
  plain->show();
  plain->setFocus();
  QCoreApplication::processEvents();
  // The date is read before typing so the check below can show that unreadable text leaves it as
  // it was.
  const DateValue before = plain->Date();
  plain->selectAll();
  QTest::keyClicks(plain, QStringLiteral("32/13"));
  // While typing, unreadable text stands for the date from before (never day 0), without a
  // message.
  EXPECT_EQ(plain->Date(), before);
  EXPECT_TRUE(fMessages.Texts().isEmpty());
  QTest::keyClick(plain, Qt::Key_Tab);
  QTest::qWait(20);
  // Leaving with unreadable text shows a message that names the typed text, and the focus stays in
  // the field.
  EXPECT_EQ(fMessages.Texts(), QStringList{QStringLiteral("Invalid Date - 32/13")});
  EXPECT_TRUE(plain->hasFocus());
}

TEST_F(DateEditTest, AltDownOpensTheDialogBelowTheField) {
  edit->SetDate(YMDToDate(2026, 3, 18));
  changes = 0;
  OnOpen([](TOrvCalendarForm& f) {
    // The double-click on cell (3, 3) of the grid shown for March 2026 picks 10 March, which
    // closes the dialog with that date.
    QTest::mouseDClick(f.CalPanel, Qt::LeftButton, {}, f.CalPanel->CellRect(3, 3).center());
  });
  edit->ValueEdit()->setFocus();
  QTest::keyClick(edit->ValueEdit(), Qt::Key_Down, Qt::AltModifier);
  EXPECT_EQ(Text(opened), "18/03/2026");
  EXPECT_EQ(caption, QStringLiteral("Choose Date"));
  // The dialog's top-left corner lands on the field's bottom-left corner, in screen coordinates.
  EXPECT_EQ(openedAt, edit->mapToGlobal(QPoint(0, edit->height())));
  // The hook reads the button while the dialog is open: it is disabled then and enabled again once
  // the dialog closes.
  EXPECT_FALSE(buttonEnabledWhileOpen);
  EXPECT_EQ(edit->Text(), QStringLiteral("10/03/2026"));
  EXPECT_GT(changes, 0);
  EXPECT_TRUE(edit->CalBtn()->isEnabled());
  EXPECT_FALSE(edit->PopupCancelled());
  QCoreApplication::processEvents();
  EXPECT_EQ(form.focusWidget(), edit->ValueEdit());

  // Cancelling keeps the date.
  OnOpen([](TOrvCalendarForm& f) {
    // Right moves the dialog's selection by a day, but Cancel throws that away, so the field keeps
    // 10/03/2026.
    QTest::keyClick(f.CalPanel, Qt::Key_Right);
    f.CancelBtn->click();
  });
  edit->CalBtn()->click();
  EXPECT_EQ(edit->Text(), QStringLiteral("10/03/2026"));
  EXPECT_TRUE(edit->PopupCancelled());
}

TEST_F(DateEditTest, DropPositionAvoidsTheScreenEdges) {
  const QRect screen(0, 0, 800, 600);
  const struct {
    QRect field;
    QPoint expected;
  } cases[] = {
      {QRect(10, 10, 100, 21), QPoint(10, 31)},    // below the field
      {QRect(10, 400, 100, 21), QPoint(10, 128)},  // near the bottom: above it
      {QRect(700, 10, 100, 21), QPoint(598, 31)},  // near the right edge: 202 pixels fit
  };
  // On an 800x600 screen the first field drops at its bottom, 10 + 21 = 31. At y 400 a drop at 421
  // would run off the screen, so the dialog is placed above at 128, which makes it 272 pixels
  // high. At x 700 the dialog is pulled left to 598 = 800 - 202.
  for (const auto& c : cases)
    EXPECT_EQ(CalendarDropPosition(c.field, screen), c.expected)
        << c.field.x() << "," << c.field.y();
}

TEST_F(DateEditTest, ComponentGivesTitleAndCentredOpeningOnToday) {
  TOrvCalendar cal;
  cal.SetTitle(QStringLiteral("Enter Desired Date"));
  QString converted;
  cal.SetOnCalEditConvert([&](QObject*, QString& text) {
    converted = text;
    if (text == QLatin1String("ny")) text = QStringLiteral("1/1/19");
  });
  edit->SetCalendarControl(&cal);
  edit->SetCalCenter(true);
  // With date 0 and centring on, the dialog opens on today rather than on day 0.
  edit->SetDate(0);
  OnOpen([](TOrvCalendarForm& f) { f.OkBtn->click(); });
  edit->DoPopup();
  EXPECT_EQ(opened, kToday);
  // The dialog caption stays "Choose Date" while the component keeps its own title.
  EXPECT_EQ(caption, QStringLiteral("Choose Date"));
  EXPECT_EQ(cal.Title(), QStringLiteral("Enter Desired Date"));
  EXPECT_EQ(edit->Text(), QStringLiteral("15/03/2026"));

  // The component's rewrite step runs before every conversion.
  TypeAndTab(QStringLiteral("ny"));
  // The handler rewrites "ny" to "1/1/19" before conversion, and the cut-off reads that as 2019.
  EXPECT_EQ(edit->Text(), QStringLiteral("01/01/2019"));

  // A replacing handler opens no dialog.
  edit->SetOnPopupCalendar([](QObject*, DateValue& d) { d += 7; });
  OnOpen([](TOrvCalendarForm& f) { f.CancelBtn->click(); });
  edit->CalBtn()->click();
  EXPECT_EQ(opened, -1);
  // The handler's 7 days are added to 01/01/2019, giving 08/01/2019, and opened stays -1 because
  // no dialog opened.
  EXPECT_EQ(edit->Text(), QStringLiteral("08/01/2019"));
}

TEST_F(DateEditTest, ReadOnlyFieldHasADisabledButton) {
  edit->SetReadOnly(true);
  EXPECT_FALSE(edit->CalBtn()->isEnabled());
  OnOpen([](TOrvCalendarForm& f) { f.CancelBtn->click(); });
  edit->ValueEdit()->setFocus();
  QTest::keyClick(edit->ValueEdit(), Qt::Key_Down, Qt::AltModifier);
  // While read-only, neither Alt+Down nor DoPopup opens a dialog.
  edit->DoPopup();
  EXPECT_EQ(opened, -1);
  edit->SetReadOnly(false);
  EXPECT_TRUE(edit->CalBtn()->isEnabled());
}

TEST_F(DateEditTest, EditorDisabledRefusesTyping) {
  edit->SetEditorEnabled(false);
  TypeAndTab(QStringLiteral("+1"));
  // With the editor disabled the typed "+1" never arrives, so the field keeps today.
  EXPECT_EQ(edit->Text(), QStringLiteral("15/03/2026"));
}

TEST_F(DateEditTest, PartsAndOperations) {
  TOrvDateEdit d;
  d.SetDate(YMDToDate(2026, 4, 10));
  // A day that the month lacks falls to day 1; SetYear on 29 February 2024 likewise gives 1
  // February 2025, and SetMonth then keeps day 1.
  d.SetDay(31);  // April has no 31st: day 1
  EXPECT_EQ(Text(d.Date()), "01/04/2026");
  d.SetDate(YMDToDate(2024, 2, 29));
  d.SetYear(2025);
  EXPECT_EQ(Text(d.Date()), "01/02/2025");
  d.SetMonth(3);
  EXPECT_EQ(Text(d.Date()), "01/03/2025");

  const struct {
    DateValue start;
    std::function<void(TOrvDateEdit&)> op;
    const char* expected;
  } ops[] = {
      {YMDToDate(2026, 1, 31), [](TOrvDateEdit& e) { e.AddMonths(1); }, "28/02/2026"},
      {YMDToDate(2026, 1, 31), [](TOrvDateEdit& e) { e.AddQuarters(1); }, "30/04/2026"},
      {YMDToDate(2026, 8, 31), [](TOrvDateEdit& e) { e.SubtractSemesters(1); }, "28/02/2026"},
      {YMDToDate(2024, 2, 29), [](TOrvDateEdit& e) { e.AddYears(1); }, "28/02/2025"},
      {YMDToDate(2026, 3, 1), [](TOrvDateEdit& e) { e.SubtractWeeks(2); }, "15/02/2026"},
      {YMDToDate(2026, 3, 1), [](TOrvDateEdit& e) { e.Today(); }, "15/03/2026"},
  };
  // Adding to or subtracting from a month end clamps to the last day of the target month: 31 Jan +
  // 1 month gives 28 Feb, + 1 quarter gives 30 Apr, 31 Aug - 1 semester gives 28 Feb, and 29 Feb
  // 2024 + 1 year gives 28 Feb 2025. Today() ignores the start date.
  for (const auto& c : ops) {
    d.SetDate(c.start);
    c.op(d);
    // This reads the shown text, not Date(), so it checks that each operation also updates the
    // display.
    EXPECT_EQ(ToUtf8(FromQString(d.text())), c.expected) << "from " << Text(c.start);
  }
  d.SetAsDateTime(YMDToDate(2026, 3, 20) + 0.75);  // the time part is dropped
  EXPECT_EQ(d.Date(), YMDToDate(2026, 3, 20));
  // For Friday 20 March 2026, GetDOW counts from Sunday as 1, giving 6, and the ISO count from
  // Monday as 1 gives 5.
  EXPECT_EQ(d.GetDOW(), 6);
  EXPECT_EQ(d.GetISO_DOW(), 5);
  EXPECT_EQ(d.GetLongDOW(), QStringLiteral("Friday"));
  EXPECT_EQ(d.GetShortMonth(), QStringLiteral("Mar"));
}

TEST_F(DateEditTest, FormatsAndBlanks) {
  TOrvDateEdit d;
  d.SetDate(YMDToDate(2026, 3, 20));
  // SetFormat refuses a pattern while the format type is not custom.
  EXPECT_FALSE(d.SetFormat(QStringLiteral("yyyy-mm-dd")));
  d.SetFormatType(edfLongDate);
  EXPECT_EQ(d.text(), QStringLiteral("Friday, 20 March 2026"));
  d.SetFormatType(edfCustom);
  EXPECT_TRUE(d.SetFormat(QStringLiteral("yyyy/mm/dd")));
  EXPECT_EQ(d.text(), QStringLiteral("2026/03/20"));
  EXPECT_EQ(d.Date(), YMDToDate(2026, 3, 20));
  d.SetFormatType(edfShortDate);

  d.SetDate(0);
  EXPECT_EQ(d.text(), QStringLiteral("30/12/1899"));
  d.SetBlankWhenZero(true);
  // With BlankWhenZero on, date 0 shows no text but still reads as 0.
  EXPECT_EQ(d.text(), QString());
  EXPECT_EQ(d.Date(), 0);
  d.SetBlankWhenFileTimeIsZero(true);
  // Turning on the file-time blank turns BlankWhenZero off; only one of them is on at a time.
  EXPECT_FALSE(d.BlankWhenZero());
  d.SetDate(kFileTimeZeroDate);
  EXPECT_EQ(d.text(), QString());
  // The blank field still holds kFileTimeZeroDate, whose year is 1601.
  EXPECT_EQ(d.Year(), 1601);
}

TEST_F(DateEditTest, BoundsViolationsShowTheirMessage) {
  auto* d = new TOrvDateEdit(&form);
  d->setGeometry(10, 100, 100, 21);
  d->show();
  d->SetBoundLower(YMDToDate(2026, 1, 1));
  d->SetBoundUpper(YMDToDate(2026, 12, 31));
  d->SetBoundsEnabled(true);
  const auto typeAndLeave = [&](const char* text) {
    d->setFocus();
    QCoreApplication::processEvents();
    d->selectAll();
    QTest::keyClicks(d, QString::fromLatin1(text));
    // This leaves by moving the focus straight to the next field instead of pressing Tab.
    after->setFocus();
    QTest::qWait(10);
  };
  typeAndLeave("1/1/2027");
  EXPECT_EQ(fMessages.Texts(),
            QStringList{"Your entered Value is above the acceptable limit of 31/12/2026"});
  fMessages.Clear();
  d->SetBoundsYearEnable(true);
  // Turning on year bounds turns the date bounds off, and the message then names the year limit
  // instead of a date.
  EXPECT_FALSE(d->BoundsEnabled());
  d->SetBoundLowerYear(2020);
  d->SetBoundUpperYear(2030);
  typeAndLeave("1/1/2019");
  EXPECT_EQ(fMessages.Texts(),
            QStringList{"Your entered Value is below the acceptable limit of 2020"});
}

TEST_F(DateEditTest, YearEditWidensTwoDigitYears) {
  TOrvYearEdit y;
  EXPECT_EQ(y.Year(), 2026);
  const struct {
    TOrv2DigitYr mode;
    const char* typed;
    int year;
  } cases[] = {
      {edyHistoric, "30", 1930},   {edyHistoric, "26", 2026}, {edyCutOff, "19", 2019},
      {edyCutOff, "20", 1920},     {edyNone, "30", 30},       {edyCutOff, "abc", 0},
      {edyCutOff, "99999", 65535},
  };
  // The cases run in order on one field with today fixed in 2026. Historic reading puts 30 in 1930
  // and 26 in 2026, so no year lands after the current one. The cut-off of 1920 reads 19 as 2019
  // and 20 as 1920. edyNone keeps 30, "abc" gives 0 and "99999" stops at 65535.
  y.SetYearCutOff(1920);
  for (const auto& c : cases) {
    y.SetYearDigitType(c.mode);
    y.SetText(QString::fromLatin1(c.typed));
    // Display applies the conversion to the text set just before, so Year() reads the widened
    // value.
    y.Display();
    EXPECT_EQ(y.Year(), c.year) << c.typed << " mode " << c.mode;
  }
  EXPECT_FALSE(y.IsValidChar(QLatin1Char('a')));
  EXPECT_TRUE(y.IsValidChar(QLatin1Char('7')));
}

}  // namespace
}  // namespace numora
