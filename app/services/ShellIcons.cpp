#include "app/services/ShellIcons.h"

#include <QApplication>
#include <QHash>
#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QStyle>
#include <QStyleOption>
#include <functional>

namespace numora {

namespace {

struct Tile {
  QColor Color;
  QString Text;
};

// A rounded tile with a short symbol: legible at any size and drawn, not shipped.
QPixmap DrawTile(const Tile& tile, int size) {
  QPixmap pm(size, size);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF r(1.5, 1.5, size - 3.0, size - 3.0);
  QLinearGradient g(r.topLeft(), r.bottomLeft());
  g.setColorAt(0, tile.Color.lighter(135));
  g.setColorAt(1, tile.Color);
  p.setPen(QPen(tile.Color.darker(140), 1.5));
  p.setBrush(g);
  p.drawRoundedRect(r, size / 6.0, size / 6.0);
  QFont f(QStringLiteral("DejaVu Sans"));
  f.setBold(true);
  f.setPixelSize(tile.Text.size() > 2 ? size * 3 / 10 : size * 2 / 5);
  p.setFont(f);
  p.setPen(Qt::white);
  p.drawText(r, Qt::AlignCenter, tile.Text);
  return pm;
}

// Draws its picture when a size is first asked for, not when the icon is made: start-up
// draws only the pictures on show.
class DrawnIconEngine : public QIconEngine {
 public:
  using Draw = std::function<QPixmap(int size)>;
  DrawnIconEngine(Draw draw, QList<int> sizes) : fDraw(std::move(draw)), fSizes(std::move(sizes)) {}

  QIconEngine* clone() const override { return new DrawnIconEngine(*this); }
  QString key() const override { return QStringLiteral("numora-drawn"); }

  QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
    QList<QSize> sizes;
    for (int s : fSizes) sizes << QSize(s, s);
    return sizes;
  }
  QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
    const int s = std::min(size.width(), size.height());
    return QSize(s, s);
  }
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override {
    const int s = std::max(1, std::min(size.width(), size.height()));
    const quint64 key = (static_cast<quint64>(s) << 8) | static_cast<quint64>(mode);
    if (const auto it = fCache.constFind(key); it != fCache.cend()) return *it;
    QPixmap pm = fDraw(s);
    if (mode != QIcon::Normal && mode != QIcon::Active) {
      QStyleOption option;
      pm = QApplication::style()->generatedIconPixmap(mode, pm, &option);
    }
    fCache.insert(key, pm);
    return pm;
  }
  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
  }

 private:
  Draw fDraw;
  QList<int> fSizes;
  QHash<quint64, QPixmap> fCache;
};

QIcon TileIcon(const Tile& tile) {
  return QIcon(
      new DrawnIconEngine([tile](int size) { return DrawTile(tile, size); }, {16, 24, 32, 48}));
}

Tile NavTile(int tag) {
  switch (tag) {
    case 1:
      return {QColor(0x2e, 0x7d, 0x32), QStringLiteral("SI")};
    case 2:
      return {QColor(0x15, 0x65, 0xc0), QStringLiteral("CI")};
    case 3:
      return {QColor(0x6a, 0x1b, 0x9a), QStringLiteral("INV")};
    case 4:
      return {QColor(0xc6, 0x28, 0x28), QStringLiteral("LN")};
    case 5:
      return {QColor(0x6d, 0x4c, 0x41), QStringLiteral("DEP")};
    case 101:
      return {QColor(0x00, 0x83, 0x8f), QStringLiteral("31")};
    case 102:
      return {QColor(0x45, 0x5a, 0x64), QStringLiteral("CPN")};
    case 103:
      return {QColor(0x00, 0x69, 0x5c), QStringLiteral("NPV")};
    case 104:
      return {QColor(0x28, 0x35, 0x93), QStringLiteral("BND")};
    case 105:
      return {QColor(0x8e, 0x24, 0xaa), QStringLiteral("STAT")};
    case 401:
      return {QColor(0x00, 0x79, 0x6b), QStringLiteral("EFF")};
    case 402:
      return {QColor(0x8e, 0x24, 0xaa), QStringLiteral("%")};
    case 403:
      return {QColor(0xe6, 0x51, 0x00), QStringLiteral("BE")};
    case 404:
      return {QColor(0x2e, 0x7d, 0x32), QStringLiteral("GM")};
    case 201:
      return {QColor(0xef, 0x6c, 0x00), QStringLiteral("UI")};
    case 202:
      return {QColor(0x54, 0x6e, 0x7a), QStringLiteral("PRN")};
    case 203:
      return {QColor(0xf9, 0xa8, 0x25), QStringLiteral("TIP")};
    case 204:
      return {QColor(0x28, 0x35, 0x93), QStringLiteral("UPD")};
    case 302:
      return {QColor(0x37, 0x47, 0x4f), QStringLiteral("TXT")};
    case 303:
      return {QColor(0xad, 0x14, 0x57), QStringLiteral("NEW")};
    case 304:
      return {QColor(0x02, 0x77, 0xbd), QStringLiteral("?")};
    case 305:
      return {QColor(0x55, 0x8b, 0x2f), QStringLiteral("i")};
    default:
      return {Qt::gray, QString()};
  }
}

QPixmap DrawGlyph(TShellGlyph glyph, int size) {
  QPixmap pm(size, size);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.scale(size / 24.0, size / 24.0);
  const QPen outline(QColor(0x30, 0x30, 0x30), 1.4);
  p.setPen(outline);
  switch (glyph) {
    case TShellGlyph::Log: {  // an arrow down onto a list
      p.setBrush(QColor(0xe3, 0xf2, 0xfd));
      p.drawRect(QRectF(4, 14, 16, 7));
      p.setBrush(QColor(0x2e, 0x7d, 0x32));
      QPainterPath arrow;
      arrow.moveTo(9, 2);
      arrow.lineTo(15, 2);
      arrow.lineTo(15, 8);
      arrow.lineTo(19, 8);
      arrow.lineTo(12, 14);
      arrow.lineTo(5, 8);
      arrow.lineTo(9, 8);
      arrow.closeSubpath();
      p.drawPath(arrow);
      break;
    }
    case TShellGlyph::Clear: {  // a red cross
      p.setPen(QPen(QColor(0xc6, 0x28, 0x28), 3.5, Qt::SolidLine, Qt::RoundCap));
      p.drawLine(QPointF(5, 5), QPointF(19, 19));
      p.drawLine(QPointF(19, 5), QPointF(5, 19));
      break;
    }
    case TShellGlyph::Copy: {  // two sheets
      p.setBrush(QColor(0xff, 0xff, 0xff));
      p.drawRect(QRectF(3, 3, 11, 14));
      p.setBrush(QColor(0xe3, 0xf2, 0xfd));
      p.drawRect(QRectF(9, 7, 11, 14));
      break;
    }
    case TShellGlyph::Save: {  // a disk
      p.setBrush(QColor(0x15, 0x65, 0xc0));
      p.drawRoundedRect(QRectF(3, 3, 18, 18), 2, 2);
      p.setBrush(Qt::white);
      p.drawRect(QRectF(7, 3, 10, 7));
      p.drawRect(QRectF(6, 13, 12, 8));
      break;
    }
    case TShellGlyph::Comments: {  // a speech bubble
      p.setBrush(QColor(0xff, 0xf5, 0x9d));
      QPainterPath bubble;
      bubble.addRoundedRect(QRectF(2, 3, 20, 13), 4, 4);
      bubble.moveTo(7, 16);
      bubble.lineTo(6, 21);
      bubble.lineTo(12, 16);
      p.drawPath(bubble.simplified());
      p.drawLine(QPointF(6, 8), QPointF(18, 8));
      p.drawLine(QPointF(6, 11.5), QPointF(15, 11.5));
      break;
    }
    case TShellGlyph::Help: {
      p.setBrush(QColor(0x02, 0x77, 0xbd));
      p.drawEllipse(QRectF(2, 2, 20, 20));
      QFont f(QStringLiteral("DejaVu Sans"));
      f.setBold(true);
      f.setPixelSize(15);
      p.setFont(f);
      p.setPen(Qt::white);
      p.drawText(QRectF(2, 2, 20, 20), Qt::AlignCenter, QStringLiteral("?"));
      break;
    }
  }
  return pm;
}

}  // namespace

QIcon NavIcon(int tag) {
  return TileIcon(NavTile(tag));
}

QIcon ShellGlyph(TShellGlyph glyph) {
  return QIcon(
      new DrawnIconEngine([glyph](int size) { return DrawGlyph(glyph, size); }, {16, 24, 32}));
}

QIcon ToolBarExtensionIcon(bool down) {
  return QIcon(new DrawnIconEngine(
      [down](int size) {
        QPixmap pm(size, size);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(size / 16.0, size / 16.0);
        if (down) {
          p.rotate(90);
          p.translate(0, -16);
        }
        p.setPen(QPen(QApplication::palette().color(QPalette::ButtonText), 1.6, Qt::SolidLine,
                      Qt::RoundCap, Qt::RoundJoin));
        for (const qreal x : {4.0, 8.5}) {
          const QPointF chevron[] = {{x, 4.5}, {x + 3.5, 8}, {x, 11.5}};
          p.drawPolyline(chevron, 3);
        }
        return pm;
      },
      {16, 24, 32}));
}

QIcon ProgramIcon() {
  return TileIcon({QColor(0x0b, 0x5c, 0x8a), QStringLiteral("N%")});
}

}  // namespace numora
