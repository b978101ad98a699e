#include "core/finance/LoanSchedule.h"

#include <algorithm>

namespace numora {

Schedule LoanSchedule(const LoanScheduleTerms& terms) {
  Schedule s({u"Period", u"Payment", u"Cum. Payment", u"Interest", u"Cum. Interest", u"Balance"});
  const int n = std::max(terms.periods, 0);
  const double pmt = terms.payment;
  const double r = terms.rate;
  double balance = terms.presentValue;
  double cumInterest = 0;
  s.Reserve(n + 2);

  const int opening = s.AddRow();
  s.SetText(opening, 0, u"Opening");
  s.SetMoney(opening, 5, balance);

  for (int i = 1; i <= n; ++i) {
    if (terms.paymentAtStart) balance -= pmt;
    const double interest = balance * r;
    cumInterest += interest;
    balance += interest;
    if (!terms.paymentAtStart) balance -= pmt;
    const int row = s.AddRow();
    s.SetInteger(row, 0, i);
    s.SetMoney(row, 1, -pmt);
    s.SetMoney(row, 2, -pmt * i);
    s.SetMoney(row, 3, interest);
    s.SetMoney(row, 4, cumInterest);
    s.SetMoney(row, 5, balance);
  }

  const int total = s.AddRow();
  s.SetText(total, 0, u"Total");
  s.SetMoney(total, 1, -pmt * n);
  s.SetMoney(total, 3, cumInterest);
  s.SetMoney(total, 5, balance);
  return s;
}

}  // namespace numora
