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

// Whether the method reads the rate field (the others disable it).
bool DepreciationUsesRate(DepreciationMethod method);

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
