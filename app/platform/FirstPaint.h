#pragma once

#include <QWidget>
#include <functional>

namespace numora {

// Runs `done` once, as soon as `window` has been painted for the first time (its children
// included). Start-up is measured up to that moment.
void OnFirstPaint(QWidget* window, std::function<void()> done);

// When the environment variable NUMORA_QUIT_AFTER_FIRST_PAINT is set, prints "painted WxH"
// (the window's size) on standard output once `window` is first painted and quits the
// application.
void QuitAfterFirstPaintIfAsked(QWidget* window);

}  // namespace numora
