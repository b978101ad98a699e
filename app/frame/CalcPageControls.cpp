// The frame's builders of the fields most pages share: labels, the rate and period fields, the
// rate-per-annum box, the APR field and the radio groups.
#include <QGroupBox>

#include "app/calculator/OrvKitCalcEdit.h"
#include "app/controls/OrvKitCalEdit.h"
#include "app/controls/OrvKitNumEdit.h"
#include "app/controls/OrvKitSpinEdit.h"
#include "app/frame/CalcPage.h"
#include "app/frame/FieldGrid.h"
#include "app/widgets/OrvKitGroupCtrls.h"
#include "app/widgets/OrvKitLabel.h"
#include "core/finance/PageFigures.h"

namespace numora {

const QString CalcPage::kRateHint = QStringLiteral(
    "The <b>Interest Rate</b> per period.<br>Can use values to the right to "
    "compute<br>from a yearly rate.");

TOrvKitLabel* CalcPage::CaptionLabel(const QWidget* control) {
  return FieldGrid::AttachedLabel(control, elaLeft);
}

void CalcPage::PlaceField(QWidget* field, int row, int column) {
  fGrid->Field(field, row, column);
}

TOrvPercentEdit* CalcPage::CreateRateEdit(int row) {
  auto* rate = CreatePercentEdit("Rate", QStringLiteral("Rate Per Period:"), kRateHint);
  PlaceField(rate, row);
  WireRateField(rate);
  return rate;
}

TOrvIntSpinEdit* CalcPage::CreatePeriodsEdit(int row) {
  auto* periods =
      CreateIntSpinEdit("Periods", QStringLiteral("Number of Periods:"),
                        QStringLiteral("Number of <b>Periods</b> to consider."), 1, 100000);
  PlaceField(periods, row);
  return periods;
}

int CalcPage::RateFields::Compounds() const {
  return compoundsPA ? compoundsPA->Value() : periodsPA->Value();
}

void CalcPage::RateFields::RateToPerAnnum() const {
  ratePA->SetAsFloat(NominalRate(rate->AsFloat(), periodsPA->Value(), Compounds()));
}

void CalcPage::RateFields::PerAnnumToRate() const {
  if (compoundsPA && compoundsPA->Value() == *followedPeriods) {
    compoundsPA->SetValue(periodsPA->Value());
  }
  *followedPeriods = periodsPA->Value();
  rate->SetAsFloat(PeriodicRate(ratePA->AsFloat(), periodsPA->Value(), Compounds()));
}

void CalcPage::RateFields::Reset() const {
  periodsPA->SetValue(12);
  if (compoundsPA) compoundsPA->SetValue(12);
  *followedPeriods = 12;
  ratePA->SetAsPercentage(12);
  rate->SetAsPercentage(1);
}

CalcPage::SolveChoice CalcPage::RateFields::Solving(
    std::function<std::optional<Extended>()> solve) const {
  return {{rate, ratePA}, [fields = *this, solve = std::move(solve)] {
            if (const std::optional<Extended> answer = solve()) fields.rate->SetAsFloat(*answer);
            fields.RateToPerAnnum();
          }};
}

TMoneyEdit* CalcPage::CreatePVEdit(int row, const QString& note, const QString& hint) {
  auto* pv = CreateMoneyEdit("PV", QStringLiteral("Present Value:"), hint);
  PlaceField(pv, row);
  AttachLabel(pv, note, elaRight);
  return pv;
}

TMoneyEdit* CalcPage::CreateFVEdit(int row, const QString& note) {
  auto* fv = CreateMoneyEdit("FV", QStringLiteral("Future Value:"),
                             QStringLiteral("The <b>final</b> amount of money,<br>also known as "
                                            "<b>Future Value</b>."));
  PlaceField(fv, row);
  AttachLabel(fv, note, elaRight);
  return fv;
}

CalcPage::RateFields CalcPage::CreateRateFields(TOrvPercentEdit* rate, int boxRow, bool compounding,
                                                int boxColumn) {
  RateFields f;
  f.rate = rate;
  f.box = new QGroupBox(SolveSheet());
  f.box->setObjectName(QStringLiteral("RateBox"));
  auto* grid = new FieldGrid(f.box);
  f.ratePA = CreatePercentEdit("RatePA", QStringLiteral("Rate Per Annum:"),
                               QStringLiteral("The <b>Interest Rate</b> per Year.<br>Used with the "
                                              "periods per year field below<br>can than calculate "
                                              "the <b>Interest Rate</b><br>per Period."),
                               f.box);
  grid->Field(f.ratePA, 0);
  WireRateField(f.ratePA);
  f.periodsPA = CreateIntSpinEdit("PeriodsPA", QStringLiteral("Periods Per Year:"),
                                  QStringLiteral("The <b>Periods</b> per Year.<br>Used with the "
                                                 "<b>Interest Rate</b> per Year field above<br>can "
                                                 "than calculate the <b>Interest Rate</b><br>per "
                                                 "Period."),
                                  1, 100, f.box);
  grid->Field(f.periodsPA, 1);
  fPeriodsPA = f.periodsPA;
  if (compounding) {
    f.compoundsPA = CreateIntSpinEdit(
        "CompoundsPA", QStringLiteral("Compounds Per Year:"),
        QStringLiteral("How often a year the <b>Interest Rate</b> per Year<br>is compounded. "
                       "When it differs from the periods per year<br>the rate per period is the "
                       "equivalent rate."),
        1, 366, f.box, u"a whole number");
    f.compoundsPA->SetValue(12);
    grid->Field(f.compoundsPA, 2);
  }
  grid->Refresh();
  fGrid->Box(f.box, boxRow, boxColumn, compounding ? 3 : 2);
  // The rate per annum first, so that what derives from it follows the new rate.
  RecomputeOnExit({f.rate}, [f] { f.RateToPerAnnum(); });
  RecomputeOnExit({f.ratePA, f.periodsPA}, [f] { f.PerAnnumToRate(); });
  if (f.compoundsPA) RecomputeOnExit({f.compoundsPA}, [f] { f.PerAnnumToRate(); });
  return f;
}

TOrvPercentEdit* CalcPage::CreateAPREdit(int row) {
  auto* apr = CreatePercentEdit("APR", QStringLiteral("Annual Percentage Rate:"),
                                QStringLiteral("Annual Percentage Rate<br>also known as "
                                               "<b>APR</b><br>describes the interest rate for a "
                                               "whole year rather than per period."));
  MakeResultField(apr);
  PlaceField(apr, row, 1);
  return apr;
}

TOrvRadioGroup* CalcPage::CreateSolveGroup(const QStringList& items, int row,
                                           const QString& caption, int columns,
                                           const QString& hint) {
  auto* group = new TOrvRadioGroup(SolveSheet());
  group->setObjectName(QStringLiteral("SolveRG"));
  group->SetCaption(caption);
  group->setAccessibleName(caption);
  group->SetColumns(columns);
  group->SetItems(items);
  group->SetItemIndex(0);
  SetHint(group, hint);
  fGrid->Wide(group, row);
  RegisterReportControl(group);
  return group;
}

TOrvRadioGroup* CalcPage::CreateTimingGroup(const QStringList& items, int index, int row) {
  auto* group = new TOrvRadioGroup(SolveSheet());
  group->setObjectName(QStringLiteral("PTypeRG"));
  // No caption on screen: the items say what the choice is.
  group->setAccessibleName(QStringLiteral("Start or End of Period"));
  group->SetColumns(2);
  group->SetItems(items);
  group->SetItemIndex(index);
  SetHint(group, QStringLiteral("There is a difference in calculation if the Investment is made "
                                "at the Start of the Period<br> or at the End of the "
                                "Period,<br>so pick which one."));
  fGrid->Wide(group, row);
  RegisterReportControl(group);
  return group;
}

TOrvCalEdit* CalcPage::CreateDateEdit(const char* name, const QString& caption, const QString& hint,
                                      int row) {
  auto* e = new TOrvCalEdit(SolveSheet());
  e->setObjectName(QString::fromLatin1(name));
  e->setAccessibleName(caption);
  SetupPageDateEdit(e);
  SetHint(e->ValueEdit(), hint);
  PlaceField(e, row);
  AttachLabel(e, caption);
  RegisterReportControl(e);
  return e;
}

TOrvRadioGroup* CalcPage::CreateChoiceGroup(const char* name, const QString& caption,
                                            const QStringList& items, const QString& hint, int row,
                                            int column, int rowSpan) {
  auto* group = new TOrvRadioGroup(caption, items, SolveSheet());
  group->setObjectName(QString::fromLatin1(name));
  group->setAccessibleName(caption);
  group->SetColumns(1);
  SetHint(group, hint);
  fGrid->Field(group, row, column, rowSpan);
  RegisterReportControl(group);
  return group;
}

TOrvRadioGroup* CalcPage::CreateFrequencyGroup(int row, int column, int rowSpan) {
  return CreateChoiceGroup(
      "FrequencyRG", QStringLiteral(" Frequency "),
      {QStringLiteral("Annual"), QStringLiteral("Half Yearly"), QStringLiteral("Quarterly")},
      QStringLiteral("Number of Interest Payments per Year<br>can be Annual, Half-Yearly or "
                     "Quarterly"),
      row, column, rowSpan);
}

TOrvRadioGroup* CalcPage::CreateBasisGroup(int row, int column, int rowSpan) {
  return CreateChoiceGroup(
      "BasisRG", QStringLiteral(" Basis "),
      {QStringLiteral("US 360"), QStringLiteral("Actual / Actual"), QStringLiteral("Actual / 360"),
       QStringLiteral("Actual / 365"), QStringLiteral("Euro 360")},
      QStringLiteral(" Calendar System to use to calculate the Number of Days between 2 dates."),
      row, column, rowSpan);
}

}  // namespace numora
