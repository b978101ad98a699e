#pragma once

// Day counts by basis and a bond's coupon dates around a settlement date. DaysBetween and
// Days360 come from the date unit.

#include <cstdint>

#include "core/Types.h"
#include "core/dates/OrvKitDateTime.h"

namespace numora {

// The numbers are the codes the pages' choices give, in their order.
enum class CouponFrequency : std::uint8_t { Annual = 0, HalfYearly = 1, Quarterly = 2 };
enum class DayCountBasis : std::uint8_t {
  US30_360 = 0,
  ActualActual = 1,
  Actual360 = 2,
  Actual365 = 3,
  European30_360 = 4,
};

// Codes from outside, such as a choice's index, enter here: an unknown frequency counts as
// annual; an unknown basis gives 0 from every day count.
CouponFrequency CouponFrequencyFromCode(int code);
DayCountBasis DayCountBasisFromCode(int code);

int CouponsPerYear(CouponFrequency frequency);
std::int32_t DaysByBasis(DayCountBasis basis, DateValue a, DateValue b);

// Coupon dates are the maturity date less whole coupon periods, each counted from the
// maturity date, on the last day of the month when the maturity date is. Every function
// gives 0 when the settlement date is after the maturity date.
DateValue PreviousCouponDate(CouponFrequency frequency, DateValue maturity, DateValue settlement);
DateValue NextCouponDate(CouponFrequency frequency, DateValue maturity, DateValue settlement);
int NumberOfCoupons(CouponFrequency frequency, DateValue maturity, DateValue settlement);
// The coupon date k whole periods before the maturity date (k = 0: the maturity date).
DateValue CouponDateBefore(CouponFrequency frequency, DateValue maturity, int k);
double CouponPeriodDays(CouponFrequency frequency, DayCountBasis basis, DateValue maturity,
                        DateValue settlement);
double DaysSincePreviousCoupon(CouponFrequency frequency, DayCountBasis basis, DateValue maturity,
                               DateValue settlement);
double DaysToNextCoupon(CouponFrequency frequency, DayCountBasis basis, DateValue maturity,
                        DateValue settlement);

}  // namespace numora
