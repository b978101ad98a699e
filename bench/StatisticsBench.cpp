#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "core/stats/Statistics.h"
#include "core/text/OrvKitConvert.h"

namespace numora {
namespace {

constexpr std::size_t kRows = 100000;

// 100,000 prices near 1,000,000 with a rough exponential trend in Y, every row once.
StatSample HundredThousandRows() {
  StatSample s;
  for (std::size_t i = 0; i < kRows; ++i) {
    const auto x = static_cast<Extended>(1000000 + (i * 7919) % 100000) / 100;
    s.x.push_back(x);
    s.y.push_back(std::exp(x / 10000) * (1 + static_cast<Extended>(i % 13) / 100));
    s.f.push_back(1);
    s.row.push_back(i);
  }
  return s;
}

// What the page computes on Compute: X described, the sums of both (Y's mean and sd come from
// them), the weighted mean, the fit, the histogram.
void BM_AllResults(benchmark::State& state) {
  const StatSample s = HundredThousandRows();
  const auto model = static_cast<StatModel>(state.range(0));
  for (auto _ : state) {
    benchmark::DoNotOptimize(DescribeValues(s.x, s.f));
    String note;
    benchmark::DoNotOptimize(WeightedMean(s, note));
    const PairSums sums = SumPairs(s.x, s.y, s.f);
    benchmark::DoNotOptimize(FitModel(s, model, &sums));
    benchmark::DoNotOptimize(HistogramOf(s.x, s.f));
  }
}
BENCHMARK(BM_AllResults)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// Reading the typed grid: 100,000 rows of two grouped numbers.
void BM_ReadRows(benchmark::State& state) {
  std::vector<StatRowText> rows;
  for (std::size_t i = 0; i < kRows; ++i) {
    rows.push_back({FloatToGroupedText(1000000 + static_cast<Extended>(i) / 100, 2, false),
                    FloatToGroupedText(static_cast<Extended>(i % 977) / 7, 4, false),
                    {}});
  }
  const StatReader read = [](const String& text, String& error) {
    Extended v = 0;
    if (!ParseFloatText(text, v)) error = u"unreadable";
    return v;
  };
  for (auto _ : state) benchmark::DoNotOptimize(ReadStatRows(rows, StatThird::Frequency, read));
}
BENCHMARK(BM_ReadRows)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace numora
