#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "core/Types.h"
#include "core/finance/Schedule.h"

namespace numora {

// The Depreciation page's methods, in the order of its choices.
enum class DepreciationMethod {
  StraightLine = 0,
  DecliningBalance = 1,
  SumOfDigits = 2,
  DoubleDecliningBalance = 3,
  UnitsOfProduction = 4,
  Macrs = 5
};

// How the tax schedule counts the year an asset is placed in service: half a year, from the
// middle of its quarter, or from the middle of its month (real property only).
enum class MacrsConvention { HalfYear = 0, MidQuarter = 1, MidMonth = 2 };

// The recovery classes in years; 27.5 and 39 are real property, written off straight line.
inline constexpr double kMacrsClasses[] = {3, 5, 7, 10, 15, 20, 27.5, 39};
bool IsMacrsRealProperty(double recoveryYears);

struct DepreciationTerms {
  double originalValue = 0;
  double closingValue = 0;
  double rate = 0;  // fraction of the value written off per period
  std::int64_t periods = 0;
  // The month of the first fiscal year the asset is placed in service: from 2 on, the first
  // and the last year are partial and the schedule has a year more.
  int firstMonth = 1;
  // Double declining balance: the multiple of the straight-line rate (1.5 for 150 %), and
  // whether it turns to straight line once that writes off more.
  double factor = 2;
  bool switchToStraightLine = false;
  // Units of production: the units of each period and the units of the whole life.
  std::vector<double> units{};
  double totalUnits = 0;
  // The tax schedule: the recovery class in years and its convention; the quarter or month
  // comes from firstMonth.
  double recoveryYears = 7;
  MacrsConvention convention = MacrsConvention::HalfYear;
};

// Whether the method reads the rate field (the others disable it or fill it).
bool DepreciationUsesRate(DepreciationMethod method);
// Whether the method has a rate per period to show (typed, or the one it applies).
bool DepreciationShowsRate(DepreciationMethod method);
// Whether the month in service changes the figures and so is copied and logged: from a later
// month than the first, except for units, and for the tax schedule's conventions that count
// it.
bool DepreciationShowsMonth(DepreciationMethod method, const DepreciationTerms& terms);
// Whether declining balance goes beyond the plain double declining balance, with another
// factor or the switch, and so copies and logs them.
bool DepreciationShowsFactor(DepreciationMethod method, const DepreciationTerms& terms);
// "7 years", "27.5 years"; "Half-Year", "Mid-Quarter", "Mid-Month".
String MacrsClassText(double recoveryYears);
String MacrsConventionText(MacrsConvention convention);
// The units of each period as typed: numbers in the regional format separated by ";" or line
// breaks. Throws Error naming the field for text that is not a number.
std::vector<double> ReadUnitsList(const String& text);

// Double declining balance writes off twice the straight-line rate of what is left.
inline constexpr double kDoubleDecliningFactor = 2;
// The rate double declining balance applies each period, factor / periods; none without
// periods.
std::optional<Extended> DoubleDecliningRate(const DepreciationTerms& terms);

// The share of the original value written off each period; none when that value is zero.
std::optional<Extended> StraightLineRate(const DepreciationTerms& terms);

// What is left after every period took its rate off the value before it.
Extended DecliningBalanceClosingValue(const DepreciationTerms& terms);

// Throws Error naming the field and what it may hold when the terms cannot be written off by
// the method: a month outside 1 to 12, a closing value outside 0 to the original value, a
// factor not above zero, units that do not add up to the total.
void CheckDepreciationTerms(DepreciationMethod method, const DepreciationTerms& terms);

// The number of rows between "Opening" and "Closing": the fiscal years (or periods) written
// off.
std::int64_t DepreciationYears(DepreciationMethod method, const DepreciationTerms& terms);

// The share of the basis the tax schedule writes off in each year, at full precision; they
// add up to 1. `firstMonth` gives the quarter (mid-quarter) or the month (mid-month).
std::vector<Extended> MacrsRates(double recoveryYears, MacrsConvention convention, int firstMonth);

struct DepreciationFigures {
  Extended amount = 0;                    // total depreciation
  std::optional<Extended> originalShare;  // of the original value; none when that is zero
};

// The amount the schedule writes off (cost less salvage, except where declining balance stops
// short of it) and its share of the original value.
DepreciationFigures DepreciationDerivedFigures(DepreciationMethod method,
                                               const DepreciationTerms& terms);

// The value year by year: an "Opening" row, one row per year (year, book value, depreciation,
// accumulated depreciation) and a "Closing" row. The accumulated depreciation is rounded to
// the cent from its full-precision value and each year's charge is the step between two of
// those, so the charges add up to the total to the cent. No rows without periods.
Schedule DepreciationSchedule(DepreciationMethod method, const DepreciationTerms& terms);

}  // namespace numora
