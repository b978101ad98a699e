// TLoanForm's panel on "Period Details": extra payments, what they do to the loan, and the
// schedule rounded to the cent.
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QStyle>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <functional>
#include <memory>

#include "app/calculator/OrvKitCalcEdit.h"
#include "app/controls/OrvKitSpinEdit.h"
#include "app/frame/FieldGrid.h"
#include "app/frame/ScheduleModel.h"
#include "app/pages/Loans.h"
#include "app/platform/RegionalSettings.h"
#include "app/widgets/OrvKitAccessible.h"
#include "app/widgets/OrvKitCheckBox.h"
#include "app/widgets/OrvKitGroupCtrls.h"
#include "core/Error.h"
#include "core/finance/LoanExtras.h"
#include "core/settings/GenPref.h"
#include "core/text/FieldText.h"
#include "core/text/OrvKitConvert.h"

namespace numora {

namespace {

// Builds the "Extra Payments" tab and keeps its fields, its notes and the page's in-force line in
// step. The fields are a regular extra amount with its spacing and first period, a grid of one-off
// extras, the choice of what extras do, and rounding to the cent. Each edit is checked when it is
// made. A refused value goes back to the last accepted one, kept in fExtraAmt, in a spin's shared
// last value or in a cell's user-role data, and the error is thrown on. An accepted edit goes
// through ExtrasChanged. ReadExtras gathers the fields into LoanExtras, which the summary, log and
// report texts all read. fFillingOneOff mutes the cell handler while code writes cells.
constexpr int kOneOffRows = 3;

// Every cell holds an item, so that typing into it reports a change.
void AddOneOffRows(QTableWidget* list, int rows) {
  // New rows go after the existing ones. A list of 3 rows given 1 more gets row index 3, with a
  // right-aligned period cell and amount cell.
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

// Grouped text at the decimal places set in the preferences.
QString MoneyText(Extended value) {
  return ToQString(FloatToGroupedText(value, Prefs().DecimalPlaces, false));
}

// A line of text that acts as a link: Tab reaches it, and Space, Enter or a click follow it.
class TLinkLine : public QLabel {
 public:
  // fFollow runs on activation. Strong focus lets both Tab and a click give the line the focus,
  // and the link colour role marks it as a link.
  TLinkLine(QWidget* parent, std::function<void()> follow)
      : QLabel(parent), fFollow(std::move(follow)) {
    setFocusPolicy(Qt::StrongFocus);
    setWordWrap(true);
    setCursor(Qt::PointingHandCursor);
    setForegroundRole(QPalette::Link);
  }

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    const int key = event->key();
    // Only an unmodified key follows the link; the keypad modifier is masked out so the keypad's
    // Enter also counts. Every other key goes on to QLabel.
    if ((event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier &&
        (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter)) {
      fFollow();
      return;
    }
    QLabel::keyPressEvent(event);
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    // A release outside the label does nothing, so pressing and then dragging off cancels the
    // click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
      fFollow();
    }
  }
  // Underlined while it has the focus, so that the keyboard user sees where they are.
  void focusInEvent(QFocusEvent* event) override {
    Underline(true);
    QLabel::focusInEvent(event);
  }
  void focusOutEvent(QFocusEvent* event) override {
    Underline(false);
    QLabel::focusOutEvent(event);
  }

 private:
  // Edits a copy of the current font and sets it back, so the other font settings stay.
  void Underline(bool on) {
    QFont f = font();
    f.setUnderline(on);
    setFont(f);
  }
  std::function<void()> fFollow;
};

}  // namespace

void TLoanForm::CreateInForceLine(int row) {
  // Switches PC to its second page. When Period Details is showing, the focus goes to ExtraAmt if
  // the details tab at index 0 is current, and to InterestOnlySE otherwise; if it is not showing,
  // there is nothing to focus.
  InForceLbl = new TLinkLine(SolveSheet(), [this] {
    PC->setCurrentIndex(1);
    if (!IsPeriodDetailsShowing()) return;
    QWidget* first = DetailsPC->currentIndex() == 0 ? static_cast<QWidget*>(ExtraAmt)
                                                    : static_cast<QWidget*>(InterestOnlySE);
    first->setFocus(Qt::OtherFocusReason);
  });
  InForceLbl->setObjectName(QStringLiteral("InForceLbl"));
  QFont bold = InForceLbl->font();
  bold.setBold(true);
  InForceLbl->setFont(bold);
  SetHint(InForceLbl, QStringLiteral("Shows <b>Period Details</b>, where the extra payments, "
                                     "the rounding,<br>the rate changes and the dates are set."));
  // Stays hidden until ShowInForce finds something in force.
  InForceLbl->hide();
  Grid().Wide(InForceLbl, row);
}

// Each one-off extra as "amount at period", joined by ", ". For example, two decimal places give
// "500.00 at 12, 1,000.00 at 24".
QString TLoanForm::OneOffText() const {
  QStringList parts;
  for (const OneOffExtra& e : ReadExtras().oneOff) {
    parts << QStringLiteral("%1 at %2").arg(MoneyText(e.amount)).arg(e.period);
  }
  return parts.join(QStringLiteral(", "));
}

// Collects the extras, the rounding and the rate settings into one line. "Each" is capitalised
// only when rounding opens the line. With extras, rounding and a rate change the result reads
// "Extra payments: …; each period rounded to the cent; Rate changes: … - see Period Details", and
// with nothing in force the line is hidden.
void TLoanForm::ShowInForce() {
  QStringList parts;
  const QString extras = ExtrasText();
  if (!extras.isEmpty()) parts << QStringLiteral("Extra payments: ") + extras;
  if (RoundCentCB->Checked()) {
    parts << (parts.isEmpty() ? QStringLiteral("Each") : QStringLiteral("each")) +
                 QStringLiteral(" period rounded to the cent");
  }
  parts << RatesInForce();
  InForceLbl->setVisible(!parts.isEmpty());
  if (parts.isEmpty()) return;
  const QString text = parts.join(QStringLiteral("; ")) + QStringLiteral(" - see Period Details");
  InForceLbl->setText(text);
  // Screen readers get the same text, because the label's text alone is not announced when it
  // gains focus.
  InForceLbl->setAccessibleName(text);
}

// setRowCount(0) drops every row and item before the kOneOffRows blank rows are added.
// fFillingOneOff keeps the rebuilt cells from reaching OneOffChanged.
void TLoanForm::ClearExtras() {
  ExtraAmt->Clear();
  fExtraAmt = 0;
  ExtraEverySE->SetValue(1);
  ExtraFromSE->SetValue(1);
  fFillingOneOff = true;
  OneOffGrid->setRowCount(0);
  AddOneOffRows(OneOffGrid, kOneOffRows);
  fFillingOneOff = false;
  ShowInForce();
}

void TLoanForm::CreateExtrasPanel() {
  auto* panel = new QWidget;
  panel->setObjectName(QStringLiteral("ExtrasPanel"));
  auto* grid = new FieldGrid(panel);

  ExtraAmt = CreateMoneyEdit("ExtraAmt", QStringLiteral("Extra Payment:"),
                             QStringLiteral("An <b>extra amount</b> paid with the payment<br>"
                                            "every n-th period from the period below."),
                             panel);
  grid->Field(ExtraAmt, 0);
  ExtraEverySE = CreateIntSpinEdit("ExtraEverySE", QStringLiteral("Every n-th Period:"),
                                   QStringLiteral("The extra is paid <b>every</b> so many periods."
                                                  "<br>1 pays it every period."),
                                   1, 1200, panel, u"a whole number");
  ExtraEverySE->SetValue(1);
  grid->Field(ExtraEverySE, 1);
  // No later than the loan's last period, or the extra would never be paid.
  ExtraFromSE = CreateIntSpinEdit("ExtraFromSE", QStringLiteral("From Period:"),
                                  QStringLiteral("The <b>first period</b> with the extra."), 1,
                                  100000, panel, u"a period", [this] { return Periods->Value(); });
  ExtraFromSE->SetValue(1);
  grid->Field(ExtraFromSE, 2);

  // A box without a frame: the grid keeps a box's own width, which the list sets.
  auto* oneOffBox = new QGroupBox(panel);
  oneOffBox->setObjectName(QStringLiteral("OneOffBox"));
  oneOffBox->setFlat(true);
  OneOffGrid = new QTableWidget(0, 2, oneOffBox);
  AddOneOffRows(OneOffGrid, kOneOffRows);
  OneOffGrid->setObjectName(QStringLiteral("OneOffGrid"));
  OneOffGrid->setAccessibleName(QStringLiteral("One-off Extras"));
  OneOffGrid->setHorizontalHeaderLabels({QStringLiteral("Period"), QStringLiteral("Amount")});
  OneOffGrid->verticalHeader()->hide();
  OneOffGrid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  OneOffGrid->horizontalHeader()->setStretchLastSection(true);
  OneOffGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  OneOffGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // Any trigger starts editing a cell. With Tab navigation off, Tab leaves the list instead of
  // moving from cell to cell.
  OneOffGrid->setEditTriggers(QAbstractItemView::AllEditTriggers);
  OneOffGrid->setTabKeyNavigation(false);
  SetHint(OneOffGrid, QStringLiteral("<b>One-off</b> extra amounts:<br>the period and the amount "
                                     "paid with its payment."));
  auto* oneOffLayout = new QVBoxLayout(oneOffBox);
  oneOffLayout->setContentsMargins(0, 0, 0, 0);
  oneOffLayout->addWidget(OneOffGrid);
  AttachLabel(oneOffBox, QStringLiteral("One-off Extras:"));
  // Sized once here. The event filter installed next sizes the list again whenever its font
  // changes.
  SizeOneOffGrid();
  OneOffGrid->installEventFilter(this);
  ShowCellsOnlyWithTable(OneOffGrid);
  grid->Field(oneOffBox, 0, 1, 3);
  RegisterReportControl(OneOffGrid);

  // The effect and the rounding share a row, so that the schedule keeps its room.
  auto* options = new QWidget(panel);
  auto* optionsLayout = new QHBoxLayout(options);
  optionsLayout->setContentsMargins(0, 0, 0, 0);
  ExtraEffectRG = new TOrvRadioGroup(options);
  ExtraEffectRG->setObjectName(QStringLiteral("ExtraEffectRG"));
  ExtraEffectRG->SetCaption(QStringLiteral(" Extra Payments Give "));
  ExtraEffectRG->setAccessibleName(QStringLiteral("Extra Payments Give"));
  ExtraEffectRG->SetColumns(2);
  ExtraEffectRG->SetItems({QStringLiteral("Shorter term"), QStringLiteral("Lower payment")});
  ExtraEffectRG->SetItemIndex(0);
  SetHint(ExtraEffectRG, QStringLiteral("<b>Shorter term</b>: the payment stays and the loan "
                                        "ends earlier.<br><b>Lower payment</b>: the term stays "
                                        "and the payment is recomputed after each extra."));
  optionsLayout->addWidget(ExtraEffectRG, 1);
  RoundCentCB = new TOrvCheckBox(QStringLiteral("Round each period to the cent"), options);
  RoundCentCB->setObjectName(QStringLiteral("RoundCentCB"));
  RoundCentCB->setAccessibleName(RoundCentCB->text());
  SetHint(RoundCentCB, QStringLiteral("Each period's <b>interest</b> rounded to the cent, as a "
                                      "lender charges it;<br>the last payment settles the "
                                      "rest."));
  optionsLayout->addWidget(RoundCentCB, 0, Qt::AlignBottom);
  RegisterReportControl(ExtraEffectRG);
  RegisterReportControl(RoundCentCB);
  grid->Wide(options, 3);

  auto* notes = new QWidget(panel);
  auto* notesLayout = new QHBoxLayout(notes);
  notesLayout->setContentsMargins(0, 0, 0, 0);
  SavingsLbl = new QLabel(notes);
  SavingsLbl->setObjectName(QStringLiteral("SavingsLbl"));
  // Hidden until ShowExtrasFigures has a saving to show.
  SavingsLbl->hide();
  notesLayout->addWidget(SavingsLbl);
  LastPaymentLbl = new QLabel(notes);
  LastPaymentLbl->setObjectName(QStringLiteral("LastPaymentLbl"));
  QFont bold = LastPaymentLbl->font();
  bold.setBold(true);
  LastPaymentLbl->setFont(bold);
  LastPaymentLbl->hide();
  notesLayout->addWidget(LastPaymentLbl);
  notesLayout->addStretch(1);
  grid->Wide(notes, 4);
  grid->Refresh();

  // Above the schedule, which takes the room left.
  grid->Layout()->setContentsMargins(12, 6, 12, 0);
  // A fixed vertical size keeps the panel at its own height.
  panel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  AddDetailsTab(panel, QStringLiteral("Extra Payments"));

  ConnectLeave(ExtraAmt, [this] { ExtraAmtExit(); });
  for (TOrvIntSpinEdit* spin : {ExtraEverySE, ExtraFromSE}) {
    // Only a new value recomputes: focus passing through the panel, as when the tab shows,
    // must not repeat an error the page already reported.
    const auto changed = Guarded([this, spin, last = std::make_shared<int>(spin->Value())] {
      if (spin->Value() == *last) return;
      // The arrows can pass the loan's last period, which typing cannot.
      if (spin == ExtraFromSE && spin->Value() > Periods->Value()) {
        const std::int32_t refused = spin->Value();
        spin->SetValue(*last);
        throw EConvertError(
            ToUtf8(OutOfRangeText(IntToText(refused), u"a period", 1, Periods->Value())));
      }
      *last = spin->Value();
      ExtrasChanged();
    });
    connect(spin, &TOrvBaseSpinEdit::OnExit, this, changed);
    connect(spin, &TOrvBaseSpinEdit::OnAfterUpClick, this, changed);
    connect(spin, &TOrvBaseSpinEdit::OnAfterDownClick, this, changed);
  }
  // itemChanged fires for writes made by code as well as for typing, which is why OneOffChanged
  // checks fFillingOneOff first.
  connect(OneOffGrid, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
    RunGuardedHandler([=, this] { OneOffChanged(item); });
  });
  ConnectChoice(ExtraEffectRG, [this] { ExtrasChanged(); });
  connect(RoundCentCB, &TOrvCheckBox::OnClick, this, Guarded([this] { ExtrasChanged(); }));
}

// The width is the period column, sized for "100,000", plus the widest amount, one pad each, plus
// the scroll bar (always shown) and both frame edges. The height is the header plus kOneOffRows
// rows of font height plus 6, so a 16-pixel font gives 22-pixel rows and 66 pixels of rows.
void TLoanForm::SizeOneOffGrid() {
  // Room for a period and the widest amount, and for three rows below the header, at the
  // list's font.
  const QFontMetrics fm(OneOffGrid->font());
  const int frame = 2 * OneOffGrid->frameWidth();
  const int pad = 2 * fm.averageCharWidth();
  const int periodWidth = fm.horizontalAdvance(QStringLiteral("100,000")) + pad;
  OneOffGrid->horizontalHeader()->resizeSection(0, periodWidth);
  OneOffGrid->setFixedWidth(periodWidth +
                            fm.horizontalAdvance(QStringLiteral("-999,999,999,999.99")) + pad +
                            OneOffGrid->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + frame);
  const int rowHeight = fm.height() + 6;
  OneOffGrid->verticalHeader()->setDefaultSectionSize(rowHeight);
  OneOffGrid->setFixedHeight(OneOffGrid->horizontalHeader()->sizeHint().height() +
                             kOneOffRows * rowHeight + frame);
}

// Only a font change of the one-off list is acted on. Every event, including that one, still goes
// on to CalcPage.
bool TLoanForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == OneOffGrid && event->type() == QEvent::FontChange) SizeOneOffGrid();
  return CalcPage::eventFilter(watched, event);
}

// The page recomputes first. The schedule grid is refreshed only while Period Details shows it.
void TLoanForm::ExtrasChanged() {
  Process();
  if (IsPeriodDetailsShowing()) UpdateGrid();
}

// fExtraAmt holds the last accepted amount. For example, with 100 accepted, typing -50 puts 100
// back and throws. Zero is accepted, and an unchanged amount does nothing.
void TLoanForm::ExtraAmtExit() {
  const Extended value = ExtraAmt->AsFloat();
  if (value < 0) {
    // Refused: the amount accepted last stays, and nothing is recomputed with this one.
    ExtraAmt->SetAsFloat(fExtraAmt);
    throw Error("An extra payment cannot be negative");
  }
  if (value == fExtraAmt) return;
  fExtraAmt = value;
  ExtrasChanged();
}

void TLoanForm::OneOffChanged(QTableWidgetItem* item) {
  // Set while code fills or restores cells, so those writes are neither checked nor recomputed.
  if (fFillingOneOff) return;
  const String text = FromQString(item->text());
  try {
    if (item->column() == 0) {
      // An emptied period cell is accepted without a check. A period is checked against the loan's
      // current number of periods.
      if (!TrimText(text).empty()) ReadExtraPeriod(text, Periods->Value());
    } else {
      ReadExtraAmount(text);
    }
  } catch (const Error&) {
    // The flag keeps the restoring write from running this handler again before the error goes on.
    fFillingOneOff = true;
    item->setText(item->data(Qt::UserRole).toString());
    fFillingOneOff = false;
    throw;
  }
  fFillingOneOff = true;
  // The accepted text becomes the value that a later refused edit returns to.
  item->setData(Qt::UserRole, item->text());
  // A filled last row opens another one below it.
  if (item->row() == OneOffGrid->rowCount() - 1 && !item->text().trimmed().isEmpty()) {
    AddOneOffRows(OneOffGrid, 1);
  }
  fFillingOneOff = false;
  ExtrasChanged();
}

// Reads the fields and the grid into LoanExtras. Effect index 1 means lower payment and any other
// index means shorter term.
LoanExtras TLoanForm::ReadExtras() const {
  LoanExtras extras;
  extras.amount = static_cast<double>(ExtraAmt->AsFloat());
  extras.every = ExtraEverySE->Value();
  extras.from = ExtraFromSE->Value();
  extras.effect =
      ExtraEffectRG->ItemIndex() == 1 ? ExtraEffect::LowerPayment : ExtraEffect::ShorterTerm;
  for (int row = 0; row < OneOffGrid->rowCount(); ++row) {
    const QTableWidgetItem* period = OneOffGrid->item(row, 0);
    const QTableWidgetItem* amount = OneOffGrid->item(row, 1);
    // Rows whose items are missing are passed over.
    if (!period || !amount) continue;
    // Both were checked as they were typed; a period beyond a shortened loan never comes.
    const std::int32_t p = TextToIntDef(FromQString(period->text().trimmed()), 0);
    const double a = TextToDoubleDef(FromQString(amount->text()), 0);
    // A period or amount that does not read as a number counts as 0, so a half-filled row adds no
    // one-off extra.
    if (p > 0 && a > 0) extras.oneOff.push_back({p, a});
  }
  return extras;
}

void TLoanForm::ShowExtrasFigures(const LoanFigures& figures) {
  // The savings text and the last-payment note each show only when LoanFigures carries the value.
  SavingsLbl->setVisible(figures.savings.has_value());
  if (figures.savings) {
    SavingsLbl->setText(QStringLiteral("Interest saved: %1    Periods saved: %2")
                            .arg(MoneyText(figures.savings->interest))
                            .arg(figures.savings->periods));
  }
  // fLastRowBold tells IsBoldRow to draw the last payment's row bold.
  fLastRowBold = figures.lastPayment.has_value();
  LastPaymentLbl->setVisible(fLastRowBold);
  if (figures.lastPayment) {
    QString note = QStringLiteral("Last payment: %1").arg(MoneyText(*figures.lastPayment));
    // The period is named only when the loan ends earlier or later than its term.
    if (figures.endsEarly || figures.endsLate) {
      note += QStringLiteral(" in period %1")
                  .arg(ToQString(Int64ToGroupedText(figures.lastPeriod, false)));
    }
    // Against the payment just before it: after a lowered payment the first is no guide.
    const int decimals = Prefs().DecimalPlaces;
    // Both values are compared as shown at the preferred decimals, so a difference only in hidden
    // digits adds no note. For example, 812.34 after 845.10 reads "32.76 less than the others".
    const Extended difference =
        ShownValue(*figures.lastPayment, decimals) - ShownValue(figures.paymentBefore, decimals);
    // A loan of one period has no other payments to compare with.
    if (figures.lastPeriod > 1 && difference != 0) {
      note += QStringLiteral(", %1 %2 than the others")
                  .arg(MoneyText(difference < 0 ? -difference : difference),
                       difference < 0 ? QStringLiteral("less") : QStringLiteral("more"));
    }
    LastPaymentLbl->setText(note);
  }
  ShowInForce();
}

// In the payment view the Total row comes last, so rowCount - 2 is the row of the last payment.
bool TLoanForm::IsBoldRow(int row) const {
  // By calendar year only the Total row is bold.
  if (fYearRows) return GridModel() && row == GridModel()->rowCount() - 1;
  // The last payment settles the loan; drawn bold when it differs from the others.
  return CalcPage::IsBoldRow(row) ||
         (fLastRowBold && GridModel() && row == GridModel()->rowCount() - 2);
}

// Empty when LoanExtras has no extras. The regular amount is shown as the field displays it.
// Amount "100.00", every 1 and from 1 give "100.00 a period from 1 (Shorter term)", the effect
// caption coming from the radio group's items.
QString TLoanForm::ExtrasText() const {
  const LoanExtras extras = ReadExtras();
  if (!extras.Any()) return QString();
  QStringList parts;
  if (extras.amount > 0) {
    parts << (extras.every == 1
                  ? QStringLiteral("%1 a period from %2").arg(ExtraAmt->Text()).arg(extras.from)
                  : QStringLiteral("%1 every %2 periods from %3")
                        .arg(ExtraAmt->Text())
                        .arg(extras.every)
                        .arg(extras.from));
  }
  if (!extras.oneOff.empty()) parts << OneOffText();
  return parts.join(QStringLiteral(", ")) + QStringLiteral(" (") +
         ExtraEffectRG->Items().value(ExtraEffectRG->ItemIndex()) + QStringLiteral(")");
}

QString TLoanForm::ExtrasLogText() const {
  const QString extras = ExtrasText();
  // Opens with a space so it can be appended to a log line, and stays empty when there is nothing
  // to add.
  QString text = extras.isEmpty() ? extras : QStringLiteral(" Extra: ") + extras;
  if (RoundCentCB->Checked()) text += QStringLiteral(" Rounded to the cent");
  return text;
}

// Report lines. The compounding line appears whenever the compounds per year differ from the
// periods per year, even with no extras.
QStringList TLoanForm::ExtrasLines() {
  QStringList lines;
  if (CompoundsPA->Value() != PeriodsPA->Value()) {
    lines << QStringLiteral("Compounds Per Year: ") + CompoundsPA->Text();
  }
  const QString extras = ExtrasText();
  if (extras.isEmpty() && !RoundCentCB->Checked()) return lines;
  // Figures are computed only when there are extras or rounding to report.
  const LoanFigures figures = LoanDerivedFigures(ReadTerms(), Payment->DecimalPlaces());
  // The extras line appears only together with their savings.
  if (!extras.isEmpty() && figures.savings) {
    lines << QStringLiteral("Extra Payments: ") + extras
          << QStringLiteral("Interest Saved: ") + MoneyText(figures.savings->interest)
          << QStringLiteral("Periods Saved: ") + QString::number(figures.savings->periods);
  }
  if (RoundCentCB->Checked()) lines << QStringLiteral("Each period rounded to the cent");
  if (figures.lastPayment) {
    lines << QStringLiteral("Last Payment: ") + MoneyText(*figures.lastPayment);
  }
  return lines;
}

// The two grids are reported as their summary texts rather than cell by cell. Every other control
// goes to CalcPage.
ReportField TLoanForm::OwnReportField(QWidget* control) const {
  if (control == OneOffGrid) return {u"One-off Extras:", FromQString(OneOffText())};
  if (control == RateGrid) return {u"Rate Changes:", FromQString(RatesText())};
  return CalcPage::OwnReportField(control);
}

QStringList TLoanForm::ReportNotes() {
  QStringList notes;
  const LoanFigures figures = LoanDerivedFigures(ReadTerms(), Payment->DecimalPlaces());
  if (figures.savings) {
    notes << QStringLiteral("Interest Saved: ") + MoneyText(figures.savings->interest)
          << QStringLiteral("Periods Saved: ") + QString::number(figures.savings->periods);
  }
  // The label's text is reused, so the report shows the note exactly as ShowExtrasFigures last
  // wrote it.
  if (figures.lastPayment) notes << LastPaymentLbl->text();
  return notes;
}

}  // namespace numora
