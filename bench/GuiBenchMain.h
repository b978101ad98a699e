#pragma once

// The main() of the benchmarks that drive widgets: offscreen unless a display is chosen, and
// an error box reported on stderr, as it would wait for a user.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMessageBox>
#include <cstdio>

#include "app/platform/Extras.h"
#include "app/platform/MessageBox.h"

inline int RunGuiBenchmarks(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // The extras module's code is linked in.
  numora::UseLinkedExtras(numora_extras_table());
  numora::SetMessageBoxHook([](const numora::MessageBoxRequest& r) {
    std::fprintf(stderr, "message box: %s\n", r.text.toUtf8().constData());
    return QMessageBox::Ok;
  });
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
