#pragma once

#include <thread>

namespace numora {

// Start-up work the first window waits for that needs neither the window nor its thread,
// done on another core while the main thread builds the window: reading the font
// configuration, and loading the image format plugins (Qt loads all of them on the first
// picture it reads, and the style's frames are pictures).
class TStartUpWarmUp {
 public:
  // Starts reading the font configuration; before the application object exists.
  TStartUpWarmUp();
  ~TStartUpWarmUp();

  // Waits until the font configuration is read: call before the first text is measured, so
  // that the main thread does not read it a second time.
  void WaitForFonts();
  TStartUpWarmUp(const TStartUpWarmUp&) = delete;
  TStartUpWarmUp& operator=(const TStartUpWarmUp&) = delete;

  // Starts loading the image format plugins; once the application object exists, which
  // waits for it before it ends.
  static void LoadImageFormats();

 private:
  std::thread fFonts;
};

}  // namespace numora
