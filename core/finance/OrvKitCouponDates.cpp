/*
 * Finds the coupon dates around a settlement date by stepping back from the maturity date, and
 * counts days between dates by basis. Each public query runs SearchCoupons afresh and reads one of
 * its fields. CouponDateBefore supplies every candidate date, so all dates stay tied to the
 * maturity date's day of month. Outside codes become the enums here; an unknown basis reaches no
 * case and falls through to the 0 returns.
 */
#include "core/finance/OrvKitCouponDates.h"

#include <cmath>

namespace numora {

namespace {

// Holds no basis: every day count gives 0 for it.
constexpr auto kNoBasis = static_cast<DayCountBasis>(0xFF);

// Previous lies strictly before the settlement and Next on or after it, so a settlement on a
// coupon date takes that date as Next; Count is the coupons from Next through maturity.
struct CouponSearch {
  bool Valid = false;  // false when the settlement is after the maturity
  DateValue Previous = 0;
  DateValue Next = 0;
  int Count = 0;
};

// Every coupon date is counted back from the maturity date, so a clipped day (31 to 30) does
// not carry over to earlier coupons.
CouponSearch SearchCoupons(CouponFrequency frequency, DateValue maturity, DateValue settlement) {
  CouponSearch result;
  DateToYMD(settlement);  // "Invalid Date" for a value that is no date
  // An invalid search leaves every field 0, which the public functions return.
  if (settlement > maturity) return result;
  const DateValue s = std::trunc(settlement);
  const DateValue m = std::trunc(maturity);
  const auto couponDate = [&](int k) { return CouponDateBefore(frequency, m, k); };
  int k = 0;
  DateValue d = m;
  // Example: the settlement falls between the first coupon date before maturity and maturity. Then
  // d = m passes, k becomes 1 and d drops below s, giving Previous = that date, Next = m and Count
  // = 1.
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

// Actual/360 and Actual/365 both count actual days here; they differ only in CouponPeriodDays.
double DayCount(DayCountBasis basis, DateValue later, DateValue earlier) {
  switch (basis) {
    case DayCountBasis::US30_360:
      return Days360(Days360Rule::US, later, earlier);
    case DayCountBasis::ActualActual:
    case DayCountBasis::Actual360:
    case DayCountBasis::Actual365:
      return DaysBetween(later, earlier);
    case DayCountBasis::European30_360:
      return Days360(Days360Rule::European, later, earlier);
  }
  return 0;
}

}  // namespace

CouponFrequency CouponFrequencyFromCode(int code) {
  switch (code) {
    case 1:
      return CouponFrequency::HalfYearly;
    case 2:
      return CouponFrequency::Quarterly;
    default:
      return CouponFrequency::Annual;
  }
}

DayCountBasis DayCountBasisFromCode(int code) {
  // The enum values equal the codes 0 to 4, so a cast maps them.
  return code >= 0 && code <= 4 ? static_cast<DayCountBasis>(code) : kNoBasis;
}

int CouponsPerYear(CouponFrequency frequency) {
  switch (frequency) {
    case CouponFrequency::HalfYearly:
      return 2;
    case CouponFrequency::Quarterly:
      return 4;
    case CouponFrequency::Annual:
      break;
  }
  return 1;
}

std::int32_t DaysByBasis(DayCountBasis basis, DateValue a, DateValue b) {
  return static_cast<std::int32_t>(DayCount(basis, a, b));
}

DateValue CouponDateBefore(CouponFrequency frequency, DateValue maturity, int k) {
  const DateValue m = std::trunc(maturity);
  if (k == 0) return m;
  // Each period is 12 / perYear months: half-yearly with k = 3 steps back 18 months.
  const DateValue d = SubtractMonths(k * (12 / CouponsPerYear(frequency)), m);
  // A maturity on its month's last day keeps every coupon date on its month's last day.
  return m == std::trunc(EndOfMonth(m)) ? EndOfMonth(d) : d;
}

DateValue PreviousCouponDate(CouponFrequency frequency, DateValue maturity, DateValue settlement) {
  return SearchCoupons(frequency, maturity, settlement).Previous;
}

DateValue NextCouponDate(CouponFrequency frequency, DateValue maturity, DateValue settlement) {
  return SearchCoupons(frequency, maturity, settlement).Next;
}

int NumberOfCoupons(CouponFrequency frequency, DateValue maturity, DateValue settlement) {
  return SearchCoupons(frequency, maturity, settlement).Count;
}

double CouponPeriodDays(CouponFrequency frequency, DayCountBasis basis, DateValue maturity,
                        DateValue settlement) {
  const CouponSearch c = SearchCoupons(frequency, maturity, settlement);
  if (!c.Valid) return 0;
  const int perYear = CouponsPerYear(frequency);
  switch (basis) {
    case DayCountBasis::ActualActual:
      // Only Actual/Actual uses the true length of the period around settlement; the others fix
      // it, e.g. quarterly 30/360 gives 90.
      return DaysBetween(c.Next, c.Previous);
    case DayCountBasis::US30_360:
    case DayCountBasis::Actual360:
    case DayCountBasis::European30_360:
      return 360.0 / perYear;
    case DayCountBasis::Actual365:
      return 365.0 / perYear;
  }
  return 0;
}

double DaysSincePreviousCoupon(CouponFrequency frequency, DayCountBasis basis, DateValue maturity,
                               DateValue settlement) {
  const CouponSearch c = SearchCoupons(frequency, maturity, settlement);
  return c.Valid ? DayCount(basis, settlement, c.Previous) : 0;
}

double DaysToNextCoupon(CouponFrequency frequency, DayCountBasis basis, DateValue maturity,
                        DateValue settlement) {
  const CouponSearch c = SearchCoupons(frequency, maturity, settlement);
  return c.Valid ? DayCount(basis, c.Next, settlement) : 0;
}

}  // namespace numora
