#pragma once

#include "app/settings/PrefPage.h"

class QTableWidget;

namespace numora {

class TOrvCheckBox;
class TOrvColorComboBox;
class TOrvFloatEdit;
class TOrvFontComboBox;
class TOrvGroupBox;
class TOrvIntSpinEdit;
class TOrvKitEdit;
class TOrvRadioGroup;

// The "User Interface" page: edit, form and grid colours, the grid font, the log height, the
// focus and hot-tracking switches, the calculator's operator rules and the digit grouping, with
// sample controls that show each change at once.
class TPrefColoursForm : public TPrefPage {
  Q_OBJECT
 public:
  explicit TPrefColoursForm(QWidget* parent = nullptr);
  ~TPrefColoursForm() override;

  void UpdateChanges() override;

 protected:
  void ApplyDefaults(TPrefDefaults set) override;

 public:
  void UpdatePreferences() override;

  TOrvColorComboBox* ROCCB = nullptr;
  TOrvColorComboBox* FocusCCB = nullptr;
  TOrvColorComboBox* HotCCB = nullptr;
  TOrvColorComboBox* FormCCB = nullptr;
  TOrvColorComboBox* GridCCB = nullptr;
  TOrvColorComboBox* GridTextCCB = nullptr;
  TOrvFontComboBox* GridFCB = nullptr;
  TOrvIntSpinEdit* GridFontSize = nullptr;
  TOrvIntSpinEdit* LogHeight = nullptr;
  TOrvCheckBox* FocusCB = nullptr;
  TOrvCheckBox* HotCB = nullptr;
  TOrvCheckBox* TrimZeroesCB = nullptr;
  TOrvCheckBox* PrefixFnCB = nullptr;
  TOrvCheckBox* PrecedenceCB = nullptr;
  TOrvRadioGroup* ThousSepRG = nullptr;
  TOrvGroupBox* SamplePanel = nullptr;
  TOrvKitEdit* SampleEdit = nullptr;
  TOrvFloatEdit* SampleROEdit = nullptr;
  QTableWidget* SampleGrid = nullptr;

 private:
  void CreateColourControls(QGridLayout* grid);
  void CreateSwitches(QWidget* column);
  void CreateSamplePanel();
  void FillSampleGrid();
  // The sample number in the grouping of the calculator, with 6 decimal places.
  void RefreshSampleEdit();
  void RestyleSampleGrid();

  void ROCCBChange();
  void FocusCCBChange();
  void HotCCBChange();
  void FormCCBChange();
  void GridCCBChange();
  void GridTextCCBChange();
  void GridFCBChange();
  void GridFontSizeChange();
  void LogHeightChange();
  void FocusCBClick();
  void HotCBClick();
  void TrimZeroesCBClick();
  void PrefixFnCBClick();
  void PrecedenceCBClick();
  void ThousSepRGClick();
};

}  // namespace numora
