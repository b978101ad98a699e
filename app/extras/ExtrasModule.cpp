// The extras module's entry point: the table the program's loader (app/platform/Extras) reads.
// The module resolves the program's own functions against the program itself, which exports
// them, so that the settings and the other globals stay single.
#include <QPagedPaintDevice>

#include "app/extras/ExtrasParts.h"
#include "app/extras/NetUpdateCheck.h"
#include "app/extras/QtChartPlot.h"
#include "app/platform/Extras.h"
#include "app/platform/SecretStore.h"

namespace numora {

TChartPlot* MakeQtChartPlot(QObject* parent) {
  return new TQtChartPlot(parent);
}

TUpdateCheck* MakeNetUpdateCheck(QObject* parent) {
  return new TNetUpdateCheck(parent);
}

}  // namespace numora

extern "C" __attribute__((visibility("default"))) const numora::TExtrasTable*
numora_extras_table() {
  static constexpr numora::TExtrasTable kTable{
      .MakeChartPlot = numora::MakeQtChartPlot,
      .MakeUpdateCheck = numora::MakeNetUpdateCheck,
      .DefaultPageSize = numora::PrinterDefaultPageSize,
      .ChoosePrinter = numora::ChoosePrinter,
      .MakeSecretStore = numora::MakeKeychainSecretStore,
  };
  return &kTable;
}
