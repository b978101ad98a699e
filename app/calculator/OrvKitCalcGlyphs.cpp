/*
 * Draws every calculator glyph with QPainter on a 16-unit square grid and hands it out as a pixmap
 * or an icon. CalcGlyphPixmap builds a transparent pixmap at the requested logical size and device
 * pixel ratio and scales the painter so the grid fills it. Draw then paints the glyph, using
 * DrawText for the lettered glyphs and DrawCalculator for the three calculator pictures, and the
 * result is kept in QPixmapCache. CalcGlyphIcon puts the 1x and 2x pixmaps into one icon.
 */
#include "app/calculator/OrvKitCalcGlyphs.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>
#include <QPolygonF>

namespace numora {

namespace {

// Default ink for strokes and text; glyphs that need colour set their own pens or brushes.
const QColor kInk(20, 20, 20);

// Draws on a 16 x 16 grid, scaled to the requested size.
void DrawText(QPainter& p, const QRectF& r, const QString& text, qreal pointSize, bool italic,
              const QColor& color = kInk) {
  QFont f(QStringLiteral("DejaVu Sans"));
  // The size is set in grid pixels, not points, so the painter's scale carries it: 12 is three
  // quarters of the glyph height at any size, and at size 24 it becomes 18 logical pixels.
  f.setPixelSize(qRound(pointSize));
  f.setBold(true);
  f.setItalic(italic);
  p.setFont(f);
  p.setPen(color);
  // AlignCenter centres the text within r, so the rect chooses the spot: the x of cgPower sits low
  // left and its exponent high right.
  p.drawText(r, Qt::AlignCenter, text);
}

// An outlined body 11 wide and 15 high, a screen near the top and a 3 x 3 block of keys; fx adds a
// small italic label over the screen.
void DrawCalculator(QPainter& p, const QColor& body, const QColor& screen, bool fx) {
  p.setPen(QPen(kInk, 1.0));
  p.setBrush(body);
  // Half-unit offsets put the 1-unit outline on pixel centres at size 16, so the edges stay sharp.
  p.drawRoundedRect(QRectF(2.5, 0.5, 11, 15), 1.5, 1.5);
  p.setBrush(screen);
  p.drawRect(QRectF(4.5, 2.5, 7, 3));
  p.setPen(Qt::NoPen);
  p.setBrush(kInk);
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      // Keys start at 4.5 and step 2.5 units, so the third column spans 9.5 to 11, inside the
      // screen's 4.5 to 11.5.
      p.drawRect(QRectF(4.5 + col * 2.5, 7.5 + row * 2.5, 1.5, 1.5));
    }
  }
  if (fx) {
    QFont f(QStringLiteral("DejaVu Serif"));
    f.setPixelSize(5);
    f.setItalic(true);
    p.setFont(f);
    p.setPen(kInk);
    p.drawText(QRectF(4.5, 1.5, 7, 4.5), Qt::AlignCenter, QStringLiteral("fx"));
  }
}

void Draw(QPainter& p, TOrvCalcGlyph glyph) {
  // Each case starts from this round-capped 1.8 pen and no brush; a change a case makes lasts only
  // for its own glyph, because the painter draws one glyph and is then ended.
  QPen pen(kInk, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  p.setPen(pen);
  p.setBrush(Qt::NoBrush);
  switch (glyph) {
    case TOrvCalcGlyph::cgAdd:
      p.drawLine(QPointF(3, 8), QPointF(13, 8));
      p.drawLine(QPointF(8, 3), QPointF(8, 13));
      break;
    case TOrvCalcGlyph::cgSubtract:
      p.drawLine(QPointF(3, 8), QPointF(13, 8));
      break;
    case TOrvCalcGlyph::cgMultiply:
      p.drawLine(QPointF(4, 4), QPointF(12, 12));
      p.drawLine(QPointF(12, 4), QPointF(4, 12));
      break;
    case TOrvCalcGlyph::cgDivide:
      p.drawLine(QPointF(3, 8), QPointF(13, 8));
      // The dots are filled discs with no outline, so the pen is dropped only after the bar has
      // been drawn with it.
      p.setBrush(kInk);
      p.setPen(Qt::NoPen);
      p.drawEllipse(QPointF(8, 4), 1.4, 1.4);
      p.drawEllipse(QPointF(8, 12), 1.4, 1.4);
      break;
    case TOrvCalcGlyph::cgChangeSign:
      // A small plus at top left, a slash and a minus at bottom right, drawn with a thinner pen so
      // all three fit.
      p.setPen(QPen(kInk, 1.4, Qt::SolidLine, Qt::RoundCap));
      p.drawLine(QPointF(1.5, 5), QPointF(6.5, 5));
      p.drawLine(QPointF(4, 2.5), QPointF(4, 7.5));
      p.drawLine(QPointF(10, 2), QPointF(6, 14));
      p.drawLine(QPointF(9.5, 11), QPointF(14.5, 11));
      break;
    case TOrvCalcGlyph::cgPower:
      DrawText(p, QRectF(0, 4, 11, 12), QStringLiteral("x"), 12, true);
      DrawText(p, QRectF(8, 0, 8, 9), QStringLiteral("y"), 8, true);
      break;
    case TOrvCalcGlyph::cgPi:
      DrawText(p, QRectF(0, 0, 16, 16), QString(QChar(0x03C0)), 14, false);
      break;
    case TOrvCalcGlyph::cgSquare:
      DrawText(p, QRectF(0, 4, 11, 12), QStringLiteral("x"), 12, true);
      DrawText(p, QRectF(8, 0, 8, 9), QStringLiteral("2"), 8, false);
      break;
    case TOrvCalcGlyph::cgSqRoot: {
      QPainterPath path;
      path.moveTo(1.5, 9);
      path.lineTo(3.5, 8);
      path.lineTo(6, 14);
      path.lineTo(9, 2);
      path.lineTo(15, 2);
      p.setPen(QPen(kInk, 1.3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
      p.drawPath(path);
      // The x is drawn after the radical so that it sits under the bar, which runs from (9, 2) to
      // (15, 2).
      DrawText(p, QRectF(8, 4, 8, 11), QStringLiteral("x"), 9, true);
      break;
    }
    case TOrvCalcGlyph::cgInvert:
      DrawText(p, QRectF(0, 0, 16, 16), QStringLiteral("1/x"), 8, false);
      break;
    case TOrvCalcGlyph::cgBackSpace: {
      QPolygonF shape;
      // A tag shape pointing left, with a cross drawn in its square part.
      shape << QPointF(1, 8) << QPointF(5.5, 3) << QPointF(15, 3) << QPointF(15, 13)
            << QPointF(5.5, 13);
      p.setPen(QPen(kInk, 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
      p.drawPolygon(shape);
      p.drawLine(QPointF(8, 5.5), QPointF(12.5, 10.5));
      p.drawLine(QPointF(12.5, 5.5), QPointF(8, 10.5));
      break;
    }
    case TOrvCalcGlyph::cgCopy:
      p.setPen(QPen(kInk, 1.0));
      p.setBrush(QColor(230, 236, 250));
      p.drawRect(QRectF(1.5, 1.5, 8, 10));
      p.setBrush(Qt::white);
      p.drawRect(QRectF(6.5, 4.5, 8, 10));
      p.drawLine(QPointF(8.5, 8), QPointF(12.5, 8));
      p.drawLine(QPointF(8.5, 11), QPointF(12.5, 11));
      break;
    case TOrvCalcGlyph::cgPaste:
      p.setPen(QPen(kInk, 1.0));
      p.setBrush(QColor(205, 160, 95));
      p.drawRoundedRect(QRectF(2.5, 2.5, 11, 13), 1, 1);
      p.setBrush(QColor(170, 170, 170));
      p.drawRect(QRectF(5.5, 0.5, 5, 3));
      p.setBrush(Qt::white);
      p.drawRect(QRectF(5.5, 6.5, 7, 7));
      break;
    case TOrvCalcGlyph::cgCancel:
      p.setPen(QPen(QColor(200, 30, 30), 2.4, Qt::SolidLine, Qt::RoundCap));
      p.drawLine(QPointF(3.5, 3.5), QPointF(12.5, 12.5));
      p.drawLine(QPointF(12.5, 3.5), QPointF(3.5, 12.5));
      break;
    case TOrvCalcGlyph::cgExit: {
      // A tick: leave and take the result along.
      QPainterPath path;
      path.moveTo(2.5, 8.5);
      path.lineTo(6.5, 12.5);
      path.lineTo(13.5, 3.5);
      p.setPen(QPen(QColor(20, 140, 40), 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
      p.drawPath(path);
      break;
    }
    case TOrvCalcGlyph::cgCalcFX:
      DrawCalculator(p, QColor(200, 205, 215), QColor(225, 240, 210), true);
      break;
    case TOrvCalcGlyph::cgCalc1:
      DrawCalculator(p, QColor(200, 205, 215), QColor(225, 240, 210), false);
      break;
    case TOrvCalcGlyph::cgCalc2:
      DrawCalculator(p, QColor(60, 70, 90), QColor(190, 230, 255), false);
      break;
  }
}

}  // namespace

QPixmap CalcGlyphPixmap(TOrvCalcGlyph glyph, int size, qreal dpr) {
  // Every calculator edit asks for its glyph several times while it is built: draw it once.
  const QString key =
      QStringLiteral("numora-calc-glyph-%1-%2-%3").arg(static_cast<int>(glyph)).arg(size).arg(dpr);
  QPixmap pm;
  // The key holds glyph, size and ratio, so each combination is drawn once; QPixmapCache may evict
  // entries, and a miss just draws the glyph again.
  if (QPixmapCache::find(key, &pm)) return pm;
  // The backing store is size times dpr physical pixels, while the painter still works in logical
  // pixels: size 16 at dpr 2 gives 32 x 32 pixels drawn at scale 1.
  pm = QPixmap(QSize(size, size) * dpr);
  pm.setDevicePixelRatio(dpr);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  // Maps the 16-unit grid onto size logical pixels: at size 24 the scale is 1.5 and grid point 8
  // lands at 12.
  p.scale(size / 16.0, size / 16.0);
  Draw(p, glyph);
  // The painter is ended first, so the drawing is finished before the pixmap is stored and
  // returned.
  p.end();
  QPixmapCache::insert(key, pm);
  return pm;
}

QIcon CalcGlyphIcon(TOrvCalcGlyph glyph, int size) {
  QIcon icon;
  // Both ratios go into the icon so that Qt can pick the sharper one on high-density screens;
  // after the first call each comes from the cache.
  icon.addPixmap(CalcGlyphPixmap(glyph, size, 1.0));
  icon.addPixmap(CalcGlyphPixmap(glyph, size, 2.0));
  return icon;
}

}  // namespace numora
