#include "core/finance/CashFlows.h"

#include <algorithm>
#include <cmath>

#include "core/finance/RateRoots.h"

namespace numora {

namespace {

// Sum of q^0 + q^1 + ... + q^(c-1), with log q given: exact near q = 1, where (1 - q^c)/(1 - q)
// would cancel.
double GeometricSum(double logQ, double qMinusOne, std::int64_t c) {
  if (c == 1) return 1;
  if (qMinusOne == 0) return static_cast<double>(c);
  return std::expm1(static_cast<double>(c) * logQ) / qMinusOne;
}

double Amount(const CashFlow& f) {
  return static_cast<double>(f.amount.Raw()) / 10000;
}

// The flows as the root finder evaluates them many times: amounts in ten-thousandths (exact
// in Extended; as doubles too, for the fast first pass), in order, and whether every count is
// 1 (then a plain power series).
struct PreparedFlows {
  std::vector<Extended> amounts;
  std::vector<double> roughAmounts;
  std::vector<std::int64_t> counts;
  bool single = true;
  template <class It>
  PreparedFlows(It first, It last) {
    const auto n = static_cast<std::size_t>(last - first);
    amounts.reserve(n);
    roughAmounts.reserve(n);
    counts.reserve(n);
    for (It f = first; f != last; ++f) {
      amounts.push_back(static_cast<Extended>(f->amount.Raw()));
      roughAmounts.push_back(static_cast<double>(f->amount.Raw()));
      counts.push_back(f->count);
      single = single && f->count == 1;
    }
  }
};

// The present value in ten-thousandths at x = -ln(1 + rate), or, below 0 %, that value times
// (1 + rate)^N with N the last period: the same sign and roots, and the scaled one cannot
// overflow however close the rate comes to -100 %, since every weight is then at most 1.
template <class T>
T ScaledNPV(T x, const std::vector<T>& amounts, const PreparedFlows& p, bool absolute) {
  const bool forwards = x <= 0;
  if (p.single) return PowerSeries(amounts, std::exp(-std::fabs(x)), !forwards, absolute);
  // Weights walk forwards by 1/(1 + rate) or backwards by (1 + rate), a row of c flows at a
  // time: q^c - 1 gives the row's geometric sum and q^c the step, and rows of one count reuse
  // them.
  const T logQ = -std::fabs(x);
  const T qMinusOne = std::expm1(logQ);
  T sum = 0, w = 1, rowSum = 1, step = 1;
  std::int64_t lastCount = 0;
  const std::size_t n = amounts.size();
  for (std::size_t i = 0; i < n; ++i) {
    const std::size_t k = forwards ? i : n - 1 - i;
    const std::int64_t c = p.counts[k];
    if (c != lastCount) {
      const T qc = std::expm1(static_cast<T>(c) * logQ);
      rowSum = c == 1 ? 1 : qMinusOne == 0 ? static_cast<T>(c) : qc / qMinusOne;
      // Not qc + 1: a step below the rounding of 1 would be lost, and with it every later row,
      // however large its amounts.
      step = std::exp(static_cast<T>(c) * logQ);
      lastCount = c;
    }
    sum += (absolute ? std::fabs(amounts[k]) : amounts[k]) * w * rowSum;
    w *= step;
  }
  return sum;
}

Extended ScaledNPV(Extended x, const PreparedFlows& p, Sum what) {
  if (IsFine(what)) return ScaledNPV(x, p.amounts, p, IsSize(what));
  return ScaledNPV(static_cast<double>(x), p.roughAmounts, p, IsSize(what));
}

// Flows at whole periods as a polynomial in v = 1/(1 + rate), by its terms. When counts make it
// long, (1 - v) times it instead: a row of c equal flows from period t becomes two terms,
// a v^t - a v^(t + c), so its length follows the rows, not the periods; that adds the root v = 1
// (0 %), which the search then splits at and checks on the flows themselves.
constexpr std::int64_t kLongestExpanded = 100000;

ExponentialSum PeriodicSum(const PreparedFlows& p) {
  std::int64_t periods = 0;
  for (std::int64_t c : p.counts) periods += c;
  const bool differenced = periods > kLongestExpanded;
  ExponentialSum f;
  f.Reserve(differenced ? p.amounts.size() + 1 : static_cast<std::size_t>(periods));
  std::int64_t t = 0;
  Extended before = 0;
  for (std::size_t i = 0; i < p.amounts.size(); ++i) {
    if (!differenced) {
      for (std::int64_t j = 0; j < p.counts[i]; ++j)
        f.Add(static_cast<double>(t + j), p.amounts[i]);
    } else if (p.amounts[i] != before) {  // zeros inside are dropped
      f.Add(static_cast<double>(t), p.amounts[i] - before);
    }
    before = p.amounts[i];
    t += p.counts[i];
  }
  if (differenced) f.Add(static_cast<double>(t), -before);
  return f;
}

// Dated flows by their time in days from the first (of a 365-day year), flows on one day added
// together.
ExponentialSum DatedSum(const std::vector<DatedFlow>& flows) {
  std::vector<std::pair<double, Extended>> terms;
  terms.reserve(flows.size());
  for (const DatedFlow& f : flows)
    terms.push_back({f.date - flows.front().date, static_cast<Extended>(f.amount.Raw())});
  const auto earlier = [](const auto& a, const auto& b) { return a.first < b.first; };
  if (!std::is_sorted(terms.begin(), terms.end(), earlier))
    std::stable_sort(terms.begin(), terms.end(), earlier);
  std::vector<std::pair<double, Extended>> merged;
  for (const auto& [time, amount] : terms) {
    if (!merged.empty() && merged.back().first == time) {
      merged.back().second += amount;
    } else {
      merged.push_back({time, amount});
    }
  }
  ExponentialSum f;
  f.per = 365;
  f.Reserve(merged.size());
  for (const auto& [time, amount] : merged)
    if (amount != 0) f.Add(time, amount);
  return f;
}

// The zeros found, as rates rising; a rate so near -100 % that it rounds to it is not one.
RateSearch Outcome(const std::vector<Extended>& zeros) {
  RateSearch result;
  for (auto it = zeros.rbegin(); it != zeros.rend(); ++it) {
    const double r = static_cast<double>(std::expm1(-*it));
    if (std::isfinite(r) && r > -1) result.rates.push_back(r);
  }
  result.outcome = result.rates.empty()      ? RateSearch::NoRoot
                   : result.rates.size() > 1 ? RateSearch::NotUnique
                                             : RateSearch::Unique;
  return result;
}

template <class Flows>
bool ChangesSign(const Flows& flows) {
  bool in = false, out = false;
  for (const auto& f : flows) {
    in = in || f.amount.Raw() > 0;
    out = out || f.amount.Raw() < 0;
  }
  return in && out;
}

// Present value at `rate` of the flows `take` accepts.
template <class Take>
double PresentValueOf(const std::vector<CashFlow>& flows, double rate, Take take) {
  const double l = std::log1p(rate);
  const double qMinusOne = -rate / (1 + rate);
  double w = 1, sum = 0;
  for (const CashFlow& f : flows) {
    const double a = Amount(f);
    if (take(a)) sum += a * w * GeometricSum(-l, qMinusOne, f.count);
    w *= f.count == 1 ? 1 / (1 + rate) : std::exp(-static_cast<double>(f.count) * l);
  }
  return sum;
}

}  // namespace

std::string RateSearch::Message() const {
  switch (outcome) {
    case Unique:
      return "";
    case NotUnique:
      return kIrrNotUnique;
    case NoSignChange:
      return kIrrNoSignChange;
    case NoRoot:
      return kIrrNoRoot;
  }
  return "";
}

std::int64_t LastPeriod(const std::vector<CashFlow>& flows) {
  std::int64_t n = 0;
  for (const CashFlow& f : flows) n += f.count;
  return n - 1;
}

Extended NPV(double rate, const std::vector<CashFlow>& flows) {
  if (rate < 0) return PresentValueOf(flows, rate, [](double) { return true; });
  // In double: a value shown to the cent needs no Extended pass; at 0 % and above the sum is
  // not scaled.
  return ScaledNPV(-std::log1p(static_cast<Extended>(rate)),
                   PreparedFlows(flows.begin(), flows.end()), Sum::Value) /
         10000;
}

Extended XNPV(double rate, const std::vector<DatedFlow>& flows) {
  if (flows.empty()) return 0;
  const double l = std::log1p(rate);
  Extended sum = 0;
  for (const DatedFlow& f : flows)
    sum += f.amount.Value() * std::exp(-(f.date - flows.front().date) / 365 * l);
  return sum;
}

RateSearch IRR(const std::vector<CashFlow>& flows) {
  if (!ChangesSign(flows)) return {RateSearch::NoSignChange, {}};
  // Zero rows at either end only shift the value by a power of 1/(1 + rate); without them the
  // scaled value keeps a weight of 1 on a flow that is not zero, however far the rate goes.
  auto first = flows.begin();
  auto last = flows.end();
  while (first->amount.Raw() == 0) ++first;
  while ((last - 1)->amount.Raw() == 0) --last;
  const PreparedFlows p(first, last);
  const ExponentialSum f = PeriodicSum(p);
  // The roots are refined on the present value of the flows themselves.
  return Outcome(ZerosOf(f, [&](Extended x, Sum what) { return ScaledNPV(x, p, what); }));
}

RateSearch XIRR(const std::vector<DatedFlow>& flows) {
  if (!ChangesSign(flows)) return {RateSearch::NoSignChange, {}};
  const ExponentialSum f = DatedSum(flows);
  if (f.times.size() < 2) return {RateSearch::NoRoot, {}};
  return Outcome(ZerosOf(f, [&](Extended x, Sum what) { return ScaledValue(f, x, what); }));
}

std::optional<Extended> MIRR(const std::vector<CashFlow>& flows, double financeRate,
                             double reinvestRate) {
  const std::int64_t n = LastPeriod(flows);
  if (n < 1 || financeRate <= -1 || reinvestRate <= -1) return std::nullopt;
  const double out = PresentValueOf(flows, financeRate, [](double a) { return a < 0; });
  const double in = PresentValueOf(flows, reinvestRate, [](double a) { return a > 0; });
  if (!(out < 0) || !(in > 0)) return std::nullopt;
  // ((in (1 + reinvest)^n) / -out)^(1/n) - 1, in logarithms so that long spans cannot overflow.
  const double nd = static_cast<double>(n);
  const double g = (std::log(in) - std::log(-out)) / nd + std::log1p(reinvestRate);
  const double m = std::expm1(g);
  if (!std::isfinite(m)) return std::nullopt;
  return m;
}

std::optional<Extended> DiscountedPaybackPeriod(const std::vector<CashFlow>& flows, double rate) {
  if (flows.empty() || rate <= -1) return std::nullopt;
  const double l = std::log1p(rate);
  const double qMinusOne = -rate / (1 + rate);
  // Discounting leaves rounding noise: a total within this of zero is zero.
  double tol = 0;
  for (const CashFlow& f : flows)
    tol += std::fabs(static_cast<double>(f.amount.Value())) * static_cast<double>(f.count);
  tol *= 1e-12;
  double cum = 0, w = 1;
  std::int64_t t = 0;
  // The last period the running total is negative after, that total and the next flow.
  std::optional<std::int64_t> lastNegative;
  double cumThen = 0, nextFlow = 0;
  bool needNext = false;
  for (const CashFlow& f : flows) {
    const double a = static_cast<double>(f.amount.Value());
    if (needNext) {
      nextFlow = a * w;
      needNext = false;
    }
    const auto after = [&](std::int64_t j) {  // the total after the row's first j flows
      return cum + a * w * GeometricSum(-l, qMinusOne, j);
    };
    const double end = after(f.count);
    if (end < -tol) {
      lastNegative = t + f.count - 1;
      cumThen = end;
      needNext = true;
    } else if (cum < -tol && a > 0) {
      // The total rises through zero inside the row: find the first flow that makes it whole.
      std::int64_t lo = 1, hi = f.count;  // after(hi) >= 0
      while (lo < hi) {
        const std::int64_t mid = lo + (hi - lo) / 2;
        if (after(mid) >= -tol) {
          hi = mid;
        } else {
          lo = mid + 1;
        }
      }
      lastNegative = t + hi - 2;
      cumThen = after(hi - 1);
      nextFlow = a * w * std::exp(-static_cast<double>(hi - 1) * l);
    }
    cum = end;
    w *= std::exp(-static_cast<double>(f.count) * l);
    t += f.count;
  }
  if (!lastNegative) return 0;
  if (needNext || !(nextFlow > 0)) return std::nullopt;
  return static_cast<Extended>(*lastNegative) + (-cumThen / nextFlow);
}

std::optional<Extended> PaybackPeriod(const std::vector<CashFlow>& flows) {
  return DiscountedPaybackPeriod(flows, 0);
}

std::optional<Extended> ProfitabilityIndex(const std::vector<CashFlow>& flows, double rate) {
  if (rate <= -1) return std::nullopt;
  const double out = PresentValueOf(flows, rate, [](double a) { return a < 0; });
  if (!(out < 0)) return std::nullopt;
  return PresentValueOf(flows, rate, [](double a) { return a > 0; }) / -out;
}

}  // namespace numora
