#pragma once

#include <optional>
#include <utility>
#include <vector>
#include "app/frame/CalcPage.h"

#include "core/finance/CashFlowEntry.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QTableView;

namespace numora {

class TOrvFloatEdit;
class TOrvPercentEdit;
class TOrvIntSpinEdit;
class TGridKeeper;
class TFlowGridModel;

// The Cash Flows page: a grid of flows (amount, count, date), the present value at a rate,
// every internal rate that solves the flows, the modified rate, the payback periods and the
// profitability index.
class TCashFlowsForm : public CalcPage {
  Q_OBJECT
 public:
  static constexpr int kHelpContext = 36350;

  explicit TCashFlowsForm(QWidget* parent = nullptr);
  ~TCashFlowsForm() override;

  QString GetLogInfo() override;
  void ProcessFigures() override;
  void ClearBtnClick() override;

  // Rows of tab-separated text, as a spreadsheet copies them, from the current row on.
  void PasteFlows(const QString& text);
  // The grid's rows as tab-separated lines.
  QString FlowsText() const;
  void InsertRow();
  // Deletes the highlighted rows, or the current one when none is highlighted.
  void DeleteRow();
  // Takes back the last change to the rows (a typed cell, a paste, a delete or a clear), or
  // makes it again; false when there is none.
  bool UndoRows();
  bool RedoRows();
  // Empties the highlighted cells, or the current one.
  void EmptyCells();
  TFlowGridModel* Model() const { return fModel; }
  // The rows of a CSV or text file of columns in place of the grid's.
  void OpenRowsFile(const QString& fileName);
  // The rows as CSV with a heading line, amounts plain and dates yyyy-mm-dd.
  void SaveRowsCsv(const QString& fileName);
  void OpenBtnClick();
  void SaveRowsBtnClick();

  QTableView* FlowGrid = nullptr;
  QCheckBox* DatedFlows = nullptr;
  QPushButton* OpenBtn = nullptr;
  QPushButton* SaveRowsBtn = nullptr;
  TOrvPercentEdit* Rate = nullptr;
  TOrvPercentEdit* RatePA = nullptr;
  TOrvIntSpinEdit* PeriodsPA = nullptr;
  TOrvPercentEdit* FinanceRate = nullptr;
  TOrvPercentEdit* ReinvestRate = nullptr;
  TOrvFloatEdit* NPV = nullptr;
  TOrvPercentEdit* IRR = nullptr;
  TOrvPercentEdit* IRRPA = nullptr;
  TOrvPercentEdit* MIRR = nullptr;
  TOrvFloatEdit* Payback = nullptr;
  TOrvFloatEdit* DiscPayback = nullptr;
  TOrvFloatEdit* PI = nullptr;
  TOrvMessageLbl* IrrNote = nullptr;

 protected:
  QStringList CalcLines() override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void CreateControls();
  void CreateGrid();
  const std::vector<FlowRowText>& RowTexts() const;
  void ShowDated();
  void ClearResults();
  QString PercentText(double rate) const;
  void MarkRow(std::size_t row, const QString& why);
  void AfterStep(std::optional<int> row, bool undo);

  TFlowGridModel* fModel = nullptr;
  bool fTyping = false;  // the compute follows a typed cell: the cursor stays where Enter put it
  // The last step was a paste that turned dated flows on: undone, it turns them off.
  bool fPasteCheckedDated = false;
  TGridKeeper* fKeeper = nullptr;
  RateFields fRates;
  QString fLogFlows;
};

}  // namespace numora
