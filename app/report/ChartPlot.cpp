#include "app/report/ChartPlot.h"

#include <QHelpEvent>
#include <QPalette>
#include <QResizeEvent>
#include <QToolTip>
#include <algorithm>

#include "app/platform/Colors.h"
#include "app/platform/Extras.h"
#include "app/platform/RegionalSettings.h"
#include "core/settings/GenPref.h"

namespace numora {

namespace {

QColor Blend(const QColor& a, const QColor& b, qreal share) {
  return QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * share,
                          a.greenF() + (b.greenF() - a.greenF()) * share,
                          a.blueF() + (b.blueF() - a.blueF()) * share);
}

// Saturated on a light background, light tints on a dark one: both keep their contrast.
std::vector<QColor> SeriesColours(const QColor& background) {
  if (background.lightness() < 128)
    return {QColor(0x7f, 0xc8, 0x7f), QColor(0x79, 0xb6, 0xff), QColor(0xff, 0xb8, 0x5c)};
  return {QColor(0x2e, 0x7d, 0x32), QColor(0x1f, 0x5f, 0xbf), QColor(0xd9, 0x6a, 0x10)};
}

// Apart from the series and from each other.
std::vector<QColor> OverlayColours(const QColor& background) {
  if (background.lightness() < 128)
    return {QColor(0xe1, 0x9c, 0xff), QColor(0x4d, 0xe0, 0xe0), QColor(0xff, 0x8a, 0x80),
            QColor(0xd7, 0xcc, 0xc8), QColor(0xff, 0x80, 0xc0), QColor(0xe6, 0xee, 0x9c)};
  return {QColor(0x7b, 0x1f, 0xa2), QColor(0x00, 0x83, 0x8f), QColor(0xc6, 0x28, 0x28),
          QColor(0x6d, 0x4c, 0x41), QColor(0xad, 0x14, 0x57), QColor(0x82, 0x77, 0x17)};
}

}  // namespace

ChartLook ScreenChartLook(const QPalette& palette, const QFont& font) {
  ChartLook look;
  look.background = ToQColor(Prefs().GridColor, palette);
  look.text = ToQColor(Prefs().GridFontColor, palette);
  if (!look.background.isValid()) look.background = palette.color(QPalette::Base);
  if (!look.text.isValid()) look.text = palette.color(QPalette::Text);
  look.grid = Blend(look.background, look.text, 0.2);
  look.series = SeriesColours(look.background);
  look.overlays = OverlayColours(look.background);
  look.font = font;
  return look;
}

ChartLook PaperChartLook(const QFont& font) {
  ChartLook look;
  // In pixels, which scale with the chart onto a printer; points would be taken at its
  // resolution.
  look.font = font;
  look.font.setPixelSize(11);
  look.background = Qt::white;
  look.text = Qt::black;
  look.grid = QColor(0xcc, 0xcc, 0xcc);
  look.series = SeriesColours(look.background);
  look.overlays = OverlayColours(look.background);
  return look;
}

void TChartPlot::SetTip(const QString& tip) {
  fLastTip = tip;
  Q_EMIT TipChanged(tip);
}

void TChartPlot::HoverBalance(int index) {
  index = std::clamp(index, 0, std::max(0, static_cast<int>(fData.balance.size()) - 1));
  SetTip(ToQString(fData.BalanceTip(index, fDecimals)));
}

void TChartPlot::HoverBar(int bar) {
  SetTip(ToQString(fData.BarTip(bar, fDecimals)));
}

TChartView::TChartView(QWidget* parent) : QGraphicsView(parent) {
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setRenderHint(QPainter::Antialiasing);
  setFocusPolicy(Qt::NoFocus);
  // Nor is the drawing inside a stop: a screen reader would meet an unnamed one.
  viewport()->setFocusPolicy(Qt::NoFocus);
  // Hover tips need moves without a button pressed.
  viewport()->setMouseTracking(true);
}

void TChartView::SetPlot(TChartPlot* plot) {
  fPlot = plot;
  setScene(plot->Scene());
  FitPlot();
}

// The tip of what is hovered shows as a tool tip does, after the pause; the view's own tool
// tip, which its items do not have, would hide it.
bool TChartView::viewportEvent(QEvent* event) {
  if (event->type() == QEvent::ToolTip && fPlot) {
    const auto* help = static_cast<QHelpEvent*>(event);
    if (fPlot->LastTip().isEmpty()) {
      QToolTip::hideText();
    } else {
      QToolTip::showText(help->globalPos(), fPlot->LastTip(), viewport(),
                         QRect(help->pos() - QPoint(4, 4), QSize(8, 8)));
    }
    return true;
  }
  return QGraphicsView::viewportEvent(event);
}

void TChartView::resizeEvent(QResizeEvent* event) {
  QGraphicsView::resizeEvent(event);
  FitPlot();
}

void TChartView::FitPlot() {
  if (!fPlot) return;
  const QSize size = viewport()->size();
  if (size.width() < 2 || size.height() < 2) return;
  fPlot->Resize(size);
  setSceneRect(QRectF(QPointF(0, 0), size));
}

TChartPlot* MakeChartPlot(QObject* parent) {
  return Extras(QStringLiteral("The chart cannot be shown")).MakeChartPlot(parent);
}

}  // namespace numora
