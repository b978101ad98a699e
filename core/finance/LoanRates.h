#pragma once

// What a loan's schedule follows beyond one fixed rate: changes of the rate from a period on,
// interest-only periods at the start, and the calendar dates of its payments.

#include <vector>

#include "core/Types.h"

namespace numora {

// What a change of the rate does to the loan.
enum class RateChangeEffect {
  PaymentFollows = 0,  // the payment is recomputed to repay the balance over the periods left
  TermFollows = 1      // the payment stays and the loan ends when it is repaid
};

struct RateChange {
  int period = 0;         // in force from this period on
  double yearlyRate = 0;  // as the user gave it, a fraction: 0.05 is 5 %
  double rate = 0;        // the same per period, as the schedule charges it
};

struct LoanRateChanges {
  std::vector<RateChange> changes;  // in period order, each period once
  RateChangeEffect effect = RateChangeEffect::PaymentFollows;
  // The first periods pay only their interest; the repayments start after them.
  int interestOnly = 0;
  // The yearly rate before the first change, for the schedule's rate column.
  double baseYearlyRate = 0;

  bool Any() const { return !changes.empty() || interestOnly > 0; }
};

// A period of a rate change as typed: a whole number from 1 to `periods`.
int ReadRateChangePeriod(const String& text, int periods);
// A yearly rate as typed, with or without "%": a fraction of zero or more.
double ReadRateChangeRate(const String& text);
// The changes in period order; throws Error when a period is outside 1 to `periods` or is
// listed twice.
std::vector<RateChange> OrderedRateChanges(std::vector<RateChange> changes, int periods);

// The dates of a loan's payments, counted from the first one: by calendar months for 1, 2, 4
// and 12 periods a year (on the last day of each month when the first payment is on the last
// day of its month; otherwise a day a month lacks becomes its last day), by 14 and 7 days for
// 26 and 52.
class PaymentDates {
 public:
  // Throws Error for any other number of periods a year.
  PaymentDates(DateValue firstPayment, int periodsPerYear);
  static bool Supports(int periodsPerYear);
  static const char* const kUnsupportedMessage;

  // The date of the payment of `period` (1 is the first); throws Error past the year 9999.
  DateValue At(int period) const;

 private:
  DateValue fFirst = 0;
  int fMonths = 0;  // months between payments, or
  int fDays = 0;    // days between them
  bool fMonthEnd = false;
};

}  // namespace numora
