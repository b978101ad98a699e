#pragma once

#include <QApplication>
#include <QColor>
#include <QFont>
#include <QPalette>
#include <QWidget>

#include "app/platform/Colors.h"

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
  SetFormColors(p, background);
  w->setPalette(p);
  w->setAutoFillBackground(true);
}

// The font `factor` times as large. A window font may be set in pixels; its point size then
// reads -1.
inline QFont ScaledFont(QFont f, double factor) {
  if (f.pixelSize() > 0)
    f.setPixelSize(qRound(f.pixelSize() * factor));
  else
    f.setPointSizeF(f.pointSizeF() * factor);
  return f;
}

// Fills a tool bar with a colour. The style draws tool bars in its own colour; only a style
// sheet overrides it.
inline void PaintToolBar(QWidget* bar, const QColor& background) {
  PaintWidget(bar, background);
  if (background.isValid())
    bar->setStyleSheet(
        QStringLiteral("QToolBar { background: %1; border: none; }"
                       "QToolBar > QLabel, QToolBar > QToolButton { color: %2; }")
            .arg(background.name(), bar->palette().color(QPalette::WindowText).name()));
}

// Fills a list with a background and, when given, a text colour.
inline void PaintList(QWidget* w, const QColor& background, const QColor& text = QColor()) {
  QPalette p = w->palette();
  if (background.isValid()) {
    SetFormColors(p, background);
    p.setColor(QPalette::Base, background);
    p.setColor(QPalette::Text,
               ReadableOn(QGuiApplication::palette().color(QPalette::Text), background));
  }
  if (text.isValid()) {
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::WindowText, text);
  }
  w->setPalette(p);
  w->setAutoFillBackground(true);
}

}  // namespace numora
