#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

#include "core/Types.h"

namespace numora {

inline constexpr std::size_t kMaxStatRows = 100000;
inline constexpr Extended kMaxFrequency = 1000000000;
// Beyond this a square, summed over every row, would leave the range of the arithmetic.
inline constexpr Extended kMaxStatValue = 1e300L;

// What the third column holds: a frequency repeats its row that many times in every result;
// a weight counts only in the weighted mean.
enum class StatThird : std::uint8_t { Frequency, Weight };

// One row of the data grid as typed.
struct StatRowText {
  String x, y, third;
  bool Blank() const;
};

// Reads a typed number (the regional format or arithmetic); sets `error` when the text cannot
// be read.
using StatReader = std::function<Extended(const String& text, String& error)>;

// The rows that hold data, in grid order; blank rows are skipped. Values are kept in extended
// precision so that data far from zero keep their last digits.
struct StatSample {
  std::vector<Extended> x;
  std::vector<Extended> y;       // empty when no row has a Y
  std::vector<Extended> f;       // the frequency of each row (1 when none is typed)
  std::vector<Extended> w;       // the weights, when the third column holds weights
  std::vector<std::size_t> row;  // the grid row (0-based) each value came from
  bool HasY() const { return !y.empty(); }
  std::size_t Size() const { return x.size(); }
};

struct StatEntry {
  StatSample sample;
  String error;
  std::optional<std::size_t> errorRow;  // 0-based; none for the grid as a whole
  bool Ok() const { return error.empty(); }
};

// "More than 100,000 rows: ...", grouped in the regional format.
String TooManyStatRowsText();

// "Row 3: " for the 0-based row 2.
String StatRowPrefix(std::size_t row);

// Every row must be readable; a Y typed on one row is needed on all of them.
StatEntry ReadStatRows(const std::vector<StatRowText>& rows, StatThird third,
                       const StatReader& read);

// Tab-separated lines as a spreadsheet copies them: one column is X, two are X and Y, three are
// X, Y and the third column. Empty lines are dropped. `tooMany` is set (and nothing returned)
// beyond kMaxStatRows lines.
std::vector<StatRowText> SplitPastedStats(const String& text, bool& tooMany);

}  // namespace numora
