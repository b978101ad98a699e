#include "app/pages/StatisticsChart.h"

#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <algorithm>
#include <cmath>
#include <memory>

#include "app/platform/RegionalSettings.h"
#include "core/finance/ScheduleChart.h"
#include "core/text/OrvKitConvert.h"

namespace numora {

namespace {

constexpr int kCurveSteps = 200;

// Enough decimals to tell the ticks apart, grouped as the regional format does.
QString TickText(double value, double step) {
  const int decimals = std::clamp(static_cast<int>(-std::floor(std::log10(step) + 1e-9)), 0, 10);
  return ToQString(FloatToGroupedText(static_cast<Extended>(value), decimals, false));
}

struct Axis {
  std::vector<double> ticks;
  double low = 0, high = 1;
  double Step() const { return ticks.size() > 1 ? ticks[1] - ticks[0] : 1; }
};

Axis AxisOver(double low, double high, int maxTicks) {
  Axis a;
  a.ticks = NiceTicks(low, high, maxTicks);
  a.low = a.ticks.front();
  a.high = a.ticks.back();
  if (a.high <= a.low) a.high = a.low + 1;
  return a;
}

}  // namespace

TStatsChart::TStatsChart(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("StatsChart"));
  setAccessibleName(QStringLiteral("Chart"));
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

QSize TStatsChart::sizeHint() const {
  const int h = fontMetrics().height();
  return {h * 36, h * 16};
}

QSize TStatsChart::minimumSizeHint() const {
  const int h = fontMetrics().height();
  return {h * 20, h * 12};
}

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

void TStatsChart::ShowScatter(std::vector<QPointF> points, const std::optional<StatFit>& fit) {
  fKind = Kind::Scatter;
  fBars.clear();
  fPoints = std::move(points);
  fCurve.clear();
  fCaption = QStringLiteral("Y against X");
  if (fit && !fPoints.empty()) {
    const auto [lo, hi] = std::minmax_element(fPoints.begin(), fPoints.end(),
                                              [](QPointF a, QPointF b) { return a.x() < b.x(); });
    for (int i = 0; i <= kCurveSteps; ++i) {
      const double x = lo->x() + (hi->x() - lo->x()) * i / kCurveSteps;
      String error;
      if (const auto y = PredictY(*fit, x, error)) fCurve.emplace_back(x, static_cast<double>(*y));
    }
    fCaption += QStringLiteral(", fitted ") + ToQString(ModelFormula(fit->model));
  }
  update();
}

void TStatsChart::Clear() {
  fKind = Kind::None;
  fBars.clear();
  fPoints.clear();
  fCurve.clear();
  fCaption.clear();
  update();
}

std::function<void(QPainter&, const QRectF&)> TStatsChart::PaperDrawing(QSizeF& shape) const {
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
  copy->setPalette(copy->style()->standardPalette());
  // Laid out in units of about a screen pixel; the text a twelfth of an inch at any scale.
  static constexpr QSizeF kUnits(720, 405);
  shape = kUnits;
  return [copy](QPainter& painter, const QRectF& target) {
    painter.save();
    painter.translate(target.topLeft());
    painter.scale(target.width() / kUnits.width(), target.height() / kUnits.height());
    QFont font = painter.font();
    font.setPixelSize(12);
    painter.setFont(font);
    copy->Render(painter, QRectF(QPointF(0, 0), kUnits));
    painter.restore();
  };
}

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
    // A margin, so that no point sits on the frame.
    const double dx = x1 > x0 ? (x1 - x0) / 20 : std::max(std::fabs(x0) / 20, 1.0);
    const double dy = y1 > y0 ? (y1 - y0) / 20 : std::max(std::fabs(y0) / 20, 1.0);
    x0 -= dx;
    x1 += dx;
    y0 -= dy;
    y1 += dy;
  }
  // Grid lines a few letters apart; labels too wide for them go on every second or third.
  const int maxXTicks = std::max(4, static_cast<int>(target.width() / (fm.height() * 5)));
  int maxYTicks = std::max(2, static_cast<int>(target.height() / (fm.height() * 2.5)));
  // Counts are whole: no tick between two of them.
  if (fKind == Kind::Histogram) maxYTicks = std::clamp(static_cast<int>(y1) + 1, 2, maxYTicks);
  const Axis ax = AxisOver(x0, x1, maxXTicks);
  const Axis ay = AxisOver(y0, y1, maxYTicks);

  double labelWidth = 0;
  for (double t : ay.ticks)
    labelWidth = std::max(labelWidth, fm.horizontalAdvance(TickText(t, ay.Step())));
  const double pad = fm.height() / 2;
  const QRectF plot(target.left() + labelWidth + pad * 2, target.top() + fm.height() + pad * 2,
                    target.width() - labelWidth - pad * 4,
                    target.height() - fm.height() * 2 - pad * 4);
  if (plot.width() < 10 || plot.height() < 10) {
    painter.restore();
    return;
  }
  auto px = [&](double x) {
    return plot.left() + (x - ax.low) / (ax.high - ax.low) * plot.width();
  };
  auto py = [&](double y) {
    return plot.bottom() - (y - ay.low) / (ay.high - ay.low) * plot.height();
  };

  painter.setPen(text);
  painter.drawText(QRectF(target.left(), target.top() + pad / 2, target.width(), fm.height()),
                   Qt::AlignHCenter, fCaption);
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
  const double spacing =
      plot.width() / std::max<double>(1, static_cast<double>(ax.ticks.size()) - 1);
  const auto every = static_cast<std::size_t>(std::ceil((widest + fm.height()) / spacing));
  for (std::size_t i = 0; i < ax.ticks.size(); i += std::max<std::size_t>(every, 1)) {
    const QString label = TickText(ax.ticks[i], ax.Step());
    const double w = fm.horizontalAdvance(label);
    // Kept inside the chart at both ends.
    const double left = std::clamp(px(ax.ticks[i]) - w / 2, target.left(), target.right() - w - 1);
    painter.drawText(QRectF(left, plot.bottom() + pad / 2, w + 1, fm.height()), Qt::AlignCenter,
                     label);
  }
  painter.drawRect(plot);

  painter.setClipRect(plot);
  if (fKind == Kind::Histogram) {
    QColor fill = series;
    fill.setAlpha(170);
    painter.setPen(QPen(series.darker(130), 0));
    painter.setBrush(fill);
    for (std::size_t i = 0; i < fBars.size(); ++i) {
      const double left = fBarLow + fBarWidth * static_cast<double>(i);
      painter.drawRect(
          QRectF(QPointF(px(left), py(fBars[i])), QPointF(px(left + fBarWidth), py(0))));
    }
  } else {
    // Points as round dots; thousands of them cost one call.
    QPolygonF dots;
    dots.reserve(static_cast<int>(fPoints.size()));
    for (const QPointF& p : fPoints) dots << QPointF(px(p.x()), py(p.y()));
    painter.setPen(QPen(series, std::max(5.0, fm.height() / 2), Qt::SolidLine, Qt::RoundCap));
    painter.drawPoints(dots);
    if (fCurve.size() > 1) {
      QPainterPath path(QPointF(px(fCurve.front().x()), py(fCurve.front().y())));
      for (const QPointF& p : fCurve) path.lineTo(px(p.x()), py(p.y()));
      painter.setPen(QPen(QColor(0xc6, 0x28, 0x28), 2));
      painter.setBrush(Qt::NoBrush);
      painter.drawPath(path);
    }
  }
  painter.restore();
}

}  // namespace numora
