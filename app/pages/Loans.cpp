#include "app/pages/Loans.h"

#include <QGroupBox>

#include "app/calculator/OrvKitCalcEdit.h"
#include "app/controls/OrvKitNumEdit.h"
#include "app/controls/OrvKitSpinEdit.h"
#include "app/frame/ScheduleModel.h"
#include "app/platform/RegionalSettings.h"
#include "app/widgets/OrvKitCheckBox.h"
#include "app/widgets/OrvKitGroupCtrls.h"
#include "app/widgets/OrvKitLabel.h"
#include "app/widgets/OrvKitRadioBtn.h"
#include "core/finance/Currency.h"
#include "core/finance/LoanSchedule.h"
#include "core/finance/PageFigures.h"
#include "core/settings/GenPref.h"
#include "core/text/OrvKitConvert.h"

namespace numora {

const QString TLoanForm::kBalanceGrowsWarning =
    QStringLiteral("The payment does not cover the interest: the balance grows");

TLoanForm::TLoanForm(QWidget* parent)
    : CalcPage({QStringLiteral(" Loans "), kHelpContext, true, QIcon(), ScheduleChartKind::Loan},
               parent) {
  setObjectName(QStringLiteral("LoanForm"));
  CreateControls();
  EnableComparison({ScenarioKind::Loan, [this] { return KeepInputs(); },
                    [this](const ScenarioInputs& in) { RestoreInputs(in); }});
  FormCreate();
}

void TLoanForm::CreateControls() {
  PV = CreatePVEdit(0, QStringLiteral("   (Amount Borrowed)"));

  Payment = CreateMoneyEdit("Payment", QStringLiteral("Payment Per Period:"),
                            QStringLiteral("The <b>amount</b> being Paid<br>each period."));
  PlaceField(Payment, 1);

  FV = CreateFVEdit(2, QStringLiteral("   (Closing Balance)"));

  Rate = CreateRateEdit(3);
  Periods = CreatePeriodsEdit(4);

  IntAmount = CreateFloatEdit(
      "IntAmount", QStringLiteral("Amount of Interest:"),
      QStringLiteral("Total Amount of <b>Interest Received</b><br>for the project."));
  PlaceResult(IntAmount, 5);
  IntAmount->SetExactDecimals(kCurrencyDecimals);

  PVPercent = CreatePercentEdit("PVPercent", QStringLiteral("% of Present Value:"),
                                QStringLiteral("Total Amount of <b>Interest Paid</b><br>for the "
                                               "project as a Percentage<br>of the <b>Present "
                                               "Value</b>."));
  PlaceResult(PVPercent, 6);

  fRates = CreateRateFields(Rate, 3, true);
  RatePA = fRates.ratePA;
  PeriodsPA = fRates.periodsPA;
  CompoundsPA = fRates.compoundsPA;
  RateBox = fRates.box;
  APR = CreateAPREdit(6);

  SolveRG = CreateSolveGroup({QStringLiteral("Payment"), QStringLiteral("Present Value"),
                              QStringLiteral("Rate per Period"), QStringLiteral("No. of Periods")},
                             7);
  PTypeRG = CreateTimingGroup(
      {QStringLiteral("Payment at Start of Period"), QStringLiteral("Payment at End of Period")}, 1,
      8);

  CreateInForceLine(9);
  CreatePaymentsLine(10);

  const auto solved = [this] { return SolveLoan(SolveFor(), ReadTerms()); };
  SetSolveTable(SolveRG,
                {{{Payment}, [this, solved] { Payment->SetAsFloat(solved().payment); }},
                 {{PV}, [this, solved] { PV->SetAsFloat(solved().presentValue); }},
                 fRates.Solving([solved] { return solved().rate; }),
                 {{Periods}, [this, solved] { SetSolvedPeriods(Periods, solved().periods); }}});
  RecomputeOnExit({PV, Payment, FV, IntAmount, APR, Periods});
  RecomputeOnExit({PVPercent}, [this] { fRates.RateToPerAnnum(); });
  ComputeOnChoice({SolveRG, PTypeRG});

  // Initial values.
  PV->SetAsFloat(1000);
  Payment->SetAsFloat(100);
  FV->SetAsFloat(0);
  fRates.Reset();
  Periods->SetValue(12);
  IntAmount->Clear();
  PVPercent->Clear();
  APR->Clear();

  QWidget* order[] = {PV,
                      Payment,
                      FV,
                      Rate,
                      Periods->ValueEdit(),
                      RatePA,
                      PeriodsPA->ValueEdit(),
                      CompoundsPA->ValueEdit(),
                      SolveRG,
                      PTypeRG};
  for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
  // After the group's buttons, not between the group and them: Tab leaves the group from its
  // chosen button.
  setTabOrder(PTypeRG->Button(PTypeRG->Count() - 1), InForceLbl);
  CreateExtrasPanel();
  CreateRatesPanel();
}

bool TLoanForm::PaymentAtStart() const {
  return PTypeRG->ItemIndex() == 0;
}

LoanSolveFor TLoanForm::SolveFor() const {
  return static_cast<LoanSolveFor>(SolveRG->ItemIndex());
}

LoanTerms TLoanForm::ReadTerms() {
  LoanTerms t;
  t.presentValue = PV->AsFloat();
  t.payment = Payment->AsFloat();
  t.futureValue = FV->AsFloat();
  t.rate = static_cast<double>(Rate->AsFloat());
  t.periods = Periods->Value();
  t.timing = PaymentAtStart() ? PaymentTiming::StartOfPeriod : PaymentTiming::EndOfPeriod;
  t.extras = ReadExtras();
  t.roundToCent = RoundCentCB->Checked();
  t.rates = ReadRateChanges();
  t.firstPayment = ReadFirstPayment();
  t.periodsPerYear = PeriodsPA->Value();
  return t;
}

void TLoanForm::ShowFigures() {
  // The interest is the schedule's own, so the two tabs agree to the cent.
  const LoanFigures figures = LoanDerivedFigures(ReadTerms(), Payment->DecimalPlaces());
  CheckPaymentDates(figures.lastPeriod);
  SetOrClear(IntAmount, figures.interest);
  SetOrClear(PVPercent, figures.interestShare);
  // Compounded apart from the payments, the effective yearly rate follows the compounding.
  SetOrClear(APR, AnnualPercentageRate(RatePA->AsFloat(), fRates.Compounds()));
  SetWarning(figures.termCannotFollow
                 ? ToQString(TermCannotFollowText(*figures.plan, Prefs().DecimalPlaces))
             : figures.balanceGrows ? kBalanceGrowsWarning
                                    : QString());
  ShowExtrasFigures(figures);
  ShowRateFigures(figures);
}

void TLoanForm::ClearBtnClick() {
  // The rates first: interest-only periods left beside a one-period loan would be refused.
  ClearExtras();
  ClearRates();
  PV->Clear();
  FV->Clear();
  Payment->Clear();
  Periods->SetValue(1);
  fRates.Reset();
  IntAmount->Clear();
  PVPercent->Clear();
  APR->Clear();
}

QStringList TLoanForm::CalcLines() {
  QStringList lines = {QStringLiteral("Present Value: ") + PV->Text(),
                       QStringLiteral("Payment: ") + Payment->Text(),
                       QStringLiteral("Future Value: ") + FV->Text(),
                       QStringLiteral("Rate Per Period: ") + Rate->Text(),
                       QStringLiteral("Number of Periods: ") + Periods->Text(),
                       QStringLiteral("Amount of Interest: ") + IntAmount->Text(),
                       QStringLiteral("% of Present Value: ") + PVPercent->Text(),
                       QStringLiteral("APR: ") + APR->Text()};
  return lines + ExtrasLines() + RatesLines();
}

QString TLoanForm::GetLogInfo() {
  // The parts are joined as they stand: two spaces after the bracket, none before "Pay: ".
  return QStringLiteral("Loan(") + ToQString(IntToText(SolveRG->ItemIndex())) +
         QStringLiteral("/") + ToQString(IntToText(PTypeRG->ItemIndex())) + QStringLiteral(") ") +
         QStringLiteral(" PV: ") + PV->Text() + QStringLiteral("Pay: ") + Payment->Text() +
         QStringLiteral(" FV: ") + FV->Text() + QStringLiteral(" Rate: ") + LogRateText(Rate) +
         QStringLiteral(" NoPer: ") + Periods->Text() + ExtrasLogText() + RatesLogText();
}

Schedule TLoanForm::BuildSchedule() {
  const LoanRepaymentTerms terms = ScheduleTermsOf(ReadTerms(), Payment->DecimalPlaces());
  fYearRows = YearView();
  return fYearRows ? LoanYearSchedule(terms) : LoanSchedule(terms);
}

}  // namespace numora
