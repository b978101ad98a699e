// TInvForm's part in the comparison of kept scenarios: the inputs a scenario holds, and taking
// them back into the fields exactly as they were kept.
#include <QSignalBlocker>

#include "app/calculator/OrvKitCalcEdit.h"
#include "app/controls/OrvKitNumEdit.h"
#include "app/controls/OrvKitSpinEdit.h"
#include "app/pages/Investments.h"
#include "app/widgets/OrvKitGroupCtrls.h"
#include "core/finance/Scenarios.h"

namespace numora {

namespace key = scenario_key;

ScenarioInputs TInvForm::KeepInputs() {
  ScenarioInputs in;
  in.SetInteger(key::kSolve, SolveRG->ItemIndex());
  in.SetInteger(key::kTiming, PTypeRG->ItemIndex());
  in.SetNumber(key::kPV, PV->AsFloat());
  in.SetNumber(key::kPayment, Investment->AsFloat());
  in.SetNumber(key::kFV, FV->AsFloat());
  in.SetNumber(key::kRate, Rate->AsPercentage());
  in.SetNumber(key::kRatePA, RatePA->AsPercentage());
  in.SetInteger(key::kPeriods, Periods->Value());
  in.SetInteger(key::kPeriodsPA, PeriodsPA->Value());
  return in;
}

void TInvForm::RestoreInputs(const ScenarioInputs& in) {
  // Every value first; the frame computes once they are all in place.
  const QSignalBlocker solve(SolveRG), timing(PTypeRG);
  SolveRG->SetItemIndex(static_cast<int>(in.Integer(key::kSolve)));
  PTypeRG->SetItemIndex(static_cast<int>(in.Integer(key::kTiming, 0)));
  PV->SetAsFloat(in.Number(key::kPV));
  Investment->SetAsFloat(in.Number(key::kPayment));
  FV->SetAsFloat(in.Number(key::kFV));
  Periods->SetValue(static_cast<std::int32_t>(in.Integer(key::kPeriods, 12)));
  PeriodsPA->SetValue(static_cast<std::int32_t>(in.Integer(key::kPeriodsPA, 12)));
  *fRates.followedPeriods = PeriodsPA->Value();
  Rate->SetAsPercentage(in.Number(key::kRate));
  RatePA->SetAsPercentage(in.Number(key::kRatePA));
}

}  // namespace numora
