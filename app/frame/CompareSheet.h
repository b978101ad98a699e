#pragma once

#include <QWidget>
#include <utility>
#include <vector>

#include "core/finance/ScenarioCompare.h"

class QLineEdit;
class QPushButton;
class QTableView;

namespace numora {

class ScheduleModel;
class TOrvMessageLbl;

// The page's warning line holds the note of a scenario just kept under this property, so that
// the next computing takes the note away.
inline constexpr char kKeptNoteProperty[] = "numoraKeptNote";

// The "Compare" tab: the kept scenarios in columns, and what can be done with the one chosen
// (its column): take it back to "Solve", rename it, remove it. The page does the work.
class TCompareSheet : public QWidget {
  Q_OBJECT
 public:
  explicit TCompareSheet(QWidget* parent = nullptr);

  // Shows the comparison, keeping the chosen scenario when it is still there.
  void ShowComparison(const ScenarioComparison& comparison, int decimals);
  const ScenarioComparison& Comparison() const { return fComparison; }
  ScheduleModel* Model() const { return fModel; }
  // The chosen scenario; -1 for none.
  int ChosenScenario() const;
  void ChooseScenario(int index);

  QTableView* CompareGrid = nullptr;
  QLineEdit* ScenarioNameEdit = nullptr;
  QPushButton* UseScenarioBtn = nullptr;
  QPushButton* RemoveScenarioBtn = nullptr;
  QPushButton* SaveComparisonCsvBtn = nullptr;
  TOrvMessageLbl* CompareNoteLbl = nullptr;

  // The scenarios removed, each with its place, the last at the back, for Ctrl+Z to bring back.
  std::vector<std::pair<int, Scenario>>& Removed() { return fRemoved; }

 Q_SIGNALS:
  void UseRequested(int index);
  void RenameRequested(int index, const QString& name);
  void RemoveRequested(int index);
  void SaveCsvRequested();
  void UndoRemoveRequested();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void ChoiceChanged();
  void FitColumns();

  ScheduleModel* fModel = nullptr;
  ScenarioComparison fComparison;
  std::vector<std::pair<int, Scenario>> fRemoved;
};

}  // namespace numora
