// The Chart tab of the Loans page for 100,000 periods: from choosing the tab to the chart built
// and painted (target under 150 ms), and the memory it adds (target under 30 MB).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QLineSeries>
#include <QMessageBox>
#include <QTabWidget>
#include <cstdio>

#include "app/controls/OrvKitSpinEdit.h"
#include "app/extras/QtChartPlot.h"
#include "app/pages/Loans.h"
#include "app/platform/MessageBox.h"
#include "bench/GuiBenchMain.h"

#include <QChart>

namespace {

using numora::TLoanForm;
constexpr int kChartTab = 2;

// A line of /proc/self/status in megabytes ("VmRSS", "VmHWM").
double StatusMB(const char* key) {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : status.readAll().split('\n')) {
    if (line.startsWith(key)) {
      const QList<QByteArray> parts = line.simplified().split(' ');
      return parts.size() > 1 ? parts[1].toDouble() / 1024 : 0;  // kB
    }
  }
  return 0;
}

std::unique_ptr<TLoanForm> MakePage(int periods) {
  auto page = std::make_unique<TLoanForm>();
  page->resize(1200, 800);
  page->show();
  QApplication::processEvents();
  page->Periods->SetValue(periods);
  page->ComputeBtnClick();
  return page;
}

// The first time: a new page, its chart never built. The memory is that of the first chart
// the process builds; the later ones reuse what it freed.
void BM_FirstChart(benchmark::State& state) {
  bool first = true;
  for (auto _ : state) {
    state.PauseTiming();
    auto page = MakePage(100000);
    const double rss = StatusMB("VmRSS:");
    const double hwm = StatusMB("VmHWM:");
    state.ResumeTiming();
    page->PC->setCurrentIndex(kChartTab);
    page->ChartView->repaint();
    state.PauseTiming();
    QApplication::processEvents();
    const auto* plot = static_cast<const numora::TQtChartPlot*>(page->ChartPlot());
    state.counters["points"] = plot->BalanceSeries()->count();
    state.counters["plot_px"] = plot->BalanceChart()->plotArea().width();
    if (first) {
      state.counters["RSS_MB"] = StatusMB("VmRSS:") - rss;
      state.counters["HWM_MB"] = StatusMB("VmHWM:") - hwm;
      first = false;
    }
    page.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_FirstChart)->Unit(benchmark::kMillisecond)->Iterations(5);

// Again after the figures changed: the chart is built anew in its view.
void BM_ChartAfterChange(benchmark::State& state) {
  auto page = MakePage(100000);
  int periods = 100000;
  for (auto _ : state) {
    state.PauseTiming();
    page->PC->setCurrentIndex(0);
    periods = periods == 100000 ? 99999 : 100000;
    page->Periods->SetValue(periods);
    state.ResumeTiming();
    page->PC->setCurrentIndex(kChartTab);
    page->ChartView->repaint();
  }
}
BENCHMARK(BM_ChartAfterChange)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// Back to the tab with nothing changed: the schedule is checked, the chart kept.
void BM_ChartUnchanged(benchmark::State& state) {
  auto page = MakePage(100000);
  page->PC->setCurrentIndex(kChartTab);
  for (auto _ : state) {
    state.PauseTiming();
    page->PC->setCurrentIndex(0);
    state.ResumeTiming();
    page->PC->setCurrentIndex(kChartTab);
    page->ChartView->repaint();
  }
}
BENCHMARK(BM_ChartUnchanged)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace

int main(int argc, char** argv) {
  return RunGuiBenchmarks(argc, argv);
}
