#include "app/pages/Depreciation.h"

#include "app/calculator/OrvKitCalcEdit.h"
#include "app/controls/OrvKitNumEdit.h"
#include "app/controls/OrvKitSpinEdit.h"
#include "app/platform/RegionalSettings.h"
#include "app/widgets/OrvKitGroupCtrls.h"
#include "app/widgets/OrvKitLabel.h"
#include "core/finance/Currency.h"
#include "core/text/OrvKitConvert.h"

namespace numora {

TDepForm::TDepForm(QWidget* parent)
    : CalcPage({QStringLiteral(" Depreciation  "), kHelpContext, true, QIcon(),
                ScheduleChartKind::Depreciation},
               parent) {
  setObjectName(QStringLiteral("DepForm"));
  CreateControls();
  FormCreate();
}

void TDepForm::CreateControls() {
  // The labels are spelled as the page has always shown them.
  OriginalValue = CreateMoneyEdit("OriginalValue", QStringLiteral("Orginal Value:"),
                                  QStringLiteral("This is the <b>Opening Value</b><br>or "
                                                 "<b>Purchase Price</b> of the Item<br>being "
                                                 "<b>Depreciated</b>."));
  PlaceField(OriginalValue, 0);
  AttachLabel(OriginalValue, QStringLiteral("   (Purchase Price)"), elaRight);

  ClosingValue = CreateMoneyEdit("ClosingValue", QStringLiteral("Closing Value:"),
                                 QStringLiteral("This is the <b>Closing Value</b><br>or <b>Scrap "
                                                "Value</b> of the Item<br>being "
                                                "<b>Depreciated</b>."));
  PlaceField(ClosingValue, 1);
  AttachLabel(ClosingValue, QStringLiteral("   (Scrap Value)"), elaRight);

  Periods = CreatePeriodsEdit(2);

  Rate = CreatePercentEdit("Rate", QStringLiteral("Depreciation Rate:"), kRateHint);
  PlaceField(Rate, 3);
  RateLbl = CaptionLabel(Rate);
  RateLbl->setObjectName(QStringLiteral("RateLbl"));
  WireRateField(Rate);

  DeprAmount =
      CreateFloatEdit("DeprAmount", QStringLiteral("Amount of Depreciation:"),
                      QStringLiteral("Total Amount of <b>Depreciation</b><br>for the project."));
  PlaceResult(DeprAmount, 4);
  DeprAmount->SetExactDecimals(kCurrencyDecimals);

  OVPercent = CreatePercentEdit("OVPercent", QStringLiteral("% of Orignial Value:"),
                                QStringLiteral("Total Amount of <b>Depreciation</b><br>for the "
                                               "project as a Percentage<br>of the <b>Original "
                                               "Value</b>."));
  PlaceResult(OVPercent, 5);

  SolveRG = CreateSolveGroup(
      {QStringLiteral("Straight Line"), QStringLiteral("Declining Balance"),
       QStringLiteral("Sum of Digits"), QStringLiteral("Double Declining Balance")},
      6, QStringLiteral(" Depreciation Type"), 2,
      QStringLiteral("Choose which value to <b>type of Depreciation</b>.<br>you wish to use."));

  // Straight line and double declining balance show the rate they apply; sum of the digits
  // needs none.
  SetSolveTable(SolveRG, {{{Rate},
                           [this] {
                             ShowRate(true);
                             SetOrClear(Rate, StraightLineRate(ReadTerms()));
                           }},
                          {{ClosingValue},
                           [this] {
                             ShowRate(true);
                             ClosingValue->SetAsFloat(DecliningBalanceClosingValue(ReadTerms()));
                           }},
                          {{}, [this] { ShowRate(false); }},
                          {{Rate}, [this] {
                             ShowRate(true);
                             SetOrClear(Rate, DoubleDecliningRate(ReadTerms()));
                           }}});
  RecomputeOnExit({OriginalValue, ClosingValue, DeprAmount, Periods, Rate, OVPercent});
  ComputeOnChoice({SolveRG});

  OriginalValue->SetAsFloat(5000);
  ClosingValue->SetAsFloat(500);
  Periods->SetValue(5);
  Rate->SetAsPercentage(40);
  DeprAmount->Clear();
  OVPercent->Clear();
}

DepreciationMethod TDepForm::Method() const {
  return static_cast<DepreciationMethod>(SolveRG->ItemIndex());
}

DepreciationTerms TDepForm::ReadTerms() {
  DepreciationTerms t;
  t.originalValue = static_cast<double>(OriginalValue->AsFloat());
  t.closingValue = static_cast<double>(ClosingValue->AsFloat());
  t.rate = static_cast<double>(Rate->AsFloat());
  t.periods = Periods->Value();
  return t;
}

void TDepForm::ShowRate(bool shown) {
  Rate->setEnabled(shown);
  RateLbl->setEnabled(shown);
}

void TDepForm::ShowFigures() {
  const DepreciationFigures figures = DepreciationDerivedFigures(ReadTerms());
  DeprAmount->SetAsFloat(figures.amount);
  SetOrClear(OVPercent, figures.originalShare);
}

void TDepForm::ClearBtnClick() {
  OriginalValue->Clear();
  ClosingValue->Clear();
  Periods->SetValue(4);
  Rate->SetAsPercentage(25);
  DeprAmount->Clear();
  OVPercent->Clear();
}

QStringList TDepForm::CalcLines() {
  QStringList lines{QStringLiteral("Original Value: ") + OriginalValue->Text(),
                    QStringLiteral("Closing Value: ") + ClosingValue->Text()};
  if (Method() != DepreciationMethod::SumOfDigits) {
    lines << QStringLiteral("Rate Per Period: ") + Rate->Text();
  }
  lines << QStringLiteral("Number of Periods: ") + Periods->Text()
        << QStringLiteral("Amount of Depreciation: ") + DeprAmount->Text()
        << QStringLiteral("% of Opening Value: ") + OVPercent->Text();
  return lines;
}

QString TDepForm::GetLogInfo() {
  QString line = QStringLiteral("Depr(") + ToQString(IntToText(SolveRG->ItemIndex())) +
                 QStringLiteral(") OV: ") + OriginalValue->Text() + QStringLiteral(" CV: ") +
                 ClosingValue->Text();
  if (Method() != DepreciationMethod::SumOfDigits) {
    line += QStringLiteral(" Rate: ") + LogRateText(Rate);
  }
  return line + QStringLiteral(" NoPer: ") + Periods->Text();
}

Schedule TDepForm::BuildSchedule() {
  return DepreciationSchedule(Method(), ReadTerms());
}

}  // namespace numora
