#pragma once

#include "app/settings/PrefPage.h"

namespace numora {

class TOrvFontComboBox;
class TOrvIntSpinEdit;

// The "Printing" page: the printer font and its size, the top, bottom and left margins (in
// hundredths of an inch), and a small sheet drawn with them.
class TPrefPrintingForm : public TPrefPage {
  Q_OBJECT
 public:
  explicit TPrefPrintingForm(QWidget* parent = nullptr);
  ~TPrefPrintingForm() override;

  void UpdateChanges() override;

 protected:
  void ApplyDefaults(TPrefDefaults set) override;

 public:
  TOrvFontComboBox* PrinterFCB = nullptr;
  TOrvIntSpinEdit* PrinterFontSize = nullptr;
  TOrvIntSpinEdit* MarginTopSE = nullptr;
  TOrvIntSpinEdit* MarginBottomSE = nullptr;
  TOrvIntSpinEdit* MarginLeftSE = nullptr;
  QWidget* PreviewPanel = nullptr;

 private:
  TOrvIntSpinEdit* AddSpin(QGridLayout* grid, int row, const char* name, const QString& caption,
                           int min, int max, const QString& hint);
  void PrinterFCBChange();
};

}  // namespace numora
