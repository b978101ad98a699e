#pragma once

#include <cstdint>

namespace numora {

// When in each period a payment falls; the numbers are the codes the annuity formulas use.
enum class PaymentTiming : std::uint8_t { EndOfPeriod = 0, StartOfPeriod = 1 };

}  // namespace numora
