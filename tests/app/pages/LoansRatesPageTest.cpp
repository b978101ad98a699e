/*
 * Tests the loan page's list of rate changes on TLoanForm, using the PageTest fixture. Rows of
 * (period, yearly rate) are typed or pasted into RateGrid. The tests then check the schedule grid,
 * the labels, the log text, the clipboard and the CSV export. The helpers below wrap the widget
 * access. Each test begins with ShowRates, which brings up the sheet that holds the list, before
 * it touches RateGrid.
 */
#include <QAccessible>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QTabWidget>
#include <QTableWidget>

#include "app/calculator/OrvKitCalcEdit.h"
#include "app/controls/OrvKitCalEdit.h"
#include "app/controls/OrvKitSpinEdit.h"
#include "app/pages/Loans.h"
#include "app/widgets/OrvKitCheckBox.h"
#include "app/widgets/OrvKitMessageLbl.h"
#include "tests/app/frame/PageTest.h"

namespace numora {
namespace {

// The start values: 1,000.00 at 1 % a period (12 % a year) over 12 periods, 88.85 a period.
class LoansRatesPageTest : public PageTest<TLoanForm> {
 protected:
  // Converts to std::string so that a failed EXPECT_EQ prints both values as readable text.
  static std::string S(const QString& s) { return s.toStdString(); }
  // Shows page tab 1, then sheet 1 of DetailsPC, where RateGrid sits; sheet 0 holds OneOffGrid
  // instead.
  void ShowRates() {
    ShowTab(1);
    fPage->DetailsPC->setCurrentIndex(1);
  }
  // Column 0 takes the period and column 1 the yearly rate in percent, each typed as its own cell
  // edit.
  void TypeRate(int row, const QString& period, const QString& rate) {
    TypeIntoCell(fPage->RateGrid, row, 0, period);
    TypeIntoCell(fPage->RateGrid, row, 1, rate);
  }
  // Empties every cell of the list.
  void ClearRows() {
    // Listed gives empty text for a cell with no item, so setText is reached only on an existing
    // item that still has text.
    for (int row = fPage->RateGrid->rowCount() - 1; row >= 0; --row) {
      for (int column = 0; column < 2; ++column) {
        if (!Listed(row, column).isEmpty()) fPage->RateGrid->item(row, column)->setText(QString());
      }
    }
    // Lets queued events run so the page has settled before the caller reads the list or the
    // schedule.
    QApplication::processEvents();
  }
  QString Listed(int row, int column) const {
    const QTableWidgetItem* item = fPage->RateGrid->item(row, column);
    return item ? item->text() : QString();
  }
  // Reads the horizontal heading of PeriodGrid's model; tests use it to tell which view the
  // schedule shows, such as "Date", "Year" or "Yearly Rate %".
  QString Header(int column) const {
    return fPage->PeriodGrid->model()->headerData(column, Qt::Horizontal).toString();
  }
  // Writes the schedule to a file in the fixture's directory and reads it back. Splitting on CRLF
  // with SkipEmptyParts drops the empty piece after the final line end.
  QStringList CsvLines() {
    const QString path = fDir.filePath(QStringLiteral("schedule.csv"));
    fPage->SaveDetailsCsv(path);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
  }
};

TEST_F(LoansRatesPageTest, TypedChangeGivesTheNewPaymentInTheSchedule) {
  ShowRates();
  // Before any change, period 7 pays the start payment; in Cell, column 1 is the payment, column 5
  // the balance and column 6 the yearly rate.
  EXPECT_EQ(S(Cell(7, 1)), "-88.85");
  // From period 7 the yearly rate is 24 %: 514.91 left over 6 periods at 2 % is 91.93.
  TypeRate(0, QStringLiteral("7"), QStringLiteral("24"));
  EXPECT_EQ(S(Messages()), "");
  EXPECT_EQ(S(Header(6)), "Yearly Rate %");
  EXPECT_EQ(S(Cell(6, 1)), "-88.85");
  EXPECT_EQ(S(Cell(7, 1)), "-91.93");
  EXPECT_EQ(S(Cell(6, 6)), "12.00");
  EXPECT_EQ(S(Cell(7, 6)), "24.00");
  // The balance after period 12 reaching 0.00 shows that the new payment repays the loan within
  // the original term.
  EXPECT_EQ(S(Cell(12, 5)), "0.00");
  EXPECT_EQ(S(Listed(0, 1)), "24");

  // An earlier change is listed first; a period twice or beyond the loan is refused.
  TypeRate(1, QStringLiteral("3"), QStringLiteral("6"));
  // Period 3 is typed into row 1, yet the list sorts it above 7.
  EXPECT_EQ(S(Listed(0, 0)), "3");
  EXPECT_EQ(S(Listed(1, 0)), "7");
  // A period already listed is refused and its cell is emptied. Period 13 lies beyond the
  // 12-period loan, so it is refused as well.
  TypeIntoCell(fPage->RateGrid, 2, 0, QStringLiteral("7"));
  EXPECT_EQ(S(Messages()), "Period 7 is listed twice");
  EXPECT_EQ(S(Listed(2, 0)), "");
  TypeIntoCell(fPage->RateGrid, 2, 0, QStringLiteral("13"));
  EXPECT_TRUE(Messages().endsWith(QStringLiteral("'13' is not a period from 1 to 12")))
      << Messages().toStdString();

  // The same summary text must appear in three places: the log line, InForceLbl and the copied
  // page text.
  const QString changes = QStringLiteral("6.00% from 3, 24.00% from 7 (Payment follows the rate)");
  EXPECT_TRUE(fPage->GetLogInfo().endsWith(QStringLiteral(" NoPer: 12 Rates: ") + changes))
      << fPage->GetLogInfo().toStdString();
  EXPECT_TRUE(fPage->InForceLbl->text().contains(QStringLiteral("Rate changes: ") + changes));
  ShowTab(0);
  fPage->CopyBtn->click();
  EXPECT_TRUE(Clipboard().contains(QStringLiteral("\r\nRate Changes: ") + changes))
      << Clipboard().toStdString();

  // With the term following, the payment stays and a higher rate takes longer to repay.
  ShowRates();
  // Choice 1 keeps the payment at 88.85. The higher rate then needs a 13th period, so the schedule
  // runs past its 12 periods and a small last payment is reported.
  Choose(fPage->RateEffectRG, 1);
  EXPECT_EQ(S(Cell(7, 1)), "-88.85");
  EXPECT_GT(GridRows(), 14);
  EXPECT_FALSE(fPage->LastPaymentLbl->isHidden());  // on the extras' tab
  EXPECT_TRUE(
      fPage->LastPaymentLbl->text().startsWith(QStringLiteral("Last payment: 3.11 in period 13")))
      << fPage->LastPaymentLbl->text().toStdString();
}

TEST_F(LoansRatesPageTest, PastedRowsAreListedInOrder) {
  ShowRates();
  // Two rows are pasted out of period order, and one rate carries a percent sign. The list sorts
  // them, and pasted rates are shown with two decimals.
  QApplication::clipboard()->setText(QStringLiteral("9\t8.5%\r\n4\t10\r\n"));
  fPage->RateGrid->setFocus();
  QTest::keyClick(fPage->RateGrid, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(S(Messages()), "");
  EXPECT_EQ(S(Listed(0, 0)), "4");
  EXPECT_EQ(S(Listed(1, 0)), "9");
  EXPECT_EQ(S(Listed(1, 1)), "8.50");
  EXPECT_EQ(S(Cell(9, 6)), "8.50");
  // Both columns show whole within the list, at the page's font and a larger one.
  for (int points : {8, 14}) {
    QFont f = fPage->font();
    f.setPointSize(points);
    // Set on the sheet itself: the tab control does not hand the page's font down.
    fPage->PC->widget(1)->setFont(f);
    QApplication::processEvents();
    EXPECT_LE(fPage->RateGrid->horizontalHeader()->length(), fPage->RateGrid->viewport()->width())
        << points;
  }
  // A pasted period already listed refuses the whole paste.
  QApplication::clipboard()->setText(QStringLiteral("4\t7"));
  QTest::keyClick(fPage->RateGrid, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(S(Messages()), "Period 4 is listed twice");
  EXPECT_EQ(S(Listed(0, 1)), "10.00");
}

TEST_F(LoansRatesPageTest, InterestOnlyPeriodsPayTheInterest) {
  ShowRates();
  // Three interest-only periods pay 1 % of 1,000.00, that is 10.00, and leave the balance
  // unchanged. Periods 4 to 12 then repay the loan over 9 periods.
  TypeInto(fPage->InterestOnlySE, QStringLiteral("3"));
  EXPECT_EQ(S(Cell(1, 1)), "-10.00");
  EXPECT_EQ(S(Cell(3, 5)), "1,000.00");
  EXPECT_EQ(S(Cell(4, 1)), "-116.74");  // 1,000.00 over 9 periods at 1 %
  EXPECT_TRUE(fPage->GetLogInfo().endsWith(QStringLiteral(" Interest only: 3")));
  TypeInto(fPage->InterestOnlySE, QStringLiteral("12"));
  // With 12 periods, at most 11 may be interest-only.
  EXPECT_EQ(S(Messages()), "'12' is not a whole number from 0 to 11");
  // Cleared, and the same number typed again.
  ShowTab(0);
  // Clear resets the page, so the loan is typed in again. The same interest-only count must still
  // take effect after the reset.
  fPage->ClearBtn->click();
  TypeInto(fPage->Periods, QStringLiteral("12"));
  TypeInto(fPage->PV, QStringLiteral("1000"));
  ShowRates();
  EXPECT_EQ(S(Cell(1, 1)), "-88.85");
  TypeInto(fPage->InterestOnlySE, QStringLiteral("3"));
  EXPECT_EQ(S(Cell(1, 1)), "-10.00");
}

TEST_F(LoansRatesPageTest, DatesAndTheCalendarYearView) {
  ShowRates();
  // The calendar-year view is offered only once a first payment date is given.
  EXPECT_FALSE(fPage->YearTotalsCB->isEnabled());
  TypeInto(fPage->FirstPaymentDate, QStringLiteral("30/11/2027"));
  EXPECT_EQ(S(Messages()), "");
  EXPECT_TRUE(fPage->YearTotalsCB->isEnabled());
  EXPECT_EQ(S(Header(1)), "Date");
  EXPECT_EQ(S(Cell(1, 1)), "30/11/2027");
  // Monthly steps from 30 November land on the month's end: 29/02/2028 in a leap year, then
  // 31/03/2028.
  EXPECT_EQ(S(Cell(4, 1)), "29/02/2028");
  EXPECT_EQ(S(Cell(5, 1)), "31/03/2028");
  const QString total = Cell(13, 4);  // the total interest
  // The CSV writes dates in ISO form, whatever the screen shows.
  EXPECT_EQ(S(CsvLines().value(2).section(u',', 1, 1)), "2027-11-30");

  QTest::mouseClick(fPage->YearTotalsCB, Qt::LeftButton);
  EXPECT_EQ(S(Header(0)), "Year");
  // Periods from November 2027 to October 2028 fall in two calendar years, followed by one Total
  // row. That row's interest must equal the schedule's total interest.
  ASSERT_EQ(GridRows(), 3);  // 2027, 2028 and the Total row
  EXPECT_EQ(S(Cell(0, 0)), "2027");
  EXPECT_EQ(S(Cell(1, 0)), "2028");
  EXPECT_EQ(S(Cell(2, 3)), S(total));
  EXPECT_EQ(S(Cell(1, 5)), "0.00");
  EXPECT_EQ(S(CsvLines().value(0)), "Year,Payments,Principal,Interest,Extras,Balance");
  EXPECT_EQ(fPage->ReportSchedule().Headers().front(), u"Year");
  ShowTab(0);
  fPage->CopyBtn->click();
  EXPECT_TRUE(Clipboard().contains(QStringLiteral("\r\nFirst Payment Date: 30/11/2027")));
  ShowRates();
  fPage->CopyBtn->click();
  EXPECT_TRUE(Clipboard().startsWith(QStringLiteral("Year\tPayments\t")));

  // Payments twice a month have no calendar step.
  TypeInto(fPage->PeriodsPA, QStringLiteral("24"));
  EXPECT_TRUE(Messages().endsWith(
      QStringLiteral("Payment dates need 1, 2, 4, 12, 26 or 52 periods per year")))
      << Messages().toStdString();
}

// A click or Tab on the list opens a cell's editor: Ctrl+V there still pastes rows, and a single
// value still goes into the cell.
TEST_F(LoansRatesPageTest, CtrlVInAnOpenCellPastesRows) {
  ShowRates();
  // F2 opens the editor and moves focus into it; the check confirms that the focus has left the
  // grid itself.
  const auto openCell = [this](int row, int column) {
    fPage->RateGrid->setFocus();
    fPage->RateGrid->setCurrentCell(row, column);
    QTest::keyClick(fPage->RateGrid, Qt::Key_F2);
    QWidget* editor = QApplication::focusWidget();
    EXPECT_NE(editor, fPage->RateGrid);
    return editor;
  };
  QWidget* editor = openCell(0, 0);
  // Bare "\n" line ends are accepted as well. A paste into the open cell of row 0 fills rows 0 and
  // 1.
  QApplication::clipboard()->setText(QStringLiteral("3\t10\n9\t11.5"));
  QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
  QApplication::processEvents();
  EXPECT_EQ(S(Messages()), "");
  EXPECT_EQ(S(Listed(0, 0)), "3");
  EXPECT_EQ(S(Listed(0, 1)), "10.00");
  EXPECT_EQ(S(Listed(1, 0)), "9");
  EXPECT_EQ(S(Listed(1, 1)), "11.50");
  EXPECT_EQ(S(Cell(3, 6)), "10.00");
  EXPECT_EQ(S(Cell(9, 6)), "11.50");

  // A single value replaces the cell's text, and Return commits it. A typed rate stays as typed
  // ("12"), while pasted rates are reformatted.
  editor = openCell(1, 1);
  QApplication::clipboard()->setText(QStringLiteral("12"));
  QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
  QTest::keyClick(editor, Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_EQ(S(Messages()), "");
  EXPECT_EQ(S(Listed(1, 1)), "12");
  EXPECT_EQ(S(Cell(9, 6)), "12.00");

  // A spreadsheet's heading line comes along and is passed over.
  ClearRows();
  // The first line is a heading, not numbers, so it is skipped and only the row for period 5 is
  // listed.
  QApplication::clipboard()->setText(QStringLiteral("From Period\tYearly %\r\n5\t7\r\n"));
  QTest::keyClick(openCell(0, 0), Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(S(Messages()), "");
  EXPECT_EQ(S(Listed(0, 0)), "5");
  EXPECT_EQ(S(Listed(0, 1)), "7.00");
}

// 200,000.00 at 6 % a year over 360 months pays 1,199.10; from period 61 the rate changes.
TEST_F(LoansRatesPageTest, SolveShowsThePaymentsAfterAChangeAndTheTermReached) {
  TypeInto(fPage->PV, QStringLiteral("200000"));
  TypeInto(fPage->RatePA, QStringLiteral("6"));
  TypeInto(fPage->Periods, QStringLiteral("360"));
  // The payment is worked out from the present value, rate and periods typed above; the payments
  // label stays hidden until the list holds a change.
  EXPECT_EQ(S(fPage->Payment->Text()), "1,199.10");
  EXPECT_TRUE(fPage->PaymentsLbl->isHidden());
  struct Case {
    int effect;
    const char* rate;
    const char* payments;
    const char* warning;
  } cases[] = {
      {0, "7.5",
       "Payments: 1,199.10 from period 1, 1,375.33 from period 61\nTerm reached: 360 periods, "
       "last payment 1,373.15",
       ""},
      {1, "7.5", "Payments: 1,199.10 from period 1\nTerm reached: 624 periods, last payment 44.50",
       ""},
      {1, "12",
       "Payments: 1,199.10 from period 1\nTerm reached: 360 periods, last payment 1,431,081.56",
       "At 12.00% from period 61 the payment does not cover the interest, so the term cannot "
       "follow the rate: the balance grows until period 360, which pays a balloon of "
       "1,431,081.56"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.payments);
    ShowRates();
    // Clears the previous case's row so that each case holds only its own change at period 61.
    ClearRows();
    TypeRate(0, QStringLiteral("61"), QString::fromUtf8(c.rate));
    Choose(fPage->RateEffectRG, c.effect);
    ShowTab(0);
    EXPECT_EQ(S(Messages()), "");
    EXPECT_FALSE(fPage->PaymentsLbl->isHidden());
    EXPECT_EQ(S(fPage->PaymentsLbl->text()), c.payments);
    EXPECT_EQ(S(fPage->WarningLbl->Message()), c.warning);
    // The fields keep what was asked: the first payment over the loan's term.
    EXPECT_EQ(S(fPage->Payment->Text()), "1,199.10");
    EXPECT_EQ(S(fPage->Periods->Text()), "360");
  }
  // Emptying the list hides the payments label and clears the warning again.
  ShowRates();
  ClearRows();
  ShowTab(0);
  EXPECT_TRUE(fPage->PaymentsLbl->isHidden());
  EXPECT_EQ(S(fPage->WarningLbl->Message()), "");
}

// A screen reader hears the lists' cells only while the lists are on show.
TEST_F(LoansRatesPageTest, ListCellsAreOnShowOnlyWithTheirList) {
  // Counts the table's accessible children that have the Cell role and are not marked invisible.
  const auto cellsShown = [](QTableWidget* list) {
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(list);
    int shown = 0;
    for (int i = 0; i < table->childCount(); ++i) {
      QAccessibleInterface* cell = table->child(i);
      shown += cell->role() == QAccessible::Cell && !cell->state().invisible;
    }
    return shown;
  };
  ShowTab(0);
  EXPECT_EQ(cellsShown(fPage->RateGrid), 0);
  EXPECT_EQ(cellsShown(fPage->OneOffGrid), 0);
  ShowRates();
  EXPECT_EQ(cellsShown(fPage->RateGrid), 6);
  EXPECT_EQ(cellsShown(fPage->OneOffGrid), 0);
  // Sheet 0 brings up OneOffGrid and takes RateGrid out of view, so their visible-cell counts
  // swap.
  fPage->DetailsPC->setCurrentIndex(0);
  EXPECT_EQ(cellsShown(fPage->RateGrid), 0);
  EXPECT_EQ(cellsShown(fPage->OneOffGrid), 6);
  // Hidden and shown again, the list keeps its widths.
  ShowRates();
  // After being hidden, the columns still fit the viewport, and the rate column has not collapsed
  // to zero width.
  EXPECT_LE(fPage->RateGrid->horizontalHeader()->length(), fPage->RateGrid->viewport()->width());
  EXPECT_GT(fPage->RateGrid->columnWidth(1), 0);
}

}  // namespace
}  // namespace numora
