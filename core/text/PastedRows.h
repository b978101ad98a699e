#pragma once

#include <cstddef>
#include <vector>

#include "core/Types.h"

namespace numora {

// The most rows a data grid or a file of data holds (cash flows, statistics): the searches and
// fits on them stay well under a second at this size.
inline constexpr std::size_t kMaxDataRows = 1000000;

// Rows copied from a spreadsheet: lines (LF or CR LF) of tab-separated cells, each cell
// trimmed; blank lines are dropped. `tooMany` is set (and nothing returned) beyond `maxRows`.
std::vector<std::vector<String>> SplitPastedRows(const String& text, std::size_t maxRows,
                                                 bool& tooMany);

}  // namespace numora
