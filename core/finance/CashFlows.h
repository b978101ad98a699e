#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/Types.h"
#include "core/finance/Currency.h"

namespace numora {

// One row of a cash flow list: `count` equal flows at the ends of consecutive periods. The
// first flow of the list falls at period 0 (now).
struct CashFlow {
  Currency amount;
  std::int64_t count = 1;
};

// One flow on a date; the first flow's date is day 0 of an actual/365 year.
struct DatedFlow {
  Currency amount;
  DateValue date = 0;
};

inline constexpr std::size_t kMaxCashFlowRows = 1000000;
inline constexpr std::int64_t kMaxFlowCount = 9999;

// Present value at `rate` per period of flows at periods 0, 1, ...
Extended NPV(double rate, const std::vector<CashFlow>& flows);
// Present value at `rate` a year (actual/365 from the first flow's date).
Extended XNPV(double rate, const std::vector<DatedFlow>& flows);

// What a rate-of-return search found: every rate that solves the flows, lowest first.
struct RateSearch {
  enum Outcome { Unique, NotUnique, NoSignChange, NoRoot };
  Outcome outcome = NoRoot;
  std::vector<double> rates;
  // "" for a unique rate; otherwise what the user is told instead of (or beside) a number.
  std::string Message() const;
};

inline constexpr const char* kIrrNoSignChange =
    "No internal rate of return: the cash flows do not change sign";
inline constexpr const char* kIrrNoRoot =
    "No internal rate of return: no rate solves these cash flows";
inline constexpr const char* kIrrNotUnique = "The IRR is not unique";

// The rates per period (per year for dated flows) at which the present value is zero, every
// one of them: the present value is a sum of amounts times powers of 1/(1 + rate), whose roots
// are isolated by Descartes' rule of signs and then refined on the flows themselves (see
// RateRoots.h). A rate where the value only touches zero counts once.
RateSearch IRR(const std::vector<CashFlow>& flows);
RateSearch XIRR(const std::vector<DatedFlow>& flows);

// The modified internal rate per period: outflows discounted at `financeRate`, inflows
// compounded at `reinvestRate` to the last period. None without both an inflow and an outflow
// or with a single period.
std::optional<Extended> MIRR(const std::vector<CashFlow>& flows, double financeRate,
                             double reinvestRate);

// Periods until the running total of the flows (discounted at `rate` for the discounted
// payback) turns non-negative for good, interpolated within the period it turns; none when it
// ends negative.
std::optional<Extended> PaybackPeriod(const std::vector<CashFlow>& flows);
std::optional<Extended> DiscountedPaybackPeriod(const std::vector<CashFlow>& flows, double rate);

// Present value of the inflows over that of the outflows; none without an outflow.
std::optional<Extended> ProfitabilityIndex(const std::vector<CashFlow>& flows, double rate);

// The number of periods the flows span (the last flow's period).
std::int64_t LastPeriod(const std::vector<CashFlow>& flows);

}  // namespace numora
