#pragma once

#include <QDialog>

#include "app/report/Report.h"

class QLabel;
class QSpinBox;
class QToolButton;

namespace numora {

// The print preview: one sheet at a time, painted when shown, so a report of thousands of
// sheets opens at once. It prints and exports the report it shows.
class TReportPreview : public QDialog {
  Q_OBJECT
 public:
  TReportPreview(TReport report, QWidget* parent = nullptr);

  int Sheet() const { return fSheet; }
  void ShowSheet(int sheet);
  TReport& Report() { return fReport; }

  QToolButton* PrintBtn = nullptr;
  QToolButton* PdfBtn = nullptr;
  QSpinBox* SheetSE = nullptr;
  QLabel* SheetsLbl = nullptr;
  QWidget* SheetView = nullptr;

 private:
  TReport fReport;
  int fSheet = 0;
};

}  // namespace numora
