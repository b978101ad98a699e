#include <cmath>
#include <sstream>

#include "core/Error.h"
#include "core/finance/OrvKitFinancials.h"
#include "tests/core/reference/Reference.h"

namespace numora::reference {
namespace {

using enum PaymentTiming;

// Relative error allowed against the 50-digit value, judged against the size of the terms the
// figure is made of: what the extended arithmetic can hold with room for its roundings.
constexpr double kMoneyTolerance = 1e-15;
// A rate: at least 14 significant digits of the exact root of the amounts as given.
constexpr double kRateTolerance = 1e-14;
constexpr double kPeriodsTolerance = 1e-13;
// Below any amount money can show, an error is none.
const Big kMoneyFloor("1e-12");

Big Amount(Currency c) {
  return Big(c.Raw()) / 10000;
}

// An amount from 1e-4 to 1e12 of either sign, as money holds it.
Currency DrawAmount(Draw& d) {
  return Currency::FromValue(d.Sign() * d.Magnitude(1e-4, 1e12));
}

struct Case {
  double r;
  std::int32_t n;
  PaymentTiming t;
  Currency pv, pmt, fv;

  std::string Describe() const {
    std::ostringstream s;
    s.precision(17);
    s << "r " << r << " n " << n << " t " << static_cast<int>(t) << " pv " << pv.Raw() << " pmt "
      << pmt.Raw() << " fv " << fv.Raw() << " (raw): ";
    return s.str();
  }
};

Case DrawCase(Draw& d) {
  Case c;
  c.r = d.Rate();
  c.n = static_cast<std::int32_t>(std::lround(d.Magnitude(1, 100000)));
  c.t = d.Chance(0.5) ? EndOfPeriod : StartOfPeriod;
  c.pv = DrawAmount(d);
  c.pmt = DrawAmount(d);
  c.fv = d.Chance(0.3) ? Currency() : DrawAmount(d);
  return c;
}

// The plain formulas: the future value of the flows is pv G + pmt (1 + r t) (G - 1) / r + fv,
// with G - 1 from expm1 so that a rate far below the 50 digits keeps its effect.
struct Plain {
  Big r, g, due, grown;
  std::int32_t n;
  explicit Plain(const Case& c)
      : r(c.r),
        g(Power(1 + Big(c.r), c.n)),
        due(1 + Big(c.r) * static_cast<int>(c.t)),
        grown(expm1(c.n * log1p(Big(c.r)))),
        n(c.n) {}
  Big Factor() const { return r == 0 ? Big(n) : due * grown / r; }
};

// Money beyond the range, or a value the rounding to money cannot tell apart from a half.
bool OutOfMoney(const Big& value) {
  return abs(value) > 9e14;
}

std::string CheckPayment(Draw& d) {
  const Case c = DrawCase(d);
  const Plain p(c);
  const Big exact = -(Amount(c.pv) * p.g + Amount(c.fv)) / p.Factor();
  const Big scale = (abs(Amount(c.pv)) * p.g + abs(Amount(c.fv))) / abs(p.Factor());
  if (OutOfMoney(exact) || OutOfMoney(scale)) return "";
  try {
    const std::string fault = Within("payment", AnnuityPaymentExact(c.r, c.n, c.pv, c.fv, c.t),
                                     exact, std::max(scale, kMoneyFloor), kMoneyTolerance);
    return fault.empty() ? "" : c.Describe() + fault;
  } catch (const Error& e) {
    return c.Describe() + "raised " + e.what();
  }
}

std::string CheckPresentValue(Draw& d) {
  const Case c = DrawCase(d);
  const Plain p(c);
  const Big exact = -(Amount(c.fv) + Amount(c.pmt) * p.Factor()) / p.g;
  const Big scale = (abs(Amount(c.fv)) + abs(Amount(c.pmt) * p.Factor())) / p.g;
  if (OutOfMoney(exact) || OutOfMoney(scale)) return "";
  try {
    const std::string fault =
        Within("present value", AnnuityPresentValueExact(c.r, c.n, c.pmt, c.fv, c.t), exact,
               std::max(scale, kMoneyFloor), kMoneyTolerance);
    return fault.empty() ? "" : c.Describe() + fault;
  } catch (const Error& e) {
    return c.Describe() + "raised " + e.what();
  }
}

std::string CheckFutureValue(Draw& d) {
  const Case c = DrawCase(d);
  const Plain p(c);
  const Big exact = -(Amount(c.pv) * p.g + Amount(c.pmt) * p.Factor());
  const Big scale = abs(Amount(c.pv)) * p.g + abs(Amount(c.pmt) * p.Factor());
  if (OutOfMoney(exact) || OutOfMoney(scale)) return "";
  try {
    // Money to the ten-thousandth: the exact value rounded once, unless it lies within the
    // tolerance of a half, where either neighbour is right.
    const Big raw = exact * 10000;
    const long double found = AnnuityFutureValue(c.r, c.n, c.pmt, c.pv, c.t).Raw();
    const Big rounded = round(raw);
    const Big slack = kMoneyTolerance * scale * 10000;
    if (Big(found) == rounded || abs(Big(found) - raw) <= Big("0.5") + slack) return "";
    return c.Describe() + Within("future value x 10000", found, raw, scale * 10000, 0);
  } catch (const Error& e) {
    return c.Describe() + "raised " + e.what();
  }
}

// Periods of flows built from a whole number of them, so that a solution exists.
std::string CheckPeriods(Draw& d) {
  Case c = DrawCase(d);
  c.fv = Currency();
  Plain p(c);
  const Big built = -Amount(c.pv) * p.g / p.Factor();
  if (OutOfMoney(built) || abs(built) < Big("0.0001")) return "";
  c.pmt = Currency::FromValue(ToDouble(built));
  const Big r = c.r, due = p.due, pmt = Amount(c.pmt), pv = Amount(c.pv), fv = Amount(c.fv);
  const Big a = due * pmt - fv * r, b = due * pmt + pv * r;
  if (r == 0 || a / b <= 0) return "";
  const Big exact = log(a / b) / log1p(r);
  try {
    const std::string fault = Within("periods", AnnuityPeriodsExact(c.r, c.pmt, c.pv, c.fv, c.t),
                                     exact, exact, kPeriodsTolerance);
    return fault.empty() ? "" : c.Describe() + fault;
  } catch (const Error& e) {
    return c.Describe() + "raised " + e.what();
  }
}

// The future value of the flows at rate r in raw units (whole numbers, exact), in 50 digits.
Big FlowsAt(const Case& c, const Big& r) {
  const Big pv = c.pv.Raw(), pmt = c.pmt.Raw(), fv = c.fv.Raw();
  if (r == 0) return pv + c.n * pmt + fv;
  const Big grown = expm1(c.n * log1p(r));
  return pv * (1 + grown) + pmt * (1 + r * static_cast<int>(c.t)) * grown / r + fv;
}

// A loan or a savings plan built from a rate, with one change of sign, so exactly one rate
// solves it: the rate found must have the root within its tolerance, shown by the flows taking
// opposite signs (or zero) at the rate's two ends.
std::string CheckRate(Draw& d) {
  Case c = DrawCase(d);
  const Big r0 = c.r;
  const Big g = Power(1 + r0, c.n);
  // The closing balance, when there is one, is paid out with the payments.
  const double paidOut = c.pv.Raw() < 0 ? 1 : -1;
  c.fv = d.Chance(0.3) ? Currency() : Currency::FromValue(paidOut * d.Magnitude(1e-4, 1e12));
  const Big factor = (1 + r0 * static_cast<int>(c.t)) * (g - 1) / r0;
  const Big built = -(Amount(c.pv) * g + Amount(c.fv)) / factor;
  if (OutOfMoney(built)) return "";
  c.pmt = Currency::FromValue(ToDouble(built));
  // Rounded to money the flows may no longer change sign (a payment at the start beside the
  // present value, say): then no rate solves them, and the core must say so.
  const int t = static_cast<int>(c.t);
  const Big net[] = {Big(c.pv.Raw()) + t * Big(c.pmt.Raw()), c.n >= 2 ? Big(c.pmt.Raw()) : Big(0),
                     (1 - t) * Big(c.pmt.Raw()) + c.fv.Raw()};
  const bool in = net[0] > 0 || net[1] > 0 || net[2] > 0;
  const bool out = net[0] < 0 || net[1] < 0 || net[2] < 0;
  if (!in || !out) {
    try {
      const double found = AnnuityRate(c.n, c.t, c.pmt, c.pv, c.fv, 0.1);
      std::ostringstream s;
      s.precision(17);
      s << "flows that never change sign gave the rate " << found;
      return c.Describe() + s.str();
    } catch (const Error& e) {
      return std::string(e.what()) == "Rate cannot be found" ? "" : c.Describe() + e.what();
    }
  }
  double found = 0;
  try {
    found = AnnuityRate(c.n, c.t, c.pmt, c.pv, c.fv, 0.1);
  } catch (const Error& e) {
    return c.Describe() + "raised " + e.what();
  }
  const Big f = FlowsAt(c, found);
  if (f == 0) return "";
  const Big width = kRateTolerance * std::fabs(found) + 1e-300;
  const Big below = FlowsAt(c, found - width), above = FlowsAt(c, found + width);
  if ((below <= 0) != (above <= 0) || below == 0 || above == 0) return "";
  std::ostringstream s;
  s.precision(17);
  s << "rate " << found << " holds no root within " << kRateTolerance << " of it: the flows are "
    << ToDouble(below) << " and " << ToDouble(above) << " at its ends (built from " << c.r << ")";
  return c.Describe() + s.str();
}

TEST(AnnuityReference, Payment) {
  Sweep("annuity payment", 3000, CheckPayment);
}
TEST(AnnuityReference, PresentValue) {
  Sweep("annuity present value", 3000, CheckPresentValue);
}
TEST(AnnuityReference, FutureValue) {
  Sweep("annuity future value", 3000, CheckFutureValue);
}
TEST(AnnuityReference, Periods) {
  Sweep("annuity periods", 3000, CheckPeriods);
}
TEST(AnnuityReference, Rate) {
  Sweep("annuity rate", 2000, CheckRate);
}

}  // namespace
}  // namespace numora::reference
