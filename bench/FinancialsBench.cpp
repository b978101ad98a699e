#include <benchmark/benchmark.h>

#include "core/Error.h"
#include "core/finance/OrvKitFinancials.h"

namespace numora {
namespace {

using enum PaymentTiming;

const Currency kPresentValue = Currency::FromRaw(2500000000);  // 250,000
const Currency kBalloon = Currency::FromRaw(-10000000);        // 1,000 left at the end

// One annuity function at 0.5 % per period over range(0) periods, given the level payment.
template <class F>
void BM_Annuity(benchmark::State& state, F f) {
  const auto n = static_cast<std::int32_t>(state.range(0));
  const Currency pmt = AnnuityPayment(0.005, n, kPresentValue, kBalloon, EndOfPeriod);
  for (auto _ : state) benchmark::DoNotOptimize(f(n, pmt));
}

// Rate per period given as the second argument in hundredths of a percent: 50 lies inside the
// first bracket, 3500 and 15000 above it, -500 below zero.
void BM_AnnuityRate(benchmark::State& state) {
  const auto n = static_cast<std::int32_t>(state.range(0));
  const double rate = static_cast<double>(state.range(1)) / 10000;
  const Currency pmt = AnnuityPayment(rate, n, kPresentValue, kBalloon, EndOfPeriod);
  for (auto _ : state) {
    benchmark::DoNotOptimize(AnnuityRate(n, EndOfPeriod, pmt, kPresentValue, kBalloon, 0.1));
  }
}

void BM_AnnuityRateNotFound(benchmark::State& state) {
  const auto n = static_cast<std::int32_t>(state.range(0));
  const Currency pmt = Currency::FromRaw(1000000);  // received like the present value
  for (auto _ : state) {
    try {
      AnnuityRate(n, EndOfPeriod, pmt, kPresentValue, {}, 0.1);
    } catch (const EMathError&) {
    }
  }
}

BENCHMARK_CAPTURE(BM_Annuity, Payment,
                  [](std::int32_t n, Currency) {
                    return AnnuityPayment(0.005, n, kPresentValue, kBalloon, EndOfPeriod);
                  })
    ->Arg(12)
    ->Arg(360)
    ->Arg(1200);
BENCHMARK_CAPTURE(BM_Annuity, PresentValue,
                  [](std::int32_t n, Currency pmt) {
                    return AnnuityPresentValue(0.005, n, pmt, kBalloon, EndOfPeriod);
                  })
    ->Arg(12)
    ->Arg(1200);
BENCHMARK_CAPTURE(BM_Annuity, FutureValue,
                  [](std::int32_t n, Currency pmt) {
                    return AnnuityFutureValue(0.005, n, pmt, kPresentValue, EndOfPeriod);
                  })
    ->Arg(12)
    ->Arg(1200);
BENCHMARK_CAPTURE(BM_Annuity, PeriodsExact,
                  [](std::int32_t, Currency pmt) {
                    return AnnuityPeriodsExact(0.005, pmt, kPresentValue, kBalloon, EndOfPeriod);
                  })
    ->Arg(12)
    ->Arg(1200);
BENCHMARK(BM_AnnuityRate)->ArgsProduct({{12, 360, 1200}, {-500, 50, 3500, 15000}});
BENCHMARK(BM_AnnuityRateNotFound)->Arg(12)->Arg(1200);

}  // namespace
}  // namespace numora
