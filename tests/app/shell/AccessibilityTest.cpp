#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>

#include "app/shell/PageRegistry.h"
#include "app/widgets/OrvKitRadioBtn.h"
#include "tests/app/shell/ShellTestSupport.h"

namespace numora {
namespace {

// What a screen reader meets on every page: each stop of the tab chain by its caption and true
// role, in reading order; the schedule as a table; the tool-bar commands by caption and key.
class AccessibilityTest : public ShellTest {};

// The widgets Tab stops at inside `within`, in the order it stops at them.
std::vector<QWidget*> TabChain(QWidget* within) {
  std::vector<QWidget*> chain;
  for (QWidget* w = within->nextInFocusChain(); w != within; w = w->nextInFocusChain()) {
    if (!within->isAncestorOf(w) || w->focusProxy()) continue;
    if ((w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(within) && w->isEnabled())
      chain.push_back(w);
  }
  return chain;
}

QAccessible::Role ExpectedRole(QWidget* w) {
  if (qobject_cast<TOrvRadioBtn*>(w)) return QAccessible::RadioButton;
  if (qobject_cast<QLineEdit*>(w)) return QAccessible::EditableText;
  if (qobject_cast<QCheckBox*>(w)) return QAccessible::CheckBox;
  if (qobject_cast<QTabBar*>(w)) return QAccessible::PageTabList;
  if (qobject_cast<QTableView*>(w)) return QAccessible::Table;
  if (qobject_cast<QListWidget*>(w)) return QAccessible::List;
  return QAccessible::NoRole;  // a stop nobody can name: a fault
}

QString Describe(QWidget* w) {
  return QStringLiteral("%1 '%2'").arg(w->metaObject()->className(), w->objectName());
}

TEST_F(AccessibilityTest, EveryStopOfEveryPageHasItsCaptionItsRoleAndReadingOrder) {
  Start();
  for (const TModuleInfo& m : kModules) {
    SCOPED_TRACE(m.Caption);
    fMain->ShowCalcs(m.Module);
    QApplication::processEvents();
    CalcPage* page = Log().Page(m.Module);
    const std::vector<QWidget*> chain = TabChain(page);
    ASSERT_GE(chain.size(), 3u);
    QPoint previous(-1, -1);
    for (QWidget* w : chain) {
      SCOPED_TRACE(Describe(w).toStdString());
      QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
      ASSERT_NE(a, nullptr);
      EXPECT_EQ(a->role(), ExpectedRole(w));
      EXPECT_FALSE(a->text(QAccessible::Name).trimmed().isEmpty());
      if (auto* edit = qobject_cast<QLineEdit*>(w)) {
        EXPECT_EQ(a->text(QAccessible::Value), edit->text());
        EXPECT_FALSE(a->text(QAccessible::Description).contains(QLatin1Char('<')));
      }
      // Reading order: the next stop is below, or starts a column to the right; never back up
      // and to the left.
      const QPoint at = w->mapTo(page, QPoint(0, 0));
      EXPECT_FALSE(at.y() + 4 < previous.y() && at.x() + 4 < previous.x())
          << "from " << previous.x() << "," << previous.y() << " to " << at.x() << "," << at.y();
      previous = at;
    }
    // Every choice of every group, not only the one Tab stops at, is a named radio button.
    for (TOrvRadioBtn* b : page->findChildren<TOrvRadioBtn*>()) {
      QAccessibleInterface* a = QAccessible::queryAccessibleInterface(b);
      EXPECT_EQ(a->role(), QAccessible::RadioButton) << b->text().toStdString();
      EXPECT_EQ(a->state().checked, b->isChecked()) << b->text().toStdString();
      EXPECT_FALSE(a->text(QAccessible::Name).isEmpty());
    }
  }
}

TEST_F(AccessibilityTest, ToolBarCommandsAreNamedAndHaveKeys) {
  Start();
  fMain->ShowCalcs(mdLoans);
  CalcPage* page = Log().Page(mdLoans);
  const std::pair<QToolButton*, QKeySequence> commands[] = {
      {page->CopyBtn, QKeySequence::Copy},
      {page->ClearBtn, QKeySequence(Qt::ALT | Qt::Key_L)},
      {page->PrintBtn, QKeySequence::Print},
      {page->HideLogBtn, QKeySequence(Qt::Key_F9)},
      {page->HelpBtn, QKeySequence::HelpContents},
  };
  for (const auto& [button, key] : commands) {
    SCOPED_TRACE(button->text().toStdString());
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(button);
    EXPECT_EQ(a->text(QAccessible::Name), button->text());
    bool found = false;
    for (QAction* action : page->actions()) found = found || action->shortcut() == key;
    EXPECT_TRUE(found);
  }
  EXPECT_EQ(QAccessible::queryAccessibleInterface(page->ComputeBtn)->text(QAccessible::Name),
            QStringLiteral("Compute"));
}

TEST_F(AccessibilityTest, ScheduleIsATableWithItsColumnHeaders) {
  Start();
  fMain->ShowCalcs(mdLoans);
  CalcPage* page = Log().Page(mdLoans);
  page->ComputeBtn->click();
  page->PC->setCurrentIndex(1);
  QApplication::processEvents();
  QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(page->PeriodGrid);
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(grid->role(), QAccessible::Table);
  EXPECT_EQ(grid->text(QAccessible::Name), QStringLiteral("Period Details"));
  QAccessibleTableInterface* table = grid->tableInterface();
  ASSERT_NE(table, nullptr);
  QAbstractItemModel* model = page->PeriodGrid->model();
  ASSERT_GT(model->columnCount(), 3);
  ASSERT_EQ(table->columnCount(), model->columnCount());
  EXPECT_EQ(table->rowCount(), model->rowCount());
  for (int c = 0; c < model->columnCount(); ++c)
    EXPECT_EQ(table->columnDescription(c), model->headerData(c, Qt::Horizontal).toString());
}

}  // namespace
}  // namespace numora
