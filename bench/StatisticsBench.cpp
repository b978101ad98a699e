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

// What the page computes on Compute for two variables: X described, the sums of both (Y's
// mean and sd come from them), the weighted mean, the fit. (The histogram is drawn for one
// variable only.)
void BM_AllResults(benchmark::State& state) {
  const StatSample s = HundredThousandRows();
  const auto model = static_cast<StatModel>(state.range(0));
  for (auto _ : state) {
    benchmark::DoNotOptimize(DescribeValues(s.x, s.f));
    String note;
    benchmark::DoNotOptimize(WeightedMean(s, note));
    const PairSums sums = SumPairs(s.x, s.y, s.f);
    benchmark::DoNotOptimize(FitModel(s, model, &sums));
  }
}
BENCHMARK(BM_AllResults)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// And for one variable: X described and its histogram.
void BM_OneVariable(benchmark::State& state) {
  StatSample s = HundredThousandRows();
  s.y.clear();
  for (auto _ : state) {
    benchmark::DoNotOptimize(DescribeValues(s.x, s.f));
    String note;
    benchmark::DoNotOptimize(WeightedMean(s, note));
    benchmark::DoNotOptimize(HistogramOf(s.x, s.f));
  }
}
BENCHMARK(BM_OneVariable)->Unit(benchmark::kMillisecond);

// 100,000 typed rows of two grouped numbers, and a reader of plain numbers.
std::vector<StatRowText> TypedRows() {
  std::vector<StatRowText> rows;
  for (std::size_t i = 0; i < kRows; ++i) {
    rows.push_back({FloatToGroupedText(1000000 + static_cast<Extended>(i) / 100, 2, false),
                    FloatToGroupedText(static_cast<Extended>(i % 977) / 7, 4, false),
                    {}});
  }
  return rows;
}

Extended ReadPlain(const String& text, String& error) {
  Extended v = 0;
  if (!ParseFloatText(text, v)) error = u"unreadable";
  return v;
}

// Reading the typed grid.
void BM_ReadRows(benchmark::State& state) {
  const std::vector<StatRowText> rows = TypedRows();
  for (auto _ : state)
    benchmark::DoNotOptimize(ReadStatRows(rows, StatThird::Frequency, ReadPlain));
}
BENCHMARK(BM_ReadRows)->Unit(benchmark::kMillisecond);

// What the page reads after a cell is edited: the edited row afresh, the others as kept.
void BM_ReadRowsAfterAnEdit(benchmark::State& state) {
  std::vector<StatRowText> rows = TypedRows();
  ReadStatRows(rows, StatThird::Frequency, ReadPlain, 1);
  std::size_t edited = 0;
  for (auto _ : state) {
    rows[edited].values.reset();
    edited = (edited + 7919) % kRows;
    benchmark::DoNotOptimize(ReadStatRows(rows, StatThird::Frequency, ReadPlain, 1));
  }
}
BENCHMARK(BM_ReadRowsAfterAnEdit)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace numora
