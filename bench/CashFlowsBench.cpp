#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "core/finance/CashFlows.h"

namespace numora {
namespace {

// 10,000 flows, one a row: 1,000,000 out, then uneven inflows that return about 0.9 % a period.
std::vector<CashFlow> TenThousandFlows() {
  std::vector<CashFlow> flows;
  flows.push_back({Currency::FromValue(-1000000), 1});
  for (int i = 1; i < 10000; ++i)
    flows.push_back({Currency::FromValue(9000 + (i % 7) * 250 - (i % 3) * 400), 1});
  return flows;
}

// The same span with dates a month apart.
std::vector<DatedFlow> TenThousandDatedFlows() {
  std::vector<DatedFlow> dated;
  const auto flows = TenThousandFlows();
  for (std::size_t i = 0; i < flows.size(); ++i)
    dated.push_back({flows[i].amount, 40000.0 + static_cast<double>(i) * 30.4});
  return dated;
}

// One outflow, then 9,999 inflows 1 to 5 days apart: about 82 years of dates.
std::vector<DatedFlow> FlowsDaysApart() {
  std::vector<DatedFlow> dated = {{Currency::FromValue(-1000000), 30000}};
  std::uint64_t seed = 49;
  double day = 30000;
  for (int i = 1; i < 10000; ++i) {
    seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
    day += static_cast<double>(1 + (seed >> 33) % 5);
    dated.push_back({Currency::FromValue(100 + static_cast<double>((seed >> 40) % 200)), day});
  }
  return dated;
}

void BM_NPV(benchmark::State& state) {
  const auto flows = TenThousandFlows();
  for (auto _ : state) benchmark::DoNotOptimize(NPV(0.01, flows));
}
BENCHMARK(BM_NPV)->Unit(benchmark::kMicrosecond);

void BM_IRR(benchmark::State& state) {
  const auto flows = TenThousandFlows();
  for (auto _ : state) benchmark::DoNotOptimize(IRR(flows));
}
BENCHMARK(BM_IRR)->Unit(benchmark::kMillisecond);

void BM_XIRR(benchmark::State& state) {
  const auto flows = TenThousandDatedFlows();
  for (auto _ : state) benchmark::DoNotOptimize(XIRR(flows));
}
BENCHMARK(BM_XIRR)->Unit(benchmark::kMillisecond);

void BM_XIRRDaysApart(benchmark::State& state) {
  const auto flows = FlowsDaysApart();
  for (auto _ : state) benchmark::DoNotOptimize(XIRR(flows));
}
BENCHMARK(BM_XIRRDaysApart)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace numora
