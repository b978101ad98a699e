#include "core/finance/LoanSchedule.h"

#include <algorithm>
#include <cmath>

#include "core/text/OrvKitConvert.h"

namespace numora {

namespace {

// Runs the periods once; `row` sees each period's number, interest and figures after it.
template <class Row>
LoanScheduleTotals Walk(const LoanScheduleTerms& terms, Row row) {
  const int n = std::max(terms.periods, 0);
  const double pmt = terms.payment;
  const double r = terms.rate;
  LoanScheduleTotals totals;
  double balance = terms.presentValue;
  for (int i = 1; i <= n; ++i) {
    const double before = balance;
    if (terms.timing == PaymentTiming::StartOfPeriod) balance -= pmt;
    const double interest = balance * r;
    totals.interest += interest;
    balance += interest;
    if (terms.timing == PaymentTiming::EndOfPeriod) balance -= pmt;
    // Once the first period adds to the debt, every later one adds more.
    if (i == 1) totals.balanceGrows = balance > before;
    row(i, interest, totals.interest, balance);
  }
  totals.closingBalance = balance;
  totals.periodsRun = n;
  totals.paid = pmt * n;
  totals.lastPayment = n > 0 ? pmt : 0;
  return totals;
}

struct PeriodRow {
  int period;
  double payment, extra, interest, cumInterest, cumPaid, balance;
};

// The walk a borrower's statement follows: extras are paid with the payment, no payment or
// extra exceeds what is owed, and the loan ends once nothing is owed. Rounded to the cent,
// every amount is whole cents and the last payment leaves exactly the future value.
template <class Row>
LoanScheduleTotals WalkWithExtras(const LoanRepaymentTerms& terms, Row row) {
  const int n = std::max(terms.periods, 0);
  const bool cent = terms.roundToCent;
  const bool limited = terms.extras.Any();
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
  double cumPaid = 0;
  for (int i = 1; i <= n; ++i) {
    const double before = balance;
    const bool settle = cent && i == n;
    double pay = pmt;
    double extra = terms.extras.At(i);
    double interest = 0;
    const auto payOut = [&] {
      if (settle && !atStart) {
        extra = std::min(extra, std::max(balance - fv, 0.0));
        pay = money(balance - fv - extra);
      } else if (limited) {
        pay = std::min(pay, std::max(balance, 0.0));
        extra = std::min(extra, std::max(balance - pay, 0.0));
        // An extra of the balance as shown pays off the fraction of a cent the field hides.
        if (extra > 0 && balance - pay - extra < hidden) extra = balance - pay;
      } else {
        extra = 0;
      }
      balance = money(money(balance - pay) - extra);
    };
    if (atStart) {
      if (settle) {
        // What is left after the payment grows by one period's interest to the future value.
        const double left = money(fv / (1 + r));
        extra = std::min(extra, std::max(balance - left, 0.0));
        pay = money(balance - left - extra);
        balance = money(money(balance - pay) - extra);
        interest = money(fv - balance);
        balance = fv;
      } else {
        payOut();
        interest = money(balance * r);
        balance = money(balance + interest);
      }
    } else {
      interest = money(balance * r);
      balance = money(balance + interest);
      payOut();
    }
    if (i == 1) totals.balanceGrows = balance > before;
    totals.interest = money(totals.interest + interest);
    totals.paid = money(totals.paid + pay);
    totals.extraPaid = money(totals.extraPaid + extra);
    cumPaid = money(cumPaid + pay + extra);
    totals.lastPayment = pay;
    totals.periodsRun = i;
    row(PeriodRow{i, pay, extra, interest, totals.interest, cumPaid, balance});
    if (limited && balance <= 0) break;
    if (terms.extras.effect == ExtraEffect::LowerPayment && extra > 0 && i < n) {
      pmt = RecomputedPayment(balance, r, n - i, atStart, fv, cent ? 2 : terms.decimals);
    }
  }
  totals.closingBalance = balance;
  return totals;
}

Schedule PlainSchedule(const LoanScheduleTerms& terms) {
  Schedule s({u"Period", u"Payment", u"Cum. Payment", u"Interest", u"Cum. Interest", u"Balance"});
  const int n = std::max(terms.periods, 0);
  const double pmt = terms.payment;
  s.Reserve(n + 2);

  const int opening = s.AddRow();
  s.SetText(opening, 0, u"Opening");
  s.SetMoney(opening, 5, terms.presentValue);

  const LoanScheduleTotals totals =
      Walk(terms, [&](int i, double interest, double cumInterest, double balance) {
        const int row = s.AddRow();
        s.SetInteger(row, 0, i);
        s.SetMoney(row, 1, -pmt);
        s.SetMoney(row, 2, -pmt * i);
        s.SetMoney(row, 3, interest);
        s.SetMoney(row, 4, cumInterest);
        s.SetMoney(row, 5, balance);
      });

  const int total = s.AddRow();
  s.SetText(total, 0, u"Total");
  s.SetMoney(total, 1, -pmt * n);
  s.SetMoney(total, 3, totals.interest);
  s.SetMoney(total, 5, totals.closingBalance);
  return s;
}

}  // namespace

LoanScheduleTotals LoanScheduleSums(const LoanScheduleTerms& terms) {
  return Walk(terms, [](int, double, double, double) {});
}

LoanScheduleTotals LoanScheduleSums(const LoanRepaymentTerms& terms) {
  if (terms.Plain()) return Walk(terms, [](int, double, double, double) {});
  return WalkWithExtras(terms, [](const PeriodRow&) {});
}

Schedule LoanSchedule(const LoanScheduleTerms& terms) {
  return PlainSchedule(terms);
}

Schedule LoanSchedule(const LoanRepaymentTerms& terms) {
  if (terms.Plain()) return PlainSchedule(terms);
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

  const LoanScheduleTotals totals = WalkWithExtras(terms, [&](const PeriodRow& p) {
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
