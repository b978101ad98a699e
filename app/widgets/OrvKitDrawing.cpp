#include "app/widgets/OrvKitDrawing.h"

#include <QPainter>
#include <QTextDocumentFragment>

#include "app/platform/Colors.h"

namespace numora {

void DrawStyledText(QPainter& painter, const QRect& rect, int flags, const QString& text,
                    TOrvLabelStyle style, const QColor& color, const QPalette& palette) {
  if (style != elsNormal) {
    const QColor shadow = ToQColor(clBtnShadow, palette);
    const QColor light = ToQColor(clBtnHighlight, palette);
    painter.setPen(style == elsRaised ? shadow : light);
    painter.drawText(rect.translated(1, 1), flags, text);
    painter.setPen(style == elsRaised ? light : shadow);
    painter.drawText(rect.translated(-1, -1), flags, text);
  }
  painter.setPen(color);
  painter.drawText(rect, flags, text);
}

QString WithoutMnemonics(QString text) {
  text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
  text.remove(QLatin1Char('&'));
  text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
  return text;
}

QString HintAsPlainText(const QString& hint) {
  return QTextDocumentFragment::fromHtml(hint)
      .toPlainText()
      .replace(QChar::LineSeparator, u' ')
      .simplified();
}

QColor SchemeColor(TColor color) {
  return ToQColor(color);
}

QFont StyledFont(QFont font, TFontStyles style) {
  font.setBold(style.Has(fsBold));
  font.setItalic(style.Has(fsItalic));
  font.setUnderline(style.Has(fsUnderline));
  font.setStrikeOut(style.Has(fsStrikeOut));
  return font;
}

void DrawFocusRect(QPainter& painter, const QRect& rect, const QColor& color, Qt::PenStyle style) {
  if (style == Qt::NoPen) return;
  painter.save();
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(color, 1, style));
  painter.drawRect(rect.adjusted(0, 0, -1, -1));
  painter.restore();
}

TOrvItemGeometry LayoutItem(const QRect& area, int boxSize, int margin, int gap, bool captionLeft) {
  TOrvItemGeometry g;
  const int top = area.top() + (area.height() - boxSize) / 2;
  if (captionLeft) {
    g.Box = QRect(area.right() + 1 - margin - boxSize, top, boxSize, boxSize);
    g.Caption =
        QRect(area.left(), area.top(), qMax(0, g.Box.left() - gap - area.left()), area.height());
  } else {
    g.Box = QRect(area.left() + margin, top, boxSize, boxSize);
    const int left = g.Box.right() + 1 + gap;
    g.Caption = QRect(left, area.top(), qMax(0, area.right() + 1 - left), area.height());
  }
  return g;
}

}  // namespace numora
