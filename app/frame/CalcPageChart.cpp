// The frame's "Chart" tab: the schedule drawn as the balance over the periods and what each
// period is made of, saved as PNG or SVG and put into the page's report.
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/controls/OrvKitSpinEdit.h"
#include "app/frame/CalcPage.h"
#include "app/platform/ConfigLocation.h"
#include "app/platform/RegionalSettings.h"
#include "app/report/ChartPlot.h"
#include "app/report/Report.h"
#include "app/services/DataModule.h"
#include "core/settings/GenPref.h"
#include "core/settings/SafeFile.h"

namespace numora {

namespace {

// The size the chart is saved and printed at when its tab was never shown.
const QSizeF kDefaultChartSize(960, 640);
// On paper the chart spans the text's width; smaller units make its letters larger.
const QSizeF kPaperChartSize(640, 440);

}  // namespace

void CalcPage::CreateChartSheet() {
  if (fFrame.chart == ScheduleChartKind::None) return;
  fChartSheet = new QWidget(PC);
  fChartSheet->setObjectName(QStringLiteral("Chart"));
  PC->addTab(fChartSheet, QStringLiteral("Chart"));
  ChartView = new TChartView(fChartSheet);
  ChartView->setObjectName(QStringLiteral("ChartView"));
  ChartView->setAccessibleName(QStringLiteral("Chart"));

  const QString caption = QStringLiteral("Save Chart...");
  SaveChartBtn = new QPushButton(caption, fChartSheet);
  SaveChartBtn->setObjectName(QStringLiteral("SaveChartBtn"));
  SaveChartBtn->setAccessibleName(caption);
  SaveChartBtn->setAutoDefault(false);
  SetHint(SaveChartBtn, QStringLiteral("<b>Saves</b> the Chart<br>as a PNG or SVG image."));
  connect(SaveChartBtn, &QPushButton::clicked, this, Guarded([this] { SaveChartBtnClick(); }));

  auto* sheet = new QVBoxLayout(fChartSheet);
  sheet->setContentsMargins(0, 0, 0, 0);
  sheet->addWidget(ChartView, 1);
  auto* row = new QHBoxLayout;
  row->setContentsMargins(4, 4, 4, 4);
  row->addStretch(1);
  row->addWidget(SaveChartBtn);
  sheet->addLayout(row);
}

bool CalcPage::IsChartShowing() const {
  return fChartSheet && PC->currentWidget() == fChartSheet;
}

ScheduleChart CalcPage::ChartData() {
  return ChartData(ChartSchedule(), fPeriodsPA ? fPeriodsPA->Value() : 0);
}

void CalcPage::UpdateChart() {
  if (!fChartSheet) return;
  WaitCursor wait;
  const Schedule schedule = ChartSchedule();
  const int periodsPerYear = fPeriodsPA ? fPeriodsPA->Value() : 0;
  const ChartLook look = ScreenChartLook(ChartView->palette(), font());
  ScheduleChart data = ChartData(schedule, periodsPerYear);
  std::uint64_t key = schedule.Fingerprint();
  for (const ChartOverlay& o : data.overlays) {
    key = (key ^ o.balance.size()) * 1099511628211ull;
    for (const Currency& c : o.balance) key = (key ^ static_cast<std::uint64_t>(c.Raw())) * 31;
    for (char16_t ch : o.name) key = (key ^ ch) * 1099511628211ull;
  }
  for (std::uint64_t v : {static_cast<std::uint64_t>(periodsPerYear),
                          static_cast<std::uint64_t>(Prefs().DecimalPlaces),
                          static_cast<std::uint64_t>(look.background.rgba()),
                          static_cast<std::uint64_t>(look.text.rgba())})
    key = (key ^ v) * 1099511628211ull;
  if (fChartPlot && fChartKey == key) return;
  if (!fChartPlot) {
    fChartPlot = MakeChartPlot(this);
    ChartView->SetPlot(fChartPlot);
  }
  fChartPlot->SetData(std::move(data), Prefs().DecimalPlaces, look);
  fChartKey = key;
}

void CalcPage::SaveChartBtnClick() {
  if (!fChartSheet) return;
  SettleChoices();
  const std::optional<QString> fileName = ChooseFileToSave(this, [this](TOrvSaveDialog& dialog) {
    dialog.Title = QStringLiteral("Save Chart");
    dialog.Filter = QStringLiteral("PNG image (*.png);;SVG image (*.svg)");
    dialog.DefaultExt = QStringLiteral("png");
    dialog.FileName = fChartFileName.isEmpty()
                          ? fFrame.title.trimmed() + QStringLiteral(" Chart.png")
                          : fChartFileName;
    dialog.InitialDir = SaveFolder();
    dialog.OverwritePrompt = true;
  });
  if (!fileName) return;
  fChartFileName = *fileName;
  SaveChart(*fileName);
}

void CalcPage::SaveChart(const QString& fileName) {
  if (!fChartSheet) return;
  WaitCursor wait;
  UpdateChart();
  const bool svg =
      QFileInfo(fileName).suffix().compare(QStringLiteral("svg"), Qt::CaseInsensitive) == 0;
  const QSizeF size =
      ChartView->isVisible() ? QSizeF(ChartView->viewport()->size()) : kDefaultChartSize;
  const QByteArray bytes = fChartPlot->ImageBytes(size, svg);
  SaveUserFile(FromQString(fileName),
               std::string(bytes.constData(), static_cast<std::size_t>(bytes.size())),
               svg ? "SVG file" : "PNG file");
}

PaperChart CalcPage::ReportChart() {
  if (!fChartSheet) return {};
  std::shared_ptr<TChartPlot> paper(MakeChartPlot());
  paper->Resize(kPaperChartSize);
  paper->SetData(ChartData(), Prefs().DecimalPlaces, PaperChartLook(font()));
  return PaperChartOf(std::move(paper));
}

}  // namespace numora
