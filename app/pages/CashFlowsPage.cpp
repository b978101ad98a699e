/*
 * The Cash Flows page keeps a grid of rows (amount, repeat count and, for dated flows, a date) in
 * a TFlowGridModel and turns them into net present value, IRR, MIRR, payback and profitability
 * results. Each change to the rows or to the Dated flows box ends in ProcessFigures, which clears
 * the old results, reads the rows with ReadAmount and either shades the faulty row or fills the
 * result fields and the note under them. Rows also come in from a kept file at start, a file
 * opened, a paste or an undo or redo, and leave as a CSV file or tab-separated clipboard text. The
 * grid's keys are taken in eventFilter. fPasteCheckedDated is set only when a paste switched the
 * Dated flows box on, and every other change to the rows clears it, so that undoing that paste
 * switches the box off again.
 */
#include "app/pages/CashFlowsPage.h"

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QTableView>
#include <QTimer>
#include <algorithm>
#include <cmath>

#include "app/calculator/OrvKitCalculator.h"
#include "app/controls/OrvKitNumEdit.h"
#include "app/controls/OrvKitSpinEdit.h"
#include "app/frame/FieldGrid.h"
#include "app/pages/CashFlowsGrid.h"
#include "app/pages/GridFiles.h"
#include "app/platform/RegionalSettings.h"
#include "app/widgets/OrvKitMessageLbl.h"
#include "core/calculator/OrvKitExpressions.h"
#include "core/finance/PageFigures.h"
#include "core/settings/GenPref.h"
#include "core/settings/SafeFile.h"
#include "core/text/OrvKitConvert.h"

namespace numora {

namespace {

// Short names for the two columns this page addresses most; the count column is named through the
// model where it is needed.
enum { kAmountCol = TFlowGridModel::AmountCol, kDateCol = TFlowGridModel::DateCol };
// The sheet rows the grid spans, beside the rates and the first results.
constexpr int kGridRows = 8;

// A grid amount reads as a money field's text does: the regional number or arithmetic.
Extended ReadAmount(const String& text, String& error) {
  // Handed to ReadFlowRows when computing, and to FlowRowsCsv when saving to a file.
  return EvaluateFieldText(text, OrvCalculator1().GetCalcEngine(), 0, amRadians, error);
}

}  // namespace

// The controls are built before the keeper, because the keeper's lambda reads fModel and
// DatedFlows.
TCashFlowsForm::TCashFlowsForm(QWidget* parent)
    : CalcPage({QStringLiteral(" Cash Flows "), kHelpContext, false, QIcon()}, parent) {
  setObjectName(QStringLiteral("CashFlowsForm"));
  CreateControls();
  fKeeper = new TGridKeeper(
      u"cashflows.csv", [this] { return FlowRowsCsv(RowTexts(), DatedFlows->isChecked()); }, this);
  if (const std::optional<QString> kept = fKeeper->Kept()) {
    // The rows as typed last run, unreadable ones too.
    FlowColumns columns = ReadFlowColumns(FromQString(*kept), false);
    fModel->SetRows(std::move(columns.rows));
    // The box starts unchecked, so only a dated set needs a change here; checking it fires
    // toggled, which shows the date column and recomputes.
    if (columns.dated) DatedFlows->setChecked(true);
  } else {
    // A bond bought at par: its rate of return is its coupon, 10 %.
    fModel->SetRows({{u"-1000", u"", u""}, {u"100", u"3", u""}, {u"1100", u"", u""}});
  }
  FormCreate();
}

// The grid outlives this part of the page while the widget tree is torn down: its last
// signals must not reach a page that is gone.
TCashFlowsForm::~TCashFlowsForm() {
  // Written now, while the model and the check box that the keeper's lambda reads still exist.
  fKeeper->WriteNow();
  fModel->blockSignals(true);
}

void TCashFlowsForm::CreateGrid() {
  // The model belongs to the page and the view to the sheet, so the two are destroyed separately,
  // which is why the destructor blocks the model's signals.
  fModel = new TFlowGridModel(this);
  FlowGrid = new QTableView(SolveSheet());
  FlowGrid->setObjectName(QStringLiteral("FlowGrid"));
  FlowGrid->setAccessibleName(QStringLiteral("Cash Flows"));
  FlowGrid->setModel(fModel);
  FlowGrid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  FlowGrid->setTabKeyNavigation(false);  // Tab leaves the grid for the next field
  // One block of rows is highlighted, the rows Ctrl+Del acts on; Shift extends it.
  FlowGrid->setSelectionMode(QAbstractItemView::ContiguousSelection);
  // The row keys (Ins, Ctrl+Del, Del, Ctrl+Z, Ctrl+Y, Ctrl+V, copy) are handled in eventFilter
  // rather than by the view.
  FlowGrid->installEventFilter(this);
  SetHint(FlowGrid,
          QStringLiteral("One <b>cash flow</b> a row: the amount (outflows negative, arithmetic "
                         "allowed),<br>how many periods it repeats (empty: once) and, for "
                         "dated flows, its date.<br><b>Ins</b> inserts a row, <b>Ctrl+Del</b> "
                         "deletes the highlighted rows, <b>Del</b> empties the cells,<br>"
                         "<b>Ctrl+V</b> pastes rows copied from a spreadsheet (a heading line "
                         "too),<br><b>Ctrl+Z</b> undoes typing, a paste, a delete or a clear, "
                         "<b>Ctrl+Y</b> redoes."));
  const QFontMetrics fm(FlowGrid->font());
  // Each column is as wide as a sample of its widest text plus two M widths of padding.
  const int pad = fm.horizontalAdvance(QStringLiteral("MM"));
  FlowGrid->setColumnWidth(kAmountCol,
                           fm.horizontalAdvance(QStringLiteral("-999,999,999,999.99")) + pad);
  FlowGrid->setColumnWidth(TFlowGridModel::CountCol,
                           fm.horizontalAdvance(QStringLiteral("Count")) + pad);
  FlowGrid->setColumnWidth(kDateCol, fm.horizontalAdvance(QStringLiteral("00/00/0000")) + pad);
  // One and a half text lines: a font 16 pixels high gives 24-pixel rows.
  const int rowHeight = fm.height() + fm.height() / 2;
  FlowGrid->verticalHeader()->setDefaultSectionSize(rowHeight);
  // The width counts all three columns even while the date column is hidden, so the grid keeps one
  // size when dated flows are switched on or off.
  const int width =
      FlowGrid->verticalHeader()->fontMetrics().horizontalAdvance(QStringLiteral("1000000")) + pad +
      FlowGrid->columnWidth(0) + FlowGrid->columnWidth(1) + FlowGrid->columnWidth(2) + pad;
  // Nine row heights tall, for example 216 pixels at 24-pixel rows.
  FlowGrid->setMinimumSize(width, rowHeight * 9);
  // Enter takes the value and moves down the column, as in a spreadsheet: a row still waiting
  // for a value is shaded, never chosen in its place.
  connect(FlowGrid->itemDelegate(), &QAbstractItemDelegate::closeEditor, this,
          [this](QWidget*, QAbstractItemDelegate::EndEditHint hint) {
            const QModelIndex at = FlowGrid->currentIndex();
            // Only a committed edit moves down. Escape or a change of focus leaves the cursor
            // where it is, and on the last row it stays put.
            if (hint != QAbstractItemDelegate::SubmitModelCache || !at.isValid()) return;
            if (at.row() + 1 < fModel->rowCount())
              FlowGrid->setCurrentIndex(fModel->index(at.row() + 1, at.column()));
          });
  connect(fModel, &TFlowGridModel::Edited, this, [this] {
    // Typing after a paste means that undo no longer reaches the paste, so undo must not switch
    // dated flows off.
    fPasteCheckedDated = false;
    // While this is set, MarkRow shades a refused row but leaves the cursor alone, so the
    // closeEditor handler's move down is not undone.
    fTyping = true;
    RunGuardedHandler([this] { Process(); });
    fTyping = false;
  });
  // The flows on the left, the rates and results beside them: the page shows whole without
  // scrolling at the program's start size.
  Grid().Layout()->addWidget(FlowGrid, 0, 0, kGridRows, 2);
}

void TCashFlowsForm::CreateControls() {
  // The grid comes first: ShowDated, called at the end, hides its date column.
  CreateGrid();
  DatedFlows = new QCheckBox(QStringLiteral("Dated flows"), SolveSheet());
  DatedFlows->setObjectName(QStringLiteral("DatedFlows"));
  DatedFlows->setAccessibleName(QStringLiteral("Dated flows"));
  SetHint(DatedFlows, QStringLiteral("Each flow on its own <b>date</b>: the present value and the "
                                     "rate of return<br>are then yearly, on an actual/365 basis "
                                     "from the first date."));
  OpenBtn = new QPushButton(QStringLiteral("Open..."), SolveSheet());
  OpenBtn->setObjectName(QStringLiteral("OpenBtn"));
  SetHint(OpenBtn, QStringLiteral("<b>Opens</b> a CSV or text file of flows (amount, count, "
                                  "date),<br>a heading line allowed, in place of the rows."));
  SaveRowsBtn = new QPushButton(QStringLiteral("Save as CSV..."), SolveSheet());
  SaveRowsBtn->setObjectName(QStringLiteral("SaveRowsBtn"));
  SetHint(SaveRowsBtn, QStringLiteral("<b>Saves</b> the flows as a CSV file with a heading "
                                      "line, for a spreadsheet."));
  auto* row = new QHBoxLayout;
  row->addWidget(DatedFlows);
  row->addStretch();
  for (QPushButton* b : {OpenBtn, SaveRowsBtn}) {
    // The accessible name drops the ellipsis: "Open..." becomes "Open".
    b->setAccessibleName(b->text().remove(QStringLiteral("...")));
    row->addWidget(b);
  }
  connect(OpenBtn, &QPushButton::clicked, this, Guarded([this] { OpenBtnClick(); }));
  connect(SaveRowsBtn, &QPushButton::clicked, this, Guarded([this] { SaveRowsBtnClick(); }));
  Grid().Layout()->addLayout(row, kGridRows, 0, 1, 2);
  // Fires both when the user clicks the box and when setChecked is called in code, so the callers
  // that check it rely on this to recompute.
  connect(DatedFlows, &QCheckBox::toggled, this, [this] {
    ShowDated();
    RunGuardedHandler([this] { Process(); });
  });

  // Each rate field sits in column 1 at the given sheet row, above the results in rows 3 to 9 and
  // the note in row 10.
  auto rateEdit = [&](const char* name, const QString& caption, const QString& hint, int row) {
    TOrvPercentEdit* e = CreatePercentEdit(name, caption, hint);
    PlaceField(e, row, 1);
    WireRateField(e);
    return e;
  };
  Rate = rateEdit("Rate", QStringLiteral("Rate Per Period:"), kRateHint, 0);
  // The per-annum rate and the periods-per-year fields go below the grid and its buttons, at sheet
  // row 9.
  fRates = CreateRateFields(Rate, kGridRows + 1, false, 0);
  RatePA = fRates.ratePA;
  PeriodsPA = fRates.periodsPA;
  FinanceRate = rateEdit("FinanceRate", QStringLiteral("Finance Rate:"),
                         QStringLiteral("The rate per period paid on the money<br>that funds "
                                        "the <b>outflows</b> (for the MIRR)."),
                         1);
  ReinvestRate = rateEdit("ReinvestRate", QStringLiteral("Reinvestment Rate:"),
                          QStringLiteral("The rate per period earned by<br>reinvesting the "
                                         "<b>inflows</b> (for the MIRR)."),
                          2);
  RecomputeOnExit({FinanceRate, ReinvestRate});

  NPV = PlaceResult(CreateFloatEdit("NPV", QStringLiteral("Net Present Value:"),
                                    QStringLiteral("The flows discounted to the first one at the "
                                                   "<b>rate</b>;<br>with dated flows at the rate "
                                                   "per annum.")),
                    3, 1);
  NPV->SetExactDecimals(kCurrencyDecimals);
  IRR = PlaceResult(CreatePercentEdit("IRR", QStringLiteral("IRR Per Period:"),
                                      QStringLiteral("The <b>internal rate of return</b>: the "
                                                     "rate per period<br>at which the present "
                                                     "value is zero.")),
                    4, 1);
  IRRPA = PlaceResult(CreatePercentEdit("IRRPA", QStringLiteral("IRR Per Annum:"),
                                        QStringLiteral("The internal rate of return a year: "
                                                       "per period times the periods per year;"
                                                       "<br>with dated flows the yearly rate "
                                                       "(actual/365).")),
                      5, 1);
  MIRR = PlaceResult(CreatePercentEdit("MIRR", QStringLiteral("Modified IRR:"),
                                       QStringLiteral("The rate per period with outflows "
                                                      "financed at the <b>finance rate</b><br>and "
                                                      "inflows reinvested at the <b>reinvestment "
                                                      "rate</b>.")),
                     6, 1);
  Payback = PlaceResult(CreateFloatEdit("Payback", QStringLiteral("Payback Periods:"),
                                        QStringLiteral("Periods until the flows add up to zero "
                                                       "for good.")),
                        7, 1);
  DiscPayback =
      PlaceResult(CreateFloatEdit("DiscPayback", QStringLiteral("Discounted Payback:"),
                                  QStringLiteral("Periods until the flows discounted at the "
                                                 "<b>rate</b><br>add up to zero for good.")),
                  8, 1);
  PI = PlaceResult(CreateFloatEdit("PI", QStringLiteral("Profitability Index:"),
                                   QStringLiteral("The present value of the inflows over that "
                                                  "of the outflows.")),
                   9, 1);
  IrrNote = new TOrvMessageLbl(SolveSheet());
  IrrNote->setObjectName(QStringLiteral("IrrNote"));
  IrrNote->setWordWrap(true);
  // Below the rates it speaks of, in view without scrolling.
  Grid().Wide(IrrNote, 10, 1);

  // Defaults: 10 % a year at one period a year, converted into 10 % a period; the finance and
  // reinvestment rates are 10 % each.
  fRates.Reset();
  fRates.ratePA->SetAsPercentage(10);
  PeriodsPA->SetValue(1);
  fRates.PerAnnumToRate();
  FinanceRate->SetAsPercentage(10);
  ReinvestRate->SetAsPercentage(10);
  ShowDated();
}

void TCashFlowsForm::ShowDated() {
  FlowGrid->setColumnHidden(kDateCol, !DatedFlows->isChecked());
}

const std::vector<FlowRowText>& TCashFlowsForm::RowTexts() const {
  return fModel->Rows();
}

void TCashFlowsForm::ClearResults() {
  // fLogFlows is emptied with the results, so the log reads "none" until a set of rows is read
  // successfully.
  for (TOrvFloatEdit* e : {NPV, Payback, DiscPayback, PI}) e->Clear();
  for (TOrvPercentEdit* e : {IRR, IRRPA, MIRR}) e->Clear();
  IrrNote->SetMessage({});
  fLogFlows.clear();
}

// A rate held as a fraction is shown as a percentage with the user's decimal places: 0.125 is
// formatted from 12.5, followed by " %".
QString TCashFlowsForm::PercentText(double rate) const {
  return ToQString(
             FloatToGroupedText(static_cast<Extended>(rate) * 100, Prefs().DecimalPlaces, false)) +
         QStringLiteral(" %");
}

void TCashFlowsForm::ProcessFigures() {
  // Every change to the rows or the dates comes through here.
  if (fKeeper) fKeeper->Changed();
  ClearResults();
  const bool dated = DatedFlows->isChecked();
  // Clears the shading left by a previous refusal before the rows are read again.
  fModel->SetMarkedRow(std::nullopt);
  const FlowEntry entry = ReadFlowRows(RowTexts(), dated, ReadAmount);
  if (!entry.Ok()) {
    MarkRefused();
    // What was typed stays; the row at fault is shaded.
    SetWarning(ToQString(entry.error));
    if (entry.errorRow) MarkRow(*entry.errorRow, ToQString(entry.error));
    return;
  }
  SetWarning({});
  // The per-period rate is used as a fraction; it discounts the undated flows and, for dated
  // flows, is first compounded to a yearly rate.
  const double rate = static_cast<double>(Rate->AsFloat());
  const int perYear = PeriodsPA->Value();
  RateSearch found;
  if (dated) {
    // The yearly rate actually earned by the rate per period.
    const double yearly = std::expm1(perYear * std::log1p(rate));
    NPV->SetAsFloat(Currency::FromValue(XNPV(yearly, entry.dated)).Value());
    found = XIRR(entry.dated);
    // Dated flows fill only the NPV and the yearly IRR. IRR per period, MIRR, both paybacks and PI
    // stay empty because ClearResults ran above.
    if (found.outcome == RateSearch::Unique) IRRPA->SetAsFloat(found.rates[0]);
  } else {
    const std::vector<CashFlow>& flows = entry.flows;
    NPV->SetAsFloat(Currency::FromValue(numora::NPV(rate, flows)).Value());
    found = numora::IRR(flows);
    // A rate is shown only when the search found exactly one. For no rate or several, the IRR
    // fields stay empty and the note below explains why.
    if (found.outcome == RateSearch::Unique) {
      IRR->SetAsFloat(found.rates[0]);
      IRRPA->SetAsFloat(NominalRate(found.rates[0], perYear, perYear));
    }
    SetOrClear(MIRR, numora::MIRR(flows, static_cast<double>(FinanceRate->AsFloat()),
                                  static_cast<double>(ReinvestRate->AsFloat())));
    SetOrClear(Payback, PaybackPeriod(flows));
    SetOrClear(DiscPayback, DiscountedPaybackPeriod(flows, rate));
    SetOrClear(PI, ProfitabilityIndex(flows, rate));
  }
  QString note = QString::fromStdString(found.Message());
  // Flows that change sign more than once can have several rates. -100, 230, -132 are solved by
  // both 10 % and 20 %, and each is listed here with its unit.
  if (found.outcome == RateSearch::NotUnique) {
    QStringList rates;
    for (double r : found.rates) rates << PercentText(r);
    note += QStringLiteral(": every rate that solves these flows: ") +
            rates.join(QStringLiteral(", ")) +
            (dated ? QStringLiteral(" a year.") : QStringLiteral(" a period."));
  }
  IrrNote->SetMessage(note);
  const std::size_t n = dated ? entry.dated.size() : entry.flows.size();
  // The count of flows as read, with "row" only for exactly one.
  fLogFlows = QString::number(n) + (n == 1 ? QStringLiteral(" row") : QStringLiteral(" rows"));
}

void TCashFlowsForm::MarkRow(std::size_t row, const QString& why) {
  const int r = static_cast<int>(row);
  // Shading is always applied; only the move of the cursor depends on whether the user is typing.
  fModel->SetMarkedRow(r, why);
  if (fTyping) return;
  // Once the cell being committed has closed its editor.
  QTimer::singleShot(0, FlowGrid, [this, r] {
    // The row may have gone by the time the timer fires, hence the bound check.
    if (r < fModel->rowCount()) FlowGrid->setCurrentIndex(fModel->index(r, kAmountCol));
  });
}

void TCashFlowsForm::ClearBtnClick() {
  // One step: Ctrl+Z in the grid brings the rows back.
  fModel->Apply(0, fModel->rowCount(), {});
  fPasteCheckedDated = false;
  SetWarning({});
  ClearResults();
  FlowGrid->setCurrentIndex(fModel->index(0, kAmountCol));
  // The keeper is told directly, since this path clears the results itself and never reaches
  // ProcessFigures.
  fKeeper->Changed();
}

void TCashFlowsForm::PasteFlows(const QString& text) {
  bool tooMany = false;
  std::vector<FlowRowText> rows = SplitPastedFlows(FromQString(text), tooMany);
  // An empty clipboard does nothing and shows nothing; a paste with too many rows goes on to the
  // warning.
  if (rows.empty() && !tooMany) return;
  const bool anyDate =
      std::any_of(rows.begin(), rows.end(), [](const FlowRowText& r) { return !r.date.empty(); });
  // With no current cell the row is -1, so the paste starts at row 0.
  const int start = std::max(0, FlowGrid->currentIndex().row());
  // Overwrites from the current row as far as the rows go; any further pasted rows are added as
  // new rows. For example, at row 5 of 6, three pasted rows give a count of 1, so row 5 is
  // replaced and the other two are added.
  const int count = std::min(static_cast<int>(rows.size()), fModel->rowCount() - start);
  // The warning replaces any paste: either the text held too many rows, or Apply refused because
  // the result would be too long.
  if (tooMany || !fModel->Apply(start, count, std::move(rows))) {
    SetWarning(ToQString(TooManyCashFlowsText()) + QStringLiteral(" Nothing was pasted."));
    return;
  }
  FlowGrid->setCurrentIndex(fModel->index(start, kAmountCol));
  // Set only when the pasted rows carry a date and dated flows were off, so that AfterStep can
  // switch the box off again on undo.
  fPasteCheckedDated = anyDate && !DatedFlows->isChecked();
  if (fPasteCheckedDated) {
    DatedFlows->setChecked(true);  // computes
  } else {
    Process();
  }
}

void TCashFlowsForm::OpenRowsFile(const QString& fileName) {
  // Every row is replaced, so one undo brings back the rows that were there before.
  FlowColumns columns = ReadFlowColumns(FromQString(ReadColumnsFile(fileName)), true);
  if (columns.tooMany) {
    SetWarning(ToQString(TooManyCashFlowsText()) + QStringLiteral(" Nothing was opened."));
    return;
  }
  fModel->Apply(0, fModel->rowCount(), std::move(columns.rows));
  fPasteCheckedDated = false;
  FlowGrid->setCurrentIndex(fModel->index(0, kAmountCol));
  // Dated flows follow the file. When the box changes, toggled does the recompute; otherwise it is
  // done here, so each path computes exactly once.
  if (columns.dated != DatedFlows->isChecked()) {
    DatedFlows->setChecked(columns.dated);  // computes
  } else {
    Process();
  }
}

void TCashFlowsForm::SaveRowsCsv(const QString& fileName) {
  const AmountReader read = ReadAmount;
  // Unlike the keeper's copy, this one is given the amount reader.
  SaveUserFile(FromQString(fileName), FlowRowsCsv(RowTexts(), DatedFlows->isChecked(), &read),
               "CSV file");
}

void TCashFlowsForm::OpenBtnClick() {
  if (const std::optional<QString> file = ChooseColumnsFile(this, QStringLiteral("Open")))
    OpenRowsFile(*file);
}

void TCashFlowsForm::SaveRowsBtnClick() {
  if (const std::optional<QString> file = ChooseCsvToSave(this, QStringLiteral("Cash Flows.csv")))
    SaveRowsCsv(*file);
}

QString TCashFlowsForm::FlowsText() const {
  // Tab-separated, one line per non-blank row and joined with CRLF, for spreadsheets: "100\t3",
  // with "\t" and the date added only when dated flows are on.
  QStringList lines;
  const bool dated = DatedFlows->isChecked();
  for (const FlowRowText& r : RowTexts()) {
    if (r.Blank()) continue;
    QString line = ToQString(r.amount) + u'\t' + ToQString(r.count);
    if (dated) line += u'\t' + ToQString(r.date);
    lines << line;
  }
  return lines.join(QStringLiteral("\r\n"));
}

void TCashFlowsForm::InsertRow() {
  // A blank row is inserted above the current one, or at the top when there is no current cell. A
  // blank row adds no flow, so nothing is recomputed.
  const int row = std::max(0, FlowGrid->currentIndex().row());
  if (!fModel->Apply(row, 0, {FlowRowText{}})) {
    // The limit is written with grouped digits, as in "At most 1,000 rows can be used." when the
    // limit is 1000.
    SetWarning(QStringLiteral("At most ") +
               ToQString(Int64ToGroupedText(static_cast<std::int64_t>(kMaxCashFlowRows), false)) +
               QStringLiteral(" rows can be used."));
    return;
  }
  fPasteCheckedDated = false;
  FlowGrid->setCurrentIndex(fModel->index(row, kAmountCol));
}

void TCashFlowsForm::DeleteRow() {
  // Without a selection only the current row is deleted; a current row of -1 stops below and
  // nothing happens.
  int first = FlowGrid->currentIndex().row(), last = first;
  const QModelIndexList selected = FlowGrid->selectionModel()->selectedIndexes();
  if (!selected.isEmpty()) {
    first = last = selected.front().row();
    for (const QModelIndex& i : selected) {
      // The selection is one contiguous block, so the lowest and highest selected rows bound
      // exactly the rows that are highlighted.
      first = std::min(first, i.row());
      last = std::max(last, i.row());
    }
  }
  if (first < 0) return;
  fModel->Apply(first, last - first + 1, {});
  fPasteCheckedDated = false;
  // Clamped to the last remaining row, in case the deleted block ran to the end of the grid.
  FlowGrid->setCurrentIndex(fModel->index(std::min(first, fModel->rowCount() - 1), kAmountCol));
  Process();
}

void TCashFlowsForm::EmptyCells() {
  QModelIndexList cells = FlowGrid->selectionModel()->selectedIndexes();
  // With nothing selected, the current cell is emptied.
  if (cells.isEmpty() && FlowGrid->currentIndex().isValid()) cells << FlowGrid->currentIndex();
  // The model reports false when nothing changed, for example when the cells were already empty;
  // there is then nothing to recompute.
  if (!fModel->EmptyCells(cells)) return;
  fPasteCheckedDated = false;
  Process();
}

void TCashFlowsForm::AfterStep(std::optional<int> row, bool undo) {
  // No row means that there was no step to undo or redo, so the cursor and the results are left as
  // they are.
  if (!row) return;
  FlowGrid->setCurrentIndex(fModel->index(std::min(*row, fModel->rowCount() - 1), kAmountCol));
  // A paste that turned dated flows on turns them off again when it is undone.
  if (undo && fPasteCheckedDated) {
    fPasteCheckedDated = false;
    // Only an undo switches the box back off; a redo of the same paste leaves dated flows as they
    // are.
    DatedFlows->setChecked(false);  // computes
  } else {
    Process();
  }
}

bool TCashFlowsForm::UndoRows() {
  // The returned row tells the caller whether a step was taken.
  const std::optional<int> row = fModel->Undo();
  AfterStep(row, true);
  return row.has_value();
}

bool TCashFlowsForm::RedoRows() {
  const std::optional<int> row = fModel->Redo();
  AfterStep(row, false);
  return row.has_value();
}

void TCashFlowsForm::showEvent(QShowEvent* event) {
  CalcPage::showEvent(event);
  // A show sent by the window system, such as a window restored from minimized, keeps whatever
  // focus the user left.
  if (event->spontaneous()) return;
  // The grid is what this page is worked in: it takes the keys, with its current row
  // highlighted.
  if (!FlowGrid->currentIndex().isValid() || !FlowGrid->selectionModel()->hasSelection())
    FlowGrid->setCurrentIndex(
        fModel->index(std::max(0, FlowGrid->currentIndex().row()), kAmountCol));
  FlowGrid->setFocus(Qt::OtherFocusReason);
}

bool TCashFlowsForm::eventFilter(QObject* watched, QEvent* event) {
  // While a cell is edited its editor has the keys, so these act on rows only.
  if (watched == FlowGrid &&
      (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride)) {
    const GridKeys keys = GridKeysOf(static_cast<QKeyEvent*>(event));
    // The page's own Copy key would copy the whole page: in the grid it copies the rows.
    if (event->type() == QEvent::ShortcutOverride) {
      // Undo and redo are claimed only when the model has a step to take; otherwise the key goes
      // on to the page's own handling.
      if (keys.copy || keys.paste || (keys.undo && fModel->CanUndo()) ||
          (keys.redo && fModel->CanRedo()) || keys.insert || keys.deleteRows || keys.empty) {
        event->accept();
        return true;
      }
      return CalcPage::eventFilter(watched, event);
    }
    if (keys.insert) {
      // Inserting only adds a blank row, so it runs without the guard and does not recompute.
      InsertRow();
    } else if (keys.deleteRows) {
      RunGuardedHandler([this] { DeleteRow(); });
    } else if (keys.empty) {
      RunGuardedHandler([this] { EmptyCells(); });
    } else if (keys.redo) {
      RunGuardedHandler([this] { RedoRows(); });
    } else if (keys.undo) {
      RunGuardedHandler([this] { UndoRows(); });
    } else if (keys.paste) {
      RunGuardedHandler([this] { PasteFlows(QApplication::clipboard()->text()); });
    } else if (keys.copy) {
      // Copies the rows in the same tab-separated form that a paste accepts.
      QApplication::clipboard()->setText(FlowsText());
    } else {
      return CalcPage::eventFilter(watched, event);
    }
    return true;
  }
  return CalcPage::eventFilter(watched, event);
}

QStringList TCashFlowsForm::CalcLines() {
  const bool dated = DatedFlows->isChecked();
  QStringList lines;
  // A field with no text gives no line, so empty results are left out; the periods line always has
  // text.
  auto add = [&](const QString& caption, const QString& text) {
    if (!text.isEmpty()) lines << caption + text;
  };
  add(QStringLiteral("Rate Per Period: "), Rate->text());
  add(QStringLiteral("Rate Per Annum: "), RatePA->text());
  add(QStringLiteral("Periods Per Year: "), QString::number(PeriodsPA->Value()));
  add(QStringLiteral("Finance Rate: "), FinanceRate->text());
  add(QStringLiteral("Reinvestment Rate: "), ReinvestRate->text());
  add(QStringLiteral("Net Present Value: "), NPV->text());
  add(QStringLiteral("IRR Per Period: "), IRR->text());
  add(QStringLiteral("IRR Per Annum: "), IRRPA->text());
  add(QStringLiteral("Modified IRR: "), MIRR->text());
  add(QStringLiteral("Payback Periods: "), Payback->text());
  add(QStringLiteral("Discounted Payback: "), DiscPayback->text());
  add(QStringLiteral("Profitability Index: "), PI->text());
  // The note on the IRR search comes after the figures and before the heading and the rows.
  if (!IrrNote->text().isEmpty()) lines << IrrNote->text();
  lines << (dated ? QStringLiteral("Cash Flows (amount, count, date):")
                  : QStringLiteral("Cash Flows (amount, count):"));
  lines << FlowsText();
  return lines;
}

QString TCashFlowsForm::GetLogInfo() {
  QString line =
      QStringLiteral("Cash Flows: ") + (fLogFlows.isEmpty() ? QStringLiteral("none") : fLogFlows);
  if (DatedFlows->isChecked()) {
    // A dated set logs the XNPV and the yearly XIRR, because those are the only results it fills.
    line += QStringLiteral(" dated, rate ") + Rate->text() + QStringLiteral(" x ") +
            QString::number(PeriodsPA->Value()) + QStringLiteral(" a year: XNPV ") + NPV->text() +
            QStringLiteral(" XIRR ") + IRRPA->text();
  } else {
    // An undated set logs NPV, IRR, MIRR and payback; a field left empty shows as nothing after
    // its label.
    line += QStringLiteral(", rate ") + Rate->text() + QStringLiteral(": NPV ") + NPV->text() +
            QStringLiteral(" IRR ") + IRR->text() + QStringLiteral(" MIRR ") + MIRR->text() +
            QStringLiteral(" Payback ") + Payback->text();
  }
  if (!IrrNote->text().isEmpty()) line += QStringLiteral(" (") + IrrNote->text() + u')';
  return line;
}

}  // namespace numora
