// The texts made from a 100,000-period loan schedule: the tab-separated copy and the CSV file
// contents. Target: under 0.3 s each.
#include <benchmark/benchmark.h>

#include "core/finance/LoanSchedule.h"
#include "core/finance/OrvKitFinancials.h"
#include "core/finance/ScheduleCsv.h"

namespace numora {
namespace {

Schedule LongLoanSchedule() {
  LoanScheduleTerms terms;
  terms.rate = 0.01;
  terms.periods = 100000;
  terms.presentValue = 250000;
  terms.payment =
      static_cast<double>(AnnuityPayment(terms.rate, terms.periods, Currency::FromValue(250000),
                                         Currency(), PaymentTiming::EndOfPeriod)
                              .Value());
  return LoanSchedule(terms);
}

void BM_ScheduleCopyText(benchmark::State& state) {
  const Schedule s = LongLoanSchedule();
  for (auto _ : state) benchmark::DoNotOptimize(s.ToTabText(2).size());
}
BENCHMARK(BM_ScheduleCopyText)->Unit(benchmark::kMillisecond);

void BM_ScheduleCsv(benchmark::State& state) {
  const Schedule s = LongLoanSchedule();
  for (auto _ : state) benchmark::DoNotOptimize(ScheduleCsv(s, 2).size());
}
BENCHMARK(BM_ScheduleCsv)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace numora
