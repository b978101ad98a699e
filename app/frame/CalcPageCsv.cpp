// The frame's "Save as CSV..." on the "Period Details" tab: the schedule as a file that any
// spreadsheet reads.
#include <QAction>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "app/frame/CalcPage.h"
#include "app/frame/ScheduleModel.h"
#include "app/platform/ConfigLocation.h"
#include "app/platform/RegionalSettings.h"
#include "app/services/DataModule.h"
#include "core/finance/ScheduleCsv.h"

namespace numora {

void CalcPage::CreateCsvControls(QVBoxLayout* sheet) {
  const QString caption = QStringLiteral("Save as CSV...");
  SaveCsvBtn = new QPushButton(caption, fPeriodDetails);
  SaveCsvBtn->setObjectName(QStringLiteral("SaveCsvBtn"));
  SaveCsvBtn->setAccessibleName(caption);
  SaveCsvBtn->setAutoDefault(false);
  SetHint(SaveCsvBtn, QStringLiteral("<b>Saves</b> the Sheet<br>as a CSV file<br>for a "
                                     "spreadsheet."));
  auto* row = new QHBoxLayout;
  row->setContentsMargins(4, 4, 4, 4);
  row->addStretch(1);
  row->addWidget(SaveCsvBtn);
  sheet->addLayout(row);
  connect(SaveCsvBtn, &QPushButton::clicked, this, Guarded([this] { SaveCsvBtnClick(); }));

  // The same from the grid's context menu (the menu key), and Tab leaves the grid for the
  // button: its rows are selected whole, so moving from cell to cell shows nothing.
  auto* action = new QAction(caption, PeriodGrid);
  action->setObjectName(QStringLiteral("SaveCsv1"));
  connect(action, &QAction::triggered, this, Guarded([this] { SaveCsvBtnClick(); }));
  PeriodGrid->addAction(action);
  PeriodGrid->setContextMenuPolicy(Qt::ActionsContextMenu);
  PeriodGrid->setTabKeyNavigation(false);
}

void CalcPage::SaveCsvBtnClick() {
  if (!fGridModel) return;
  SettleChoices();
  TOrvSaveDialog dialog;
  dialog.Title = QStringLiteral("Save as CSV");
  dialog.Filter = QStringLiteral("CSV File (*.csv)");
  dialog.DefaultExt = QStringLiteral("csv");
  dialog.FileName =
      fCsvFileName.isEmpty() ? fFrame.title.trimmed() + QStringLiteral(".csv") : fCsvFileName;
  dialog.InitialDir = SaveFolder();
  dialog.OverwritePrompt = true;
  if (!dialog.Execute(this)) return;
  fCsvFileName = dialog.FileName;
  SaveDetailsCsv(dialog.FileName);
}

void CalcPage::SaveDetailsCsv(const QString& fileName) {
  if (!fGridModel) return;
  WaitCursor wait;
  SaveScheduleCsv(FromQString(fileName), fGridModel->GetSchedule(), fGridModel->DecimalPlaces());
}

}  // namespace numora
