#pragma once

#include <QMessageBox>
#include <QString>
#include <exception>
#include <functional>

namespace numora {

// Every message box of the program goes through here, so tests can answer them without a
// modal loop.
struct MessageBoxRequest {
  QMessageBox::Icon icon = QMessageBox::Information;
  QString title;
  QString text;
  QMessageBox::StandardButtons buttons = QMessageBox::Ok;
  QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
};

using MessageBoxHook = std::function<QMessageBox::StandardButton(const MessageBoxRequest&)>;

// Installs a hook that answers every box instead of showing it; returns the previous hook.
MessageBoxHook SetMessageBoxHook(MessageBoxHook hook);

QMessageBox::StandardButton ShowMessageBox(const MessageBoxRequest& request);

// The standard error box: the application's title, an error icon, the message and OK.
void ShowErrorMessage(const QString& message);

// Runs f and shows any exception that escapes it in the standard error box.
template <class F>
bool RunGuarded(F&& f) {
  try {
    f();
    return true;
  } catch (const std::exception& e) {
    ShowErrorMessage(QString::fromUtf8(e.what()));
  }
  return false;
}

}  // namespace numora
