#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "app/frame/CalcPage.h"
#include "core/stats/Statistics.h"

class QLabel;
class QTabWidget;
class QTableView;

namespace numora {

class TOrvMessageLbl;

class TOrvFloatEdit;
class TOrvRadioGroup;
class TStatsChart;
class TStatsGridModel;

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
  // Puts back the rows as they were before the last paste, delete or clear; false when there
  // is nothing to undo.
  bool UndoRows();
  TStatsGridModel* Model() const { return fModel; }

  QTableView* DataGrid = nullptr;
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
  void ShowPredictions(const StatFit& fit, QStringList& notes);
  StatThird Third() const;
  StatModel ChosenModel() const;
  void PushUndo();
  void SelectRow(std::size_t row);

  TStatsGridModel* fModel = nullptr;
  std::vector<std::vector<StatRowText>> fUndo;
  std::optional<int> fRefusedRow;  // the row the last compute refused
  std::uint64_t fReadKey = 1;      // rows read under it keep their values until it changes
  QString fLogLine;
};

}  // namespace numora
