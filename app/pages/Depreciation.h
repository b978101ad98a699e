#pragma once

#include "app/frame/CalcPage.h"
#include "core/finance/DepreciationCalc.h"

namespace numora {

class TOrvCheckBox;
class TOrvKitEdit;
class TOrvKitLabel;
class TOrvRadioGroup;

// The Depreciation page: writes an asset down from its original value to a closing value by
// one of six methods, from any month of its first year, and lists the value year by year.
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
  TOrvIntSpinEdit* MonthSE = nullptr;
  TOrvPercentEdit* Factor = nullptr;
  TOrvCheckBox* SwitchCB = nullptr;
  TOrvFloatEdit* TotalUnits = nullptr;
  TOrvKitEdit* UnitsEdit = nullptr;
  TOrvRadioGroup* ClassRG = nullptr;
  TOrvRadioGroup* ConventionRG = nullptr;

 protected:
  QStringList CalcLines() override;
  bool ReportsEveryField() const override { return true; }
  Schedule BuildSchedule() override;
  void ShowFigures() override;
  ReportField OwnReportField(QWidget* control) const override;

 private:
  void CreateControls();
  void CreateMethodControls();
  void ShowRate(bool shown);
  // Enables the fields the chosen method reads, and only those.
  void ShowMethodFields();
  // Real property takes the mid-month convention, and only it.
  void FitConvention();
  DepreciationMethod Method() const;
  DepreciationTerms ReadTerms() const;
};

}  // namespace numora
