#include <benchmark/benchmark.h>

#include <cmath>

#include "core/dates/OrvKitDateTime.h"
#include "core/finance/LoanSchedule.h"
#include "core/finance/PageFigures.h"

namespace numora {
namespace {

// 100,000 weekly payments on 2,000,000 with the yearly rate changing every 100 weeks (1,000
// changes between 3 % and 7 %), dated from 31 January 2027.
LoanRepaymentTerms LongLoan(RateChangeEffect effect) {
  constexpr int n = 100000;
  const double r = static_cast<double>(PeriodicRate(0.05, 52, 52));
  LoanRepaymentTerms t(LoanScheduleTerms{0, r, 2000000, n, PaymentTiming::EndOfPeriod});
  t.payment = std::round(2000000 * r / (1 - std::pow(1 + r, -n)) * 100) / 100;
  t.rates.effect = effect;
  t.rates.baseYearlyRate = 0.05;
  for (int k = 1; k <= 1000; ++k) {
    const double yearly = 0.03 + 0.04 * ((k * 37) % 100) / 100.0;
    t.rates.changes.push_back(
        {k * 100 - 99, yearly, static_cast<double>(PeriodicRate(yearly, 52, 52))});
  }
  t.firstPayment = YMDToDate(2027, 1, 31);
  t.periodsPerYear = 52;
  return t;
}

void BM_LoanScheduleWithRateChangesAndDates(benchmark::State& state) {
  const LoanRepaymentTerms t = LongLoan(static_cast<RateChangeEffect>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(LoanSchedule(t));
  state.counters["rows"] = LoanSchedule(t).RowCount();
}
BENCHMARK(BM_LoanScheduleWithRateChangesAndDates)
    ->Arg(static_cast<int>(RateChangeEffect::PaymentFollows))
    ->Arg(static_cast<int>(RateChangeEffect::TermFollows))
    ->Unit(benchmark::kMillisecond);

void BM_LoanYearTotals(benchmark::State& state) {
  const LoanRepaymentTerms t = LongLoan(RateChangeEffect::PaymentFollows);
  for (auto _ : state) benchmark::DoNotOptimize(LoanYearSchedule(t));
}
BENCHMARK(BM_LoanYearTotals)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace numora
