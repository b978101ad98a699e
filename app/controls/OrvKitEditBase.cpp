// The plain text edit and the exit sequence of value edits.
#include <QApplication>
#include <QTimer>

#include "app/controls/OrvKitEdit.h"
#include "app/platform/MessageBox.h"
#include "app/platform/RegionalSettings.h"
#include "core/text/OrvKitConvert.h"

namespace numora {

namespace {

// Blank means any code up to 32, that is space and control characters, not every Unicode space.
bool IsBlankChar(QChar c) {
  return c.unicode() <= 32;
}

QString TrimRight(const QString& s) {
  qsizetype n = s.size();
  while (n > 0 && IsBlankChar(s[n - 1])) --n;
  // For example "  ab \t" gives "  ab".
  return s.left(n);
}

QString TrimLeft(const QString& s) {
  qsizetype i = 0;
  while (i < s.size() && IsBlankChar(s[i])) ++i;
  return s.mid(i);
}

}  // namespace

// ---- TOrvKitEdit

TOrvKitEdit::TOrvKitEdit(QWidget* parent) : TOrvCustomEdit(parent) {}

QString TOrvKitEdit::TrimmedText() {
  // Text() is empty while null, so a null field always gives an empty result.
  QString t = Text();
  if (fTrimTrailing) t = TrimRight(t);
  if (fTrimLeading) t = TrimLeft(t);
  return t;
}

QString TOrvKitEdit::LowerText() {
  return ToQString(AnsiLowerText(FromQString(TrimmedText())));
}

QString TOrvKitEdit::UpperText() {
  return ToQString(AnsiUpperText(FromQString(TrimmedText())));
}

QString TOrvKitEdit::ProperText() {
  return ToQString(numora::ProperText(FromQString(TrimmedText())));
}

// On exit, text that is not null is trimmed and optionally proper-cased. Only a real change is
// written back and marks the field modified, and then blank text may become null.
void TOrvKitEdit::DoExit() {
  if (!fNull) {
    const QString before = text();
    QString t = TrimmedText();
    if (fProperAdjust) t = ToQString(numora::ProperText(FromQString(t)));
    if (t != before) {
      SetText(t);
      if (!fReadOnly) SetModified(true);
    }
    if (EffBlankIsNull() && text().isEmpty()) SetNull(true);
  }
  CommonExitSteps();
}

// ---- TOrvBaseEdit

TOrvBaseEdit::TOrvBaseEdit(QWidget* parent) : TOrvCustomEdit(parent) {
  // The stored value follows the text keystroke by keystroke.
  connect(this, &QLineEdit::textChanged, this, [this] {
    RunGuarded([this] { ConvertText(); });
    Q_EMIT OnChange();
  });
}

void TOrvBaseEdit::SetMaxLength(int value) {
  fMaxLength = std::max(0, value);
  // 0 means no limit and maps to 32767, which HandleKeyUp treats as no limit for auto-advance.
  setMaxLength(fMaxLength > 0 ? fMaxLength : 32767);
  Display();
}

void TOrvBaseEdit::DoEnter() {
  TOrvCustomEdit::DoEnter();
  // fConvertOK stays false while editing and becomes true once an exit sequence finishes.
  fConvertOK = false;
}

void TOrvBaseEdit::DoExit() {
  BeforeExitSequence();
  bool furtherChecking = true;
  if (GetOnExitStart()) {
    // While null, the handler sees the text kept from before null, since Text() is empty then.
    QString t = fNull ? fTextCopy : Text();
    GetOnExitStart()(this, t, furtherChecking);
    SetText(t);
  }
  // Set directly rather than through SetNull, so no OnNullChange or modified flag comes from this
  // line; the Display below shows the null text.
  if (EffBlankIsNull() && !fNull && text().isEmpty()) fNull = true;
  if (!fIgnoreConvertError) {
    fCheckForErrors = furtherChecking;
    try {
      ConvertText();
    } catch (const std::exception&) {
      fCheckForErrors = false;
      // Without a handler, the error goes on to focusOutEvent, which shows it and takes the focus
      // back.
      if (!fOnConvertError) throw;
      fOnConvertError(this, text());
      RefocusLater();
      // Returning here skips CommonExitSteps, so the field stays entered and fConvertOK stays
      // false.
      return;
    }
    fCheckForErrors = false;
    AfterExitConvert();
    Display();
    if (furtherChecking && (fBoundsEnabled || fYearValidation)) CheckBounds();
  }
  fConvertOK = true;
  CommonExitSteps();
}

void TOrvBaseEdit::CheckBounds() {
  if (!fBoundsEnabled) return;
  ReportBounds(QStringLiteral("Your entered Value is not acceptable!"));
}

void TOrvBaseEdit::ReportBounds(const QString& message) {
  if (fOnBoundsError) {
    fOnBoundsError(this, Text(), fViolation);
    return;
  }
  QApplication::setOverrideCursor(Qt::ArrowCursor);
  ShowErrorMessage(message);
  QApplication::restoreOverrideCursor();
  RefocusLater();
}

void TOrvBaseEdit::RefocusLater() {
  // A zero delay waits until the current focus change has finished; setting the focus inside it
  // would be overridden.
  QTimer::singleShot(0, this, [this] { setFocus(Qt::OtherFocusReason); });
}

}  // namespace numora
