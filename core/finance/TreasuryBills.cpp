#include "core/finance/TreasuryBills.h"

#include <cmath>

#include "core/Error.h"
#include "core/dates/OrvKitDateTime.h"
#include "core/finance/BondCalc.h"
#include "core/finance/DiscountSecurities.h"

namespace numora {

namespace {

int BillDays(DateValue settlement, DateValue maturity) {
  const DateValue s = std::trunc(settlement);
  const DateValue m = std::trunc(maturity);
  CheckSettlement(s, m);
  if (m > AddYears(1, s))
    throw EMathError("Maturity Date must be within a year of the Settlement Date");
  return DaysBetween(m, s);
}

TBillFigures Figures(int days, Extended discountRate, Extended price) {
  TBillFigures f;
  f.days = days;
  f.discountRate = discountRate;
  f.price = price;
  const Extended t = days;
  f.moneyMarketYield = (100 - price) / price * 360 / t;
  if (days <= 182) {
    f.bondEquivalentYield = (100 - price) / price * 365 / t;
  } else {
    // A half-yearly bond held t days: P (1 + y/2)(1 + (t/365 - 1/2) y) = 100, that is
    // (a/2) y^2 + b y + c = 0. Its root (sqrt(b^2 - 2ac) - b) / a is taken in the form that
    // loses no digits when the root is near b; c < 1 keeps the square root real.
    const Extended a = t / 365 - 0.5L;
    const Extended b = t / 365;
    const Extended c = 1 - 100 / price;
    f.bondEquivalentYield = -2 * c / (b + std::sqrt(b * b - 2 * a * c));
  }
  return f;
}

}  // namespace

TBillFigures TBillFromDiscount(DateValue settlement, DateValue maturity, Extended discountRate) {
  const int days = BillDays(settlement, maturity);
  CheckDiscount(discountRate);
  const Extended price = 100 * (1 - discountRate * days / 360);
  if (!(price > 0)) throw EMathError("Discount Rate is too high: the price would be 0 or below");
  return Figures(days, discountRate, price);
}

TBillFigures TBillFromPrice(DateValue settlement, DateValue maturity, Extended price) {
  const int days = BillDays(settlement, maturity);
  CheckPrice(price);
  return Figures(days, (100 - price) / 100 * 360 / days, price);
}

}  // namespace numora
