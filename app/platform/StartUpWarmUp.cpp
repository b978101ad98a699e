#include "app/platform/StartUpWarmUp.h"

#include <fontconfig/fontconfig.h>

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QThreadPool>

namespace numora {

TStartUpWarmUp::TStartUpWarmUp() {
  // The first text measured would read it on the main thread; once read, fontconfig hands
  // the same configuration to Qt.
  fFonts = std::thread([] { FcInit(); });
}

TStartUpWarmUp::~TStartUpWarmUp() {
  WaitForFonts();
}

void TStartUpWarmUp::WaitForFonts() {
  if (fFonts.joinable()) fFonts.join();
}

void TStartUpWarmUp::LoadImageFormats() {
  QThreadPool::globalInstance()->start([] {
    // Guessing the format of a picture asks every plugin: that loads them all, here.
    QImage one(1, 1, QImage::Format_ARGB32);
    one.fill(0);
    QBuffer png;
    png.open(QIODevice::ReadWrite);
    one.save(&png, "PNG");
    png.seek(0);
    QImageReader::imageFormat(&png);
  });
}

}  // namespace numora
