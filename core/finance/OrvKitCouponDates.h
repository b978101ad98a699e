#pragma once

// Day counts by basis and a bond's coupon dates around a settlement date. DaysBetween and
// Days360 come from the date unit.

#include <cstdint>

#include "core/Types.h"
#include "core/dates/OrvKitDateTime.h"

namespace numora {

// Frequency codes: 0 annual, 1 half-yearly, 2 quarterly; any other code counts as annual.
// Basis codes: 0 US 30/360, 1 actual/actual, 2 actual/360, 3 actual/365, 4 European 30/360;
// any other code gives 0 from every day count.

std::int32_t DaysByBasis(std::uint8_t basis, DateValue a, DateValue b);

// Coupon dates are the maturity date less whole coupon periods, each counted from the
// maturity date, on the last day of the month when the maturity date is. Every function
// gives 0 when the settlement date is after the maturity date.
DateValue PreviousCouponDate(std::uint8_t frequency, DateValue maturity, DateValue settlement);
DateValue NextCouponDate(std::uint8_t frequency, DateValue maturity, DateValue settlement);
int NumberOfCoupons(std::uint8_t frequency, DateValue maturity, DateValue settlement);
double CouponPeriodDays(std::uint8_t frequency, std::uint8_t basis, DateValue maturity,
                        DateValue settlement);
double DaysSincePreviousCoupon(std::uint8_t frequency, std::uint8_t basis, DateValue maturity,
                               DateValue settlement);
double DaysToNextCoupon(std::uint8_t frequency, std::uint8_t basis, DateValue maturity,
                        DateValue settlement);

}  // namespace numora
