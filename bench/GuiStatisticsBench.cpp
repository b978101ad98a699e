// The Statistics page's grid as a user works it: one typed cell at 100,000 rows, from the
// commit to the figures computed and the page (grid, figures or chart) painted (target under
// 100 ms); a paste of 1,000,000 rows to every result shown and painted (target under 1 s).
#include <benchmark/benchmark.h>

#include <QAbstractItemModel>
#include <QApplication>
#include <QTabWidget>
#include <QTableView>
#include <memory>

#include "app/pages/StatisticsChart.h"
#include "app/pages/StatisticsGrid.h"
#include "app/pages/StatisticsPage.h"
#include "bench/GuiBenchMain.h"

namespace {

using numora::TStatisticsForm;

// X and Y rows of a noisy line, as a spreadsheet copies them.
QString Rows(int n) {
  QString text;
  text.reserve(n * 16);
  for (int i = 0; i < n; ++i)
    text += QString::number(i % 1000 + 0.25 * (i % 7)) + u'\t' +
            QString::number(3 * (i % 1000) + (i % 13)) + u'\n';
  return text;
}

std::unique_ptr<TStatisticsForm> MakePage(bool chart) {
  auto page = std::make_unique<TStatisticsForm>();
  page->resize(950, 600);
  page->show();
  if (chart) page->Tabs->setCurrentWidget(page->Chart->parentWidget());
  QApplication::processEvents();
  return page;
}

void BM_EditAt100000Rows(benchmark::State& state) {
  auto page = MakePage(state.range(0) == 1);
  page->ClearBtnClick();
  page->PasteRows(Rows(100000));
  page->repaint();
  QAbstractItemModel* model = page->DataGrid->model();
  int i = 0;
  for (auto _ : state) {
    // What the cell's editor does on Enter.
    model->setData(model->index(50000, 0), QString::number(500 + (++i % 2)), Qt::EditRole);
    page->repaint();
  }
  state.counters["count"] = page->Count->AsFloat();
}
BENCHMARK(BM_EditAt100000Rows)
    ->ArgName("chart")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);

void BM_PasteMillionRows(benchmark::State& state) {
  auto page = MakePage(state.range(0) == 1);
  const QString rows = Rows(1000000);
  for (auto _ : state) {
    state.PauseTiming();
    page->Model()->SetRows({});
    state.ResumeTiming();
    page->PasteRows(rows);
    page->repaint();
  }
  state.counters["count"] = page->Count->AsFloat();
}
BENCHMARK(BM_PasteMillionRows)
    ->ArgName("chart")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  return RunGuiBenchmarks(argc, argv);
}
