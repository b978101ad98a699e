/*
 * Turns the grid's rows of text into a StatSample for the statistics. ReadStatRows reads each
 * row's cells through the caller's reader, checks X, Y and the third column (a frequency or a
 * weight), and stops at the first bad row with a message naming it. Each row caches its readings
 * under a key, so reading again with the same key skips the parsing. SplitPastedStats turns pasted
 * text into rows, drops a heading line and refuses more than kMaxStatRows.
 */
#include "core/stats/StatsEntry.h"

#include <cmath>

#include "core/text/OrvKitConvert.h"
#include "core/text/PastedRows.h"

namespace numora {

bool StatRowText::Blank() const {
  return TrimText(x).empty() && TrimText(y).empty() && TrimText(third).empty();
}

String TooManyStatRowsText() {
  const String most = Int64ToGroupedText(static_cast<std::int64_t>(kMaxStatRows), false);
  return u"More than " + most + u" rows: at most " + most + u" rows can be used.";
}

String StatRowPrefix(std::size_t row) {
  return u"Row " + Int64ToText(static_cast<std::int64_t>(row + 1)) + u": ";
}

namespace {

// Reads the cells of a row, or takes what they read as last time.
const StatRowValues& ValuesOf(const StatRowText& r, const StatReader& read, std::uint64_t key) {
  // Key 0 always reads afresh; a nonzero key equal to the cached one reuses the last reading.
  if (key != 0 && r.values && r.values->key == key) return *r.values;
  StatRowValues v;
  v.key = key;
  const String xText = TrimText(r.x), yText = TrimText(r.y), tText = TrimText(r.third);
  v.hasX = !xText.empty();
  v.hasY = !yText.empty();
  v.hasThird = !tText.empty();
  v.blank = !v.hasX && !v.hasY && !v.hasThird;
  const auto cell = [&read](const String& text, bool& ok) {
    String error;
    const Extended value = read(text, error);
    // A reader that reports no error but returns infinity or NaN still leaves the cell unread, its
    // value 0.
    ok = error.empty() && std::isfinite(value);
    return ok ? value : Extended(0);
  };
  if (v.hasX) v.x = cell(xText, v.xRead);
  if (v.hasY) v.y = cell(yText, v.yRead);
  if (v.hasThird) v.third = cell(tText, v.thirdRead);
  r.values = v;
  return *r.values;
}

}  // namespace

StatEntry ReadStatRows(const std::vector<StatRowText>& rows, StatThird third,
                       const StatReader& read, std::uint64_t key) {
  StatEntry entry;
  auto fail = [&](std::optional<std::size_t> row, const String& message) {
    entry.sample = {};
    entry.error = row ? StatRowPrefix(*row) + message : message;
    entry.errorRow = row;
    return entry;
  };
  // Why a cell cannot be used; empty when it can.
  auto refusal = [](bool readable, Extended v, const String& text, const String& what) {
    // An unreadable cell is reported before a cell that is too large.
    if (!readable) return u"the " + what + u" \"" + TrimText(text) + u"\" cannot be read.";
    if (std::fabs(v) > kMaxStatValue)
      return u"the " + what + u" \"" + TrimText(text) + u"\" is beyond 1E+300 either side of zero.";
    return String();
  };
  // These two track whether Y is mixed: a sample has a Y on every row or on none.
  std::optional<std::size_t> firstWithY, firstWithoutY;
  StatSample& s = entry.sample;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const StatRowText& r = rows[i];
    const StatRowValues& v = ValuesOf(r, read, key);
    if (v.blank) continue;
    if (!v.hasX) return fail(i, u"enter an X.");
    if (String message = refusal(v.xRead, v.x, r.x, u"X"); !message.empty())
      return fail(i, message);
    if (!v.hasY) {
      if (!firstWithoutY) firstWithoutY = i;
    } else {
      if (!firstWithY) firstWithY = i;
      if (String message = refusal(v.yRead, v.y, r.y, u"Y"); !message.empty())
        return fail(i, message);
    }
    // Rows 0 and 1 with Y and row 2 without: 0 < 2, so row 2 is told to enter a Y. Row 0 without Y
    // and row 1 with it: row 1 is told that row 1 has none.
    if (firstWithY && firstWithoutY) {
      // Name the row that breaks the pattern the rows before it set.
      return fail(i, *firstWithY < *firstWithoutY
                         ? String(u"enter a Y: the rows above have one.")
                         : u"a Y is typed here, but not in row " +
                               Int64ToText(static_cast<std::int64_t>(*firstWithoutY + 1)) +
                               u": give every row a Y, or none.");
    }
    Extended f = 1;
    if (third == StatThird::Frequency && v.hasThird) {
      f = v.third;
      // "2.5", "0" and values above kMaxFrequency are all refused; a blank third cell counts once.
      if (!refusal(v.thirdRead, f, r.third, u"frequency").empty() || f != std::floor(f) || f < 1 ||
          f > kMaxFrequency)
        return fail(
            i, u"the frequency \"" + TrimText(r.third) + u"\" is not a whole number from 1 to " +
                   Int64ToGroupedText(static_cast<std::int64_t>(kMaxFrequency), false) + u".");
    }
    if (third == StatThird::Weight) {
      // A blank weight counts as 1, and a weight of 0 is allowed.
      const Extended w = v.hasThird ? v.third : 1;
      if ((v.hasThird && !refusal(v.thirdRead, w, r.third, u"weight").empty()) || w < 0)
        return fail(i, u"the weight \"" + TrimText(r.third) + u"\" is not a number of at least 0.");
      s.w.push_back(w);
    }
    // Checked before the push, so at most kMaxStatRows values are kept; the row past that fails
    // with no row named.
    if (s.x.size() == kMaxStatRows) return fail(std::nullopt, TooManyStatRowsText());
    s.x.push_back(v.x);
    // The Y check above leaves y either empty or as long as x.
    if (v.hasY) s.y.push_back(v.y);
    s.f.push_back(f);
    s.row.push_back(i);
  }
  // Reached when every row was blank.
  if (s.x.empty()) return fail(std::nullopt, u"There is no data: enter at least one X.");
  return entry;
}

std::vector<StatRowText> SplitPastedStats(const String& text, bool& tooMany) {
  std::vector<StatRowText> rows;
  // One line more than the rows, for a heading.
  std::vector<std::vector<String>> lines = SplitPastedRows(text, kMaxStatRows + 1, tooMany);
  TakeHeadingLine(lines);
  // Once the heading is taken, more than kMaxStatRows lines still means too many.
  if (lines.size() > kMaxStatRows) tooMany = true;
  if (tooMany) return rows;
  rows.reserve(lines.size());
  for (std::vector<String>& cells : lines) {
    StatRowText row;
    row.x = std::move(cells[0]);
    if (cells.size() >= 2) row.y = std::move(cells[1]);
    // Cells beyond the third are dropped.
    if (cells.size() >= 3) row.third = std::move(cells[2]);
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace numora
