#pragma once

// The business worksheets: interest conversion, percent change and growth, breakeven and
// profit margin. Each page solves the value chosen under " Solve For? " from the others.

#include "app/frame/CalcPage.h"
#include "core/finance/BusinessCalc.h"

class QCheckBox;

namespace numora {

// What the worksheets share: money read from and written to their fields.
class TBusinessPage : public CalcPage {
  Q_OBJECT
 protected:
  using CalcPage::CalcPage;

  bool ReportsEveryField() const override { return true; }
  // The "Continuous" boxes, as "Yes" or "No".
  ReportField OwnReportField(QWidget* control) const override;

  // Amounts are read and written at full precision: a per-unit price may be a fraction of a
  // cent, and only the field's display rounds it.
  static Extended MoneyIn(TMoneyEdit* edit);
  static void ShowMoney(TMoneyEdit* edit, Extended value);
  static void ShowMoney(TOrvFloatEdit* edit, Extended value);
  // A money field that holds every digit typed, not only those of money.
  TMoneyEdit* CreateMoneyEdit(const char* name, const QString& caption, const QString& hint);
  // A money figure the page derives.
  TOrvFloatEdit* CreateMoneyResult(const char* name, const QString& caption, const QString& hint,
                                   int row);
  // A count of periods or units: any number, not only whole ones.
  TOrvFloatEdit* CreateAmountEdit(const char* name, const QString& caption, const QString& hint,
                                  int row);
  // A compounding count, 1 to 365, with a "Continuous" box beside it that stands in for it.
  TOrvIntSpinEdit* CreateCompoundsEdit(const char* name, const char* boxName,
                                       const QString& caption, const QString& hint, int row,
                                       QCheckBox*& continuous);
  static int Compounds(TOrvIntSpinEdit* count, const QCheckBox* continuous);
  static QString CompoundsText(TOrvIntSpinEdit* count, const QCheckBox* continuous);
};

class TIntConvForm : public TBusinessPage {
  Q_OBJECT
 public:
  static constexpr int kHelpContext = 36500;

  explicit TIntConvForm(QWidget* parent = nullptr);

  QString GetLogInfo() override;
  void ClearBtnClick() override;

  TOrvPercentEdit* Nominal = nullptr;
  TOrvIntSpinEdit* CompoundsPA = nullptr;
  QCheckBox* ContinuousCB = nullptr;
  TOrvPercentEdit* Effective = nullptr;
  TOrvIntSpinEdit* OtherCompoundsPA = nullptr;
  QCheckBox* OtherContinuousCB = nullptr;
  TOrvPercentEdit* Equivalent = nullptr;
  TOrvRadioGroup* SolveRG = nullptr;

 protected:
  QStringList CalcLines() override;
  void ShowFigures() override;

 private:
  ConversionTerms ReadTerms();
};

class TPctChangeForm : public TBusinessPage {
  Q_OBJECT
 public:
  static constexpr int kHelpContext = 36550;

  explicit TPctChangeForm(QWidget* parent = nullptr);

  QString GetLogInfo() override;
  void ClearBtnClick() override;

  TMoneyEdit* OldValue = nullptr;
  TMoneyEdit* NewValue = nullptr;
  TOrvPercentEdit* Change = nullptr;
  TOrvFloatEdit* Periods = nullptr;
  TOrvPercentEdit* TotalChange = nullptr;
  TOrvFloatEdit* ChangeAmount = nullptr;
  TOrvRadioGroup* SolveRG = nullptr;

 protected:
  QStringList CalcLines() override;
  void ShowFigures() override;

 private:
  ChangeTerms ReadTerms();
};

class TBreakevenForm : public TBusinessPage {
  Q_OBJECT
 public:
  static constexpr int kHelpContext = 36600;

  explicit TBreakevenForm(QWidget* parent = nullptr);

  QString GetLogInfo() override;
  void ClearBtnClick() override;

  TMoneyEdit* FixedCosts = nullptr;
  TMoneyEdit* VariableCost = nullptr;
  TMoneyEdit* Price = nullptr;
  TMoneyEdit* Profit = nullptr;
  TOrvFloatEdit* Quantity = nullptr;
  TOrvFloatEdit* Contribution = nullptr;
  TOrvFloatEdit* Revenue = nullptr;
  TOrvRadioGroup* SolveRG = nullptr;

 protected:
  QStringList CalcLines() override;
  void ShowFigures() override;

 private:
  BreakevenTerms ReadTerms();
};

class TMarginForm : public TBusinessPage {
  Q_OBJECT
 public:
  static constexpr int kHelpContext = 36650;

  explicit TMarginForm(QWidget* parent = nullptr);

  QString GetLogInfo() override;
  void ClearBtnClick() override;

  TMoneyEdit* Cost = nullptr;
  TMoneyEdit* Price = nullptr;
  TOrvPercentEdit* Margin = nullptr;
  TOrvPercentEdit* Markup = nullptr;
  TOrvFloatEdit* GrossProfit = nullptr;
  TOrvRadioGroup* SolveRG = nullptr;

 protected:
  QStringList CalcLines() override;
  void ShowFigures() override;

 private:
  MarginTerms ReadTerms();
};

}  // namespace numora
