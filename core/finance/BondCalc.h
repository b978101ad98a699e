#pragma once

// Price, yield, accrued interest and duration of a bond paying fixed coupons, per 100 of face
// value, on the coupon dates of OrvKitCouponDates.

#include <functional>
#include <vector>

#include "core/Types.h"
#include "core/finance/OrvKitCouponDates.h"
#include "core/finance/Schedule.h"

namespace numora {

struct BondTerms {
  DateValue settlement = 0;
  DateValue maturity = 0;
  double couponRate = 0;    // annual, as a fraction
  double redemption = 100;  // per 100 of face value
  CouponFrequency frequency = CouponFrequency::HalfYearly;
  DayCountBasis basis = DayCountBasis::US30_360;
};

// Where the settlement date falls among the coupons. A settlement on a coupon date starts the
// next period: that coupon goes to the seller, nothing has accrued.
struct BondPeriod {
  DateValue previousCoupon = 0;
  DateValue nextCoupon = 0;
  int couponsRemaining = 0;
  double periodDays = 0;   // E, the days of the coupon period by the basis
  double daysAccrued = 0;  // A, previous coupon to settlement
  double daysToNext = 0;   // DSC, settlement to the next coupon
};

struct BondCashFlow {
  DateValue date = 0;
  Extended amount = 0;  // the coupon, with the redemption on the maturity date
  Extended discountFactor = 0;
  Extended presentValue = 0;
};

struct BondFigures {
  Extended yield = 0;  // annual, as a fraction, compounded at the coupon frequency
  Extended cleanPrice = 0;
  Extended accruedInterest = 0;
  Extended dirtyPrice = 0;        // clean + accrued, the sum of the present values
  Extended macaulayDuration = 0;  // years
  // Macaulay over one period's growth: 1 + y/f, or 1 + (DSC/E)(y/f) in the last period.
  Extended modifiedDuration = 0;
  BondPeriod period;
  std::vector<BondCashFlow> cashFlows;
};

// Refuses (EMathError, the message for the user) a settlement on or after the maturity date,
// a negative coupon rate and a redemption of 0 or below.
BondPeriod BondPeriodOf(const BondTerms& terms);

// The clean price is the present value of the remaining coupons and the redemption less the
// accrued interest. With several coupons to go each is discounted by whole and fractional
// coupon periods, (1 + y/f)^(k - 1 + DSC/E); in the last period by simple interest,
// 1 + (DSC/E)(y/f). A yield at which that discounting breaks down is refused.
BondFigures BondFromYield(const BondTerms& terms, Extended yield);

// The yield whose price is `cleanPrice`: brackets a sign change, refines by Brent's method
// and checks the price it gives; "Yield cannot be found" when no yield gives that price. A
// price of 0 or below is refused.
BondFigures BondFromPrice(const BondTerms& terms, Extended cleanPrice);

// The yield at which a price falling with the yield, `price(y)`, meets `target`, found as
// BondFromPrice finds it; every yield tried is above `lowest` (< 0), where `price` may give
// +infinity. "Yield cannot be found" when none gives the target back.
Extended SolveYield(const std::function<Extended(Extended)>& price, Extended lowest,
                    Extended target);
// "Price must be greater than 0" for a price of 0 or below.
void CheckPrice(Extended price);

// The remaining cash flows, a row each (date, cash flow, discount factor, present value), and a
// "Dirty Price" row with their sum. Discount factors keep kBondFactorDecimals decimals: the
// page's two would not let them be read.
inline constexpr int kBondFactorDecimals = 8;
Schedule BondSchedule(const BondFigures& figures);

}  // namespace numora
