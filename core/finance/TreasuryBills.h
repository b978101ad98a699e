#pragma once

// Treasury bills: quoted by a discount rate on a 360-day year, priced per 100 of face value,
// settled at most a year before maturity.

#include "core/Types.h"

namespace numora {

struct TBillFigures {
  int days = 0;  // DSM, actual days from settlement to maturity
  Extended discountRate = 0;
  Extended price = 0;  // per 100
  // Simple interest on a 365-day year up to 182 days; beyond, the yield of a half-yearly
  // coupon bond bought at the price, from the quadratic the Treasury publishes.
  Extended bondEquivalentYield = 0;
  Extended moneyMarketYield = 0;  // simple interest on a 360-day year
};

// Refuse a settlement on or after the maturity, a maturity more than a year after the
// settlement, a discount of 100 % or more or one that leaves no price, and a price of 0 or
// below.
TBillFigures TBillFromDiscount(DateValue settlement, DateValue maturity, Extended discountRate);
TBillFigures TBillFromPrice(DateValue settlement, DateValue maturity, Extended price);

}  // namespace numora
