#include <gtest/gtest.h>

#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "app/controls/OrvKitCalendar.h"
#include "app/platform/Colors.h"
#include "app/platform/RegionalSettings.h"
#include "core/dates/OrvKitDateTime.h"
#include "tests/support/AppTestSupport.h"

namespace numora {
namespace {

// Sunday 15 March 2026.
const DateValue kToday = YMDToDate(2026, 3, 15);

std::string Text(DateValue d) {
  return ToUtf8(DateToText(d));
}

class CalendarTest : public WidgetTest {
 protected:
  ScopedFixedToday fToday{kToday + 0.5};
};

// ---- The grid

TEST_F(CalendarTest, MonthStartingOnSundayBeginsInTheSecondRow) {
  TOrvCalPanel panel;
  panel.resize(260, 172);
  panel.SetDate(YMDToDate(2026, 2, 10));  // 1 February 2026 is a Sunday
  EXPECT_EQ(panel.Layout().DayOffset, -7);
  // Column 0 holds the week numbers; column 1 is Sunday.
  EXPECT_EQ(panel.CellText(1, 0), QStringLiteral("Sun"));
  EXPECT_EQ(panel.CellText(0, 0), QStringLiteral("WNo"));
  EXPECT_EQ(panel.CellText(1, 1), QStringLiteral("<<<"));
  EXPECT_EQ(panel.CellText(2, 1), QStringLiteral("26"));
  EXPECT_EQ(panel.CellText(1, 2), QStringLiteral("1"));
  EXPECT_EQ(panel.CellText(7, 6), QStringLiteral(">>>"));
  // Geometry of the dialog's grid.
  EXPECT_EQ(panel.CellWidth(), 32);
  EXPECT_EQ(panel.CellHeight(), 24);
  EXPECT_EQ(panel.MarginH(), 2);
  EXPECT_EQ(panel.MarginV(), 2);
}

TEST_F(CalendarTest, ISOModeRunsMondayToSundayWithISOWeeks) {
  TOrvCalPanel panel;
  panel.resize(260, 172);
  panel.SetISOMode(true);
  panel.SetDate(YMDToDate(2025, 12, 29));
  EXPECT_EQ(panel.CellText(1, 0), QStringLiteral("Mon"));
  EXPECT_EQ(panel.CellText(7, 0), QStringLiteral("Sun"));
  // 1 December 2025 is a Monday: a whole week of November comes first.
  EXPECT_EQ(panel.Layout().DayOffset, -7);
  // Row 6 starts on Monday 29 December, which is in ISO week 1 of 2026.
  EXPECT_EQ(panel.CellDate(0, 6), YMDToDate(2025, 12, 29));
  EXPECT_EQ(panel.CellText(0, 6), QStringLiteral("1"));
  EXPECT_EQ(panel.CellText(0, 5), QStringLiteral("52"));
  panel.SetISOMode(false);
  EXPECT_EQ(panel.CellText(1, 0), QStringLiteral("Sun"));
}

TEST_F(CalendarTest, CellColoursFollowTheFirstRuleThatApplies) {
  TOrvCalPanel panel;
  panel.resize(260, 172);
  panel.SetDate(YMDToDate(2026, 3, 18));  // Wednesday; 1 March is a Sunday
  const auto& c = panel.GetColors();
  // Row 2: Sunday 1 March ... Saturday 7 March.
  EXPECT_EQ(panel.CellBackground(1, 2), ToQColor(c.WeekEnd));
  EXPECT_EQ(panel.CellBackground(2, 2), ToQColor(c.Day));
  EXPECT_EQ(panel.CellFont(2, 2), ToQColor(c.DayFont));
  // Days of the previous month are in the other-month colour, the arrow cell is not.
  EXPECT_EQ(panel.CellFont(2, 1), ToQColor(c.OtherMonth));
  EXPECT_EQ(panel.CellFont(1, 1), ToQColor(c.DayFont));
  // The selected day (row 4, Wednesday).
  EXPECT_EQ(panel.CellDate(3, 4), panel.Date());
  EXPECT_EQ(panel.CellBackground(4, 4), ToQColor(c.Selected));
  EXPECT_EQ(panel.CellFont(4, 4), ToQColor(c.SelFont));
  // Listed beats weekend; the selected day stays highlighted unless AlwaysShowCurrent is off.
  panel.DateList().Append(YMDToDate(2026, 3, 7));
  panel.DateList().Append(panel.Date());
  EXPECT_EQ(panel.CellBackground(7, 2), ToQColor(c.DateList));
  EXPECT_EQ(panel.CellBackground(4, 4), ToQColor(c.Selected));
  panel.SetAlwaysShowCurrent(false);
  EXPECT_EQ(panel.CellBackground(4, 4), ToQColor(c.DateList));
  EXPECT_EQ(panel.CellFont(4, 4), ToQColor(c.DateListFont));
}

TEST_F(CalendarTest, HintsAndClicksActOnTheCellUnderTheMouse) {
  TOrvCalPanel panel;
  panel.resize(260, 172);
  panel.SetDate(YMDToDate(2026, 3, 18));
  const auto centre = [&](int col, int row) { return panel.CellRect(col, row).center(); };
  EXPECT_EQ(panel.HintAt(centre(0, 3)), QStringLiteral("Week Number"));
  EXPECT_EQ(panel.HintAt(centre(3, 0)), QStringLiteral("Day of Week"));
  EXPECT_EQ(panel.HintAt(centre(1, 1)), QStringLiteral("Previous Month"));
  EXPECT_EQ(panel.HintAt(centre(7, 6)), QStringLiteral("Next Month"));
  EXPECT_EQ(panel.HintAt(centre(2, 2)), QStringLiteral("02/03/2026"));

  QTest::mouseClick(&panel, Qt::LeftButton, {}, centre(1, 1));
  EXPECT_EQ(Text(panel.Date()), "18/02/2026");
  QTest::mouseClick(&panel, Qt::LeftButton, {}, centre(7, 6));
  EXPECT_EQ(Text(panel.Date()), "18/03/2026");
  QTest::mouseClick(&panel, Qt::LeftButton, {}, centre(0, 3));
  QTest::mouseClick(&panel, Qt::LeftButton, {}, centre(3, 0));
  EXPECT_EQ(Text(panel.Date()), "18/03/2026");
  // A grey day of the next month: row 6 holds 29 March to 4 April.
  QTest::mouseClick(&panel, Qt::LeftButton, {}, centre(5, 6));
  EXPECT_EQ(Text(panel.Date()), "02/04/2026");
  EXPECT_EQ(panel.Month(), 4);

  // Ctrl+click toggles the date list and leaves the selection alone.
  const QPoint day = centre(4, 3);
  const DateValue dayDate = panel.CellDate(3, 3);
  QTest::mouseClick(&panel, Qt::LeftButton, Qt::ControlModifier, day);
  EXPECT_EQ(panel.DateList().FindDate(dayDate), 0);
  EXPECT_EQ(Text(panel.Date()), "02/04/2026");
  QTest::mouseClick(&panel, Qt::LeftButton, Qt::ControlModifier, day);
  EXPECT_EQ(panel.DateList().Count(), 0);
  panel.UnavailableList().Append(dayDate);
  QTest::mouseClick(&panel, Qt::LeftButton, Qt::ControlModifier, day);
  EXPECT_EQ(panel.DateList().Count(), 0);
}

TEST_F(CalendarTest, ArrowKeysMoveByDayAndWeek) {
  TOrvCalPanel panel;
  panel.SetDate(YMDToDate(2026, 3, 1));
  int changes = 0;
  QObject::connect(&panel, &TOrvCalPanel::OnDateChange, [&] { ++changes; });
  const struct {
    Qt::Key key;
    const char* expected;
  } cases[] = {{Qt::Key_Left, "28/02/2026"},
               {Qt::Key_Right, "01/03/2026"},
               {Qt::Key_Down, "08/03/2026"},
               {Qt::Key_Up, "01/03/2026"}};
  for (const auto& c : cases) {
    QTest::keyClick(&panel, c.key);
    EXPECT_EQ(Text(panel.Date()), c.expected) << "key " << c.key;
  }
  EXPECT_EQ(changes, 4);
  // With a modifier the key is not the grid's.
  QTest::keyClick(&panel, Qt::Key_Left, Qt::ShiftModifier);
  EXPECT_EQ(Text(panel.Date()), "01/03/2026");
}

TEST_F(CalendarTest, MovesClipTheDayAndStayInsideTheCalendar) {
  TOrvCalPanel panel;
  const struct {
    DateValue start;
    std::function<void(TOrvCalPanel&)> move;
    const char* expected;
  } cases[] = {
      {YMDToDate(2026, 1, 31), [](TOrvCalPanel& p) { p.NextMonth(); }, "28/02/2026"},
      {YMDToDate(2024, 1, 31), [](TOrvCalPanel& p) { p.NextMonth(); }, "29/02/2024"},
      {YMDToDate(2026, 3, 31), [](TOrvCalPanel& p) { p.SetMonth(2); }, "28/02/2026"},
      {YMDToDate(2096, 2, 29), [](TOrvCalPanel& p) { p.SetYear(2100); }, "28/02/2100"},
      {YMDToDate(2026, 3, 15), [](TOrvCalPanel& p) { p.YearEnd(); }, "31/12/2026"},
      {YMDToDate(9999, 12, 20), [](TOrvCalPanel& p) { p.NextMonth(); }, "20/12/9999"},
      {YMDToDate(1, 1, 3), [](TOrvCalPanel& p) { p.PrevWeek(); }, "03/01/0001"},
  };
  for (const auto& c : cases) {
    panel.SetDate(c.start);
    c.move(panel);
    EXPECT_EQ(Text(panel.Date()), c.expected) << "from " << Text(c.start);
  }
  // The first month of the calendar draws without dates before it (1 January 1 is a Monday,
  // so in ISO mode the whole first row lies before it).
  panel.resize(260, 172);
  panel.SetISOMode(true);
  panel.SetDate(YMDToDate(1, 1, 1));
  EXPECT_EQ(panel.CellText(2, 1), QString());
  EXPECT_EQ(panel.HintAt(panel.CellRect(2, 1).center()), QString());
  EXPECT_FALSE(panel.grab().isNull());
}

TEST_F(CalendarTest, DateListFindsByWholeDay) {
  TOrvDateList list;
  list.Append(YMDToDate(2026, 3, 3) + 0.25);
  EXPECT_FALSE(list.AppendUnique(YMDToDate(2026, 3, 3) + 0.75));
  EXPECT_TRUE(list.AppendUnique(YMDToDate(2026, 1, 1)));
  list.Insert(0, YMDToDate(2026, 2, 2));
  list.Sort();
  EXPECT_EQ(list.AsDateStrings(), (QStringList{"01/01/2026", "02/02/2026", "03/03/2026"}));
  EXPECT_EQ(list.FindDate(YMDToDate(2026, 2, 2) + 0.9), 1);
  list.Delete(1);
  EXPECT_EQ(list.FindDate(YMDToDate(2026, 2, 2)), -1);
  list.Delete(7);  // out of range: nothing
  EXPECT_EQ(list.Count(), 2);
}

// ---- The dialog and its small controls

TEST_F(CalendarTest, MonthListAndYearSpinEditMoveTheGrid) {
  TOrvCalendarForm form;
  ASSERT_TRUE(ShowAndActivate(&form));
  form.SetCurrentDate(YMDToDate(2026, 3, 31));
  EXPECT_EQ(form.MonthCB->currentText(), QStringLiteral("March"));
  EXPECT_EQ(form.DateLbl->text(), QStringLiteral("Tuesday, 31 March 2026\n"));

  form.MonthCB->setCurrentIndex(1);
  Q_EMIT form.MonthCB->activated(1);
  EXPECT_EQ(Text(form.CurrentDate()), "28/02/2026");
  EXPECT_EQ(form.DateLbl->text(), QStringLiteral("Saturday, 28 February 2026\n"));

  // A typed month number is taken on leaving.
  form.MonthCB->setFocus();
  form.MonthCB->setEditText(QStringLiteral("11"));
  form.CalPanel->setFocus();
  EXPECT_EQ(Text(form.CurrentDate()), "28/11/2026");

  // Typed two-digit years are widened by the cut-off 1920 on leaving.
  const struct {
    const char* typed;
    int year;
  } years[] = {{"11", 2011}, {"30", 1930}, {"19", 2019}, {"1850", 1850}};
  for (const auto& y : years) {
    QLineEdit* edit = form.YearSE->ValueEdit();
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, QString::fromLatin1(y.typed));
    form.CalPanel->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(form.YearSE->Year(), y.year) << y.typed;
    EXPECT_EQ(form.CalPanel->Year(), y.year) << y.typed;
  }

  // Arrow keys in the grid update the label at once.
  form.SetCurrentDate(YMDToDate(2026, 3, 15));
  form.CalPanel->setFocus();
  QTest::keyClick(form.CalPanel, Qt::Key_Right);
  EXPECT_EQ(form.DateLbl->text(), QStringLiteral("Monday, 16 March 2026\n"));
  EXPECT_EQ(form.YearSE->Year(), 2026);
}

TEST_F(CalendarTest, YearSpinEditWidensWrittenYears) {
  TOrvYearSpinEdit spin;
  EXPECT_EQ(spin.Year(), 2026);
  spin.SetYearCutOff(1920);
  spin.SetYearDigitType(edyCutOff);
  spin.SetYear(19);
  EXPECT_EQ(spin.Year(), 2019);
  spin.SetYear(20);
  EXPECT_EQ(spin.Year(), 1920);
  spin.SetYear(2500);  // clamped into the default 1900..2100
  EXPECT_EQ(spin.Year(), 2100);
  EXPECT_EQ(spin.ValueEdit()->text(), QStringLiteral("2100"));
}

TEST_F(CalendarTest, FastDatesMenuMovesTheGrid) {
  TOrvCalendarForm form;
  form.SetCurrentDate(YMDToDate(2026, 1, 31));
  const auto item = [&](const char* name) {
    return form.CalPM->findChild<QAction*>(QString::fromLatin1(name));
  };
  item("NextMonthItem")->trigger();
  EXPECT_EQ(Text(form.CurrentDate()), "28/02/2026");
  EXPECT_EQ(form.MonthCB->Month(), 2);
  item("PrevMonthItem")->trigger();
  EXPECT_EQ(Text(form.CurrentDate()), "28/01/2026");
  item("YearEndItem")->trigger();
  EXPECT_EQ(Text(form.CurrentDate()), "31/12/2026");
  item("YearStartItem")->trigger();
  EXPECT_EQ(Text(form.CurrentDate()), "01/01/2026");
  item("TodayItem")->trigger();
  EXPECT_EQ(Text(form.CurrentDate()), "15/03/2026");
  EXPECT_EQ(form.DateLbl->text(), QStringLiteral("Sunday, 15 March 2026\n"));
}

class CalendarRunTest : public CalendarTest {
 protected:
  ~CalendarRunTest() override { TOrvCalendar::SetDialogHook({}); }

  // Runs the dialog with `act` once it is open; records the date it opened on.
  void OnOpen(std::function<void(TOrvCalendarForm&)> act) {
    TOrvCalendar::SetDialogHook([this, act](TOrvCalendarForm& form) {
      opened = form.CurrentDate();
      caption = form.windowTitle();
      QTimer::singleShot(0, &form, [&form, act] { act(form); });
    });
  }

  DateValue opened = -1;
  QString caption;
};

TEST_F(CalendarRunTest, OpenedOnDateZeroShowsToday) {
  TOrvCalendar cal;
  cal.SetAsDateTime(0);
  OnOpen([](TOrvCalendarForm& f) { f.CancelBtn->click(); });
  EXPECT_FALSE(cal.Execute());
  EXPECT_EQ(opened, kToday);
  EXPECT_EQ(caption, QStringLiteral("Enter Desired Date"));
  EXPECT_EQ(cal.AsDateTime(), 0);
}

TEST_F(CalendarRunTest, DoubleClickConfirmsAndEscCancels) {
  TOrvCalendar cal;
  cal.SetAsDateTime(YMDToDate(2026, 3, 18));
  OnOpen([](TOrvCalendarForm& f) {
    // Row 3, Tuesday: 10 March 2026.
    QTest::mouseDClick(f.CalPanel, Qt::LeftButton, {}, f.CalPanel->CellRect(3, 3).center());
  });
  EXPECT_TRUE(cal.ExecutePos(40, 30));
  EXPECT_EQ(Text(cal.AsDateTime()), "10/03/2026");

  OnOpen([](TOrvCalendarForm& f) {
    QTest::keyClick(f.CalPanel, Qt::Key_Right);
    QTest::keyClick(f.CalPanel, Qt::Key_Escape);
  });
  EXPECT_FALSE(cal.Execute());
  EXPECT_EQ(Text(cal.AsDateTime()), "10/03/2026");

  // Without double-click-selects a double click only chooses the day.
  cal.SetDblClickSelect(false);
  OnOpen([](TOrvCalendarForm& f) {
    QTest::mouseDClick(f.CalPanel, Qt::LeftButton, {}, f.CalPanel->CellRect(4, 3).center());
    EXPECT_TRUE(f.isVisible());
    f.OkBtn->click();
  });
  EXPECT_TRUE(cal.Execute());
  EXPECT_EQ(Text(cal.AsDateTime()), "11/03/2026");
}

TEST_F(CalendarRunTest, UserMenuEntriesJoinTheFastDatesMenu) {
  TOrvCalendar cal;
  cal.SetAsDateTime(YMDToDate(2026, 3, 18));
  cal.SetOnUserMenuCount([](int& n) { n = 2; });
  cal.SetOnUserMenuName([](int id, QString& caption) {
    caption = id == 0 ? QStringLiteral("Ten days on") : id == 1 ? QStringLiteral("-") : QString();
  });
  cal.SetOnUserMenuClick([](int id, DateValue& d, bool& aborted) {
    EXPECT_EQ(id, 0);
    d += 10;
    aborted = false;
  });
  OnOpen([](TOrvCalendarForm& f) {
    QStringList texts;
    int separators = 0;
    for (QAction* a : f.CalPM->actions()) {
      if (a->isSeparator())
        ++separators;
      else
        texts << a->text();
    }
    EXPECT_EQ(separators, 1);
    EXPECT_EQ(texts.last(), QStringLiteral("Ten days on"));
    for (QAction* a : f.CalPM->actions())
      if (a->text() == QStringLiteral("Ten days on")) a->trigger();
    f.OkBtn->click();
  });
  EXPECT_TRUE(cal.Execute());
  EXPECT_EQ(Text(cal.AsDateTime()), "28/03/2026");
}

TEST_F(CalendarTest, DialogScreenshot) {
  TOrvCalendarForm form;
  form.SetCurrentDate(YMDToDate(2026, 3, 18));
  ASSERT_TRUE(ShowAndActivate(&form));
  const QPixmap shot = form.grab();
  EXPECT_EQ(shot.size(), QSize(272, 290));
  shot.save(QStringLiteral("/tmp/numora-calendar-dialog.png"));
}

}  // namespace
}  // namespace numora
