#pragma once

#include "core/finance/OrvKitCouponDates.h"
#include "core/finance/Schedule.h"

namespace numora {

// The coupon dates from the one before the settlement date to the maturity date, in date
// order, each with its days from the settlement by the basis: the prior coupon, the
// settlement, the next coupon, the later coupons and the maturity (columns "Date", "Days from
// Settlement", "Details"). A missing coupon date (settlement after maturity) is an empty cell.
Schedule CouponDatesSchedule(CouponFrequency frequency, DayCountBasis basis, DateValue maturity,
                             DateValue settlement);

}  // namespace numora
