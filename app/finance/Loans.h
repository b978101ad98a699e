#pragma once

#include "app/finance/CalcPage.h"
#include "core/finance/LoanCalc.h"

class QGroupBox;

namespace numora {

class TOrvKitLabel;
class TOrvRadioGroup;

// The Loans page: a loan repaid by level payments. Solves one of payment, amount borrowed,
// rate per period and number of periods, and lists the repayment schedule.
class TLoanForm : public CalcPage {
  Q_OBJECT
 public:
  static constexpr int kHelpContext = 36150;
  static const QString kBalanceGrowsWarning;

  explicit TLoanForm(QWidget* parent = nullptr);

  QString GetLogInfo() override;
  void ClearBtnClick() override;

  TMoneyEdit* PV = nullptr;
  TMoneyEdit* Payment = nullptr;
  TMoneyEdit* FV = nullptr;
  TOrvPercentEdit* Rate = nullptr;
  TOrvIntSpinEdit* Periods = nullptr;
  TOrvFloatEdit* IntAmount = nullptr;
  TOrvPercentEdit* PVPercent = nullptr;
  QGroupBox* RateBox = nullptr;
  TOrvPercentEdit* RatePA = nullptr;
  TOrvIntSpinEdit* PeriodsPA = nullptr;
  TOrvPercentEdit* APR = nullptr;
  TOrvRadioGroup* SolveRG = nullptr;
  TOrvRadioGroup* PTypeRG = nullptr;

 protected:
  QStringList CalcLines() override;
  Schedule BuildSchedule() override;
  void ShowFigures() override;

 private:
  void CreateControls();
  LoanSolveFor SolveFor() const;
  LoanTerms ReadTerms();
  bool PaymentAtStart() const;
  RateFields fRates;
};

}  // namespace numora
