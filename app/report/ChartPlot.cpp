#include "app/report/ChartPlot.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QBuffer>
#include <QCategoryAxis>
#include <QChart>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QHelpEvent>
#include <QImage>
#include <QLegend>
#include <QLineSeries>
#include <QPainter>
#include <QPalette>
#include <QResizeEvent>
#include <QStackedBarSeries>
#include <QSvgGenerator>
#include <QToolTip>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

#include "app/platform/Colors.h"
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

// Money ticks in the user's number format, with the decimals their step needs.
QCategoryAxis* MoneyAxis(double low, double high) {
  auto* axis = new QCategoryAxis;
  // A loan paid to within cents ends a hair below zero: no axis step for that.
  if (low < 0 && high > 0 && -low < high * 0.01) low = 0;
  // Few enough that the labels fit a short plot; more would be elided to "...".
  const std::vector<double> ticks = NiceTicks(low, high, 5);
  const double step = ticks.size() > 1 ? ticks[1] - ticks[0] : 1;
  const int decimals = step >= 1 ? 0 : static_cast<int>(std::ceil(-std::log10(step) - 1e-9));
  axis->setStartValue(ticks.front());
  for (double t : ticks) axis->append(ToQString(FloatToGroupedText(t, decimals, false)), t);
  axis->setRange(ticks.front(), ticks.back());
  axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
  return axis;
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
  return look;
}

TChartPlot::TChartPlot(QObject* parent)
    : QObject(parent), fScene(std::make_unique<QGraphicsScene>()) {}

TChartPlot::~TChartPlot() {
  Clear();
}

void TChartPlot::Clear() {
  delete fBalanceChart;
  delete fBarChart;
  fBalanceChart = fBarChart = nullptr;
  fLine = nullptr;
  fBars = nullptr;
  fReducedWidth = -1;
}

void TChartPlot::StyleChart(QChart* chart, const ChartLook& look) const {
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

void TChartPlot::SetData(ScheduleChart data, int decimals, const ChartLook& look) {
  Clear();
  fData = std::move(data);
  fDecimals = decimals;
  fScene->setBackgroundBrush(look.background);
  BuildBalanceChart(look);
  BuildBarChart(look);
  Resize(fSize);
}

void TChartPlot::BuildBalanceChart(const ChartLook& look) {
  fBalanceChart = new QChart;
  fBalanceChart->setObjectName(QStringLiteral("BalanceChart"));
  fLine = new QLineSeries;
  fLine->setName(ToQString(fData.balanceName));
  QPen pen(look.series[0]);
  pen.setWidthF(2);
  fLine->setPen(pen);
  fBalanceChart->addSeries(fLine);

  auto* x = new QValueAxis;
  x->setTitleText(QStringLiteral("Period"));
  x->setLabelFormat(QStringLiteral("%.0f"));
  x->setRange(0, std::max(1, fData.periods));
  x->applyNiceNumbers();
  x->setRange(0, std::max(1, fData.periods));
  const auto [low, high] = std::minmax_element(fData.balance.begin(), fData.balance.end());
  const bool any = !fData.balance.empty();
  QCategoryAxis* y = MoneyAxis(any ? std::min(0.0, static_cast<double>(low->Value())) : 0,
                               any ? static_cast<double>(high->Value()) : 1);
  y->setTitleText(QStringLiteral("Amount"));
  fBalanceChart->addAxis(x, Qt::AlignBottom);
  fBalanceChart->addAxis(y, Qt::AlignLeft);
  fLine->attachAxis(x);
  fLine->attachAxis(y);
  StyleChart(fBalanceChart, look);
  fScene->addItem(fBalanceChart);

  connect(fLine, &QLineSeries::hovered, this, [this](const QPointF& point, bool state) {
    if (state) {
      HoverBalance(qRound(point.x()));
    } else {
      SetTip(QString());
    }
  });
}

void TChartPlot::BuildBarChart(const ChartLook& look) {
  fBarChart = new QChart;
  fBarChart->setObjectName(QStringLiteral("BarChart"));
  fBars = new QStackedBarSeries;
  fBars->setBarWidth(0.8);
  double low = 0, high = 0;
  std::vector<double> up(static_cast<std::size_t>(fData.BarCount())), down(up.size());
  for (std::size_t p = 0; p < fData.parts.size(); ++p) {
    auto* set = new QBarSet(ToQString(fData.partNames[p]));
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
  auto* x = new QBarCategoryAxis;
  QStringList labels;
  for (int b = 0; b < fData.BarCount(); ++b) labels.append(ToQString(fData.BarLabel(b)));
  x->append(labels);
  x->setTitleText(ToQString(fData.UnitName()));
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

void TChartPlot::Resize(const QSizeF& size) {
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
}

void TChartPlot::ReduceLine() {
  const int width = std::max(1, qFloor(fBalanceChart->plotArea().width()));
  if (width == fReducedWidth) return;
  fReducedWidth = width;
  QList<QPointF> points;
  const std::vector<ChartPoint> reduced = ReducePoints(fData.balance, width);
  points.reserve(static_cast<qsizetype>(reduced.size()));
  for (const ChartPoint& p : reduced)
    points.append(QPointF(p.index, static_cast<double>(p.value.Value())));
  fLine->replace(points);
}

void TChartPlot::Render(QPainter& painter, const QRectF& target) {
  fScene->render(&painter, target, QRectF(QPointF(0, 0), fSize));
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

QByteArray ChartImageBytes(TChartPlot& plot, const QSizeF& size, bool svg) {
  const QSizeF shown = plot.Size();
  plot.Resize(size);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  const QRectF target(QPointF(0, 0), size);
  if (svg) {
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(size.toSize());
    generator.setViewBox(target);
    generator.setTitle(ToQString(plot.Data().balanceName));
    QPainter painter(&generator);
    plot.Render(painter, target);
  } else {
    // Twice the pixels, so that the image stays sharp when it is printed or zoomed.
    QImage image((size * 2).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(2);
    image.fill(plot.Scene()->backgroundBrush().color());
    {
      QPainter painter(&image);
      painter.setRenderHint(QPainter::Antialiasing);
      plot.Render(painter, target);
    }
    image.save(&buffer, "PNG");
  }
  plot.Resize(shown);
  return bytes;
}

}  // namespace numora
