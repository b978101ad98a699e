#include <algorithm>
#include <cmath>
#include <sstream>

#include "core/finance/LoanSchedule.h"
#include "tests/core/reference/Reference.h"

namespace numora::reference {
namespace {

// The schedule walks in double: each amount may carry a few units of a double's last place of
// what it is made of, and an error in a balance grows with the balance's interest from then on.
// The reference follows that bound along its walk; a figure may be off by four times the
// bounds summed.
constexpr double kUnit = 0x1p-53;
constexpr double kTolerance = 4;

Big RoundTo(const Big& x, int decimals) {
  const Big scale = pow(Big(10), decimals);
  const Big y = x * scale;
  Big r = round(y);
  if (abs(y - trunc(y)) == Big("0.5") && fmod(r, 2) != 0) r -= (y > 0 ? 1 : -1);  // to even
  return r / scale;
}

// The level payment repaying `balance` over `periods` to `fv`, as a lender quotes it.
Big Level(const Big& balance, const Big& r, int periods, bool atStart, const Big& fv,
          int decimals) {
  if (r == 0) return RoundTo((balance - fv) / periods, decimals);
  const Big g = Power(1 + r, periods);
  return RoundTo((balance * g - fv) / ((atStart ? 1 + r : Big(1)) * (g - 1) / r), decimals);
}

struct Totals {
  Big interest = 0, paid = 0, extraPaid = 0, last = 0;
  int periods = 0;
  Big closest = 1e300;  // the nearest a balance came to ending the loan early
  Big bound = 0;        // what a walk in double may be off by in the balance
  Big bounds = 0;       // summed over the periods
};

// A lender's statement, period by period: interest on what is owed, the payment and any extra
// never beyond it, the loan over once nothing is owed, and the last period paying what is
// left, as the payment with an extra only for what the payment does not cover.
Totals Walk(const LoanRepaymentTerms& t) {
  const bool atStart = t.timing == PaymentTiming::StartOfPeriod;
  const Big fv = t.futureValue, hidden = Big(0.5) * pow(Big(10), -t.decimals);
  Big r = t.rate, pmt = t.payment, balance = t.presentValue;
  Totals s;
  std::size_t next = 0;
  for (int i = 1; i <= t.periods; ++i) {
    if (next < t.rates.changes.size() && t.rates.changes[next].period == i) {
      r = t.rates.changes[next++].rate;
      pmt = Level(balance, r, t.periods - i + 1, atStart, fv, t.decimals);
    }
    Big extra = t.extras.At(i), pay = pmt, interest = 0;
    if (i == t.periods) {
      const Big left = atStart ? fv / (1 + r) : fv;
      if (!atStart) {
        interest = balance * r;
        balance += interest;
      }
      const Big owed = balance - left;
      extra = std::min(extra, std::max(Big(owed - std::max(pmt, Big(0))), Big(0)));
      pay = owed - extra;
      if (atStart) interest = fv - left;
      balance = fv;
    } else {
      if (!atStart) {
        interest = balance * r;
        balance += interest;
      }
      pay = std::min(pay, balance);
      extra = std::min(extra, std::max(Big(balance - pay), Big(0)));
      if (extra > 0 && balance - pay - extra < hidden) extra = balance - pay;
      balance -= pay + extra;
      s.closest = std::min(s.closest, abs(balance));
      if (atStart && balance > 0) {
        interest = balance * r;
        balance += interest;
      }
    }
    s.bound =
        s.bound * (1 + abs(r)) + 4 * kUnit * (abs(balance) + abs(interest) + abs(pay) + abs(extra));
    s.bounds += s.bound;
    s.interest += interest;
    s.paid += pay;
    s.extraPaid += extra;
    s.last = pay;
    s.periods = i;
    if (balance <= 0 && i < t.periods) break;
  }
  return s;
}

std::string Check(Draw& d) {
  LoanRepaymentTerms t;
  t.periods = static_cast<int>(std::lround(d.Magnitude(1, d.Chance(0.9) ? 1000 : 100000)));
  t.rate = d.Magnitude(1e-12, d.Chance(0.9) ? 0.05 : 10);
  t.presentValue = std::round(d.Magnitude(100, 1e10) * 100) / 100;
  t.timing = d.Chance(0.5) ? PaymentTiming::EndOfPeriod : PaymentTiming::StartOfPeriod;
  t.decimals = 2;
  const bool atStart = t.timing == PaymentTiming::StartOfPeriod;
  t.payment = ToDouble(Level(t.presentValue, t.rate, t.periods, atStart, 0, 2));
  if (d.Chance(0.6)) {
    t.extras.amount = std::round(t.payment * d.Magnitude(1e-3, 2) * 100) / 100;
    t.extras.every = static_cast<int>(d.Int(1, 12));
    t.extras.from = static_cast<int>(d.Int(1, t.periods));
  }
  if (d.Chance(0.4) && t.periods > 1) {
    const double rate = d.Magnitude(1e-12, d.Chance(0.9) ? 0.05 : 10);
    t.rates.changes = {{static_cast<int>(d.Int(2, t.periods)), rate * 12, rate}};
  }
  const Totals ref = Walk(t);
  // A balance that outgrows money is shown as beyond the range, as the loan tests pin.
  if (abs(ref.interest) > 9e14 || abs(ref.paid) > 9e14) return "";
  const LoanScheduleTotals core = LoanScheduleSums(t);
  const Big scale = ref.bounds + 1e-9;
  std::ostringstream s;
  s.precision(17);
  s << "pv " << t.presentValue << " at " << t.rate << " over " << t.periods << " t "
    << static_cast<int>(t.timing) << " payment " << t.payment << " extra " << t.extras.amount
    << " every " << t.extras.every << " from " << t.extras.from;
  if (!t.rates.changes.empty())
    s << " change at " << t.rates.changes[0].period << " to " << t.rates.changes[0].rate;
  s << ": ";
  if (core.periodsRun != ref.periods) {
    // A balance within rounding of nothing may end the loan a period either way.
    if (ref.closest <= kTolerance * scale) return "";
    s << "ran " << core.periodsRun << " periods, reference " << ref.periods;
    return s.str();
  }
  std::string fault = Within("interest", core.interest, ref.interest, scale, kTolerance);
  if (fault.empty()) fault = Within("paid", core.paid, ref.paid, scale, kTolerance);
  if (fault.empty()) fault = Within("extras", core.extraPaid, ref.extraPaid, scale, kTolerance);
  if (fault.empty()) fault = Within("last payment", core.lastPayment, ref.last, scale, kTolerance);
  return fault.empty() ? "" : s.str() + fault;
}

TEST(ScheduleReference, SumsWithExtrasAndRateChanges) {
  Sweep("schedule sums", 300, Check);
}

}  // namespace
}  // namespace numora::reference
