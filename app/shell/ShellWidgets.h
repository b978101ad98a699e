#pragma once

#include <QApplication>
#include <QColor>
#include <QPalette>
#include <QWidget>

namespace numora {

// The hourglass until the end of the scope, restored on every path.
class TWaitCursor {
 public:
  TWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~TWaitCursor() { QApplication::restoreOverrideCursor(); }
  TWaitCursor(const TWaitCursor&) = delete;
  TWaitCursor& operator=(const TWaitCursor&) = delete;
};

// Fills a window area with a colour; an invalid colour leaves it as it is. Children inherit
// only the window colour, so that their edits keep their own background.
inline void PaintWidget(QWidget* w, const QColor& background) {
  QPalette p = w->palette();
  if (background.isValid()) p.setColor(QPalette::Window, background);
  w->setPalette(p);
  w->setAutoFillBackground(true);
}

// Fills a list with a background and, when given, a text colour.
inline void PaintList(QWidget* w, const QColor& background, const QColor& text = QColor()) {
  QPalette p = w->palette();
  if (background.isValid()) {
    p.setColor(QPalette::Window, background);
    p.setColor(QPalette::Base, background);
  }
  if (text.isValid()) {
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::WindowText, text);
  }
  w->setPalette(p);
  w->setAutoFillBackground(true);
}

}  // namespace numora
