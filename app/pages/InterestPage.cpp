#include "app/pages/InterestPage.h"

#include <QGroupBox>

#include "app/calculator/OrvKitCalcEdit.h"
#include "app/controls/OrvKitNumEdit.h"
#include "app/controls/OrvKitSpinEdit.h"
#include "app/platform/RegionalSettings.h"
#include "app/widgets/OrvKitGroupCtrls.h"
#include "app/widgets/OrvKitLabel.h"
#include "core/finance/Currency.h"
#include "core/text/OrvKitConvert.h"

namespace numora {

TInterestPage::TInterestPage(InterestKind kind, const Frame& frame, QWidget* parent)
    : CalcPage(frame, parent), fKind(kind) {
  CreateControls();
  FormCreate();
}

void TInterestPage::CreateControls() {
  const bool simple = fKind == InterestKind::Simple;
  PV = CreatePVEdit(0,
                    simple ? QStringLiteral("   (Opening Balance or Principal)")
                           : QStringLiteral("   (Opening Balance)"),
                    simple ? QStringLiteral("The <b>current</b> amount of money,<br>also known as "
                                            "<b>Present Value</b><br>or the <b>Principal</b>.")
                           : QStringLiteral("The <b>current</b> amount of money,<br>also known as "
                                            "<b>Present Value</b>."));
  FV = CreateFVEdit(1, simple ? QStringLiteral("   (Closing Balance or Principal + Interest)")
                              : QStringLiteral("   (Closing Balance)"));

  Rate = CreateRateEdit(2);
  Periods = CreatePeriodsEdit(3);

  IntAmount =
      CreateFloatEdit("IntAmount", QStringLiteral("Amount of Interest:"),
                      QStringLiteral("Total Amount of <b>Interest Paid</b><br>for the project."));
  PlaceResult(IntAmount, 4);
  IntAmount->SetExactDecimals(kCurrencyDecimals);

  PVPercent = CreatePercentEdit("PVPercent", QStringLiteral("% of Present Value:"),
                                QStringLiteral("Total Amount of <b>Interest Paid</b><br>for the "
                                               "project as a Percentage<br>of the <b>Present "
                                               "Value</b>."));
  PlaceResult(PVPercent, 5);

  FVPercent = CreatePercentEdit("FVPercent", QStringLiteral("% of Future Value:"),
                                QStringLiteral("Total Amount of <b>Interest Paid</b><br>for the "
                                               "project as a Percentage<br>of the <b>Future "
                                               "Value</b>."));
  PlaceResult(FVPercent, 6);

  fRates = CreateRateFields(Rate, 2);
  RatePA = fRates.ratePA;
  PeriodsPA = fRates.periodsPA;
  RateBox = fRates.box;

  SolveRG = CreateSolveGroup({QStringLiteral("Future Value"), QStringLiteral("Present Value"),
                              QStringLiteral("Rate per Period"), QStringLiteral("No. of Periods")},
                             7);

  // Values that cannot give an answer leave the solved field as it is, without a message.
  const auto solvable = [this] { return CanSolveInterest(SolveFor(), ReadTerms()); };
  const auto solved = [this] { return SolveInterest(fKind, SolveFor(), ReadTerms()); };
  SetSolveTable(SolveRG, {{{FV}, [this, solved] { FV->SetAsFloat(solved().futureValue); }},
                          {{PV},
                           [this, solvable, solved] {
                             if (solvable()) PV->SetAsFloat(solved().presentValue);
                           }},
                          fRates.Solving([solvable, solved]() -> std::optional<Extended> {
                            if (!solvable()) return std::nullopt;
                            return solved().rate;
                          }),
                          {{Periods}, [this, solvable, solved] {
                             if (solvable()) SetSolvedPeriods(Periods, solved().periods);
                           }}});
  RecomputeOnExit({PV, FV, IntAmount, Periods});
  RecomputeOnExit({PVPercent}, [this] { fRates.RateToPerAnnum(); });
  ComputeOnChoice({SolveRG});

  // Initial values; the future value is solved for.
  PV->SetAsFloat(100);
  FV->Clear();
  FV->SetReadOnly(true);
  fRates.Reset();
  Periods->SetValue(12);
  IntAmount->Clear();
  PVPercent->Clear();
  FVPercent->Clear();
}

InterestSolveFor TInterestPage::SolveFor() const {
  return static_cast<InterestSolveFor>(SolveRG->ItemIndex());
}

InterestTerms TInterestPage::ReadTerms() {
  InterestTerms t;
  t.presentValue = PV->AsFloat();
  t.futureValue = FV->AsFloat();
  t.rate = Rate->AsFloat();
  t.periods = Periods->Value();
  return t;
}

void TInterestPage::ShowFigures() {
  const InterestFigures figures = InterestDerivedFigures(ReadTerms());
  IntAmount->SetAsFloat(figures.interest);
  SetOrClear(PVPercent, figures.presentValueShare);
  SetOrClear(FVPercent, figures.futureValueShare);
}

void TInterestPage::ClearBtnClick() {
  FV->Clear();
  PV->Clear();
  Periods->SetValue(1);
  fRates.Reset();
  IntAmount->Clear();
  FVPercent->Clear();
  PVPercent->Clear();
}

QStringList TInterestPage::CalcLines() {
  return {QStringLiteral("Present Value: ") + PV->Text(),
          QStringLiteral("Future Value: ") + FV->Text(),
          QStringLiteral("Rate Per Period: ") + Rate->Text(),
          QStringLiteral("Number of Periods: ") + Periods->Text(),
          QStringLiteral("Amount of Interest: ") + IntAmount->Text(),
          QStringLiteral("% of Present Value: ") + PVPercent->Text(),
          QStringLiteral("% of Future Value: ") + FVPercent->Text()};
}

QString TInterestPage::GetLogInfo() {
  return (fKind == InterestKind::Simple ? QStringLiteral("SI(") : QStringLiteral("CI(")) +
         ToQString(IntToText(SolveRG->ItemIndex())) + QStringLiteral(") PV: ") + PV->Text() +
         QStringLiteral(" FV: ") + FV->Text() + QStringLiteral(" Rate: ") + LogRateText(Rate) +
         QStringLiteral(" NoPer: ") + Periods->Text();
}

Schedule TInterestPage::BuildSchedule() {
  return InterestSchedule(fKind, ReadTerms());
}

}  // namespace numora
