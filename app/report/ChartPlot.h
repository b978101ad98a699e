#pragma once

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QGraphicsView>
#include <QObject>
#include <QSizeF>
#include <QString>
#include <vector>

#include "core/finance/ScheduleChart.h"

class QGraphicsScene;
class QPainter;
class QPalette;

namespace numora {

// The colours a chart is drawn in.
struct ChartLook {
  QColor background;
  QColor text;
  QColor grid;
  std::vector<QColor> series;    // the balance line, then the bars' parts bottom first
  std::vector<QColor> overlays;  // the kept scenarios' lines
  QFont font;
};
// The schedule grid's colours of the settings ("Grid Color", "Grid Font Color"), read through
// `palette` for system colours, with series colours that stand out on that background.
ChartLook ScreenChartLook(const QPalette& palette, const QFont& font);
// Black on white, for paper.
ChartLook PaperChartLook(const QFont& font);

// A schedule's chart: the balance line above, the stacked bars below, both in one scene so
// that they are shown, saved and printed together. Drawn by the chart library in the extras
// module (MakeChartPlot); what hovering shows is worked out here.
class TChartPlot : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;

  virtual void SetData(ScheduleChart data, int decimals, const ChartLook& look) = 0;
  const ScheduleChart& Data() const { return fData; }
  // Lays both charts out in `size` and gives the line as many points as the plot's width
  // can show.
  virtual void Resize(const QSizeF& size) = 0;
  QSizeF Size() const { return fSize; }
  virtual void Render(QPainter& painter, const QRectF& target) = 0;
  virtual QGraphicsScene* Scene() const = 0;
  // The plot as a file's bytes, `size` in pixels: SVG when `svg`, else PNG.
  virtual QByteArray ImageBytes(const QSizeF& size, bool svg) = 0;

  // The tip hovering showed last.
  const QString& LastTip() const { return fLastTip; }
  // What hovering the balance point `index` or the bar `bar` shows.
  void HoverBalance(int index);
  void HoverBar(int bar);

 Q_SIGNALS:
  // What hovering shows changed; empty once nothing is hovered.
  void TipChanged(const QString& tip);

 protected:
  void SetTip(const QString& tip);

  ScheduleChart fData;
  int fDecimals = 2;
  QSizeF fSize{960, 640};

 private:
  QString fLastTip;
};

// A plot from the extras module, owned by `parent` when it is given. Throws Error when the
// module cannot be loaded.
TChartPlot* MakeChartPlot(QObject* parent = nullptr);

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

}  // namespace numora
