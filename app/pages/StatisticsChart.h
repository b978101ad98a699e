#pragma once

#include <QPointF>
#include <QWidget>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "core/stats/Statistics.h"

class QFontMetricsF;

namespace numora {

// An axis of the chart: its ticks, from the first to the last.
struct ChartAxis {
  std::vector<double> ticks;
  double low = 0, high = 1;
  double Step() const { return ticks.size() > 1 ? ticks[1] - ticks[0] : 1; }
};

// The Statistics page's chart, drawn directly: a histogram of X for one variable, the points
// and the fitted curve for two. Axis labels are in the regional number format.
class TStatsChart : public QWidget {
  Q_OBJECT
 public:
  explicit TStatsChart(QWidget* parent = nullptr);

  void ShowHistogram(const StatHistogram& histogram);
  // `fit` draws its curve across the points' X.
  void ShowScatter(std::vector<QPointF> points, const std::optional<StatFit>& fit);
  void Clear();

  int BarCount() const { return static_cast<int>(fBars.size()); }
  int PointCount() const { return static_cast<int>(fPoints.size()); }
  bool HasCurve() const { return fCurve.size() > 1; }
  // The chart drawn into `target` (the page's image, paper).
  void Render(QPainter& painter, const QRectF& target) const;
  bool IsEmpty() const { return fKind == Kind::None; }
  // The chart as it is now, for paper: in the standard colours, drawn with a font of its own
  // scaled to the rectangle, so that it reads the same at any resolution; none when empty.
  std::function<void(QPainter&, const QRectF&)> PaperDrawing(QSizeF& shape) const;

  // The span of an axis as the chart is now drawn: round values at or just beyond the data.
  std::pair<double, double> AxisRange(Qt::Orientation orientation) const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::pair<ChartAxis, ChartAxis> Axes(const QRectF& target, const QFontMetricsF& fm) const;
  enum class Kind { None, Histogram, Scatter };
  Kind fKind = Kind::None;
  // In data units: the bars' left edge and width, the points and the curve.
  double fBarLow = 0, fBarWidth = 1;
  std::vector<double> fBars;
  std::vector<QPointF> fPoints;
  std::vector<QPointF> fCurve;
  QString fCaption;
};

}  // namespace numora
