#include "app/controls/OrvKitPanel.h"

#include <QKeyEvent>

namespace numora {

// ---- TOrvSpeedBtn

TOrvSpeedBtn::TOrvSpeedBtn(QWidget* parent) : QToolButton(parent) {
  setAutoRaise(true);
  setFocusPolicy(Qt::NoFocus);
  SetInterval(400);
}

void TOrvSpeedBtn::SetInterval(int ms) {
  fInterval = std::max(1, ms);
  // The first repeat comes one interval after the press, as do the later ones.
  setAutoRepeatDelay(fInterval);
  setAutoRepeatInterval(fInterval);
}

void TOrvSpeedBtn::SetRepeatable(bool value) {
  fRepeatable = value;
  setAutoRepeat(value);
}

// ---- TOrvCustomPanel

TOrvCustomPanel::TOrvCustomPanel(QWidget* parent) : QFrame(parent) {
  setFrameShape(QFrame::NoFrame);
}

// ---- TOrvCustomBtnPanel

TOrvCustomBtnPanel::TOrvCustomBtnPanel(QWidget* parent) : TOrvCustomPanel(parent) {}

bool TOrvCustomBtnPanel::event(QEvent* event) {
  if (event->type() == QEvent::Polish || event->type() == QEvent::Show) ShareAccessibleText();
  return TOrvCustomPanel::event(event);
}

void TOrvCustomBtnPanel::ShareAccessibleText() {
  TOrvCustomEdit* inner = InnerEdit();
  if (!inner) return;
  if (!accessibleName().isEmpty()) inner->setAccessibleName(accessibleName());
  if (!accessibleDescription().isEmpty()) inner->setAccessibleDescription(accessibleDescription());
}

TOrvCustomBtnPanel::~TOrvCustomBtnPanel() {
  // The parts outlive this destructor: QWidget's takes the focus from them, which must
  // neither run their exit steps nor signal this half-destroyed panel.
  for (TOrvCustomEdit* e : findChildren<TOrvCustomEdit*>()) {
    e->OwnerDestroying();
    e->SetOnCNKeyDown(nullptr);
    disconnect(e, nullptr, this, nullptr);
  }
}

void TOrvCustomBtnPanel::ConnectInnerEdit() {
  TOrvCustomEdit* e = InnerEdit();
  if (!e) return;
  connect(e, &TOrvCustomStartEdit::OnColorSetChange, this, &TOrvCustomBtnPanel::OnColorSetChange);
  connect(e, &TOrvCustomEdit::OnNullChange, this, &TOrvCustomBtnPanel::OnNullChange);
  e->SetOnCNKeyDown([this](QObject*, int& key, Qt::KeyboardModifiers mods) {
    if (fOnCNKeyDown) fOnCNKeyDown(this, key, mods);
  });
}

void TOrvCustomBtnPanel::SetUICtrl(TOrvUICtrl* ctrl) {
  fLink.SetUICtrl(ctrl);
  if (InnerEdit()) InnerEdit()->SetUICtrl(ctrl);
  Redraw();
}

void TOrvCustomBtnPanel::SetUIUsage(TOrvUIUsageTypes usage) {
  fUIUsage = usage;
  if (InnerEdit()) InnerEdit()->SetUIUsage(usage);
  Redraw();
}

TOrvCompleteColorSet* TOrvCustomBtnPanel::ColorSet() const {
  return InnerEdit() ? &InnerEdit()->ColorSet() : nullptr;
}

void TOrvCustomBtnPanel::SetColorSet(const TOrvColorSet& source) {
  if (InnerEdit()) InnerEdit()->SetColorSet(source);
  Redraw();
}

const TOrvCompleteColorSet* TOrvCustomBtnPanel::ColorSetInForce() const {
  if (UICtrl() && fUIUsage.Has(eutColorSet)) return &UICtrl()->ColorSet();
  return ColorSet();
}

void TOrvCustomBtnPanel::UICtrlChanged(TOrvUICtrl&) {
  Redraw();
}

void TOrvCustomBtnPanel::UICtrlFlatChanged(TOrvUICtrl&) {
  Redraw();
}

void TOrvCustomBtnPanel::UICtrlDestroyed(TOrvUICtrl& sender) {
  fLink.ControllerDestroyed(sender);
}

void TOrvCustomBtnPanel::keyPressEvent(QKeyEvent* event) {
  int key = event->key();
  if (fOnCNKeyDown) {
    fOnCNKeyDown(this, key, event->modifiers());
    if (key == 0) return;
  }
  TOrvCustomPanel::keyPressEvent(event);
}

void TOrvCustomBtnPanel::Redraw() {
  if (InnerEdit()) InnerEdit()->Redraw();
}

int TOrvCustomBtnPanel::GetSelLength() const {
  return InnerEdit() ? static_cast<int>(InnerEdit()->selectedText().size()) : 0;
}

int TOrvCustomBtnPanel::GetSelStart() const {
  if (!InnerEdit()) return 0;
  return InnerEdit()->hasSelectedText() ? InnerEdit()->selectionStart()
                                        : InnerEdit()->cursorPosition();
}

void TOrvCustomBtnPanel::SetSelLength(int value) {
  if (InnerEdit()) InnerEdit()->setSelection(GetSelStart(), value);
}

void TOrvCustomBtnPanel::SetSelStart(int value) {
  if (InnerEdit()) InnerEdit()->setCursorPosition(value);
}

QString TOrvCustomBtnPanel::GetSelText() const {
  return InnerEdit() ? InnerEdit()->selectedText() : QString();
}

void TOrvCustomBtnPanel::SetSelText(const QString& value) {
  if (InnerEdit()) InnerEdit()->insert(value);
}

bool TOrvCustomBtnPanel::GetModified() const {
  return InnerEdit() && InnerEdit()->Modified();
}

void TOrvCustomBtnPanel::SetModified(bool value) {
  if (InnerEdit()) InnerEdit()->SetModified(value);
}

QString TOrvCustomBtnPanel::GetText() const {
  return InnerEdit() ? InnerEdit()->Text() : Caption();
}

void TOrvCustomBtnPanel::SetText(const QString& value) {
  if (InnerEdit()) {
    InnerEdit()->SetText(value);
  } else {
    SetCaption(value);
  }
}

void TOrvCustomBtnPanel::Clear() {
  if (InnerEdit()) InnerEdit()->Clear();
}

void TOrvCustomBtnPanel::ClearSelection() {
  if (InnerEdit() && !InnerEdit()->ReadOnly()) InnerEdit()->del();
}

void TOrvCustomBtnPanel::CopyToClipboard() {
  if (InnerEdit()) InnerEdit()->copy();
}

void TOrvCustomBtnPanel::CutToClipboard() {
  if (InnerEdit()) InnerEdit()->CutToClipboard();
}

void TOrvCustomBtnPanel::PasteFromClipboard() {
  if (InnerEdit()) InnerEdit()->PasteFromClipboard();
}

void TOrvCustomBtnPanel::Undo() {
  if (InnerEdit()) InnerEdit()->undo();
}

void TOrvCustomBtnPanel::ClearUndo() {
  // The platform edit keeps no separate undo buffer to clear; re-setting the text drops it.
  if (InnerEdit()) InnerEdit()->setText(InnerEdit()->text());
}

void TOrvCustomBtnPanel::SelectAll() {
  if (InnerEdit()) InnerEdit()->selectAll();
}

void TOrvCustomBtnPanel::SelectNone() {
  if (InnerEdit()) InnerEdit()->SelectNone();
}

bool TOrvCustomBtnPanel::IsClear() const {
  return !InnerEdit() || InnerEdit()->IsClear();
}

}  // namespace numora
