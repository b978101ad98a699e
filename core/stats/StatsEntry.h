#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "core/Types.h"
#include "core/text/PastedRows.h"

namespace numora {

inline constexpr std::size_t kMaxStatRows = kMaxDataRows;
inline constexpr Extended kMaxFrequency = 1000000000;
// Beyond this a square, summed over every row, would leave the range of the arithmetic.
inline constexpr Extended kMaxStatValue = 1e300L;

// What the third column holds: a frequency repeats its row that many times in every result;
// a weight counts only in the weighted mean.
enum class StatThird : std::uint8_t { Frequency, Weight };

// What a row's cells read as, kept with the row so that a read after an edit reads only the
// rows that changed.
struct StatRowValues {
  std::uint64_t key = 0;  // the reading they came from
  bool blank = false, hasX = false, hasY = false, hasThird = false;
  bool xRead = false, yRead = false, thirdRead = false;  // read without an error
  Extended x = 0, y = 0, third = 0;
};

// One row of the data grid as typed. Whoever changes a text clears `values`.
struct StatRowText {
  StatRowText() = default;
  StatRowText(String x_, String y_, String third_)
      : x(std::move(x_)), y(std::move(y_)), third(std::move(third_)) {}
  String x, y, third;
  mutable std::optional<StatRowValues> values;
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

// "More than 1,000,000 rows: ...", grouped in the regional format.
String TooManyStatRowsText();

// "Row 3: " for the 0-based row 2.
String StatRowPrefix(std::size_t row);

// Every row must be readable; a Y typed on one row is needed on all of them. With a `key`
// other than 0 each row keeps what its cells read as, and a later read with the same key
// reuses it; a reader that reads differently (other regional settings) needs another key.
StatEntry ReadStatRows(const std::vector<StatRowText>& rows, StatThird third,
                       const StatReader& read, std::uint64_t key = 0);

// Tab-separated lines as a spreadsheet copies them: one column is X, two are X and Y, three are
// X, Y and the third column. Empty lines and a heading line are dropped. `tooMany` is set (and
// nothing returned) beyond kMaxStatRows lines.
std::vector<StatRowText> SplitPastedStats(const String& text, bool& tooMany);

}  // namespace numora
