#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>

#include "app/calculator/OrvKitCalcEdit.h"
#include "app/controls/OrvKitNumEdit.h"
#include "app/controls/OrvKitSpinEdit.h"
#include "app/frame/CompareSheet.h"
#include "app/pages/Loans.h"
#include "app/shell/PageRegistry.h"
#include "tests/app/shell/ShellTestSupport.h"

namespace numora {
namespace {

using StartSizeTest = ShellTest;

// The smallest common laptop screen less its panel.
constexpr QSize kLaptop(1366, 720);

// The first window shows every page whole: no scroll bar on its sheet and every tool-bar
// control at its size hint, none in the tool bar's overflow. A larger font grows the start
// size, within the screen. The title gives way first, but at the program's own font it too is
// whole.
TEST_F(StartSizeTest, EveryPageShowsWholeAtTheStartSizeFrom8To11Points) {
  Start();
  EXPECT_EQ(fMain->size(), QSize(950, 650)) << "the program's own font needs no more";
  for (const int points : {0, 8, 9, 11}) {
    if (points > 0) {
      QFont f = fMain->font();
      f.setPointSize(points);
      fMain->setFont(f);
    }
    const QSize start = fMain->StartSize(kLaptop);
    EXPECT_TRUE(QSize(950, 650).boundedTo(start) == QSize(950, 650)) << points;
    EXPECT_TRUE(start.boundedTo(kLaptop) == start) << points;
    fMain->resize(start);
    for (const TModuleInfo& info : kModules) {
      SCOPED_TRACE(std::to_string(points) + " pt, " + info.Caption);
      fMain->ShowCalcs(info.Module);
      QApplication::processEvents();
      CalcPage* page = Log().Page(info.Module);
      ASSERT_NE(page, nullptr);
      auto* scroll = page->findChild<QScrollArea*>(QStringLiteral("SolveScroll"));
      ASSERT_NE(scroll, nullptr);
      EXPECT_FALSE(scroll->horizontalScrollBar()->isVisible())
          << "sheet " << page->SolveSheet()->minimumSizeHint().width() << " in "
          << scroll->viewport()->width();
      EXPECT_FALSE(scroll->verticalScrollBar()->isVisible())
          << "sheet " << page->SolveSheet()->minimumSizeHint().height() << " in "
          << scroll->viewport()->height();
      for (QWidget* w : page->ToolBar->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (w->objectName() == QStringLiteral("qt_toolbar_ext_button")) {
          EXPECT_FALSE(w->isVisible()) << "controls in the overflow";
          continue;
        }
        if (!w->isVisible() || w->objectName().isEmpty()) continue;  // separators
        if (w == page->TitleLbl && points > 0) continue;
        EXPECT_GE(w->width(), w->sizeHint().boundedTo(w->maximumSize()).width())
            << w->objectName().toStdString();
      }
    }
  }
}

// Statistics shows whole at the start size at every decimal setting: its figures take the room
// their values need, not that of the widest amount at 18 decimals.
TEST_F(StartSizeTest, StatisticsShowsWholeAtEveryDecimalSetting) {
  Start();
  fMain->ShowCalcs(mdStatistics);
  QApplication::processEvents();
  CalcPage* page = Log().Page(mdStatistics);
  ASSERT_NE(page, nullptr);
  auto* scroll = page->findChild<QScrollArea*>(QStringLiteral("SolveScroll"));
  ASSERT_NE(scroll, nullptr);
  for (int decimals = 0; decimals <= 18; ++decimals) {
    SCOPED_TRACE(decimals);
    page->DPSpin->SetValue(static_cast<std::uint32_t>(decimals));
    QApplication::processEvents();
    EXPECT_FALSE(scroll->horizontalScrollBar()->isVisible())
        << "sheet " << page->SolveSheet()->minimumSizeHint().width() << " in "
        << scroll->viewport()->width();
    EXPECT_FALSE(scroll->verticalScrollBar()->isVisible())
        << "sheet " << page->SolveSheet()->minimumSizeHint().height() << " in "
        << scroll->viewport()->height();
  }
}

// The window takes the desktop's font, the application's, and a larger one grows its start.
TEST_F(StartSizeTest, TheWindowTakesTheApplicationFont) {
  struct AppFont {
    QFont saved = QApplication::font();
    ~AppFont() { QApplication::setFont(saved); }
  } restore;
  QFont larger = restore.saved;
  larger.setPointSize(12);
  QApplication::setFont(larger);
  Start();
  EXPECT_EQ(fMain->font().pointSize(), 12);
  EXPECT_EQ(QFontInfo(fMain->font()).family(), QFontInfo(larger).family());
  EXPECT_GT(fMain->StartSize(kLaptop).width(), 950);
}

// Six kept loans at the start size: every scenario's column shows its widest text whole, no
// wider than it needs, and the captions stay in sight while the columns scroll.
TEST_F(StartSizeTest, SixScenariosFitTheCompareTabAtTheStartSize) {
  Start();
  fMain->ShowCalcs(mdLoans);
  auto* page = static_cast<TLoanForm*>(Log().Page(mdLoans));
  const char* amounts[] = {"150000", "200000", "250000", "300000", "350000", "1250000"};
  for (const char* pv : amounts) {
    page->PC->setCurrentIndex(0);
    TypeInto(page->PV->ValueEdit(), QString::fromUtf8(pv));
    TypeInto(page->RatePA, QStringLiteral("6.25"));
    TypeInto(page->Periods->ValueEdit(), QStringLiteral("360"));
    page->KeepBtn->click();
  }
  page->PC->setCurrentIndex(page->PC->indexOf(page->CompareSheet));
  QApplication::processEvents();
  QTableView* grid = page->CompareSheet->CompareGrid;
  const QAbstractItemModel* m = grid->model();
  ASSERT_EQ(m->columnCount(), 7);
  QFont bold = grid->font();
  bold.setBold(true);
  const QFontMetrics bm(bold);
  // The captions, in the row header.
  QHeaderView* captions = grid->verticalHeader();
  ASSERT_TRUE(captions->isVisible());
  EXPECT_TRUE(grid->isColumnHidden(0));
  for (int r = 0; r < m->rowCount(); ++r) {
    const QString caption = m->headerData(r, Qt::Vertical).toString();
    EXPECT_EQ(caption, m->index(r, 0).data().toString());
    EXPECT_LE(bm.horizontalAdvance(caption), captions->width()) << caption.toStdString();
  }
  int whole = 0;
  for (int c = 1; c < m->columnCount(); ++c) {
    SCOPED_TRACE(c);
    int widest = 0;
    for (int r = 0; r < m->rowCount(); ++r) {
      // In the font the cell is drawn in.
      const QVariant font = m->index(r, c).data(Qt::FontRole);
      const QFontMetrics metrics(font.isValid() ? font.value<QFont>().resolve(grid->font())
                                                : grid->font());
      widest = std::max(widest, metrics.horizontalAdvance(m->index(r, c).data().toString()));
    }
    EXPECT_LT(widest, grid->columnWidth(c));
    EXPECT_LT(grid->columnWidth(c), widest + 3 * bm.averageCharWidth());
    whole += grid->columnViewportPosition(c) + grid->columnWidth(c) <= grid->viewport()->width();
  }
  EXPECT_GE(whole, 4) << "of 6 in " << grid->viewport()->width();
  // The last column scrolls into view beside the captions.
  grid->scrollTo(m->index(0, 6));
  QApplication::processEvents();
  EXPECT_TRUE(captions->isVisible());
  EXPECT_GE(grid->columnViewportPosition(6), 0);
  EXPECT_LE(grid->columnViewportPosition(6) + grid->columnWidth(6), grid->viewport()->width());
}

}  // namespace
}  // namespace numora
