#include "app/platform/NumoraApplication.h"

#include "app/platform/MessageBox.h"
#include "app/platform/RegionalSettings.h"

namespace numora {

NumoraApplication::NumoraApplication(int& argc, char** argv) : QApplication(argc, argv) {
  setApplicationName(QStringLiteral("Numora Pro"));
  setApplicationDisplayName(QStringLiteral("Numora Pro"));
  setApplicationVersion(QStringLiteral("1.1.1"));
  LoadRegionalSettings();
}

bool NumoraApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& e) {
    ShowErrorMessage(QString::fromUtf8(e.what()));
  }
  return false;
}

}  // namespace numora
