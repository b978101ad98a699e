#include "app/platform/MessageBox.h"

#include <QApplication>

namespace numora {

namespace {
MessageBoxHook& Hook() {
  static MessageBoxHook hook;
  return hook;
}
}  // namespace

MessageBoxHook SetMessageBoxHook(MessageBoxHook hook) {
  MessageBoxHook previous = std::move(Hook());
  Hook() = std::move(hook);
  return previous;
}

QMessageBox::StandardButton ShowMessageBox(const MessageBoxRequest& request) {
  MessageBoxRequest r = request;
  if (r.title.isEmpty()) r.title = QApplication::applicationDisplayName();
  if (Hook()) return Hook()(r);
  QMessageBox box(r.icon, r.title, r.text, r.buttons, QApplication::activeWindow());
  if (r.defaultButton != QMessageBox::NoButton) box.setDefaultButton(r.defaultButton);
  return static_cast<QMessageBox::StandardButton>(box.exec());
}

void ShowErrorMessage(const QString& message) {
  MessageBoxRequest r;
  r.icon = QMessageBox::Critical;
  r.text = message;
  ShowMessageBox(r);
}

}  // namespace numora
