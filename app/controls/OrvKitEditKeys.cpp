// Keyboard, mouse and focus handling of the edit bases.
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMenu>
#include <memory>

#include "app/controls/OrvKitEdit.h"
#include "app/platform/MessageBox.h"
#include "core/text/FormatSettings.h"

namespace numora {

namespace {

constexpr Qt::KeyboardModifiers kShiftCtrlAlt =
    Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;

// The character a key types, with the control characters the key conventions work on
// (Enter 13, Esc 27, Ctrl+N 14, Ctrl+A 1, Backspace 8); a null character for other keys.
QChar CharOfKey(const QKeyEvent* e) {
  const Qt::KeyboardModifiers mods = e->modifiers();
  switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return QChar(13);
    case Qt::Key_Escape:
      return QChar(27);
    case Qt::Key_Backspace:
      return QChar(8);
    default:
      break;
  }
  // Ctrl without Alt types only Ctrl+N and Ctrl+A, so other Ctrl shortcuts reach QLineEdit;
  // Ctrl+Alt falls through to the typed text.
  if ((mods & Qt::ControlModifier) && !(mods & Qt::AltModifier)) {
    if (e->key() == Qt::Key_N) return QChar(14);
    if (e->key() == Qt::Key_A) return QChar(1);
    return QChar();
  }
  const QString t = e->text();
  // Only one printable character counts; DEL (127) is left out.
  if (t.size() == 1 && t[0].unicode() >= 32 && t[0].unicode() != 127) return t[0];
  return QChar();
}

bool IsNavigationKey(int key) {
  switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
      return true;
    default:
      return false;
  }
}

// Keys whose platform code is 32 or more: the printable ones and a few editing keys.
bool IsCharacterKey(int key) {
  // Qt numbers its special keys from 0x01000000 up; lower codes follow the characters.
  return key < 0x01000000 || key == Qt::Key_Delete || key == Qt::Key_Insert;
}

bool ChangesFocusRound(Qt::FocusReason reason) {
  // Window activation and popups take the focus away and bring it back without the user leaving
  // the field, so no exit runs.
  return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
}

}  // namespace

char16_t TOrvCustomEdit::DecimalSeparatorInForce() const {
  return GlobalFormatSettings().DecimalSeparator;
}

void TOrvCustomEdit::MoveFocus(bool next) {
  focusNextPrevChild(next);
}

bool TOrvCustomEdit::HandleKeyDown(QKeyEvent* e) {
  int key = e->key();
  const Qt::KeyboardModifiers mods = e->modifiers();
  if (fOnCNKeyDown) {
    fOnCNKeyDown(this, key, mods);
    if (key == 0) return true;
  }
  // A read-only field swallows plain Delete and Shift+Insert. These checks see the key after
  // fOnCNKeyDown may have rewritten it, while the paste and cut matches below use the original
  // event.
  if (fReadOnly && ((key == Qt::Key_Delete && !(mods & kShiftCtrlAlt)) ||
                    (key == Qt::Key_Insert && (mods & kShiftCtrlAlt) == Qt::ShiftModifier))) {
    return true;
  }
  // This is remembered for the character step of the same press, where the keypad's period or
  // comma becomes the separator in force.
  fNumPadDecimalPressed = fNumPadDecimal && (mods & Qt::KeypadModifier) &&
                          (key == Qt::Key_Period || key == Qt::Key_Comma);
  // Up or Down without Shift, Ctrl or Alt moves the focus: Down to the next field, Up to the
  // previous one.
  if (ArrowsAsTab() && (key == Qt::Key_Up || key == Qt::Key_Down) && !(mods & kShiftCtrlAlt)) {
    MoveFocus(key == Qt::Key_Down);
    return true;
  }
  if (fOnKeyDown) {
    fOnKeyDown(this, key, mods);
    if (key == 0) return true;
  }
  if (e->matches(QKeySequence::Paste)) {
    // Paste goes through the field, so null is left and the modified flag is set.
    PasteFromClipboard();
    return true;
  }
  if (e->matches(QKeySequence::Cut)) {
    CutToClipboard();
    return true;
  }
  return false;
}

bool TOrvCustomEdit::HandleChar(QKeyEvent*, QChar& c) {
  if (fOnKeyPress) {
    fOnKeyPress(this, c);
    if (c.isNull()) return true;
  }
  return CommonCharSteps(c);
}

bool TOrvCustomEdit::CommonCharSteps(QChar& c) {
  const char16_t code = c.unicode();
  if (code == 13) {
    // A multi-line field leaves Enter to QLineEdit; otherwise Enter is consumed and moves on only
    // with EnterAsTab.
    if (MultiLine()) return false;
    if (EnterAsTab()) MoveFocus(true);
    return true;
  }
  // Without ESCAsUndo, Esc is not handled here and goes on to QLineEdit.
  if (code == 27 && ESCAsUndo()) {
    undo();
    return true;
  }
  if (code == 14 && EffAllowKbdNull() && !fReadOnly) {
    SetNull(true);
    Q_EMIT OnNull();
    return true;
  }
  if (code == 1) {
    selectAll();
    return true;
  }
  // A read-only field consumes printable characters and passes control characters on.
  if (fReadOnly) return code >= 32;
  if (fAllowAllChars) {
    if (code >= 32) LeaveNullForTyping();
    return false;
  }
  if (code >= 32) {
    // An invalid character is swallowed; a valid one first leaves null, so typing replaces the
    // null string.
    if (!IsValidChar(c)) return true;
    LeaveNullForTyping();
  }
  return false;
}

bool TOrvCustomEdit::IsAdvanceKey(const QKeyEvent* e) {
  return !(e->modifiers() & Qt::AltModifier) && !IsNavigationKey(e->key()) &&
         IsCharacterKey(e->key());
}

void TOrvCustomEdit::HandleKeyUp(QKeyEvent* e) {
  const int max = maxLength();
  // Moves on once a character key has filled a real maximum length; 32767 stands for no limit.
  if (fAutoAdvance && IsAdvanceKey(e) && max > 0 && max < 32767 && text().size() == max) {
    MoveFocus(true);
    e->accept();
  }
}

void TOrvCustomEdit::keyPressEvent(QKeyEvent* e) {
  if (HandleKeyDown(e)) {
    e->accept();
    return;
  }
  const QChar typed = CharOfKey(e);
  if (!typed.isNull()) {
    QChar c = typed;
    // The separator goes in before the handlers, so they see the character that will be typed.
    if (fNumPadDecimalPressed && c.unicode() >= 32) {
      c = QChar(DecimalSeparatorInForce());
    }
    if (HandleChar(e, c)) {
      e->accept();
      return;
    }
    // A handler replaced the character: type the replacement instead.
    if (c != typed && c.unicode() >= 32) {
      insert(QString(c));
      e->accept();
      return;
    }
  }
  QLineEdit::keyPressEvent(e);
}

void TOrvCustomEdit::keyReleaseEvent(QKeyEvent* e) {
  QLineEdit::keyReleaseEvent(e);
  HandleKeyUp(e);
}

void TOrvCustomEdit::focusInEvent(QFocusEvent* e) {
  QLineEdit::focusInEvent(e);
  // The fFocused guard runs DoEnter once per entry: focus coming back after a popup or window
  // switch keeps fEnterText.
  if (!fFocused) DoEnter();
}

void TOrvCustomEdit::focusOutEvent(QFocusEvent* e) {
  QLineEdit::focusOutEvent(e);
  // Only a field that was entered exits, and nothing runs once the owner has started to be
  // destroyed.
  if (!fFocused || fOwnerDestroying || ChangesFocusRound(e->reason())) return;
  // A failing exit keeps the field entered: its message is shown and the focus comes back.
  try {
    DoExit();
  } catch (const std::exception& ex) {
    ShowErrorMessage(QString::fromUtf8(ex.what()));
    // Queued so the focus comes back after the current focus change ends.
    QMetaObject::invokeMethod(
        this, [this] { setFocus(Qt::OtherFocusReason); }, Qt::QueuedConnection);
  }
}

void TOrvCustomEdit::DoEnter() {
  // The entry text is compared at exit to set the modified flag.
  fEnterText = text();
  fFocused = true;
  fFirstMouseUp = true;
  fModified = false;
  UpdateColorSet();
  Q_EMIT OnEnter();
}

void TOrvCustomEdit::DoExit() {
  CommonExitSteps();
}

void TOrvCustomEdit::CommonExitSteps() {
  fFocused = false;
  fFirstMouseUp = false;
  UpdateColorSet();
  // Any difference from the entry text marks the field modified, even text written from code.
  if (!fReadOnly && text() != fEnterText) fModified = true;
  Q_EMIT OnExit();
}

void TOrvCustomEdit::mouseReleaseEvent(QMouseEvent* e) {
  QLineEdit::mouseReleaseEvent(e);
  // Only the first left release after entering selects everything with AutoSelectClick; later
  // clicks place the caret normally.
  if (e->button() == Qt::LeftButton && fFirstMouseUp) {
    fFirstMouseUp = false;
    if (fAutoSelectClick) selectAll();
  }
}

void TOrvCustomEdit::contextMenuEvent(QContextMenuEvent* e) {
  if (PopupMenu()) {
    PopupMenu()->exec(e->globalPos());
  } else {
    // The unique_ptr deletes the standard menu once exec returns.
    std::unique_ptr<QMenu> menu(createStandardContextMenu());
    // Route paste and cut through the field so null state and modified flag follow.
    for (QAction* a : menu->actions()) {
      if (a->objectName() == QLatin1String("edit-paste")) {
        // All connections of the action's triggered signal are dropped before the field's own
        // handler is connected.
        QObject::disconnect(a, &QAction::triggered, nullptr, nullptr);
        connect(a, &QAction::triggered, this, [this] { PasteFromClipboard(); });
      } else if (a->objectName() == QLatin1String("edit-cut")) {
        QObject::disconnect(a, &QAction::triggered, nullptr, nullptr);
        connect(a, &QAction::triggered, this, [this] { CutToClipboard(); });
      }
    }
    menu->exec(e->globalPos());
  }
  // Emitted after either menu has closed.
  Q_EMIT AfterContextMenu();
}

}  // namespace numora
