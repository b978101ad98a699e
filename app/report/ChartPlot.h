#pragma once

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QGraphicsView>
#include <QObject>
#include <QSizeF>
#include <memory>
#include <vector>

#include "core/finance/ScheduleChart.h"

class QChart;
class QGraphicsScene;
class QLineSeries;
class QPainter;
class QPalette;
class QStackedBarSeries;

namespace numora {

// The colours a chart is drawn in.
struct ChartLook {
  QColor background;
  QColor text;
  QColor grid;
  std::vector<QColor> series;  // the balance line, then the bars' parts bottom first
  QFont font;
};
// The schedule grid's colours of the settings ("Grid Color", "Grid Font Color"), read through
// `palette` for system colours, with series colours that stand out on that background.
ChartLook ScreenChartLook(const QPalette& palette, const QFont& font);
// Black on white, for paper.
ChartLook PaperChartLook(const QFont& font);

// A schedule's chart: the balance line above, the stacked bars below, both in one scene so
// that they are shown, saved and printed together.
class TChartPlot : public QObject {
  Q_OBJECT
 public:
  explicit TChartPlot(QObject* parent = nullptr);
  ~TChartPlot() override;

  void SetData(ScheduleChart data, int decimals, const ChartLook& look);
  const ScheduleChart& Data() const { return fData; }
  // Lays both charts out in `size` and gives the line as many points as the plot's width
  // can show.
  void Resize(const QSizeF& size);
  QSizeF Size() const { return fSize; }
  void Render(QPainter& painter, const QRectF& target);

  QGraphicsScene* Scene() const { return fScene.get(); }
  QChart* BalanceChart() const { return fBalanceChart; }
  QChart* BarChart() const { return fBarChart; }
  QLineSeries* BalanceSeries() const { return fLine; }
  QStackedBarSeries* BarSeries() const { return fBars; }
  // The tip hovering showed last.
  const QString& LastTip() const { return fLastTip; }
  // What hovering the balance point `index` or the bar `bar` shows.
  void HoverBalance(int index);
  void HoverBar(int bar);

 Q_SIGNALS:
  // What hovering shows changed; empty once nothing is hovered.
  void TipChanged(const QString& tip);

 private:
  void Clear();
  void BuildBalanceChart(const ChartLook& look);
  void BuildBarChart(const ChartLook& look);
  void StyleChart(QChart* chart, const ChartLook& look) const;
  void ReduceLine();
  void SetTip(const QString& tip);

  std::unique_ptr<QGraphicsScene> fScene;
  ScheduleChart fData;
  int fDecimals = 2;
  QSizeF fSize{960, 640};
  QChart* fBalanceChart = nullptr;
  QChart* fBarChart = nullptr;
  QLineSeries* fLine = nullptr;
  QStackedBarSeries* fBars = nullptr;
  int fReducedWidth = -1;
  QString fLastTip;
};

// Shows a plot, filling its space, and the tip of what the mouse rests on.
class TChartView : public QGraphicsView {
  Q_OBJECT
 public:
  explicit TChartView(QWidget* parent = nullptr);
  void SetPlot(TChartPlot* plot);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool viewportEvent(QEvent* event) override;

 private:
  void FitPlot();
  TChartPlot* fPlot = nullptr;
};

// The plot as a file's bytes, `size` in pixels: SVG when `svg`, else PNG.
QByteArray ChartImageBytes(TChartPlot& plot, const QSizeF& size, bool svg);

}  // namespace numora
