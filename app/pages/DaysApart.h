#pragma once

#include "app/frame/CalcPage.h"

namespace numora {

class TOrvCalEdit;
class TOrvIntEdit;

// The Days Apart page: the days between two dates by the calendar and by the US and
// European 30/360 rules.
class TDaysApartForm : public CalcPage {
  Q_OBJECT
 public:
  static constexpr int kHelpContext = 36250;

  explicit TDaysApartForm(QWidget* parent = nullptr);

  QString GetLogInfo() override;
  void ClearBtnClick() override;

  TOrvCalEdit* StartDate = nullptr;
  TOrvCalEdit* EndDate = nullptr;
  TOrvIntEdit* DaysApart = nullptr;
  TOrvIntEdit* DaysApartUS = nullptr;
  TOrvIntEdit* DaysApartEuro = nullptr;

 protected:
  QStringList CalcLines() override;
  bool SolvesOnDecimals() const override { return false; }
  void ShowFigures() override;

 private:
  void CreateControls();
};

}  // namespace numora
