#pragma once

#include <QPointF>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "core/stats/Statistics.h"

namespace numora {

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

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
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
