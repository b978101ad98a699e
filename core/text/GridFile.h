#pragma once

#include <string>
#include <vector>

#include "core/Types.h"

namespace numora {

// A number as files hold it: '.' for the decimals, no grouping, the fewest digits that read
// back as the same value.
String PlainNumberText(Extended value);

// A cell of a file that is a plain number ("-1234.5", "1e6") in the regional form the grid
// reads; any other cell as it is, for the grid to read or refuse.
String RegionalCellText(const String& cell);

// A heading line, then one line a row, as CSV (quoted where needed, CR LF after every line).
// Trailing empty cells of a row are left out.
std::string GridCsv(const std::vector<String>& heading,
                    const std::vector<std::vector<String>>& rows);

}  // namespace numora
