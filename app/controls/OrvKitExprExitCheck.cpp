#include "app/controls/OrvKitExprExitCheck.h"

#include <QFocusEvent>
#include <QSignalBlocker>
#include <QTimer>

#include "app/controls/OrvKitEdit.h"
#include "app/platform/MessageBox.h"
#include "app/platform/RegionalSettings.h"
#include "core/calculator/OrvKitCalcEngine.h"
#include "core/calculator/OrvKitExpressions.h"

namespace numora {

Extended EvaluateWithPrivateEngine(const String& text, String& errorText) {
  TOrvCalcEngine engine;
  engine.SetBinaryPercent(false);
  return EvaluateFieldText(text, engine, 0, amRadians, errorText);
}

TOrvExprExitCheck::TOrvExprExitCheck(TOrvBaseEdit* edit, Getter getValue, Setter setValue,
                                     TOrvExprEvaluator evaluate)
    : QObject(edit),
      fEdit(edit),
      fGet(std::move(getValue)),
      fSet(std::move(setValue)),
      fEvaluate(std::move(evaluate)) {
  edit->installEventFilter(this);
}

bool TOrvExprExitCheck::eventFilter(QObject* watched, QEvent* event) {
  if (watched != fEdit) return false;
  if (event->type() == QEvent::FocusIn) {
    // Only a real entry counts: coming back after a refusal keeps the value from before.
    if (!fEdit->IsFocusedFlag()) Remember();
  } else if (event->type() == QEvent::KeyPress) {
    // The first key after the program wrote the text: the value before the user's typing.
    if (!fEdit->isModified()) Remember();
  } else if (event->type() == QEvent::FocusOut) {
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    // Switching windows or opening a menu does not leave the field.
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) return false;
    if (!fEdit->IsFocusedFlag() || fEdit->ReadOnly() || fEdit->Null()) return false;
    return CheckLeaving();
  }
  return false;
}

void TOrvExprExitCheck::Remember() {
  fEnterValue = fGet();
  fHaveEnterValue = true;
}

bool TOrvExprExitCheck::CheckNow() {
  if (fEdit->ReadOnly() || fEdit->Null()) return true;
  if (!fEdit->IsFocusedFlag()) Remember();
  return !CheckLeaving();
}

bool TOrvExprExitCheck::HoldsRefusedText() const {
  return !fLastError.isEmpty() && !fEdit->ReadOnly() && !fEdit->TextShowsValue() &&
         fEdit->text() == fRefusedText;
}

bool TOrvExprExitCheck::CheckLeaving() {
  // A text the field showed itself holds its value, whatever the evaluator makes of it.
  if (fEdit->TextShowsValue()) {
    fLastError.clear();
    return false;
  }
  const QString typed = fEdit->text();
  String error;
  fEvaluate(FromQString(typed), error);
  if (error.empty()) {
    fLastError.clear();
    return false;
  }
  fLastError = ToQString(error);
  fRefusedText = typed;
  // The page may read the field before the message is shown: the old value is back at once.
  if (fHaveEnterValue) fSet(fEnterValue);
  const QString message = fLastError;
  QTimer::singleShot(0, fEdit, [this, message, typed] {
    ShowErrorMessage(message);
    if (!fEdit->isVisible() || !fEdit->isEnabled()) return;
    fEdit->setFocus(Qt::OtherFocusReason);
    // Shown for correcting, not converted: the value stays the one from before.
    const QSignalBlocker block(fEdit);
    fEdit->QLineEdit::setText(typed);
    fEdit->setModified(true);  // still the user's text, not the program's
  });
  // The edit's own exit (conversion, reformatting, OnExit) must not run.
  return true;
}

}  // namespace numora
