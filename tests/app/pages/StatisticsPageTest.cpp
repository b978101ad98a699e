#include <QClipboard>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <cmath>

#include "app/calculator/OrvKitCalcEdit.h"
#include "app/pages/StatisticsChart.h"
#include "app/pages/StatisticsGrid.h"
#include "app/pages/StatisticsPage.h"
#include "app/report/Report.h"
#include "core/stats/StatsEntry.h"
#include "tests/app/frame/PageTest.h"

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
  // Each data row on a line of its own, below the figures.
  const std::vector<ReportField> fields = PageReport(*fPage).GetContent().fields;
  ASSERT_GE(fields.size(), 5u);
  for (std::size_t i = 0; i < 5; ++i) {
    const String row = fields[fields.size() - 5 + i].caption;
    EXPECT_EQ(row, (std::vector<String>{u"1\t2", u"2\t4", u"3\t5", u"4\t4", u"5\t5"}[i]));
  }
  fPage->ClearBtnClick();
  EXPECT_EQ(inked(), 0);  // no data: no chart
  Paste(QStringLiteral("1\n2\n2\n3\n"));
  EXPECT_GT(inked(), 500);  // a histogram
}

TEST_F(StatisticsPageTest, BadInputIsRefusedNamingTheRowAndKeepsWhatWasTyped) {
  TypeCell(1, 0, QStringLiteral("2o"));
  EXPECT_EQ(Warning(), QStringLiteral("Row 2: the X \"2o\" cannot be read."));
  EXPECT_EQ(CellText(1, 0), QStringLiteral("2o"));
  EXPECT_EQ(Grid()->currentIndex().row(), 1);
  EXPECT_TRUE(fPage->MeanX->text().isEmpty());

  TypeCell(1, 0, QStringLiteral("1+1"));  // arithmetic, as in money fields
  EXPECT_EQ(Warning(), QString());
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
  EXPECT_EQ(Grid()->currentIndex().row(), 5);  // the refusal below names this row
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

TEST_F(StatisticsPageTest, AHundredThousandRowsPasteAndMoreThanTheCapIsRefused) {
  fPage->ClearBtnClick();
  QString rows;
  for (int i = 0; i < 100000; ++i) rows += QString::number(i % 1000) + u'\n';
  Paste(rows);
  EXPECT_EQ(Warning(), QString());
  EXPECT_EQ(fPage->Count->text(), QStringLiteral("100,000"));
  EXPECT_EQ(fPage->MeanX->text(), QStringLiteral("499.50"));
  Paste(QStringLiteral("1\n").repeated(static_cast<qsizetype>(kMaxStatRows) + 1), 99999);
  EXPECT_EQ(Warning(), QStringLiteral("More than 1,000,000 rows: at most 1,000,000 rows can be "
                                      "used. Nothing was pasted."));
  EXPECT_EQ(CellText(99999, 0), QStringLiteral("999"));
}

}  // namespace
}  // namespace numora
