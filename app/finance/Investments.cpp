/*
 * Builds an investments page on which one of future value, investment per period, rate per period
 * or number of periods is worked out from an opening balance, the other inputs and whether each
 * investment is made at the start or the end of a period. The constructor creates the widgets,
 * connects their events and calls FormCreate. Leaving an input or stepping a spin edit calls
 * Process. Process locks and fills the chosen field, then derives the interest received, its share
 * of the future value and the APR. The per-period and per-annum rates are kept in step before each
 * recalculation.
 */
#include "app/finance/Investments.h"

#include <QGroupBox>

#include "app/calculator/OrvKitCalcEdit.h"
#include "app/controls/OrvKitNumEdit.h"
#include "app/controls/OrvKitSpinEdit.h"
#include "app/platform/RegionalSettings.h"
#include "app/widgets/OrvKitGroupCtrls.h"
#include "app/widgets/OrvKitLabel.h"
#include "core/finance/PageFigures.h"
#include "core/text/OrvKitConvert.h"

namespace numora {

// The page title, help context and flag are passed to CalcPage as one brace-initialised frame,
// with an empty icon.
TInvForm::TInvForm(QWidget* parent)
    : CalcPage({QStringLiteral(" Investments "), kHelpContext, true, QIcon()}, parent) {
  setObjectName(QStringLiteral("InvForm"));
  CreateControls();
  WireEvents();
  FormCreate();
}

void TInvForm::CreateControls() {
  QWidget* sheet = SolveSheet();

  PV = CreateMoneyEdit("PV", QStringLiteral("Present Value:"),
                       QStringLiteral("The <b>current</b> amount of money,<br>also known as "
                                      "<b>Present Value</b>."),
                       sheet);
  PlaceField(PV, 0);
  // Investment, on row 1 with no side label, pushes future value, rate and periods down one row
  // compared with the interest page.
  AttachLabel(PV, QStringLiteral("   (Opening Balance)"), elaRight);

  Investment =
      CreateMoneyEdit("Investment", QStringLiteral("Investment Per Period:"),
                      QStringLiteral("The <b>amount</b> being invested<br>each period."), sheet);
  PlaceField(Investment, 1);

  FV = CreateMoneyEdit("FV", QStringLiteral("Future Value:"),
                       QStringLiteral("The <b>final</b> amount of money,<br>also known as "
                                      "<b>Future Value</b>."),
                       sheet);
  PlaceField(FV, 2);
  AttachLabel(FV, QStringLiteral("   (Closing Balance)"), elaRight);

  Rate = CreateRateEdit(sheet, 3);
  Periods = CreatePeriodsEdit(sheet, 4);

  // This page reports interest received and its share of the future value. It has no share of the
  // present value.
  IntAmount = CreateFloatEdit(
      "IntAmount", QStringLiteral("Amount of Interest:"),
      QStringLiteral("Total Amount of <b>Interest Received</b><br>for the project."), sheet);
  MakeResultField(IntAmount);
  PlaceField(IntAmount, 5);

  FVPercent = CreatePercentEdit("FVPercent", QStringLiteral("% of Future Value:"),
                                QStringLiteral("Total Amount of <b>Interest Received</b><br>for "
                                               "the project as a Percentage<br>of the <b>Future "
                                               "Value</b>."),
                                sheet);
  MakeResultField(FVPercent);
  PlaceField(FVPercent, 6);

  RateBox = CreateRatePerAnnum(sheet, RatePA, PeriodsPA);
  // APR is an output that Process refills from the per-annum fields.
  APR = CreateAPREdit(sheet, 6);

  // The order of these items must match InvestmentSolveFor, because Process casts the selected
  // index to it.
  SolveRG = CreateSolveGroup({QStringLiteral("Future Value"), QStringLiteral("Investment Amount"),
                              QStringLiteral("Rate per Period"), QStringLiteral("No. of Periods")},
                             7, sheet);
  // The timing group is created inside SolveRG. ReadTerms treats index 0 as start of period and
  // any other index as end.
  PTypeRG = CreateTimingGroup({QStringLiteral("Investment at Start of Period"),
                               QStringLiteral("Investment at End of Period")},
                              0, SolveRG);

  // Initial values; the future value is solved for.
  PV->SetAsFloat(0);
  // The balance starts at 0 with 100 invested each period. 1% per period times 12 periods per year
  // matches the 12% per annum.
  Investment->SetAsFloat(100);
  FV->Clear();
  FV->SetReadOnly(true);
  Rate->SetAsPercentage(1);
  Periods->SetValue(12);
  RatePA->SetAsPercentage(12);
  PeriodsPA->SetValue(12);
  IntAmount->Clear();
  FVPercent->Clear();
  APR->Clear();
}

void TInvForm::WireEvents() {
  // Leaving any of the three money fields recalculates, and so does leaving the output fields
  // IntAmount and APR.
  for (TMoneyEdit* edit : {PV, Investment, FV}) ConnectLeave(edit, [this] { PVExit(); });
  connect(IntAmount, &TOrvFloatEdit::OnExit, this, Guarded([this] { PVExit(); }));
  connect(APR, &TOrvPercentEdit::OnExit, this, Guarded([this] { PVExit(); }));
  connect(Periods, &TOrvIntSpinEdit::OnExit, this, Guarded([this] { PVExit(); }));
  connect(Periods, &TOrvIntSpinEdit::OnAfterUpClick, this, Guarded([this] { PVExit(); }));
  connect(Periods, &TOrvIntSpinEdit::OnAfterDownClick, this, Guarded([this] { PVExit(); }));

  connect(Rate, &TOrvPercentEdit::OnExit, this, Guarded([this] { RateExit(); }));
  // FVPercent goes through RateExit, so leaving it re-derives the per-annum rate from Rate.
  connect(FVPercent, &TOrvPercentEdit::OnExit, this, Guarded([this] { RateExit(); }));

  connect(RatePA, &TOrvPercentEdit::OnExit, this, Guarded([this] { RatePAExit(); }));
  connect(PeriodsPA, &TOrvIntSpinEdit::OnExit, this, Guarded([this] { RatePAExit(); }));
  connect(PeriodsPA, &TOrvIntSpinEdit::OnAfterUpClick, this, Guarded([this] { RatePAExit(); }));
  connect(PeriodsPA, &TOrvIntSpinEdit::OnAfterDownClick, this, Guarded([this] { RatePAExit(); }));

  ConnectChoice(SolveRG, [this] { ComputeBtnClick(); });
  // Switching between start and end of period calls ComputeBtnClick, in the same way as changing
  // the solve choice.
  ConnectChoice(PTypeRG, [this] { ComputeBtnClick(); });
}

InvestmentTerms TInvForm::ReadTerms() {
  // Reads the inputs as the widgets show them now. Process reads them again after writing the
  // solved field.
  InvestmentTerms t;
  t.presentValue = PV->AsFloat();
  t.investment = Investment->AsFloat();
  t.futureValue = FV->AsFloat();
  // The rate is converted to double for InvestmentTerms.
  t.rate = static_cast<double>(Rate->AsFloat());
  t.periods = Periods->Value();
  t.timing = PTypeRG->ItemIndex() == 0 ? PaymentTiming::StartOfPeriod : PaymentTiming::EndOfPeriod;
  return t;
}

void TInvForm::Process() {
  // PV is not one of the solve choices, so it is never locked here. Only the four fields that can
  // be solved are unlocked.
  Investment->SetReadOnly(false);
  FV->SetReadOnly(false);
  Rate->SetReadOnly(false);
  RatePA->SetReadOnly(false);
  Periods->SetReadOnly(false);

  const auto what = static_cast<InvestmentSolveFor>(SolveRG->ItemIndex());
  const InvestmentTerms terms = ReadTerms();
  // The solved field turns read-only first, so it stays so when solving fails.
  switch (what) {
    case InvestmentSolveFor::FutureValue:
      FV->SetReadOnly(true);
      FV->SetAsFloat(SolveInvestment(what, terms).futureValue);
      break;
    case InvestmentSolveFor::Investment:
      Investment->SetReadOnly(true);
      Investment->SetAsFloat(SolveInvestment(what, terms).investment);
      break;
    case InvestmentSolveFor::Rate:
      Rate->SetReadOnly(true);
      RatePA->SetReadOnly(true);
      Rate->SetAsFloat(SolveInvestment(what, terms).rate);
      // The per-annum rate follows the solved per-period rate. For example, 1.5% per period with
      // 12 periods per year gives 18%.
      RatePA->SetAsFloat(Rate->AsFloat() * PeriodsPA->Value());
      break;
    case InvestmentSolveFor::Periods:
      Periods->SetReadOnly(true);
      SetSolvedPeriods(Periods, SolveInvestment(what, terms).periods);
      break;
  }

  // The terms are read afresh so that the interest and its share use the value just solved.
  const InvestmentFigures figures = InvestmentDerivedFigures(ReadTerms());
  IntAmount->SetAsFloat(figures.interest);
  SetOrClear(FVPercent, figures.interestShare);
  // The APR comes from the per-annum fields, which are read only after the rate case has updated
  // RatePA.
  SetOrClear(APR, AnnualPercentageRate(RatePA->AsFloat(), PeriodsPA->Value()));
}

void TInvForm::PVExit() {
  Process();
}

void TInvForm::RateExit() {
  // The rate per annum first, so that what derives from it follows the new rate.
  RatePA->SetAsFloat(Rate->AsFloat() * PeriodsPA->Value());
  // RateExit has already made RatePA equal to Rate times PeriodsPA before Process reads them.
  Process();
}

void TInvForm::RatePAExit() {
  // For example, 6% per annum with 12 periods per year gives 0.5% per period.
  Rate->SetAsFloat(RatePA->AsFloat() / PeriodsPA->Value());
  Process();
}

void TInvForm::ClearBtnClick() {
  // The opening balance stays.
  FV->Clear();
  // Unlike the initial setup, the investment is cleared rather than set to 100, and Periods goes
  // back to 1.
  Investment->Clear();
  Periods->SetValue(1);
  PeriodsPA->SetValue(12);
  RatePA->SetAsPercentage(12);
  Rate->SetAsPercentage(1);
  IntAmount->Clear();
  FVPercent->Clear();
  APR->Clear();
}

QStringList TInvForm::CalcLines() {
  // Gives eight "label: text" lines in screen order, including the APR, using each widget's
  // displayed text.
  return {QStringLiteral("Present Value: ") + PV->Text(),
          QStringLiteral("Investment: ") + Investment->Text(),
          QStringLiteral("Future Value: ") + FV->Text(),
          QStringLiteral("Rate Per Period: ") + Rate->Text(),
          QStringLiteral("Number of Periods: ") + Periods->Text(),
          QStringLiteral("Amount of Interest: ") + IntAmount->Text(),
          QStringLiteral("% of Future Value: ") + FVPercent->Text(),
          QStringLiteral("APR: ") + APR->Text()};
}

QString TInvForm::GetLogInfo() {
  // The parts are joined as they stand: two spaces after the bracket, none before "Amt: ".
  return QStringLiteral("Inv(") + ToQString(IntToText(SolveRG->ItemIndex())) + QStringLiteral("/") +
         ToQString(IntToText(PTypeRG->ItemIndex())) + QStringLiteral(") ") +
         QStringLiteral(" PV: ") + PV->Text() + QStringLiteral("Amt: ") + Investment->Text() +
         QStringLiteral(" FV: ") + FV->Text() + QStringLiteral(" Rate: ") + Rate->Text() +
         QStringLiteral(" NoPer: ") + Periods->Text();
}

Schedule TInvForm::BuildSchedule() {
  // Uses the current field values and timing, read fresh when called.
  return InvestmentSchedule(ReadTerms());
}

}  // namespace numora
