// The log kept on disk as it changes: logging one line (F4) to a log of 10,000 lines, from
// the key to the line in the file (target under 5 ms), and Clear with Undo Clear, which write
// the file whole. The file lives in the temporary folder (TMPDIR chooses the disk).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QTemporaryDir>

#include "app/frame/CalcPage.h"
#include "app/platform/RegionalSettings.h"
#include "app/services/DataModule.h"
#include "app/shell/LogWindow.h"
#include "bench/GuiBenchMain.h"

namespace {

using numora::TDoCalcsForm;

// A key as the user presses it: the log window sees it before the page does.
void Press(QWidget* target, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
  QKeyEvent press(QEvent::KeyPress, key, mods);
  QApplication::sendEvent(target, &press);
}

struct TLogRun {
  QTemporaryDir dir;
  std::unique_ptr<numora::TOrvDM> dm;
  std::unique_ptr<TDoCalcsForm> log;

  explicit TLogRun(int lines) {
    dm = std::make_unique<numora::TOrvDM>(
        numora::TConfigLocation{numora::FromQString(dir.path() + QStringLiteral("/")), u"bench"});
    log = std::make_unique<TDoCalcsForm>();
    log->resize(900, 600);
    log->show();
    QApplication::processEvents();
    QStringList entries;
    for (int i = 0; i < lines; ++i)
      entries
          << QStringLiteral("Loan(0/1)  PV: 1,000.00  Pay: 88.85  Rate: 0.50%  Periods: %1").arg(i);
    log->AddLinesToLog(entries);
  }
};

void BM_LogALineTo10000(benchmark::State& state) {
  TLogRun run(10000);
  QWidget* page = run.log->ActivePage();
  for (auto _ : state) Press(page, Qt::Key_F4);
  state.counters["lines"] = run.log->Entries().size();
}
BENCHMARK(BM_LogALineTo10000)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_ClearAndUndo10000(benchmark::State& state) {
  TLogRun run(10000);
  QWidget* page = run.log->ActivePage();
  for (auto _ : state) {
    Press(page, Qt::Key_F5);
    Press(page, Qt::Key_Z, Qt::ControlModifier);
  }
  state.counters["lines"] = run.log->Entries().size();
}
BENCHMARK(BM_ClearAndUndo10000)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace

int main(int argc, char** argv) {
  return RunGuiBenchmarks(argc, argv);
}
