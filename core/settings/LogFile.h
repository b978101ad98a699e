#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/Types.h"

namespace numora {

// The calculation log kept from one run to the next, beside the configuration file: UTF-8,
// every entry followed by CR LF, so that an empty log and a log of one empty entry differ.
std::string LogFileBytes(const std::vector<String>& entries);
// Lines ended by CR LF or a bare LF; a last line without an end counts as well.
std::vector<String> ParseLogFile(std::string_view bytes);

// The entries of the file; none when it does not exist. Throws Error "Cannot read the log file
// "<file>": <reason>" when it exists but cannot be read.
std::vector<String> ReadLogFile(const String& fileName);
// Replaces the file as the settings store does; throws Error naming the file and the reason.
void WriteLogFile(const String& fileName, const std::vector<String>& entries);

}  // namespace numora
