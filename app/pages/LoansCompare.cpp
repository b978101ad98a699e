// TLoanForm's part in the comparison of kept scenarios: the inputs a scenario holds, and
// taking them back into the fields exactly as they were kept.
#include <QSignalBlocker>
#include <QTableWidget>
#include <algorithm>

#include "app/calculator/OrvKitCalcEdit.h"
#include "app/controls/OrvKitCalEdit.h"
#include "app/controls/OrvKitNumEdit.h"
#include "app/controls/OrvKitSpinEdit.h"
#include "app/pages/Loans.h"
#include "app/platform/RegionalSettings.h"
#include "app/widgets/OrvKitCheckBox.h"
#include "app/widgets/OrvKitGroupCtrls.h"
#include "core/finance/Scenarios.h"

namespace numora {

namespace key = scenario_key;

// Turns the loan page's fields into a kept scenario and back. KeepInputs reads every field into a
// ScenarioInputs under the scenario keys. The one-off extras and the rate changes live in grids,
// so each becomes text: a period, ':' and a value, with pairs joined by ';'. RestoreInputs writes
// each value back while the change handlers are blocked, uses a fallback where a scenario lacks a
// key, and rebuilds both grids from the pair text. Only the one-off rows that ReadExtras accepts
// are kept, those with a period and an amount above zero.
ScenarioInputs TLoanForm::KeepInputs() {
  ScenarioInputs in;
  in.SetInteger(key::kSolve, SolveRG->ItemIndex());
  in.SetInteger(key::kTiming, PTypeRG->ItemIndex());
  in.SetNumber(key::kPV, PV->AsFloat());
  in.SetNumber(key::kPayment, Payment->AsFloat());
  in.SetNumber(key::kFV, FV->AsFloat());
  // The percentages the rate fields hold: the fraction is derived from them.
  in.SetNumber(key::kRate, Rate->AsPercentage());
  in.SetNumber(key::kRatePA, RatePA->AsPercentage());
  in.SetInteger(key::kPeriods, Periods->Value());
  in.SetInteger(key::kPeriodsPA, PeriodsPA->Value());
  in.SetInteger(key::kCompoundsPA, CompoundsPA->Value());
  const LoanExtras extras = ReadExtras();
  in.SetNumber(key::kExtraAmount, ExtraAmt->AsFloat());
  in.SetInteger(key::kExtraEvery, ExtraEverySE->Value());
  in.SetInteger(key::kExtraFrom, ExtraFromSE->Value());
  String oneOff;
  for (const OneOffExtra& e : extras.oneOff) {
    if (!oneOff.empty()) oneOff += u';';
    oneOff += FromQString(QString::number(e.period)) + u':' + ExactNumberText(e.amount);
  }
  in.Set(key::kOneOff, oneOff);
  in.SetInteger(key::kExtraEffect, ExtraEffectRG->ItemIndex());
  in.SetFlag(key::kRoundCent, RoundCentCB->Checked());
  String changes;
  for (const RateChange& c : ListedRates()) {
    if (!changes.empty()) changes += u';';
    changes += Int64ToText(c.period) + u':' + ExactNumberText(c.yearlyRate);
  }
  in.Set(key::kRateChanges, changes);
  in.SetInteger(key::kRateEffect, RateEffectRG->ItemIndex());
  in.SetInteger(key::kInterestOnly, InterestOnlySE->Value());
  in.SetNumber(key::kFirstPayment, FirstPaymentDate->Date());
  return in;
}

void TLoanForm::RestoreInputs(const ScenarioInputs& in) {
  // Every value first; the frame computes once they are all in place.
  const QSignalBlocker solve(SolveRG), timing(PTypeRG), effect(ExtraEffectRG), round(RoundCentCB);
  SolveRG->SetItemIndex(static_cast<int>(in.Integer(key::kSolve)));
  // The second argument is used when the scenario has no such key: index 1 for the timing, and 12
  // for the period counts below.
  PTypeRG->SetItemIndex(static_cast<int>(in.Integer(key::kTiming, 1)));
  PV->SetAsFloat(in.Number(key::kPV));
  Payment->SetAsFloat(in.Number(key::kPayment));
  FV->SetAsFloat(in.Number(key::kFV));
  Periods->SetValue(static_cast<std::int32_t>(in.Integer(key::kPeriods, 12)));
  PeriodsPA->SetValue(static_cast<std::int32_t>(in.Integer(key::kPeriodsPA, 12)));
  CompoundsPA->SetValue(static_cast<std::int32_t>(in.Integer(key::kCompoundsPA, 12)));
  *fRates.followedPeriods = PeriodsPA->Value();
  Rate->SetAsPercentage(in.Number(key::kRate));
  RatePA->SetAsPercentage(in.Number(key::kRatePA));

  // ClearExtras leaves kOneOffRows empty rows and default spins, so nothing from the form's
  // earlier state mixes with the restored extras.
  ClearExtras();
  // fExtraAmt is the last accepted amount, which ExtraAmtExit compares against. Setting it
  // together with the field means that leaving the field unchanged is not taken as a change.
  fExtraAmt = in.Number(key::kExtraAmount);
  ExtraAmt->SetAsFloat(fExtraAmt);
  ExtraEverySE->SetValue(static_cast<std::int32_t>(in.Integer(key::kExtraEvery, 1)));
  ExtraFromSE->SetValue(static_cast<std::int32_t>(in.Integer(key::kExtraFrom, 1)));
  // The one-off amounts as numbers the list reads back to the same value.
  const QString text = ToQString(in.Text(key::kOneOff));
  const QStringList items = text.isEmpty() ? QStringList() : text.split(u';');
  // Writing cells fires itemChanged. While fFillingOneOff is set, OneOffChanged returns at once
  // instead of checking each cell and recomputing.
  fFillingOneOff = true;
  // Grows the list to one more row than the kept items, so that a blank row follows them. After
  // ClearExtras's 3 rows, 3 items give 4 rows, while 2 items fit and leave the third row blank.
  if (OneOffGrid->rowCount() <= items.size()) {
    const int first = OneOffGrid->rowCount();
    OneOffGrid->setRowCount(static_cast<int>(items.size()) + 1);
    for (int row = first; row < OneOffGrid->rowCount(); ++row) {
      for (int column = 0; column < 2; ++column) {
        auto* item = new QTableWidgetItem;
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        OneOffGrid->setItem(row, column, item);
      }
    }
  }
  for (int row = 0; row < items.size(); ++row) {
    const QStringList parts = items[row].split(u':');
    QString amount = parts.value(1);
    // Each '.' in the kept amount becomes the regional decimal separator, so with a comma
    // separator "2500.5" shows as "2500,5", as it would be typed.
    amount.replace(u'.', ToQString(String(1, CurrentConvertOptions().DecimalSeparator)));
    for (int column = 0; column < 2; ++column) {
      QTableWidgetItem* cell = OneOffGrid->item(row, column);
      cell->setText(column == 0 ? parts.value(0) : amount);
      // The user-role copy is the last accepted text, which OneOffChanged puts back when a later
      // edit is refused.
      cell->setData(Qt::UserRole, cell->text());
    }
  }
  fFillingOneOff = false;
  ExtraEffectRG->SetItemIndex(static_cast<int>(in.Integer(key::kExtraEffect)));
  RoundCentCB->SetChecked(in.Flag(key::kRoundCent));

  std::vector<RateChange> changes;
  for (const auto& [period, yearly] : ScenarioPairs(in, key::kRateChanges)) {
    RateChange c;
    c.period = period;
    c.yearlyRate = yearly;
    changes.push_back(c);
  }
  std::stable_sort(changes.begin(), changes.end(),
                   [](const RateChange& a, const RateChange& b) { return a.period < b.period; });
  FillRateGrid(changes);
  {
    // Blocked like the groups above, so picking the kept choice does not recompute before the last
    // fields are set.
    const QSignalBlocker rateEffect(RateEffectRG);
    RateEffectRG->SetItemIndex(static_cast<int>(in.Integer(key::kRateEffect)));
  }
  InterestOnlySE->SetValue(static_cast<std::int32_t>(in.Integer(key::kInterestOnly)));
  FirstPaymentDate->SetDate(static_cast<DateValue>(in.Number(key::kFirstPayment)));
  // No handler refreshed the in-force summary while the signals were blocked, so it is built here
  // from the restored fields.
  ShowInForce();
}

}  // namespace numora
