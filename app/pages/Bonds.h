#pragma once

#include <optional>

#include "app/frame/CalcPage.h"
#include "core/finance/Securities.h"

namespace numora {

class TOrvCalEdit;
class TOrvIntEdit;
class TOrvKitEdit;
class TOrvRadioGroup;

// The Bonds page: a fixed-coupon bond's clean price from its yield or its yield from the clean
// price, with the accrued interest, the dirty price, the durations, and each remaining coupon
// discounted to the settlement date. The "Security" choice prices other kinds on the same
// fields: odd first or last coupon periods, callable and zero-coupon bonds, Treasury bills,
// discount securities, fully invested ones and those paying interest at maturity; a kind
// shows only the fields it reads and gives.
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
  TOrvCalEdit* IssueDate = nullptr;
  TOrvCalEdit* FirstCouponDate = nullptr;
  TOrvCalEdit* LastCouponDate = nullptr;
  TOrvKitEdit* Calls = nullptr;
  TOrvPercentEdit* DiscountRate = nullptr;
  TMoneyEdit* Investment = nullptr;
  TMoneyEdit* AmountReceived = nullptr;
  TOrvPercentEdit* BondEquivalentYield = nullptr;
  TOrvPercentEdit* MoneyMarketYield = nullptr;
  TOrvPercentEdit* InterestRate = nullptr;
  TOrvPercentEdit* YieldToCall = nullptr;
  TOrvPercentEdit* YieldToWorst = nullptr;
  TOrvCalEdit* WorstDate = nullptr;
  TOrvRadioGroup* SecurityRG = nullptr;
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
  SecurityInputs ReadInputs();
  void Solve();
  SecurityKind Kind() const;
  // Shows the fields the chosen kind reads and gives, names the solve choices for it, and
  // makes the solved fields read-only.
  void ApplyKind();
  // Empties every figure the last solve showed, so a refused solve leaves none standing.
  void ClearFigures();
  QString KindLogInfo();

  std::optional<SecurityFigures> fFigures;
};

}  // namespace numora
