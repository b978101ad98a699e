/*
 * Draws a schedule as two Qt Charts stacked in one graphics scene: a balance line chart in the top
 * half and a stacked bar chart of the schedule's parts in the bottom half. The balance chart can
 * also carry dashed overlay scenarios and, when rates are given, a stepped rate line on a
 * right-hand axis. SetData drops the old charts, builds both new ones and then calls Resize.
 * Resize lays the charts out at once, thins the lines to the plot's pixel width (ReduceLine) and
 * chooses which bars get labels (LabelBars). Both of those cache the width or step they last used,
 * so a repeat at the same size does no work. ImageBytes resizes to the requested size, renders SVG
 * or a double-resolution PNG, then restores the size shown on screen.
 */
#include "app/extras/QtChartPlot.h"

#include <QBarSet>
#include <QBuffer>
#include <QCategoryAxis>
#include <QChart>
#include <QFontMetricsF>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QImage>
#include <QLegend>
#include <QLineSeries>
#include <QPainter>
#include <QStackedBarSeries>
#include <QSvgGenerator>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

#include "app/platform/RegionalSettings.h"
#include "core/dates/OrvKitDateTime.h"

namespace numora {

namespace {

// Money ticks in the user's number format, with the decimals their step needs.
QCategoryAxis* MoneyAxis(double low, double high) {
  // The first and last ticks set the axis range, so the axis always starts and ends on a labelled
  // value.
  auto* axis = new QCategoryAxis;
  // A loan paid to within cents ends a hair below zero: no axis step for that.
  if (low < 0 && high > 0 && -low < high * 0.01) low = 0;
  // Few enough that the labels fit a short plot; more would be elided to "...".
  const std::vector<double> ticks = NiceTicks(low, high, 5);
  const double step = ticks.size() > 1 ? ticks[1] - ticks[0] : 1;
  // Decimals follow the step. A step of 0.05 gives -log10 = 1.301, which rounds up to 2 decimals.
  // The 1e-9 keeps a step of 0.1 at 1 decimal where its log comes out a hair above 1.
  const int decimals = step >= 1 ? 0 : static_cast<int>(std::ceil(-std::log10(step) - 1e-9));
  axis->setStartValue(ticks.front());
  for (double t : ticks) axis->append(ToQString(FloatToGroupedText(t, decimals, false)), t);
  axis->setRange(ticks.front(), ticks.back());
  // Labels sit on their tick value rather than centred between two category bounds.
  axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
  return axis;
}

// Period ticks from 0 to `periods`, thousands grouped as the amounts are; on a dated
// schedule a tick shows its period's date.
QCategoryAxis* PeriodAxis(int periods, const std::vector<DateValue>& dates) {
  // The axis spans at least one period, so an empty schedule still has a range.
  auto* axis = new QCategoryAxis;
  const int high = std::max(1, periods);
  axis->setStartValue(0);
  for (double t : NiceTicks(0, high, 5)) {
    if (t > high) break;
    if (t != std::floor(t)) continue;  // a period is whole: no "0.5" under two periods
    const auto period = static_cast<std::size_t>(t);
    // On a dated schedule, period 0 and ticks past the last date get no label. Without dates,
    // every whole tick shows its number.
    if (period > 0 && period < dates.size()) {
      axis->append(ToQString(DateToText(dates[period])), t);
    } else if (dates.empty()) {
      axis->append(ToQString(FloatToGroupedText(t, 0, false)), t);
    }
  }
  axis->setRange(0, high);
  axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
  return axis;
}

}  // namespace

// Only the scene exists at first; the charts are made by SetData.
TQtChartPlot::TQtChartPlot(QObject* parent)
    : TChartPlot(parent), fScene(std::make_unique<QGraphicsScene>()) {}

// The charts are deleted here while the scene is still alive, since members are destroyed only
// after this body.
TQtChartPlot::~TQtChartPlot() {
  Clear();
}

// Deleting a chart deletes the series and axes it owns, so the other pointers are only reset. A
// width of -1 forces the next ReduceLine to rebuild the points.
void TQtChartPlot::Clear() {
  delete fBalanceChart;
  delete fBarChart;
  fBalanceChart = fBarChart = nullptr;
  fLine = nullptr;
  fOverlayLines.clear();
  fRateLine = nullptr;
  fBars = nullptr;
  fBarAxis = nullptr;
  fReducedWidth = -1;
}

// Only axes already added are styled, so each chart calls this after its addAxis calls.
void TQtChartPlot::StyleChart(QChart* chart, const ChartLook& look) const {
  chart->setBackgroundBrush(look.background);
  chart->setBackgroundPen(Qt::NoPen);
  chart->setBackgroundRoundness(0);
  chart->setMargins(QMargins(4, 4, 4, 4));
  chart->legend()->setAlignment(Qt::AlignTop);
  chart->legend()->setLabelColor(look.text);
  chart->legend()->setFont(look.font);
  QFont bold = look.font;
  bold.setBold(true);
  for (QAbstractAxis* axis : chart->axes()) {
    axis->setLabelsColor(look.text);
    axis->setLabelsFont(look.font);
    axis->setTitleBrush(look.text);
    axis->setTitleFont(bold);
    axis->setLinePenColor(look.grid);
    axis->setGridLineColor(look.grid);
  }
}

// Resizing to the last size lays out the new charts at once and fills in their points and bar
// labels.
void TQtChartPlot::SetData(ScheduleChart data, int decimals, const ChartLook& look) {
  Clear();
  fData = std::move(data);
  fDecimals = decimals;
  fScene->setBackgroundBrush(look.background);
  BuildBalanceChart(look);
  BuildBarChart(look);
  Resize(fSize);
}

void TQtChartPlot::BuildBalanceChart(const ChartLook& look) {
  fBalanceChart = new QChart;
  fBalanceChart->setObjectName(QStringLiteral("BalanceChart"));
  fLine = new QLineSeries;
  fLine->setName(ToQString(fData.balanceName));
  QPen pen(look.series[0]);
  pen.setWidthF(2);
  fLine->setPen(pen);
  fBalanceChart->addSeries(fLine);
  // Kept scenarios dashed over it, each in a colour of its own.
  for (std::size_t i = 0; i < fData.overlays.size(); ++i) {
    auto* line = new QLineSeries;
    line->setName(ToQString(fData.overlays[i].name));
    // Overlay colours cycle: with three colours, the fourth overlay reuses the first.
    QPen dashed(look.overlays[i % look.overlays.size()]);
    dashed.setWidthF(1.5);
    dashed.setStyle(Qt::DashLine);
    line->setPen(dashed);
    fBalanceChart->addSeries(line);
    fOverlayLines.push_back(line);
  }

  // The period axis is stretched to the longest overlay; an overlay of 61 balances makes it at
  // least 60 periods long.
  int periods = fData.periods;
  bool any = false;
  double low = 0, high = 0;
  // The first value seeds both low and high; after that they only widen.
  auto span = [&](const std::vector<Currency>& balance) {
    for (const Currency& c : balance) {
      const auto v = static_cast<double>(c.Value());
      low = any ? std::min(low, v) : v;
      high = any ? std::max(high, v) : v;
      any = true;
    }
  };
  span(fData.balance);
  for (const ChartOverlay& o : fData.overlays) {
    span(o.balance);
    periods = std::max(periods, static_cast<int>(o.balance.size()) - 1);
  }
  QCategoryAxis* x = PeriodAxis(periods, fData.dates);
  x->setTitleText(fData.dates.empty() ? QStringLiteral("Period") : QStringLiteral("Payment Date"));
  // The money axis always includes 0. With no values at all it runs from 0 to 1.
  QCategoryAxis* y = MoneyAxis(any ? std::min(0.0, low) : 0, any ? high : 1);
  y->setTitleText(QStringLiteral("Amount"));
  fBalanceChart->addAxis(x, Qt::AlignBottom);
  fBalanceChart->addAxis(y, Qt::AlignLeft);
  fLine->attachAxis(x);
  fLine->attachAxis(y);
  for (QLineSeries* line : fOverlayLines) {
    line->attachAxis(x);
    line->attachAxis(y);
  }
  // The rate line is added after the period axis exists, because it attaches to that axis.
  if (!fData.rates.empty()) AddRateSteps(x, look);
  StyleChart(fBalanceChart, look);
  fScene->addItem(fBalanceChart);

  // The hovered x is rounded to the nearest period; leaving the line clears the tip.
  connect(fLine, &QLineSeries::hovered, this, [this](const QPointF& point, bool state) {
    if (state) {
      HoverBalance(qRound(point.x()));
    } else {
      SetTip(QString());
    }
  });
}

void TQtChartPlot::AddRateSteps(QAbstractAxis* periods, const ChartLook& look) {
  fRateLine = new QLineSeries;
  fRateLine->setName(QStringLiteral("Yearly Rate %"));
  // Dashed in the text's colour: apart from the balance and the bars' parts.
  QPen pen(look.text);
  pen.setWidthF(1.5);
  pen.setStyle(Qt::DashLine);
  fRateLine->setPen(pen);
  // A step at each change: the rate of period i holds from i - 1 to i.
  QList<QPointF> points;
  double low = fData.rates.front(), high = low;
  // Trace with rates {r0, 5, 5, 6}: i=1 adds (0,5), i=2 adds nothing, i=3 adds (2,5) then (2,6),
  // and the end adds (3,6). rates[0] seeds low and high but is never a point.
  for (std::size_t i = 1; i < fData.rates.size(); ++i) {
    const double rate = fData.rates[i];
    if (points.isEmpty() || points.back().y() != rate) {
      if (!points.isEmpty()) points.append(QPointF(static_cast<double>(i) - 1, points.back().y()));
      points.append(QPointF(static_cast<double>(i) - 1, rate));
    }
    low = std::min(low, rate);
    high = std::max(high, rate);
  }
  points.append(QPointF(static_cast<double>(fData.rates.size()) - 1, points.back().y()));
  fRateLine->replace(points);
  fBalanceChart->addSeries(fRateLine);
  // The rate axis starts at 0 or at the lowest rate if that is negative. It uses the same decimal
  // rule as MoneyAxis, and without grid lines its ticks do not cross the money grid.
  const std::vector<double> ticks = NiceTicks(std::min(0.0, low), high, 5);
  auto* axis = new QCategoryAxis;
  axis->setStartValue(ticks.front());
  const double step = ticks.size() > 1 ? ticks[1] - ticks[0] : 1;
  const int decimals = step >= 1 ? 0 : static_cast<int>(std::ceil(-std::log10(step) - 1e-9));
  for (double t : ticks) {
    axis->append(ToQString(FloatToGroupedText(t, decimals, false)) + QStringLiteral("%"), t);
  }
  axis->setRange(ticks.front(), ticks.back());
  axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
  axis->setGridLineVisible(false);
  axis->setTitleText(QStringLiteral("Yearly Rate"));
  fBalanceChart->addAxis(axis, Qt::AlignRight);
  fRateLine->attachAxis(periods);
  fRateLine->attachAxis(axis);
}

// Positive parts stack up and negative parts stack down. A bar with parts 300, -50 and 200 reaches
// 500 up and -50 down, and high and low track the tallest and deepest stacks.
void TQtChartPlot::BuildBarChart(const ChartLook& look) {
  fBarChart = new QChart;
  fBarChart->setObjectName(QStringLiteral("BarChart"));
  fBars = new QStackedBarSeries;
  fBars->setBarWidth(0.8);
  double low = 0, high = 0;
  std::vector<double> up(static_cast<std::size_t>(fData.BarCount())), down(up.size());
  for (std::size_t p = 0; p < fData.parts.size(); ++p) {
    auto* set = new QBarSet(ToQString(fData.partNames[p]));
    // Colours start one past series[0], so the first part does not share the balance line's
    // colour.
    const QColor colour = look.series[(p + 1) % look.series.size()];
    set->setColor(colour);
    set->setBorderColor(colour);
    QList<qreal> values;
    values.reserve(static_cast<qsizetype>(fData.parts[p].size()));
    for (std::size_t b = 0; b < fData.parts[p].size(); ++b) {
      const auto v = static_cast<double>(fData.parts[p][b].Value());
      values.append(v);
      (v >= 0 ? up[b] : down[b]) += v;
      high = std::max(high, up[b]);
      low = std::min(low, down[b]);
    }
    set->append(values);
    fBars->append(set);
  }
  fBarChart->addSeries(fBars);
  // Bar b stands at b; its label is set once the plot's width is known (LabelBars).
  auto* x = new QCategoryAxis;
  // The range -0.5 to count-0.5 centres each bar on its whole index; 12 bars span -0.5 to 11.5.
  x->setStartValue(-0.5);
  x->setRange(-0.5, std::max(1, fData.BarCount()) - 0.5);
  x->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
  x->setGridLineVisible(false);
  x->setTitleText(ToQString(fData.UnitName()));
  fBarAxis = x;
  // A step of 0 never matches a real step, so the next LabelBars always sets the labels.
  fBarLabelStep = 0;
  // When every part is zero, high equals low and the axis runs from low to low+1.
  QCategoryAxis* y = MoneyAxis(low, high > low ? high : low + 1);
  y->setTitleText(QStringLiteral("Amount"));
  fBarChart->addAxis(x, Qt::AlignBottom);
  fBarChart->addAxis(y, Qt::AlignLeft);
  fBars->attachAxis(x);
  fBars->attachAxis(y);
  StyleChart(fBarChart, look);
  fScene->addItem(fBarChart);

  connect(fBars, &QStackedBarSeries::hovered, this, [this](bool state, int index, QBarSet*) {
    if (state) {
      HoverBar(index);
    } else {
      SetTip(QString());
    }
  });
}

// The scene rect follows the size even before any data is set. The height is split evenly between
// the two charts.
void TQtChartPlot::Resize(const QSizeF& size) {
  fSize = size;
  fScene->setSceneRect(QRectF(QPointF(0, 0), size));
  if (!fBalanceChart) return;
  const qreal half = size.height() / 2;
  fBalanceChart->setGeometry(QRectF(0, 0, size.width(), half));
  fBarChart->setGeometry(QRectF(0, half, size.width(), size.height() - half));
  // Laid out now rather than on the next event, so that the plot's width is known for the
  // points and an image rendered at once has the new size.
  for (QChart* chart : {fBalanceChart, fBarChart}) {
    chart->layout()->invalidate();
    chart->layout()->activate();
  }
  ReduceLine();
  LabelBars();
}

// Steps are tried as 1, 2, 5, 10, 20, 50 and so on; step >= bars ends the search. Example: 60
// bars, width 600, labels 40 wide. Step 5 gives 600/13-12 = 34.2, too narrow; step 10 gives
// 600/7-12 = 73.7, so 10 is chosen.
static int BarLabelStep(int bars, qreal width, qreal labelWidth) {
  // Qt Charts gives each label the axis' width shared among its labels and one more, less
  // some padding, and elides what does not fit.
  constexpr qreal kPadding = 12;
  static constexpr int kSteps[] = {1, 2, 5};
  for (int scale = 1;; scale *= 10) {
    for (int s : kSteps) {
      const int step = s * scale;
      const int labels = bars / step;
      if (step >= bars || width / (labels + 1) - kPadding >= labelWidth) return step;
    }
  }
}

// The widest label is measured in the axis' own font. If the step is unchanged the labels are left
// as they are, so resizes that keep the step do not rebuild them.
void TQtChartPlot::LabelBars() {
  const int bars = fData.BarCount();
  if (!fBarAxis || bars == 0) return;
  const QFontMetricsF metrics(fBarAxis->labelsFont());
  qreal widest = 0;
  for (int b = 0; b < bars; ++b)
    widest = std::max(widest, metrics.horizontalAdvance(ToQString(fData.BarLabel(b))));
  const int step = BarLabelStep(bars, fBarChart->plotArea().width(), widest);
  if (step == fBarLabelStep) return;
  fBarLabelStep = step;
  for (const QString& label : fBarAxis->categoriesLabels()) fBarAxis->remove(label);
  // Every step-th bar from the step-th on (1, 2, 3... or 5, 10, 15...), as charts count.
  for (int b = step - 1; b < bars; b += step) fBarAxis->append(ToQString(fData.BarLabel(b)), b);
  // Lays out the new labels now, before a render that may follow at once.
  fBarChart->layout()->activate();
}

// Widths are whole pixels and at least 1. Each balance is rebuilt from ReducePoints for that
// width, and the overlays use the same width.
void TQtChartPlot::ReduceLine() {
  const int width = std::max(1, qFloor(fBalanceChart->plotArea().width()));
  if (width == fReducedWidth) return;
  fReducedWidth = width;
  auto reduce = [width](QLineSeries* line, const std::vector<Currency>& balance) {
    QList<QPointF> points;
    const std::vector<ChartPoint> reduced = ReducePoints(balance, width);
    points.reserve(static_cast<qsizetype>(reduced.size()));
    for (const ChartPoint& p : reduced)
      points.append(QPointF(p.index, static_cast<double>(p.value.Value())));
    line->replace(points);
  };
  reduce(fLine, fData.balance);
  for (std::size_t i = 0; i < fOverlayLines.size(); ++i)
    reduce(fOverlayLines[i], fData.overlays[i].balance);
}

// The scene at its current size is scaled into the target rectangle.
void TQtChartPlot::Render(QPainter& painter, const QRectF& target) {
  fScene->render(&painter, target, QRectF(QPointF(0, 0), fSize));
}

// The charts are laid out at the image size so the image matches it, then laid out again at the
// size shown.
QByteArray TQtChartPlot::ImageBytes(const QSizeF& size, bool svg) {
  const QSizeF shown = fSize;
  Resize(size);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  const QRectF target(QPointF(0, 0), size);
  if (svg) {
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(size.toSize());
    generator.setViewBox(target);
    generator.setTitle(ToQString(fData.balanceName));
    QPainter painter(&generator);
    Render(painter, target);
  } else {
    // Twice the pixels, so that the image stays sharp when it is printed or zoomed.
    QImage image((size * 2).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(2);
    // The image is filled with the scene's background before painting, since a new QImage's pixels
    // are uninitialised.
    image.fill(fScene->backgroundBrush().color());
    {
      // The painter ends at the close of this block, before the image is saved.
      QPainter painter(&image);
      painter.setRenderHint(QPainter::Antialiasing);
      Render(painter, target);
    }
    image.save(&buffer, "PNG");
  }
  Resize(shown);
  return bytes;
}

}  // namespace numora
