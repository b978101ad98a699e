#include "app/pages/Bonds.h"

#include <algorithm>
#include <cmath>

#include "app/calculator/OrvKitCalcEdit.h"
#include "app/controls/OrvKitCalEdit.h"
#include "app/controls/OrvKitEdit.h"
#include "app/controls/OrvKitNumEdit.h"
#include "app/frame/FieldGrid.h"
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

namespace {

const QString kBondDateHint = QStringLiteral("Date for Bond or Security.");

}  // namespace

void TBondForm::CreateControls() {
  SettlementDate =
      CreateDateEdit("SettlementDate", QStringLiteral("Settlement Date:"),
                     PageDateHint(QStringLiteral("Settlement Date for Bond or Security.")), 1);
  MaturityDate =
      CreateDateEdit("MaturityDate", QStringLiteral("Maturity Date:"),
                     PageDateHint(QStringLiteral("Maturity Date for Bond or Security.")), 2);
  IssueDate =
      CreateDateEdit("IssueDate", QStringLiteral("Issue Date:"),
                     PageDateHint(QStringLiteral("Issue Date: interest runs from it.")), 12);
  FirstCouponDate = CreateDateEdit(
      "FirstCouponDate", QStringLiteral("First Coupon Date:"),
      PageDateHint(QStringLiteral("First Coupon Date, at the end of the odd first period.")), 13);
  LastCouponDate = CreateDateEdit(
      "LastCouponDate", QStringLiteral("Last Coupon Date:"),
      PageDateHint(QStringLiteral("Last regular Coupon Date, at the start of the odd last "
                                  "period.")),
      14);

  CouponRate = CreatePercentEdit("CouponRate", QStringLiteral("Coupon Rate:"),
                                 QStringLiteral("The <b>Coupon</b> paid per Year<br>as a "
                                                "Percentage of the Face Value."));
  PlaceField(CouponRate, 3);
  WireRateField(CouponRate);

  Redemption = CreateFloatEdit("Redemption", QStringLiteral("Redemption:"),
                               QStringLiteral("The amount repaid at Maturity<br>per 100 of Face "
                                              "Value."));
  PlaceField(Redemption, 4);

  Calls = new TOrvKitEdit(SolveSheet());
  Calls->setObjectName(QStringLiteral("Calls"));
  Calls->setAccessibleName(QStringLiteral("Calls:"));
  SetHint(Calls, QStringLiteral("The <b>Call Dates</b> and <b>Call Prices</b> per 100:<br>"
                                "date=price, several separated by ;"));
  Calls->setProperty(FieldGrid::kWidestTextProperty,
                     QStringLiteral("27/09/2000=100.00; 27/09/2000=100.00"));
  PlaceField(Calls, 15);
  AttachLabel(Calls, QStringLiteral("Calls:"));

  Investment = CreateMoneyEdit("Investment", QStringLiteral("Investment:"),
                               QStringLiteral("The amount <b>invested</b> at Settlement."));
  PlaceField(Investment, 16);

  DiscountRate = CreatePercentEdit("DiscountRate", QStringLiteral("Discount Rate:"),
                                   QStringLiteral("The <b>Discount</b> per Year<br>as a "
                                                  "Percentage of the amount repaid."));
  PlaceField(DiscountRate, 17);
  WireRateField(DiscountRate);

  Yield = CreatePercentEdit("Yield", QStringLiteral("Yield:"),
                            QStringLiteral("The <b>Yield to Maturity</b> per Year,<br>compounded "
                                           "at the Coupon Frequency."));
  PlaceField(Yield, 5);
  WireRateField(Yield);

  Price = CreateFloatEdit("Price", QStringLiteral("Clean Price:"),
                          QStringLiteral("The quoted <b>Price</b> per 100 of Face Value,<br>"
                                         "without the Accrued Interest."));
  PlaceField(Price, 6);

  AmountReceived = CreateMoneyEdit("AmountReceived", QStringLiteral("Amount Received:"),
                                   QStringLiteral("The amount <b>received</b> at Maturity."));
  PlaceField(AmountReceived, 18);

  AccruedInterest =
      PlaceResult(CreateFloatEdit("AccruedInterest", QStringLiteral("Accrued Interest:"),
                                  QStringLiteral("Interest earned since the Prior Coupon "
                                                 "Date<br>per 100 of Face Value.")),
                  7);
  DirtyPrice =
      PlaceResult(CreateFloatEdit("DirtyPrice", QStringLiteral("Dirty Price:"),
                                  QStringLiteral("The <b>Clean Price</b> plus the <b>Accrued "
                                                 "Interest</b>:<br>what the buyer pays per 100.")),
                  8);
  MacaulayDuration = PlaceResult(
      CreateFloatEdit("MacaulayDuration", QStringLiteral("Macaulay Duration:"),
                      QStringLiteral("The average time in Years to the Cash Flows,<br>weighted "
                                     "by their Present Values.")),
      9);
  ModifiedDuration = PlaceResult(
      CreateFloatEdit("ModifiedDuration", QStringLiteral("Modified Duration:"),
                      QStringLiteral("The fall in the Price, as a fraction,<br>for a rise of "
                                     "one in the Yield.")),
      10);

  NoCoupons = new TOrvIntEdit(SolveSheet());
  NoCoupons->setObjectName(QStringLiteral("NoCoupons"));
  NoCoupons->setAccessibleName(QStringLiteral("Coupons Remaining:"));
  NoCoupons->SetAlignment(Qt::AlignRight);
  SetHint(NoCoupons, QStringLiteral("Number of Coupons still to be paid<br>after the Settlement "
                                    "Date."));
  PlaceResult(NoCoupons, 11);
  AttachLabel(NoCoupons, QStringLiteral("Coupons Remaining:"));

  BondEquivalentYield = PlaceResult(
      CreatePercentEdit("BondEquivalentYield", QStringLiteral("Bond Equivalent Yield:"),
                        QStringLiteral("Simple interest on 365 days up to 182 days;<br>beyond, "
                                       "the yield of a half-yearly coupon bond.")),
      19);
  MoneyMarketYield = PlaceResult(
      CreatePercentEdit("MoneyMarketYield", QStringLiteral("Money Market Yield:"),
                        QStringLiteral("Simple interest on the Price<br>on a 360-day year.")),
      20);
  InterestRate = PlaceResult(
      CreatePercentEdit("InterestRate", QStringLiteral("Interest Rate:"),
                        QStringLiteral("The simple <b>Interest Rate</b> per Year<br>the amount "
                                       "received pays on the Investment.")),
      21);
  YieldToCall = PlaceResult(
      CreatePercentEdit("YieldToCall", QStringLiteral("Yield to Call:"),
                        QStringLiteral("The Yield to the earliest Call Date<br>at its Call "
                                       "Price.")),
      22);
  YieldToWorst = PlaceResult(
      CreatePercentEdit("YieldToWorst", QStringLiteral("Yield to Worst:"),
                        QStringLiteral("The lowest of the Yields to each Call<br>and to "
                                       "Maturity.")),
      23);
  WorstDate = CreateDateEdit("WorstDate", QStringLiteral("Worst Date:"),
                             QStringLiteral("The Call Date, or the Maturity Date,<br>that gives "
                                            "the Yield to Worst."),
                             24);
  MakeResultField(WorstDate);

  FrequencyRG = CreateFrequencyGroup(1, 1, 4);
  BasisRG = CreateBasisGroup(5, 1, 7);
  SecurityRG =
      CreateChoiceGroup("SecurityRG", QStringLiteral(" Security "),
                        {QStringLiteral("Coupon Bond"), QStringLiteral("Odd First Coupon"),
                         QStringLiteral("Odd Last Coupon"), QStringLiteral("Callable Bond"),
                         QStringLiteral("Zero Coupon"), QStringLiteral("Treasury Bill"),
                         QStringLiteral("Discount Security"), QStringLiteral("Fully Invested"),
                         QStringLiteral("Interest at Maturity")},
                        QStringLiteral("The kind of <b>Security</b> to price."), 1, 2, 11);

  SolveRG =
      CreateSolveGroup({QStringLiteral("Price from Yield"), QStringLiteral("Yield from Price")}, 25,
                       QStringLiteral(" Solve For? "), 2);

  SetSolveTable(SolveRG, {{{}, [this] { Solve(); }}, {{}, [this] { Solve(); }}});
  RecomputeOnExit({SettlementDate, MaturityDate, IssueDate, FirstCouponDate, LastCouponDate,
                   CouponRate, Redemption, Calls, Investment, DiscountRate, Yield, Price,
                   AmountReceived});
  ComputeOnChoice({SolveRG, FrequencyRG, BasisRG, SecurityRG});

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
  IssueDate->SetAsDateTime(Today());
  FirstCouponDate->SetAsDateTime(AddMonths(6, Today()));
  LastCouponDate->SetAsDateTime(AddMonths(114, Today()));
  Calls->setText(QString());
  DiscountRate->SetAsFloat(0.05);
  Investment->SetAsFloat(1000);
  AmountReceived->Clear();
  FrequencyRG->SetItemIndex(1);
  BasisRG->SetItemIndex(0);
  SecurityRG->SetItemIndex(0);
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

bool TBondForm::IsBoldRow(int row) const {
  return row == GridModel()->GetSchedule().RowCount() - 1;
}

}  // namespace numora
