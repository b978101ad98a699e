#include <QMainWindow>

#include "app/platform/NumoraApplication.h"

int main(int argc, char** argv) {
  numora::NumoraApplication app(argc, argv);
  QMainWindow window;
  window.setObjectName(QStringLiteral("MainForm"));
  window.setWindowTitle(QStringLiteral("Numora Pro v1.1.1"));
  window.resize(950, 650);
  window.show();
  return app.exec();
}
