#include <gtest/gtest.h>

#include <QApplication>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QDir>
#include <QFile>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QLineSeries>
#include <QMenu>
#include <QPushButton>
#include <QStackedBarSeries>
#include <QTabBar>
#include <QTest>
#include <QToolButton>
#include <functional>

#include "app/extras/QtChartPlot.h"
#include "app/pages/CompoundInterest.h"
#include "app/pages/CouponDates.h"
#include "app/pages/DaysApart.h"
#include "app/pages/Depreciation.h"
#include "app/pages/Investments.h"
#include "app/pages/Loans.h"
#include "app/pages/SimpleInterest.h"
#include "app/platform/ConfigLocation.h"
#include "tests/app/frame/PageTest.h"

namespace numora {
namespace {

constexpr int kChartTab = 2;

class ChartTabTest : public PageTest<TLoanForm> {
 protected:
  // The chart library's plot, which the test program links.
  TQtChartPlot* Plot() const { return static_cast<TQtChartPlot*>(fPage->ChartPlot()); }
  QLineSeries* Line() const { return Plot()->BalanceSeries(); }
  QList<QBarSet*> Bars() const { return Plot()->BarSeries()->barSets(); }
  QString BarAxisTitle() const {
    return Plot()->BarChart()->axes(Qt::Horizontal).value(0)->titleText();
  }
};

// 1,000.00 at 1 % over 12 periods, computed, then the Chart tab.
TEST_F(ChartTabTest, LoanChartHoldsTheScheduleAfterCompute) {
  ASSERT_EQ(fPage->PC->count(), 4);  // "Compare" follows
  EXPECT_EQ(fPage->PC->tabText(kChartTab), QStringLiteral("Chart"));
  fPage->ComputeBtn->click();
  ShowTab(1);
  EXPECT_EQ(Plot(), nullptr);  // nothing is drawn before the tab is chosen
  ShowTab(kChartTab);
  ASSERT_NE(Plot(), nullptr);

  ASSERT_EQ(Line()->count(), 13);
  EXPECT_EQ(Line()->at(0), QPointF(0, 1000));
  // The schedule charges the payment shown, 88.85, and the last payment settles: it ends at
  // 0.00, as the grid says.
  EXPECT_EQ(Line()->at(12).x(), 12);
  EXPECT_EQ(qRound64(Line()->at(12).y() * 100), 0);
  EXPECT_EQ(Line()->name(), QStringLiteral("Balance Owed"));

  ASSERT_EQ(Bars().size(), 2);
  EXPECT_EQ(Bars()[0]->label(), QStringLiteral("Principal"));
  EXPECT_EQ(Bars()[1]->label(), QStringLiteral("Interest"));
  ASSERT_EQ(Bars()[0]->count(), 12);
  // Each bar is its period's payment; the last one settles the loan.
  for (int i = 0; i < 12; ++i)
    EXPECT_EQ(qRound64((Bars()[0]->at(i) + Bars()[1]->at(i)) * 100), i < 11 ? 8885 : 8883)
        << "period " << i + 1;
  EXPECT_EQ(BarAxisTitle(), QStringLiteral("Period"));

  // The mouse over the first bar names its period and amounts at the page's decimal places.
  QChart* bars = Plot()->BarChart();
  const QPointF inBar = bars->mapToScene(bars->mapToPosition(QPointF(0, 40), Plot()->BarSeries()));
  QTest::mouseMove(fPage->ChartView->viewport(), fPage->ChartView->mapFromScene(inBar));
  EXPECT_EQ(Plot()->LastTip(),
            QStringLiteral("Period 1\nPrincipal: 78.85\nInterest: 10.00\nTotal: 88.85"));
  Plot()->HoverBalance(12);
  EXPECT_EQ(Plot()->LastTip(), QStringLiteral("Period 12\nBalance Owed: 0.00"));
}

TEST_F(ChartTabTest, ChartIsBuiltAgainOnlyWhenTheFiguresChange) {
  ShowTab(kChartTab);
  QLineSeries* first = Line();
  // Points, not addresses: a rebuilt series may be allocated where the old one was.
  const QList<QPointF> firstPoints = first->points();
  ShowTab(0);
  fPage->ComputeBtn->click();
  ShowTab(kChartTab);
  EXPECT_EQ(Line(), first);

  ShowTab(0);
  TypeInto(fPage->Periods, QStringLiteral("360"));
  ShowTab(kChartTab);
  EXPECT_NE(Line()->points(), firstPoints);
  // The payment shown, 10.29, is a little more than the formula's: the loan is repaid in
  // period 359.
  EXPECT_EQ(Line()->count(), 360);
  ASSERT_EQ(Bars()[0]->count(), 30);
  EXPECT_EQ(BarAxisTitle(), QStringLiteral("Year"));

  // The decimal places change the payment, so the chart follows them while it shows.
  const QList<QPointF> monthly = Line()->points();
  fPage->DPSpin->SetValue(4);
  EXPECT_NE(Line()->points(), monthly);
  Plot()->HoverBalance(0);
  EXPECT_EQ(Plot()->LastTip(), QStringLiteral("Opening\nBalance Owed: 1,000.0000"));
}

TEST_F(ChartTabTest, LongScheduleIsReducedToThePlotsWidth) {
  TypeInto(fPage->Periods, QStringLiteral("100000"));
  ShowTab(kChartTab);
  const qreal width = Plot()->BalanceChart()->plotArea().width();
  ASSERT_GT(width, 100);
  EXPECT_LE(Line()->count(), 2 * width);
  EXPECT_EQ(Line()->at(0).x(), 0);
  EXPECT_EQ(Line()->at(Line()->count() - 1).x(), 100000);
  EXPECT_LE(Bars()[0]->count(), ScheduleChart::kMaxBars);

  // A wider window gets more points, from the same data.
  const int before = Line()->count();
  fPage->resize(1400, 700);
  QApplication::processEvents();
  EXPECT_GT(Line()->count(), before);
  EXPECT_LE(Line()->count(), 2 * Plot()->BalanceChart()->plotArea().width());
}

// Every text the chart shows, as drawn: an axis label that does not fit is drawn as "...".
QStringList ShownTexts(QGraphicsScene* scene) {
  QStringList texts;
  for (QGraphicsItem* item : scene->items()) {
    if (auto* text = dynamic_cast<QGraphicsTextItem*>(item); text && text->isVisible())
      texts << text->toPlainText();
  }
  return texts;
}

// A 30-year mortgage's yearly bars are labelled every year or every k-th year, whole, and so
// are the runs of years of 100,000 periods, whose period axis groups thousands.
TEST_F(ChartTabTest, BarLabelsAreWholeAndRegular) {
  const struct {
    QString periods;
    int bars;
    QString lastPeriodTick;
  } cases[] = {{QStringLiteral("360"), 30, QStringLiteral("300")},
               {QStringLiteral("100000"), 120, QStringLiteral("100,000")}};  // runs of 70 years
  for (const auto& c : cases) {
    for (const QSize size : {QSize(900, 500), QSize(600, 420), QSize(1400, 700)}) {
      SCOPED_TRACE(c.periods.toStdString() + " at " + std::to_string(size.width()));
      ShowTab(0);
      TypeInto(fPage->Periods, c.periods);
      fPage->resize(size);
      ShowTab(kChartTab);
      QApplication::processEvents();
      ASSERT_EQ(Bars()[0]->count(), c.bars);
      const QStringList shown = ShownTexts(Plot()->Scene());
      EXPECT_FALSE(shown.join(u'|').contains(QStringLiteral("...")))
          << shown.join(u'|').toStdString();
      EXPECT_TRUE(shown.contains(c.lastPeriodTick)) << shown.join(u'|').toStdString();

      // Labels at bars k, 2k, 3k... each naming its own bar.
      QCategoryAxis* axis = Plot()->BarAxis();
      const QStringList labels = axis->categoriesLabels();
      ASSERT_GE(labels.size(), 2);
      const int step = qRound(axis->endValue(labels[0])) + 1;
      for (int i = 0; i < labels.size(); ++i) {
        const int bar = (i + 1) * step - 1;
        EXPECT_EQ(axis->endValue(labels[i]), bar);
        EXPECT_EQ(labels[i], ToQString(Plot()->Data().BarLabel(bar)));
        EXPECT_TRUE(shown.contains(labels[i])) << labels[i].toStdString();
      }
    }
  }
}

TEST_F(ChartTabTest, SaveChartWritesPngOrSvgByTheChosenType) {
  QTemporaryDir dir;
  ShowTab(kChartTab);
  {
    SaveDialogAnswer answer(dir.filePath(QStringLiteral("loan.png")));
    // Reached from the tab bar with Tab and pressed with Space.
    fPage->PC->tabBar()->setFocus();
    QTest::keyClick(fPage->PC->tabBar(), Qt::Key_Tab);
    ASSERT_TRUE(fPage->SaveChartBtn->hasFocus());
    EXPECT_EQ(fPage->SaveChartBtn->text(), QStringLiteral("Save Chart..."));
    QTest::keyClick(fPage->SaveChartBtn, Qt::Key_Space);
    EXPECT_EQ(answer.Asked().FileName, QStringLiteral("Loans Chart.png"));
    EXPECT_TRUE(answer.Asked().Filter.contains(QStringLiteral("*.svg")));
  }
  {
    SaveDialogAnswer answer(dir.filePath(QStringLiteral("loan.svg")));
    fPage->SaveChartBtn->click();
  }
  EXPECT_EQ(Messages(), QString());
  QFile png(dir.filePath(QStringLiteral("loan.png")));
  ASSERT_TRUE(png.open(QIODevice::ReadOnly));
  EXPECT_TRUE(png.read(8).startsWith("\x89PNG"));
  QFile svg(dir.filePath(QStringLiteral("loan.svg")));
  ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
  const QByteArray text = svg.readAll();
  EXPECT_TRUE(text.contains("<svg"));
  EXPECT_TRUE(text.contains("Balance Owed"));
}

TEST_F(ChartTabTest, SaveChartToAPathThatCannotBeWrittenSaysWhy) {
  QTemporaryDir dir;
  QFile plain(dir.filePath(QStringLiteral("plain")));
  ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
  plain.close();
  const QString target = dir.filePath(QStringLiteral("plain/loan.svg"));
  SaveDialogAnswer answer(target);
  ShowTab(kChartTab);
  fPage->SaveChartBtn->click();
  EXPECT_TRUE(Messages().startsWith(QStringLiteral("Cannot write the SVG file \"") + target))
      << Messages().toStdString();
  EXPECT_TRUE(Messages().endsWith(QStringLiteral("Not a directory"))) << Messages().toStdString();
  EXPECT_FALSE(QFile::exists(target));
}

// A mistyped folder: the CSV, the chart and the PDF are refused with the folder named, and
// no folder is made.
TEST_F(ChartTabTest, ExportsIntoAFolderThatDoesNotExistAreRefusedAndMakeNothing) {
  QTemporaryDir dir;
  const QString folder = dir.filePath(QStringLiteral("typo"));
  const QString refused = QStringLiteral("The folder \"%1\" does not exist").arg(folder);
  const std::function<void()> exports[] = {
      [this] {
        ShowTab(1);
        fPage->SaveCsvBtn->click();
      },
      [this] {
        ShowTab(kChartTab);
        fPage->SaveChartBtn->click();
      },
      [this] { fPage->PrintBtn->menu()->actions().value(1)->trigger(); },
  };
  int i = 0;
  for (const auto& run : exports) {
    SCOPED_TRACE(i++);
    fMessages.Clear();
    SaveDialogAnswer answer(folder + QStringLiteral("/loan.file"));
    run();
    EXPECT_EQ(Messages(), refused);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
  }
}

// After a save into /proc is refused, the dialog does not open there again but in the
// documents folder, under the name chosen.
TEST_F(ChartTabTest, AfterARefusedSaveIntoProcTheDialogStartsInTheDocumentsFolder) {
  ShowTab(kChartTab);
  {
    SaveDialogAnswer answer(QStringLiteral("/proc/loan.svg"));
    fPage->SaveChartBtn->click();
    EXPECT_TRUE(
        Messages().startsWith(QStringLiteral("Cannot write the SVG file \"/proc/loan.svg\"")))
        << Messages().toStdString();
  }
  SaveDialogAnswer again(fDir.filePath(QStringLiteral("loan.svg")));
  fPage->SaveChartBtn->click();
  EXPECT_EQ(again.Asked().FileName, QStringLiteral("/proc/loan.svg"));
  EXPECT_EQ(again.Asked().Start, QDir(SaveFolder()).filePath(QStringLiteral("loan.svg")));
  EXPECT_TRUE(QFile::exists(fDir.filePath(QStringLiteral("loan.svg"))));
  // The folder chosen last is kept where it is an ordinary one.
  SaveDialogAnswer third(fDir.filePath(QStringLiteral("other.svg")));
  fPage->SaveChartBtn->click();
  EXPECT_EQ(third.Asked().Start, fDir.filePath(QStringLiteral("loan.svg")));
}

// A missing module: the chart and the report say what failed and the page stays on its tab;
// the rest of the page works.
TEST_F(ChartTabTest, WithoutItsModuleTheChartSaysWhyAndThePageWorks) {
  const QString missing = fDir.filePath(QStringLiteral("libnumora-extras.so"));
  const QString why = QStringLiteral("The chart cannot be shown: ") + missing +
                      QStringLiteral(": cannot open shared object file: No such file or directory");
  ExtrasFromFile extras(missing);
  ShowTab(kChartTab);
  EXPECT_EQ(Messages(), why);
  EXPECT_EQ(fPage->PC->currentIndex(), 0);
  EXPECT_EQ(Plot(), nullptr);
  fMessages.Clear();
  fPage->PrintBtn->click();
  EXPECT_EQ(Messages(), why);

  fMessages.Clear();
  TypeInto(fPage->Periods, QStringLiteral("24"));
  ShowTab(1);
  EXPECT_EQ(Messages(), QString());
  EXPECT_EQ(GridRows(), 26);  // opening, 24 periods, total
}

// Every page with a schedule has the tab, with its own series; the date pages have none.
TEST_F(ChartTabTest, EveryPageWithAScheduleDrawsIt) {
  struct Case {
    std::function<CalcPage*()> make;
    int tabs;
    QString balance;
    QStringList parts;
  } cases[] = {
      {[] { return new TLoanForm; }, 4, "Balance Owed", {"Principal", "Interest"}},
      {[] { return new TInvForm; }, 4, "Balance Saved", {"Deposit", "Interest"}},
      {[] { return new TCIForm; }, 3, "Value", {"Interest"}},
      {[] { return new TSIForm; }, 3, "Value", {"Interest"}},
      {[] { return new TDepForm; }, 3, "Book Value", {"Depreciation"}},
      {[] { return new TCouponDatesForm; }, 2, "", {}},
      {[] { return new TDaysApartForm; }, 0, "", {}},
  };
  for (const Case& c : cases) {
    std::unique_ptr<CalcPage> page(c.make());
    SCOPED_TRACE(page->ReportTitle().toStdString());
    ASSERT_EQ(page->PC ? page->PC->count() : 0, c.tabs);
    if (c.tabs < 3) continue;
    page->resize(900, 500);
    page->show();
    page->PC->setCurrentIndex(kChartTab);
    const auto* plot = static_cast<TQtChartPlot*>(page->ChartPlot());
    ASSERT_NE(plot, nullptr);
    EXPECT_EQ(plot->BalanceSeries()->name(), c.balance);
    QStringList parts;
    for (QBarSet* set : plot->BarSeries()->barSets()) parts << set->label();
    EXPECT_EQ(parts, c.parts);
    EXPECT_GT(plot->BalanceSeries()->count(), 1);
  }
}

}  // namespace
}  // namespace numora
