#pragma once

#include <optional>
#include <vector>

#include "core/finance/LoanExtras.h"
#include "core/finance/LoanRates.h"
#include "core/finance/PaymentTiming.h"
#include "core/finance/Schedule.h"

namespace numora {

struct LoanScheduleTerms {
  double payment = 0;
  double rate = 0;  // fraction per period
  double presentValue = 0;
  int periods = 0;
  PaymentTiming timing = PaymentTiming::EndOfPeriod;
};

// The loan as the borrower repays it, with what the user asked for beyond the level payment.
struct LoanRepaymentTerms : LoanScheduleTerms {
  LoanRepaymentTerms() = default;
  explicit LoanRepaymentTerms(const LoanScheduleTerms& plain) : LoanScheduleTerms(plain) {}

  LoanExtras extras;
  // Every amount rounded to the cent, half to even.
  bool roundToCent = false;
  // The balance the last payment leaves.
  double futureValue = 0;
  // A payment recomputed after an extra or a change of rate is rounded to these decimals, as
  // its field shows it.
  int decimals = 2;
  LoanRateChanges rates;
  // The date of the first payment; without one the rows carry no dates.
  std::optional<DateValue> firstPayment;
  int periodsPerYear = 12;
};

// What the schedule comes to, without its rows, so that the page's figures are the
// schedule's own.
struct LoanScheduleTotals {
  double interest = 0;        // the interest of all periods
  double closingBalance = 0;  // the balance after the last period
  // The payment does not cover the interest: every period leaves more owing than the last.
  bool balanceGrows = false;
  int periodsRun = 0;        // the periods until the loan ended
  double paid = 0;           // every payment, extras excluded
  double extraPaid = 0;      // every extra
  double lastPayment = 0;    // the payment of the last period
  double paymentBefore = 0;  // the payment of the period before it (0 with one period)
};

LoanScheduleTotals LoanScheduleSums(const LoanScheduleTerms& terms);
LoanScheduleTotals LoanScheduleSums(const LoanRepaymentTerms& terms);

// The repayment schedule: an "Opening" row, one row per period (period, -payment, cumulative
// -payment, interest, cumulative interest, balance) and a "Total" row. Payments are shown
// negative, interest and balances positive. As a lender settles a loan, no payment exceeds
// what is owed, the loan ends in the period that repays it, and the last period's payment is
// the balance plus its interest, less the future value: the schedule ends at the future
// value. With extras an "Extra" column follows the payment and the cumulative payment
// includes them. With a first payment date a "Date" column follows the period; with rate
// changes a "Yearly Rate %" column ends the row.
//
// At a change of rate the payment is recomputed to repay the balance over the periods left
// (rounded as a payment recomputed after an extra), or it stays and the loan ends in the period
// that repays it. Interest-only periods pay just their interest; the repayments after them
// start the same way as after a change.
Schedule LoanSchedule(const LoanScheduleTerms& terms);
Schedule LoanSchedule(const LoanRepaymentTerms& terms);

// The term that follows the rate ends at this period at the latest, settling what is left.
constexpr int kLongestTerm = 100000;

// A calendar year of a dated schedule. Payments and extras are negative, as the schedule
// shows them; the principal is what they repaid beyond the interest.
struct LoanYearRow {
  int year = 0;
  double payments = 0, principal = 0, interest = 0, extras = 0;
  double balance = 0;  // at the year's end
};
// One row per calendar year of the payment dates; none without a first payment date.
std::vector<LoanYearRow> LoanYearTotals(const LoanRepaymentTerms& terms);
// "Year", "Payments", "Principal", "Interest", "Extras", "Balance": a row per year and a
// "Total" row that is the schedule's own.
Schedule LoanYearSchedule(const LoanRepaymentTerms& terms);

// What the extras save against the same loan without them.
struct LoanSavings {
  double interest = 0;
  int periods = 0;
};
LoanSavings LoanExtrasSavings(const LoanRepaymentTerms& terms);

// What a change of the rate or the end of the interest-only periods does to the payments, for
// the figures shown beside the schedule.
struct LoanPaymentStep {
  int period = 0;         // the payment holds from this period on
  double payment = 0;     // as the schedule charges it
  double yearlyRate = 0;  // the rate in force
};
struct LoanPaymentPlan {
  // The first payment and each different one after a change, in period order; the last
  // period's settling payment is not among them.
  std::vector<LoanPaymentStep> steps;
  int periodsRun = 0;      // the term reached
  double lastPayment = 0;  // of the last period
  // The first period whose payment does not cover its interest, or 0: from there the balance
  // grows and the last period pays it off as a balloon.
  int growsFrom = 0;
  double growsAtRate = 0;  // the yearly rate in force there
};
LoanPaymentPlan LoanPaymentSteps(const LoanRepaymentTerms& terms);

}  // namespace numora
