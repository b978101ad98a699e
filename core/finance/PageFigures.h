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

}  // namespace numora
