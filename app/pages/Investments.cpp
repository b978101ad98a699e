#include "app/pages/Investments.h"

#include <QGroupBox>

#include "app/calculator/OrvKitCalcEdit.h"
#include "app/controls/OrvKitNumEdit.h"
#include "app/controls/OrvKitSpinEdit.h"
#include "app/platform/RegionalSettings.h"
#include "app/widgets/OrvKitGroupCtrls.h"
#include "app/widgets/OrvKitLabel.h"
#include "core/finance/Currency.h"
#include "core/finance/PageFigures.h"
#include "core/text/OrvKitConvert.h"

namespace numora {

TInvForm::TInvForm(QWidget* parent)
    : CalcPage({QStringLiteral(" Investments "), kHelpContext, true, QIcon(),
                ScheduleChartKind::Investment},
               parent) {
  setObjectName(QStringLiteral("InvForm"));
  CreateControls();
  EnableComparison({ScenarioKind::Investment, [this] { return KeepInputs(); },
                    [this](const ScenarioInputs& in) { RestoreInputs(in); }});
  FormCreate();
}

void TInvForm::CreateControls() {
  PV = CreatePVEdit(0, QStringLiteral("   (Opening Balance)"));

  Investment = CreateMoneyEdit("Investment", QStringLiteral("Investment Per Period:"),
                               QStringLiteral("The <b>amount</b> being invested<br>each period."));
  PlaceField(Investment, 1);

  FV = CreateFVEdit(2, QStringLiteral("   (Closing Balance)"));

  Rate = CreateRateEdit(3);
  Periods = CreatePeriodsEdit(4);

  IntAmount = CreateFloatEdit(
      "IntAmount", QStringLiteral("Amount of Interest:"),
      QStringLiteral("Total Amount of <b>Interest Received</b><br>for the project."));
  PlaceResult(IntAmount, 5);
  IntAmount->SetExactDecimals(kCurrencyDecimals);

  FVPercent = CreatePercentEdit("FVPercent", QStringLiteral("% of Future Value:"),
                                QStringLiteral("Total Amount of <b>Interest Received</b><br>for "
                                               "the project as a Percentage<br>of the <b>Future "
                                               "Value</b>."));
  PlaceResult(FVPercent, 6);

  fRates = CreateRateFields(Rate, 3);
  RatePA = fRates.ratePA;
  PeriodsPA = fRates.periodsPA;
  RateBox = fRates.box;
  APR = CreateAPREdit(6);

  SolveRG = CreateSolveGroup({QStringLiteral("Future Value"), QStringLiteral("Investment Amount"),
                              QStringLiteral("Rate per Period"), QStringLiteral("No. of Periods")},
                             7);
  PTypeRG = CreateTimingGroup({QStringLiteral("Investment at Start of Period"),
                               QStringLiteral("Investment at End of Period")},
                              0, 8);

  const auto solved = [this] { return SolveInvestment(SolveFor(), ReadTerms()); };
  SetSolveTable(SolveRG,
                {{{FV}, [this, solved] { FV->SetAsFloat(solved().futureValue); }},
                 {{Investment}, [this, solved] { Investment->SetAsFloat(solved().investment); }},
                 fRates.Solving([solved] { return solved().rate; }),
                 {{Periods}, [this, solved] { SetSolvedPeriods(Periods, solved().periods); }}});
  RecomputeOnExit({PV, Investment, FV, IntAmount, APR, Periods});
  RecomputeOnExit({FVPercent}, [this] { fRates.RateToPerAnnum(); });
  ComputeOnChoice({SolveRG, PTypeRG});

  // Initial values; the future value is solved for.
  PV->SetAsFloat(0);
  Investment->SetAsFloat(100);
  FV->Clear();
  FV->SetReadOnly(true);
  fRates.Reset();
  Periods->SetValue(12);
  IntAmount->Clear();
  FVPercent->Clear();
  APR->Clear();
}

InvestmentSolveFor TInvForm::SolveFor() const {
  return static_cast<InvestmentSolveFor>(SolveRG->ItemIndex());
}

InvestmentTerms TInvForm::ReadTerms() {
  InvestmentTerms t;
  t.presentValue = PV->AsFloat();
  t.investment = Investment->AsFloat();
  t.futureValue = FV->AsFloat();
  t.rate = static_cast<double>(Rate->AsFloat());
  t.periods = Periods->Value();
  t.timing = PTypeRG->ItemIndex() == 0 ? PaymentTiming::StartOfPeriod : PaymentTiming::EndOfPeriod;
  return t;
}

void TInvForm::ShowFigures() {
  const InvestmentFigures figures = InvestmentDerivedFigures(ReadTerms());
  IntAmount->SetAsFloat(figures.interest);
  SetOrClear(FVPercent, figures.interestShare);
  SetOrClear(APR, AnnualPercentageRate(RatePA->AsFloat(), PeriodsPA->Value()));
}

void TInvForm::ClearBtnClick() {
  // The opening balance stays.
  FV->Clear();
  Investment->Clear();
  Periods->SetValue(1);
  fRates.Reset();
  IntAmount->Clear();
  FVPercent->Clear();
  APR->Clear();
}

QStringList TInvForm::CalcLines() {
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
         QStringLiteral(" FV: ") + FV->Text() + QStringLiteral(" Rate: ") + LogRateText(Rate) +
         QStringLiteral(" NoPer: ") + Periods->Text();
}

Schedule TInvForm::BuildSchedule() {
  return InvestmentSchedule(ReadTerms());
}

}  // namespace numora
