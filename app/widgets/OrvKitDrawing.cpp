#include "app/widgets/OrvKitDrawing.h"

#include <QPainter>

namespace numora {

void DrawStyledText(QPainter& painter, const QRect& rect, int flags, const QString& text,
                    TOrvLabelStyle style, const QColor& color, const QPalette& palette) {
  if (style != elsNormal) {
    const QColor shadow = palette.color(QPalette::Dark);
    const QColor light = palette.color(QPalette::Light);
    painter.setPen(style == elsRaised ? shadow : light);
    painter.drawText(rect.translated(1, 1), flags, text);
    painter.setPen(style == elsRaised ? light : shadow);
    painter.drawText(rect.translated(-1, -1), flags, text);
  }
  painter.setPen(color);
  painter.drawText(rect, flags, text);
}

}  // namespace numora
