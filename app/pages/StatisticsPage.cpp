/*
 * The Statistics page of the calculator: a grid of typed rows, a choice for the third column, tabs
 * of figures and a chart. The rows are kept by a TGridKeeper as CSV and restored at construction;
 * any model change marks them for saving. Keys in the grid are taken by eventFilter and turned
 * into insert, delete, empty, undo, redo, paste and copy actions on the model, most followed by
 * Process. ProcessFigures reads the rows with ReadCell, fills every figure, the chart and the
 * notes, and on a refused row shows the warning and moves to that row.
 */
#include "app/pages/StatisticsPage.h"

#include "app/widgets/OrvKitMessageLbl.h"

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QClipboard>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "app/calculator/OrvKitCalcEdit.h"
#include "app/calculator/OrvKitCalculator.h"
#include "app/controls/OrvKitNumEdit.h"
#include "app/frame/FieldGrid.h"
#include "app/pages/GridFiles.h"
#include "app/pages/StatisticsChart.h"
#include "app/pages/StatisticsGrid.h"
#include "app/platform/RegionalSettings.h"
#include "app/report/PaperRows.h"
#include "app/report/Report.h"
#include "app/widgets/OrvKitAccessible.h"
#include "app/widgets/OrvKitGroupCtrls.h"
#include "core/calculator/OrvKitExpressions.h"
#include "core/settings/GenPref.h"
#include "core/settings/SafeFile.h"
#include "core/stats/StatsFile.h"
#include "core/text/OrvKitConvert.h"

namespace numora {

namespace {

// The sheet rows the grid spans; the choice of the third column is below it.
constexpr int kGridRows = 1;

// A cell reads as a money field's text does: the regional number or arithmetic.
Extended ReadCell(const String& text, String& error) {
  // A cell is evaluated like a field's text, by the shared calculator engine in radians mode.
  return EvaluateFieldText(text, OrvCalculator1().GetCalcEngine(), 0, amRadians, error);
}

// A missing value empties the field. The cursor goes to position 0 so a long number shows from its
// start.
void Show(TOrvFloatEdit* edit, const std::optional<Extended>& value) {
  if (value) {
    edit->SetAsFloat(*value);
    edit->setCursorPosition(0);
  } else {
    edit->Clear();
  }
}

}  // namespace

TStatisticsForm::TStatisticsForm(QWidget* parent)
    : CalcPage({QStringLiteral(" Statistics "), kHelpContext, false, QIcon()}, parent) {
  setObjectName(QStringLiteral("StatisticsForm"));
  // The keeper writes the current rows and third-column choice as CSV.
  fKeeper = new TGridKeeper(
      u"statistics.csv", [this] { return StatRowsCsv(fModel->Rows(), Third()); }, this);
  // The rows as typed last run, unreadable ones too.
  std::optional<StatColumns> kept;
  if (const std::optional<QString> text = fKeeper->Kept())
    kept = ReadStatColumns(FromQString(*text), false);
  // This must be set before CreateControls, which sets the third-column choice from it.
  fKeptWeights = kept && kept->third == StatThird::Weight;
  CreateControls();
  if (kept) {
    fModel->SetRows(std::move(kept->rows));
  } else {
    // The worked example of the help: y = 2.2 + 0.6x with r = 0.7746.
    fModel->SetRows({{u"1", u"2", u""},
                     {u"2", u"4", u""},
                     {u"3", u"5", u""},
                     {u"4", u"4", u""},
                     {u"5", u"5", u""}});
  }
  // Every kind of model change marks the rows for saving.
  connect(fModel, &QAbstractItemModel::dataChanged, fKeeper, &TGridKeeper::Changed);
  connect(fModel, &QAbstractItemModel::rowsInserted, fKeeper, &TGridKeeper::Changed);
  connect(fModel, &QAbstractItemModel::rowsRemoved, fKeeper, &TGridKeeper::Changed);
  connect(fModel, &QAbstractItemModel::modelReset, fKeeper, &TGridKeeper::Changed);
  new TPaperRows([this] { return PaperRows(); }, this);
  FormCreate();
}

// The view outlives this part of the page while the widget tree is torn down.
TStatisticsForm::~TStatisticsForm() {
  // Pending rows are written now. Signals are blocked so that model changes during teardown reach
  // no handlers of this page.
  fKeeper->WriteNow();
  fModel->blockSignals(true);
}

void TStatisticsForm::CreateGrid() {
  fModel = new TStatsGridModel(this);
  DataGrid = new QTableView(SolveSheet());
  DataGrid->setObjectName(QStringLiteral("DataGrid"));
  DataGrid->setAccessibleName(QStringLiteral("Data"));
  DataGrid->setModel(fModel);
  ShowCellsOnlyWithTable(DataGrid);
  DataGrid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  DataGrid->setTabKeyNavigation(false);  // Tab leaves the grid for the next field
  // A contiguous selection makes the first-to-last range in DeleteRows exactly the rows selected.
  DataGrid->setSelectionMode(QAbstractItemView::ContiguousSelection);
  DataGrid->installEventFilter(this);
  SetHint(DataGrid,
          QStringLiteral("One <b>value</b> a row: X, and Y for two variables (arithmetic "
                         "allowed),<br>then how often the row occurs (a whole number; empty: "
                         "once) or its weight.<br><b>Ins</b> inserts a row, <b>Ctrl+Del</b> "
                         "deletes the highlighted rows, <b>Del</b> empties the cells,<br>"
                         "<b>Ctrl+V</b> pastes one to three columns copied from a spreadsheet "
                         "(a heading line too),<br><b>Ctrl+Z</b> undoes typing, a paste, a "
                         "delete or a clear, <b>Ctrl+Y</b> redoes."));
  const QFontMetrics fm(DataGrid->font());
  const int pad = fm.horizontalAdvance(QStringLiteral("MM"));
  // Wider values show in part; the tabs beside the grid need the room.
  const int number = fm.horizontalAdvance(QStringLiteral("-9,999,999.99")) + pad;
  DataGrid->setColumnWidth(TStatsGridModel::XCol, number);
  DataGrid->setColumnWidth(TStatsGridModel::YCol, number);
  // X and Y share what the grid has beyond its minimum.
  DataGrid->horizontalHeader()->setSectionResizeMode(TStatsGridModel::XCol, QHeaderView::Stretch);
  DataGrid->horizontalHeader()->setSectionResizeMode(TStatsGridModel::YCol, QHeaderView::Stretch);
  DataGrid->setColumnWidth(TStatsGridModel::ThirdCol,
                           fm.horizontalAdvance(QStringLiteral("Frequency")) + pad);
  // Rows are one and a half text lines high.
  const int rowHeight = fm.height() + fm.height() / 2;
  DataGrid->verticalHeader()->setDefaultSectionSize(rowHeight);
  // Room for the row numbers (up to "100000"), two number columns and the third column, plus
  // padding.
  const int width =
      DataGrid->verticalHeader()->fontMetrics().horizontalAdvance(QStringLiteral("100000")) + pad +
      number * 2 + DataGrid->columnWidth(TStatsGridModel::ThirdCol) + pad;
  DataGrid->setMinimumSize(width, rowHeight * 10);
  // Enter takes the value and moves down the column, as in a spreadsheet, whatever the rows
  // read as: a row still waiting for a value is shaded, never chosen in its place.
  connect(DataGrid->itemDelegate(), &QAbstractItemDelegate::closeEditor, this,
          [this](QWidget*, QAbstractItemDelegate::EndEditHint hint) {
            const QModelIndex at = DataGrid->currentIndex();
            // Only a commit with Enter (SubmitModelCache) moves down; Escape and Tab do not.
            if (hint != QAbstractItemDelegate::SubmitModelCache || !at.isValid()) return;
            // On the last row the cell stays where it is.
            if (at.row() + 1 < fModel->rowCount())
              DataGrid->setCurrentIndex(fModel->index(at.row() + 1, at.column()));
          });
  // fTyping is set while Process runs, so MarkRow marks a refused row without moving the cell
  // being typed in.
  connect(fModel, &TStatsGridModel::Edited, this, [this] {
    fTyping = true;
    RunGuardedHandler([this] { Process(); });
    fTyping = false;
  });
  Grid().Layout()->addWidget(DataGrid, 0, 0, kGridRows, 2);
}

void TStatisticsForm::CreateControls() {
  CreateGrid();
  ThirdRG = CreateChoiceGroup(
      "ThirdRG", QStringLiteral(" Third Column "),
      {QStringLiteral("Frequency"), QStringLiteral("Weight")},
      QStringLiteral("<b>Frequency</b>: a whole number of times the row occurs, in every "
                     "figure.<br><b>Weight</b>: a number of at least 0 that counts in the "
                     "weighted mean only."),
      kGridRows, 0, 1);
  ThirdRG->SetColumns(2);
  ThirdRG->SetItemIndex(fKeptWeights ? 1 : 0);
  // The header follows the choice restored from the kept rows.
  fModel->SetThirdCaption(ThirdRG->Items().value(ThirdRG->ItemIndex()));
  // Changing the choice renames the header, marks the rows for saving and recomputes.
  ConnectChoice(ThirdRG, [this] {
    fModel->SetThirdCaption(ThirdRG->Items().value(ThirdRG->ItemIndex()));
    fKeeper->Changed();
    ComputeBtnClick();
  });
  auto* files = new QHBoxLayout;
  OpenBtn = new QPushButton(QStringLiteral("Open..."), SolveSheet());
  OpenBtn->setObjectName(QStringLiteral("OpenBtn"));
  SetHint(OpenBtn, QStringLiteral("<b>Opens</b> a CSV or text file of one to three columns "
                                  "(X, Y, frequency or weight),<br>a heading line allowed, in "
                                  "place of the rows."));
  SaveRowsBtn = new QPushButton(QStringLiteral("Save as CSV..."), SolveSheet());
  SaveRowsBtn->setObjectName(QStringLiteral("SaveRowsBtn"));
  SetHint(SaveRowsBtn, QStringLiteral("<b>Saves</b> the rows as a CSV file with a heading "
                                      "line, for a spreadsheet."));
  for (QPushButton* b : {OpenBtn, SaveRowsBtn}) {
    // Buttons are announced without their ellipsis.
    b->setAccessibleName(b->text().remove(QStringLiteral("...")));
    files->addWidget(b);
  }
  connect(OpenBtn, &QPushButton::clicked, this, Guarded([this] { OpenBtnClick(); }));
  connect(SaveRowsBtn, &QPushButton::clicked, this, Guarded([this] { SaveRowsBtnClick(); }));
  // Beside the choice of the third column, in the lane its caption would take: the page keeps
  // its height.
  Grid().Layout()->addLayout(files, kGridRows, 0, Qt::AlignLeft | Qt::AlignBottom);

  // The figures beside the grid, one tab for each variable count and one for the chart: the
  // page shows whole at the program's start size.
  Tabs = new QTabWidget(SolveSheet());
  Tabs->setObjectName(QStringLiteral("StatsTabs"));
  Tabs->setFocusPolicy(Qt::NoFocus);  // its tab bar is the stop
  Tabs->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  // The tabs span the grid's rows and the row below it, in columns 3 to 5.
  Grid().Layout()->addWidget(Tabs, 0, 3, kGridRows + 1, 3);
  auto sheet = [&](const char* name, const QString& caption) {
    auto* w = new QWidget(Tabs);
    w->setObjectName(QString::fromLatin1(name));
    Tabs->addTab(w, caption);
    return w;
  };
  QWidget* one = sheet("OneVariable", QStringLiteral("One Variable"));
  QWidget* two = sheet("Regression", QStringLiteral("Regression"));
  QWidget* yx = sheet("YAndXY", QStringLiteral("Y and XY"));
  QWidget* chart = sheet("ChartSheet", QStringLiteral("Chart"));
  auto* oneGrid = new FieldGrid(one);
  auto* twoGrid = new FieldGrid(two);
  auto* yxGrid = new FieldGrid(yx);
  for (FieldGrid* g : {oneGrid, twoGrid, yxGrid}) g->Layout()->setVerticalSpacing(2);

  // Makes a read-only result field on a tab and places it in that tab's grid.
  auto result = [&](QWidget* parent, FieldGrid* grid, const char* name, const QString& caption,
                    const QString& hint, int row, int column = 0) {
    TOrvFloatEdit* e = CreateFloatEdit(name, caption, hint, parent);
    MakeResultField(e);
    grid->Field(e, row, column);
    return e;
  };
  auto x = [&](const char* name, const QString& caption, const QString& hint, int row) {
    return result(one, oneGrid, name, caption, hint, row);
  };
  Count = x("Count", QStringLiteral("Count (n):"),
            QStringLiteral("How many values: the frequencies added up."), 0);
  SumX =
      x("SumX", QStringLiteral("Sum X:"), QStringLiteral("Σx, each row times its frequency."), 1);
  SumX2 = x("SumX2", QStringLiteral("Sum X²:"), QStringLiteral("Σx²"), 2);
  MeanX = x("MeanX", QStringLiteral("Mean X:"), QStringLiteral("x̄ = Σx / n"), 3);
  WeightedMean = x("WeightedMean", QStringLiteral("Weighted Mean:"),
                   QStringLiteral("Σwx / Σw: by the <b>weights</b>, or by <b>Y</b> when the "
                                  "third column holds frequencies."),
                   4);
  SampleSdX =
      x("SampleSdX", QStringLiteral("Sample SD:"), QStringLiteral("s = √(Σ(x - x̄)² / (n - 1))"), 5);
  PopSdX = x("PopSdX", QStringLiteral("Population SD:"), QStringLiteral("σ = √(Σ(x - x̄)² / n)"), 6);
  SampleVarX = x("SampleVarX", QStringLiteral("Sample Variance:"),
                 QStringLiteral("s² = Σ(x - x̄)² / (n - 1)"), 7);
  PopVarX =
      x("PopVarX", QStringLiteral("Population Variance:"), QStringLiteral("σ² = Σ(x - x̄)² / n"), 8);
  MinX = x("MinX", QStringLiteral("Minimum:"), QStringLiteral("The smallest X."), 9);
  Q1X = x("Q1X", QStringLiteral("First Quartile:"),
          QStringLiteral("The median of the lower half of the values<br>(the middle value left "
                         "out when n is odd)."),
          10);
  MedianX = x("MedianX", QStringLiteral("Median:"), QStringLiteral("The middle value."), 11);
  Q3X = x("Q3X", QStringLiteral("Third Quartile:"),
          QStringLiteral("The median of the upper half of the values."), 12);
  MaxX = x("MaxX", QStringLiteral("Maximum:"), QStringLiteral("The largest X."), 13);

  ModelRG = new TOrvRadioGroup(QStringLiteral(" Model "),
                               {QStringLiteral("Linear"), QStringLiteral("Logarithmic"),
                                QStringLiteral("Exponential"), QStringLiteral("Power")},
                               two);
  ModelRG->setObjectName(QStringLiteral("ModelRG"));
  ModelRG->setAccessibleName(QStringLiteral("Model"));
  ModelRG->SetColumns(2);
  SetHint(ModelRG,
          QStringLiteral("The curve fitted by least squares: y = a + bx,<br>y = a + b ln x, "
                         "y = a e^(bx) or y = a x^b.<br>All but the linear fit a line "
                         "to ln x, ln y or both."));
  twoGrid->Box(ModelRG, 0, 0);
  RegisterReportControl(ModelRG);
  // Linear is the default model.
  ModelRG->SetItemIndex(0);
  ComputeOnChoice({ModelRG});
  auto y = [&](const char* name, const QString& caption, const QString& hint, int row) {
    return result(two, twoGrid, name, caption, hint, row);
  };
  Formula = new QLabel(two);
  Formula->setObjectName(QStringLiteral("Formula"));
  twoGrid->Wide(Formula, 1, 0);
  A = y("A", QStringLiteral("a:"), QStringLiteral("The model's <b>a</b>."), 2);
  B = y("B", QStringLiteral("b:"), QStringLiteral("The model's <b>b</b>."), 3);
  R = y("R", QStringLiteral("r:"),
        QStringLiteral("The correlation coefficient of the (transformed) points:<br>±1 on the "
                       "curve, 0 for no relation."),
        4);
  R2 = y("R2", QStringLiteral("r²:"),
         QStringLiteral("The share of the spread of Y the model explains."), 5);
  ForX = CreateMoneyEdit("ForX", QStringLiteral("For X:"),
                         QStringLiteral("An <b>X</b> whose Y the model predicts."), two);
  twoGrid->Field(ForX, 6, 0);
  PredictedY = y("PredictedY", QStringLiteral("Predicted Y:"),
                 QStringLiteral("The model's Y at that X."), 7);
  ForY = CreateMoneyEdit("ForY", QStringLiteral("For Y:"),
                         QStringLiteral("A <b>Y</b> whose X the model predicts."), two);
  twoGrid->Field(ForY, 8, 0);
  PredictedX = y("PredictedX", QStringLiteral("Predicted X:"),
                 QStringLiteral("The X at which the model gives that Y."), 9);
  for (TMoneyEdit* e : {ForX, ForY}) e->ValueEdit()->SetExactDecimals(-1);
  // The worked example's predictions: 5.8 at 6, and back.
  ForX->SetAsFloat(6);
  ForY->SetAsFloat(5.8L);
  // The prediction inputs recompute when focus leaves them.
  RecomputeOnExit({ForX, ForY});
  auto second = [&](const char* name, const QString& caption, const QString& hint, int row) {
    return result(yx, yxGrid, name, caption, hint, row);
  };
  MeanY = second("MeanY", QStringLiteral("Mean Y:"), QStringLiteral("ȳ = Σy / n"), 0);
  SampleSdY = second("SampleSdY", QStringLiteral("Sample SD Y:"),
                     QStringLiteral("√(Σ(y - ȳ)² / (n - 1))"), 1);
  PopSdY =
      second("PopSdY", QStringLiteral("Population SD Y:"), QStringLiteral("√(Σ(y - ȳ)² / n)"), 2);
  SumY = second("SumY", QStringLiteral("Sum Y:"), QStringLiteral("Σy"), 3);
  SumY2 = second("SumY2", QStringLiteral("Sum Y²:"), QStringLiteral("Σy²"), 4);
  SumXY = second("SumXY", QStringLiteral("Sum XY:"), QStringLiteral("Σxy"), 5);
  for (FieldGrid* g : {oneGrid, twoGrid, yxGrid}) g->Refresh();

  Chart = new TStatsChart(chart);
  auto* chartLayout = new QVBoxLayout(chart);
  chartLayout->setContentsMargins(0, 0, 0, 0);
  chartLayout->addWidget(Chart);

  StatsNote = new TOrvMessageLbl(SolveSheet());
  StatsNote->setObjectName(QStringLiteral("StatsNote"));
  StatsNote->setWordWrap(true);
  Grid().Wide(StatsNote, kGridRows + 1, 0);
}

// Item 1 is Weight, anything else Frequency.
StatThird TStatisticsForm::Third() const {
  return ThirdRG->ItemIndex() == 1 ? StatThird::Weight : StatThird::Frequency;
}

StatModel TStatisticsForm::ChosenModel() const {
  // The index is clamped into 0 to 3, the four models in the order ModelRG lists them.
  return static_cast<StatModel>(std::clamp(ModelRG->ItemIndex(), 0, 3));
}

void TStatisticsForm::UpdateControls() {
  CalcPage::UpdateControls();
  // The count is shown with no decimals whatever the regional setting.
  Count->SetDecimalPlaces(0);  // a count of values: whole
  // The regional format may have changed: every cell is read again.
  ++fReadKey;
  FitFigures();
}

void TStatisticsForm::FitFigures() {
  // The figures take the room their values need, never less than an amount of money at two
  // decimals: room for the widest amount at many decimals would push the page past its start
  // size, and a figure cut off would read as another number.
  const QFontMetrics fm(Count->font());
  // Both frame edges plus a fixed 12 for inner margins.
  const int frame = 2 * Count->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) + 12;
  int width = fm.horizontalAdvance(QStringLiteral("-999,999,999,999.99")) + frame;
  const auto figures = {Count,      SumX,    SumX2, MeanX,      WeightedMean, SampleSdX, PopSdX,
                        SampleVarX, PopVarX, MinX,  Q1X,        MedianX,      Q3X,       MaxX,
                        A,          B,       R,     R2,         MeanY,        SampleSdY, PopSdY,
                        SumY,       SumY2,   SumXY, PredictedY, PredictedX};
  // The widest text on show decides, and the floor is the two-decimal amount.
  for (TOrvFloatEdit* e : figures) width = std::max(width, fm.horizontalAdvance(e->text()) + frame);
  // Every figure gets one width, so the tabs' columns line up.
  for (TOrvFloatEdit* e : figures) e->setFixedWidth(width);
  // The values to predict from are typed: as wide as the figures, with their button.
  const int extra = std::max(0, Prefs().DecimalPlaces - 2);
  for (TMoneyEdit* e : {ForX, ForY})
    e->setFixedWidth(FieldGrid::FieldWidth(e) - fm.horizontalAdvance(QString(extra, u'9')));
}

void TStatisticsForm::ClearResults() {
  for (TOrvFloatEdit* e :
       {Count, SumX,      SumX2,   MeanX, WeightedMean, SampleSdX, PopSdX,     SampleVarX, PopVarX,
        MinX,  Q1X,       MedianX, Q3X,   MaxX,         A,         B,          R,          R2,
        MeanY, SampleSdY, PopSdY,  SumY,  SumY2,        SumXY,     PredictedY, PredictedX})
    e->Clear();
  StatsNote->SetMessage(QString());
  Formula->clear();
  Chart->Clear();
  // An empty log line makes GetLogInfo report no results.
  fLogLine.clear();
  FitFigures();
}

// Marks the row with its reason. Outside typing, the current cell moves to that row's X.
void TStatisticsForm::MarkRow(std::size_t row, const QString& why) {
  const int r = static_cast<int>(row);
  fModel->SetMarkedRow(r, why);
  if (fTyping) return;
  // Once the cell being committed has closed its editor.
  QTimer::singleShot(0, DataGrid, [this, r] {
    // The row count is checked again because the rows may have changed before the timer fires.
    if (r < fModel->rowCount()) DataGrid->setCurrentIndex(fModel->index(r, TStatsGridModel::XCol));
  });
}

// Marks and results are cleared first, so a refused entry leaves every figure empty.
void TStatisticsForm::ProcessFigures() {
  fModel->SetMarkedRow(std::nullopt);
  ClearResults();
  const StatEntry entry = ReadStatRows(fModel->Rows(), Third(), ReadCell, fReadKey);
  // A refused entry stops here with the grid's text untouched.
  if (!entry.Ok()) {
    MarkRefused();
    // What was typed stays; the row at fault is shown.
    SetWarning(ToQString(entry.error));
    if (entry.errorRow) MarkRow(*entry.errorRow, ToQString(entry.error));
    return;
  }
  SetWarning({});
  const StatSample& s = entry.sample;
  QStringList notes;
  // One-variable figures of X, each value counted by its frequency.
  const OneVarStats x = DescribeValues(s.x, s.f);
  Show(Count, x.n);
  Show(SumX, x.sum);
  Show(SumX2, x.sumSquares);
  Show(MeanX, x.mean);
  String note;
  // Qualified because the WeightedMean field hides the function of that name.
  Show(WeightedMean, numora::WeightedMean(s, note));
  if (!note.empty()) notes << ToQString(note);
  Show(SampleSdX, x.sampleSd);
  Show(SampleVarX, x.sampleVariance);
  // An empty sample SD means fewer than two values.
  if (!x.sampleSd) notes << QStringLiteral("The sample figures need at least two values.");
  Show(PopSdX, x.populationSd);
  Show(PopVarX, x.populationVariance);
  Show(MinX, x.min);
  Show(Q1X, x.q1);
  Show(MedianX, x.median);
  Show(Q3X, x.q3);
  Show(MaxX, x.max);
  const QString rows = QString::number(s.Size()) +
                       (s.Size() == 1 ? QStringLiteral(" row") : QStringLiteral(" rows"));
  fLogLine = rows + QStringLiteral(": n ") + Count->text() + QStringLiteral(", mean ") +
             MeanX->text() + QStringLiteral(", sd ") + SampleSdX->text();

  // Without Y the chart shows a histogram of X.
  if (!s.HasY()) {
    Chart->ShowHistogram(HistogramOf(s.x, s.f));
  } else {
    const PairSums p = SumPairs(s.x, s.y, s.f);
    Show(SumY, p.sumY);
    Show(SumY2, p.sumY2);
    Show(SumXY, p.sumXY);
    Show(MeanY, p.meanY);
    // Population SD of Y from the sum of squared deviations over n.
    Show(PopSdY, std::sqrt(p.syy / p.n));
    // Sample SD of Y only when n is at least 2, since it divides by n − 1.
    if (p.n >= 2) Show(SampleSdY, std::sqrt(p.syy / (p.n - 1)));
    std::vector<QPointF> points;
    points.reserve(s.Size());
    for (std::size_t i = 0; i < s.Size(); ++i)
      points.emplace_back(static_cast<double>(s.x[i]), static_cast<double>(s.y[i]));
    const StatFitResult fit = FitModel(s, ChosenModel(), &p);
    // A failed fit still shows the sums and the scatter, without a curve.
    if (!fit.Ok()) {
      SetWarning(ToQString(fit.error));
      if (fit.errorRow) MarkRow(*fit.errorRow, ToQString(fit.error));
      Chart->ShowScatter(std::move(points), std::nullopt);
    } else {
      Show(A, fit.fit.a);
      Show(B, fit.fit.b);
      Show(R, fit.fit.r);
      Show(R2, fit.fit.r2);
      if (!fit.fit.r) notes << QStringLiteral("r is not defined: every Y is the same.");
      ShowPredictions(fit.fit, notes);
      Chart->ShowScatter(std::move(points), fit.fit);
      Formula->setText(ToQString(ModelFormula(fit.fit.model)));
      fLogLine += QStringLiteral("; ") + ToQString(ModelName(fit.fit.model)) +
                  QStringLiteral(" a ") + A->text() + QStringLiteral(" b ") + B->text() +
                  QStringLiteral(" r ") + R->text();
    }
  }
  // The notes collected above show as one line.
  StatsNote->SetMessage(notes.join(u' '));
  // The widths are fitted after the new values are in place.
  FitFigures();
}

// Predicts Y at For X and X at For Y; each error message goes into the notes.
void TStatisticsForm::ShowPredictions(const StatFit& fit, QStringList& notes) {
  String error;
  Show(PredictedY, PredictY(fit, ForX->AsFloat(), error));
  if (!error.empty()) notes << ToQString(error);
  Show(PredictedX, PredictX(fit, ForY->AsFloat(), error));
  if (!error.empty()) notes << ToQString(error);
}

void TStatisticsForm::ClearBtnClick() {
  // One step: Ctrl+Z in the grid brings the rows back.
  fModel->Apply(0, fModel->rowCount(), {});
  SetWarning({});
  ClearResults();
  DataGrid->setCurrentIndex(fModel->index(0, TStatsGridModel::XCol));
}

// No row means nothing was undone or redone. Otherwise the cursor goes to that row, kept within
// the grid, and the page recomputes.
void TStatisticsForm::AfterStep(std::optional<int> row) {
  if (!row) return;
  DataGrid->setCurrentIndex(
      fModel->index(std::min(*row, fModel->rowCount() - 1), TStatsGridModel::XCol));
  Process();
}

bool TStatisticsForm::UndoRows() {
  const std::optional<int> row = fModel->Undo();
  AfterStep(row);
  return row.has_value();
}

bool TStatisticsForm::RedoRows() {
  const std::optional<int> row = fModel->Redo();
  AfterStep(row);
  return row.has_value();
}

void TStatisticsForm::EmptyCells() {
  QModelIndexList cells = DataGrid->selectionModel()->selectedIndexes();
  // With nothing selected, the current cell is emptied.
  if (cells.isEmpty() && DataGrid->currentIndex().isValid()) cells << DataGrid->currentIndex();
  // The page recomputes only when a cell actually changed.
  if (fModel->EmptyCells(cells)) Process();
}

void TStatisticsForm::PasteRows(const QString& text) {
  bool tooMany = false;
  std::vector<StatRowText> rows = SplitPastedStats(FromQString(text), tooMany);
  // The paste starts at the current row, or row 0 when there is none.
  const int start = std::max(0, DataGrid->currentIndex().row());
  if (rows.empty() && !tooMany) return;
  // Pasted rows replace rows from start up to the grid's end. With 3 rows and the cursor on row 1,
  // 5 pasted rows replace rows 1 and 2.
  const int count = std::min(static_cast<int>(rows.size()), fModel->rowCount() - start);
  // Too many rows, or a refused write, leaves the grid untouched.
  if (tooMany || !fModel->Apply(start, count, std::move(rows))) {
    SetWarning(ToQString(TooManyStatRowsText()) + QStringLiteral(" Nothing was pasted."));
    return;
  }
  DataGrid->setCurrentIndex(fModel->index(start, TStatsGridModel::XCol));
  Process();
}

void TStatisticsForm::OpenRowsFile(const QString& fileName) {
  StatColumns columns = ReadStatColumns(FromQString(ReadColumnsFile(fileName)), true);
  if (columns.tooMany) {
    SetWarning(ToQString(TooManyStatRowsText()) + QStringLiteral(" Nothing was opened."));
    return;
  }
  // The file's rows replace every row as one step.
  fModel->Apply(0, fModel->rowCount(), std::move(columns.rows));
  // A file that names its third column switches the choice.
  if (columns.third && *columns.third != Third())
    ThirdRG->SetItemIndex(*columns.third == StatThird::Weight ? 1 : 0);  // computes
  // The caption is set again in case the choice did not change.
  fModel->SetThirdCaption(ThirdRG->Items().value(ThirdRG->ItemIndex()));
  DataGrid->setCurrentIndex(fModel->index(0, TStatsGridModel::XCol));
  Process();
}

void TStatisticsForm::SaveRowsCsv(const QString& fileName) {
  // Saving reads each cell with ReadCell, the same reader the figures use.
  const StatReader read = ReadCell;
  SaveUserFile(FromQString(fileName), StatRowsCsv(fModel->Rows(), Third(), &read), "CSV file");
}

void TStatisticsForm::OpenBtnClick() {
  if (const std::optional<QString> file = ChooseColumnsFile(this, QStringLiteral("Open")))
    OpenRowsFile(*file);
}

void TStatisticsForm::SaveRowsBtnClick() {
  if (const std::optional<QString> file = ChooseCsvToSave(this, QStringLiteral("Statistics.csv")))
    SaveRowsCsv(*file);
}

QString TStatisticsForm::RowsText() const {
  QStringList lines;
  // The third column is copied only if some row has text in it.
  const bool third = std::any_of(fModel->Rows().begin(), fModel->Rows().end(),
                                 [](const StatRowText& r) { return !TrimText(r.third).empty(); });
  for (const StatRowText& r : fModel->Rows()) {
    if (r.Blank()) continue;
    QString line = ToQString(r.x) + u'\t' + ToQString(r.y);
    if (third) line += u'\t' + ToQString(r.third);
    lines << line;
  }
  // Tab-separated lines joined by CR LF, as spreadsheets paste them.
  return lines.join(QStringLiteral("\r\n"));
}

void TStatisticsForm::InsertRow() {
  const int row = std::max(0, DataGrid->currentIndex().row());
  // Inserts one blank row above the current row as an undoable step, refused at the row limit.
  if (!fModel->Apply(row, 0, {StatRowText{}})) {
    SetWarning(ToQString(TooManyStatRowsText()));
    return;
  }
  DataGrid->setCurrentIndex(fModel->index(row, TStatsGridModel::XCol));
}

void TStatisticsForm::DeleteRows() {
  // The current row, or the span from the lowest to the highest selected row.
  int first = DataGrid->currentIndex().row(), last = first;
  const QModelIndexList selected = DataGrid->selectionModel()->selectedIndexes();
  if (!selected.isEmpty()) {
    first = last = selected.front().row();
    for (const QModelIndex& i : selected) {
      first = std::min(first, i.row());
      last = std::max(last, i.row());
    }
  }
  // Neither a current cell nor a selection: nothing to delete.
  if (first < 0) return;
  fModel->Apply(first, last - first + 1, {});
  DataGrid->setCurrentIndex(
      fModel->index(std::min(first, fModel->rowCount() - 1), TStatsGridModel::XCol));
  Process();
}

void TStatisticsForm::showEvent(QShowEvent* event) {
  CalcPage::showEvent(event);
  // A show by the window system, such as restoring the window, leaves focus where it was.
  if (event->spontaneous()) return;
  // The grid is what this page is worked in: it takes the keys.
  if (!DataGrid->currentIndex().isValid())
    DataGrid->setCurrentIndex(fModel->index(0, TStatsGridModel::XCol));
  DataGrid->setFocus(Qt::OtherFocusReason);
}

bool TStatisticsForm::eventFilter(QObject* watched, QEvent* event) {
  // While a cell is edited its editor has the keys, so these act on rows only.
  if (watched == DataGrid &&
      (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride)) {
    const GridKeys keys = GridKeysOf(static_cast<QKeyEvent*>(event));
    // The page's own Copy key would copy the whole page: in the grid it copies the rows.
    if (event->type() == QEvent::ShortcutOverride) {
      // Accepting the override keeps the page's shortcuts from taking these keys, which then
      // arrive as key presses. Undo and redo are taken only when the model has a step to take.
      if (keys.copy || keys.paste || (keys.undo && fModel->CanUndo()) ||
          (keys.redo && fModel->CanRedo()) || keys.insert || keys.deleteRows || keys.empty) {
        event->accept();
        return true;
      }
      return CalcPage::eventFilter(watched, event);
    }
    if (keys.insert) {
      InsertRow();
    } else if (keys.deleteRows) {
      RunGuardedHandler([this] { DeleteRows(); });
    } else if (keys.empty) {
      RunGuardedHandler([this] { EmptyCells(); });
    } else if (keys.redo) {
      RunGuardedHandler([this] { RedoRows(); });
    } else if (keys.undo) {
      RunGuardedHandler([this] { UndoRows(); });
    } else if (keys.paste) {
      RunGuardedHandler([this] { PasteRows(QApplication::clipboard()->text()); });
    } else if (keys.copy) {
      QApplication::clipboard()->setText(RowsText());
    } else {
      return CalcPage::eventFilter(watched, event);
    }
    return true;
  }
  return CalcPage::eventFilter(watched, event);
}

// Lines for the report: each filled figure with its caption. The regression part appears only when
// Mean Y is filled, that is, when the rows have Y.
QStringList TStatisticsForm::CalcLines() {
  QStringList lines;
  auto add = [&](QWidget* field, const QString& text) {
    if (!text.isEmpty()) lines << CaptionLabel(field)->text() + u' ' + text;
  };
  lines << QStringLiteral("Third Column: ") + ThirdRG->Items().value(ThirdRG->ItemIndex());
  for (TOrvFloatEdit* e : {Count, SumX, SumX2, MeanX, WeightedMean, SampleSdX, PopSdX, SampleVarX,
                           PopVarX, MinX, Q1X, MedianX, Q3X, MaxX})
    add(e, e->text());
  if (!MeanY->text().isEmpty()) {
    lines << QStringLiteral("Model: ") + ModelRG->Items().value(ModelRG->ItemIndex());
    for (TOrvFloatEdit* e : {A, B, R, R2, MeanY, SampleSdY, PopSdY, SumY, SumY2, SumXY})
      add(e, e->text());
    add(ForX, ForX->Text());
    add(PredictedY, PredictedY->text());
    add(ForY, ForY->Text());
    add(PredictedX, PredictedX->text());
  }
  if (!StatsNote->text().isEmpty()) lines << StatsNote->text();
  return lines;
}

Schedule TStatisticsForm::PaperRows() const {
  // On paper the rows are a table, over as many sheets as they need.
  Schedule rows({u"X", u"Y", FromQString(ThirdRG->Items().value(ThirdRG->ItemIndex()))});
  rows.Reserve(fModel->rowCount());
  for (const StatRowText& r : fModel->Rows()) {
    // Blank rows are left off paper, and the cells are trimmed.
    if (r.Blank()) continue;
    const int row = rows.AddRow();
    rows.SetText(row, TStatsGridModel::XCol, TrimText(r.x));
    rows.SetText(row, TStatsGridModel::YCol, TrimText(r.y));
    rows.SetText(row, TStatsGridModel::ThirdCol, TrimText(r.third));
  }
  return rows;
}

PaperChart TStatisticsForm::ReportChart() {
  PaperChart paper;
  // An empty chart gives an empty draw function.
  paper.draw = Chart->PaperDrawing(paper.shape);
  return paper;
}

QString TStatisticsForm::GetLogInfo() {
  return QStringLiteral("Statistics: ") +
         (fLogLine.isEmpty() ? QStringLiteral("no results") : fLogLine);
}

}  // namespace numora
