#pragma once

// What each part of the extras module hands to its table (ExtrasModule.cpp).

#include <QPageSize>

#include "app/platform/Extras.h"

namespace numora {

TChartPlot* MakeQtChartPlot(QObject* parent);
TUpdateCheck* MakeNetUpdateCheck(QObject* parent);
QPageSize PrinterDefaultPageSize();
std::unique_ptr<QPagedPaintDevice> ChoosePrinter(const QString& docName, const QPageSize& size,
                                                 QWidget* parent);
std::unique_ptr<TSecretStore> MakeKeychainSecretStore();

}  // namespace numora
