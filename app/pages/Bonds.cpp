#include "app/pages/Bonds.h"

#include <algorithm>
#include <cmath>

#include "app/controls/OrvKitCalEdit.h"
#include "app/controls/OrvKitNumEdit.h"
#include "app/frame/ScheduleModel.h"
#include "app/platform/RegionalSettings.h"
#include "app/widgets/OrvKitGroupCtrls.h"
#include "core/dates/OrvKitDateTime.h"
#include "core/text/OrvKitConvert.h"

namespace numora {

TBondForm::TBondForm(QWidget* parent)
    : CalcPage({QStringLiteral(" Bonds "), kHelpContext, true, QIcon()}, parent) {
  setObjectName(QStringLiteral("BondForm"));
  CreateControls();
  FormCreate();
}

void TBondForm::CreateControls() {
  SettlementDate =
      CreateDateEdit("SettlementDate", QStringLiteral("Settlement Date:"),
                     PageDateHint(QStringLiteral("Settlement Date for Bond or Security.")), 0);
  MaturityDate =
      CreateDateEdit("MaturityDate", QStringLiteral("Maturity Date:"),
                     PageDateHint(QStringLiteral("Maturity Date for Bond or Security.")), 1);

  CouponRate = CreatePercentEdit("CouponRate", QStringLiteral("Coupon Rate:"),
                                 QStringLiteral("The <b>Coupon</b> paid per Year<br>as a "
                                                "Percentage of the Face Value."));
  PlaceField(CouponRate, 2);
  WireRateField(CouponRate);

  Redemption = CreateFloatEdit("Redemption", QStringLiteral("Redemption:"),
                               QStringLiteral("The amount repaid at Maturity<br>per 100 of Face "
                                              "Value."));
  PlaceField(Redemption, 3);

  Yield = CreatePercentEdit("Yield", QStringLiteral("Yield:"),
                            QStringLiteral("The <b>Yield to Maturity</b> per Year,<br>compounded "
                                           "at the Coupon Frequency."));
  PlaceField(Yield, 4);
  WireRateField(Yield);

  Price = CreateFloatEdit("Price", QStringLiteral("Clean Price:"),
                          QStringLiteral("The quoted <b>Price</b> per 100 of Face Value,<br>"
                                         "without the Accrued Interest."));
  PlaceField(Price, 5);

  AccruedInterest =
      PlaceResult(CreateFloatEdit("AccruedInterest", QStringLiteral("Accrued Interest:"),
                                  QStringLiteral("Interest earned since the Prior Coupon "
                                                 "Date<br>per 100 of Face Value.")),
                  6);
  DirtyPrice =
      PlaceResult(CreateFloatEdit("DirtyPrice", QStringLiteral("Dirty Price:"),
                                  QStringLiteral("The <b>Clean Price</b> plus the <b>Accrued "
                                                 "Interest</b>:<br>what the buyer pays per 100.")),
                  7);
  MacaulayDuration = PlaceResult(
      CreateFloatEdit("MacaulayDuration", QStringLiteral("Macaulay Duration:"),
                      QStringLiteral("The average time in Years to the Cash Flows,<br>weighted "
                                     "by their Present Values.")),
      8);
  ModifiedDuration = PlaceResult(
      CreateFloatEdit("ModifiedDuration", QStringLiteral("Modified Duration:"),
                      QStringLiteral("The fall in the Price, as a fraction,<br>for a rise of "
                                     "one in the Yield.")),
      9);

  NoCoupons = new TOrvIntEdit(SolveSheet());
  NoCoupons->setObjectName(QStringLiteral("NoCoupons"));
  NoCoupons->setAccessibleName(QStringLiteral("Coupons Remaining:"));
  NoCoupons->SetAlignment(Qt::AlignRight);
  SetHint(NoCoupons, QStringLiteral("Number of Coupons still to be paid<br>after the Settlement "
                                    "Date."));
  PlaceResult(NoCoupons, 10);
  AttachLabel(NoCoupons, QStringLiteral("Coupons Remaining:"));

  FrequencyRG = CreateFrequencyGroup(0, 1, 4);
  BasisRG = CreateBasisGroup(4, 1, 7);

  SolveRG =
      CreateSolveGroup({QStringLiteral("Price from Yield"), QStringLiteral("Yield from Price")}, 11,
                       QStringLiteral(" Solve For? "), 2);

  SetSolveTable(SolveRG, {{{Price},
                           [this] {
                             fFigures = BondFromYield(ReadTerms(), Yield->AsFloat());
                             Price->SetAsFloat(fFigures->cleanPrice);
                           }},
                          {{Yield}, [this] {
                             fFigures = BondFromPrice(ReadTerms(), Price->AsFloat());
                             Yield->SetAsFloat(fFigures->yield);
                           }}});
  RecomputeOnExit({SettlementDate, MaturityDate, CouponRate, Redemption, Yield, Price});
  ComputeOnChoice({SolveRG, FrequencyRG, BasisRG});

  GridModel()->SetColumnAlignment(0, Qt::AlignCenter);
  for (int c = 1; c <= 3; ++c)
    GridModel()->SetColumnAlignment(c, Qt::AlignRight | Qt::AlignVCenter);

  Reset();
}

void TBondForm::ClearBtnClick() {
  Reset();
  Process();
}

void TBondForm::Reset() {
  SettlementDate->SetAsDateTime(Today());
  MaturityDate->SetAsDateTime(AddYears(10, Today()));
  CouponRate->SetAsFloat(0.05);
  Redemption->SetAsFloat(100);
  Yield->SetAsFloat(0.05);
  Price->Clear();
  FrequencyRG->SetItemIndex(1);
  BasisRG->SetItemIndex(0);
  SolveRG->SetItemIndex(0);
  ClearFigures();
}

BondTerms TBondForm::ReadTerms() {
  BondTerms t;
  t.settlement = std::trunc(SettlementDate->AsDateTime());
  t.maturity = std::trunc(MaturityDate->AsDateTime());
  t.couponRate = static_cast<double>(CouponRate->AsFloat());
  t.redemption = static_cast<double>(Redemption->AsFloat());
  t.frequency = CouponFrequencyFromCode(FrequencyRG->ItemIndex());
  t.basis = DayCountBasisFromCode(std::max(0, BasisRG->ItemIndex()));
  return t;
}

void TBondForm::ClearFigures() {
  fFigures.reset();
  for (TOrvFloatEdit* e : {AccruedInterest, DirtyPrice, MacaulayDuration, ModifiedDuration})
    e->Clear();
  NoCoupons->Clear();
  if (GridModel()) GridModel()->SetSchedule(Schedule());
}

void TBondForm::ProcessFigures() {
  ClearFigures();
  // The solved field is emptied too: a refused solve must not leave the last answer standing.
  if (SolveRG->ItemIndex() == 0) {
    Price->Clear();
  } else {
    Yield->Clear();
  }
  CalcPage::ProcessFigures();
}

void TBondForm::ShowFigures() {
  if (!fFigures) return;
  AccruedInterest->SetAsFloat(fFigures->accruedInterest);
  DirtyPrice->SetAsFloat(fFigures->dirtyPrice);
  MacaulayDuration->SetAsFloat(fFigures->macaulayDuration);
  ModifiedDuration->SetAsFloat(fFigures->modifiedDuration);
  NoCoupons->SetAsInteger(fFigures->period.couponsRemaining);
}

Schedule TBondForm::BuildSchedule() {
  return fFigures ? BondSchedule(*fFigures) : BondSchedule(BondFigures());
}

bool TBondForm::IsBoldRow(int row) const {
  return row == GridModel()->GetSchedule().RowCount() - 1;
}

QStringList TBondForm::CalcLines() {
  return {QStringLiteral("Settlement: ") + SettlementDate->Text(),
          QStringLiteral("Maturity: ") + MaturityDate->Text(),
          QStringLiteral("Coupon Rate: ") + CouponRate->Text(),
          QStringLiteral("Redemption: ") + Redemption->Text(),
          QStringLiteral("Frequency: ") + FrequencyRG->Items().value(FrequencyRG->ItemIndex()),
          QStringLiteral("Basis: ") + BasisRG->Items().value(BasisRG->ItemIndex()),
          QStringLiteral("Yield: ") + Yield->Text(),
          QStringLiteral("Clean Price: ") + Price->Text(),
          QStringLiteral("Accrued Interest: ") + AccruedInterest->Text(),
          QStringLiteral("Dirty Price: ") + DirtyPrice->Text(),
          QStringLiteral("Macaulay Duration: ") + MacaulayDuration->Text(),
          QStringLiteral("Modified Duration: ") + ModifiedDuration->Text(),
          QStringLiteral("Coupons Remaining: ") + NoCoupons->text()};
}

QString TBondForm::GetLogInfo() {
  return QStringLiteral("Bond(") + ToQString(IntToText(SolveRG->ItemIndex())) +
         QStringLiteral(") Settlement: ") + SettlementDate->Text() + QStringLiteral(" Maturity: ") +
         MaturityDate->Text() + QStringLiteral(" Coupon: ") + CouponRate->Text() +
         QStringLiteral(" Redemption: ") + Redemption->Text() + QStringLiteral(" Freq: ") +
         FrequencyRG->Items().value(FrequencyRG->ItemIndex()) + QStringLiteral(" Basis: ") +
         BasisRG->Items().value(BasisRG->ItemIndex()) + QStringLiteral(" Yield: ") + Yield->Text() +
         QStringLiteral(" Price: ") + Price->Text() + QStringLiteral(" Accrued: ") +
         AccruedInterest->Text();
}

}  // namespace numora
