#pragma once

#include <cstdint>

#include "app/settings/PrefPage.h"

namespace numora {

class TOrvCheckBox;
class TOrvColorComboBox;
class TOrvFontComboBox;
class TOrvIntSpinEdit;
class TOrvPosEdit;

// The "ToolTips (Hints)" page: whether tool tips show, their delays, colours and font.
class TPrefHintsForm : public TPrefPage {
  Q_OBJECT
 public:
  explicit TPrefHintsForm(QWidget* parent = nullptr);
  ~TPrefHintsForm() override;

  void UpdateChanges() override;

 protected:
  void ApplyDefaults(TPrefDefaults set) override;

 public:
  TOrvCheckBox* ToolTipCB = nullptr;
  TOrvPosEdit* TTPause = nullptr;
  TOrvPosEdit* TTHidePause = nullptr;
  TOrvPosEdit* TTShortPause = nullptr;
  TOrvColorComboBox* HintCCB = nullptr;
  TOrvColorComboBox* HintFontCCB = nullptr;
  TOrvFontComboBox* HintFCB = nullptr;
  TOrvIntSpinEdit* HintFontSize = nullptr;

 private:
  TOrvPosEdit* AddPauseEdit(QGridLayout* grid, int row, const char* name, const QString& caption,
                            const QString& hint);

  void ToolTipCBClick();
  // A pause edit stores its value when it is left.
  void PauseExit(TOrvPosEdit* edit, std::int32_t TGenPrefs::*setting);
  void HintCCBChange();
  void HintFontCCBChange();
  void HintFCBChange();
  void HintFontSizeChange();
};

}  // namespace numora
