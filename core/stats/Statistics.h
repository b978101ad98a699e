#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "core/Types.h"
#include "core/stats/StatsEntry.h"

namespace numora {

// A sum that carries the low digits each addition drops (Kahan's compensation, each error
// found exactly), so that 100,000 terms lose no more than one.
class CompensatedSum {
 public:
  void Add(Extended v);
  Extended Value() const { return fSum + fCarry; }

 private:
  Extended fSum = 0;
  Extended fCarry = 0;
};

// One variable with frequencies. Means and variances come from two passes over the data (the
// mean first, then the squares of the distances from it), each summed with compensation: a
// running sum of squares loses every digit when the data sit far from zero.
struct OneVarStats {
  Extended n = 0;  // the frequencies added up
  Extended sum = 0;
  Extended sumSquares = 0;
  Extended mean = 0;
  Extended populationVariance = 0;
  Extended populationSd = 0;
  std::optional<Extended> sampleVariance;  // none for n = 1
  std::optional<Extended> sampleSd;
  Extended min = 0, max = 0;
  // Quartiles by the median of each half, the middle value left out of both halves when n
  // is odd; for n = 1 all three are the value.
  Extended median = 0, q1 = 0, q3 = 0;
};

// `f` empty counts every value once. With `order` false the median and quartiles are left 0
// (they need a sort).
OneVarStats DescribeValues(const std::vector<Extended>& v, const std::vector<Extended>& f,
                           bool order = true);

// The weighted mean: by the weights when the sample has them, else by Y (times the frequency)
// when it has Y. None without weights, or when they cannot be used; `note` then says why
// (empty when there simply are none).
std::optional<Extended> WeightedMean(const StatSample& s, String& note);

// The sums of two variables with frequencies, and the sums of the products of their distances
// from the means (the pieces of every fit).
struct PairSums {
  Extended n = 0;
  Extended sumX = 0, sumX2 = 0, sumY = 0, sumY2 = 0, sumXY = 0;
  Extended meanX = 0, meanY = 0;
  Extended sxx = 0, syy = 0, sxy = 0;  // centred
};
PairSums SumPairs(const std::vector<Extended>& x, const std::vector<Extended>& y,
                  const std::vector<Extended>& f);

enum class StatModel : std::uint8_t { Linear, Logarithmic, Exponential, Power };

// y = a + b x, y = a + b ln x, y = a e^(b x), y = a x^b. Each but the linear is a line
// through transformed data (ln x, ln y or both); r is the correlation of those.
struct StatFit {
  StatModel model = StatModel::Linear;
  Extended a = 0, b = 0;
  std::optional<Extended> r;  // none when every (transformed) Y is the same
  std::optional<Extended> r2;
};

struct StatFitResult {
  StatFit fit;
  String error;
  std::optional<std::size_t> errorRow;  // 0-based grid row
  bool Ok() const { return error.empty(); }
};

// Refuses fewer than two values, a sample without Y, X or Y that the model's logarithm cannot
// take (naming the first such row) and data whose X are all the same.
// `rawSums`, the SumPairs of the sample when the caller has them, spare the linear fit a pass.
StatFitResult FitModel(const StatSample& s, StatModel model, const PairSums* rawSums = nullptr);

// The model's caption: "Linear", "Logarithmic", "Exponential", "Power".
String ModelName(StatModel model);
// Its formula: "y = a + bx" ...
String ModelFormula(StatModel model);

// Y for an X, and X for a Y; none with the reason in `error` where the model has no answer.
std::optional<Extended> PredictY(const StatFit& fit, Extended x, String& error);
std::optional<Extended> PredictX(const StatFit& fit, Extended y, String& error);

// A histogram of one variable: bins of a round width (1, 2 or 5 times a power of ten) from
// `low`, about as many as Sturges' rule gives (log2 n + 1), at most 50.
struct StatHistogram {
  Extended low = 0;
  Extended width = 1;
  std::vector<Extended> counts;  // frequencies added up per bin; [low + i w, low + (i+1) w)
};
StatHistogram HistogramOf(const std::vector<Extended>& v, const std::vector<Extended>& f);

}  // namespace numora
