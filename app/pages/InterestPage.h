#pragma once

#include "app/frame/CalcPage.h"
#include "core/finance/InterestCalc.h"

class QGroupBox;

namespace numora {

class TOrvRadioGroup;

// The page of a single sum lent or deposited for a number of periods: solves one of future
// value, present value, rate per period and number of periods, and lists the balance. The
// simple and the compound interest pages are this page with their functions plugged in.
class TInterestPage : public CalcPage {
  Q_OBJECT
 public:
  QString GetLogInfo() override;
  void ClearBtnClick() override;

  InterestKind Kind() const { return fKind; }

  TMoneyEdit* PV = nullptr;
  TMoneyEdit* FV = nullptr;
  TOrvPercentEdit* Rate = nullptr;
  TOrvIntSpinEdit* Periods = nullptr;
  TOrvFloatEdit* IntAmount = nullptr;
  TOrvPercentEdit* PVPercent = nullptr;
  TOrvPercentEdit* FVPercent = nullptr;
  QGroupBox* RateBox = nullptr;
  TOrvPercentEdit* RatePA = nullptr;
  TOrvIntSpinEdit* PeriodsPA = nullptr;
  TOrvRadioGroup* SolveRG = nullptr;

 protected:
  TInterestPage(InterestKind kind, const Frame& frame, QWidget* parent);

  QStringList CalcLines() override;
  bool ReportsEveryField() const override { return true; }
  Schedule BuildSchedule() override;
  void ShowFigures() override;

 private:
  void CreateControls();
  InterestSolveFor SolveFor() const;
  InterestTerms ReadTerms();
  RateFields fRates;

  InterestKind fKind;
};

}  // namespace numora
