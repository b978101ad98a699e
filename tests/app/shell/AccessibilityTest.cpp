#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>

#include "app/settings/PrefPage.h"
#include "app/settings/PrefUpdates.h"
#include "app/shell/About.h"
#include "app/shell/PageRegistry.h"
#include "app/shell/UpdateCheck.h"
#include "app/shell/UpdateCheckDriver.h"
#include "app/widgets/OrvKitAccessible.h"
#include "app/widgets/OrvKitCheckBox.h"
#include "app/widgets/OrvKitDrawing.h"
#include "app/widgets/OrvKitMessageLbl.h"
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
  if (qobject_cast<QPushButton*>(w)) return QAccessible::Button;
  return QAccessible::NoRole;  // a stop nobody can name: a fault
}

QString Describe(QWidget* w) {
  return QStringLiteral("%1 '%2'").arg(w->metaObject()->className(), w->objectName());
}

// The events the kit's controls send a screen reader, recorded while the recorder lives. The
// offscreen platform has no accessibility bridge, and Qt drops events before any handler of
// its own sees them, so they are taken where the controls send them.
class EventRecorder {
 public:
  struct Event {
    QObject* object;
    QAccessible::Event type;
    QAccessible::State changed;
  };
  EventRecorder()
      : fPrevious(SetAccessibleEventObserver([this](QAccessibleEvent& event) {
          QAccessible::State changed;
          if (event.type() == QAccessible::StateChanged)
            changed = static_cast<QAccessibleStateChangeEvent&>(event).changedStates();
          fEvents.push_back({event.object(), event.type(), changed});
        })) {}
  ~EventRecorder() { SetAccessibleEventObserver(std::move(fPrevious)); }
  EventRecorder(const EventRecorder&) = delete;
  EventRecorder& operator=(const EventRecorder&) = delete;

  void Clear() { fEvents.clear(); }
  int Count(QObject* object, QAccessible::Event type) const {
    int n = 0;
    for (const Event& e : fEvents) n += e.object == object && e.type == type;
    return n;
  }
  // State changes of `object` that tell about its check mark.
  int CheckedChanges(QObject* object) const {
    int n = 0;
    for (const Event& e : fEvents)
      n += e.object == object && e.type == QAccessible::StateChanged && e.changed.checked;
    return n;
  }

 private:
  std::vector<Event> fEvents;
  TAccessibleEventObserver fPrevious;
};

// A message line announced: named by its message and shown anew to the bus, which has a
// screen reader speak it; and a tab stop, where it is read again.
void ExpectAnnounced(const EventRecorder& events, TOrvMessageLbl* line, const QString& message) {
  SCOPED_TRACE(line->objectName().toStdString());
  EXPECT_EQ(line->Message(), message);
  QAccessibleInterface* a = QAccessible::queryAccessibleInterface(line);
  EXPECT_TRUE(a->text(QAccessible::Name).endsWith(message));
  EXPECT_GE(events.Count(line, QAccessible::ObjectShow), 1);
  EXPECT_GE(events.Count(line, QAccessible::NameChanged), 1);
  EXPECT_TRUE(line->focusPolicy() & Qt::TabFocus);
}

// Where a user goes: each item of the navigation bar and, on its page, each tab.
struct Place {
  QString name;
  QWidget* page;
  bool setup;  // a page of the Setup panel
};

struct HostedItem {
  int tag;
  const char* caption;
  bool setup;
};
constexpr HostedItem kHostedItems[] = {
    {201, "User Interface", true}, {203, "ToolTips (Hints)", true}, {202, "Printing", true},
    {204, "Updates", true},        {302, "Readme", false},          {303, "What's New", false},
    {305, "About", false},
};

// Calls `visit` at every place, with the place on show.
void VisitEveryPlace(TMainForm& main, const std::function<void(const Place&)>& visit) {
  auto visitTabs = [&](const QString& name, QWidget* page, bool setup) {
    QApplication::processEvents();
    QTabWidget* tabs = page->findChild<QTabWidget*>(QStringLiteral("PC"));
    if (!tabs) return visit({name, page, setup});
    for (int i = 0; i < tabs->count(); ++i) {
      tabs->setCurrentIndex(i);
      QApplication::processEvents();
      const QString place = name + QStringLiteral(" / ") + tabs->tabText(i);
      visit({place, page, setup});
      // Tabs within the tab (Loans' extras and rates), each in turn.
      for (QTabWidget* inner : tabs->widget(i)->findChildren<QTabWidget*>()) {
        if (!inner->isVisible()) continue;
        for (int j = 1; j < inner->count(); ++j) {
          inner->setCurrentIndex(j);
          QApplication::processEvents();
          visit({place + QStringLiteral(" / ") + inner->tabText(j), page, setup});
        }
        inner->setCurrentIndex(0);
      }
    }
    tabs->setCurrentIndex(0);
  };
  for (const TModuleInfo& m : kModules) {
    main.ShowCalcs(m.Module);
    visitTabs(QString::fromUtf8(m.Caption), main.LogForm()->Page(m.Module), false);
  }
  for (const HostedItem& item : kHostedItems) {
    main.IBarItemClick(item.tag);
    visitTabs(QString::fromUtf8(item.caption), main.ActiveHostedForm(), item.setup);
  }
}

// What a screen reader can reach below `a` on screen; the rows of lists and tables are
// reached through their owner.
void Reachable(QAccessibleInterface* a, std::vector<QAccessibleInterface*>& out) {
  if (!a || a->state().invisible) return;
  out.push_back(a);
  const QAccessible::Role role = a->role();
  if (role == QAccessible::Table || role == QAccessible::List || role == QAccessible::Tree) return;
  for (int i = 0; i < a->childCount(); ++i) Reachable(a->child(i), out);
}

std::vector<QAccessibleInterface*> Reachable(QWidget* root) {
  std::vector<QAccessibleInterface*> out;
  Reachable(QAccessible::queryAccessibleInterface(root), out);
  return out;
}

QString Describe(QAccessibleInterface* a) {
  QObject* o = a->object();
  return QStringLiteral("%1 '%2' in '%3' role %4")
      .arg(o ? o->metaObject()->className() : "?", o ? o->objectName() : QString(),
           o && o->parent() ? o->parent()->objectName() : QString())
      .arg(a->role());
}

// The caption beside a control: the label whose buddy it is.
QString CaptionOf(QWidget* control) {
  for (QLabel* label : control->window()->findChildren<QLabel*>())
    if (label->buddy() == control) return WithoutMnemonics(label->text()).trimmed();
  return {};
}

TEST_F(AccessibilityTest, EveryPlaceNamesItsStopsItsBoxesByCaptionAndAnnouncesNoHiddenTab) {
  Start();
  VisitEveryPlace(*fMain, [&](const Place& place) {
    SCOPED_TRACE(place.name.toStdString());
    for (QAccessibleInterface* a : Reachable(fMain.get())) {
      SCOPED_TRACE(Describe(a).toStdString());
      const QString name = a->text(QAccessible::Name).trimmed();
      if (a->state().focusable) {
        EXPECT_FALSE(name.isEmpty());
      }
      if (a->role() == QAccessible::ComboBox) {
        auto* box = qobject_cast<QComboBox*>(a->object());
        ASSERT_NE(box, nullptr);
        const QString caption = CaptionOf(box);
        EXPECT_EQ(name, caption.isEmpty() ? box->accessibleName() : caption);
        EXPECT_NE(name, box->currentText());
        EXPECT_EQ(a->text(QAccessible::Value), box->currentText());
        // The bus carries the entry as the box's text.
        QAccessibleTextInterface* text = a->textInterface();
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->text(0, text->characterCount()), box->currentText());
      }
      if (a->role() == QAccessible::PageTabList) {
        auto* bar = qobject_cast<QTabBar*>(a->object());
        ASSERT_NE(bar, nullptr);
        QStringList shown, announced;
        for (int i = 0; i < bar->count(); ++i)
          if (bar->isTabVisible(i)) shown << bar->tabText(i);
        for (int i = 0; i < a->childCount(); ++i)
          if (!a->child(i)->state().invisible) announced << a->child(i)->text(QAccessible::Name);
        EXPECT_EQ(announced, shown);
      }
    }
  });
}

TEST_F(AccessibilityTest, EveryCheckBoxIsACheckBoxWhoseStateFollowsAClickAndIsAnnounced) {
  Start();
  EventRecorder events;
  int boxes = 0;
  VisitEveryPlace(*fMain, [&](const Place& place) {
    SCOPED_TRACE(place.name.toStdString());
    for (TOrvCustomCheckBox* box : place.page->findChildren<TOrvCustomCheckBox*>()) {
      if (!box->isVisible()) continue;
      SCOPED_TRACE(box->text().toStdString());
      ++boxes;
      QAccessibleInterface* a = QAccessible::queryAccessibleInterface(box);
      EXPECT_EQ(a->role(), QAccessible::CheckBox);
      EXPECT_EQ(a->text(QAccessible::Name), WithoutMnemonics(box->text()));
      EXPECT_TRUE(a->state().checkable);
      EXPECT_TRUE(
          a->actionInterface()->actionNames().contains(QAccessibleActionInterface::toggleAction()));
      if (!box->isEnabled()) continue;
      for (int click = 0; click < 2; ++click) {
        const bool before = box->Checked();
        EXPECT_EQ(a->state().checked, before);
        events.Clear();
        QTest::mouseClick(box, Qt::LeftButton);
        EXPECT_EQ(a->state().checked, !before);
        EXPECT_EQ(events.CheckedChanges(box), 1);
      }
      // The toggle action a screen reader offers does the same as a click.
      const bool before = box->Checked();
      a->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
      EXPECT_EQ(a->state().checked, !before);
      a->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    }
  });
  EXPECT_EQ(boxes, 15);  // Loans' rounding and totals per year, four on User Interface, one
                         // on ToolTips, three on Updates, word wrap on Readme and on What's
                         // New, "Show Kept Scenarios" on the Loans and Investments charts, and
                         // Depreciation's switch to straight line
}

// Hints are heard even while they are not shown on screen.
TEST_F(AccessibilityTest, EveryControlOfTheSetupPagesHasAHint) {
  Prefs().HintState = 0;
  Start();
  Prefs().HintState = 0;
  int controls = 0;
  VisitEveryPlace(*fMain, [&](const Place& place) {
    if (!place.setup) return;
    SCOPED_TRACE(place.name.toStdString());
    for (QAccessibleInterface* a : Reachable(place.page)) {
      const bool control = a->state().focusable || a->role() == QAccessible::CheckBox ||
                           a->role() == QAccessible::ComboBox ||
                           (a->role() == QAccessible::Button && a->object() &&
                            a->object()->parent() == static_cast<TPrefPage*>(place.page)->ToolBar);
      if (!control || a->role() == QAccessible::Notification) continue;
      ++controls;
      EXPECT_FALSE(a->text(QAccessible::Description).trimmed().isEmpty())
          << Describe(a).toStdString();
    }
  });
  EXPECT_GE(controls, 50);
}

TEST_F(AccessibilityTest, MessagesOfAPageLineAreAnnouncedWhenTheyAppear) {
  Start();
  EventRecorder events;
  // A refusal on Cash Flows.
  fMain->ShowCalcs(mdCashFlows);
  CalcPage* flows = Log().Page(mdCashFlows);
  auto* grid = flows->findChild<QTableView*>(QStringLiteral("FlowGrid"));
  ASSERT_NE(grid, nullptr);
  // As the cell's editor leaves it.
  grid->model()->setData(grid->model()->index(1, 0), QStringLiteral("abc"), Qt::EditRole);
  ExpectAnnounced(events, flows->WarningLbl,
                  QStringLiteral("Row 2: the amount \"abc\" cannot be read."));

  // The result of the update check, here a failure at once.
  UpdateChecks(*fDM).HttpGet().SetUrl(
      QUrl(QStringLiteral("https://127.0.0.1:1/orvcalc/numoraprover.txt")));
  fMain->OptionsUpdates();
  auto* updates = qobject_cast<TPrefUpdatesForm*>(fMain->ActiveHostedForm());
  ASSERT_NE(updates, nullptr);
  EXPECT_FALSE(updates->VersionCheckLbl->focusPolicy() & Qt::TabFocus);  // nothing to read yet
  events.Clear();
  QTest::mouseClick(updates->CheckWebsiteBtn, Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([this] { return !UpdateChecks(*fDM).UpdateCheckRunning(); }, 10000));
  ExpectAnnounced(events, updates->VersionCheckLbl,
                  QStringLiteral("Could not check for a newer version: no connection"));

  // The configuration folder, read with its caption.
  fMain->DisplayAbout();
  auto* about = qobject_cast<TAboutForm*>(fMain->ActiveHostedForm());
  ASSERT_NE(about, nullptr);
  EXPECT_EQ(
      QAccessible::queryAccessibleInterface(about->ConfigLbl)->text(QAccessible::Name),
      QStringLiteral("Configuration Data is stored at: ") + fDir.path() + QStringLiteral("/"));
  EXPECT_TRUE(about->ConfigLbl->focusPolicy() & Qt::TabFocus);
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
      {page->KeepBtn, QKeySequence(Qt::ALT | Qt::Key_K)},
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
