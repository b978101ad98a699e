// An empty window of the main window's start size: what start-up is measured against.
#include <QApplication>
#include <QWidget>

#include "app/platform/FirstPaint.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  window.resize(argc > 2 ? QString::fromLocal8Bit(argv[1]).toInt() : 950,
                argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 650);
  numora::QuitAfterFirstPaintIfAsked(&window);
  window.show();
  return app.exec();
}
