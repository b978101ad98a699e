#pragma once

#include <cstddef>
#include <vector>

#include "core/Types.h"
#include "core/text/OrvKitConvert.h"

namespace numora {

// The most rows a data grid or a file of data holds (cash flows, statistics): the searches and
// fits on them stay well under a second at this size.
inline constexpr std::size_t kMaxDataRows = 1000000;

// Rows copied from a spreadsheet: lines (LF or CR LF) of tab-separated cells, each cell
// trimmed; blank lines are dropped. A line without a tab is split at semicolons, commas (where
// the comma is not the decimal separator) and blanks instead, unless it is one number grouped
// as the region groups ("1,000,000.5"): "1,2" and "1 2" are two cells, never the number 12.
// `tooMany` is set (and nothing returned) beyond `maxRows`.
std::vector<std::vector<String>> SplitPastedRows(
    const String& text, std::size_t maxRows, bool& tooMany,
    const ConvertOptions& options = CurrentConvertOptions());

// A file of columns, as spreadsheets save them: CSV (comma or semicolon) with quoted cells, or
// text with the columns apart by tabs or by spaces; the separator is the one the first line
// uses. A quoted cell keeps its separators and line breaks, its doubled quotes become one.
// Cells are trimmed; blank lines are dropped. `tooMany` as above.
std::vector<std::vector<String>> SplitColumnsText(const String& text, std::size_t maxRows,
                                                  bool& tooMany);

// A first line with no digit in any cell is a heading ("X,Y", "Amount"), not data: removes
// it and returns its cells; returns nothing when the first line is data.
std::vector<String> TakeHeadingLine(std::vector<std::vector<String>>& rows);

}  // namespace numora
