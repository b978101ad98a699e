// Switching the Loans page to "Period Details" for 100,000 periods (first paint included) and
// copying that schedule. Targets: under 100 ms per switch and under 50 MB more memory; the copy
// under 0.3 s.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <QApplication>
#include <QClipboard>
#include <QTabWidget>
#include <QTableView>
#include <cstdio>
#include <fstream>
#include <string>

#include "app/controls/OrvKitSpinEdit.h"
#include "app/pages/Loans.h"
#include "app/platform/MessageBox.h"
#include "bench/GuiBenchMain.h"

namespace {

using numora::TLoanForm;

long ResidentKiB() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0;
  long resident = 0;
  statm >> pages >> resident;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

std::unique_ptr<TLoanForm> MakePage() {
  auto page = std::make_unique<TLoanForm>();
  page->resize(900, 600);
  page->show();
  QApplication::processEvents();
  page->Periods->SetValue(100000);
  return page;
}

void BM_SwitchToPeriodDetails(benchmark::State& state) {
  auto page = MakePage();
  // Memory of the first switch: the schedule, the model and what the view allocates.
  const long before = ResidentKiB();
  page->PC->setCurrentIndex(1);
  page->PeriodGrid->viewport()->repaint();
  // Later runs reuse the memory an earlier page freed, so only the first run tells.
  static const double firstRunMiB = static_cast<double>(ResidentKiB() - before) / 1024.0;
  state.counters["extra_MiB"] = firstRunMiB;
  page->PC->setCurrentIndex(0);
  QApplication::processEvents();
  for (auto _ : state) {
    page->PC->setCurrentIndex(1);
    page->PeriodGrid->viewport()->repaint();  // the first paint, synchronously
    state.PauseTiming();
    if (page->PeriodGrid->model()->rowCount() != 100002) state.SkipWithError("no schedule");
    page->PC->setCurrentIndex(0);
    QApplication::processEvents();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_SwitchToPeriodDetails)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_CopySchedule(benchmark::State& state) {
  auto page = MakePage();
  page->PC->setCurrentIndex(1);
  QApplication::processEvents();
  for (auto _ : state) {
    page->CopyDetails();
    benchmark::DoNotOptimize(QApplication::clipboard()->text().size());
  }
}
BENCHMARK(BM_CopySchedule)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace

int main(int argc, char** argv) {
  return RunGuiBenchmarks(argc, argv);
}
