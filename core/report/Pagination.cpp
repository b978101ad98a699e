/*
 * Works out which rows fall on which printed sheet. The constructor derives the rows per sheet,
 * the first sheet's share and the sheet count once, and FirstRow and EndRow read those fields. The
 * free functions convert margins, write the footer and split field lines.
 */
#include "core/report/Pagination.h"

#include <algorithm>
#include <string>

namespace numora {

int MarginDots(std::int32_t hundredths) {
  return std::max(hundredths, 0) * (kReportDotsPerInch / 100);
}

Pagination::Pagination(int rows, const SheetSpace& space) : fRows(std::max(rows, 0)) {
  const int line = std::max(space.lineHeight, 1);
  const int usable = space.sheetHeight - space.marginTop - space.marginBottom;
  // Example: 12000 usable dots of 200-dot lines give 60 lines; less the footer line and a header
  // row, that leaves 58.
  const int lines = std::max(usable, 0) / line - 1 - (space.headerRow ? 1 : 0);
  fPerSheet = std::max(lines, 1);
  fFirst = std::clamp(lines - std::max(space.introLines, 0), 0, fPerSheet);
  if (fRows > fFirst) fSheets = 1 + (fRows - fFirst + fPerSheet - 1) / fPerSheet;
}

int Pagination::FirstRow(int sheet) const {
  if (sheet <= 0) return 0;
  // Counted in 64 bits so that a huge sheet number cannot overflow before the clamp to fRows.
  const std::int64_t first = fFirst + static_cast<std::int64_t>(sheet - 1) * fPerSheet;
  return static_cast<int>(std::min<std::int64_t>(first, fRows));
}

int Pagination::EndRow(int sheet) const {
  return sheet < 0 ? 0 : FirstRow(sheet + 1);
}

String PageFooterText(int sheet, int sheets) {
  const std::string text = "Page " + std::to_string(sheet) + " of " + std::to_string(sheets);
  return String(text.begin(), text.end());
}

std::vector<ReportField> SplitFieldLines(const std::vector<String>& lines) {
  std::vector<ReportField> fields;
  fields.reserve(lines.size());
  for (const String& line : lines) {
    const std::size_t at = line.find(u": ");
    if (at == String::npos) {
      fields.push_back({line, {}});
    } else {
      fields.push_back({line.substr(0, at + 1), line.substr(at + 2)});
    }
  }
  return fields;
}

}  // namespace numora
