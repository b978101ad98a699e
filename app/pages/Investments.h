#pragma once

#include "app/frame/CalcPage.h"
#include "core/finance/InvestmentCalc.h"

class QGroupBox;

namespace numora {

class TOrvRadioGroup;

// The Investments page: an opening balance plus a level investment every period grows into a
// closing balance. Solves one of future value, investment, rate per period and number of
// periods, and lists the growth period by period.
class TInvForm : public CalcPage {
  Q_OBJECT
 public:
  static constexpr int kHelpContext = 36100;

  explicit TInvForm(QWidget* parent = nullptr);

  QString GetLogInfo() override;
  void ClearBtnClick() override;

  TMoneyEdit* PV = nullptr;
  TMoneyEdit* Investment = nullptr;
  TMoneyEdit* FV = nullptr;
  TOrvPercentEdit* Rate = nullptr;
  TOrvIntSpinEdit* Periods = nullptr;
  TOrvFloatEdit* IntAmount = nullptr;
  TOrvPercentEdit* FVPercent = nullptr;
  QGroupBox* RateBox = nullptr;
  TOrvPercentEdit* RatePA = nullptr;
  TOrvIntSpinEdit* PeriodsPA = nullptr;
  TOrvPercentEdit* APR = nullptr;
  TOrvRadioGroup* SolveRG = nullptr;
  TOrvRadioGroup* PTypeRG = nullptr;

 protected:
  QStringList CalcLines() override;
  bool ReportsEveryField() const override { return true; }
  Schedule BuildSchedule() override;
  void ShowFigures() override;

 private:
  void CreateControls();
  // InvestmentsCompare.cpp: the inputs a kept scenario holds, and taking them back exactly.
  ScenarioInputs KeepInputs();
  void RestoreInputs(const ScenarioInputs& inputs);
  InvestmentSolveFor SolveFor() const;
  InvestmentTerms ReadTerms();
  RateFields fRates;
};

}  // namespace numora
