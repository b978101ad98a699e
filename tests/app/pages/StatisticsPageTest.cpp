#include <QClipboard>
#include <QFile>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <cmath>
#include <functional>

#include "app/calculator/OrvKitCalcEdit.h"
#include "app/pages/StatisticsChart.h"
#include "app/pages/StatisticsGrid.h"
#include "app/pages/StatisticsPage.h"
#include "app/report/Report.h"
#include "core/stats/StatsEntry.h"
#include "tests/app/frame/PageTest.h"
#include "tests/app/report/PdfText.h"

namespace numora {
namespace {

class StatisticsPageTest : public PageTest<TStatisticsForm> {
 protected:
  QTableView* Grid() const { return fPage->DataGrid; }
  QString CellText(int row, int column) const {
    return Grid()->model()->index(row, column).data().toString();
  }
  // A cell chosen, text typed, Enter.
  void TypeCell(int row, int column, const QString& text) {
    Grid()->setFocus();
    Grid()->setCurrentIndex(Grid()->model()->index(row, column));
    QTest::keyClick(Grid(), Qt::Key_F2);
    QWidget* editor = QApplication::focusWidget();
    ASSERT_NE(editor, Grid());
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();  // the delegate commits, the row at fault is chosen
  }
  // Keys straight into the grid, as a user types down a column: the first key of a value
  // opens the cell's editor, Enter commits it.
  void TypeColumn(int row, int column, const QStringList& values) {
    Grid()->setFocus();
    Grid()->setCurrentIndex(Grid()->model()->index(row, column));
    for (const QString& value : values) {
      for (const QChar c : value) QTest::keyClicks(QApplication::focusWidget(), QString(c));
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
      QApplication::processEvents();
    }
  }
  QStringList Column(int column, int rows) const {
    QStringList cells;
    for (int r = 0; r < rows; ++r) cells << CellText(r, column);
    return cells;
  }
  void Key(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    Grid()->setFocus();
    QTest::keyClick(Grid(), key, mods);
  }
  void Paste(const QString& text, int row = 0) {
    QApplication::clipboard()->setText(text);
    Grid()->setFocus();
    Grid()->setCurrentIndex(Grid()->model()->index(row, 0));
    QTest::keyClick(Grid(), Qt::Key_V, Qt::ControlModifier);
  }
  QString Warning() const {
    return fPage->WarningLbl->isHidden() ? QString() : fPage->WarningLbl->text();
  }
};

// Two columns copied from a spreadsheet: the worked example of the help, r = 6 / sqrt(60).
TEST_F(StatisticsPageTest, PastedTwoColumnsGiveTheFitAndR) {
  fPage->ClearBtnClick();
  Paste(QStringLiteral("1\t2\r\n2\t4\r\n3\t5\r\n4\t4\r\n5\t5\r\n"));
  EXPECT_EQ(Warning(), QString());
  EXPECT_NEAR(static_cast<double>(fPage->R->AsFloat()), std::sqrt(0.6), 1e-12);
  EXPECT_EQ(fPage->R->text(), QStringLiteral("0.77"));
  EXPECT_EQ(fPage->R2->text(), QStringLiteral("0.60"));
  EXPECT_EQ(fPage->A->text(), QStringLiteral("2.20"));
  EXPECT_EQ(fPage->B->text(), QStringLiteral("0.60"));
  EXPECT_EQ(fPage->PredictedY->text(), QStringLiteral("5.80"));  // at X = 6
  EXPECT_EQ(fPage->SumXY->text(), QStringLiteral("66.00"));
  EXPECT_EQ(fPage->Formula->text(), QStringLiteral("y = a + bx"));
  EXPECT_EQ(fPage->Chart->PointCount(), 5);
  EXPECT_TRUE(fPage->Chart->HasCurve());
  EXPECT_TRUE(fPage->GetLogInfo().contains(QStringLiteral("Linear a 2.20 b 0.60 r 0.77")))
      << fPage->GetLogInfo().toStdString();

  // Ctrl+C in the grid gives the rows back for a spreadsheet; the page's Copy has the figures.
  QTest::keyClick(Grid(), Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(Clipboard(), QStringLiteral("1\t2\r\n2\t4\r\n3\t5\r\n4\t4\r\n5\t5"));
  fPage->CopyBtnClick();
  EXPECT_TRUE(Clipboard().contains(QStringLiteral("r: 0.77\r\n"))) << Clipboard().toStdString();
  EXPECT_TRUE(Clipboard().contains(QStringLiteral("Model: Linear\r\n")));

  // The power model on the same points: ln y on ln x.
  Choose(fPage->ModelRG, 3);
  EXPECT_EQ(fPage->Formula->text(), QStringLiteral("y = a x^b"));
  EXPECT_EQ(fPage->B->text(), QStringLiteral("0.52"));
  EXPECT_EQ(fPage->R->text(), QStringLiteral("0.88"));
}

// Prices far from zero, pasted in the regional format: the spread survives.
TEST_F(StatisticsPageTest, OneColumnFarFromZeroKeepsItsSpread) {
  fPage->ClearBtnClick();
  Paste(QStringLiteral("1,000,000,000.1\n1,000,000,000.2\n1,000,000,000.3\n"));
  EXPECT_EQ(Warning(), QString());
  EXPECT_NEAR(static_cast<double>(fPage->SampleSdX->AsFloat()), 0.1, 1e-9);
  EXPECT_EQ(fPage->SampleSdX->text(), QStringLiteral("0.10"));
  EXPECT_EQ(fPage->MeanX->text(), QStringLiteral("1,000,000,000.20"));
  EXPECT_EQ(fPage->Count->text(), QStringLiteral("3"));
  EXPECT_EQ(fPage->MedianX->text(), QStringLiteral("1,000,000,000.20"));
  EXPECT_TRUE(fPage->R->text().isEmpty());  // one variable: no regression
  EXPECT_TRUE(fPage->WeightedMean->text().isEmpty());
  EXPECT_GT(fPage->Chart->BarCount(), 0);
  EXPECT_EQ(fPage->Chart->PointCount(), 0);

  // At 18 decimals Sum X² has 38 digits: its field widens rather than cut it off.
  fPage->DPSpin->SetValue(18);
  QApplication::processEvents();
  for (TOrvFloatEdit* e : {fPage->SumX2, fPage->MeanX, fPage->SampleVarX, fPage->Count}) {
    const int room =
        e->contentsRect().width() - 2 * e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
    EXPECT_LE(e->fontMetrics().horizontalAdvance(e->text()), room)
        << e->objectName().toStdString() << " " << e->text().toStdString();
  }
  EXPECT_EQ(fPage->MeanX->text(), QStringLiteral("1,000,000,000.200000000000000000"));
}

// The chart goes on paper as shown: the histogram, and the points with the fitted curve.
TEST_F(StatisticsPageTest, ReportCarriesTheChart) {
  const auto inked = [this] {
    TReport report = PageReport(*fPage);
    const auto& content = report.GetContent();
    if (!content.chart) return 0;
    QImage image(720, 405, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    content.chart(painter, QRectF(0, 0, 720, 405));
    painter.end();
    int dark = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) dark += qGray(image.pixel(x, y)) < 128;
    return dark;
  };
  EXPECT_GT(inked(), 500);  // the worked example's points and line
  // The rows are a table below the figures, not figures themselves.
  const TReport::Content content = PageReport(*fPage).GetContent();
  ASSERT_EQ(content.schedule.RowCount(), 5);
  EXPECT_EQ(content.schedule.Headers(), (std::vector<String>{u"X", u"Y", u"Frequency"}));
  EXPECT_EQ(content.schedule.Text(4, 1), u"5");
  for (const ReportField& f : content.fields) EXPECT_NE(f.caption, u"1\t2");
  fPage->ClearBtnClick();
  EXPECT_EQ(inked(), 0);  // no data: no chart
  Paste(QStringLiteral("1\n2\n2\n3\n"));
  EXPECT_GT(inked(), 500);  // a histogram
}

TEST_F(StatisticsPageTest, BadInputIsRefusedNamingTheRowAndKeepsWhatWasTyped) {
  TypeCell(1, 0, QStringLiteral("2o"));
  EXPECT_EQ(Warning(), QStringLiteral("Row 2: the X \"2o\" cannot be read."));
  EXPECT_EQ(CellText(1, 0), QStringLiteral("2o"));
  EXPECT_EQ(Grid()->currentIndex().row(), 2);  // Enter moved on; the row is shaded instead
  EXPECT_EQ(fPage->Model()->MarkedRow(), 1);
  EXPECT_TRUE(Grid()->model()->index(1, 0).data(Qt::BackgroundRole).isValid());
  EXPECT_TRUE(fPage->MeanX->text().isEmpty());

  TypeCell(1, 0, QStringLiteral("1+1"));  // arithmetic, as in money fields
  EXPECT_EQ(Warning(), QString());
  EXPECT_EQ(fPage->Model()->MarkedRow(), std::nullopt);
  EXPECT_EQ(Grid()->currentIndex().row(), 2);  // Enter moved down
  EXPECT_EQ(fPage->R->text(), QStringLiteral("0.77"));

  TypeCell(2, 2, QStringLiteral("1.5"));
  EXPECT_EQ(Warning(),
            QStringLiteral("Row 3: the frequency \"1.5\" is not a whole number from 1 to "
                           "1,000,000,000."));
  TypeCell(2, 2, QStringLiteral("2"));
  EXPECT_EQ(fPage->Count->text(), QStringLiteral("6"));

  // The logarithmic model cannot take X = 0: the figures of X stay, the fit names the row.
  TypeCell(3, 0, QStringLiteral("0"));
  Choose(fPage->ModelRG, 1);
  EXPECT_EQ(Warning(),
            QStringLiteral("Row 4: the logarithmic model needs every X above 0; this X is 0."));
  EXPECT_EQ(fPage->Count->text(), QStringLiteral("6"));
  EXPECT_TRUE(fPage->R->text().isEmpty());

  fPage->ClearBtnClick();
  TypeCell(0, 0, QStringLiteral("7"));
  TypeCell(0, 1, QStringLiteral("1"));
  EXPECT_EQ(Warning(), QStringLiteral("A regression needs at least two rows; there is only one."));
  TypeCell(1, 0, QStringLiteral("7"));
  TypeCell(1, 1, QStringLiteral("2"));
  EXPECT_EQ(Warning(),
            QStringLiteral("Every X is the same: a regression needs at least two different X."));
  TypeCell(2, 0, QStringLiteral("8"));
  EXPECT_EQ(Warning(), QStringLiteral("Row 3: enter a Y: the rows above have one."));

  fPage->ClearBtnClick();
  fPage->ComputeBtnClick();
  EXPECT_EQ(Warning(), QStringLiteral("There is no data: enter at least one X."));
  // Clear itself can be undone in the grid.
  Grid()->setFocus();
  QTest::keyClick(Grid(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(CellText(2, 0), QStringLiteral("8"));
}

TEST_F(StatisticsPageTest, InsDeleteAndUndoRows) {
  EXPECT_EQ(QApplication::focusWidget(), Grid());
  Grid()->setCurrentIndex(Grid()->model()->index(1, 0));
  QTest::keyClick(Grid(), Qt::Key_Delete, Qt::ControlModifier);
  EXPECT_EQ(CellText(1, 0), QStringLiteral("3"));
  EXPECT_EQ(fPage->Count->text(), QStringLiteral("4"));
  QTest::keyClick(Grid(), Qt::Key_Insert);
  EXPECT_EQ(CellText(1, 0), QString());
  EXPECT_EQ(CellText(2, 0), QStringLiteral("3"));
  TypeCell(1, 0, QStringLiteral("2"));
  TypeCell(1, 1, QStringLiteral("4"));
  EXPECT_EQ(fPage->R->text(), QStringLiteral("0.77"));
  // A blank row always waits at the end for the next value, and Enter moves down to it.
  TypeCell(5, 0, QStringLiteral("6"));
  EXPECT_EQ(Grid()->model()->rowCount(), 7);
  EXPECT_EQ(Grid()->currentIndex().row(), 6);
  EXPECT_EQ(Warning(), QStringLiteral("Row 6: enter a Y: the rows above have one."));
  Grid()->setCurrentIndex(Grid()->model()->index(5, 0));
  QTest::keyClick(Grid(), Qt::Key_Delete, Qt::ControlModifier);
  QTest::keyClick(Grid(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(CellText(5, 0), QStringLiteral("6"));
}

TEST_F(StatisticsPageTest, WeightsCountInTheWeightedMeanOnly) {
  fPage->ClearBtnClick();
  Paste(QStringLiteral("1\t\t1\n2\t\t1\n3\t\t2\n"));
  EXPECT_EQ(fPage->Count->text(), QStringLiteral("4"));  // read as frequencies first
  Choose(fPage->ThirdRG, 1);
  EXPECT_EQ(Grid()->model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Weight"));
  EXPECT_EQ(fPage->Count->text(), QStringLiteral("3"));
  EXPECT_EQ(fPage->MeanX->text(), QStringLiteral("2.00"));
  EXPECT_EQ(fPage->WeightedMean->text(), QStringLiteral("2.25"));
  TypeCell(0, 2, QStringLiteral("-1"));
  EXPECT_EQ(Warning(), QStringLiteral("Row 1: the weight \"-1\" is not a number of at least 0."));
}

TEST_F(StatisticsPageTest, AHundredThousandRowsPasteAndBeyondTheCapIsRefused) {
  fPage->ClearBtnClick();
  QString rows = QStringLiteral("X\n");  // a heading copied with the column
  for (int i = 0; i < 100000; ++i) rows += QString::number(i % 1000) + u'\n';
  Paste(rows);
  EXPECT_EQ(Warning(), QString());
  EXPECT_EQ(fPage->Count->text(), QStringLiteral("100,000"));
  EXPECT_EQ(fPage->MeanX->text(), QStringLiteral("499.50"));
  EXPECT_EQ(CellText(0, 0), QStringLiteral("0"));

  fPage->Model()->SetRows(std::vector<StatRowText>(kMaxStatRows, {u"1", u"", u""}));
  Paste(QStringLiteral("1\n2\n"), static_cast<int>(kMaxStatRows) - 1);
  EXPECT_EQ(Warning(), QStringLiteral("More than 1,000,000 rows: at most 1,000,000 rows can be "
                                      "used. Nothing was pasted."));
  EXPECT_EQ(Grid()->model()->rowCount(), static_cast<int>(kMaxStatRows) + 1);
}

// A column typed as in a spreadsheet keeps every value: a row waiting for its Y is shaded
// and named, and Enter goes on down the column.
TEST_F(StatisticsPageTest, TypingAColumnKeepsEveryValue) {
  fPage->ClearBtnClick();
  TypeColumn(0, 0,
             {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")});
  EXPECT_EQ(Grid()->currentIndex().row(), 4);
  TypeColumn(0, 1, {QStringLiteral("10")});
  EXPECT_EQ(Warning(), QStringLiteral("Row 2: enter a Y: the rows above have one."));
  EXPECT_EQ(fPage->Model()->MarkedRow(), 1);
  EXPECT_EQ(Grid()->currentIndex(), Grid()->model()->index(1, 1));  // where Enter put it
  TypeColumn(1, 1, {QStringLiteral("20"), QStringLiteral("30"), QStringLiteral("40")});
  EXPECT_EQ(Column(0, 4), QStringList({"1", "2", "3", "4"}));
  EXPECT_EQ(Column(1, 4), QStringList({"10", "20", "30", "40"}));
  EXPECT_EQ(Warning(), QString());
  EXPECT_EQ(fPage->Model()->MarkedRow(), std::nullopt);
  EXPECT_EQ(fPage->R->text(), QStringLiteral("1.00"));

  // Below the worked example's five rows: grouped and arithmetic values, none overwritten.
  fPage->Model()->SetRows({{u"1", u"2", u""},
                           {u"2", u"4", u""},
                           {u"3", u"5", u""},
                           {u"4", u"4", u""},
                           {u"5", u"5", u""}});
  TypeColumn(5, 0, {QStringLiteral("6"), QStringLiteral("1,000.5"), QStringLiteral("1200/12")});
  EXPECT_EQ(Column(0, 9), QStringList({"1", "2", "3", "4", "5", "6", "1,000.5", "1200/12", ""}));
  EXPECT_EQ(fPage->Model()->MarkedRow(), 5);
  EXPECT_EQ(Grid()->currentIndex().row(), 8);
}

// Typing, emptying cells and deleting rows are undone step by step and redone.
TEST_F(StatisticsPageTest, UndoAndRedoTypingStepByStep) {
  fPage->ClearBtnClick();
  TypeColumn(0, 0, {QStringLiteral("7"), QStringLiteral("8"), QStringLiteral("9")});
  EXPECT_EQ(fPage->Count->text(), QStringLiteral("3"));
  Key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Column(0, 3), QStringList({"7", "8", ""}));
  EXPECT_EQ(fPage->Count->text(), QStringLiteral("2"));
  Key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Column(0, 3), QStringList({"7", "", ""}));
  Key(Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(Column(0, 3), QStringList({"7", "8", ""}));
  Key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(Column(0, 3), QStringList({"7", "8", "9"}));
  EXPECT_EQ(Grid()->model()->rowCount(), 4);  // one blank row for the next value

  // Delete empties the highlighted cells in one step; Backspace the current one.
  Grid()->setCurrentIndex(Grid()->model()->index(0, 0));
  Grid()->selectionModel()->select(
      QItemSelection(Grid()->model()->index(0, 0), Grid()->model()->index(1, 0)),
      QItemSelectionModel::ClearAndSelect);
  Key(Qt::Key_Delete);
  EXPECT_EQ(Column(0, 3), QStringList({"", "", "9"}));
  EXPECT_EQ(fPage->Count->text(), QStringLiteral("1"));
  Grid()->clearSelection();
  Grid()->setCurrentIndex(Grid()->model()->index(2, 0));
  Key(Qt::Key_Backspace);
  EXPECT_EQ(Warning(), QStringLiteral("There is no data: enter at least one X."));
  Key(Qt::Key_Z, Qt::ControlModifier);
  Key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Column(0, 3), QStringList({"7", "8", "9"}));
  // Clear, then undo: the rows come back; a new step after an undo ends the redo.
  fPage->ClearBtnClick();
  Key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Column(0, 3), QStringList({"7", "8", "9"}));
  TypeColumn(3, 0, {QStringLiteral("10")});
  EXPECT_FALSE(fPage->Model()->CanRedo());
  EXPECT_EQ(fPage->Count->text(), QStringLiteral("4"));
}

// On paper the rows run over as many sheets as they need, each with the heading row and its
// "Page n of m"; the chart goes where it fits.
TEST_F(StatisticsPageTest, PdfHoldsEveryRowOnNumberedSheets) {
  Prefs().PrinterFont = u"DejaVu Sans";
  Prefs().PrinterFontSize = 10;
  Prefs().MarginTop = Prefs().MarginBottom = Prefs().MarginLeft = 50;
  const auto rowText = [](int i) {
    return std::pair{QString::number(100000 + i), QString::number(300000 + 2 * i)};
  };
  // The sheets asked for (all when none), as the PDF's text; the count of sheets.
  // The sheets `which` picks of those there are (all when it picks none), each as its text.
  const auto print = [&](int rows, const std::function<std::vector<int>(int)>& which) {
    QString text;
    for (int i = 1; i <= rows; ++i) text += rowText(i).first + u'\t' + rowText(i).second + u'\n';
    fPage->ClearBtnClick();
    Paste(text);
    TReport report = PageReport(*fPage);
    report.SetPageSize(QPageSize(QPageSize::Letter));
    const int sheets = report.SheetCount();
    std::vector<int> only = which(sheets);
    if (only.empty())
      for (int s = 0; s < sheets; ++s) only.push_back(s);
    const QString file = fDir.filePath(QStringLiteral("stats.pdf"));
    {
      QPdfWriter writer(file);
      writer.setResolution(kReportDotsPerInch);
      writer.setPageLayout(QPageLayout(report.PageSize(), QPageLayout::Portrait, QMarginsF()));
      QPainter painter(&writer);
      for (std::size_t k = 0; k < only.size(); ++k) {
        if (k > 0) writer.newPage();
        report.PaintSheet(painter, only[k], writer.logicalDpiX());
      }
    }
    return std::pair{sheets, PdfText(file).split(u'\f')};
  };
  // The rows found from `first` on, in order; the number of the last one.
  const auto rowsFrom = [&](const QString& text, int first) {
    qsizetype at = 0;
    int i = first;
    for (;; ++i) {
      const auto [x, y] = rowText(i);
      const QRegularExpressionMatch m =
          QRegularExpression(QStringLiteral("\\b%1\\s+%2\\b").arg(x, y)).match(text, at);
      if (!m.hasMatch()) break;
      at = m.capturedEnd();
    }
    return i - 1;
  };
  for (const int rows : {5, 60}) {
    SCOPED_TRACE(rows);
    const auto [sheets, pages] = print(rows, [](int) { return std::vector<int>(); });
    const QString text = pages.join(u'\n');
    EXPECT_EQ(rowsFrom(text, 1), rows);
    for (int s = 1; s <= sheets; ++s)
      EXPECT_TRUE(text.contains(QStringLiteral("Page %1 of %2").arg(s).arg(sheets))) << s;
    EXPECT_GE(text.count(QRegularExpression(QStringLiteral("\\bX\\s+Y\\s+Frequency\\b"))),
              sheets - 1);
  }
  // 100,000 rows: the first sheet, one in the middle and the last, whose rows meet the count
  // of sheets exactly.
  const auto [sheets, pages] = print(100000, [](int n) {
    return std::vector<int>{0, n / 2, n - 2, n - 1};
  });
  ASSERT_GE(pages.size(), 4);
  const QString& firstText = pages[0];
  const QString& middleText = pages[1];
  const QString lastText = pages[2] + u'\n' + pages[3];
  const int onFirst = rowsFrom(firstText, 1);
  const int middle = sheets / 2;
  const QRegularExpressionMatch firstRow =
      QRegularExpression(QStringLiteral("\\b1(\\d{5})\\s+[345]\\d{5}\\b")).match(middleText);
  ASSERT_TRUE(firstRow.hasMatch());
  const int middleFirst = firstRow.captured(1).toInt();
  const int perSheet = rowsFrom(middleText, middleFirst) - middleFirst + 1;
  EXPECT_EQ(middleFirst, onFirst + (middle - 1) * perSheet + 1);
  const QRegularExpressionMatch lastFirst =
      QRegularExpression(QStringLiteral("\\b1(\\d{5})\\s+[345]\\d{5}\\b")).match(lastText);
  ASSERT_TRUE(lastFirst.hasMatch());
  EXPECT_EQ(lastFirst.captured(1).toInt(), onFirst + (sheets - 3) * perSheet + 1);
  EXPECT_EQ(rowsFrom(lastText, lastFirst.captured(1).toInt()), 100000);
  EXPECT_TRUE(middleText.contains(QStringLiteral("Page %1 of %2").arg(middle + 1).arg(sheets)));
  EXPECT_TRUE(lastText.contains(QStringLiteral("Page %1 of %2").arg(sheets).arg(sheets)));
}

// The rows outlive the program, and go to a CSV file and come back from it.
TEST_F(StatisticsPageTest, RowsKeptAcrossARestartAndThroughCsv) {
  fPage->ClearBtnClick();
  TypeColumn(0, 0, {QStringLiteral("1,000.5"), QStringLiteral("1200/12"), QStringLiteral("2o")});
  Choose(fPage->ThirdRG, 1);
  fPage.reset();
  fPage = std::make_unique<TStatisticsForm>();
  EXPECT_EQ(Column(0, 4), QStringList({"1,000.5", "1200/12", "2o", ""}));
  EXPECT_EQ(fPage->ThirdRG->ItemIndex(), 1);
  EXPECT_EQ(Warning(), QStringLiteral("Row 3: the X \"2o\" cannot be read."));

  fPage->Model()->Apply(2, 1, {{u"-3", u"", u"0.5"}});
  const QString csv = fDir.filePath(QStringLiteral("rows.csv"));
  fPage->SaveRowsCsv(csv);
  QFile file(csv);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(QString::fromUtf8(file.readAll()),
            QStringLiteral("X,Y,Weight\r\n1000.5\r\n100\r\n-3,,0.5\r\n"));
  fPage->ClearBtnClick();
  Choose(fPage->ThirdRG, 0);
  fPage->OpenRowsFile(csv);
  EXPECT_EQ(Column(0, 4), QStringList({"1000.5", "100", "-3", ""}));
  EXPECT_EQ(fPage->ThirdRG->ItemIndex(), 1);
  EXPECT_EQ(fPage->WeightedMean->text(), QStringLiteral("439.60"));  // (1000.5 + 100 - 1.5) / 2.5
  Key(Qt::Key_Z, Qt::ControlModifier);                               // opening is one step
  EXPECT_EQ(CellText(0, 0), QString());
}

// The axes span the data with round ends.
TEST_F(StatisticsPageTest, ChartAxesSpanTheData) {
  fPage->Tabs->setCurrentWidget(fPage->Chart->parentWidget());
  QString rows;
  for (int i = 1; i <= 100; ++i)
    rows += QString::number(i) + u'\t' + QString::number((i - 1) * 1000 / 99.0, 'f', 4) + u'\n';
  fPage->ClearBtnClick();
  Paste(rows);
  EXPECT_EQ(fPage->Chart->AxisRange(Qt::Horizontal), std::pair(0.0, 100.0));
  EXPECT_EQ(fPage->Chart->AxisRange(Qt::Vertical), std::pair(0.0, 1000.0));
}

}  // namespace
}  // namespace numora
