#include "core/finance/OrvKitCouponDates.h"

#include <cmath>

namespace numora {

namespace {

int CouponsPerYear(std::uint8_t frequency) {
  switch (frequency) {
    case 1:
      return 2;
    case 2:
      return 4;
    default:
      return 1;
  }
}

struct CouponSearch {
  bool Valid = false;  // false when the settlement is after the maturity
  DateValue Previous = 0;
  DateValue Next = 0;
  int Count = 0;
};

// Every coupon date is counted back from the maturity date, so a clipped day (31 to 30) does
// not carry over to earlier coupons.
CouponSearch SearchCoupons(std::uint8_t frequency, DateValue maturity, DateValue settlement) {
  CouponSearch result;
  DateToYMD(settlement);  // "Invalid Date" for a value that is no date
  if (settlement > maturity) return result;
  const DateValue s = std::trunc(settlement);
  const DateValue m = std::trunc(maturity);
  const bool endOfMonth = m == std::trunc(EndOfMonth(m));
  const int months = 12 / CouponsPerYear(frequency);
  const auto couponDate = [&](int k) {
    const DateValue d = SubtractMonths(k * months, m);
    return endOfMonth ? EndOfMonth(d) : d;
  };
  int k = 0;
  DateValue d = m;
  while (d >= s) {
    ++k;
    d = couponDate(k);
  }
  result.Valid = true;
  result.Previous = d;
  result.Count = k;
  result.Next = couponDate(k - 1);
  return result;
}

double DayCount(std::uint8_t basis, DateValue later, DateValue earlier) {
  switch (basis) {
    case 0:
      return Days360(false, later, earlier);
    case 1:
    case 2:
    case 3:
      return DaysBetween(later, earlier);
    case 4:
      return Days360(true, later, earlier);
    default:
      return 0;
  }
}

}  // namespace

std::int32_t DaysByBasis(std::uint8_t basis, DateValue a, DateValue b) {
  return static_cast<std::int32_t>(DayCount(basis, a, b));
}

DateValue PreviousCouponDate(std::uint8_t frequency, DateValue maturity, DateValue settlement) {
  return SearchCoupons(frequency, maturity, settlement).Previous;
}

DateValue NextCouponDate(std::uint8_t frequency, DateValue maturity, DateValue settlement) {
  return SearchCoupons(frequency, maturity, settlement).Next;
}

int NumberOfCoupons(std::uint8_t frequency, DateValue maturity, DateValue settlement) {
  return SearchCoupons(frequency, maturity, settlement).Count;
}

double CouponPeriodDays(std::uint8_t frequency, std::uint8_t basis, DateValue maturity,
                        DateValue settlement) {
  const CouponSearch c = SearchCoupons(frequency, maturity, settlement);
  if (!c.Valid) return 0;
  const int perYear = CouponsPerYear(frequency);
  switch (basis) {
    case 1:
      return DaysBetween(c.Next, c.Previous);
    case 0:
    case 2:
    case 4:
      return 360.0 / perYear;
    case 3:
      return 365.0 / perYear;
    default:
      return 0;
  }
}

double DaysSincePreviousCoupon(std::uint8_t frequency, std::uint8_t basis, DateValue maturity,
                               DateValue settlement) {
  const CouponSearch c = SearchCoupons(frequency, maturity, settlement);
  return c.Valid ? DayCount(basis, settlement, c.Previous) : 0;
}

double DaysToNextCoupon(std::uint8_t frequency, std::uint8_t basis, DateValue maturity,
                        DateValue settlement) {
  const CouponSearch c = SearchCoupons(frequency, maturity, settlement);
  return c.Valid ? DayCount(basis, c.Next, settlement) : 0;
}

}  // namespace numora
