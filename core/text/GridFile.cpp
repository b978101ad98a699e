/*
 * Carries numbers between the grid and the files that hold it: plain number text out, the regional
 * form in for cells that are plain numbers, and CSV lines built with CsvWriter.
 */
#include "core/text/GridFile.h"

#include <charconv>

#include "core/text/Csv.h"
#include "core/text/FormatSettings.h"

namespace numora {

String PlainNumberText(Extended value) {
  char buffer[64];
  // Without a format, to_chars writes the shortest text that reads back as the same value.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return String(buffer, result.ptr);
}

String RegionalCellText(const String& cell) {
  // Sign, digits, at most one '.', an exponent: nothing else.
  std::size_t i = 0;
  const auto digits = [&] {
    const std::size_t from = i;
    while (i < cell.size() && cell[i] >= u'0' && cell[i] <= u'9') ++i;
    return i - from;
  };
  if (i < cell.size() && (cell[i] == u'-' || cell[i] == u'+')) ++i;
  std::size_t count = digits();
  std::size_t point = String::npos;
  if (i < cell.size() && cell[i] == u'.') {
    point = i++;
    count += digits();
  }
  // No digit before or after the point (".", "-", "+") means no number, so the cell stays as it
  // is.
  if (count == 0) return cell;
  if (i < cell.size() && (cell[i] == u'e' || cell[i] == u'E')) {
    ++i;
    if (i < cell.size() && (cell[i] == u'-' || cell[i] == u'+')) ++i;
    // An exponent without digits, as in "1e", leaves the cell unchanged.
    if (digits() == 0) return cell;
  }
  // Anything left over, as in "1,5" or "12 kg", leaves the cell unchanged.
  if (i != cell.size()) return cell;
  String text = cell;
  // Only the '.' changes: "-1234.5" with ',' as decimal separator gives "-1234,5".
  if (point != String::npos) text[point] = GlobalFormatSettings().DecimalSeparator;
  return text;
}

std::string GridCsv(const std::vector<String>& heading,
                    const std::vector<std::vector<String>>& rows) {
  CsvWriter csv;
  csv.Reserve(rows.size() * 16 + 64);
  for (const String& h : heading) csv.Field(ToUtf8(h));
  csv.EndRecord();
  for (const std::vector<String>& row : rows) {
    std::size_t used = row.size();
    while (used > 1 && row[used - 1].empty()) --used;
    for (std::size_t c = 0; c < used; ++c) csv.Field(ToUtf8(row[c]));
    csv.EndRecord();
  }
  return csv.Take();
}

}  // namespace numora
