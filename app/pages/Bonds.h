#pragma once

#include <optional>

#include "app/frame/CalcPage.h"
#include "core/finance/BondCalc.h"

namespace numora {

class TOrvCalEdit;
class TOrvIntEdit;
class TOrvRadioGroup;

// The Bonds page: a fixed-coupon bond's clean price from its yield or its yield from the clean
// price, with the accrued interest, the dirty price, the durations, and each remaining coupon
// discounted to the settlement date.
class TBondForm : public CalcPage {
  Q_OBJECT
 public:
  static constexpr int kHelpContext = 36400;

  explicit TBondForm(QWidget* parent = nullptr);

  QString GetLogInfo() override;
  void ProcessFigures() override;
  void ClearBtnClick() override;

  TOrvCalEdit* SettlementDate = nullptr;
  TOrvCalEdit* MaturityDate = nullptr;
  TOrvPercentEdit* CouponRate = nullptr;
  TOrvFloatEdit* Redemption = nullptr;
  TOrvPercentEdit* Yield = nullptr;
  TOrvFloatEdit* Price = nullptr;
  TOrvFloatEdit* AccruedInterest = nullptr;
  TOrvFloatEdit* DirtyPrice = nullptr;
  TOrvFloatEdit* MacaulayDuration = nullptr;
  TOrvFloatEdit* ModifiedDuration = nullptr;
  TOrvIntEdit* NoCoupons = nullptr;
  TOrvRadioGroup* FrequencyRG = nullptr;
  TOrvRadioGroup* BasisRG = nullptr;
  TOrvRadioGroup* SolveRG = nullptr;

 protected:
  QStringList CalcLines() override;
  Schedule BuildSchedule() override;
  void ShowFigures() override;
  // Only the total is bold.
  bool IsBoldRow(int row) const override;

 private:
  void CreateControls();
  // Ten years of half-yearly 5 % coupons from today at a 5 % yield, solving for the price.
  void Reset();
  BondTerms ReadTerms();
  // Empties every figure the last solve showed, so a refused solve leaves none standing.
  void ClearFigures();

  std::optional<BondFigures> fFigures;
};

}  // namespace numora
