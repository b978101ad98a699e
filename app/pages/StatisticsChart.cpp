/*
 * Draws the Statistics chart onto any painter, either as a histogram of counts or as a scatter of
 * points with an optional fitted curve. ShowHistogram, ShowScatter and Clear store the data in
 * data units and ask for a repaint. paintEvent and the drawing that PaperDrawing returns both go
 * through Render. Render asks Axes for round tick sets sized to the target and font, fits a plot
 * rectangle inside the caption and label margins, and maps data to pixels through it. PaperDrawing
 * copies the current data into a detached chart, so a printout does not change when the page does.
 */
#include "app/pages/StatisticsChart.h"

#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <algorithm>
#include <cmath>
#include <memory>

#include "app/platform/RegionalSettings.h"
#include "core/finance/AxisTicks.h"
#include "core/finance/ScheduleChart.h"
#include "core/text/OrvKitConvert.h"

namespace numora {

namespace {

// The fitted curve is sampled at 201 evenly spaced X values, from the smallest X of the points to
// the largest, enough for a smooth path at screen size.
constexpr int kCurveSteps = 200;

// Enough decimals to tell the ticks apart, grouped as the regional format does.
QString TickText(double value, double step) {
  int decimals = 0;  // a step of 0.25 needs two
  // Adds decimals until step × 10^decimals is within 1e-6 of a whole number. The cap of 10 stops
  // steps such as 1/3 that never come out whole, and the tolerance absorbs binary rounding such as
  // 0.1 × 10.
  while (decimals < 10 && std::fabs(step * std::pow(10.0, decimals) -
                                    std::round(step * std::pow(10.0, decimals))) > 1e-6)
    ++decimals;
  return ToQString(FloatToGroupedText(static_cast<Extended>(value), decimals, false));
}

// The axis runs from the first tick to the last, so it spans whole ticks rather than the raw data
// extent.
ChartAxis AxisOver(double low, double high, int maxTicks) {
  ChartAxis a;
  a.ticks = DataAxisTicks(low, high, maxTicks);
  a.low = a.ticks.front();
  a.high = a.ticks.back();
  // A span of zero, as when every value is equal, is widened by one unit so the px and py mappings
  // in Render never divide by zero.
  if (a.high <= a.low) a.high = a.low + 1;
  return a;
}

}  // namespace

TStatsChart::TStatsChart(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("StatsChart"));
  setAccessibleName(QStringLiteral("Chart"));
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

// Sized in text lines (36 wide by 16 high) so the chart grows with the font; the minimum is 20 by
// 12.
QSize TStatsChart::sizeHint() const {
  const int h = fontMetrics().height();
  return {h * 36, h * 16};
}

QSize TStatsChart::minimumSizeHint() const {
  const int h = fontMetrics().height();
  return {h * 20, h * 12};
}

// Bar i covers low + i·width to low + (i+1)·width and rises to counts[i]. Points and curve are
// cleared so Axes and Render see only histogram data.
void TStatsChart::ShowHistogram(const StatHistogram& histogram) {
  fKind = Kind::Histogram;
  fBarLow = static_cast<double>(histogram.low);
  fBarWidth = static_cast<double>(histogram.width);
  fBars.assign(histogram.counts.begin(), histogram.counts.end());
  fPoints.clear();
  fCurve.clear();
  fCaption = QStringLiteral("Histogram of X");
  update();
}

// The points are moved in. When a fit is given, the curve is sampled across the points' X range
// and the model's formula is added to the caption.
void TStatsChart::ShowScatter(std::vector<QPointF> points, const std::optional<StatFit>& fit) {
  fKind = Kind::Scatter;
  fBars.clear();
  fPoints = std::move(points);
  fCurve.clear();
  fCaption = QStringLiteral("Y against X");
  if (fit && !fPoints.empty()) {
    // Only X is compared, so lo and hi are the points with the smallest and largest X.
    const auto [lo, hi] = std::minmax_element(fPoints.begin(), fPoints.end(),
                                              [](QPointF a, QPointF b) { return a.x() < b.x(); });
    for (int i = 0; i <= kCurveSteps; ++i) {
      // For example, with lo.x = 1, hi.x = 5 and i = 100, x = 1 + 4·100/200 = 3.
      const double x = lo->x() + (hi->x() - lo->x()) * i / kCurveSteps;
      String error;
      // A sample at which PredictY gives no value is left out of the curve.
      if (const auto y = PredictY(*fit, x, error)) fCurve.emplace_back(x, static_cast<double>(*y));
    }
    fCaption += QStringLiteral(", fitted ") + ToQString(ModelFormula(fit->model));
  }
  update();
}

// Back to Kind::None: Render then draws nothing, and PaperDrawing returns an empty function.
void TStatsChart::Clear() {
  fKind = Kind::None;
  fBars.clear();
  fPoints.clear();
  fCurve.clear();
  fCaption.clear();
  update();
}

std::function<void(QPainter&, const QRectF&)> TStatsChart::PaperDrawing(QSizeF& shape) const {
  // An empty function tells the caller there is nothing to print; shape is left as it was.
  if (IsEmpty()) return {};
  // A copy, so that what was printed does not follow later changes of the page.
  auto copy = std::make_shared<TStatsChart>();
  copy->fKind = fKind;
  copy->fBarLow = fBarLow;
  copy->fBarWidth = fBarWidth;
  copy->fBars = fBars;
  copy->fPoints = fPoints;
  copy->fCurve = fCurve;
  copy->fCaption = fCaption;
  // Paper uses the style's standard palette rather than the colours the page happens to show.
  copy->setPalette(copy->style()->standardPalette());
  // Laid out in units of about a screen pixel; the text a twelfth of an inch at any scale.
  static constexpr QSizeF kUnits(720, 405);
  // 720 by 405 is a 16:9 layout that the caller scales to its rectangle.
  shape = kUnits;
  // The lambda holds the shared copy, so the snapshot lives as long as the drawing function does.
  return [copy](QPainter& painter, const QRectF& target) {
    painter.save();
    painter.translate(target.topLeft());
    // Maps the fixed layout onto the target. With a target 1440 wide the scale is 2, so the
    // 12-pixel font spans 24 device units and stays the same share of the chart.
    painter.scale(target.width() / kUnits.width(), target.height() / kUnits.height());
    QFont font = painter.font();
    font.setPixelSize(12);
    painter.setFont(font);
    copy->Render(painter, QRectF(QPointF(0, 0), kUnits));
    painter.restore();
  };
}

// Finds the data extent, then picks tick counts from the target size and line height. A histogram
// keeps y0 at 0 so the bars rise from a zero baseline. A scatter takes in the curve's Y as well as
// the points, so the curve stays inside the plot. With no data the extent is 0 to 1.
std::pair<ChartAxis, ChartAxis> TStatsChart::Axes(const QRectF& target,
                                                  const QFontMetricsF& fm) const {
  // The data's extent.
  double x0 = 0, x1 = 1, y0 = 0, y1 = 1;
  if (fKind == Kind::Histogram) {
    x0 = fBarLow;
    x1 = fBarLow + fBarWidth * static_cast<double>(fBars.size());
    y1 = fBars.empty() ? 1 : *std::max_element(fBars.begin(), fBars.end());
  } else if (!fPoints.empty()) {
    x0 = x1 = fPoints.front().x();
    y0 = y1 = fPoints.front().y();
    for (const QPointF& p : fPoints) {
      x0 = std::min(x0, p.x());
      x1 = std::max(x1, p.x());
      y0 = std::min(y0, p.y());
      y1 = std::max(y1, p.y());
    }
    for (const QPointF& p : fCurve) {
      y0 = std::min(y0, p.y());
      y1 = std::max(y1, p.y());
    }
  }
  // Grid lines a few letters apart; labels too wide for them go on every second or third.
  const int maxXTicks = std::max(4, static_cast<int>(target.width() / (fm.height() * 5)));
  // One Y tick per 2.5 text heights, at least 2.
  int maxYTicks = std::max(2, static_cast<int>(target.height() / (fm.height() * 2.5)));
  // Counts are whole: no tick between two of them.
  if (fKind == Kind::Histogram) maxYTicks = std::clamp(static_cast<int>(y1) + 1, 2, maxYTicks);
  return {AxisOver(x0, x1, maxXTicks), AxisOver(y0, y1, maxYTicks)};
}

// Uses the widget's own rectangle and font, so it matches what paintEvent draws on screen.
std::pair<double, double> TStatsChart::AxisRange(Qt::Orientation orientation) const {
  const auto [ax, ay] = Axes(rect(), QFontMetricsF(font()));
  const ChartAxis& a = orientation == Qt::Horizontal ? ax : ay;
  return {a.low, a.high};
}

// The base colour is filled even when the chart is empty, since Render then draws nothing.
void TStatsChart::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().base());
  Render(painter, rect());
}

void TStatsChart::Render(QPainter& painter, const QRectF& target) const {
  if (fKind == Kind::None) return;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  const QFontMetricsF fm(painter.font());
  const QColor text = palette().color(QPalette::Text);
  const QColor grid = palette().color(QPalette::Mid);
  const QColor series = palette().color(QPalette::Highlight);

  const auto [ax, ay] = Axes(target, fm);

  // The widest Y label is measured first, because the plot's left edge depends on it.
  double labelWidth = 0;
  for (double t : ay.ticks)
    labelWidth = std::max(labelWidth, fm.horizontalAdvance(TickText(t, ay.Step())));
  const double pad = fm.height() / 2;
  // The plot leaves the widest Y label plus two pads on the left, a caption line on top and an X
  // label line at the bottom.
  const QRectF plot(target.left() + labelWidth + pad * 2, target.top() + fm.height() + pad * 2,
                    target.width() - labelWidth - pad * 4,
                    target.height() - fm.height() * 2 - pad * 4);
  // Too small to plot: nothing at all is drawn, the caption included.
  if (plot.width() < 10 || plot.height() < 10) {
    painter.restore();
    return;
  }
  auto px = [&](double x) {
    return plot.left() + (x - ax.low) / (ax.high - ax.low) * plot.width();
  };
  // Screen Y grows downward, so values are measured up from the plot's bottom edge.
  auto py = [&](double y) {
    return plot.bottom() - (y - ay.low) / (ay.high - ay.low) * plot.height();
  };

  painter.setPen(text);
  painter.drawText(QRectF(target.left(), target.top() + pad / 2, target.width(), fm.height()),
                   Qt::AlignHCenter, fCaption);
  // A pen width of 0 is Qt's cosmetic one-pixel line, thin at any scale.
  painter.setPen(QPen(grid, 0, Qt::DotLine));
  for (double t : ay.ticks)
    painter.drawLine(QPointF(plot.left(), py(t)), QPointF(plot.right(), py(t)));
  for (double t : ax.ticks)
    painter.drawLine(QPointF(px(t), plot.top()), QPointF(px(t), plot.bottom()));
  painter.setPen(text);
  for (double t : ay.ticks) {
    painter.drawText(QRectF(target.left(), py(t) - fm.height() / 2, labelWidth + pad, fm.height()),
                     Qt::AlignRight | Qt::AlignVCenter, TickText(t, ay.Step()));
  }
  double widest = 0;
  for (double t : ax.ticks) widest = std::max(widest, fm.horizontalAdvance(TickText(t, ax.Step())));
  // The pixel distance between adjacent X ticks; the divisor is at least 1 when there is a single
  // tick.
  const double spacing =
      plot.width() / std::max<double>(1, static_cast<double>(ax.ticks.size()) - 1);
  // How many tick steps one label needs, with a text height of gap. For example, with widest 60,
  // height 15 and spacing 30, ceil(75/30) = 3, so every third tick is labelled.
  const auto every = static_cast<std::size_t>(std::ceil((widest + fm.height()) / spacing));
  // The step is at least 1, so the loop always advances.
  for (std::size_t i = 0; i < ax.ticks.size(); i += std::max<std::size_t>(every, 1)) {
    const QString label = TickText(ax.ticks[i], ax.Step());
    const double w = fm.horizontalAdvance(label);
    // Kept inside the chart at both ends.
    const double left = std::clamp(px(ax.ticks[i]) - w / 2, target.left(), target.right() - w - 1);
    painter.drawText(QRectF(left, plot.bottom() + pad / 2, w + 1, fm.height()), Qt::AlignCenter,
                     label);
  }
  painter.drawRect(plot);

  // A point on the frame is drawn whole.
  const double dot = std::max(5.0, fm.height() / 2);
  // Bars are clipped to the plot. Points may overhang the frame by one dot size, so a point on the
  // frame is drawn whole.
  painter.setClipRect(fKind == Kind::Histogram ? plot : plot.adjusted(-dot, -dot, dot, dot));
  if (fKind == Kind::Histogram) {
    QColor fill = series;
    fill.setAlpha(170);
    painter.setPen(QPen(series.darker(130), 0));
    painter.setBrush(fill);
    for (std::size_t i = 0; i < fBars.size(); ++i) {
      const double left = fBarLow + fBarWidth * static_cast<double>(i);
      // Each bar runs from its count down to the baseline py(0), between its data-unit edges.
      painter.drawRect(
          QRectF(QPointF(px(left), py(fBars[i])), QPointF(px(left + fBarWidth), py(0))));
    }
  } else {
    // Points as round dots; thousands of them cost one call.
    QPolygonF dots;
    constexpr std::size_t kEveryPoint = 4096;
    // Up to 4096 points are each mapped and drawn as they are.
    if (fPoints.size() <= kEveryPoint) {
      dots.reserve(static_cast<int>(fPoints.size()));
      for (const QPointF& p : fPoints) dots << QPointF(px(p.x()), py(p.y()));
    } else {
      // A million points would take seconds to draw, yet cover no more than every pixel: each
      // pixel's dot is drawn once.
      const auto w = static_cast<std::size_t>(plot.width()) + 1;
      const auto h = static_cast<std::size_t>(plot.height()) + 1;
      std::vector<bool> drawn(w * h);
      for (const QPointF& p : fPoints) {
        const double x = std::floor(px(p.x()) - plot.left()),
                     y = std::floor(py(p.y()) - plot.top());
        // Written as a negated test so that NaN coordinates, which fail every comparison, are
        // skipped along with points outside the plot.
        if (!(x >= 0 && y >= 0 && x < static_cast<double>(w) && y < static_cast<double>(h)))
          continue;
        const std::size_t at = static_cast<std::size_t>(y) * w + static_cast<std::size_t>(x);
        if (drawn[at]) continue;
        drawn[at] = true;
        // Each occupied pixel gets one dot at its centre.
        dots << QPointF(plot.left() + x + 0.5, plot.top() + y + 0.5);
      }
    }
    // A pen as wide as the dot with a round cap makes each point a disc.
    painter.setPen(QPen(series, dot, Qt::SolidLine, Qt::RoundCap));
    painter.drawPoints(dots);
    if (fCurve.size() > 1) {
      // The path starts at the first sample, and the loop then joins every sample in order.
      QPainterPath path(QPointF(px(fCurve.front().x()), py(fCurve.front().y())));
      for (const QPointF& p : fCurve) path.lineTo(px(p.x()), py(p.y()));
      // The curve uses a fixed colour 2 units wide, not a palette role.
      painter.setPen(QPen(QColor(0xc6, 0x28, 0x28), 2));
      painter.setBrush(Qt::NoBrush);
      painter.drawPath(path);
    }
  }
  painter.restore();
}

}  // namespace numora
