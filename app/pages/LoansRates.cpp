// TLoanForm's "Rates and Dates" on "Period Details": changes of the yearly rate, interest-only
// periods, the dates of the payments and the schedule summed per calendar year.
#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QRegularExpression>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>
#include <memory>

#include "app/calculator/OrvKitCalcEdit.h"
#include "app/controls/OrvKitCalEdit.h"
#include "app/controls/OrvKitNumEdit.h"
#include "app/controls/OrvKitSpinEdit.h"
#include "app/frame/FieldGrid.h"
#include "app/frame/ScheduleModel.h"
#include "app/pages/Loans.h"
#include "app/platform/RegionalSettings.h"
#include "app/widgets/OrvKitAccessible.h"
#include "app/widgets/OrvKitCheckBox.h"
#include "app/widgets/OrvKitGroupCtrls.h"
#include "core/Error.h"
#include "core/dates/OrvKitDateTime.h"
#include "core/finance/Currency.h"
#include "core/finance/LoanCalc.h"
#include "core/finance/LoanRates.h"
#include "core/finance/PageFigures.h"
#include "core/settings/GenPref.h"
#include "core/text/FieldText.h"
#include "core/text/OrvKitConvert.h"

namespace numora {

namespace {

// Builds the "Rates and Dates" tab: interest-only periods, the first payment date, totals per
// calendar year, a grid of yearly rate changes, and the choice of what a change does. Grid cells
// are checked as they are typed. A refused cell returns to its user-role text, a period listed
// twice is refused, and rows are re-sorted by period while keeping the text as typed. Rows can be
// pasted from the clipboard through a list filter and through the cell editors' delegate.
// ReadRateChanges turns the listed yearly rates into periodic rates for the calculation, and the
// summary, log and report texts are built from it. Accepted changes go through RatesChanged, and
// fFillingRates mutes the cell handler while code writes cells.
constexpr int kRateRows = 3;

void AddRateRows(QTableWidget* list, int rows) {
  // New rows go after the existing ones, each with a right-aligned period item and rate item.
  const int first = list->rowCount();
  list->setRowCount(first + rows);
  for (int row = first; row < first + rows; ++row) {
    for (int column = 0; column < 2; ++column) {
      auto* item = new QTableWidgetItem;
      item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      list->setItem(row, column, item);
    }
  }
}

// The rate list's own keys and font: Ctrl+V pastes rows, a new font sizes the list again.
class TRateListFilter : public QObject {
 public:
  // The list is the parent, so the filter lives and dies with it.
  TRateListFilter(QObject* parent, std::function<void()> paste, std::function<void()> resize)
      : QObject(parent), fPaste(std::move(paste)), fResize(std::move(resize)) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // A font change is passed on. A paste is consumed, so the key does nothing else in the list.
    if (event->type() == QEvent::FontChange) fResize();
    if (event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste)) {
      fPaste();
      return true;
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  std::function<void()> fPaste, fResize;
};

// A clipboard that holds more than one value: rows for the list, not text for one cell.
bool HoldsRows(const QString& text) {
  // Any tab, semicolon or white space left after trimming means rows: "12\t5.5" holds rows, while
  // " 5.5 " is one value.
  return text.trimmed().contains(QRegularExpression(QStringLiteral("[\\t;\\s]")));
}

// The cell editors hand a paste of rows to the list, so that Ctrl+V pastes rows whether or not
// a cell is being edited; a single value still goes into the cell. The view filters its
// editors' events through their delegate.
class TRateCellDelegate : public QStyledItemDelegate {
 public:
  // Both the delegate and the list filter receive the same guarded paste.
  TRateCellDelegate(QObject* parent, std::function<void()> paste)
      : QStyledItemDelegate(parent), fPaste(std::move(paste)) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste) &&
        HoldsRows(QApplication::clipboard()->text())) {
      // The editor closes as the list takes the focus back, and the cell keeps what it held;
      // the rows go to the list.
      auto* viewport = static_cast<QWidget*>(watched)->parentWidget();
      if (viewport && viewport->parentWidget()) viewport->parentWidget()->setFocus();
      fPaste();
      return true;
    }
    return QStyledItemDelegate::eventFilter(watched, event);
  }

 private:
  std::function<void()> fPaste;
};

// A rate as the list shows it: as a percent field would, with the decimals it needs.
QString PercentText(double fraction) {
  // The fraction is scaled to percent, so 0.0525 shows as 5.25.
  return ToQString(FloatToPreciseText(static_cast<Extended>(fraction) * 100, 2, 6));
}

}  // namespace

// The first call creates the tab widget and hands it to AddDetailsPanel, and each later call only
// adds a tab. A panel's tab index is therefore the order in which the panels were added.
void TLoanForm::AddDetailsTab(QWidget* panel, const QString& caption) {
  if (!DetailsPC) {
    DetailsPC = new QTabWidget;
    DetailsPC->setObjectName(QStringLiteral("DetailsPC"));
    DetailsPC->setAccessibleName(QStringLiteral("Loan Details"));
    DetailsPC->setDocumentMode(true);
    DetailsPC->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    AddDetailsPanel(DetailsPC);
  }
  DetailsPC->addTab(panel, caption);
}

void TLoanForm::CreateRatesPanel() {
  auto* panel = new QWidget;
  panel->setObjectName(QStringLiteral("RatesPanel"));
  auto* grid = new FieldGrid(panel);

  InterestOnlySE = CreateIntSpinEdit(
      "InterestOnlySE", QStringLiteral("Interest Only Periods:"),
      QStringLiteral("Interest only for the first <b>m</b> periods:<br>each pays just its "
                     "interest, and the repayments start after them."),
      0, 99999, panel, u"a whole number", [this] { return Periods->Value() - 1; });
  InterestOnlySE->SetValue(0);
  grid->Field(InterestOnlySE, 0);

  FirstPaymentDate = new TOrvCalEdit(panel);
  FirstPaymentDate->setObjectName(QStringLiteral("FirstPaymentDate"));
  FirstPaymentDate->setAccessibleName(QStringLiteral("First Payment Date:"));
  SetupPageDateEdit(FirstPaymentDate);
  // Empty stands for no date, whatever the colour scheme says of blanks.
  FirstPaymentDate->ValueEdit()->SetUIUsage(
      TOrvUIUsageTypes::FromBits(TOrvUIUsageTypes::All().Bits() & ~(1u << eutBlank_Null)));
  // A date of 0 means none and shows as blank; ReadFirstPayment reads it that way.
  FirstPaymentDate->SetBlankWhenZero(true);
  FirstPaymentDate->SetDate(0);
  SetHint(FirstPaymentDate->ValueEdit(),
          PageDateHint(QStringLiteral("The date of the <b>first payment</b>; empty for none.<br>"
                                      "Every row of the schedule then has its date.")));
  AttachLabel(FirstPaymentDate, QStringLiteral("First Payment Date:"));
  RegisterReportControl(FirstPaymentDate);
  grid->Field(FirstPaymentDate, 1);

  YearTotalsCB = new TOrvCheckBox(QStringLiteral("Totals per calendar year"), panel);
  YearTotalsCB->setObjectName(QStringLiteral("YearTotalsCB"));
  YearTotalsCB->setAccessibleName(YearTotalsCB->text());
  SetHint(YearTotalsCB, QStringLiteral("Shows one row per <b>calendar year</b>: payments, "
                                       "principal,<br>interest, extras and the balance at the "
                                       "year's end.<br>Needs a First Payment Date."));
  // Enabled once a first payment date is given, by the date handler below or by CheckPaymentDates.
  YearTotalsCB->setEnabled(false);
  RegisterReportControl(YearTotalsCB);

  auto* listBox = new QGroupBox(panel);
  listBox->setObjectName(QStringLiteral("RateListBox"));
  listBox->setFlat(true);
  RateGrid = new QTableWidget(0, 2, listBox);
  AddRateRows(RateGrid, kRateRows);
  RateGrid->setObjectName(QStringLiteral("RateGrid"));
  RateGrid->setAccessibleName(QStringLiteral("Rate Changes"));
  RateGrid->setHorizontalHeaderLabels({QStringLiteral("From Period"), QStringLiteral("Yearly %")});
  RateGrid->verticalHeader()->hide();
  RateGrid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  RateGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  RateGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  RateGrid->setEditTriggers(QAbstractItemView::AllEditTriggers);
  RateGrid->setTabKeyNavigation(false);
  SetHint(RateGrid, QStringLiteral("<b>Rate changes</b>: from period k, the yearly rate is r %."
                                   "<br>Rows from a spreadsheet can be pasted."));
  auto* listLayout = new QVBoxLayout(listBox);
  listLayout->setContentsMargins(0, 0, 0, 0);
  listLayout->addWidget(RateGrid);
  AttachLabel(listBox, QStringLiteral("Rate Changes:"));
  SizeRateGrid();
  RateGrid->installEventFilter(
      new TRateListFilter(RateGrid, Guarded([this] { PasteRates(); }), [this] { SizeRateGrid(); }));
  RateGrid->setItemDelegate(new TRateCellDelegate(RateGrid, Guarded([this] { PasteRates(); })));
  ShowCellsOnlyWithTable(RateGrid);
  grid->Field(listBox, 0, 1, 3);
  RegisterReportControl(RateGrid);

  // The choice and the view by year share a row, as the extras' choice and the rounding do.
  auto* options = new QWidget(panel);
  auto* optionsLayout = new QHBoxLayout(options);
  optionsLayout->setContentsMargins(0, 0, 0, 0);
  RateEffectRG = new TOrvRadioGroup(options);
  RateEffectRG->setObjectName(QStringLiteral("RateEffectRG"));
  RateEffectRG->SetCaption(QStringLiteral(" At a Rate Change "));
  RateEffectRG->setAccessibleName(QStringLiteral("At a Rate Change"));
  RateEffectRG->SetColumns(2);
  RateEffectRG->SetItems(
      {QStringLiteral("Payment follows the rate"), QStringLiteral("Term follows")});
  RateEffectRG->SetItemIndex(0);
  SetHint(RateEffectRG, QStringLiteral("<b>Payment follows the rate</b>: the payment is "
                                       "recomputed to repay the balance<br>over the periods left. "
                                       "<b>Term follows</b>: the payment stays<br>and the loan "
                                       "ends when it is repaid."));
  RegisterReportControl(RateEffectRG);
  optionsLayout->addWidget(RateEffectRG, 1);
  // Moved from the panel into the options row, beside the rate choice.
  YearTotalsCB->setParent(options);
  optionsLayout->addWidget(YearTotalsCB, 0, Qt::AlignBottom);
  grid->Wide(options, 3);
  grid->Refresh();
  grid->Layout()->setContentsMargins(12, 6, 12, 0);
  panel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  AddDetailsTab(panel, QStringLiteral("Rates and Dates"));

  const auto changed = Guarded([this] {
    // fInterestOnlyRead is the last accepted count, which ClearRates also resets. With 12 periods,
    // an arrow click to 12 puts back the previous count and throws the range error for 0 to 11.
    if (InterestOnlySE->Value() == fInterestOnlyRead) return;
    // The arrows can pass the loan's last period, which typing cannot.
    if (InterestOnlySE->Value() > Periods->Value() - 1) {
      const std::int32_t refused = InterestOnlySE->Value();
      InterestOnlySE->SetValue(fInterestOnlyRead);
      throw EConvertError(
          ToUtf8(OutOfRangeText(IntToText(refused), u"a whole number", 0, Periods->Value() - 1)));
    }
    fInterestOnlyRead = InterestOnlySE->Value();
    RatesChanged();
  });
  connect(InterestOnlySE, &TOrvBaseSpinEdit::OnExit, this, changed);
  connect(InterestOnlySE, &TOrvBaseSpinEdit::OnAfterUpClick, this, changed);
  connect(InterestOnlySE, &TOrvBaseSpinEdit::OnAfterDownClick, this, changed);
  // Only a changed date recomputes. Any date other than 0 enables the totals per year.
  ConnectLeave(FirstPaymentDate, [this] {
    const DateValue date = FirstPaymentDate->Date();
    if (date == fFirstPaymentRead) return;
    fFirstPaymentRead = date;
    YearTotalsCB->setEnabled(date != 0);
    RatesChanged();
  });
  connect(RateGrid, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
    RunGuardedHandler([=, this] { RateCellChanged(item); });
  });
  ConnectChoice(RateEffectRG, [this] { RatesChanged(); });
  connect(YearTotalsCB, &TOrvCheckBox::OnClick, this, Guarded([this] { RatesChanged(); }));
}

// Each column is as wide as the larger of its widest value with a pad and its bold header caption
// with margins. The list's width adds the always-shown scroll bar and both frame edges, and its
// height holds the header and kRateRows rows.
void TLoanForm::SizeRateGrid() {
  const QFontMetrics fm(RateGrid->font());
  const int frame = 2 * RateGrid->frameWidth();
  const int pad = 2 * fm.averageCharWidth();
  // Each column as wide as its header's caption (bold while its column is current) with its
  // margins, or its widest value.
  QFont headerFont = RateGrid->horizontalHeader()->font();
  headerFont.setBold(true);
  const QFontMetrics header(headerFont);
  const int margins = 2 * RateGrid->style()->pixelMetric(QStyle::PM_HeaderMargin) + pad;
  const int periodWidth =
      std::max(fm.horizontalAdvance(QStringLiteral("100,000")) + pad,
               header.horizontalAdvance(QStringLiteral("From Period")) + margins);
  const int rateWidth = std::max(fm.horizontalAdvance(QStringLiteral("100.000000")) + pad,
                                 header.horizontalAdvance(QStringLiteral("Yearly %")) + margins);
  RateGrid->horizontalHeader()->resizeSection(0, periodWidth);
  RateGrid->horizontalHeader()->resizeSection(1, rateWidth);
  RateGrid->setFixedWidth(periodWidth + rateWidth +
                          RateGrid->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + frame);
  const int rowHeight = fm.height() + 6;
  RateGrid->verticalHeader()->setDefaultSectionSize(rowHeight);
  RateGrid->setFixedHeight(RateGrid->horizontalHeader()->sizeHint().height() +
                           kRateRows * rowHeight + frame);
}

void TLoanForm::CreatePaymentsLine(int row) {
  // Selectable with the mouse so the payments can be copied. Hidden until ShowRateFigures has a
  // plan.
  PaymentsLbl = new QLabel(SolveSheet());
  PaymentsLbl->setObjectName(QStringLiteral("PaymentsLbl"));
  PaymentsLbl->setTextInteractionFlags(Qt::TextSelectableByMouse);
  PaymentsLbl->hide();
  Grid().Wide(PaymentsLbl, row);
}

// Shown only when the figures carry a payment plan. A last payment beyond the money range shows
// the schedule's overflow mark instead of a number.
void TLoanForm::ShowRateFigures(const LoanFigures& figures) {
  PaymentsLbl->setVisible(figures.plan.has_value());
  if (!figures.plan) return;
  // The Payment field holds the first payment only; the changes and the term follow here. The
  // lines are broken here, not wrapped: a wrapped label asks the sheet for room it never uses.
  const int decimals = Prefs().DecimalPlaces;
  const double last = figures.plan->lastPayment;
  const QString text =
      QStringLiteral("Payments: %1\nTerm reached: %2 periods, last payment %3")
          .arg(ToQString(PaymentStepsText(*figures.plan, decimals, 3)),
               ToQString(Int64ToGroupedText(figures.plan->periodsRun, false)),
               BeyondMoneyRange(last) ? QString::fromUtf16(Schedule::kOverflowMark)
                                      : ToQString(FloatToGroupedText(last, decimals, false)));
  PaymentsLbl->setText(text);
  PaymentsLbl->setAccessibleName(text);
}

// Rows in grid order. Rows with either cell blank are passed over, as are rows whose rate does not
// read. A period that does not read as a number gives 0. Ranges are not checked here;
// ReadRateChanges checks them.
std::vector<RateChange> TLoanForm::ListedRates() const {
  std::vector<RateChange> changes;
  for (int row = 0; row < RateGrid->rowCount(); ++row) {
    const QTableWidgetItem* period = RateGrid->item(row, 0);
    const QTableWidgetItem* rate = RateGrid->item(row, 1);
    if (!period || !rate || period->text().trimmed().isEmpty() || rate->text().trimmed().isEmpty())
      continue;
    // Both were checked as they were typed.
    RateChange c;
    c.period = TextToIntDef(FromQString(period->text().trimmed()), 0);
    try {
      c.yearlyRate = ReadRateChangeRate(FromQString(rate->text()));
    } catch (const Error&) {
      continue;
    }
    changes.push_back(c);
  }
  return changes;
}

// Rebuilds the list with at least kRateRows rows and one more row than there are changes, so 5
// changes give 6 rows and 1 change gives 3. Each written text is also stored as the accepted text,
// and fFillingRates keeps the writes from reaching RateCellChanged.
void TLoanForm::FillRateGrid(const std::vector<RateChange>& changes) {
  fFillingRates = true;
  RateGrid->setRowCount(0);
  AddRateRows(RateGrid, std::max<int>(kRateRows, static_cast<int>(changes.size()) + 1));
  for (std::size_t i = 0; i < changes.size(); ++i) {
    const int row = static_cast<int>(i);
    const QString period = QString::number(changes[i].period);
    const QString rate = PercentText(changes[i].yearlyRate);
    RateGrid->item(row, 0)->setText(period);
    RateGrid->item(row, 0)->setData(Qt::UserRole, period);
    RateGrid->item(row, 1)->setText(rate);
    RateGrid->item(row, 1)->setData(Qt::UserRole, rate);
  }
  fFillingRates = false;
}

void TLoanForm::RateCellChanged(QTableWidgetItem* item) {
  if (fFillingRates) return;
  const String text = FromQString(item->text());
  const auto refuse = [&] {
    fFillingRates = true;
    item->setText(item->data(Qt::UserRole).toString());
    fFillingRates = false;
  };
  try {
    // An emptied cell is accepted without any check.
    if (TrimText(text).empty()) {
      // An emptied cell drops its change.
    } else if (item->column() == 0) {
      const int period = ReadRateChangePeriod(text, Periods->Value());
      // Rows 12 and 24 already listed: typing 12 in a third row throws "Period 12 is listed
      // twice", and the cell returns to its previous text.
      for (int row = 0; row < RateGrid->rowCount(); ++row) {
        const QTableWidgetItem* other = RateGrid->item(row, 0);
        if (row != item->row() && other &&
            TextToIntDef(FromQString(other->text().trimmed()), 0) == period) {
          throw Error("Period " + ToUtf8(Int64ToText(period, ConvertOptions{})) +
                      " is listed twice");
        }
      }
    } else {
      ReadRateChangeRate(text);
    }
  } catch (const Error&) {
    refuse();
    throw;
  }
  fFillingRates = true;
  item->setData(Qt::UserRole, item->text());
  // A filled last row opens another one below it.
  if (item->row() == RateGrid->rowCount() - 1 && !item->text().trimmed().isEmpty()) {
    AddRateRows(RateGrid, 1);
  }
  fFillingRates = false;
  // Sorting comes after the new row is added, so the blank row stays at the end.
  SortRateGrid();
  RatesChanged();
}

void TLoanForm::SortRateGrid() {
  // Nothing to sort before the list exists.
  if (!RateGrid) return;
  const std::vector<RateChange> listed = ListedRates();
  // An already ordered list is left alone, so typing into ordered rows never moves text.
  if (std::is_sorted(listed.begin(), listed.end(), [](const RateChange& a, const RateChange& b) {
        return a.period < b.period;
      })) {
    return;
  }
  const QTableWidgetItem* current = RateGrid->currentItem();
  // The period in the current row, used below to put the cursor back on that change.
  const int currentPeriod =
      current ? TextToIntDef(FromQString(RateGrid->item(current->row(), 0)->text().trimmed()), 0)
              : 0;
  // Rows half typed stay after the complete ones until they are complete.
  std::vector<std::pair<QString, QString>> partial;
  for (int row = 0; row < RateGrid->rowCount(); ++row) {
    const QString p = RateGrid->item(row, 0)->text().trimmed();
    const QString r = RateGrid->item(row, 1)->text().trimmed();
    // A row with exactly one cell filled is half typed.
    if (p.isEmpty() != r.isEmpty()) partial.emplace_back(p, r);
  }
  std::vector<RateChange> changes = listed;
  std::stable_sort(changes.begin(), changes.end(),
                   [](const RateChange& a, const RateChange& b) { return a.period < b.period; });
  // The typed text stays as typed.
  std::vector<std::pair<QString, QString>> texts;
  // Each sorted change takes the text of the first row listing its period.
  for (const RateChange& c : changes) {
    for (int row = 0; row < RateGrid->rowCount(); ++row) {
      if (TextToIntDef(FromQString(RateGrid->item(row, 0)->text().trimmed()), 0) == c.period) {
        texts.emplace_back(RateGrid->item(row, 0)->text(), RateGrid->item(row, 1)->text());
        break;
      }
    }
  }
  texts.insert(texts.end(), partial.begin(), partial.end());
  // The texts move, the rows stay: the editor that made the change is still closing.
  fFillingRates = true;
  // Keeps one blank row after all the texts.
  if (RateGrid->rowCount() < static_cast<int>(texts.size()) + 1) {
    AddRateRows(RateGrid, static_cast<int>(texts.size()) + 1 - RateGrid->rowCount());
  }
  for (int row = 0; row < RateGrid->rowCount(); ++row) {
    const auto i = static_cast<std::size_t>(row);
    for (int column = 0; column < 2; ++column) {
      const QString text =
          i < texts.size() ? (column == 0 ? texts[i].first : texts[i].second) : QString();
      RateGrid->item(row, column)->setText(text);
      RateGrid->item(row, column)->setData(Qt::UserRole, text);
    }
  }
  fFillingRates = false;
  // The cursor follows the change to its place.
  for (std::size_t i = 0; i < changes.size(); ++i) {
    if (changes[i].period == currentPeriod) RateGrid->setCurrentCell(static_cast<int>(i), 1);
  }
}

// Pasted rows are added to the changes already listed. Every line is read before the grid is
// filled, so a line that fails throws and nothing is pasted.
void TLoanForm::PasteRates() {
  const QString text = QApplication::clipboard()->text();
  std::vector<RateChange> changes = ListedRates();
  const QStringList lines =
      text.split(QRegularExpression(QStringLiteral("[\r\n]+")), Qt::SkipEmptyParts);
  for (const QString& line : lines) {
    // A spreadsheet gives tabs; typed lists may use semicolons or spaces. A comma can be the
    // decimal separator, so it never separates.
    const QStringList cells =
        line.trimmed().split(QRegularExpression(QStringLiteral("[\t;]+|\\s+")), Qt::SkipEmptyParts);
    if (cells.isEmpty()) continue;
    // A heading line copied with the rows: no number in it.
    if (&line == &lines.front() &&
        !cells.front().contains(QRegularExpression(QStringLiteral("\\d"))))
      continue;
    // A line must split into exactly a period and a rate. The error names that line.
    if (cells.size() != 2) {
      throw EConvertError("'" + line.trimmed().toStdString() + "' is not a period and a rate");
    }
    RateChange c;
    c.period = ReadRateChangePeriod(FromQString(cells[0]), Periods->Value());
    c.yearlyRate = ReadRateChangeRate(FromQString(cells[1]));
    changes.push_back(c);
  }
  FillRateGrid(OrderedRateChanges(std::move(changes), Periods->Value()));
  RatesChanged();
}

// Builds the rate changes the calculation uses. Each change in range gets its periodic rate from
// the yearly rate, the periods per year and the compounding. After the stable sort, std::unique
// keeps the change listed first for each period.
LoanRateChanges TLoanForm::ReadRateChanges() const {
  LoanRateChanges rates;
  const int perYear = PeriodsPA->Value();
  const int compounds = fRates.Compounds();
  for (RateChange c : ListedRates()) {
    // A change listed for a period a shortened loan never reaches stays listed and waits.
    if (c.period < 1 || c.period > Periods->Value()) continue;
    c.rate = static_cast<double>(PeriodicRate(c.yearlyRate, perYear, compounds));
    rates.changes.push_back(c);
  }
  std::stable_sort(rates.changes.begin(), rates.changes.end(),
                   [](const RateChange& a, const RateChange& b) { return a.period < b.period; });
  rates.changes.erase(
      std::unique(rates.changes.begin(), rates.changes.end(),
                  [](const RateChange& a, const RateChange& b) { return a.period == b.period; }),
      rates.changes.end());
  rates.effect = RateEffectRG->ItemIndex() == 1 ? RateChangeEffect::TermFollows
                                                : RateChangeEffect::PaymentFollows;
  // More interest-only periods than a typed loan length leaves are refused: held to the length,
  // the field would show one count while the schedule used another.
  if (!Periods->ReadOnly() && Periods->Value() > 0 &&
      InterestOnlySE->Value() > Periods->Value() - 1) {
    throw EConvertError(ToUtf8(OutOfRangeText(IntToText(InterestOnlySE->Value()), u"a whole number",
                                              0, Periods->Value() - 1)));
  }
  rates.interestOnly = std::clamp(InterestOnlySE->Value(), 0, std::max(Periods->Value() - 1, 0));
  // The yearly rate in force before the first change.
  rates.baseYearlyRate = static_cast<double>(RatePA->AsFloat());
  return rates;
}

std::optional<DateValue> TLoanForm::ReadFirstPayment() const {
  const DateValue date = FirstPaymentDate->Date();
  // A date of 0 means no first payment date.
  if (date == 0) return std::nullopt;
  return date;
}

void TLoanForm::CheckPaymentDates(int periodsRun) {
  const std::optional<DateValue> first = ReadFirstPayment();
  // The totals per year are possible only with a first payment date.
  YearTotalsCB->setEnabled(first.has_value());
  if (!first) return;
  // The date found is not kept. The call is made for the period periodsRun, or for period 1 when
  // none ran.
  PaymentDates(*first, PeriodsPA->Value()).At(std::max(periodsRun, 1));
}

// A disabled check box counts as off even if it is still checked.
bool TLoanForm::YearView() const {
  return YearTotalsCB->isEnabled() && YearTotalsCB->Checked() && ReadFirstPayment().has_value();
}

// The accepted values are reset along with the fields, so the next time a field is left it is
// compared with these defaults.
void TLoanForm::ClearRates() {
  FillRateGrid({});
  InterestOnlySE->SetValue(0);
  fInterestOnlyRead = 0;
  FirstPaymentDate->SetDate(0);
  fFirstPaymentRead = 0;
  YearTotalsCB->setEnabled(false);
  ShowInForce();
}

// The page recomputes first. The schedule grid is refreshed only while Period Details shows it.
void TLoanForm::RatesChanged() {
  Process();
  if (IsPeriodDetailsShowing()) UpdateGrid();
}

Schedule TLoanForm::ChartSchedule() {
  return LoanSchedule(ScheduleTermsOf(ReadTerms(), Payment->DecimalPlaces()));
}

// Built from ReadRateChanges, so it lists only changes within the loan, one per period, in period
// order. For example: "4.50% from 12, 5.00% from 24 (Payment follows the rate)".
QString TLoanForm::RatesText() const {
  const LoanRateChanges rates = ReadRateChanges();
  if (rates.changes.empty()) return QString();
  QStringList parts;
  for (const RateChange& c : rates.changes) {
    parts << QStringLiteral("%1% from %2").arg(PercentText(c.yearlyRate)).arg(c.period);
  }
  return parts.join(QStringLiteral(", ")) + QStringLiteral(" (") +
         RateEffectRG->Items().value(RateEffectRG->ItemIndex()) + QStringLiteral(")");
}

// The rate parts of the in-force line. The interest-only count is read after clamping.
QStringList TLoanForm::RatesInForce() const {
  QStringList parts;
  const QString changes = RatesText();
  if (!changes.isEmpty()) parts << QStringLiteral("Rate changes: ") + changes;
  const int interestOnly = ReadRateChanges().interestOnly;
  if (interestOnly > 0) {
    parts << QStringLiteral("Interest only for the first %1 periods").arg(interestOnly);
  }
  if (ReadFirstPayment()) {
    parts << QStringLiteral("First payment ") + FirstPaymentDate->ValueEdit()->Text();
  }
  return parts;
}

// Each part opens with a space so it can be appended to a log line.
QString TLoanForm::RatesLogText() const {
  const LoanRateChanges rates = ReadRateChanges();
  QString text;
  const QString changes = RatesText();
  if (!changes.isEmpty()) text += QStringLiteral(" Rates: ") + changes;
  if (rates.interestOnly > 0) {
    text += QStringLiteral(" Interest only: %1").arg(rates.interestOnly);
  }
  if (ReadFirstPayment()) {
    text += QStringLiteral(" First: ") + FirstPaymentDate->ValueEdit()->Text();
  }
  return text;
}

// Report lines. The date is shown as the date field displays it.
QStringList TLoanForm::RatesLines() const {
  QStringList lines;
  const QString changes = RatesText();
  if (!changes.isEmpty()) lines << QStringLiteral("Rate Changes: ") + changes;
  const int interestOnly = ReadRateChanges().interestOnly;
  if (interestOnly > 0) lines << QStringLiteral("Interest Only Periods: %1").arg(interestOnly);
  if (ReadFirstPayment()) {
    lines << QStringLiteral("First Payment Date: ") + FirstPaymentDate->ValueEdit()->Text();
  }
  return lines;
}

}  // namespace numora
