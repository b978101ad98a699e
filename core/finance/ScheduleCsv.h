#pragma once

#include <string>

#include "core/Types.h"
#include "core/finance/Schedule.h"

namespace numora {

// The schedule as comma-separated values in UTF-8 that any spreadsheet reads: the header row,
// then every row; numbers plain with "." as decimal point and no grouping (money with
// `decimals` decimals, as the grid shows it), dates as yyyy-mm-dd.
std::string ScheduleCsv(const Schedule& schedule, int decimals);

// Writes ScheduleCsv to `fileName` through a temporary file renamed over it, so a failed write
// leaves nothing new under that name (SaveUserFile: the user's umask, no folder made). Throws
// Error "Cannot write the CSV file "<file>": <reason>" or "The folder "<folder>" does not exist".
void SaveScheduleCsv(const String& fileName, const Schedule& schedule, int decimals);

}  // namespace numora
