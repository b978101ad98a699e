#include "app/pages/CouponDates.h"

#include <QApplication>
#include <QTableView>
#include <algorithm>
#include <cmath>

#include "app/controls/OrvKitCalEdit.h"
#include "app/controls/OrvKitNumEdit.h"
#include "app/controls/OrvKitSpinEdit.h"
#include "app/frame/FieldGrid.h"
#include "app/frame/ScheduleModel.h"
#include "app/platform/RegionalSettings.h"
#include "app/widgets/OrvKitGroupCtrls.h"
#include "app/widgets/OrvKitLabel.h"
#include "core/dates/OrvKitDateTime.h"
#include "core/finance/CouponSchedule.h"
#include "core/finance/OrvKitCouponDates.h"

namespace numora {

TCouponDatesForm::TCouponDatesForm(QWidget* parent)
    : CalcPage({QStringLiteral(" Coupon Days "), kHelpContext, true, QIcon()}, parent) {
  setObjectName(QStringLiteral("CouponDatesForm"));
  CreateControls();
  SettlementDate->SetAsDateTime(FirstDayOfYear(ThisYear() - 1));
  MaturityDate->SetAsDateTime(Today());
  // Computes the first time, with these dates.
  FormCreate();
}

void TCouponDatesForm::CreateControls() {
  QWidget* sheet = SolveSheet();
  auto dateEdit = [&](const char* name, const QString& caption, const QString& hint, int row,
                      bool input) {
    TOrvCalEdit* e = CreateDateEdit(name, caption, hint, row);
    if (input) {
      ConnectLeave(e, [this] { SettlementDateExit(); });
    } else {
      e->SetReadOnly(true);
      // No coupon date (settlement after maturity) shows empty, not 30/12/1899.
      e->SetBlankWhenZero(true);
    }
    return e;
  };
  SettlementDate =
      dateEdit("SettlementDate", QStringLiteral("Settlement Date:"),
               PageDateHint(QStringLiteral("Settlement Date for Bond or Security.")), 0, true);
  MaturityDate =
      dateEdit("MaturityDate", QStringLiteral("Maturity Date:"),
               PageDateHint(QStringLiteral("Maturity Date for Bond or Security.")), 1, true);

  FrequencyRG = CreateFrequencyGroup(0, 1, 4);
  FrequencyRG->SetItemIndex(2);
  BasisRG = CreateBasisGroup(0, 2, 6);
  BasisRG->SetItemIndex(1);

  PriorCouponDate = dateEdit(
      "PriorCouponDate", QStringLiteral("Prior Coupon Date:"),
      QStringLiteral("Coupon Date that immediately precedes the Settlement Date."), 3, false);
  NextCouponDate = dateEdit("NextCouponDate", QStringLiteral("Next Coupon Date:"),
                            QStringLiteral("Coupon Date that immediately follows the Settlement "
                                           "Date.<br>If the Settlement Date is a Coupon Date then "
                                           "it will be displayed."),
                            4, false);

  auto dayCount = [&](const char* name, const QString& caption, const QString& note,
                      const QString& hint, int row) {
    TOrvFloatEdit* e = CreateFloatEdit(name, caption, hint, sheet);
    MakeResultField(e);
    PlaceField(e, row);
    if (!note.isEmpty()) AttachLabel(e, note, elaRight);
    return e;
  };
  CouponDays = dayCount("CouponDays", QStringLiteral("Coupon Days:"), QString(),
                        QStringLiteral("Number of Days in the Coupon Period<br>that contains the "
                                       "Settlement Date. "),
                        5);
  CouponDaysBefore = dayCount("CouponDaysBefore", QStringLiteral("Days to Previous:"),
                              QStringLiteral("  (Coupon Days Before)"),
                              QStringLiteral("The Number of Days between the Prior Coupon "
                                             "Date<br>and the Settlement Date."),
                              6);
  CouponDaysNext = dayCount("CouponDaysNext", QStringLiteral("Days to Next:"),
                            QStringLiteral("  (Coupon Days Next)"),
                            QStringLiteral("The Number of Days between the Settlement "
                                           "Date<br>and the Next Coupon Date."),
                            7);

  NoCoupons = new TOrvIntEdit(sheet);
  NoCoupons->setObjectName(QStringLiteral("NoCoupons"));
  NoCoupons->setAccessibleName(QStringLiteral("No. of Coupons:"));
  NoCoupons->SetAlignment(Qt::AlignRight);
  SetHint(NoCoupons, QStringLiteral("Number of Coupon Dates between the Settlement Date<br>and "
                                    "the  Maturity Date."));
  MakeResultField(NoCoupons);
  PlaceField(NoCoupons, 8);
  AttachLabel(NoCoupons, QStringLiteral("No. of Coupons:"));

  ConnectChoice(FrequencyRG, [this] { FrequencyRGStateChange(); });
  ConnectChoice(BasisRG, [this] { FrequencyRGStateChange(); });

  GridModel()->SetColumnAlignment(0, Qt::AlignCenter);
  GridModel()->SetColumnAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
  GridModel()->SetColumnAlignment(2, Qt::AlignLeft | Qt::AlignVCenter);
}

void TCouponDatesForm::UpdateControls() {
  CalcPage::UpdateControls();
  // Day counts read best without trailing zeros, whatever the setting.
  for (TOrvFloatEdit* e : {CouponDays, CouponDaysBefore, CouponDaysNext})
    e->SetTrimTrailingZeroes(true);
}

void TCouponDatesForm::ClearBtnClick() {
  SettlementDate->SetAsDateTime(FirstDayOfYear(ThisYear() - 1));
  MaturityDate->SetAsDateTime(Today());
  FrequencyRG->SetItemIndex(2);
  BasisRG->SetItemIndex(1);
  Process();
}

void TCouponDatesForm::CommitTyping() {
  QWidget* focused = QApplication::focusWidget();
  if (fCommitting || !focused || !isAncestorOf(focused) || !DPSpin) return;
  if (DPSpin->isAncestorOf(focused)) return;
  fCommitting = true;
  DPSpin->setFocus(Qt::OtherFocusReason);
  focused->setFocus(Qt::OtherFocusReason);
  fCommitting = false;
}

void TCouponDatesForm::SettlementDateExit() {
  struct Restore {
    bool& flag;
    bool saved;
    ~Restore() { flag = saved; }
  } restore{fCommitting, fCommitting};
  fCommitting = true;
  Process();
}

void TCouponDatesForm::ProcessFigures() {
  CommitTyping();
  const DateValue s = std::trunc(SettlementDate->AsDateTime());
  const DateValue m = std::trunc(MaturityDate->AsDateTime());
  const CouponFrequency f = CouponFrequencyFromCode(FrequencyRG->ItemIndex());
  const DayCountBasis b = DayCountBasisFromCode(std::max(0, BasisRG->ItemIndex()));
  PriorCouponDate->SetAsDateTime(PreviousCouponDate(f, m, s));
  NextCouponDate->SetAsDateTime(numora::NextCouponDate(f, m, s));
  CouponDays->SetAsFloat(CouponPeriodDays(f, b, m, s));
  CouponDaysBefore->SetAsFloat(DaysSincePreviousCoupon(f, b, m, s));
  CouponDaysNext->SetAsFloat(DaysToNextCoupon(f, b, m, s));
  NoCoupons->SetAsInteger(NumberOfCoupons(f, m, s));
}

Schedule TCouponDatesForm::BuildSchedule() {
  return CouponDatesSchedule(CouponFrequencyFromCode(FrequencyRG->ItemIndex()),
                             DayCountBasisFromCode(std::max(0, BasisRG->ItemIndex())),
                             MaturityDate->AsDateTime(), SettlementDate->AsDateTime());
}

bool TCouponDatesForm::IsBoldRow(int row) const {
  const Schedule& s = GridModel()->GetSchedule();
  if (row < 0 || row >= s.RowCount()) return false;
  const QString details = ToQString(s.Text(row, 2));
  return details.compare(QStringLiteral("Settlement Date"), Qt::CaseInsensitive) == 0 ||
         details.compare(QStringLiteral("Maturity Date"), Qt::CaseInsensitive) == 0;
}

QStringList TCouponDatesForm::CalcLines() {
  return {QStringLiteral("Settlement: ") + SettlementDate->Text(),
          QStringLiteral("Maturity: ") + MaturityDate->Text(),
          QStringLiteral("Frequency: ") + FrequencyRG->Items().value(FrequencyRG->ItemIndex()),
          QStringLiteral("Basis: ") + BasisRG->Items().value(BasisRG->ItemIndex()),
          QStringLiteral("Prior: ") + PriorCouponDate->Text(),
          QStringLiteral("Next: ") + NextCouponDate->Text(),
          QStringLiteral("Days Prev: ") + CouponDaysBefore->text(),
          QStringLiteral("Days Next: ") + CouponDaysNext->text(),
          QStringLiteral("# Coupons: ") + NoCoupons->text()};
}

QString TCouponDatesForm::GetLogInfo() {
  return QStringLiteral("CD: Settlement: ") + SettlementDate->Text() +
         QStringLiteral(" Maturity: ") + MaturityDate->Text() + QStringLiteral(" Freq: ") +
         FrequencyRG->Items().value(FrequencyRG->ItemIndex()) + QStringLiteral(" Basis: ") +
         BasisRG->Items().value(BasisRG->ItemIndex()) + QStringLiteral(" Prior: ") +
         PriorCouponDate->Text() + QStringLiteral(" Next: ") + NextCouponDate->Text() +
         QStringLiteral(" Days Prev: ") + CouponDaysBefore->text() +
         QStringLiteral(" Days Next: ") + CouponDaysNext->text() + QStringLiteral(" # Coup: ") +
         NoCoupons->text();
}

}  // namespace numora
