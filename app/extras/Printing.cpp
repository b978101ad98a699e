// Printing through the system's printers (Qt Print Support), in the extras module.
#include <QPrintDialog>
#include <QPrinter>

#include "app/extras/ExtrasParts.h"

namespace numora {

QPageSize PrinterDefaultPageSize() {
  QPrinter printer;
  return printer.pageLayout().pageSize();
}

std::unique_ptr<QPagedPaintDevice> ChoosePrinter(const QString& docName, const QPageSize& size,
                                                 QWidget* parent) {
  auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  printer->setFullPage(true);
  printer->setDocName(docName);
  printer->setPageSize(size);
  QPrintDialog dialog(printer.get(), parent);
  if (dialog.exec() != QDialog::Accepted) return nullptr;
  return printer;
}

}  // namespace numora
