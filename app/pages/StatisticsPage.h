#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "app/frame/CalcPage.h"
#include "core/stats/Statistics.h"

class QLabel;
class QPushButton;
class QTabWidget;
class QTableView;

namespace numora {

class TOrvMessageLbl;

class TOrvFloatEdit;
class TOrvRadioGroup;
class TStatsChart;
class TStatsGridModel;
class TGridKeeper;

// The Statistics page: a grid of X, Y and a frequency or weight; the one-variable figures of X,
// the sums and spread of both variables, a fitted model with its r and predictions both ways,
// and a chart (a histogram of X, or the points and the fitted curve).
class TStatisticsForm : public CalcPage {
  Q_OBJECT
 public:
  static constexpr int kHelpContext = 36450;

  explicit TStatisticsForm(QWidget* parent = nullptr);
  ~TStatisticsForm() override;

  QString GetLogInfo() override;
  void ProcessFigures() override;
  void ClearBtnClick() override;
  void UpdateControls() override;

  // Rows of tab-separated text, as a spreadsheet copies them, from the current row on.
  void PasteRows(const QString& text);
  // The rows that hold data, tab-separated.
  QString RowsText() const;
  void InsertRow();
  // Deletes the highlighted rows, or the current one when none is highlighted.
  void DeleteRows();
  // Takes back the last change to the rows (a typed cell, a paste, a delete or a clear), or
  // makes it again; false when there is none.
  bool UndoRows();
  bool RedoRows();
  // Empties the highlighted cells, or the current one.
  void EmptyCells();
  TStatsGridModel* Model() const { return fModel; }
  // The rows of a CSV or text file of columns in place of the grid's, as one step to undo.
  void OpenRowsFile(const QString& fileName);
  // The rows as CSV with a heading line, numbers written plainly.
  void SaveRowsCsv(const QString& fileName);
  void OpenBtnClick();
  void SaveRowsBtnClick();

  QTableView* DataGrid = nullptr;
  QPushButton* OpenBtn = nullptr;
  QPushButton* SaveRowsBtn = nullptr;
  TOrvRadioGroup* ThirdRG = nullptr;
  TOrvRadioGroup* ModelRG = nullptr;
  TOrvFloatEdit *Count = nullptr, *SumX = nullptr, *SumX2 = nullptr, *MeanX = nullptr,
                *WeightedMean = nullptr, *SampleSdX = nullptr, *PopSdX = nullptr,
                *SampleVarX = nullptr, *PopVarX = nullptr, *MinX = nullptr, *Q1X = nullptr,
                *MedianX = nullptr, *Q3X = nullptr, *MaxX = nullptr;
  TOrvFloatEdit *A = nullptr, *B = nullptr, *R = nullptr, *R2 = nullptr, *MeanY = nullptr,
                *SampleSdY = nullptr, *PopSdY = nullptr, *SumY = nullptr, *SumY2 = nullptr,
                *SumXY = nullptr;
  TMoneyEdit* ForX = nullptr;
  TOrvFloatEdit* PredictedY = nullptr;
  TMoneyEdit* ForY = nullptr;
  TOrvFloatEdit* PredictedX = nullptr;
  TOrvMessageLbl* StatsNote = nullptr;
  QLabel* Formula = nullptr;
  QTabWidget* Tabs = nullptr;
  TStatsChart* Chart = nullptr;

 protected:
  QStringList CalcLines() override;
  PaperChart ReportChart() override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void CreateControls();
  void CreateGrid();
  void ClearResults();
  void FitFigures();
  void ShowPredictions(const StatFit& fit, QStringList& notes);
  StatThird Third() const;
  StatModel ChosenModel() const;
  void MarkRow(std::size_t row, const QString& why);
  void AfterStep(std::optional<int> row);
  // The rows as a table for paper.
  Schedule PaperRows() const;

  TStatsGridModel* fModel = nullptr;
  TGridKeeper* fKeeper = nullptr;
  bool fKeptWeights = false;  // the rows kept last run had weights
  bool fTyping = false;  // the compute follows a typed cell: the cursor stays where Enter put it
  std::uint64_t fReadKey = 1;  // rows read under it keep their values until it changes
  QString fLogLine;
};

}  // namespace numora
