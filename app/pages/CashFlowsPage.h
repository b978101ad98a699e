#pragma once

#include <utility>
#include <vector>
#include "app/frame/CalcPage.h"

#include "core/finance/CashFlowEntry.h"

class QCheckBox;
class QLabel;
class QTableWidget;

namespace numora {

class TOrvFloatEdit;
class TOrvPercentEdit;
class TOrvIntSpinEdit;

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
  // Undoes the last delete or paste of rows; false when there is none left to undo.
  bool UndoRows();

  QTableWidget* FlowGrid = nullptr;
  QCheckBox* DatedFlows = nullptr;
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
  void SetRowTexts(int row, const FlowRowText& texts);
  std::vector<FlowRowText> RowTexts() const;
  void ShowDated();
  void ClearResults();
  QString PercentText(double rate) const;

  // What a delete or paste of rows changed, to put it back.
  struct RowsUndo {
    std::vector<std::pair<int, FlowRowText>> rows;  // deleted, or overwritten by the paste
    bool paste = false;
    int rowCount = 0;           // before a paste
    bool checkedDated = false;  // the paste turned dated flows on
    bool addedBlank = false;    // the delete left one blank row in an emptied grid
    int currentRow = 0;
  };
  void PushUndo(RowsUndo undo);
  FlowRowText RowText(int row) const;

  std::vector<RowsUndo> fUndo;
  RateFields fRates;
  int fFilling = 0;  // the grid is being filled by the program: no recompute per cell
  QString fLogFlows;
};

}  // namespace numora
