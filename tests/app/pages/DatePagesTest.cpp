#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QFont>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include "app/controls/OrvKitCalEdit.h"
#include "app/controls/OrvKitCalPanel.h"
#include "app/controls/OrvKitCalendar.h"
#include "app/controls/OrvKitNumEdit.h"
#include "app/pages/CouponDates.h"
#include "app/pages/DaysApart.h"
#include "app/platform/RegionalSettings.h"
#include "app/widgets/OrvKitGroupCtrls.h"
#include "core/dates/OrvKitDateTime.h"
#include "tests/support/AppTestSupport.h"

namespace numora {
namespace {

// Sunday 15 March 2026.
const DateValue kToday = YMDToDate(2026, 3, 15);

class DatePagesTest : public WidgetTest {
 protected:
  ScopedFixedToday fToday{kToday + 0.3};
};

// ---- Days Apart

struct DaysCase {
  DateValue start;
  DateValue end;
  int calendar;
  int us;
  int euro;
};

TEST_F(DatePagesTest, DaysApartCountsThreeWaysAndSwappingNegates) {
  TDaysApartForm page;
  const DaysCase cases[] = {
      {YMDToDate(2011, 1, 1), YMDToDate(2011, 2, 2), 32, 31, 31},
      {YMDToDate(2011, 1, 31), YMDToDate(2011, 3, 31), 59, 60, 60},
      {YMDToDate(2012, 1, 31), YMDToDate(2012, 3, 31), 60, 60, 60},
      {YMDToDate(2011, 1, 15), YMDToDate(2011, 3, 31), 75, 76, 75},
      {YMDToDate(2011, 2, 28), YMDToDate(2011, 3, 31), 31, 30, 32},
  };
  for (const auto& c : cases) {
    for (const bool swapped : {false, true}) {
      page.StartDate->SetAsDateTime(swapped ? c.end : c.start);
      page.EndDate->SetAsDateTime(swapped ? c.start : c.end);
      page.Process();
      const int sign = swapped ? -1 : 1;
      EXPECT_EQ(page.DaysApart->AsInteger(), sign * c.calendar) << page.GetLogInfo().toStdString();
      EXPECT_EQ(page.DaysApartUS->AsInteger(), sign * c.us) << page.GetLogInfo().toStdString();
      EXPECT_EQ(page.DaysApartEuro->AsInteger(), sign * c.euro) << page.GetLogInfo().toStdString();
    }
  }
}

TEST_F(DatePagesTest, DaysApartClearLogAndCopy) {
  TDaysApartForm page;
  // Created cleared: 1 January of this year to today.
  EXPECT_EQ(page.StartDate->Text(), QStringLiteral("01/01/2026"));
  EXPECT_EQ(page.EndDate->Text(), QStringLiteral("15/03/2026"));
  EXPECT_EQ(page.DaysApart->AsInteger(), 73);

  page.StartDate->SetAsDateTime(YMDToDate(2011, 1, 1));
  page.EndDate->SetAsDateTime(YMDToDate(2011, 2, 2));
  page.Process();
  EXPECT_EQ(page.GetLogInfo(),
            QStringLiteral("Days Apart for 01/01/2011 & 02/02/2011: 32 360/US: 31 360/Euro: 31"));
  page.CopyBtnClick();
  EXPECT_EQ(QApplication::clipboard()->text(),
            QStringLiteral("Start Date: 01/01/2011\r\nEnd Date: 02/02/2011\r\nDays Apart: 32\r\n"
                           "Days Apart 360/US: 31\r\nDays Apart 360/Euro: 31"));
  page.ClearBtnClick();
  EXPECT_EQ(page.DaysApart->AsInteger(), 73);
}

TEST_F(DatePagesTest, DaysApartRecomputesWhenADateIsLeft) {
  TDaysApartForm page;
  ASSERT_TRUE(ShowAndActivate(&page));
  QLineEdit* start = page.StartDate->ValueEdit();
  start->setFocus();
  QCoreApplication::processEvents();
  start->selectAll();
  QTest::keyClicks(start, QStringLiteral("-1"));
  QTest::keyClick(start, Qt::Key_Tab);
  QCoreApplication::processEvents();
  EXPECT_EQ(page.StartDate->Text(), QStringLiteral("14/03/2026"));
  EXPECT_EQ(page.DaysApart->AsInteger(), 1);
}

// Text that is not a date is refused with its message; the field keeps its date, nothing is
// counted from day 0, and Compute refuses it too.
TEST_F(DatePagesTest, UnreadableDatesAreRefusedAndCountNothing) {
  TDaysApartForm page;
  ASSERT_TRUE(ShowAndActivate(&page));
  page.StartDate->SetAsDateTime(YMDToDate(2011, 1, 1));
  page.EndDate->SetAsDateTime(YMDToDate(2011, 2, 2));
  page.Process();
  QLineEdit* start = page.StartDate->ValueEdit();
  for (const QString& typed : {QStringLiteral("xyz"), QStringLiteral("31/02/2011"),
                               QStringLiteral("15/13/2011"), QStringLiteral("0/0/0"), QString()}) {
    SCOPED_TRACE(typed.toStdString());
    fMessages.Clear();
    start->setFocus();
    QCoreApplication::processEvents();
    start->selectAll();
    QTest::keyClick(start, Qt::Key_Delete);
    QTest::keyClicks(start, typed);
    EXPECT_EQ(page.StartDate->AsDateTime(), YMDToDate(2011, 1, 1));
    page.ComputeBtnClick();
    QCoreApplication::processEvents();
    EXPECT_EQ(fMessages.Texts(), QStringList{QStringLiteral("Invalid Date - ") + typed});
    fMessages.Clear();
    QTest::keyClick(start, Qt::Key_Tab);
    QCoreApplication::processEvents();
    EXPECT_EQ(fMessages.Texts(), QStringList{QStringLiteral("Invalid Date - ") + typed});
    EXPECT_TRUE(start->hasFocus());
    EXPECT_EQ(start->text(), typed);
    EXPECT_EQ(page.StartDate->AsDateTime(), YMDToDate(2011, 1, 1));
    EXPECT_EQ(page.DaysApart->AsInteger(), 32);
    EXPECT_EQ(page.DaysApartUS->AsInteger(), 31);
  }
  // A readable date is taken again.
  fMessages.Clear();
  start->selectAll();
  QTest::keyClicks(start, QStringLiteral("1/1/2012"));
  QTest::keyClick(start, Qt::Key_Tab);
  QCoreApplication::processEvents();
  EXPECT_TRUE(fMessages.Texts().isEmpty());
  EXPECT_EQ(page.DaysApart->AsInteger(), -333);
}

// The decimal places do not touch whole-day counts: changing them recomputes nothing.
TEST_F(DatePagesTest, DecimalPlacesDoNotRecomputeTheDatePages) {
  TDaysApartForm page;
  page.StartDate->SetAsDateTime(YMDToDate(2011, 1, 1));
  page.EndDate->SetAsDateTime(YMDToDate(2011, 2, 2));
  page.Process();
  page.EndDate->SetAsDateTime(YMDToDate(2011, 3, 1));
  page.DPSpin->SetValue(4);
  EXPECT_EQ(page.DaysApart->AsInteger(), 32);
  page.DPSpin->SetValue(2);
}

// A date picked in the calendar recomputes the counts at once, as leaving the field does.
TEST_F(DatePagesTest, DaysApartFollowsADatePickedInTheCalendar) {
  TDaysApartForm page;
  ASSERT_TRUE(ShowAndActivate(&page));
  page.StartDate->SetAsDateTime(YMDToDate(2011, 1, 1));
  page.EndDate->SetAsDateTime(YMDToDate(2011, 2, 2));
  page.Process();
  struct Case {
    bool confirm;
    QString end, days;
  } cases[] = {{true, QStringLiteral("03/02/2011"), QStringLiteral("33")},
               {false, QStringLiteral("03/02/2011"), QStringLiteral("33")}};
  for (const Case& c : cases) {
    TOrvCalendar::SetDialogHook([&c](TOrvCalendarForm& f) {
      QTimer::singleShot(0, &f, [&f, &c] {
        QTest::keyClick(f.CalPanel, Qt::Key_Right);  // the next day
        (c.confirm ? f.OkBtn : f.CancelBtn)->click();
      });
    });
    page.EndDate->DoPopup();
    TOrvCalendar::SetDialogHook({});
    EXPECT_EQ(page.EndDate->Text(), c.end);
    EXPECT_EQ(page.DaysApart->text(), c.days);
    page.CopyBtnClick();
    EXPECT_TRUE(QApplication::clipboard()->text().contains(QStringLiteral("\r\nDays Apart: ") +
                                                           c.days + QStringLiteral("\r\n")));
    EXPECT_EQ(page.GetLogInfo(), QStringLiteral("Days Apart for 01/01/2011 & ") + c.end +
                                     QStringLiteral(": ") + c.days +
                                     QStringLiteral(" 360/US: 32 360/Euro: 32"));
  }
}

// ---- Coupon Dates

class CouponDatesTest : public DatePagesTest {
 protected:
  void Set(DateValue settlement, DateValue maturity, int frequency, int basis) {
    page.SettlementDate->SetAsDateTime(settlement);
    page.MaturityDate->SetAsDateTime(maturity);
    page.FrequencyRG->SetItemIndex(frequency);
    page.BasisRG->SetItemIndex(basis);
    page.Process();
  }
  QString Cell(int row, int column) {
    auto* m = page.PeriodGrid->model();
    return m->data(m->index(row, column)).toString();
  }
  bool Bold(int row) {
    auto* m = page.PeriodGrid->model();
    return m->data(m->index(row, 0), Qt::FontRole).value<QFont>().bold();
  }

  TCouponDatesForm page;
};

TEST_F(CouponDatesTest, QuarterlyActualActualAndUS360) {
  Set(YMDToDate(2010, 1, 1), YMDToDate(2011, 12, 11), 2, 1);
  EXPECT_EQ(page.PriorCouponDate->Text(), QStringLiteral("11/12/2009"));
  EXPECT_EQ(page.NextCouponDate->Text(), QStringLiteral("11/03/2010"));
  EXPECT_EQ(page.CouponDays->text(), QStringLiteral("90"));
  EXPECT_EQ(page.CouponDaysBefore->text(), QStringLiteral("21"));
  EXPECT_EQ(page.CouponDaysNext->text(), QStringLiteral("69"));
  EXPECT_EQ(page.NoCoupons->AsInteger(), 8);
  EXPECT_EQ(page.GetLogInfo(),
            QStringLiteral("CD: Settlement: 01/01/2010 Maturity: 11/12/2011 Freq: Quarterly "
                           "Basis: Actual / Actual Prior: 11/12/2009 Next: 11/03/2010 Days Prev: "
                           "21 Days Next: 69 # Coup: 8"));

  page.UpdateGrid();
  const auto* m = page.PeriodGrid->model();
  ASSERT_EQ(m->rowCount(), 10);
  const char* expected[][3] = {
      {"11/12/2009", "-21", "Previous Coupon Day"}, {"01/01/2010", "0", "Settlement Date"},
      {"11/03/2010", "69", "Next Coupon Day"},      {"11/06/2010", "161", "Next Coupon Day"},
      {"11/09/2010", "253", "Next Coupon Day"},     {"11/12/2010", "344", "Next Coupon Day"},
      {"11/03/2011", "434", "Next Coupon Day"},     {"11/06/2011", "526", "Next Coupon Day"},
      {"11/09/2011", "618", "Next Coupon Day"},     {"11/12/2011", "709", "Maturity Date"},
  };
  for (int r = 0; r < 10; ++r) {
    for (int c = 0; c < 3; ++c)
      EXPECT_EQ(Cell(r, c), QString::fromLatin1(expected[r][c])) << "row " << r << " col " << c;
    EXPECT_EQ(Bold(r), r == 1 || r == 9) << "row " << r;
  }

  page.BasisRG->SetItemIndex(0);  // US 360 recomputes at once
  EXPECT_EQ(page.CouponDays->text(), QStringLiteral("90"));
  EXPECT_EQ(page.CouponDaysBefore->text(), QStringLiteral("20"));
  EXPECT_EQ(page.CouponDaysNext->text(), QStringLiteral("70"));
}

TEST_F(CouponDatesTest, SettlementOnOrAfterMaturityKeepsTheGridWhole) {
  // After maturity: no coupon dates (empty, not 30/12/1899) and zero counts.
  Set(YMDToDate(2012, 1, 1), YMDToDate(2011, 12, 11), 2, 1);
  EXPECT_EQ(page.PriorCouponDate->Text(), QString());
  EXPECT_EQ(page.NextCouponDate->Text(), QString());
  EXPECT_EQ(page.NoCoupons->AsInteger(), 0);
  EXPECT_EQ(page.CouponDaysBefore->AsFloat(), 0);
  page.UpdateGrid();
  EXPECT_EQ(page.PeriodGrid->model()->rowCount(), 4);
  EXPECT_EQ(Cell(2, 0), QStringLiteral("11/12/2011"));
  EXPECT_EQ(Cell(3, 0), QStringLiteral("01/01/2012"));

  // On maturity: one coupon; the four fixed rows still fit.
  Set(YMDToDate(2011, 12, 11), YMDToDate(2011, 12, 11), 1, 1);
  EXPECT_EQ(page.NoCoupons->AsInteger(), 1);
  page.UpdateGrid();
  EXPECT_EQ(page.PeriodGrid->model()->rowCount(), 4);

  // Back to a normal case: the dates show again.
  Set(YMDToDate(2010, 1, 1), YMDToDate(2011, 12, 11), 2, 1);
  EXPECT_EQ(page.PriorCouponDate->Text(), QStringLiteral("11/12/2009"));
}

TEST_F(CouponDatesTest, ClearAndCopy) {
  page.ClearBtnClick();
  EXPECT_EQ(page.SettlementDate->Text(), QStringLiteral("01/01/2025"));
  EXPECT_EQ(page.MaturityDate->Text(), QStringLiteral("15/03/2026"));
  EXPECT_EQ(page.FrequencyRG->ItemIndex(), 2);
  EXPECT_EQ(page.BasisRG->ItemIndex(), 1);

  Set(YMDToDate(2010, 1, 1), YMDToDate(2011, 12, 11), 1, 4);
  page.CopyBtnClick();
  const QStringList lines = QApplication::clipboard()->text().split(QStringLiteral("\r\n"));
  ASSERT_EQ(lines.size(), 9);
  EXPECT_EQ(lines[2], QStringLiteral("Frequency: Half Yearly"));
  EXPECT_EQ(lines[3], QStringLiteral("Basis: Euro 360"));
  EXPECT_EQ(lines[4], QStringLiteral("Prior: 11/12/2009"));
  EXPECT_EQ(lines[5], QStringLiteral("Next: 11/06/2010"));
  EXPECT_EQ(lines[8], QStringLiteral("# Coupons: 4"));
}

TEST_F(CouponDatesTest, DetailsColumnIsTheWidest) {
  Set(YMDToDate(2011, 1, 15), YMDToDate(2013, 1, 15), 1, 0);
  page.resize(900, 500);
  ASSERT_TRUE(ShowAndActivate(&page));
  page.PC->setCurrentIndex(1);
  QCoreApplication::processEvents();
  EXPECT_GT(page.PeriodGrid->columnWidth(2), page.PeriodGrid->columnWidth(0));
  EXPECT_EQ(page.PeriodGrid->columnWidth(0), page.PeriodGrid->columnWidth(1));
}

}  // namespace
}  // namespace numora
