#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <optional>

#include "core/Types.h"

namespace numora {

class TOrvBaseEdit;

// Evaluates a field's text; on failure the result does not count and errorText holds the
// evaluator's message ("Unknown Function - abc", "Division by Zero", ...).
using TOrvExprEvaluator = std::function<Extended(const String& text, String& errorText)>;

// The calculator edit's evaluation: a private engine with unary percent (200+10% is 220),
// precedence and prefix functions on, memory 0, radians.
Extended EvaluateWithPrivateEngine(const String& text, String& errorText);

// Stops a value edit from being left with text that cannot be evaluated. When the focus
// leaves the edit and the evaluator reports an error, the edit's own exit (conversion,
// reformatting, OnExit) does not run: the value it had when it was entered is put back, the
// message is shown in the error box, and the focus returns to the edit with the text as typed.
// Typing is never interrupted: only leaving is checked. Owned by the edit.
class TOrvExprExitCheck : public QObject {
  Q_OBJECT

 public:
  using Getter = std::function<Extended()>;
  using Setter = std::function<void(Extended)>;

  TOrvExprExitCheck(TOrvBaseEdit* edit, Getter getValue, Setter setValue,
                    TOrvExprEvaluator evaluate);

  // The message of the last failed check (empty after a good one).
  QString LastError() const { return fLastError; }
  // Whether the edit still shows the text it refused (not mended, nor set by the program).
  bool HoldsRefusedText() const;
  // The value the edit had when the user began typing, if they did: what refused text stands
  // for until it is mended.
  std::optional<Extended> EnterValue() const {
    return fHaveEnterValue ? std::optional<Extended>(fEnterValue) : std::nullopt;
  }
  // Checks the text now, as leaving would (a command that reads every field runs it first):
  // false when the text is refused, with the message shown and the focus back in the field.
  bool CheckNow();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Remember();
  bool CheckLeaving();

  TOrvBaseEdit* fEdit;
  Getter fGet;
  Setter fSet;
  TOrvExprEvaluator fEvaluate;
  Extended fEnterValue = 0;
  bool fHaveEnterValue = false;
  QString fLastError;
  QString fRefusedText;
};

// Installs the check on an edit with AsFloat/SetAsFloat (float, percent and calculator edits'
// inner edits). The pages' rate fields pass their own evaluator.
template <class Edit>
TOrvExprExitCheck* CheckExpressionOnExit(Edit* edit,
                                         TOrvExprEvaluator evaluate = EvaluateWithPrivateEngine) {
  return new TOrvExprExitCheck(
      edit, [edit] { return edit->AsFloat(); }, [edit](Extended v) { edit->SetAsFloat(v); },
      std::move(evaluate));
}

}  // namespace numora
