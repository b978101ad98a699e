#pragma once

#include <cstddef>
#include <vector>

#include "core/Types.h"

namespace numora {

// Rows copied from a spreadsheet: lines (LF or CR LF) of tab-separated cells, each cell
// trimmed; blank lines are dropped. `tooMany` is set (and nothing returned) beyond `maxRows`.
std::vector<std::vector<String>> SplitPastedRows(const String& text, std::size_t maxRows,
                                                 bool& tooMany);

}  // namespace numora
