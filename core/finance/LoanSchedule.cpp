#include "core/finance/LoanSchedule.h"

#include <algorithm>
#include <cmath>

#include "core/text/OrvKitConvert.h"

namespace numora {

namespace {

struct PeriodRow {
  int period;
  double payment, extra, interest, cumInterest, cumPaid, balance;
};

// The walk a lender's statement follows: extras are paid with the payment, no payment or extra
// exceeds what is owed, the loan ends once nothing is owed, and the last period's payment
// settles the balance to the future value. Rounded to the cent, every amount is whole cents.
template <class Row>
LoanScheduleTotals Walk(const LoanRepaymentTerms& terms, Row row) {
  const int n = std::max(terms.periods, 0);
  const bool cent = terms.roundToCent;
  const bool atStart = terms.timing == PaymentTiming::StartOfPeriod;
  const auto money = [cent](double x) {
    return cent ? static_cast<double>(RoundToDecimals(x, 2)) : x;
  };
  const double r = terms.rate;
  const double hidden = 0.5 * std::pow(10.0, -std::clamp(terms.decimals, 0, 18));
  const double fv = money(terms.futureValue);
  double pmt = money(terms.payment);
  double balance = money(terms.presentValue);
  LoanScheduleTotals totals;
  if (n > 0) {
    // Judged by the level payment alone: once the first period adds to the debt, every later
    // one adds more.
    const double after = atStart ? (balance - pmt) * (1 + r) : balance * (1 + r) - pmt;
    totals.balanceGrows = after > balance;
  }
  double cumPaid = 0;
  for (int i = 1; i <= n; ++i) {
    double pay = pmt;
    double extra = terms.extras.At(i);
    double interest = 0;
    // Pays out of the balance as it stands; true when that repays the loan.
    const auto payOut = [&] {
      const bool owing = balance > 0;
      if (owing && pay > 0) pay = std::min(pay, balance);
      extra = std::min(extra, std::max(balance - pay, 0.0));
      // An extra of the balance as shown pays off the fraction of a cent the field hides.
      if (extra > 0 && balance - pay - extra < hidden) extra = balance - pay;
      balance = money(money(balance - pay) - extra);
      return owing && balance <= 0;
    };
    bool repaid = false;
    if (i == n) {
      if (atStart) {
        // What is left after the payment grows by one period's interest to the future value.
        const double left = money(fv / (1 + r));
        extra = std::min(extra, std::max(balance - left, 0.0));
        pay = money(balance - left - extra);
        balance = money(money(balance - pay) - extra);
        interest = money(fv - balance);
      } else {
        interest = money(balance * r);
        balance = money(balance + interest);
        extra = std::min(extra, std::max(balance - fv, 0.0));
        pay = money(balance - fv - extra);
      }
      balance = fv;
    } else if (atStart) {
      repaid = payOut();
      interest = money(balance * r);
      balance = money(balance + interest);
    } else {
      interest = money(balance * r);
      balance = money(balance + interest);
      repaid = payOut();
    }
    totals.interest = money(totals.interest + interest);
    totals.paid = money(totals.paid + pay);
    totals.extraPaid = money(totals.extraPaid + extra);
    cumPaid = money(cumPaid + pay + extra);
    totals.paymentBefore = totals.lastPayment;
    totals.lastPayment = pay;
    totals.periodsRun = i;
    row(PeriodRow{i, pay, extra, interest, totals.interest, cumPaid, balance});
    if (repaid) break;
    if (terms.extras.effect == ExtraEffect::LowerPayment && extra > 0 && i < n) {
      pmt = RecomputedPayment(balance, r, n - i, atStart, fv, cent ? 2 : terms.decimals);
    }
  }
  totals.closingBalance = balance;
  return totals;
}

}  // namespace

LoanScheduleTotals LoanScheduleSums(const LoanScheduleTerms& terms) {
  return LoanScheduleSums(LoanRepaymentTerms(terms));
}

LoanScheduleTotals LoanScheduleSums(const LoanRepaymentTerms& terms) {
  return Walk(terms, [](const PeriodRow&) {});
}

Schedule LoanSchedule(const LoanScheduleTerms& terms) {
  return LoanSchedule(LoanRepaymentTerms(terms));
}

Schedule LoanSchedule(const LoanRepaymentTerms& terms) {
  const bool extras = terms.extras.Any();
  std::vector<String> headers = {u"Period",   u"Payment",       u"Cum. Payment",
                                 u"Interest", u"Cum. Interest", u"Balance"};
  if (extras) headers.insert(headers.begin() + 2, u"Extra");
  Schedule s(std::move(headers));
  const int x = extras ? 1 : 0;  // the columns after "Payment" move right past "Extra"
  s.Reserve(std::max(terms.periods, 0) + 2);

  const int opening = s.AddRow();
  s.SetText(opening, 0, u"Opening");
  s.SetMoney(opening, 5 + x,
             terms.roundToCent ? static_cast<double>(RoundToDecimals(terms.presentValue, 2))
                               : terms.presentValue);

  const LoanScheduleTotals totals = Walk(terms, [&](const PeriodRow& p) {
    const int row = s.AddRow();
    s.SetInteger(row, 0, p.period);
    s.SetMoney(row, 1, -p.payment);
    if (extras) s.SetMoney(row, 2, -p.extra);
    s.SetMoney(row, 2 + x, -p.cumPaid);
    s.SetMoney(row, 3 + x, p.interest);
    s.SetMoney(row, 4 + x, p.cumInterest);
    s.SetMoney(row, 5 + x, p.balance);
  });

  const int total = s.AddRow();
  s.SetText(total, 0, u"Total");
  s.SetMoney(total, 1, -totals.paid);
  if (extras) s.SetMoney(total, 2, -totals.extraPaid);
  s.SetMoney(total, 3 + x, totals.interest);
  s.SetMoney(total, 5 + x, totals.closingBalance);
  return s;
}

LoanSavings LoanExtrasSavings(const LoanRepaymentTerms& terms) {
  LoanRepaymentTerms without = terms;
  without.extras = LoanExtras();
  const LoanScheduleTotals base = LoanScheduleSums(without);
  const LoanScheduleTotals with = LoanScheduleSums(terms);
  return {base.interest - with.interest, base.periodsRun - with.periodsRun};
}

}  // namespace numora
