#include <gtest/gtest.h>

#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QToolBar>

#include "app/controls/OrvKitSpinEdit.h"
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

}  // namespace
}  // namespace numora
