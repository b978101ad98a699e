#include "app/platform/FirstPaint.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <cstdio>

namespace numora {

namespace {

class FirstPaintFilter : public QObject {
 public:
  FirstPaintFilter(QWidget* window, std::function<void()> done)
      : QObject(window), fDone(std::move(done)) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && watched == parent()) {
      watched->removeEventFilter(this);
      // The window paints before its children in the same pass: report after the pass.
      QTimer::singleShot(0, this, [this] {
        fDone();
        deleteLater();
      });
    }
    return false;
  }

 private:
  std::function<void()> fDone;
};

}  // namespace

void OnFirstPaint(QWidget* window, std::function<void()> done) {
  window->installEventFilter(new FirstPaintFilter(window, std::move(done)));
}

void QuitAfterFirstPaintIfAsked(QWidget* window) {
  if (qEnvironmentVariableIsEmpty("NUMORA_QUIT_AFTER_FIRST_PAINT")) return;
  OnFirstPaint(window, [window] {
    // The size lets a benchmark start its reference window at the same one.
    std::printf("painted %dx%d\n", window->width(), window->height());
    std::fflush(stdout);
    QCoreApplication::quit();
  });
}

}  // namespace numora
