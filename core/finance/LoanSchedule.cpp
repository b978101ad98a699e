#include "core/finance/LoanSchedule.h"

#include <algorithm>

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
  return totals;
}

}  // namespace

LoanScheduleTotals LoanScheduleSums(const LoanScheduleTerms& terms) {
  return Walk(terms, [](int, double, double, double) {});
}

Schedule LoanSchedule(const LoanScheduleTerms& terms) {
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

}  // namespace numora
