// The frame's keys and the events that recompute a page: the shortcuts its hints promise, the
// drop-downs that set a field, and radio groups crossed with the arrow keys.
#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTimer>
#include <QToolButton>

#include "app/calculator/OrvKitCalcEdit.h"
#include "app/controls/OrvKitCalEdit.h"
#include "app/controls/OrvKitSpinEdit.h"
#include "app/frame/CalcPage.h"
#include "app/frame/CompareSheet.h"
#include "app/widgets/OrvKitGroupCtrls.h"
#include "app/widgets/OrvKitMessageLbl.h"
#include "app/widgets/OrvKitRadioBtn.h"

namespace numora {

namespace {

// How long a choice made with the arrow keys must stay before the page solves for it.
constexpr int kChoicePauseMs = 600;

bool IsArrowKey(const QKeyEvent* e) {
  const Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;
  if (mods != Qt::NoModifier) return false;
  switch (e->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
      return true;
    default:
      return false;
  }
}

bool IsSettleKey(const QKeyEvent* e) {
  return e->key() == Qt::Key_Space || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
}

}  // namespace

// Holds back the solve of a choice made with the arrow keys until the choice settles.
class TChoiceSettler : public QObject {
 public:
  TChoiceSettler(TOrvCustomRadioGroup* group, std::function<void()> solve, QObject* parent)
      : QObject(parent), fSolve(std::move(solve)) {
    fTimer.setSingleShot(true);
    fTimer.setInterval(kChoicePauseMs);
    connect(&fTimer, &QTimer::timeout, this, [this] { Settle(); });
    connect(group, &TOrvCustomRadioGroup::OnStateChange, this, [this] { StateChanged(); });
    connect(group, &TOrvGroupBox::OnExit, this, [this] { Settle(); });
    group->installEventFilter(this);
    for (int i = 0; i < group->Count(); ++i) group->Button(i)->installEventFilter(this);
  }

  void Settle() {
    if (!fPending) return;
    fPending = false;
    fTimer.stop();
    fSolve();
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::KeyPress) {
      const auto* key = static_cast<QKeyEvent*>(event);
      if (IsArrowKey(key)) {
        fArrowKey = true;
      } else if (IsSettleKey(key)) {
        Settle();
      }
    } else if (event->type() == QEvent::KeyRelease) {
      fArrowKey = false;
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  void StateChanged() {
    if (fArrowKey) {
      fArrowKey = false;
      fPending = true;
      fTimer.start();
      return;
    }
    fPending = false;
    fTimer.stop();
    fSolve();
  }

  std::function<void()> fSolve;
  QTimer fTimer;
  bool fArrowKey = false;
  bool fPending = false;
};

void CalcPage::CreateKeys() {
  auto addKey = [this](const QKeySequence& key, auto handler) {
    auto* action = new QAction(this);
    action->setShortcut(key);
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(action, &QAction::triggered, this, handler);
    addAction(action);
  };
  addKey(QKeySequence::HelpContents, [this] { HelpBtnClick(); });
  // The keys the tool bar's hints name.
  addKey(QKeySequence(Qt::Key_F9), [this] { HideLogBtn->click(); });
  addKey(QKeySequence(Qt::ALT | Qt::Key_L), [this] { ClearBtn->click(); });
  addKey(QKeySequence::Copy, [this] { CopyBtn->click(); });
  addKey(QKeySequence::Print, [this] { PrintBtn->click(); });
}

bool CalcPage::CopyKeyInField(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return false;
  if (!static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) return false;
  // A text field takes the copy key for itself: with a selection it copies that, as ever.
  if (auto* edit = qobject_cast<QLineEdit*>(watched)) {
    if (edit->hasSelectedText() || !isAncestorOf(edit)) return false;
  } else if (watched != PeriodGrid && !(CompareSheet && watched == CompareSheet->CompareGrid)) {
    return false;
  }
  CopyBtn->click();
  return true;
}

void CalcPage::ConnectLeave(TMoneyEdit* edit, const std::function<void()>& handler) {
  connect(edit, &TMoneyEdit::OnExit, this, Guarded(handler));
  connect(edit, &TMoneyEdit::OnCalcClickEnd, this, [edit, handler] {
    if (!edit->PopupCancelled()) RunGuardedHandler(handler);
  });
}

void CalcPage::ConnectLeave(TOrvCalEdit* edit, const std::function<void()>& handler) {
  connect(edit, &TOrvCalEdit::OnExit, this, Guarded(handler));
  connect(edit, &TOrvCalEdit::OnCalClickEnd, this, [edit, handler] {
    if (!edit->PopupCancelled()) RunGuardedHandler(handler);
  });
}

void CalcPage::ConnectChoice(TOrvCustomRadioGroup* group, const std::function<void()>& handler) {
  fChoices.push_back(new TChoiceSettler(
      group, [handler] { RunGuardedHandler(handler); }, this));
}

void CalcPage::RecomputeOnExit(std::initializer_list<QWidget*> fields,
                               const std::function<void()>& before) {
  const std::function<void()> recompute = [this, before] {
    if (before) before();
    ProcessOnce();
  };
  for (QWidget* field : fields) {
    if (auto* money = qobject_cast<TMoneyEdit*>(field)) {
      ConnectLeave(money, recompute);
    } else if (auto* date = qobject_cast<TOrvCalEdit*>(field)) {
      ConnectLeave(date, recompute);
    } else if (auto* spin = qobject_cast<TOrvBaseSpinEdit*>(field)) {
      // The arrows change the value without leaving the field.
      connect(spin, &TOrvBaseSpinEdit::OnExit, this, Guarded(recompute));
      connect(spin, &TOrvBaseSpinEdit::OnAfterUpClick, this, Guarded(recompute));
      connect(spin, &TOrvBaseSpinEdit::OnAfterDownClick, this, Guarded(recompute));
    } else if (auto* edit = qobject_cast<TOrvCustomStartEdit*>(field)) {
      connect(edit, &TOrvCustomStartEdit::OnExit, this, Guarded(recompute));
    }
  }
}

void CalcPage::ComputeOnChoice(std::initializer_list<TOrvCustomRadioGroup*> groups) {
  for (TOrvCustomRadioGroup* group : groups) ConnectChoice(group, [this] { ComputeBtnClick(); });
}

void CalcPage::SettleChoices() {
  for (TChoiceSettler* c : fChoices) c->Settle();
}

std::optional<QString> CalcPage::SettledLogInfo() {
  SettleChoices();
  // On "Compare" the log takes the comparison, naming the scenarios.
  if (IsCompareShowing() && Scenarios().Count() > 0) return ComparisonLogLine();
  if (!EnsureCurrentFigures()) return std::nullopt;
  return GetLogInfo();
}

void CalcPage::SetWarning(const QString& text) {
  WarningLbl->SetMessage(text);
}

}  // namespace numora
