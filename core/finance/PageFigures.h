#pragma once

#include <optional>

#include "core/Types.h"

namespace numora {

// Figures the calculation pages derive from their fields. An empty result means the field
// is cleared.

// amount / base, or nothing when the base is zero.
std::optional<Extended> ShareOf(Extended amount, Extended base);

// The effective yearly rate of a nominal yearly rate, or nothing below one period a year.
std::optional<Extended> AnnualPercentageRate(Extended ratePerAnnum, int periodsPerYear);

// The rate per period equivalent to a yearly rate compounded `compoundsPerYear` times a year
// when paid `periodsPerYear` times: (1 + j/m)^(m/p) - 1. Equal counts give j/p exactly.
Extended PeriodicRate(Extended ratePerAnnum, int periodsPerYear, int compoundsPerYear);
// The yearly rate, compounded `compoundsPerYear` times, that the rate per period comes from.
Extended NominalRate(Extended ratePerPeriod, int periodsPerYear, int compoundsPerYear);

}  // namespace numora
