#pragma once

// TQtChartPlot: the schedule's chart drawn with Qt Charts, in the extras module.

#include <memory>
#include <vector>

#include "app/report/ChartPlot.h"

class QAbstractAxis;
class QCategoryAxis;
class QChart;
class QLineSeries;
class QStackedBarSeries;

namespace numora {

class TQtChartPlot : public TChartPlot {
 public:
  explicit TQtChartPlot(QObject* parent = nullptr);
  ~TQtChartPlot() override;

  void SetData(ScheduleChart data, int decimals, const ChartLook& look) override;
  void Resize(const QSizeF& size) override;
  void Render(QPainter& painter, const QRectF& target) override;
  QGraphicsScene* Scene() const override { return fScene.get(); }
  QByteArray ImageBytes(const QSizeF& size, bool svg) override;

  QChart* BalanceChart() const { return fBalanceChart; }
  QChart* BarChart() const { return fBarChart; }
  QLineSeries* BalanceSeries() const { return fLine; }
  // The kept scenarios' balances, in the order of the data's overlays.
  const std::vector<QLineSeries*>& OverlaySeries() const { return fOverlayLines; }
  // The yearly rate in steps, when it changes; null otherwise.
  QLineSeries* RateSeries() const { return fRateLine; }
  QStackedBarSeries* BarSeries() const { return fBars; }
  QCategoryAxis* BarAxis() const { return fBarAxis; }

 private:
  void Clear();
  void BuildBalanceChart(const ChartLook& look);
  void BuildBarChart(const ChartLook& look);
  void AddRateSteps(QAbstractAxis* periods, const ChartLook& look);
  void StyleChart(QChart* chart, const ChartLook& look) const;
  void ReduceLine();
  // Labels every bar, or every k-th where not all fit the plot's width whole.
  void LabelBars();

  std::unique_ptr<QGraphicsScene> fScene;
  QChart* fBalanceChart = nullptr;
  QChart* fBarChart = nullptr;
  QLineSeries* fLine = nullptr;
  std::vector<QLineSeries*> fOverlayLines;
  QLineSeries* fRateLine = nullptr;
  QStackedBarSeries* fBars = nullptr;
  int fReducedWidth = -1;
  QCategoryAxis* fBarAxis = nullptr;
  int fBarLabelStep = 0;  // the bars labelled are every step-th; 0 before the first layout
};

}  // namespace numora
