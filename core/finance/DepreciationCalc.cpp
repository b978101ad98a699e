/*
 * Checks depreciation terms, works out each fiscal year's charge by the chosen method, and lays
 * the charges out as a schedule. The flow is CheckDepreciationTerms, then FiscalCharges, which
 * takes units of production and the tax schedule directly and spreads the other methods' yearly
 * charges from LifeCharges over fiscal years when the asset enters service after month 1.
 * DepreciationSchedule and DepreciationDerivedFigures both use these charges. The remaining
 * functions decide which fields the page shows and parse the typed units list.
 */
#include "core/finance/DepreciationCalc.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/Error.h"
#include "core/FloatFaults.h"
#include "core/finance/Currency.h"
#include "core/finance/PageFigures.h"
#include "core/math/OrvKitMath.h"
#include "core/text/OrvKitConvert.h"

namespace numora {

namespace {

// Declining balance and the tax schedule never read closingValue, so the closing-value check is
// skipped for them.
bool UsesClosingValue(DepreciationMethod method) {
  return method != DepreciationMethod::DecliningBalance && method != DepreciationMethod::Macrs;
}

// The share of the first fiscal year the asset is in service.
Extended FirstYearShare(const DepreciationTerms& terms) {
  // For example, firstMonth 4 gives 9/12 = 0.75, and firstMonth 1 gives a whole year.
  return static_cast<Extended>(13 - terms.firstMonth) / 12;
}

std::string UnitsText(Extended units) {
  return ToUtf8(FloatToGroupedTrimmedText(units, 6, false));
}

// The charge of each year of the asset's life, at full precision, before the years are laid
// on the fiscal years.
std::vector<Extended> LifeCharges(DepreciationMethod method, const DepreciationTerms& terms) {
  // The cap keeps ++i from overflowing past n. A negative periods count makes n negative, so the
  // loop adds nothing and reserve gets 0.
  const auto n = static_cast<std::int32_t>(std::min<std::int64_t>(terms.periods, INT32_MAX - 2));
  const Extended ov = terms.originalValue;
  const Extended cv = terms.closingValue;
  std::vector<Extended> charges;
  charges.reserve(static_cast<std::size_t>(std::max(n, 0)));
  // 64-bit: n(n + 1)/2 passes the 32-bit range above 65,535 periods.
  const std::int64_t digits = (std::int64_t{n} + std::int64_t{n} * n) / 2;
  // For example, factor 2 and n = 5 give 0.4; with no periods the rate is 0, which avoids dividing
  // by zero.
  const Extended rate = n > 0 ? static_cast<Extended>(terms.factor) / n : 0;
  Extended value = ov;
  for (std::int32_t i = 1; i <= n; ++i) {
    Extended charge = 0;
    switch (method) {
      case DepreciationMethod::StraightLine:
        // Cost less salvage split evenly; for example, 1000 and 100 over 3 periods give 300 a
        // period.
        charge = (ov - cv) / n;
        break;
      case DepreciationMethod::DecliningBalance:
        // Uses the typed rate on the remaining value and ignores the closing value, so the balance
        // never reaches zero.
        charge = value * static_cast<Extended>(terms.rate);
        break;
      case DepreciationMethod::SumOfDigits:
        // Year i takes (n - i + 1)/digits; for example, n = 3 gives 3/6, 2/6 and 1/6.
        charge = (ov - cv) * static_cast<Extended>(n - i + 1) / static_cast<Extended>(digits);
        break;
      case DepreciationMethod::DoubleDecliningBalance: {
        // Example: 1000, closing 0, n = 5, factor 2 charge 400, 240 and 144. In year 4 the value
        // is 216, so 86.4 by the declining rate against 108 straight line over two years; with the
        // switch on, 108 is taken.
        charge = value * rate;
        // Straight line over the years left, from this one on, once it writes off more.
        if (terms.switchToStraightLine) charge = std::max(charge, (value - cv) / (n - i + 1));
        // The value stops at the closing value.
        charge = std::clamp(charge, Extended{0}, std::max(value - cv, Extended{0}));
        break;
      }
      // FiscalCharges returns for these two methods before calling here, so these charges stay 0.
      case DepreciationMethod::UnitsOfProduction:
      case DepreciationMethod::Macrs:
        break;
    }
    // value is the book value after each year, which the balance methods use for the next charge.
    value -= charge;
    charges.push_back(charge);
  }
  return charges;
}

// The charge of each fiscal year, at full precision.
std::vector<Extended> FiscalCharges(DepreciationMethod method, const DepreciationTerms& terms) {
  // Each period gets the depreciable base times its share of the total units (totalUnits > 0 is
  // checked first); for example, base 900 and 300 of 1000 units give 270.
  if (method == DepreciationMethod::UnitsOfProduction) {
    std::vector<Extended> charges;
    charges.reserve(terms.units.size());
    const Extended base = static_cast<Extended>(terms.originalValue) - terms.closingValue;
    for (double u : terms.units) charges.push_back(base * u / terms.totalUnits);
    return charges;
  }
  // The tax schedule applies its shares to the full original value; salvage plays no part.
  if (method == DepreciationMethod::Macrs) {
    std::vector<Extended> charges =
        MacrsRates(terms.recoveryYears, terms.convention, terms.firstMonth);
    for (Extended& c : charges) c *= terms.originalValue;
    return charges;
  }
  std::vector<Extended> life = LifeCharges(method, terms);
  if (terms.firstMonth <= 1 || life.empty()) return life;
  // Each year of the asset's life straddles two fiscal years: its first months fall in one,
  // the rest in the next.
  const Extended first = FirstYearShare(terms);
  // The fiscal years are one more than the life years. Example: life [400, 240] with firstMonth 4
  // (0.75) gives [300, 100 + 180 = 280, 60], which still adds up to 640.
  std::vector<Extended> fiscal(life.size() + 1, 0);
  for (std::size_t k = 0; k < life.size(); ++k) {
    fiscal[k] += first * life[k];
    fiscal[k + 1] += (1 - first) * life[k];
  }
  return fiscal;
}

}  // namespace

bool IsMacrsRealProperty(double recoveryYears) {
  // Of the listed classes, only 27.5 and 39 are above 20.
  return recoveryYears > 20;
}

bool DepreciationUsesRate(DepreciationMethod method) {
  return method == DepreciationMethod::StraightLine ||
         method == DepreciationMethod::DecliningBalance;
}

bool DepreciationShowsRate(DepreciationMethod method) {
  return DepreciationUsesRate(method) || method == DepreciationMethod::DoubleDecliningBalance;
}

bool DepreciationShowsMonth(DepreciationMethod method, const DepreciationTerms& terms) {
  if (method == DepreciationMethod::UnitsOfProduction) return false;
  // The mid-quarter and mid-month conventions depend on the month even when it is 1, so they show
  // it.
  return terms.firstMonth != 1 ||
         (method == DepreciationMethod::Macrs && terms.convention != MacrsConvention::HalfYear);
}

bool DepreciationShowsFactor(DepreciationMethod method, const DepreciationTerms& terms) {
  return method == DepreciationMethod::DoubleDecliningBalance &&
         (terms.factor != kDoubleDecliningFactor || terms.switchToStraightLine);
}

String MacrsClassText(double recoveryYears) {
  return FloatToTrimmedText(recoveryYears, 1) + u" years";
}

String MacrsConventionText(MacrsConvention convention) {
  switch (convention) {
    case MacrsConvention::MidQuarter:
      return u"Mid-Quarter";
    case MacrsConvention::MidMonth:
      return u"Mid-Month";
    case MacrsConvention::HalfYear:
      break;
  }
  // HalfYear and any value outside the listed ones give "Half-Year".
  return u"Half-Year";
}

std::vector<double> ReadUnitsList(const String& text) {
  std::vector<double> units;
  std::size_t at = 0;
  while (at < text.size()) {
    // A CR LF pair or repeated separators produce empty items, which are skipped below.
    std::size_t end = text.find_first_of(u";\r\n", at);
    if (end == String::npos) end = text.size();
    const String item = TrimText(text.substr(at, end - at));
    at = end + 1;
    if (item.empty()) continue;
    Extended value = 0;
    bool read = false;
    // A false return and an EConvertError both end in the same error naming the item.
    try {
      read = ParseFloatText(item, value);
    } catch (const EConvertError&) {
      read = false;
    }
    if (!read) throw Error("Units per Period: '" + ToUtf8(item) + "' is not a number");
    units.push_back(static_cast<double>(value));
  }
  return units;
}

std::optional<Extended> StraightLineRate(const DepreciationTerms& terms) {
  // Example: 1000, closing 100 and 3 periods give 900 / 3 / 1000 = 0.3.
  if (FloatIsZero(terms.originalValue)) return std::nullopt;
  return FloatChecked([&] {
    return static_cast<Extended>((terms.originalValue - terms.closingValue) /
                                 static_cast<double>(terms.periods) / terms.originalValue);
  });
}

std::optional<Extended> DoubleDecliningRate(const DepreciationTerms& terms) {
  if (terms.periods < 1) return std::nullopt;
  return static_cast<Extended>(terms.factor) / static_cast<Extended>(terms.periods);
}

Extended DecliningBalanceClosingValue(const DepreciationTerms& terms) {
  // (1 - rate)^periods of the original value remains; for example, rate 0.2 over 3 periods leaves
  // 0.512, or 512 of 1000.
  const Extended factor =
      XtoY(1 - static_cast<Extended>(terms.rate), static_cast<Extended>(terms.periods));
  return FloatChecked([&] { return terms.originalValue * factor; });
}

void CheckDepreciationTerms(DepreciationMethod method, const DepreciationTerms& terms) {
  if (terms.firstMonth < 1 || terms.firstMonth > 12) {
    throw Error("Month in Service must be from 1 to 12");
  }
  if (UsesClosingValue(method) &&
      (terms.closingValue < 0 || terms.closingValue > terms.originalValue)) {
    throw Error("Closing Value must be from 0 to the Original Value (" +
                ToUtf8(FloatToGroupedText(terms.originalValue, 2, false)) + ")");
  }
  if (method == DepreciationMethod::DoubleDecliningBalance && !(terms.factor > 0)) {
    throw Error("Factor must be greater than 0");
  }
  if (method == DepreciationMethod::Macrs) {
    const bool real = IsMacrsRealProperty(terms.recoveryYears);
    // Real property must use mid-month, and only real property may; a mismatch either way throws.
    if (real != (terms.convention == MacrsConvention::MidMonth)) {
      throw Error(real ? "Real property takes the mid-month convention"
                       : "The mid-month convention is for real property (27.5 or 39 years)");
    }
  }
  if (method != DepreciationMethod::UnitsOfProduction) return;
  if (!(terms.totalUnits > 0)) throw Error("Total Units must be greater than 0");
  if (terms.units.empty()) throw Error("Units per Period: type the units of each period");
  if (terms.units.size() > 100000) throw Error("Units per Period: at most 100,000 periods");
  Extended sum = 0;
  for (double u : terms.units) {
    // The negated test also rejects NaN.
    if (!(u >= 0)) throw Error("Units per Period cannot be negative");
    sum += u;
  }
  // Units read from text carry a decimal fraction each; a sum within a millionth of a unit is
  // the total typed.
  const Extended off = sum - static_cast<Extended>(terms.totalUnits);
  if (std::fabs(off) > 1e-6L) {
    throw Error("Units per Period add up to " + UnitsText(sum) + ", " + UnitsText(std::fabs(off)) +
                (off > 0 ? " more" : " less") + " than the Total Units (" +
                UnitsText(terms.totalUnits) + ")");
  }
}

std::int64_t DepreciationYears(DepreciationMethod method, const DepreciationTerms& terms) {
  switch (method) {
    case DepreciationMethod::UnitsOfProduction:
      return static_cast<std::int64_t>(terms.units.size());
    case DepreciationMethod::Macrs:
      return static_cast<std::int64_t>(
          MacrsRates(terms.recoveryYears, terms.convention, terms.firstMonth).size());
    default:
      if (terms.periods <= 0) return 0;
      // The extra year matches the one FiscalCharges adds when service starts after month 1; for
      // example, 5 periods from month 4 give 6.
      return terms.periods + (terms.firstMonth > 1 ? 1 : 0);
  }
}

DepreciationFigures DepreciationDerivedFigures(DepreciationMethod method,
                                               const DepreciationTerms& terms) {
  // Checks first, so FiscalCharges only sees terms that passed, such as totalUnits > 0.
  CheckDepreciationTerms(method, terms);
  DepreciationFigures f;
  f.amount = FloatChecked([&] {
    if (method == DepreciationMethod::DoubleDecliningBalance ||
        method == DepreciationMethod::Macrs) {
      // What the schedule writes off: declining balance may stop above the closing value.
      Extended sum = 0;
      for (Extended c : FiscalCharges(method, terms)) sum += c;
      return sum;
    }
    if (method == DepreciationMethod::DecliningBalance) {
      // What the typed rate removes over the periods, not cost less salvage.
      return terms.originalValue - DecliningBalanceClosingValue(terms);
    }
    return static_cast<Extended>(terms.originalValue - terms.closingValue);
  });
  f.originalShare = ShareOf(f.amount, terms.originalValue);
  return f;
}

Schedule DepreciationSchedule(DepreciationMethod method, const DepreciationTerms& terms) {
  Schedule s({u"Period", u"Current Value", u"Depreciation", u"Cumulative Depreciation"});
  // This returns before CheckDepreciationTerms, so an empty units list gives a schedule of headers
  // only rather than an error.
  if (DepreciationYears(method, terms) <= 0) return s;
  CheckDepreciationTerms(method, terms);
  const std::vector<Extended> charges = FiscalCharges(method, terms);
  const double ov = terms.originalValue;

  s.Reserve(static_cast<int>(charges.size()) + 2);
  const int opening = s.AddRow();
  s.SetText(opening, 0, u"Opening");
  s.SetMoney(opening, 1, ov);

  // Example: three charges of 100/3 round the running total to 33.33, 66.67 and 100.00, so the
  // charges shown are 33.33, 33.34 and 33.33, adding up to 100.00.
  Extended exact = 0;      // accumulated at full precision
  std::int64_t cents = 0;  // accumulated, rounded once to the cent
  std::int64_t lastCents = 0;
  for (std::size_t k = 0; k < charges.size(); ++k) {
    exact += charges[k];
    // Rounds half to even and throws on a total too large for 64 bits.
    cents = RoundToInt64(exact * 100);
    const double cumulative = static_cast<double>(cents) / 100;
    const int row = s.AddRow();
    s.SetInteger(row, 0, static_cast<std::int64_t>(k) + 1);
    s.SetMoney(row, 1, ov - cumulative);
    s.SetMoney(row, 2, static_cast<double>(cents - lastCents) / 100);
    s.SetMoney(row, 3, cumulative);
    lastCents = cents;
  }

  const int closing = s.AddRow();
  s.SetText(closing, 0, u"Closing");
  // Taken from the last running total, so the closing row matches the final cumulative cell.
  s.SetMoney(closing, 1, ov - static_cast<double>(cents) / 100);
  s.SetMoney(closing, 2, static_cast<double>(cents) / 100);
  return s;
}

}  // namespace numora
