// The report of the Loans page for 100,000 periods: from the Print button to the first sheet
// painted in the preview (target under 0.5 s), and the whole PDF (about 1,700 sheets).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMessageBox>
#include <cstdio>

#include "app/controls/OrvKitSpinEdit.h"
#include "app/pages/Loans.h"
#include "app/platform/MessageBox.h"
#include "app/report/ReportPreview.h"
#include "bench/GuiBenchMain.h"

namespace {

using numora::TLoanForm;

std::unique_ptr<TLoanForm> MakePage() {
  auto page = std::make_unique<TLoanForm>();
  page->resize(900, 600);
  page->show();
  QApplication::processEvents();
  page->Periods->SetValue(100000);
  page->ComputeBtnClick();
  return page;
}

void BM_PreviewFirstSheet(benchmark::State& state) {
  auto page = MakePage();
  for (auto _ : state) {
    numora::TReportPreview preview(numora::PageReport(*page));
    preview.show();
    preview.SheetView->repaint();
    benchmark::DoNotOptimize(preview.Report().SheetCount());
  }
}
BENCHMARK(BM_PreviewFirstSheet)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_WholePdf(benchmark::State& state) {
  auto page = MakePage();
  numora::TReport report = numora::PageReport(*page);
  for (auto _ : state) {
    const auto bytes = report.PdfBytes();
    state.counters["sheets"] = report.SheetCount();
    state.counters["MB"] = bytes ? bytes->size() / 1e6 : 0;
  }
}
BENCHMARK(BM_WholePdf)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  return RunGuiBenchmarks(argc, argv);
}
