#pragma once

// The libraries only a few actions need (charts, printing, the update check's network, the
// desktop's secret store) live in a module of their own, libnumora-extras.so, loaded the first
// time one of those actions runs, so that the program starts without them.

#include <QString>
#include <memory>

class QObject;
class QPageSize;
class QPagedPaintDevice;
class QWidget;

namespace numora {

class TChartPlot;
class TSecretStore;
class TUpdateCheck;

// What the module offers. A module of another version is refused.
struct TExtrasTable {
  static constexpr int kVersion = 1;
  int Version = kVersion;
  // A chart plot drawn with the chart library; owned by `parent` when it is given.
  TChartPlot* (*MakeChartPlot)(QObject* parent) = nullptr;
  // An update check over the network; it makes no network object before a check starts.
  TUpdateCheck* (*MakeUpdateCheck)(QObject* parent) = nullptr;
  // The page size of the system's default printer (or its locale).
  QPageSize (*DefaultPageSize)() = nullptr;
  // The printer dialog for a document of `size`; the chosen printer, none when cancelled.
  std::unique_ptr<QPagedPaintDevice> (*ChoosePrinter)(const QString& docName, const QPageSize& size,
                                                      QWidget* parent) = nullptr;
  // The desktop's secret store.
  std::unique_ptr<TSecretStore> (*MakeSecretStore)() = nullptr;
};

// The module's table, loaded on first use; null when it cannot be, with the reason (naming
// the file) in `why`. A failed load is tried again the next time.
const TExtrasTable* TryExtras(QString* why);
// The same, but throws Error "`need`: reason" for the action that needed it.
const TExtrasTable& Extras(const QString& need);

// Tests and benchmarks link the module's code: this table is used instead of loading a file.
void UseLinkedExtras(const TExtrasTable* table);
// Tests: loads this file instead of the program's module, dropping any table in use.
void SetExtrasFileForTest(const QString& path);

}  // namespace numora

// The module's one entry point.
extern "C" const numora::TExtrasTable* numora_extras_table();
