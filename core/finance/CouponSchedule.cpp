/*
 * Builds a three-column schedule of coupon dates around a settlement date. It adds four fixed rows
 * (previous coupon, settlement, next coupon, maturity), then n - 2 more coupon dates counted back
 * from maturity, and sorts them all by date. The stable sort keeps equal dates in the order they
 * were added, so a next coupon that falls on the maturity date stays above the maturity row.
 */
#include "core/finance/CouponSchedule.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace numora {

Schedule CouponDatesSchedule(CouponFrequency f, DayCountBasis b, DateValue maturity,
                             DateValue settlement) {
  // Truncating drops any time of day, so every date and day count below works in whole days.
  const DateValue s = std::trunc(settlement);
  const DateValue m = std::trunc(maturity);
  const int n = NumberOfCoupons(f, m, s);

  struct Row {
    DateValue date;
    std::int64_t days;
    const char16_t* details;
  };
  std::vector<Row> rows;
  // The four fixed rows always fit: the grid grows when fewer than two coupons remain.
  rows.reserve(static_cast<std::size_t>(std::max(4, n + 2)));
  // The previous coupon lies before settlement, so its day count is negated to show as days back
  // from settlement.
  rows.push_back({PreviousCouponDate(f, m, s),
                  -static_cast<std::int64_t>(std::trunc(DaysSincePreviousCoupon(f, b, m, s))),
                  u"Previous Coupon Day"});
  rows.push_back({s, 0, u"Settlement Date"});
  rows.push_back({NextCouponDate(f, m, s),
                  static_cast<std::int64_t>(std::trunc(DaysToNextCoupon(f, b, m, s))),
                  u"Next Coupon Day"});
  rows.push_back({m, DaysByBasis(b, m, s), u"Maturity Date"});
  // Adds n - 2 rows; when n is 2 or fewer the loop adds nothing and only the four fixed rows
  // remain.
  for (int u = 1; u <= n - 2; ++u) {
    const DateValue d = CouponDateBefore(f, m, u);
    rows.push_back({d, DaysByBasis(b, d, s), u"Next Coupon Day"});
  }
  std::stable_sort(rows.begin(), rows.end(),
                   [](const Row& x, const Row& y) { return x.date < y.date; });

  Schedule schedule({u"Date", u"Days from Settlement", u"Details"});
  schedule.Reserve(static_cast<int>(rows.size()));
  for (const Row& r : rows) {
    const int i = schedule.AddRow();
    // Date 0 stands for "no coupon date" and shows empty.
    if (r.date != 0) schedule.SetDate(i, 0, r.date);
    schedule.SetInteger(i, 1, r.days);
    schedule.SetText(i, 2, r.details);
  }
  return schedule;
}

}  // namespace numora
