#pragma once

#include <optional>
#include <vector>
#include "app/frame/CalcPage.h"

#include "core/finance/LoanCalc.h"

class QGroupBox;
class QLabel;
class QTabWidget;
class QTableWidget;
class QTableWidgetItem;

namespace numora {

class TOrvCalEdit;
class TOrvCheckBox;
class TOrvKitLabel;
class TOrvRadioGroup;

// The Loans page: a loan repaid by level payments. Solves one of payment, amount borrowed,
// rate per period and number of periods, and lists the repayment schedule, with the extra
// payments and the rounding to the cent asked for on "Period Details".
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
  TOrvIntSpinEdit* CompoundsPA = nullptr;

  // "Period Details": extra payments, their effect and the rounding to the cent.
  TMoneyEdit* ExtraAmt = nullptr;
  TOrvIntSpinEdit* ExtraEverySE = nullptr;
  TOrvIntSpinEdit* ExtraFromSE = nullptr;
  QTableWidget* OneOffGrid = nullptr;
  TOrvRadioGroup* ExtraEffectRG = nullptr;
  TOrvCheckBox* RoundCentCB = nullptr;
  QLabel* SavingsLbl = nullptr;
  QLabel* LastPaymentLbl = nullptr;
  // On "Solve": the extras and the rounding in force, a link to "Period Details"; hidden
  // without either.
  QLabel* InForceLbl = nullptr;
  // On "Solve", with rate changes or interest-only periods: the payments after each change and
  // the term reached.
  QLabel* PaymentsLbl = nullptr;

  // "Period Details": the extras and the rates each on a tab of their own above the schedule.
  QTabWidget* DetailsPC = nullptr;
  // The changes of the yearly rate, interest-only periods, the payment dates and the view of
  // the schedule by calendar year (LoansRates.cpp).
  QTableWidget* RateGrid = nullptr;
  TOrvRadioGroup* RateEffectRG = nullptr;
  TOrvIntSpinEdit* InterestOnlySE = nullptr;
  TOrvCalEdit* FirstPaymentDate = nullptr;
  TOrvCheckBox* YearTotalsCB = nullptr;

 protected:
  QStringList CalcLines() override;
  Schedule BuildSchedule() override;
  Schedule ChartSchedule() override;
  void ShowFigures() override;
  bool IsBoldRow(int row) const override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  bool ReportsEveryField() const override { return true; }
  ReportField OwnReportField(QWidget* control) const override;
  QStringList ReportNotes() override;

 private:
  void CreateControls();
  // LoansCompare.cpp: the inputs a kept scenario holds, and taking them back exactly.
  ScenarioInputs KeepInputs();
  void RestoreInputs(const ScenarioInputs& inputs);
  // LoansExtras.cpp
  void CreateExtrasPanel();
  void SizeOneOffGrid();
  void ExtrasChanged();
  void ExtraAmtExit();
  void OneOffChanged(QTableWidgetItem* item);
  LoanExtras ReadExtras() const;
  void ShowExtrasFigures(const LoanFigures& figures);
  // The extras as the log and the copied text give them; empty without extras.
  QString ExtrasText() const;
  QString ExtrasLogText() const;
  // The copied lines of what the user asked for beyond today's loan.
  QStringList ExtrasLines();
  void CreateInForceLine(int row);
  // Shows what is in force on "Solve".
  void ShowInForce();
  // Empties the extra amounts; their choices stay, as the page's other choices do.
  void ClearExtras();
  // The one-off extras as listed: "200.00 at 2, 50.00 at 5".
  QString OneOffText() const;
  // LoansRates.cpp
  void AddDetailsTab(QWidget* panel, const QString& caption);
  void CreateRatesPanel();
  void CreatePaymentsLine(int row);
  void ShowRateFigures(const LoanFigures& figures);
  void SizeRateGrid();
  void RateCellChanged(QTableWidgetItem* item);
  // Rows of "period, rate" from the clipboard, as a spreadsheet copies them.
  void PasteRates();
  // The listed changes, complete rows only, in the list's order.
  std::vector<RateChange> ListedRates() const;
  // Fills the list with the changes in period order and an empty row to type into.
  void FillRateGrid(const std::vector<RateChange>& changes);
  LoanRateChanges ReadRateChanges() const;
  std::optional<DateValue> ReadFirstPayment() const;
  // Refuses dates the schedule cannot give: periods per year without a calendar step, or
  // dates past the year 9999.
  void CheckPaymentDates(int periodsRun);
  void RatesChanged();
  // Empties the changes, the interest-only periods and the first payment date; the choice of
  // what a change does stays.
  void ClearRates();
  // The rate changes as listed: "6.00% from 13, 7.00% from 25 (Payment follows the rate)".
  QString RatesText() const;
  QStringList RatesInForce() const;
  QString RatesLogText() const;
  QStringList RatesLines() const;
  bool YearView() const;
  // Puts the complete rows in period order.
  void SortRateGrid();
  bool fFillingRates = false;
  // What the page last computed with, so that only a change recomputes.
  DateValue fFirstPaymentRead = 0;
  int fInterestOnlyRead = 0;
  bool fYearRows = false;     // the grid shows the calendar years
  bool fLastRowBold = false;  // the last payment differs from the others
  Extended fExtraAmt = 0;     // the amount last accepted
  bool fFillingOneOff = false;
  LoanSolveFor SolveFor() const;
  LoanTerms ReadTerms();
  bool PaymentAtStart() const;
  RateFields fRates;
};

}  // namespace numora
