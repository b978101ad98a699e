// The Bonds page's security kinds: which fields each shows, how it solves, and the lines it
// copies and logs.
#include <cmath>

#include "app/calculator/OrvKitCalcEdit.h"
#include "app/controls/OrvKitCalEdit.h"
#include "app/controls/OrvKitEdit.h"
#include "app/controls/OrvKitNumEdit.h"
#include "app/frame/FieldGrid.h"
#include "app/frame/ScheduleModel.h"
#include "app/pages/Bonds.h"
#include "app/platform/RegionalSettings.h"
#include "app/widgets/OrvKitGroupCtrls.h"
#include "core/finance/Currency.h"
#include "core/text/OrvKitConvert.h"

namespace numora {

namespace {

void ShowField(QWidget* field, bool visible) {
  field->setVisible(visible);
  if (TOrvKitLabel* label = FieldGrid::AttachedLabel(field, elaLeft)) label->setVisible(visible);
}

QString TextOf(QWidget* field) {
  if (auto* e = qobject_cast<TOrvCustomStartEdit*>(field)) return e->text();
  if (auto* d = qobject_cast<TOrvCalEdit*>(field)) return d->Text();
  if (auto* m = qobject_cast<TMoneyEdit*>(field)) return m->Text();
  return {};
}

}  // namespace

SecurityKind TBondForm::Kind() const {
  return SecurityKindFromCode(SecurityRG->ItemIndex());
}

SecurityInputs TBondForm::ReadInputs() {
  SecurityInputs in;
  in.kind = Kind();
  const SecurityUses uses = UsesOf(in.kind);
  in.fromPrice = SolveRG->ItemIndex() == 1;
  in.bond = ReadTerms();
  in.issue = std::trunc(IssueDate->AsDateTime());
  in.firstCoupon = std::trunc(FirstCouponDate->AsDateTime());
  in.lastCoupon = std::trunc(LastCouponDate->AsDateTime());
  if (uses.calls) in.calls = ParseCallList(FromQString(Calls->text()));
  in.rate = (uses.discount ? DiscountRate : Yield)->AsFloat();
  in.price = Price->AsFloat();
  // Amounts of money are whole hundredths of a cent, as the fields hold them.
  in.investment = Currency::FromValue(Investment->AsFloat()).Value();
  in.received = Currency::FromValue(AmountReceived->AsFloat()).Value();
  return in;
}

void TBondForm::Solve() {
  const SecurityInputs in = ReadInputs();
  fFigures = SolveSecurity(in);
  const SecurityUses uses = UsesOf(in.kind);
  if (!in.fromPrice) {
    if (uses.invested) {
      AmountReceived->SetAsFloat(Currency::FromValue(*fFigures->received).Value());
    } else {
      Price->SetAsFloat(*fFigures->price);
    }
  } else if (uses.discount) {
    DiscountRate->SetAsFloat(*fFigures->discountRate);
  } else {
    Yield->SetAsFloat(*fFigures->yield);
  }
}

void TBondForm::ApplyKind() {
  const SecurityKind kind = Kind();
  const SecurityUses u = UsesOf(kind);
  const bool bond = u.frequency;
  const bool fromPrice = SolveRG->ItemIndex() == 1;
  ShowField(IssueDate, u.issue);
  ShowField(FirstCouponDate, u.firstCoupon);
  ShowField(LastCouponDate, u.lastCoupon);
  ShowField(CouponRate, u.coupon);
  ShowField(Redemption, u.redemption);
  ShowField(Calls, u.calls);
  ShowField(Investment, u.invested);
  ShowField(DiscountRate, u.discount);
  ShowField(Yield, !u.invested && kind != SecurityKind::TreasuryBill);
  ShowField(Price, !u.invested);
  ShowField(AmountReceived, u.invested);
  const bool accrues = bond || kind == SecurityKind::InterestAtMaturity;
  ShowField(AccruedInterest, accrues);
  ShowField(DirtyPrice, accrues);
  for (QWidget* w : std::initializer_list<QWidget*>{MacaulayDuration, ModifiedDuration, NoCoupons})
    ShowField(w, bond);
  ShowField(BondEquivalentYield, kind == SecurityKind::TreasuryBill);
  ShowField(MoneyMarketYield, kind == SecurityKind::TreasuryBill);
  ShowField(InterestRate, u.invested);
  for (QWidget* w : std::initializer_list<QWidget*>{YieldToCall, YieldToWorst, WorstDate})
    ShowField(w, u.calls);
  FrequencyRG->setVisible(u.frequency);
  BasisRG->setVisible(u.basis);

  const QString rate = u.discount ? QStringLiteral("Discount") : QStringLiteral("Yield");
  const QString price = u.invested ? QStringLiteral("Received") : QStringLiteral("Price");
  const QStringList items{price + QStringLiteral(" from ") + rate,
                          rate + QStringLiteral(" from ") + price};
  if (SolveRG->Items() != items) SolveRG->SetItems(items);
  TOrvPercentEdit* rateField = u.discount ? DiscountRate : Yield;
  QWidget* priceField = u.invested ? static_cast<QWidget*>(AmountReceived) : Price;
  SetFieldReadOnly(rateField, fromPrice);
  SetFieldReadOnly(priceField, !fromPrice);
  // A discount security's yield follows from its price.
  if (kind == SecurityKind::DiscountSecurity) SetFieldReadOnly(Yield, true);
}

void TBondForm::ClearFigures() {
  fFigures.reset();
  for (TOrvFloatEdit* e : {AccruedInterest, DirtyPrice, MacaulayDuration, ModifiedDuration})
    e->Clear();
  for (TOrvPercentEdit* e :
       {BondEquivalentYield, MoneyMarketYield, InterestRate, YieldToCall, YieldToWorst})
    e->Clear();
  WorstDate->ValueEdit()->Clear();
  NoCoupons->Clear();
  if (GridModel()) GridModel()->SetSchedule(Schedule());
}

void TBondForm::ProcessFigures() {
  ApplyKind();
  ClearFigures();
  // The solved field is emptied too: a refused solve must not leave the last answer standing.
  const SecurityUses u = UsesOf(Kind());
  if (SolveRG->ItemIndex() == 0) {
    if (u.invested) {
      AmountReceived->Clear();
    } else {
      Price->Clear();
    }
  } else {
    (u.discount ? DiscountRate : Yield)->Clear();
  }
  // A discount security's yield is derived either way.
  if (Kind() == SecurityKind::DiscountSecurity) Yield->Clear();
  CalcPage::ProcessFigures();
}

void TBondForm::ShowFigures() {
  if (!fFigures) return;
  const SecurityFigures& f = *fFigures;
  if (Kind() == SecurityKind::DiscountSecurity) SetOrClear(Yield, f.yield);
  SetOrClear(AccruedInterest, f.accruedInterest);
  SetOrClear(DirtyPrice, f.dirtyPrice);
  SetOrClear(MacaulayDuration, f.macaulayDuration);
  SetOrClear(ModifiedDuration, f.modifiedDuration);
  if (f.couponsRemaining) NoCoupons->SetAsInteger(*f.couponsRemaining);
  SetOrClear(BondEquivalentYield, f.bondEquivalentYield);
  SetOrClear(MoneyMarketYield, f.moneyMarketYield);
  SetOrClear(InterestRate, f.interestRate);
  SetOrClear(YieldToCall, f.yieldToCall);
  SetOrClear(YieldToWorst, f.yieldToWorst);
  if (f.worstDate) WorstDate->SetAsDateTime(*f.worstDate);
}

Schedule TBondForm::BuildSchedule() {
  return fFigures && fFigures->bond ? BondSchedule(*fFigures->bond) : BondSchedule(BondFigures());
}

QStringList TBondForm::CalcLines() {
  if (Kind() == SecurityKind::CouponBond) {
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
  // Every field the kind shows, in the page's order, with the choices after the dates; the
  // labels are those `numora bond` prints. The calls stay as typed in their field.
  QStringList lines{QStringLiteral("Security: ") +
                    SecurityRG->Items().value(SecurityRG->ItemIndex())};
  const auto add = [&](const std::initializer_list<std::pair<QWidget*, const char*>>& fields) {
    for (const auto& [field, label] : fields) {
      if (!field->isHidden())
        lines << QString::fromLatin1(label) + QStringLiteral(": ") + TextOf(field);
    }
  };
  add({{SettlementDate, "Settlement"},
       {MaturityDate, "Maturity"},
       {IssueDate, "Issue"},
       {FirstCouponDate, "First Coupon"},
       {LastCouponDate, "Last Coupon"},
       {CouponRate, "Coupon Rate"},
       {Redemption, "Redemption"}});
  if (!FrequencyRG->isHidden())
    lines << QStringLiteral("Frequency: ") + FrequencyRG->Items().value(FrequencyRG->ItemIndex());
  if (!BasisRG->isHidden())
    lines << QStringLiteral("Basis: ") + BasisRG->Items().value(BasisRG->ItemIndex());
  add({{Investment, "Investment"},
       {DiscountRate, "Discount Rate"},
       {Yield, "Yield"},
       {Price, "Clean Price"},
       {AmountReceived, "Amount Received"},
       {AccruedInterest, "Accrued Interest"},
       {DirtyPrice, "Dirty Price"},
       {MacaulayDuration, "Macaulay Duration"},
       {ModifiedDuration, "Modified Duration"},
       {NoCoupons, "Coupons Remaining"},
       {BondEquivalentYield, "Bond Equivalent Yield"},
       {MoneyMarketYield, "Money Market Yield"},
       {InterestRate, "Interest Rate"},
       {YieldToCall, "Yield to Call"},
       {YieldToWorst, "Yield to Worst"},
       {WorstDate, "Worst Date"}});
  return lines;
}

QString TBondForm::GetLogInfo() {
  if (Kind() != SecurityKind::CouponBond) return KindLogInfo();
  return QStringLiteral("Bond(") + ToQString(IntToText(SolveRG->ItemIndex())) +
         QStringLiteral(") Settlement: ") + SettlementDate->Text() + QStringLiteral(" Maturity: ") +
         MaturityDate->Text() + QStringLiteral(" Coupon: ") + CouponRate->Text() +
         QStringLiteral(" Redemption: ") + Redemption->Text() + QStringLiteral(" Freq: ") +
         FrequencyRG->Items().value(FrequencyRG->ItemIndex()) + QStringLiteral(" Basis: ") +
         BasisRG->Items().value(BasisRG->ItemIndex()) + QStringLiteral(" Yield: ") + Yield->Text() +
         QStringLiteral(" Price: ") + Price->Text() + QStringLiteral(" Accrued: ") +
         AccruedInterest->Text();
}

// The kind after the solve choice, then every line the page copies but the kind's own.
QString TBondForm::KindLogInfo() {
  QStringList lines = CalcLines();
  const QString kind = lines.takeFirst().section(QStringLiteral(": "), 1);
  return QStringLiteral("Bond(") + ToQString(IntToText(SolveRG->ItemIndex())) +
         QStringLiteral(") ") + kind + u' ' + lines.join(u' ');
}

}  // namespace numora
