// The business worksheets' shared fields, and the two rate worksheets: interest conversion and
// percent change.
#include <QCheckBox>
#include <QGridLayout>

#include "app/calculator/OrvKitCalcEdit.h"
#include "app/controls/OrvKitNumEdit.h"
#include "app/controls/OrvKitSpinEdit.h"
#include "app/frame/FieldGrid.h"
#include "app/pages/BusinessPages.h"
#include "app/platform/RegionalSettings.h"
#include "app/widgets/OrvKitGroupCtrls.h"
#include "core/text/OrvKitConvert.h"

namespace numora {

Extended TBusinessPage::MoneyIn(TMoneyEdit* edit) {
  return edit->AsFloat();
}

void TBusinessPage::ShowMoney(TMoneyEdit* edit, Extended value) {
  edit->SetAsFloat(value);
}

void TBusinessPage::ShowMoney(TOrvFloatEdit* edit, Extended value) {
  edit->SetAsFloat(value);
}

TMoneyEdit* TBusinessPage::CreateMoneyEdit(const char* name, const QString& caption,
                                           const QString& hint) {
  TMoneyEdit* edit = CalcPage::CreateMoneyEdit(name, caption, hint);
  edit->ValueEdit()->SetExactDecimals(-1);
  return edit;
}

TOrvFloatEdit* TBusinessPage::CreateMoneyResult(const char* name, const QString& caption,
                                                const QString& hint, int row) {
  return PlaceResult(CreateFloatEdit(name, caption, hint), row);
}

TOrvFloatEdit* TBusinessPage::CreateAmountEdit(const char* name, const QString& caption,
                                               const QString& hint, int row) {
  auto* edit = CreateFloatEdit(name, caption, hint);
  PlaceField(edit, row);
  return edit;
}

TOrvIntSpinEdit* TBusinessPage::CreateCompoundsEdit(const char* name, const char* boxName,
                                                    const QString& caption, const QString& hint,
                                                    int row, QCheckBox*& continuous) {
  auto* count =
      CreateIntSpinEdit(name, caption, hint, 1, kMaxCompounds, nullptr, u"a whole number");
  count->SetValue(12);
  PlaceField(count, row);
  continuous = new QCheckBox(QStringLiteral("Continuous"), SolveSheet());
  continuous->setObjectName(QString::fromLatin1(boxName));
  // Named after the count it stands in for: "Continuous (Compounds Per Year)".
  continuous->setAccessibleName(QStringLiteral("Continuous (%1)").arg(caption.chopped(1)));
  SetHint(continuous, QStringLiteral("Interest added <b>continuously</b>:<br>the limit of ever "
                                     "more periods a year."));
  // In the lane beside the count, where a field's note goes.
  Grid().Layout()->addWidget(continuous, row, 2, Qt::AlignLeft | Qt::AlignVCenter);
  RegisterReportControl(continuous);
  // Only the user's click computes: Clear sets the box without computing.
  connect(continuous, &QCheckBox::clicked, this, Guarded([this, count, continuous] {
            count->setEnabled(!continuous->isChecked());
            ComputeBtnClick();
          }));
  RecomputeOnExit({count});
  return count;
}

int TBusinessPage::Compounds(TOrvIntSpinEdit* count, const QCheckBox* continuous) {
  return continuous->isChecked() ? kContinuous : count->Value();
}

QString TBusinessPage::CompoundsText(TOrvIntSpinEdit* count, const QCheckBox* continuous) {
  return continuous->isChecked() ? QStringLiteral("Continuous") : count->Text();
}

ReportField TBusinessPage::OwnReportField(QWidget* control) const {
  if (const auto* box = qobject_cast<const QCheckBox*>(control)) {
    return {FromQString(box->accessibleName()), box->isChecked() ? u"Yes" : u"No"};
  }
  return CalcPage::OwnReportField(control);
}

namespace {

void SetContinuous(QCheckBox* box, TOrvIntSpinEdit* count, bool on) {
  box->setChecked(on);
  count->setEnabled(!on);
}

}  // namespace

// --- Interest conversion ---

// The navigation says "Interest Conversion"; the shorter title keeps the tool bar whole.
TIntConvForm::TIntConvForm(QWidget* parent)
    : TBusinessPage({QStringLiteral(" Rate Conversion "), kHelpContext, false, QIcon()}, parent) {
  setObjectName(QStringLiteral("IntConvForm"));
  Nominal = CreatePercentEdit("Nominal", QStringLiteral("Nominal Rate:"),
                              QStringLiteral("The yearly <b>Nominal Rate</b>,<br>compounded the "
                                             "periods a year below."));
  PlaceField(Nominal, 0);
  WireRateField(Nominal);
  CompoundsPA = CreateCompoundsEdit(
      "CompoundsPA", "ContinuousCB", QStringLiteral("Compounds Per Year:"),
      QStringLiteral("How often a year the <b>Nominal Rate</b><br>is compounded, 1 to 365."), 1,
      ContinuousCB);
  Effective = CreatePercentEdit("Effective", QStringLiteral("Effective Rate:"),
                                QStringLiteral("The <b>Effective Rate</b>: the yearly rate<br>"
                                               "compounded once a year."));
  PlaceField(Effective, 2);
  WireRateField(Effective);
  OtherCompoundsPA = CreateCompoundsEdit(
      "OtherCompoundsPA", "OtherContinuousCB", QStringLiteral("Other Compounds Per Year:"),
      QStringLiteral("Another compounding, to find<br>the <b>Equivalent Rate</b> for it."), 3,
      OtherContinuousCB);
  Equivalent = CreatePercentEdit("Equivalent", QStringLiteral("Equivalent Rate:"),
                                 QStringLiteral("The nominal rate at the other compounding<br>"
                                                "that gives the same <b>Effective Rate</b>."));
  PlaceResult(Equivalent, 4);

  SolveRG = CreateSolveGroup({QStringLiteral("Effective Rate"), QStringLiteral("Nominal Rate")}, 5);
  SetSolveTable(
      SolveRG,
      {{{Effective},
        [this] {
          Effective->SetAsFloat(
              SolveConversion(ConversionSolveFor::Effective, ReadTerms()).effective);
        }},
       {{Nominal}, [this] {
          Nominal->SetAsFloat(SolveConversion(ConversionSolveFor::Nominal, ReadTerms()).nominal);
        }}});
  RecomputeOnExit({Nominal, Effective});
  ComputeOnChoice({SolveRG});

  // 6 % compounded monthly, and its equivalent compounded quarterly.
  Nominal->SetAsPercentage(6);
  OtherCompoundsPA->SetValue(4);
  FormCreate();
}

ConversionTerms TIntConvForm::ReadTerms() {
  return {Nominal->AsFloat(), Compounds(CompoundsPA, ContinuousCB), Effective->AsFloat()};
}

void TIntConvForm::ShowFigures() {
  Equivalent->SetAsFloat(EquivalentNominal(Nominal->AsFloat(), Compounds(CompoundsPA, ContinuousCB),
                                           Compounds(OtherCompoundsPA, OtherContinuousCB)));
}

void TIntConvForm::ClearBtnClick() {
  Nominal->Clear();
  Effective->Clear();
  Equivalent->Clear();
  CompoundsPA->SetValue(12);
  OtherCompoundsPA->SetValue(12);
  SetContinuous(ContinuousCB, CompoundsPA, false);
  SetContinuous(OtherContinuousCB, OtherCompoundsPA, false);
}

QStringList TIntConvForm::CalcLines() {
  return {QStringLiteral("Nominal Rate: ") + Nominal->Text(),
          QStringLiteral("Compounds Per Year: ") + CompoundsText(CompoundsPA, ContinuousCB),
          QStringLiteral("Effective Rate: ") + Effective->Text(),
          QStringLiteral("Other Compounds Per Year: ") +
              CompoundsText(OtherCompoundsPA, OtherContinuousCB),
          QStringLiteral("Equivalent Rate: ") + Equivalent->Text()};
}

QString TIntConvForm::GetLogInfo() {
  return QStringLiteral("IC(") + ToQString(IntToText(SolveRG->ItemIndex())) +
         QStringLiteral(") Nominal: ") + LogRateText(Nominal) + QStringLiteral(" Compounds: ") +
         CompoundsText(CompoundsPA, ContinuousCB) + QStringLiteral(" Effective: ") +
         LogRateText(Effective) + QStringLiteral(" Equivalent: ") + LogRateText(Equivalent) +
         QStringLiteral(" Compounds: ") + CompoundsText(OtherCompoundsPA, OtherContinuousCB);
}

// --- Percent change and growth ---

TPctChangeForm::TPctChangeForm(QWidget* parent)
    : TBusinessPage({QStringLiteral(" Percent Change "), kHelpContext, false, QIcon()}, parent) {
  setObjectName(QStringLiteral("PctChangeForm"));
  OldValue = CreateMoneyEdit("OldValue", QStringLiteral("Old Value:"),
                             QStringLiteral("The value at the <b>start</b>."));
  PlaceField(OldValue, 0);
  NewValue = CreateMoneyEdit("NewValue", QStringLiteral("New Value:"),
                             QStringLiteral("The value at the <b>end</b>."));
  PlaceField(NewValue, 1);
  Change = CreatePercentEdit("Change", QStringLiteral("Percent Change:"),
                             QStringLiteral("The <b>change</b> each period, compounded:<br>over "
                                            "one period the plain percent change."));
  PlaceField(Change, 2);
  AttachLabel(Change, QStringLiteral("   (per period)"), elaRight);
  WireRateField(Change);
  Periods = CreateAmountEdit("Periods", QStringLiteral("Number of Periods:"),
                             QStringLiteral("Number of <b>Periods</b> the change<br>compounds "
                                            "over; need not be whole."),
                             3);
  TotalChange = CreatePercentEdit("TotalChange", QStringLiteral("Total Change:"),
                                  QStringLiteral("The change from the old value to the new<br>as "
                                                 "a percentage of the <b>old value</b>."));
  PlaceResult(TotalChange, 4);
  ChangeAmount =
      CreateMoneyResult("ChangeAmount", QStringLiteral("Amount of Change:"),
                        QStringLiteral("The <b>new value</b> less the <b>old value</b>."), 5);

  SolveRG = CreateSolveGroup({QStringLiteral("Old Value"), QStringLiteral("New Value"),
                              QStringLiteral("Percent Change"), QStringLiteral("No. of Periods")},
                             6);
  const auto solved = [this](ChangeSolveFor what) { return SolveChange(what, ReadTerms()); };
  SetSolveTable(
      SolveRG,
      {{{OldValue},
        [this, solved] { ShowMoney(OldValue, solved(ChangeSolveFor::OldValue).oldValue); }},
       {{NewValue},
        [this, solved] { ShowMoney(NewValue, solved(ChangeSolveFor::NewValue).newValue); }},
       {{Change}, [this, solved] { Change->SetAsFloat(solved(ChangeSolveFor::Change).change); }},
       {{Periods},
        [this, solved] { Periods->SetAsFloat(solved(ChangeSolveFor::Periods).periods); }}});
  RecomputeOnExit({OldValue, NewValue, Change, Periods});
  ComputeOnChoice({SolveRG});

  // 100 grown to 150 in one period.
  OldValue->SetAsFloat(100);
  NewValue->SetAsFloat(150);
  Periods->SetAsFloat(1);
  SolveRG->SetItemIndex(static_cast<int>(ChangeSolveFor::Change));
  FormCreate();
}

ChangeTerms TPctChangeForm::ReadTerms() {
  return {MoneyIn(OldValue), MoneyIn(NewValue), Change->AsFloat(), Periods->AsFloat()};
}

void TPctChangeForm::ShowFigures() {
  const ChangeFigures f = ChangeDerivedFigures(ReadTerms());
  ShowMoney(ChangeAmount, f.amount);
  SetOrClear(TotalChange, f.totalChange);
}

void TPctChangeForm::ClearBtnClick() {
  OldValue->Clear();
  NewValue->Clear();
  Change->Clear();
  Periods->SetAsFloat(1);
  TotalChange->Clear();
  ChangeAmount->Clear();
}

QStringList TPctChangeForm::CalcLines() {
  return {QStringLiteral("Old Value: ") + OldValue->Text(),
          QStringLiteral("New Value: ") + NewValue->Text(),
          QStringLiteral("Percent Change per Period: ") + Change->Text(),
          QStringLiteral("Number of Periods: ") + Periods->Text(),
          QStringLiteral("Total Change: ") + TotalChange->Text(),
          QStringLiteral("Amount of Change: ") + ChangeAmount->Text()};
}

QString TPctChangeForm::GetLogInfo() {
  return QStringLiteral("PC(") + ToQString(IntToText(SolveRG->ItemIndex())) +
         QStringLiteral(") Old: ") + OldValue->Text() + QStringLiteral(" New: ") +
         NewValue->Text() + QStringLiteral(" Change: ") + LogRateText(Change) +
         QStringLiteral(" NoPer: ") + Periods->Text();
}

}  // namespace numora
