#pragma once

#include <cstdint>
#include <optional>

#include "core/Types.h"
#include "core/finance/Schedule.h"

namespace numora {

// The Depreciation page's methods, in the order of its choices.
enum class DepreciationMethod {
  StraightLine = 0,
  DecliningBalance = 1,
  SumOfDigits = 2,
  DoubleDecliningBalance = 3
};

struct DepreciationTerms {
  double originalValue = 0;
  double closingValue = 0;
  double rate = 0;  // fraction of the value written off per period
  std::int64_t periods = 0;
};

// Whether the method reads the rate field (the others disable it or fill it).
bool DepreciationUsesRate(DepreciationMethod method);

// Double declining balance writes off twice the straight-line rate of what is left.
inline constexpr double kDoubleDecliningFactor = 2;
// The rate double declining balance applies each period, 2 / periods; none without periods.
std::optional<Extended> DoubleDecliningRate(const DepreciationTerms& terms);

// The share of the original value written off each period; none when that value is zero.
std::optional<Extended> StraightLineRate(const DepreciationTerms& terms);

// What is left after every period took its rate off the value before it.
Extended DecliningBalanceClosingValue(const DepreciationTerms& terms);

struct DepreciationFigures {
  Extended amount = 0;                    // total depreciation
  std::optional<Extended> originalShare;  // of the original value; none when that is zero
};

DepreciationFigures DepreciationDerivedFigures(const DepreciationTerms& terms);

// The value period by period: an "Opening" row, one row per period (period, current value,
// depreciation, cumulative depreciation) and a "Closing" row. No rows without periods.
Schedule DepreciationSchedule(DepreciationMethod method, const DepreciationTerms& terms);

}  // namespace numora
