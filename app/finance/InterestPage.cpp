/*
 * Builds an interest page on which one of future value, present value, rate per period or number
 * of periods is worked out from the others, with simple-interest wording when the kind is Simple.
 * The constructor creates the widgets, connects their events and then calls FormCreate. Leaving an
 * input, or stepping a spin edit, calls Process. Process unlocks the inputs, then locks and fills
 * the chosen field, then recomputes the interest amount and its shares from the fields as they now
 * stand. The per-period and per-annum rates are kept in step before each recalculation. CalcLines,
 * GetLogInfo and BuildSchedule read the same widgets.
 */
#include "app/finance/InterestPage.h"

#include <QGroupBox>

#include "app/calculator/OrvKitCalcEdit.h"
#include "app/controls/OrvKitNumEdit.h"
#include "app/controls/OrvKitSpinEdit.h"
#include "app/platform/RegionalSettings.h"
#include "app/widgets/OrvKitGroupCtrls.h"
#include "app/widgets/OrvKitLabel.h"
#include "core/text/OrvKitConvert.h"

namespace numora {

// fKind is set in the initializer list, before CreateControls runs, because CreateControls reads
// it to choose the captions. WireEvents can only connect widgets that CreateControls has already
// made.
TInterestPage::TInterestPage(InterestKind kind, const Frame& frame, QWidget* parent)
    : CalcPage(frame, parent), fKind(kind) {
  CreateControls();
  WireEvents();
  FormCreate();
}

void TInterestPage::CreateControls() {
  // Only the PV hint and the two side labels depend on the kind. Every other field is the same for
  // simple interest and for any other kind.
  const bool simple = fKind == InterestKind::Simple;
  QWidget* sheet = SolveSheet();

  PV = CreateMoneyEdit(
      "PV", QStringLiteral("Present Value:"),
      simple ? QStringLiteral("The <b>current</b> amount of money,<br>also known as <b>Present "
                              "Value</b><br>or the <b>Principal</b>.")
             : QStringLiteral("The <b>current</b> amount of money,<br>also known as <b>Present "
                              "Value</b>."),
      sheet);
  // Fields go on the sheet by row index. Rows 0 to 6 hold the edits and the solve group takes row
  // 7.
  PlaceField(PV, 0);
  AttachLabel(PV,
              simple ? QStringLiteral("   (Opening Balance or Principal)")
                     : QStringLiteral("   (Opening Balance)"),
              elaRight);

  FV = CreateMoneyEdit("FV", QStringLiteral("Future Value:"),
                       QStringLiteral("The <b>final</b> amount of money,<br>also known as "
                                      "<b>Future Value</b>."),
                       sheet);
  PlaceField(FV, 1);
  AttachLabel(FV,
              simple ? QStringLiteral("   (Closing Balance or Principal + Interest)")
                     : QStringLiteral("   (Closing Balance)"),
              elaRight);

  // Rate and Periods come from shared helpers that take the row directly, so they need no
  // PlaceField call.
  Rate = CreateRateEdit(sheet, 2);
  Periods = CreatePeriodsEdit(sheet, 3);

  IntAmount = CreateFloatEdit(
      "IntAmount", QStringLiteral("Amount of Interest:"),
      QStringLiteral("Total Amount of <b>Interest Paid</b><br>for the project."), sheet);
  // IntAmount and the two percentages are outputs. Process rewrites them on every recalculation.
  MakeResultField(IntAmount);
  PlaceField(IntAmount, 4);

  PVPercent = CreatePercentEdit("PVPercent", QStringLiteral("% of Present Value:"),
                                QStringLiteral("Total Amount of <b>Interest Paid</b><br>for the "
                                               "project as a Percentage<br>of the <b>Present "
                                               "Value</b>."),
                                sheet);
  MakeResultField(PVPercent);
  PlaceField(PVPercent, 5);

  FVPercent = CreatePercentEdit("FVPercent", QStringLiteral("% of Future Value:"),
                                QStringLiteral("Total Amount of <b>Interest Paid</b><br>for the "
                                               "project as a Percentage<br>of the <b>Future "
                                               "Value</b>."),
                                sheet);
  MakeResultField(FVPercent);
  PlaceField(FVPercent, 6);

  // RatePA and PeriodsPA are passed by reference and are filled in by this call. The rate handlers
  // and Process use both of them.
  RateBox = CreateRatePerAnnum(sheet, RatePA, PeriodsPA);

  // The order of these items must match InterestSolveFor, because Process casts the selected index
  // straight to that enum.
  SolveRG = CreateSolveGroup({QStringLiteral("Future Value"), QStringLiteral("Present Value"),
                              QStringLiteral("Rate per Period"), QStringLiteral("No. of Periods")},
                             7, sheet);

  // Initial values; the future value is solved for.
  PV->SetAsFloat(100);
  // FV starts empty and locked, to match solving for the future value. A rate of 1% per period
  // with 12 periods per year agrees with the 12% per annum set below.
  FV->Clear();
  FV->SetReadOnly(true);
  Rate->SetAsPercentage(1);
  Periods->SetValue(12);
  RatePA->SetAsPercentage(12);
  PeriodsPA->SetValue(12);
  IntAmount->Clear();
  PVPercent->Clear();
  FVPercent->Clear();
}

void TInterestPage::WireEvents() {
  // Apart from the solve-choice connection, every handler here ends in Process. They differ only
  // in which rate field is derived first.
  for (TMoneyEdit* edit : {PV, FV}) ConnectLeave(edit, [this] { PVExit(); });
  connect(IntAmount, &TOrvFloatEdit::OnExit, this, Guarded([this] { PVExit(); }));
  connect(Periods, &TOrvIntSpinEdit::OnExit, this, Guarded([this] { PVExit(); }));
  connect(Periods, &TOrvIntSpinEdit::OnAfterUpClick, this, Guarded([this] { PVExit(); }));
  connect(Periods, &TOrvIntSpinEdit::OnAfterDownClick, this, Guarded([this] { PVExit(); }));

  // PVPercent also goes through RateExit, so leaving it re-derives the per-annum rate from Rate.
  connect(Rate, &TOrvPercentEdit::OnExit, this, Guarded([this] { RateExit(); }));
  connect(PVPercent, &TOrvPercentEdit::OnExit, this, Guarded([this] { RateExit(); }));

  // A change to either per-annum field, including a spin step, derives the per-period rate from
  // the pair.
  connect(RatePA, &TOrvPercentEdit::OnExit, this, Guarded([this] { RatePAExit(); }));
  connect(PeriodsPA, &TOrvIntSpinEdit::OnExit, this, Guarded([this] { RatePAExit(); }));
  connect(PeriodsPA, &TOrvIntSpinEdit::OnAfterUpClick, this, Guarded([this] { RatePAExit(); }));
  connect(PeriodsPA, &TOrvIntSpinEdit::OnAfterDownClick, this, Guarded([this] { RatePAExit(); }));

  // Changing the solve choice calls ComputeBtnClick rather than Process directly.
  ConnectChoice(SolveRG, [this] { ComputeBtnClick(); });
}

InterestTerms TInterestPage::ReadTerms() {
  // Reads the four inputs as the widgets show them at the moment of the call. Process calls this
  // twice, once before and once after it writes the solved field.
  InterestTerms t;
  t.presentValue = PV->AsFloat();
  t.futureValue = FV->AsFloat();
  t.rate = Rate->AsFloat();
  t.periods = Periods->Value();
  return t;
}

void TInterestPage::Process() {
  // Every field that can be solved for is unlocked first. This way only the current choice ends up
  // read-only, whichever field was locked on the previous run.
  PV->SetReadOnly(false);
  FV->SetReadOnly(false);
  Rate->SetReadOnly(false);
  RatePA->SetReadOnly(false);
  Periods->SetReadOnly(false);

  const auto what = static_cast<InterestSolveFor>(SolveRG->ItemIndex());
  const InterestTerms terms = ReadTerms();
  // Values that cannot give an answer leave the solved field as it is, without a message.
  const bool solvable = CanSolveInterest(what, terms);
  switch (what) {
    case InterestSolveFor::FutureValue:
      FV->SetReadOnly(true);
      FV->SetAsFloat(SolveInterest(fKind, what, terms).futureValue);
      break;
    case InterestSolveFor::PresentValue:
      PV->SetReadOnly(true);
      if (solvable) PV->SetAsFloat(SolveInterest(fKind, what, terms).presentValue);
      break;
    case InterestSolveFor::Rate:
      Rate->SetReadOnly(true);
      RatePA->SetReadOnly(true);
      if (solvable) Rate->SetAsFloat(SolveInterest(fKind, what, terms).rate);
      // RatePA is rewritten even when the rate was not solved, so it still matches Rate. For
      // example, 0.5% per period with 12 periods per year gives 6%.
      RatePA->SetAsFloat(Rate->AsFloat() * PeriodsPA->Value());
      break;
    case InterestSolveFor::Periods:
      Periods->SetReadOnly(true);
      if (solvable) SetSolvedPeriods(Periods, SolveInterest(fKind, what, terms).periods);
      break;
  }

  // The terms are read again instead of reusing terms, so the interest and the shares reflect the
  // value just solved.
  const InterestFigures figures = InterestDerivedFigures(ReadTerms());
  IntAmount->SetAsFloat(figures.interest);
  // The two shares are written through SetOrClear, while the interest amount is always set.
  SetOrClear(PVPercent, figures.presentValueShare);
  SetOrClear(FVPercent, figures.futureValueShare);
}

void TInterestPage::PVExit() {
  Process();
}

void TInterestPage::RateExit() {
  // The rate per annum first, so that what derives from it follows the new rate.
  RatePA->SetAsFloat(Rate->AsFloat() * PeriodsPA->Value());
  Process();
}

void TInterestPage::RatePAExit() {
  // This is the reverse of RateExit. For example, 12% per annum over 12 periods per year gives 1%
  // per period.
  Rate->SetAsFloat(RatePA->AsFloat() / PeriodsPA->Value());
  Process();
}

// This does not change the read-only flags or the solve choice. Periods is reset to 1, not to the
// 12 used when the page is created.
void TInterestPage::ClearBtnClick() {
  FV->Clear();
  PV->Clear();
  Periods->SetValue(1);
  PeriodsPA->SetValue(12);
  RatePA->SetAsPercentage(12);
  Rate->SetAsPercentage(1);
  IntAmount->Clear();
  FVPercent->Clear();
  PVPercent->Clear();
}

QStringList TInterestPage::CalcLines() {
  // Gives one "label: text" line per field in screen order, using each widget's displayed text.
  return {QStringLiteral("Present Value: ") + PV->Text(),
          QStringLiteral("Future Value: ") + FV->Text(),
          QStringLiteral("Rate Per Period: ") + Rate->Text(),
          QStringLiteral("Number of Periods: ") + Periods->Text(),
          QStringLiteral("Amount of Interest: ") + IntAmount->Text(),
          QStringLiteral("% of Present Value: ") + PVPercent->Text(),
          QStringLiteral("% of Future Value: ") + FVPercent->Text()};
}

QString TInterestPage::GetLogInfo() {
  // The prefix is "SI(" for simple interest and "CI(" for any other kind, followed by the solve
  // index. For example, solving for present value on a simple page starts "SI(1) PV: ".
  return (fKind == InterestKind::Simple ? QStringLiteral("SI(") : QStringLiteral("CI(")) +
         ToQString(IntToText(SolveRG->ItemIndex())) + QStringLiteral(") PV: ") + PV->Text() +
         QStringLiteral(" FV: ") + FV->Text() + QStringLiteral(" Rate: ") + Rate->Text() +
         QStringLiteral(" NoPer: ") + Periods->Text();
}

Schedule TInterestPage::BuildSchedule() {
  // The schedule is built from the kind and the current field values. It does not run Process
  // first.
  return InterestSchedule(fKind, ReadTerms());
}

}  // namespace numora
