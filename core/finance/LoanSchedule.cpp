#include "core/finance/LoanSchedule.h"

#include <algorithm>
#include <cmath>

#include "core/dates/OrvKitDateTime.h"
#include "core/text/OrvKitConvert.h"

namespace numora {

namespace {

struct PeriodRow {
  int period;
  double payment, extra, interest, cumInterest, cumPaid, balance;
  double yearlyRate;  // the rate in force, as the user gave it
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
  const LoanRateChanges& rates = terms.rates;
  const bool termFollows = rates.effect == RateChangeEffect::TermFollows && rates.Any();
  // At least the last period repays.
  const int interestOnly = std::clamp(rates.interestOnly, 0, std::max(n - 1, 0));
  const int decimals = cent ? 2 : terms.decimals;
  double r = terms.rate;
  double yearly = rates.baseYearlyRate;
  std::size_t nextChange = 0;
  const double hidden = 0.5 * std::pow(10.0, -std::clamp(terms.decimals, 0, 18));
  const double fv = money(terms.futureValue);
  double pmt = money(terms.payment);
  double balance = money(terms.presentValue);
  // The period that settles what is left: the last, or the one that repays the loan when the
  // term follows the rate.
  int last = termFollows ? std::max(n, kLongestTerm) : n;
  LoanScheduleTotals totals;
  // Judged by the level payment at the rate in force: once a period adds to the debt, every
  // later one adds more.
  const auto grows = [&] {
    const double after = atStart ? (balance - pmt) * (1 + r) : balance * (1 + r) - pmt;
    return after > balance;
  };
  if (n > 0 && interestOnly == 0 && (rates.changes.empty() || rates.changes.front().period > 1)) {
    totals.balanceGrows = grows();
    if (totals.balanceGrows) last = n;
  }
  double cumPaid = 0;
  for (int i = 1; i <= last; ++i) {
    bool regime = interestOnly > 0 && i == interestOnly + 1;
    for (; nextChange < rates.changes.size() && rates.changes[nextChange].period <= i;
         ++nextChange) {
      r = rates.changes[nextChange].rate;
      yearly = rates.changes[nextChange].yearlyRate;
      regime = true;
    }
    const bool interestOnlyNow = i <= interestOnly;
    if (regime && !interestOnlyNow) {
      if (!termFollows) pmt = RecomputedPayment(balance, r, n - i + 1, atStart, fv, decimals);
      if (grows()) {
        totals.balanceGrows = true;
        // A term that never ends: the last period settles, as without a change.
        last = std::max(n, i);
      }
    }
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
    bool settle = i == last;
    if (!settle && termFollows && !interestOnlyNow) {
      // The payment repays what is left, or leaves no more than its own rounding could.
      const double left =
          atStart ? (balance - pmt - extra) * (1 + r) : balance + money(balance * r) - pmt - extra;
      settle = left - fv <= 2 * hidden * i;
    }
    bool repaid = false;
    if (settle) {
      // What is owed is paid once: as the payment, with an extra only for what the payment
      // does not cover.
      const auto settleOwed = [&](double owed) {
        extra = std::min(extra, std::max(owed - std::max(pmt, 0.0), 0.0));
        pay = money(owed - extra);
      };
      if (atStart) {
        // What is left after the payment grows by one period's interest to the future value.
        const double left = money(fv / (1 + r));
        settleOwed(balance - left);
        balance = money(money(balance - pay) - extra);
        interest = money(fv - balance);
      } else {
        interest = money(balance * r);
        balance = money(balance + interest);
        settleOwed(balance - fv);
      }
      balance = fv;
      repaid = true;
    } else if (atStart) {
      // Interest only: what keeps the balance as it stands once its interest is added.
      if (interestOnlyNow) pay = money(balance * r / (1 + r));
      repaid = payOut();
      interest = money(balance * r);
      balance = money(balance + interest);
    } else {
      interest = money(balance * r);
      balance = money(balance + interest);
      if (interestOnlyNow) pay = interest;
      repaid = payOut();
    }
    totals.interest = money(totals.interest + interest);
    totals.paid = money(totals.paid + pay);
    totals.extraPaid = money(totals.extraPaid + extra);
    cumPaid = money(cumPaid + pay + extra);
    totals.paymentBefore = totals.lastPayment;
    totals.lastPayment = pay;
    totals.periodsRun = i;
    row(PeriodRow{i, pay, extra, interest, totals.interest, cumPaid, balance, yearly});
    if (repaid) break;
    if (terms.extras.effect == ExtraEffect::LowerPayment && extra > 0 && i < n &&
        i >= interestOnly) {
      pmt = RecomputedPayment(balance, r, n - i, atStart, fv, decimals);
    }
  }
  totals.closingBalance = balance;
  return totals;
}

// The decimals that show every rate of the changes as the user gave it, from 2 to 6.
int RateDecimals(const LoanRateChanges& rates) {
  int decimals = 2;
  const auto need = [&](double fraction) {
    const Extended percent = static_cast<Extended>(fraction) * 100;
    while (decimals < 6 && RoundToDecimals(percent, decimals) != RoundToDecimals(percent, 6))
      ++decimals;
  };
  need(rates.baseYearlyRate);
  for (const RateChange& c : rates.changes) need(c.yearlyRate);
  return decimals;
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
  const bool dated = terms.firstPayment.has_value();
  const bool rated = !terms.rates.changes.empty();
  std::vector<String> headers = {u"Period", u"Payment"};
  const auto add = [&headers](const char16_t* header) {
    headers.push_back(header);
    return static_cast<int>(headers.size()) - 1;
  };
  const int date = dated ? 1 : -1;
  if (dated) headers.insert(headers.begin() + 1, u"Date");
  const int payment = dated ? 2 : 1;
  const int extra = extras ? add(u"Extra") : -1;
  const int cumPaid = add(u"Cum. Payment");
  const int interest = add(u"Interest");
  const int cumInterest = add(u"Cum. Interest");
  const int balance = add(u"Balance");
  const int rate = rated ? add(u"Yearly Rate %") : -1;
  Schedule s(std::move(headers));
  if (rated) s.SetColumnDecimals(rate, RateDecimals(terms.rates));
  std::optional<PaymentDates> dates;
  if (dated) dates.emplace(*terms.firstPayment, terms.periodsPerYear);
  s.Reserve(std::max(terms.periods, 0) + 2);

  const int opening = s.AddRow();
  s.SetText(opening, 0, u"Opening");
  s.SetMoney(opening, balance,
             terms.roundToCent ? static_cast<double>(RoundToDecimals(terms.presentValue, 2))
                               : terms.presentValue);

  const LoanScheduleTotals totals = Walk(terms, [&](const PeriodRow& p) {
    const int row = s.AddRow();
    s.SetInteger(row, 0, p.period);
    if (dates) s.SetDate(row, date, dates->At(p.period));
    s.SetMoney(row, payment, -p.payment);
    if (extras) s.SetMoney(row, extra, -p.extra);
    s.SetMoney(row, cumPaid, -p.cumPaid);
    s.SetMoney(row, interest, p.interest);
    s.SetMoney(row, cumInterest, p.cumInterest);
    s.SetMoney(row, balance, p.balance);
    if (rated) s.SetMoney(row, rate, p.yearlyRate * 100);
  });

  const int total = s.AddRow();
  s.SetText(total, 0, u"Total");
  s.SetMoney(total, payment, -totals.paid);
  if (extras) s.SetMoney(total, extra, -totals.extraPaid);
  s.SetMoney(total, interest, totals.interest);
  s.SetMoney(total, balance, totals.closingBalance);
  return s;
}

std::vector<LoanYearRow> LoanYearTotals(const LoanRepaymentTerms& terms) {
  std::vector<LoanYearRow> years;
  if (!terms.firstPayment) return years;
  const PaymentDates dates(*terms.firstPayment, terms.periodsPerYear);
  const bool cent = terms.roundToCent;
  const auto money = [cent](double x) {
    return cent ? static_cast<double>(RoundToDecimals(x, 2)) : x;
  };
  Walk(terms, [&](const PeriodRow& p) {
    const int year = DateYear(dates.At(p.period));
    if (years.empty() || years.back().year != year) years.push_back({year});
    LoanYearRow& y = years.back();
    y.payments = money(y.payments - p.payment);
    y.extras = money(y.extras - p.extra);
    y.interest = money(y.interest + p.interest);
    y.principal = money(y.principal + p.payment + p.extra - p.interest);
    y.balance = p.balance;
  });
  return years;
}

Schedule LoanYearSchedule(const LoanRepaymentTerms& terms) {
  Schedule s({u"Year", u"Payments", u"Principal", u"Interest", u"Extras", u"Balance"});
  const std::vector<LoanYearRow> years = LoanYearTotals(terms);
  s.Reserve(static_cast<int>(years.size()) + 1);
  for (const LoanYearRow& y : years) {
    const int row = s.AddRow();
    s.SetInteger(row, 0, y.year);
    s.SetMoney(row, 1, y.payments);
    s.SetMoney(row, 2, y.principal);
    s.SetMoney(row, 3, y.interest);
    s.SetMoney(row, 4, y.extras);
    s.SetMoney(row, 5, y.balance);
  }
  const LoanScheduleTotals totals = LoanScheduleSums(terms);
  const int total = s.AddRow();
  s.SetText(total, 0, u"Total");
  s.SetMoney(total, 1, -totals.paid);
  s.SetMoney(total, 2, totals.paid + totals.extraPaid - totals.interest);
  s.SetMoney(total, 3, totals.interest);
  s.SetMoney(total, 4, -totals.extraPaid);
  s.SetMoney(total, 5, totals.closingBalance);
  return s;
}

LoanSavings LoanExtrasSavings(const LoanRepaymentTerms& terms) {
  LoanRepaymentTerms without = terms;
  without.extras = LoanExtras();
  const LoanScheduleTotals base = LoanScheduleSums(without);
  const LoanScheduleTotals with = LoanScheduleSums(terms);
  return {base.interest - with.interest, base.periodsRun - with.periodsRun};
}

LoanPaymentPlan LoanPaymentSteps(const LoanRepaymentTerms& terms) {
  LoanPaymentPlan plan;
  const int interestOnly = std::clamp(terms.rates.interestOnly, 0, std::max(terms.periods - 1, 0));
  double yearly = terms.rates.baseYearlyRate;
  const LoanScheduleTotals totals = Walk(terms, [&](const PeriodRow& p) {
    const bool regime = p.period == 1 || p.period == interestOnly + 1 || p.yearlyRate != yearly;
    yearly = p.yearlyRate;
    if (regime && (plan.steps.empty() || plan.steps.back().payment != p.payment)) {
      plan.steps.push_back({p.period, p.payment, p.yearlyRate});
    }
    // Interest-only periods pay their interest exactly, give or take a rounding.
    if (plan.growsFrom == 0 && p.period > interestOnly && p.payment + p.extra < p.interest) {
      plan.growsFrom = p.period;
      plan.growsAtRate = p.yearlyRate;
    }
  });
  plan.periodsRun = totals.periodsRun;
  plan.lastPayment = totals.lastPayment;
  // The period that settles is the last payment, not a step of its own.
  if (plan.steps.size() > 1 && plan.steps.back().period == totals.periodsRun) plan.steps.pop_back();
  // A settling payment beyond the interest repays what grew; it is no growth of its own.
  if (plan.growsFrom == totals.periodsRun) plan.growsFrom = 0;
  return plan;
}

}  // namespace numora
