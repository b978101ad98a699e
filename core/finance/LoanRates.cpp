/*
 * Reads typed rate changes, orders and checks them, and builds payment dates. PaymentDates is set
 * once from the first payment date and a supported frequency. It stores either a step in days for
 * weekly and fortnightly payments, or a step in months with a flag for dates on a month end. At
 * counts each date from the first instead of from the one before.
 */
#include "core/finance/LoanRates.h"

#include <algorithm>
#include <cmath>

#include "core/Error.h"
#include "core/dates/OrvKitDateTime.h"
#include "core/text/FieldText.h"
#include "core/text/OrvKitConvert.h"

namespace numora {

int ReadRateChangePeriod(const String& text, int periods) {
  const String trimmed = TrimText(text);
  // Text that is not a number reads as 0 and fails the range check.
  const std::int32_t period = TextToIntDef(trimmed, 0);
  if (period < 1 || period > periods) {
    throw EConvertError(ToUtf8(OutOfRangeText(trimmed, u"a period", 1, periods)));
  }
  return period;
}

double ReadRateChangeRate(const String& text) {
  String number;
  // Percent signs are dropped wherever they appear, so "5%" and "5" both read as 5, which the
  // return turns into 0.05.
  for (char16_t c : text) {
    if (c != u'%') number += c;
  }
  const String trimmed = TrimText(number);
  Extended value = 0;
  bool ok = false;
  try {
    // Text holding nothing but a percent sign is empty here and is refused.
    ok = !trimmed.empty() && ParseFloatText(trimmed, value);
  } catch (const EConvertError&) {
    ok = false;
  }
  if (!ok || !std::isfinite(static_cast<double>(value))) {
    throw EConvertError("'" + ToUtf8(TrimText(text)) + "' is not a valid rate");
  }
  if (value < 0) throw Error("A rate cannot be negative");
  return static_cast<double>(value / 100);
}

std::vector<RateChange> OrderedRateChanges(std::vector<RateChange> changes, int periods) {
  // Sorting puts equal periods next to each other, so comparing each change with the one before
  // finds every duplicate.
  std::stable_sort(changes.begin(), changes.end(),
                   [](const RateChange& a, const RateChange& b) { return a.period < b.period; });
  for (std::size_t i = 0; i < changes.size(); ++i) {
    const int p = changes[i].period;
    if (p < 1 || p > periods) {
      throw Error(
          ToUtf8(OutOfRangeText(Int64ToText(p, ConvertOptions{}), u"a period", 1, periods)));
    }
    if (i > 0 && changes[i - 1].period == p) {
      throw Error("Period " + ToUtf8(Int64ToText(p, ConvertOptions{})) + " is listed twice");
    }
  }
  return changes;
}

const char* const PaymentDates::kUnsupportedMessage =
    "Payment dates need 1, 2, 4, 12, 26 or 52 periods per year";

bool PaymentDates::Supports(int periodsPerYear) {
  switch (periodsPerYear) {
    case 1:
    case 2:
    case 4:
    case 12:
    case 26:
    case 52:
      return true;
    default:
      return false;
  }
}

PaymentDates::PaymentDates(DateValue firstPayment, int periodsPerYear)
    : fFirst(std::trunc(firstPayment)) {
  if (!Supports(periodsPerYear)) throw Error(kUnsupportedMessage);
  DateToYMD(fFirst);  // "Invalid Date" for a value that is no date
  if (periodsPerYear == 52 || periodsPerYear == 26) {
    // A 364-day year gives 7 days for 52 periods and 14 days for 26.
    fDays = 364 / periodsPerYear;
  } else {
    // This gives 12, 6, 3 or 1 months for 1, 2, 4 or 12 periods a year.
    fMonths = 12 / periodsPerYear;
    // A first date on the last day of its month keeps every later date on a month end; for
    // example, 30 April leads to 31 May.
    fMonthEnd = fFirst == std::trunc(EndOfMonth(fFirst));
  }
}

DateValue PaymentDates::At(int period) const {
  // Periods below 1 give the first date.
  const int k = std::max(period, 1) - 1;
  try {
    if (fDays > 0) {
      const DateValue d = fFirst + static_cast<double>(k) * fDays;
      // The date is checked here, so a step past the date range throws EConvertError, which is
      // turned into the Error below.
      DateToYMD(d);
      return d;
    }
    // Each date counted from the first, so that a day clipped in a short month comes back.
    const DateValue d = AddMonths(k * fMonths, fFirst);
    return fMonthEnd ? EndOfMonth(d) : d;
  } catch (const EConvertError&) {
    throw Error("The payment dates go beyond the year 9999");
  }
}

}  // namespace numora
