// main() of every widget test program: offscreen platform, a private runtime and config
// folder, and a watchdog that fails a test instead of hanging on a modal dialog nobody closes.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include "app/platform/Extras.h"
#include "app/platform/NumoraApplication.h"
#include "tests/support/AppTestSupport.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QTemporaryDir runtimeDir;
  QFile::setPermissions(runtimeDir.path(),
                        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  qputenv("XDG_RUNTIME_DIR", runtimeDir.path().toUtf8());
  QTemporaryDir configDir;
  qputenv("XDG_CONFIG_HOME", configDir.path().toUtf8());
  qputenv("HOME", configDir.path().toUtf8());
  // No test reaches the internet: an update check that a test did not aim at its own server
  // meets a closed local port. Secrets stay in the test's memory, and the session bus is one
  // that nobody serves (as on a fresh machine), so no test reaches the desktop's secret store.
  qputenv("NUMORA_UPDATE_URL", "https://127.0.0.1:1/orvcalc/numoraprover.txt");
  qputenv("DBUS_SESSION_BUS_ADDRESS",
          "unix:path=" + QFile::encodeName(runtimeDir.filePath(QStringLiteral("no-session-bus"))));
  numora::SetSecretStoreFactory(numora::MakeTestSecretStore);
  numora::UseLinkedExtras(numora_extras_table());

  numora::NumoraApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);

  // A modal window still open after 10 s is a test waiting on a dialog it never answers.
  QWidget* lastModal = nullptr;
  int ticks = 0;
  QTimer watchdog;
  QObject::connect(&watchdog, &QTimer::timeout, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal && modal == lastModal) {
      if (++ticks >= 20) {
        ADD_FAILURE() << "unexpected modal window left open: " << modal->metaObject()->className()
                      << " " << modal->windowTitle().toStdString();
        modal->close();
        ticks = 0;
      }
    } else {
      lastModal = modal;
      ticks = 0;
    }
  });
  watchdog.start(500);
  return RUN_ALL_TESTS();
}
