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

StatEntry ReadStatRows(const std::vector<StatRowText>& rows, StatThird third,
                       const StatReader& read) {
  StatEntry entry;
  auto fail = [&](std::optional<std::size_t> row, const String& message) {
    entry.sample = {};
    entry.error = row ? StatRowPrefix(*row) + message : message;
    entry.errorRow = row;
    return entry;
  };
  // Reads one cell; an empty optional with `message` set when it cannot be used.
  auto number = [&](const String& text, const String& what, String& message) {
    String error;
    const Extended v = read(text, error);
    if (!error.empty() || !std::isfinite(v)) {
      message = u"the " + what + u" \"" + text + u"\" cannot be read.";
      return Extended(0);
    }
    if (std::fabs(v) > kMaxStatValue)
      message = u"the " + what + u" \"" + text + u"\" is beyond 1E+300 either side of zero.";
    return v;
  };
  std::optional<std::size_t> firstWithY, firstWithoutY;
  StatSample& s = entry.sample;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const StatRowText& r = rows[i];
    if (r.Blank()) continue;
    const String xText = TrimText(r.x), yText = TrimText(r.y), tText = TrimText(r.third);
    if (xText.empty()) return fail(i, u"enter an X.");
    String message;
    const Extended x = number(xText, u"X", message);
    if (!message.empty()) return fail(i, message);
    Extended y = 0;
    if (yText.empty()) {
      if (!firstWithoutY) firstWithoutY = i;
    } else {
      if (!firstWithY) firstWithY = i;
      y = number(yText, u"Y", message);
      if (!message.empty()) return fail(i, message);
    }
    if (firstWithY && firstWithoutY) {
      // Name the row that breaks the pattern the rows before it set.
      return fail(i, *firstWithY < *firstWithoutY
                         ? String(u"enter a Y: the rows above have one.")
                         : u"a Y is typed here, but not in row " +
                               Int64ToText(static_cast<std::int64_t>(*firstWithoutY + 1)) +
                               u": give every row a Y, or none.");
    }
    Extended f = 1;
    if (third == StatThird::Frequency && !tText.empty()) {
      f = number(tText, u"frequency", message);
      if (!message.empty() || f != std::floor(f) || f < 1 || f > kMaxFrequency)
        return fail(i, u"the frequency \"" + tText + u"\" is not a whole number from 1 to " +
                           Int64ToGroupedText(static_cast<std::int64_t>(kMaxFrequency), false) +
                           u".");
    }
    if (third == StatThird::Weight) {
      const Extended w = tText.empty() ? 1 : number(tText, u"weight", message);
      if (!message.empty() || w < 0)
        return fail(i, u"the weight \"" + tText + u"\" is not a number of at least 0.");
      s.w.push_back(w);
    }
    if (s.x.size() == kMaxStatRows) return fail(std::nullopt, TooManyStatRowsText());
    s.x.push_back(x);
    if (!yText.empty()) s.y.push_back(y);
    s.f.push_back(f);
    s.row.push_back(i);
  }
  if (s.x.empty()) return fail(std::nullopt, u"There is no data: enter at least one X.");
  return entry;
}

std::vector<StatRowText> SplitPastedStats(const String& text, bool& tooMany) {
  std::vector<StatRowText> rows;
  for (std::vector<String>& cells : SplitPastedRows(text, kMaxStatRows, tooMany)) {
    StatRowText row;
    row.x = std::move(cells[0]);
    if (cells.size() >= 2) row.y = std::move(cells[1]);
    if (cells.size() >= 3) row.third = std::move(cells[2]);
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace numora
