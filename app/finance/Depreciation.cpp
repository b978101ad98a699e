/*
 * Computes the depreciation of an item on a calculator page. Each value field's leave or exit
 * signal and each spin click runs Process; choosing a method in the radio group runs
 * ComputeBtnClick. Process first unlocks the inputs. For the chosen method it then derives and
 * locks one field: the rate for straight line and double declining balance, or the closing value
 * for declining balance. Finally it re-reads the terms and fills in the total amount and its share
 * of the original value. CalcLines and GetLogInfo report the fields as text, leaving out the rate
 * for sum of digits. BuildSchedule passes the method and the terms to DepreciationSchedule.
 */
#include "app/finance/Depreciation.h"

#include "app/calculator/OrvKitCalcEdit.h"
#include "app/controls/OrvKitNumEdit.h"
#include "app/controls/OrvKitSpinEdit.h"
#include "app/platform/RegionalSettings.h"
#include "app/widgets/OrvKitGroupCtrls.h"
#include "app/widgets/OrvKitLabel.h"
#include "core/text/OrvKitConvert.h"

namespace numora {

// The controls must exist before they are wired and before FormCreate runs.
TDepForm::TDepForm(QWidget* parent)
    : CalcPage({QStringLiteral(" Depreciation  "), kHelpContext, true, QIcon()}, parent) {
  setObjectName(QStringLiteral("DepForm"));
  CreateControls();
  WireEvents();
  FormCreate();
}

void TDepForm::CreateControls() {
  QWidget* sheet = SolveSheet();

  // The labels are spelled as the page has always shown them.
  OriginalValue = CreateMoneyEdit("OriginalValue", QStringLiteral("Orginal Value:"),
                                  QStringLiteral("This is the <b>Opening Value</b><br>or "
                                                 "<b>Purchase Price</b> of the Item<br>being "
                                                 "<b>Depreciated</b>."),
                                  sheet);
  PlaceField(OriginalValue, 0);
  AttachLabel(OriginalValue, QStringLiteral("   (Purchase Price)"), elaRight);

  ClosingValue = CreateMoneyEdit("ClosingValue", QStringLiteral("Closing Value:"),
                                 QStringLiteral("This is the <b>Closing Value</b><br>or <b>Scrap "
                                                "Value</b> of the Item<br>being "
                                                "<b>Depreciated</b>."),
                                 sheet);
  PlaceField(ClosingValue, 1);
  AttachLabel(ClosingValue, QStringLiteral("   (Scrap Value)"), elaRight);

  Periods = CreatePeriodsEdit(sheet, 2);

  Rate = CreatePercentEdit("Rate", QStringLiteral("Depreciation Rate:"), kRateHint, sheet);
  PlaceField(Rate, 3);
  // The rate's caption is kept so that Process can grey it out together with the field.
  RateLbl = CaptionLabel(Rate);
  RateLbl->setObjectName(QStringLiteral("RateLbl"));
  WireRateField(Rate);

  DeprAmount = CreateFloatEdit(
      "DeprAmount", QStringLiteral("Amount of Depreciation:"),
      QStringLiteral("Total Amount of <b>Depreciation</b><br>for the project."), sheet);
  MakeResultField(DeprAmount);
  PlaceField(DeprAmount, 4);

  OVPercent = CreatePercentEdit("OVPercent", QStringLiteral("% of Orignial Value:"),
                                QStringLiteral("Total Amount of <b>Depreciation</b><br>for the "
                                               "project as a Percentage<br>of the <b>Original "
                                               "Value</b>."),
                                sheet);
  MakeResultField(OVPercent);
  PlaceField(OVPercent, 5);

  SolveRG = CreateSolveGroup(
      {QStringLiteral("Straight Line"), QStringLiteral("Declining Balance"),
       QStringLiteral("Sum of Digits"), QStringLiteral("Double Declining Balance")},
      6, sheet, QStringLiteral(" Depreciation Type"), 2,
      QStringLiteral("Choose which value to <b>type of Depreciation</b>.<br>you wish to use."));

  // Starting values; Clear sets 4 periods and 25% instead.
  OriginalValue->SetAsFloat(5000);
  ClosingValue->SetAsFloat(500);
  Periods->SetValue(5);
  Rate->SetAsPercentage(40);
  DeprAmount->Clear();
  OVPercent->Clear();
}

void TDepForm::WireEvents() {
  for (TMoneyEdit* edit : {OriginalValue, ClosingValue})
    ConnectLeave(edit, [this] { OriginalValueExit(); });
  connect(DeprAmount, &TOrvFloatEdit::OnExit, this, Guarded([this] { OriginalValueExit(); }));
  connect(Periods, &TOrvIntSpinEdit::OnExit, this, Guarded([this] { OriginalValueExit(); }));
  connect(Periods, &TOrvIntSpinEdit::OnAfterUpClick, this,
          Guarded([this] { OriginalValueExit(); }));
  connect(Periods, &TOrvIntSpinEdit::OnAfterDownClick, this,
          Guarded([this] { OriginalValueExit(); }));

  connect(Rate, &TOrvPercentEdit::OnExit, this, Guarded([this] { RateExit(); }));
  connect(OVPercent, &TOrvPercentEdit::OnExit, this, Guarded([this] { RateExit(); }));

  ConnectChoice(SolveRG, [this] { ComputeBtnClick(); });
}

// The cast relies on the group's items being in the same order as DepreciationMethod's values.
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

void TDepForm::Process() {
  // Every field is unlocked first, so that a field locked by the previous method becomes editable
  // again when the method changes.
  OriginalValue->SetReadOnly(false);
  ClosingValue->SetReadOnly(false);
  Rate->SetReadOnly(false);
  Periods->SetReadOnly(false);
  Rate->setEnabled(true);
  RateLbl->setEnabled(true);

  const DepreciationMethod method = Method();
  // These terms feed the method's derived value. The terms are read again after the switch, so the
  // totals use the rate or closing value just written.
  const DepreciationTerms terms = ReadTerms();
  switch (method) {
    case DepreciationMethod::StraightLine:
      Rate->SetReadOnly(true);
      SetOrClear(Rate, StraightLineRate(terms));
      break;
    case DepreciationMethod::DecliningBalance:
      ClosingValue->SetReadOnly(true);
      ClosingValue->SetAsFloat(DecliningBalanceClosingValue(terms));
      break;
    case DepreciationMethod::SumOfDigits:
      break;
    case DepreciationMethod::DoubleDecliningBalance:
      // The field shows the rate the schedule applies, so copy and log record that one.
      Rate->SetReadOnly(true);
      SetOrClear(Rate, DoubleDecliningRate(terms));
      break;
  }
  // Sum of digits uses no rate, so the rate field and its caption are greyed out.
  const bool showsRate = method != DepreciationMethod::SumOfDigits;
  Rate->setEnabled(showsRate);
  RateLbl->setEnabled(showsRate);

  const DepreciationFigures figures = DepreciationDerivedFigures(ReadTerms());
  DeprAmount->SetAsFloat(figures.amount);
  SetOrClear(OVPercent, figures.originalShare);
}

void TDepForm::OriginalValueExit() {
  Process();
}

void TDepForm::RateExit() {
  Process();
}

// Resets to 4 periods and 25%, not to the 5 periods and 40% set at construction.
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
  // The method is logged as its item index.
  QString line = QStringLiteral("Depr(") + ToQString(IntToText(SolveRG->ItemIndex())) +
                 QStringLiteral(") OV: ") + OriginalValue->Text() + QStringLiteral(" CV: ") +
                 ClosingValue->Text();
  if (Method() != DepreciationMethod::SumOfDigits) {
    line += QStringLiteral(" Rate: ") + Rate->Text();
  }
  return line + QStringLiteral(" NoPer: ") + Periods->Text();
}

Schedule TDepForm::BuildSchedule() {
  return DepreciationSchedule(Method(), ReadTerms());
}

}  // namespace numora
