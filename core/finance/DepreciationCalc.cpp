#include "core/finance/DepreciationCalc.h"

#include <algorithm>

#include "core/FloatFaults.h"
#include "core/finance/Currency.h"
#include "core/finance/OrvKitFinancials.h"
#include "core/finance/PageFigures.h"
#include "core/math/OrvKitMath.h"

namespace numora {

bool DepreciationUsesRate(DepreciationMethod method) {
  return method == DepreciationMethod::StraightLine ||
         method == DepreciationMethod::DecliningBalance;
}

std::optional<Extended> StraightLineRate(const DepreciationTerms& terms) {
  if (FloatIsZero(terms.originalValue)) return std::nullopt;
  return FloatChecked([&] {
    return static_cast<Extended>((terms.originalValue - terms.closingValue) /
                                 static_cast<double>(terms.periods) / terms.originalValue);
  });
}

std::optional<Extended> DoubleDecliningRate(const DepreciationTerms& terms) {
  if (terms.periods < 1) return std::nullopt;
  return static_cast<Extended>(kDoubleDecliningFactor) / static_cast<Extended>(terms.periods);
}

Extended DecliningBalanceClosingValue(const DepreciationTerms& terms) {
  const Extended factor =
      XtoY(1 - static_cast<Extended>(terms.rate), static_cast<Extended>(terms.periods));
  return FloatChecked([&] { return terms.originalValue * factor; });
}

DepreciationFigures DepreciationDerivedFigures(const DepreciationTerms& terms) {
  DepreciationFigures f;
  f.amount =
      FloatChecked([&] { return static_cast<Extended>(terms.originalValue - terms.closingValue); });
  f.originalShare = ShareOf(f.amount, terms.originalValue);
  return f;
}

Schedule DepreciationSchedule(DepreciationMethod method, const DepreciationTerms& terms) {
  Schedule s({u"Period", u"Current Value", u"Depreciation", u"Cumulative Depreciation"});
  if (terms.periods <= 0) return s;
  const auto n = static_cast<std::int32_t>(std::min<std::int64_t>(terms.periods, INT32_MAX - 2));
  const double ov = terms.originalValue;
  const double cv = terms.closingValue;
  // 64-bit: n(n + 1)/2 passes the 32-bit range above 65,535 periods.
  const std::int64_t digits = (std::int64_t{n} + std::int64_t{n} * n) / 2;
  const Currency cost = Currency::FromValue(ov);
  const Currency salvage = Currency::FromValue(cv);
  std::int64_t written = 0;  // double declining balance charged so far, raw money

  double value = ov;
  double cumulative = 0;
  s.Reserve(n + 2);
  const int opening = s.AddRow();
  s.SetText(opening, 0, u"Opening");
  s.SetMoney(opening, 1, value);

  for (std::int32_t i = 1; i <= n; ++i) {
    double charge = 0;
    switch (method) {
      case DepreciationMethod::StraightLine:
        charge = (ov - cv) / n;
        break;
      case DepreciationMethod::DecliningBalance:
        charge = value * terms.rate;
        break;
      case DepreciationMethod::SumOfDigits:
        charge = (ov - cv) * static_cast<double>(n - i + 1) / static_cast<double>(digits);
        break;
      case DepreciationMethod::DoubleDecliningBalance: {
        // The first period's charge on what is left equals period i's charge on the cost,
        // without going over the earlier periods again for every row.
        const Currency c = DecliningBalanceDepreciation(
            n, 1, Currency::FromRaw(cost.Raw() - written), salvage, kDoubleDecliningFactor);
        written += c.Raw();
        charge = static_cast<double>(c.Value());
        break;
      }
    }
    value -= charge;
    cumulative += charge;
    const int row = s.AddRow();
    s.SetInteger(row, 0, i);
    s.SetMoney(row, 1, value);
    s.SetMoney(row, 2, charge);
    s.SetMoney(row, 3, cumulative);
  }

  const int closing = s.AddRow();
  s.SetText(closing, 0, u"Closing");
  s.SetMoney(closing, 1, value);
  s.SetMoney(closing, 2, cumulative);
  return s;
}

}  // namespace numora
