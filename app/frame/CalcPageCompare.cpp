// The frame's comparison of kept scenarios, on the pages that keep them: "Keep" on the tool
// bar, the "Compare" tab, its copy, CSV, report and log line, and the scenarios' balances on
// the chart.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>

#include "app/controls/OrvKitExprExitCheck.h"
#include "app/controls/OrvKitSpinEdit.h"
#include "app/frame/CalcPage.h"
#include "app/frame/CompareSheet.h"
#include "app/frame/ScheduleModel.h"
#include "app/platform/ConfigLocation.h"
#include "app/platform/RegionalSettings.h"
#include "app/report/Report.h"
#include "app/services/DataModule.h"
#include "app/services/ScenarioStore.h"
#include "app/widgets/OrvKitCheckBox.h"
#include "core/Error.h"
#include "core/finance/ScenarioCompare.h"
#include "core/finance/ScheduleCsv.h"
#include "core/settings/GenPref.h"

namespace numora {

namespace {

const QString kKeepHint = QStringLiteral(
    "<b>Keeps</b> the page's inputs and figures<br>for comparison on the <b>Compare</b> tab "
    "(up to six).<br>ShortCut: [Alt-K]");

}  // namespace

void CalcPage::EnableComparison(Comparison comparison) {
  fComparison = std::move(comparison);
  TOrvDM* dm = OrvDM();
  fStore = dm ? ScenarioStoreOf(*dm) : new TScenarioStore(String(), this);

  // After "Print", before the decimals.
  KeepBtn = new QToolButton(ToolBar);
  KeepBtn->setObjectName(QStringLiteral("KeepBtn"));
  KeepBtn->setText(QStringLiteral("Keep"));
  KeepBtn->setAccessibleName(KeepBtn->text());
  KeepBtn->setToolButtonStyle(Qt::ToolButtonTextOnly);
  KeepBtn->setFocusPolicy(Qt::NoFocus);
  SetHint(KeepBtn, kKeepHint);
  QAction* printAction = nullptr;
  for (QAction* a : ToolBar->actions()) {
    if (ToolBar->widgetForAction(a) == PrintBtn) printAction = a;
  }
  const QList<QAction*> actions = ToolBar->actions();
  const qsizetype after = actions.indexOf(printAction) + 1;
  ToolBar->insertWidget(after < actions.size() ? actions[after] : nullptr, KeepBtn);
  connect(KeepBtn, &QToolButton::clicked, this, Guarded([this] { KeepBtnClick(); }));
  auto* keep = new QAction(this);
  keep->setShortcut(QKeySequence(Qt::ALT | Qt::Key_K));
  keep->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  connect(keep, &QAction::triggered, this, [this] { KeepBtn->click(); });
  addAction(keep);

  CreateCompareSheet();

  if (SaveChartBtn) {
    OverlayCB =
        new TOrvCheckBox(QStringLiteral("Show Kept Scenarios"), SaveChartBtn->parentWidget());
    OverlayCB->setObjectName(QStringLiteral("OverlayCB"));
    OverlayCB->setAccessibleName(OverlayCB->text());
    SetHint(OverlayCB, QStringLiteral("Draws the <b>balances</b> of the kept scenarios<br>over "
                                      "this one's, dashed."));
    auto* row = SaveChartBtn->parentWidget()->layout()->itemAt(1)->layout();
    static_cast<QHBoxLayout*>(row)->insertWidget(0, OverlayCB);
    connect(OverlayCB, &TOrvCheckBox::OnClick, this, Guarded([this] {
              if (IsChartShowing()) UpdateChart();
            }));
  }
}

void CalcPage::CreateCompareSheet() {
  fCompareTab = CompareSheet = new TCompareSheet(PC);
  PC->addTab(CompareSheet, QStringLiteral("Compare"));
  for (QWidget* w : std::initializer_list<QWidget*>{
           CompareSheet->CompareGrid, CompareSheet->ScenarioNameEdit, CompareSheet->UseScenarioBtn,
           CompareSheet->RemoveScenarioBtn, CompareSheet->SaveComparisonCsvBtn})
    SetHint(w, w->toolTip());
  connect(CompareSheet, &TCompareSheet::UseRequested, this,
          [this](int index) { RunGuardedHandler([=, this] { UseScenario(index); }); });
  connect(CompareSheet, &TCompareSheet::RenameRequested, this,
          [this](int index, const QString& name) {
            RunGuardedHandler([=, this] { RenameScenario(index, name); });
          });
  connect(CompareSheet, &TCompareSheet::RemoveRequested, this,
          [this](int index) { RunGuardedHandler([=, this] { RemoveScenario(index); }); });
  connect(CompareSheet, &TCompareSheet::SaveCsvRequested, this,
          Guarded([this] { SaveComparisonCsvBtnClick(); }));
  // Ctrl+C copies the whole comparison, as on the schedule.
  CompareSheet->CompareGrid->installEventFilter(this);
  connect(CompareSheet, &TCompareSheet::UndoRemoveRequested, this, Guarded([this] {
            // The scenario removed last comes back to its place.
            std::vector<std::pair<int, Scenario>>& removed = CompareSheet->Removed();
            if (removed.empty()) return;
            ScenarioList list = Scenarios();
            if (list.Count() >= ScenarioList::kMaxScenarios)
              throw Error(ScenarioList::kLimitMessage);
            auto [index, scenario] = std::move(removed.back());
            removed.pop_back();
            index = std::min(index, list.Count());
            list.Items().insert(list.Items().begin() + index, std::move(scenario));
            fStore->SetList(fComparison->kind, list);
            UpdateComparison();
            CompareSheet->ChooseScenario(index);
            if (IsChartShowing()) UpdateChart();
          }));
}

bool CalcPage::IsCompareShowing() const {
  return fCompareTab && PC->currentWidget() == fCompareTab;
}

ScenarioList CalcPage::Scenarios() const {
  return fStore ? fStore->List(fComparison->kind) : ScenarioList();
}

void CalcPage::KeepBtnClick() {
  if (!fComparison) return;
  SettleChoices();
  ScenarioList list = Scenarios();
  // Refused before anything is solved: the limit is the news.
  if (list.Count() >= ScenarioList::kMaxScenarios) throw Error(ScenarioList::kLimitMessage);
  for (TOrvExprExitCheck* check : findChildren<TOrvExprExitCheck*>()) {
    if (!check->CheckNow()) return;
  }
  // Kept as they solve now, so that the figures kept are those on show.
  fLastRefusal.clear();
  ProcessOnce();
  const int index = list.Add(fComparison->keep());
  fStore->SetList(fComparison->kind, list);
  // A scenario brought back could now clash with the new one's name.
  if (CompareSheet) CompareSheet->Removed().clear();
  QString note = QStringLiteral("Kept as scenario \"%1\" (%2 of %3): see the Compare tab.")
                     .arg(ToQString(list.Items()[static_cast<std::size_t>(index)].name))
                     .arg(list.Count())
                     .arg(ScenarioList::kMaxScenarios);
  // Until the page computes again (Process takes it away).
  const QString warning = WarningLbl->Message();
  SetWarning(warning.isEmpty() ? note : warning + QStringLiteral("\n") + note);
  WarningLbl->setProperty(kKeptNoteProperty, note);
  if (IsCompareShowing()) UpdateComparison();
  if (IsChartShowing()) UpdateChart();
}

void CalcPage::UpdateComparison() {
  if (!CompareSheet) return;
  WaitCursor wait;
  CompareSheet->ShowComparison(
      CompareScenarios(fComparison->kind, Scenarios().Items(), Prefs().DecimalPlaces),
      Prefs().DecimalPlaces);
}

void CalcPage::UseScenario(int index) {
  const ScenarioList list = Scenarios();
  if (index < 0 || index >= list.Count()) return;
  fComparison->restore(list.Items()[static_cast<std::size_t>(index)].inputs);
  PC->setCurrentIndex(0);
  fLastRefusal.clear();
  Process();
}

void CalcPage::RenameScenario(int index, const QString& name) {
  ScenarioList list = Scenarios();
  if (index < 0 || index >= list.Count()) return;
  try {
    list.Rename(index, FromQString(name));
  } catch (const Error&) {
    UpdateComparison();  // the name it has
    throw;
  }
  fStore->SetList(fComparison->kind, list);
  CompareSheet->Removed().clear();
  UpdateComparison();
}

void CalcPage::RemoveScenario(int index) {
  ScenarioList list = Scenarios();
  if (index < 0 || index >= list.Count()) return;
  CompareSheet->Removed().emplace_back(index, list.Items()[static_cast<std::size_t>(index)]);
  const QString name = ToQString(CompareSheet->Removed().back().second.name);
  list.Remove(index);
  fStore->SetList(fComparison->kind, list);
  UpdateComparison();
  const QString note = QStringLiteral("Scenario \"%1\" removed: Ctrl+Z brings it back.").arg(name);
  const QString empty = CompareSheet->CompareNoteLbl->Message();
  CompareSheet->CompareNoteLbl->SetMessage(empty.isEmpty() ? note : note + u'\n' + empty);
  if (IsChartShowing()) UpdateChart();
}

void CalcPage::SaveComparisonCsvBtnClick() {
  if (!CompareSheet) return;
  const std::optional<QString> fileName = ChooseFileToSave(this, [this](TOrvSaveDialog& dialog) {
    dialog.Title = QStringLiteral("Save as CSV");
    dialog.Filter = QStringLiteral("CSV File (*.csv)");
    dialog.DefaultExt = QStringLiteral("csv");
    dialog.FileName = fComparisonCsvName.isEmpty()
                          ? fFrame.title.trimmed() + QStringLiteral(" Comparison.csv")
                          : fComparisonCsvName;
    dialog.InitialDir = SaveFolder();
    dialog.OverwritePrompt = true;
  });
  if (!fileName) return;
  fComparisonCsvName = *fileName;
  SaveComparisonCsv(*fileName);
}

void CalcPage::SaveComparisonCsv(const QString& fileName) {
  UpdateComparison();
  SaveScheduleCsv(FromQString(fileName), CompareSheet->Comparison().table, Prefs().DecimalPlaces);
}

QString CalcPage::ComparisonLogLine() {
  UpdateComparison();
  return ToQString(numora::ComparisonLogLine(fComparison->kind, Scenarios().Items(),
                                             CompareSheet->Comparison(), Prefs().DecimalPlaces));
}

TReport CalcPage::ComparisonReport() {
  UpdateComparison();
  return PageReport(ReportTitle() + QStringLiteral(" Comparison"), {}, PaperChart{},
                    CompareSheet->Comparison().table);
}

ScheduleChart CalcPage::ChartData(const Schedule& schedule, int periodsPerYear) {
  ScheduleChart chart = ChartOfSchedule(fFrame.chart, schedule, periodsPerYear);
  if (!OverlayCB || !OverlayCB->Checked()) return chart;
  const int decimals = Prefs().DecimalPlaces;
  const ScenarioList list = Scenarios();
  for (const Scenario& s : list.Items()) {
    const Schedule kept = ScenarioSchedule(fComparison->kind, s.inputs, decimals);
    if (kept.RowCount() > 0)
      chart.overlays.push_back(OverlayOfSchedule(fFrame.chart, kept, s.name));
  }
  return chart;
}

}  // namespace numora
