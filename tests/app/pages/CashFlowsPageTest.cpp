#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QTableView>

#include "app/pages/CashFlowsGrid.h"
#include "app/pages/CashFlowsPage.h"
#include "tests/app/frame/PageTest.h"

namespace numora {
namespace {

using CashFlowsPageTest = PageTest<TCashFlowsForm>;

QString GridCell(const QTableView* grid, int row, int col) {
  return grid->model()->index(row, col).data().toString();
}

// The grid as a user fills it: a cell chosen, text typed, Enter.
void TypeCell(QTableView* grid, int row, int col, const QString& text) {
  grid->setFocus();
  grid->setCurrentIndex(grid->model()->index(row, col));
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
  EXPECT_EQ(GridCell(fPage->FlowGrid, 4, 2), QStringLiteral("01/04/2009"));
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
  EXPECT_EQ(GridCell(fPage->FlowGrid, 1, 0), QStringLiteral("1oo"));
  QApplication::processEvents();
  // Enter went on down the column; the row at fault is shaded, not chosen.
  EXPECT_EQ(fPage->FlowGrid->currentIndex().row(), 2);
  EXPECT_EQ(fPage->Model()->MarkedRow(), 1);
  EXPECT_TRUE(fPage->NPV->text().isEmpty());
  // Ctrl+Del drops the row; the rest computes again.
  fPage->FlowGrid->setFocus();
  fPage->FlowGrid->setCurrentIndex(fPage->Model()->index(1, 0));
  QTest::keyClick(fPage->FlowGrid, Qt::Key_Delete, Qt::ControlModifier);
  EXPECT_TRUE(fPage->WarningLbl->isHidden());
  EXPECT_EQ(GridCell(fPage->FlowGrid, 1, 0), QStringLiteral("1100"));
  // Ins opens a row above the current one.
  QTest::keyClick(fPage->FlowGrid, Qt::Key_Insert);
  EXPECT_EQ(GridCell(fPage->FlowGrid, 1, 0), QString());
  EXPECT_EQ(GridCell(fPage->FlowGrid, 2, 0), QStringLiteral("1100"));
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

QStringList Amounts(const QTableView* grid) {
  QStringList amounts;
  for (int r = 0; r < grid->model()->rowCount(); ++r) amounts << GridCell(grid, r, 0);
  return amounts;
}

// The page opens with the keys in the grid and the row they act on highlighted; Ctrl+Del
// deletes the rows highlighted (clicked, or extended with Shift), and Ctrl+Z puts back the
// last delete or paste, one at a time.
TEST_F(CashFlowsPageTest, GridHasTheFocusDeletesTheHighlightedRowsAndUndoes) {
  QTableView* grid = fPage->FlowGrid;
  QAbstractItemModel* model = grid->model();
  EXPECT_EQ(QApplication::focusWidget(), grid);
  EXPECT_EQ(grid->currentIndex().row(), 0);
  EXPECT_TRUE(grid->selectionModel()->isRowSelected(0, {}) ||
              grid->selectionModel()->isSelected(model->index(0, 0)));
  const QStringList start = Amounts(grid);
  EXPECT_EQ(start, QStringList({"-1000", "100", "1100", ""}));

  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                    grid->visualRect(model->index(1, 0)).center());
  QTest::keyClick(grid, Qt::Key_Delete, Qt::ControlModifier);
  EXPECT_EQ(Amounts(grid), QStringList({"-1000", "1100", ""}));
  EXPECT_EQ(fPage->IRR->text(), QStringLiteral("10.00%"));  // -1,000 then 1,100 a period later

  QTest::keyClick(grid, Qt::Key_Up);
  QTest::keyClick(grid, Qt::Key_Down, Qt::ShiftModifier);
  QTest::keyClick(grid, Qt::Key_Delete, Qt::ControlModifier);
  EXPECT_EQ(Amounts(grid), QStringList({""}));

  QApplication::clipboard()->setText(QStringLiteral("-500\t\t01/01/2020\r\n600\t\t01/01/2021\r\n"));
  grid->setCurrentIndex(model->index(model->rowCount() - 1, 0));
  QTest::keyClick(grid, Qt::Key_V, Qt::ControlModifier);
  EXPECT_TRUE(fPage->DatedFlows->isChecked());
  EXPECT_EQ(Amounts(grid), QStringList({"-500", "600", ""}));

  QTest::keyClick(grid, Qt::Key_Z, Qt::ControlModifier);  // the paste
  EXPECT_FALSE(fPage->DatedFlows->isChecked());
  EXPECT_EQ(Amounts(grid), QStringList({""}));
  QTest::keyClick(grid, Qt::Key_Z, Qt::ControlModifier);  // the two rows
  QTest::keyClick(grid, Qt::Key_Z, Qt::ControlModifier);  // the first row
  EXPECT_EQ(Amounts(grid), start);
  EXPECT_EQ(GridCell(grid, 1, 1), QStringLiteral("3"));
  EXPECT_EQ(fPage->IRR->text(), QStringLiteral("10.00%"));
  EXPECT_EQ(grid->currentIndex().row(), 1);
  QTest::keyClick(grid, Qt::Key_Z, Qt::ControlModifier);  // nothing left: nothing changes
  EXPECT_EQ(Amounts(grid), start);

  // Typing is a step too, redone by Ctrl+Y; Delete empties a cell.
  TypeCell(grid, 2, 0, QStringLiteral("1200"));
  EXPECT_EQ(fPage->IRR->text(), QStringLiteral("12.09%"));
  QTest::keyClick(grid, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(fPage->IRR->text(), QStringLiteral("10.00%"));
  QTest::keyClick(grid, Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(GridCell(grid, 2, 0), QStringLiteral("1200"));
  grid->setCurrentIndex(model->index(1, 1));
  QTest::keyClick(grid, Qt::Key_Delete);
  EXPECT_EQ(GridCell(grid, 1, 1), QString());
  EXPECT_EQ(GridCell(grid, 1, 0), QStringLiteral("100"));
}

// The flows outlive the program, go to a CSV file with plain numbers and ISO dates, and come
// back from it; a million rows is the most a paste may bring.
TEST_F(CashFlowsPageTest, FlowsKeptAcrossARestartAndThroughCsv) {
  QApplication::clipboard()->setText(
      QStringLiteral("Amount\tDate\n-10,000\t01/01/2008\n2,750.5\t01/03/2008\n"));
  fPage->ClearBtnClick();
  fPage->FlowGrid->setFocus();
  QTest::keyClick(fPage->FlowGrid, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(Amounts(fPage->FlowGrid), QStringList({"-10,000", "2,750.5", ""}));
  fPage.reset();
  fPage = std::make_unique<TCashFlowsForm>();
  EXPECT_EQ(Amounts(fPage->FlowGrid), QStringList({"-10,000", "2,750.5", ""}));
  EXPECT_TRUE(fPage->DatedFlows->isChecked());

  const QString csv = fDir.filePath(QStringLiteral("flows.csv"));
  fPage->SaveRowsCsv(csv);
  QFile file(csv);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(QString::fromUtf8(file.readAll()),
            QStringLiteral("Amount,Count,Date\r\n-10000,,2008-01-01\r\n2750.5,,2008-03-01\r\n"));
  fPage->ClearBtnClick();
  fPage->DatedFlows->setChecked(false);
  fPage->OpenRowsFile(csv);
  EXPECT_TRUE(fPage->DatedFlows->isChecked());
  EXPECT_EQ(GridCell(fPage->FlowGrid, 1, 2), QStringLiteral("01/03/2008"));
  EXPECT_TRUE(fPage->WarningLbl->isHidden());

  fPage->Model()->SetRows(std::vector<FlowRowText>(kMaxCashFlowRows, {u"1", u"", u""}));
  fPage->FlowGrid->setCurrentIndex(fPage->Model()->index(static_cast<int>(kMaxCashFlowRows), 0));
  fPage->PasteFlows(QStringLiteral("5\n"));
  EXPECT_EQ(fPage->WarningLbl->text(),
            QStringLiteral("More than 1,000,000 cash flows: at most 1,000,000 rows can be used. "
                           "Nothing was pasted."));
}

}  // namespace
}  // namespace numora
