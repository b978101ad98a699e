#pragma once

#include "app/frame/CalcPage.h"
#include "core/finance/DepreciationCalc.h"

namespace numora {

class TOrvKitLabel;
class TOrvRadioGroup;

// The Depreciation page: writes an asset down from its original value to a closing value by
// one of four methods, and lists the value period by period.
class TDepForm : public CalcPage {
  Q_OBJECT
 public:
  static constexpr int kHelpContext = 36200;

  explicit TDepForm(QWidget* parent = nullptr);

  QString GetLogInfo() override;
  void ClearBtnClick() override;

  TOrvRadioGroup* SolveRG = nullptr;
  TMoneyEdit* OriginalValue = nullptr;
  TMoneyEdit* ClosingValue = nullptr;
  TOrvIntSpinEdit* Periods = nullptr;
  TOrvPercentEdit* Rate = nullptr;
  TOrvKitLabel* RateLbl = nullptr;
  TOrvFloatEdit* DeprAmount = nullptr;
  TOrvPercentEdit* OVPercent = nullptr;

 protected:
  QStringList CalcLines() override;
  bool ReportsEveryField() const override { return true; }
  Schedule BuildSchedule() override;
  void ShowFigures() override;

 private:
  void CreateControls();
  void ShowRate(bool shown);
  DepreciationMethod Method() const;
  DepreciationTerms ReadTerms();
};

}  // namespace numora
