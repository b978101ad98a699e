#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QTableWidget>

#include "app/pages/CashFlowsPage.h"
#include "tests/app/frame/PageTest.h"

namespace numora {
namespace {

using CashFlowsPageTest = PageTest<TCashFlowsForm>;

// The grid as a user fills it: a cell chosen, text typed, Enter.
void TypeCell(QTableWidget* grid, int row, int col, const QString& text) {
  grid->setFocus();
  grid->setCurrentCell(row, col);
  QTest::keyClick(grid, Qt::Key_F2);
  QWidget* editor = QApplication::focusWidget();
  ASSERT_NE(editor, grid);
  QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(editor, text);
  QTest::keyClick(editor, Qt::Key_Return);
  QApplication::processEvents();  // the delegate commits through the event loop
}

TEST_F(CashFlowsPageTest, PastedDatedFlowsGiveTheYearlyRate) {
  fPage->ClearBtnClick();
  QApplication::clipboard()->setText(
      QStringLiteral("-10,000\t1\t01/01/2008\r\n2,750\t1\t01/03/2008\r\n4,250\t1\t30/10/2008\r\n"
                     "3,250\t1\t15/02/2009\r\n2,750\t1\t01/04/2009\r\n"));
  fPage->FlowGrid->setFocus();
  QTest::keyClick(fPage->FlowGrid, Qt::Key_V, Qt::ControlModifier);
  EXPECT_TRUE(fPage->DatedFlows->isChecked());
  EXPECT_EQ(fPage->FlowGrid->item(4, 2)->text(), QStringLiteral("01/04/2009"));
  EXPECT_NEAR(static_cast<double>(fPage->IRRPA->AsFloat()), 0.3733625335, 1e-9);
  EXPECT_EQ(fPage->IRRPA->text(), QStringLiteral("37.34%"));
  EXPECT_TRUE(fPage->IrrNote->text().isEmpty());
  EXPECT_TRUE(fPage->IRR->text().isEmpty());
  EXPECT_TRUE(fPage->WarningLbl->isHidden());
  // Ctrl+C in the grid gives back what was pasted, ready for a spreadsheet.
  QTest::keyClick(fPage->FlowGrid, Qt::Key_C, Qt::ControlModifier);
  EXPECT_TRUE(Clipboard().startsWith(QStringLiteral("-10,000\t1\t01/01/2008\r\n2,750\t1\t")));
  EXPECT_TRUE(fPage->GetLogInfo().contains(QStringLiteral("XIRR 37.34%")))
      << fPage->GetLogInfo().toStdString();
}

TEST_F(CashFlowsPageTest, TypedFlowsWithTwoRatesListBothAndNoNumber) {
  fPage->ClearBtnClick();
  TypeCell(fPage->FlowGrid, 0, 0, QStringLiteral("-100"));
  TypeCell(fPage->FlowGrid, 1, 0, QStringLiteral("200+30"));
  TypeCell(fPage->FlowGrid, 2, 0, QStringLiteral("-132"));
  EXPECT_TRUE(fPage->IRR->text().isEmpty());
  EXPECT_EQ(fPage->IrrNote->text(),
            QStringLiteral("The IRR is not unique: every rate that solves these flows: "
                           "10.00 %, 20.00 % a period."));
  // Inflows only: no rate, and a message in place of a number.
  TypeCell(fPage->FlowGrid, 0, 0, QStringLiteral("100"));
  TypeCell(fPage->FlowGrid, 2, 0, QStringLiteral("132"));
  EXPECT_TRUE(fPage->IRR->text().isEmpty());
  EXPECT_EQ(fPage->IrrNote->text(),
            QStringLiteral("No internal rate of return: the cash flows do not change sign"));
}

TEST_F(CashFlowsPageTest, StartingFlowsAndTheirResults) {
  // -1,000, 100 x 3, 1,100 at 10 %: the rate of return is the rate, the value 0.
  EXPECT_EQ(fPage->IRR->text(), QStringLiteral("10.00%"));
  // A computed zero reads as one; only a figure not computed is empty.
  EXPECT_EQ(fPage->NPV->AsFloat(), 0);
  EXPECT_EQ(fPage->NPV->text(), QStringLiteral("0.00"));
  EXPECT_EQ(fPage->Payback->text(), QStringLiteral("3.64"));
  EXPECT_EQ(fPage->PI->text(), QStringLiteral("1.00"));
  fPage->CopyBtnClick();
  EXPECT_TRUE(Clipboard().contains(QStringLiteral("IRR Per Period: 10.00%\r\n")));
  EXPECT_TRUE(Clipboard().endsWith(QStringLiteral("-1000\t\r\n100\t3\r\n1100\t")))
      << Clipboard().toStdString();
}

TEST_F(CashFlowsPageTest, BadRowsAreNamedAndKeepWhatWasTyped) {
  TypeCell(fPage->FlowGrid, 1, 0, QStringLiteral("1oo"));
  EXPECT_EQ(fPage->WarningLbl->text(), QStringLiteral("Row 2: the amount \"1oo\" cannot be read."));
  EXPECT_EQ(fPage->FlowGrid->item(1, 0)->text(), QStringLiteral("1oo"));
  QApplication::processEvents();
  EXPECT_EQ(fPage->FlowGrid->currentRow(), 1);
  EXPECT_TRUE(fPage->NPV->text().isEmpty());
  // Ctrl+Del drops the row; the rest computes again.
  fPage->FlowGrid->setFocus();
  QTest::keyClick(fPage->FlowGrid, Qt::Key_Delete, Qt::ControlModifier);
  EXPECT_TRUE(fPage->WarningLbl->isHidden());
  EXPECT_EQ(fPage->FlowGrid->item(1, 0)->text(), QStringLiteral("1100"));
  // Ins opens a row above the current one.
  QTest::keyClick(fPage->FlowGrid, Qt::Key_Insert);
  EXPECT_EQ(fPage->FlowGrid->item(1, 0), nullptr);
  EXPECT_EQ(fPage->FlowGrid->item(2, 0)->text(), QStringLiteral("1100"));
  // A date before the first one.
  fPage->DatedFlows->setChecked(true);
  EXPECT_EQ(fPage->WarningLbl->text(), QStringLiteral("Row 1: enter the date of the flow."));
  TypeCell(fPage->FlowGrid, 0, 2, QStringLiteral("01/06/2020"));
  TypeCell(fPage->FlowGrid, 2, 2, QStringLiteral("01/05/2020"));
  EXPECT_EQ(fPage->WarningLbl->text(),
            QStringLiteral("Row 3: the date 01/05/2020 is before the first date, 01/06/2020."));
  // An empty grid.
  fPage->ClearBtnClick();
  fPage->ComputeBtnClick();
  EXPECT_EQ(fPage->WarningLbl->text(),
            QStringLiteral("There are no cash flows: enter at least one amount."));
}

QStringList Amounts(const QTableWidget* grid) {
  QStringList amounts;
  for (int r = 0; r < grid->rowCount(); ++r)
    amounts << (grid->item(r, 0) ? grid->item(r, 0)->text() : QString());
  return amounts;
}

// The page opens with the keys in the grid and the row they act on highlighted; Ctrl+Del
// deletes the rows highlighted (clicked, or extended with Shift), and Ctrl+Z puts back the
// last delete or paste, one at a time.
TEST_F(CashFlowsPageTest, GridHasTheFocusDeletesTheHighlightedRowsAndUndoes) {
  QTableWidget* grid = fPage->FlowGrid;
  EXPECT_EQ(QApplication::focusWidget(), grid);
  EXPECT_EQ(grid->currentRow(), 0);
  ASSERT_EQ(grid->selectedRanges().size(), 1);
  EXPECT_EQ(grid->selectedRanges()[0].topRow(), 0);
  const QStringList start = Amounts(grid);

  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                    grid->visualItemRect(grid->item(1, 0)).center());
  QTest::keyClick(grid, Qt::Key_Delete, Qt::ControlModifier);
  EXPECT_EQ(Amounts(grid).mid(0, 3), QStringList({"-1000", "1100", ""}));
  EXPECT_EQ(fPage->IRR->text(), QStringLiteral("10.00%"));  // -1,000 then 1,100 a period later

  QTest::keyClick(grid, Qt::Key_Up);
  QTest::keyClick(grid, Qt::Key_Down, Qt::ShiftModifier);
  QTest::keyClick(grid, Qt::Key_Delete, Qt::ControlModifier);
  EXPECT_EQ(Amounts(grid).mid(0, 1), QStringList({""}));
  EXPECT_EQ(grid->rowCount(), start.size() - 3);

  QApplication::clipboard()->setText(QStringLiteral("-500\t\t01/01/2020\r\n600\t\t01/01/2021\r\n"));
  grid->setCurrentCell(grid->rowCount() - 1, 0);
  QTest::keyClick(grid, Qt::Key_V, Qt::ControlModifier);
  EXPECT_TRUE(fPage->DatedFlows->isChecked());
  EXPECT_EQ(grid->rowCount(), start.size() - 3 + 1);

  QTest::keyClick(grid, Qt::Key_Z, Qt::ControlModifier);  // the paste
  EXPECT_FALSE(fPage->DatedFlows->isChecked());
  EXPECT_EQ(grid->rowCount(), start.size() - 3);
  QTest::keyClick(grid, Qt::Key_Z, Qt::ControlModifier);  // the two rows
  QTest::keyClick(grid, Qt::Key_Z, Qt::ControlModifier);  // the first row
  EXPECT_EQ(Amounts(grid), start);
  EXPECT_EQ(grid->item(1, 1)->text(), QStringLiteral("3"));
  EXPECT_EQ(fPage->IRR->text(), QStringLiteral("10.00%"));
  EXPECT_EQ(grid->currentRow(), 1);
  QTest::keyClick(grid, Qt::Key_Z, Qt::ControlModifier);  // nothing left: nothing changes
  EXPECT_EQ(Amounts(grid), start);
}

}  // namespace
}  // namespace numora
