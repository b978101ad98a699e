#pragma once

#include "app/frame/CalcPage.h"

namespace numora {

class TOrvCalEdit;
class TOrvFloatEdit;
class TOrvIntEdit;
class TOrvRadioGroup;

// The Coupon Dates page: the coupon dates around a bond's settlement date, the days of the
// current coupon period, and every remaining coupon date up to maturity.
class TCouponDatesForm : public CalcPage {
  Q_OBJECT
 public:
  static constexpr int kHelpContext = 36300;

  explicit TCouponDatesForm(QWidget* parent = nullptr);

  QString GetLogInfo() override;
  void ProcessFigures() override;
  void ClearBtnClick() override;
  void UpdateControls() override;
  // The field left has taken its text already: no focus round trip.
  void SettlementDateExit();
  void FrequencyRGStateChange() { Process(); }

  TOrvCalEdit* SettlementDate = nullptr;
  TOrvCalEdit* MaturityDate = nullptr;
  TOrvRadioGroup* FrequencyRG = nullptr;
  TOrvRadioGroup* BasisRG = nullptr;
  TOrvCalEdit* PriorCouponDate = nullptr;
  TOrvCalEdit* NextCouponDate = nullptr;
  TOrvFloatEdit* CouponDays = nullptr;
  TOrvFloatEdit* CouponDaysBefore = nullptr;
  TOrvFloatEdit* CouponDaysNext = nullptr;
  TOrvIntEdit* NoCoupons = nullptr;

 protected:
  QStringList CalcLines() override;
  Schedule BuildSchedule() override;
  bool IsBoldRow(int row) const override;
  // "Details" is twice as wide as the other columns.
  int ColumnShare(int column) const override { return column == 2 ? 2 : 1; }
  bool SolvesOnDecimals() const override { return false; }

 private:
  void CreateControls();
  // Leaves the focused field and comes back, so text still being typed is taken in.
  void CommitTyping();

  bool fCommitting = false;
};

}  // namespace numora
