#pragma once

// Bonds whose first or last coupon period is irregular, short or long. The odd period is cut
// into quasi-coupon periods, the regular periods it would hold, and each counts its days over
// its own regular length: the accrued interest, the odd coupon and, in the last period, the
// discounting sum a fraction per quasi period.

#include "core/finance/BondCalc.h"

namespace numora {

// Interest accrues from the issue date; the first coupon falls on `firstCoupon`, which must
// be a coupon date counted back from the maturity date.
struct OddFirstTerms {
  BondTerms bond;
  DateValue issue = 0;
  DateValue firstCoupon = 0;
};

// Regular coupons up to `lastCoupon`, then one odd period to the maturity date.
struct OddLastTerms {
  BondTerms bond;
  DateValue lastCoupon = 0;
};

// Settled in the odd first period, the first coupon C (sum of DC/NL over the quasi periods)
// and every later one are discounted at (1 + y/f) to the power of their whole and fractional
// periods from settlement. Settled on or after the first coupon, the bond is a regular one.
// Refuse a settlement before the issue, an issue on or after the first coupon, a first
// coupon after the maturity or off its coupon dates.
BondFigures OddFirstFromYield(const OddFirstTerms& terms, Extended yield);
BondFigures OddFirstFromPrice(const OddFirstTerms& terms, Extended cleanPrice);

// Settled in the odd last period: the redemption and the odd coupon over
// 1 + (y/f) (sum of DSC/NL). Settled before the last coupon, that value at the last coupon date
// is redeemed there as a regular bond's is, so the price meets the odd period's at its start.
// Refuse a last coupon on or after the maturity.
BondFigures OddLastFromYield(const OddLastTerms& terms, Extended yield);
BondFigures OddLastFromPrice(const OddLastTerms& terms, Extended cleanPrice);

}  // namespace numora
