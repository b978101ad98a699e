/*
 * Writes the grid's rows as CSV and reads a file's columns back into grid rows. Writing skips
 * blank rows, can turn each cell that reads into a plain number, and passes the cells to GridCsv
 * under a heading that names the third column. Reading splits the text, takes away a heading line,
 * refuses text beyond kMaxStatRows rows, takes the third column's kind from the heading, and can
 * turn plain numbers into the regional form the grid reads.
 */
#include "core/stats/StatsFile.h"

#include <cmath>

#include "core/text/GridFile.h"
#include "core/text/OrvKitConvert.h"
#include "core/text/PastedRows.h"

namespace numora {

std::string StatRowsCsv(const std::vector<StatRowText>& rows, StatThird third,
                        const StatReader* read) {
  const auto cell = [read](const String& typed) {
    const String text = TrimText(typed);
    if (!read || text.empty()) return text;
    String error;
    const Extended value = (*read)(text, error);
    // A cell that fails to read, or reads as an infinity or NaN, is written as typed.
    return error.empty() && std::isfinite(value) ? PlainNumberText(value) : text;
  };
  std::vector<std::vector<String>> lines;
  lines.reserve(rows.size());
  for (const StatRowText& r : rows) {
    if (r.Blank()) continue;
    lines.push_back({cell(r.x), cell(r.y), cell(r.third)});
  }
  return GridCsv({u"X", u"Y", third == StatThird::Weight ? u"Weight" : u"Frequency"}, lines);
}

StatColumns ReadStatColumns(const String& text, bool plainNumbers) {
  StatColumns out;
  std::vector<std::vector<String>> cells = SplitColumnsText(text, kMaxStatRows + 1, out.tooMany);
  const std::vector<String> heading = TakeHeadingLine(cells);
  // The count is checked after the heading is taken, so a heading line does not count towards
  // kMaxStatRows.
  if (out.tooMany || cells.size() > kMaxStatRows) {
    out.tooMany = true;
    return out;
  }
  if (heading.size() >= 3) {
    const String third = TrimText(heading[2]);
    // Any other heading text leaves `third` empty.
    if (third == u"Weight") out.third = StatThird::Weight;
    if (third == u"Frequency") out.third = StatThird::Frequency;
  }
  const auto take = [plainNumbers](String& c) {
    return plainNumbers ? RegionalCellText(c) : std::move(c);
  };
  out.rows.reserve(cells.size());
  for (std::vector<String>& line : cells) {
    StatRowText row;
    row.x = take(line[0]);
    if (line.size() >= 2) row.y = take(line[1]);
    if (line.size() >= 3) row.third = take(line[2]);
    out.rows.push_back(std::move(row));
  }
  return out;
}

}  // namespace numora
