#include "app/pages/CashFlowsPage.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QShowEvent>
#include <QTableWidget>
#include <QTimer>
#include <algorithm>
#include <cmath>

#include "app/calculator/OrvKitCalculator.h"
#include "app/controls/OrvKitNumEdit.h"
#include "app/controls/OrvKitSpinEdit.h"
#include "app/frame/FieldGrid.h"
#include "app/platform/RegionalSettings.h"
#include "app/widgets/OrvKitMessageLbl.h"
#include "core/calculator/OrvKitExpressions.h"
#include "core/finance/PageFigures.h"
#include "core/settings/GenPref.h"
#include "core/text/OrvKitConvert.h"

namespace numora {

namespace {

enum { kAmountCol = 0, kCountCol = 1, kDateCol = 2 };
constexpr int kStartRows = 8;
// The sheet rows the grid spans, beside the rates and the first results.
constexpr int kGridRows = 8;

// A grid amount reads as a money field's text does: the regional number or arithmetic.
Extended ReadAmount(const String& text, String& error) {
  return EvaluateFieldText(text, OrvCalculator1().GetCalcEngine(), 0, amRadians, error);
}

QString CellText(const QTableWidget* grid, int row, int col) {
  const QTableWidgetItem* item = grid->item(row, col);
  return item ? item->text() : QString();
}

}  // namespace

TCashFlowsForm::TCashFlowsForm(QWidget* parent)
    : CalcPage({QStringLiteral(" Cash Flows "), kHelpContext, false, QIcon()}, parent) {
  setObjectName(QStringLiteral("CashFlowsForm"));
  CreateControls();
  // A bond bought at par: its rate of return is its coupon, 10 %.
  ++fFilling;
  SetRowTexts(0, {u"-1000", u"", u""});
  SetRowTexts(1, {u"100", u"3", u""});
  SetRowTexts(2, {u"1100", u"", u""});
  --fFilling;
  FormCreate();
}

// The grid outlives this part of the page while the widget tree is torn down: its last
// signals must not reach a page that is gone.
TCashFlowsForm::~TCashFlowsForm() {
  FlowGrid->blockSignals(true);
}

void TCashFlowsForm::CreateGrid() {
  FlowGrid = new QTableWidget(kStartRows, 3, SolveSheet());
  FlowGrid->setObjectName(QStringLiteral("FlowGrid"));
  FlowGrid->setAccessibleName(QStringLiteral("Cash Flows"));
  FlowGrid->setHorizontalHeaderLabels(
      {QStringLiteral("Amount"), QStringLiteral("Count"), QStringLiteral("Date")});
  FlowGrid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  FlowGrid->setTabKeyNavigation(false);  // Tab leaves the grid for the next field
  // One block of rows is highlighted, the rows Ctrl+Del acts on; Shift extends it.
  FlowGrid->setSelectionMode(QAbstractItemView::ContiguousSelection);
  FlowGrid->installEventFilter(this);
  SetHint(FlowGrid,
          QStringLiteral("One <b>cash flow</b> a row: the amount (outflows negative, arithmetic "
                         "allowed),<br>how many periods it repeats (empty: once) and, for "
                         "dated flows, its date.<br><b>Ins</b> inserts a row, <b>Ctrl+Del</b> "
                         "deletes the highlighted ones,<br><b>Ctrl+V</b> pastes rows copied from "
                         "a spreadsheet, <b>Ctrl+Z</b> undoes a delete or paste."));
  const QFontMetrics fm(FlowGrid->font());
  const int pad = fm.horizontalAdvance(QStringLiteral("MM"));
  FlowGrid->setColumnWidth(kAmountCol,
                           fm.horizontalAdvance(QStringLiteral("-999,999,999,999.99")) + pad);
  FlowGrid->setColumnWidth(kCountCol, fm.horizontalAdvance(QStringLiteral("Count")) + pad);
  FlowGrid->setColumnWidth(kDateCol, fm.horizontalAdvance(QStringLiteral("00/00/0000")) + pad);
  FlowGrid->verticalHeader()->setDefaultSectionSize(fm.height() + fm.height() / 2);
  const int width =
      FlowGrid->verticalHeader()->fontMetrics().horizontalAdvance(QStringLiteral("10000")) + pad +
      FlowGrid->columnWidth(0) + FlowGrid->columnWidth(1) + FlowGrid->columnWidth(2) + pad;
  FlowGrid->setMinimumSize(width, (fm.height() + fm.height() / 2) * 9);
  connect(FlowGrid, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
    if (fFilling != 0) return;
    ++fFilling;  // a typed cell gets the alignment of its column
    if (item->column() != kDateCol) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    --fFilling;
    RunGuardedHandler([this] { Process(); });
  });
  // The flows on the left, the rates and results beside them: the page shows whole without
  // scrolling at the program's start size.
  Grid().Layout()->addWidget(FlowGrid, 0, 0, kGridRows, 2);
}

void TCashFlowsForm::CreateControls() {
  CreateGrid();
  DatedFlows = new QCheckBox(QStringLiteral("Dated flows"), SolveSheet());
  DatedFlows->setObjectName(QStringLiteral("DatedFlows"));
  DatedFlows->setAccessibleName(QStringLiteral("Dated flows"));
  SetHint(DatedFlows, QStringLiteral("Each flow on its own <b>date</b>: the present value and the "
                                     "rate of return<br>are then yearly, on an actual/365 basis "
                                     "from the first date."));
  Grid().Layout()->addWidget(DatedFlows, kGridRows, 0, 1, 2);
  connect(DatedFlows, &QCheckBox::toggled, this, [this] {
    ShowDated();
    RunGuardedHandler([this] { Process(); });
  });

  auto rateEdit = [&](const char* name, const QString& caption, const QString& hint, int row) {
    TOrvPercentEdit* e = CreatePercentEdit(name, caption, hint);
    PlaceField(e, row, 1);
    WireRateField(e);
    return e;
  };
  Rate = rateEdit("Rate", QStringLiteral("Rate Per Period:"), kRateHint, 0);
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

void TCashFlowsForm::SetRowTexts(int row, const FlowRowText& texts) {
  const String cells[] = {texts.amount, texts.count, texts.date};
  for (int col = 0; col < 3; ++col) {
    FlowGrid->setItem(row, col, new QTableWidgetItem(ToQString(cells[col])));
    if (col != kDateCol)
      FlowGrid->item(row, col)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
  }
}

std::vector<FlowRowText> TCashFlowsForm::RowTexts() const {
  std::vector<FlowRowText> rows;
  for (int r = 0; r < FlowGrid->rowCount(); ++r) rows.push_back(RowText(r));
  return rows;
}

void TCashFlowsForm::ClearResults() {
  for (TOrvFloatEdit* e : {NPV, Payback, DiscPayback, PI}) e->Clear();
  for (TOrvPercentEdit* e : {IRR, IRRPA, MIRR}) e->Clear();
  IrrNote->SetMessage({});
  fLogFlows.clear();
}

QString TCashFlowsForm::PercentText(double rate) const {
  return ToQString(
             FloatToGroupedText(static_cast<Extended>(rate) * 100, Prefs().DecimalPlaces, false)) +
         QStringLiteral(" %");
}

void TCashFlowsForm::ProcessFigures() {
  ClearResults();
  const bool dated = DatedFlows->isChecked();
  const FlowEntry entry = ReadFlowRows(RowTexts(), dated, ReadAmount);
  if (!entry.Ok()) {
    MarkRefused();
    // What was typed stays; the row at fault is shown.
    SetWarning(ToQString(entry.error));
    // Once the cell being committed has closed its editor.
    if (entry.errorRow) {
      const int row = static_cast<int>(*entry.errorRow);
      QTimer::singleShot(0, FlowGrid, [this, row] { FlowGrid->setCurrentCell(row, kAmountCol); });
    }
    return;
  }
  SetWarning({});
  const double rate = static_cast<double>(Rate->AsFloat());
  const int perYear = PeriodsPA->Value();
  RateSearch found;
  if (dated) {
    // The yearly rate actually earned by the rate per period.
    const double yearly = std::expm1(perYear * std::log1p(rate));
    NPV->SetAsFloat(Currency::FromValue(XNPV(yearly, entry.dated)).Value());
    found = XIRR(entry.dated);
    if (found.outcome == RateSearch::Unique) IRRPA->SetAsFloat(found.rates[0]);
  } else {
    const std::vector<CashFlow>& flows = entry.flows;
    NPV->SetAsFloat(Currency::FromValue(numora::NPV(rate, flows)).Value());
    found = numora::IRR(flows);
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
  if (found.outcome == RateSearch::NotUnique) {
    QStringList rates;
    for (double r : found.rates) rates << PercentText(r);
    note += QStringLiteral(": every rate that solves these flows: ") +
            rates.join(QStringLiteral(", ")) +
            (dated ? QStringLiteral(" a year.") : QStringLiteral(" a period."));
  }
  IrrNote->SetMessage(note);
  const std::size_t n = dated ? entry.dated.size() : entry.flows.size();
  fLogFlows = QString::number(n) + (n == 1 ? QStringLiteral(" row") : QStringLiteral(" rows"));
}

void TCashFlowsForm::ClearBtnClick() {
  ++fFilling;
  FlowGrid->clearContents();
  FlowGrid->setRowCount(kStartRows);
  --fFilling;
  SetWarning({});
  ClearResults();
  fUndo.clear();  // positions kept for an undo no longer mean anything
  FlowGrid->setCurrentCell(0, kAmountCol);
}

void TCashFlowsForm::PasteFlows(const QString& text) {
  bool tooMany = false;
  const std::vector<FlowRowText> rows = SplitPastedFlows(FromQString(text), tooMany);
  if (tooMany) {
    SetWarning(
        QStringLiteral("More than 10,000 cash flows: at most 10,000 rows can be used. "
                       "Nothing was pasted."));
    return;
  }
  if (rows.empty()) return;
  const int start = std::max(0, FlowGrid->currentRow());
  const int needed = start + static_cast<int>(rows.size());
  if (needed > static_cast<int>(kMaxCashFlowRows)) {
    SetWarning(
        QStringLiteral("More than 10,000 cash flows: at most 10,000 rows can be used. "
                       "Nothing was pasted."));
    return;
  }
  RowsUndo undo;
  undo.paste = true;
  undo.rowCount = FlowGrid->rowCount();
  undo.currentRow = start;
  for (int r = start; r < std::min(needed, undo.rowCount); ++r)
    undo.rows.emplace_back(r, RowText(r));
  ++fFilling;
  if (FlowGrid->rowCount() < needed) FlowGrid->setRowCount(needed);
  bool anyDate = false;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SetRowTexts(start + static_cast<int>(i), rows[i]);
    anyDate = anyDate || !rows[i].date.empty();
  }
  --fFilling;
  undo.checkedDated = anyDate && !DatedFlows->isChecked();
  PushUndo(std::move(undo));
  if (anyDate && !DatedFlows->isChecked()) {
    DatedFlows->setChecked(true);  // computes
  } else {
    Process();
  }
}

QString TCashFlowsForm::FlowsText() const {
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
  const int row = std::max(0, FlowGrid->currentRow());
  if (FlowGrid->rowCount() >= static_cast<int>(kMaxCashFlowRows)) {
    SetWarning(QStringLiteral("At most 10,000 rows can be used."));
    return;
  }
  FlowGrid->insertRow(row);
  fUndo.clear();  // the rows have moved: an earlier delete cannot be put back in its place
  FlowGrid->setCurrentCell(row, kAmountCol);
}

void TCashFlowsForm::DeleteRow() {
  std::vector<int> rows;
  for (const QTableWidgetSelectionRange& range : FlowGrid->selectedRanges()) {
    for (int r = range.topRow(); r <= range.bottomRow(); ++r) rows.push_back(r);
  }
  if (rows.empty() && FlowGrid->currentRow() >= 0) rows.push_back(FlowGrid->currentRow());
  if (rows.empty()) return;
  std::sort(rows.begin(), rows.end());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  RowsUndo undo;
  undo.currentRow = rows.front();
  for (int r : rows) undo.rows.emplace_back(r, RowText(r));
  ++fFilling;
  for (auto r = rows.rbegin(); r != rows.rend(); ++r) FlowGrid->removeRow(*r);
  if (FlowGrid->rowCount() == 0) {
    FlowGrid->setRowCount(1);
    undo.addedBlank = true;
  }
  --fFilling;
  PushUndo(std::move(undo));
  FlowGrid->setCurrentCell(std::min(rows.front(), FlowGrid->rowCount() - 1), kAmountCol);
  Process();
}

FlowRowText TCashFlowsForm::RowText(int row) const {
  return {FromQString(CellText(FlowGrid, row, kAmountCol)),
          FromQString(CellText(FlowGrid, row, kCountCol)),
          FromQString(CellText(FlowGrid, row, kDateCol))};
}

void TCashFlowsForm::PushUndo(RowsUndo undo) {
  constexpr std::size_t kMaxUndo = 50;
  if (fUndo.size() == kMaxUndo) fUndo.erase(fUndo.begin());
  fUndo.push_back(std::move(undo));
}

bool TCashFlowsForm::UndoRows() {
  if (fUndo.empty()) return false;
  const RowsUndo undo = std::move(fUndo.back());
  fUndo.pop_back();
  ++fFilling;
  if (undo.paste) {
    for (const auto& [row, texts] : undo.rows) SetRowTexts(row, texts);
    // The rows the paste added go again.
    FlowGrid->setRowCount(undo.rowCount);
  } else {
    if (undo.addedBlank) FlowGrid->setRowCount(0);
    for (const auto& [row, texts] : undo.rows) {
      FlowGrid->insertRow(row);
      SetRowTexts(row, texts);
    }
  }
  --fFilling;
  FlowGrid->setCurrentCell(std::min(undo.currentRow, FlowGrid->rowCount() - 1), kAmountCol);
  if (undo.checkedDated) {
    DatedFlows->setChecked(false);  // computes
  } else {
    Process();
  }
  return true;
}

void TCashFlowsForm::showEvent(QShowEvent* event) {
  CalcPage::showEvent(event);
  if (event->spontaneous()) return;
  // The grid is what this page is worked in: it takes the keys, with its current row
  // highlighted.
  if (FlowGrid->currentRow() < 0 || FlowGrid->selectedRanges().isEmpty())
    FlowGrid->setCurrentCell(std::max(0, FlowGrid->currentRow()), kAmountCol);
  FlowGrid->setFocus(Qt::OtherFocusReason);
}

bool TCashFlowsForm::eventFilter(QObject* watched, QEvent* event) {
  // While a cell is edited its editor has the keys, so these act on rows only.
  if (watched == FlowGrid &&
      (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride)) {
    auto* key = static_cast<QKeyEvent*>(event);
    const auto mods = key->modifiers() & ~Qt::KeypadModifier;
    // The page's own Copy key would copy the whole page: in the grid it copies the rows.
    if (event->type() == QEvent::ShortcutOverride) {
      if (key->matches(QKeySequence::Copy) || key->matches(QKeySequence::Paste) ||
          (key->matches(QKeySequence::Undo) && !fUndo.empty()) ||
          (key->key() == Qt::Key_Delete && mods == Qt::ControlModifier) ||
          (key->key() == Qt::Key_Insert && mods == Qt::NoModifier)) {
        key->accept();
        return true;
      }
      return CalcPage::eventFilter(watched, event);
    }
    if (key->key() == Qt::Key_Insert && mods == Qt::NoModifier) {
      InsertRow();
      return true;
    }
    if (key->key() == Qt::Key_Delete && mods == Qt::ControlModifier) {
      DeleteRow();
      return true;
    }
    if (key->matches(QKeySequence::Undo)) {
      RunGuardedHandler([this] { UndoRows(); });
      return true;
    }
    if (key->matches(QKeySequence::Paste)) {
      RunGuardedHandler([this] { PasteFlows(QApplication::clipboard()->text()); });
      return true;
    }
    if (key->matches(QKeySequence::Copy)) {
      QApplication::clipboard()->setText(FlowsText());
      return true;
    }
  }
  return CalcPage::eventFilter(watched, event);
}

QStringList TCashFlowsForm::CalcLines() {
  const bool dated = DatedFlows->isChecked();
  QStringList lines;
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
    line += QStringLiteral(" dated, rate ") + Rate->text() + QStringLiteral(" x ") +
            QString::number(PeriodsPA->Value()) + QStringLiteral(" a year: XNPV ") + NPV->text() +
            QStringLiteral(" XIRR ") + IRRPA->text();
  } else {
    line += QStringLiteral(", rate ") + Rate->text() + QStringLiteral(": NPV ") + NPV->text() +
            QStringLiteral(" IRR ") + IRR->text() + QStringLiteral(" MIRR ") + MIRR->text() +
            QStringLiteral(" Payback ") + Payback->text();
  }
  if (!IrrNote->text().isEmpty()) line += QStringLiteral(" (") + IrrNote->text() + u')';
  return line;
}

}  // namespace numora
