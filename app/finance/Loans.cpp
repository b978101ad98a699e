/*
 * Builds a loans page on which one of the payment, present value, rate per period or number of
 * periods is worked out from the others and the payment timing. Unlike the two sibling pages, it
 * positions every widget by hand in rows 28 pixels apart, sets the tab order itself and shows a
 * warning when the payment does not cover the interest. The constructor creates the controls,
 * wires events and calls FormCreate. Leaving an input calls Process, which locks and fills the
 * chosen field. Process then takes the interest, its share and the warning flag from
 * LoanDerivedFigures, using the payment's decimal places. BuildSchedule builds the schedule with
 * those same decimal places.
 */
#include "app/finance/Loans.h"

#include <QGroupBox>

#include "app/calculator/OrvKitCalcEdit.h"
#include "app/controls/OrvKitNumEdit.h"
#include "app/controls/OrvKitSpinEdit.h"
#include "app/finance/ScheduleModel.h"
#include "app/platform/RegionalSettings.h"
#include "app/widgets/OrvKitGroupCtrls.h"
#include "app/widgets/OrvKitLabel.h"
#include "core/finance/LoanSchedule.h"
#include "core/finance/PageFigures.h"
#include "core/text/OrvKitConvert.h"

namespace numora {

namespace {

// The x offset of the main column of edits, in pixels. The label and the side text are placed
// around it.
constexpr int kEditLeft = 170;
// The vertical step between rows, in pixels. Row r sits at y = 12 + r * 28, so row 3 is at y 96.
constexpr int kRowHeight = 28;

}  // namespace

// Shown through SetWarning when the derived figures report that the balance grows. An empty string
// is passed otherwise.
const QString TLoanForm::kBalanceGrowsWarning =
    QStringLiteral("The payment does not cover the interest: the balance grows");

TLoanForm::TLoanForm(QWidget* parent)
    : CalcPage({QStringLiteral(" Loans "), kHelpContext, true, QIcon()}, parent) {
  setObjectName(QStringLiteral("LoanForm"));
  CreateControls();
  WireEvents();
  FormCreate();
}

void TLoanForm::CreateControls() {
  QWidget* sheet = SolveSheet();
  // Moves a widget to its column and row, then sizes it to FieldWidth by its preferred height.
  // RatePA and PeriodsPA reuse it inside RateBox, where the rows count from the box's own top.
  auto place = [](QWidget* w, int x, int row) {
    w->move(x, 12 + row * kRowHeight);
    w->resize(FieldWidth(w), w->sizeHint().height());
  };

  PV = CreateMoneyEdit("PV", QStringLiteral("Present Value:"),
                       QStringLiteral("The <b>current</b> amount of money,<br>also known as "
                                      "<b>Present Value</b>."),
                       sheet);
  place(PV, kEditLeft, 0);
  AttachLabel(PV, QStringLiteral("   (Amount Borrowed)"), elaRight);

  Payment = CreateMoneyEdit("Payment", QStringLiteral("Payment Per Period:"),
                            QStringLiteral("The <b>amount</b> being Paid<br>each period."), sheet);
  place(Payment, kEditLeft, 1);

  FV = CreateMoneyEdit("FV", QStringLiteral("Future Value:"),
                       QStringLiteral("The <b>final</b> amount of money,<br>also known as "
                                      "<b>Future Value</b>."),
                       sheet);
  place(FV, kEditLeft, 2);
  AttachLabel(FV, QStringLiteral("   (Closing Balance)"), elaRight);

  Rate = CreatePercentEdit("Rate", QStringLiteral("Rate Per Period:"),
                           QStringLiteral("The <b>Interest Rate</b> per period.<br>Can use values "
                                          "to the right to compute<br>from a yearly rate."),
                           sheet);
  place(Rate, kEditLeft, 3);

  Periods =
      CreateIntSpinEdit("Periods", QStringLiteral("Number of Periods:"),
                        QStringLiteral("Number of <b>Periods</b> to consider."), 1, 100000, sheet);
  place(Periods, kEditLeft, 4);

  IntAmount = CreateFloatEdit(
      "IntAmount", QStringLiteral("Amount of Interest:"),
      QStringLiteral("Total Amount of <b>Interest Received</b><br>for the project."), sheet);
  MakeResultField(IntAmount);
  place(IntAmount, kEditLeft, 5);

  PVPercent = CreatePercentEdit("PVPercent", QStringLiteral("% of Present Value:"),
                                QStringLiteral("Total Amount of <b>Interest Paid</b><br>for the "
                                               "project as a Percentage<br>of the <b>Present "
                                               "Value</b>."),
                                sheet);
  MakeResultField(PVPercent);
  place(PVPercent, kEditLeft, 6);

  RateBox = new QGroupBox(sheet);
  RateBox->setObjectName(QStringLiteral("RateBox"));
  // The box sits at x 440 to the right of the main column, with its top at y 90. Its two rows fall
  // at box-relative y 12 and 40.
  RateBox->setGeometry(440, 90, 310, 80);
  RatePA = CreatePercentEdit("RatePA", QStringLiteral("Rate Per Annum:"),
                             QStringLiteral("The <b>Interest Rate</b> per Year.<br>Used with the "
                                            "periods per year field below<br>can than calculate "
                                            "the <b>Interest Rate</b><br>per Period."),
                             RateBox);
  place(RatePA, 160, 0);
  PeriodsPA = CreateIntSpinEdit("PeriodsPA", QStringLiteral("Periods Per Year:"),
                                QStringLiteral("The <b>Periods</b> per Year.<br>Used with the "
                                               "<b>Interest Rate</b> per Year field above<br>can "
                                               "than calculate the <b>Interest Rate</b><br>per "
                                               "Period."),
                                1, 100, RateBox);
  place(PeriodsPA, 160, 1);

  APR = CreatePercentEdit("APR", QStringLiteral("Annual Percentage Rate:"),
                          QStringLiteral("Annual Percentage Rate<br>also known as <b>APR</b><br>"
                                         "describes the interest rate for a whole year rather "
                                         "than per period."),
                          sheet);
  MakeResultField(APR);
  // APR goes at x 600 on row 6, which is y 180, beside PVPercent rather than on a new row.
  place(APR, 600, 6);

  SolveRG = new TOrvRadioGroup(sheet);
  SolveRG->setObjectName(QStringLiteral("SolveRG"));
  SolveRG->SetCaption(QStringLiteral(" Solve For? "));
  SolveRG->setAccessibleName(QStringLiteral(" Solve For? "));
  SolveRG->SetColumns(4);
  // The order of these items must match LoanSolveFor, because Process casts the selected index to
  // it.
  SolveRG->SetItems({QStringLiteral("Payment"), QStringLiteral("Present Value"),
                     QStringLiteral("Rate per Period"), QStringLiteral("No. of Periods")});
  SolveRG->SetItemIndex(0);
  SetHint(SolveRG, QStringLiteral("Choose which value to <b>Solve</b>.<br>Values are not "
                                  "cleared."));
  // The group starts 8 pixels below row 7, at y 12 + 196 + 8 = 216. With a height of 50, its
  // bottom() is 265.
  SolveRG->setGeometry(12, 12 + 7 * kRowHeight + 8, 740, 50);

  PTypeRG = new TOrvRadioGroup(sheet);
  PTypeRG->setObjectName(QStringLiteral("PTypeRG"));
  PTypeRG->SetColumns(2);
  PTypeRG->SetItems(
      {QStringLiteral("Payment at Start of Period"), QStringLiteral("Payment at End of Period")});
  // The default index 1 means end of period. PaymentAtStart is true only for index 0.
  PTypeRG->SetItemIndex(1);
  SetHint(PTypeRG, QStringLiteral("There is a difference in calculation if the Investment is "
                                  "made at the Start of the Period<br> or at the End of the "
                                  "Period,<br>so pick which one."));
  // The timing group goes 8 pixels below the solve group, at y 273. Its bottom() is 312.
  PTypeRG->setGeometry(12, SolveRG->geometry().bottom() + 8, 740, 40);

  // The minimum height leaves a 12-pixel margin below the last group: 312 + 12 = 324.
  sheet->setMinimumSize(770, PTypeRG->geometry().bottom() + 12);

  // Initial values.
  PV->SetAsFloat(1000);
  Payment->SetAsFloat(100);
  FV->SetAsFloat(0);
  Rate->SetAsPercentage(1);
  Periods->SetValue(12);
  RatePA->SetAsPercentage(12);
  PeriodsPA->SetValue(12);
  IntAmount->Clear();
  PVPercent->Clear();
  APR->Clear();

  WireRateField(Rate);
  WireRateField(RatePA);

  // The spin edits join the chain through their inner value edits. The output fields IntAmount,
  // PVPercent and APR are left out.
  QWidget* order[] = {
      PV,      Payment, FV, Rate, Periods->ValueEdit(), RatePA, PeriodsPA->ValueEdit(),
      SolveRG, PTypeRG};
  // Each widget is chained to the one before it, so the list order is the tab order.
  for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
}

void TLoanForm::WireEvents() {
  // All three money fields recalculate on leave, and so do the output fields IntAmount and APR.
  for (TMoneyEdit* edit : {PV, Payment, FV}) ConnectLeave(edit, [this] { PVExit(); });
  connect(IntAmount, &TOrvFloatEdit::OnExit, this, Guarded([this] { PVExit(); }));
  connect(APR, &TOrvPercentEdit::OnExit, this, Guarded([this] { PVExit(); }));
  connect(Periods, &TOrvIntSpinEdit::OnExit, this, Guarded([this] { PVExit(); }));
  connect(Periods, &TOrvIntSpinEdit::OnAfterUpClick, this, Guarded([this] { PVExit(); }));
  connect(Periods, &TOrvIntSpinEdit::OnAfterDownClick, this, Guarded([this] { PVExit(); }));

  connect(Rate, &TOrvPercentEdit::OnExit, this, Guarded([this] { RateExit(); }));
  // PVPercent goes through RateExit, so leaving it re-derives the per-annum rate from Rate.
  connect(PVPercent, &TOrvPercentEdit::OnExit, this, Guarded([this] { RateExit(); }));

  connect(RatePA, &TOrvPercentEdit::OnExit, this, Guarded([this] { RatePAExit(); }));
  connect(PeriodsPA, &TOrvIntSpinEdit::OnExit, this, Guarded([this] { RatePAExit(); }));
  connect(PeriodsPA, &TOrvIntSpinEdit::OnAfterUpClick, this, Guarded([this] { RatePAExit(); }));
  connect(PeriodsPA, &TOrvIntSpinEdit::OnAfterDownClick, this, Guarded([this] { RatePAExit(); }));

  ConnectChoice(SolveRG, [this] { ComputeBtnClick(); });
  ConnectChoice(PTypeRG, [this] { ComputeBtnClick(); });
}

bool TLoanForm::PaymentAtStart() const {
  return PTypeRG->ItemIndex() == 0;
}

// Reads the inputs as the widgets show them now. Process calls this again after writing the solved
// field.
LoanTerms TLoanForm::ReadTerms() {
  LoanTerms t;
  t.presentValue = PV->AsFloat();
  t.payment = Payment->AsFloat();
  t.futureValue = FV->AsFloat();
  t.rate = static_cast<double>(Rate->AsFloat());
  t.periods = Periods->Value();
  t.timing = PaymentAtStart() ? PaymentTiming::StartOfPeriod : PaymentTiming::EndOfPeriod;
  return t;
}

void TLoanForm::Process() {
  // PV and Payment are both solve choices here, so both are unlocked, along with the rate pair and
  // Periods. FV is never locked.
  Payment->SetReadOnly(false);
  PV->SetReadOnly(false);
  Rate->SetReadOnly(false);
  RatePA->SetReadOnly(false);
  Periods->SetReadOnly(false);

  const auto solveFor = static_cast<LoanSolveFor>(SolveRG->ItemIndex());
  const LoanTerms terms = ReadTerms();
  // The solved field turns read-only first, so it stays so when solving fails.
  switch (solveFor) {
    case LoanSolveFor::Payment:
      Payment->SetReadOnly(true);
      Payment->SetAsFloat(SolveLoan(solveFor, terms).payment);
      break;
    case LoanSolveFor::PresentValue:
      PV->SetReadOnly(true);
      PV->SetAsFloat(SolveLoan(solveFor, terms).presentValue);
      break;
    case LoanSolveFor::Rate:
      Rate->SetReadOnly(true);
      RatePA->SetReadOnly(true);
      Rate->SetAsFloat(SolveLoan(solveFor, terms).rate);
      // The per-annum rate follows the solved per-period rate. For example, 1% per period with 12
      // periods per year gives 12%.
      RatePA->SetAsFloat(Rate->AsFloat() * PeriodsPA->Value());
      break;
    case LoanSolveFor::Periods:
      Periods->SetReadOnly(true);
      SetSolvedPeriods(Periods, SolveLoan(solveFor, terms).periods);
      break;
  }

  // The interest is the schedule's own, so the two tabs agree to the cent.
  const LoanFigures figures = LoanDerivedFigures(ReadTerms(), Payment->DecimalPlaces());
  // Unlike the sibling pages, the interest amount also goes through SetOrClear.
  SetOrClear(IntAmount, figures.interest);
  SetOrClear(PVPercent, figures.interestShare);
  SetOrClear(APR, AnnualPercentageRate(RatePA->AsFloat(), PeriodsPA->Value()));
  // The warning is replaced on every run, so an earlier warning does not outlast a change that
  // fixes the balance.
  SetWarning(figures.balanceGrows ? kBalanceGrowsWarning : QString());
}

void TLoanForm::PVExit() {
  Process();
}

void TLoanForm::RateExit() {
  // The rate per annum first, so that the APR derived from it follows the new rate.
  RatePA->SetAsFloat(Rate->AsFloat() * PeriodsPA->Value());
  Process();
}

void TLoanForm::RatePAExit() {
  // For example, 12% per annum with 12 periods per year gives 1% per period.
  Rate->SetAsFloat(RatePA->AsFloat() / PeriodsPA->Value());
  Process();
}

void TLoanForm::ClearBtnClick() {
  // Unlike the investments page, the amount borrowed is cleared as well. Read-only flags and both
  // radio choices stay as they are.
  PV->Clear();
  FV->Clear();
  Payment->Clear();
  Periods->SetValue(1);
  PeriodsPA->SetValue(12);
  RatePA->SetAsPercentage(12);
  Rate->SetAsPercentage(1);
  IntAmount->Clear();
  PVPercent->Clear();
  APR->Clear();
}

QStringList TLoanForm::CalcLines() {
  // Gives eight "label: text" lines in screen order, using each widget's displayed text.
  return {QStringLiteral("Present Value: ") + PV->Text(),
          QStringLiteral("Payment: ") + Payment->Text(),
          QStringLiteral("Future Value: ") + FV->Text(),
          QStringLiteral("Rate Per Period: ") + Rate->Text(),
          QStringLiteral("Number of Periods: ") + Periods->Text(),
          QStringLiteral("Amount of Interest: ") + IntAmount->Text(),
          QStringLiteral("% of Present Value: ") + PVPercent->Text(),
          QStringLiteral("APR: ") + APR->Text()};
}

QString TLoanForm::GetLogInfo() {
  // The parts are joined as they stand: two spaces after the bracket, none before "Pay: ".
  return QStringLiteral("Loan(") + ToQString(IntToText(SolveRG->ItemIndex())) +
         QStringLiteral("/") + ToQString(IntToText(PTypeRG->ItemIndex())) + QStringLiteral(") ") +
         QStringLiteral(" PV: ") + PV->Text() + QStringLiteral("Pay: ") + Payment->Text() +
         QStringLiteral(" FV: ") + FV->Text() + QStringLiteral(" Rate: ") + Rate->Text() +
         QStringLiteral(" NoPer: ") + Periods->Text();
}

Schedule TLoanForm::BuildSchedule() {
  // ScheduleTermsOf receives the payment's decimal places, the same value Process passes to
  // LoanDerivedFigures.
  return LoanSchedule(ScheduleTermsOf(ReadTerms(), Payment->DecimalPlaces()));
}

}  // namespace numora
