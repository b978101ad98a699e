#pragma once

#include <cstddef>
#include <vector>

#include "core/Types.h"
#include "core/text/OrvKitConvert.h"

namespace numora {

// Rows copied from a spreadsheet: lines (LF or CR LF) of tab-separated cells, each cell
// trimmed; blank lines are dropped. A line without a tab is split at semicolons, commas (where
// the comma is not the decimal separator) and blanks instead, unless it is one number grouped
// as the region groups ("1,000,000.5"): "1,2" and "1 2" are two cells, never the number 12.
// `tooMany` is set (and nothing returned) beyond `maxRows`.
std::vector<std::vector<String>> SplitPastedRows(
    const String& text, std::size_t maxRows, bool& tooMany,
    const ConvertOptions& options = CurrentConvertOptions());

}  // namespace numora
