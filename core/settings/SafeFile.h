#pragma once

#include <string>
#include <string_view>

#include "core/Types.h"

namespace numora {

// Reads a whole file into `bytes`. A missing file is no failure (`exists` then false); false
// when the file exists but cannot be read, `err` then holding the reason (an errno value).
bool ReadWholeFile(const String& fileName, std::string& bytes, bool& exists, int& err);

// Writes a temporary file beside the target, syncs it and renames it over the target, so a
// failure at any step leaves the old file as it was. The file is readable by its owner only.
// Throws Error "Cannot write the <what> "<file>": <reason>".
void ReplaceFile(const String& fileName, const std::string& bytes, std::string_view what);

// The message of a failed write, in the form ReplaceFile throws.
std::string WriteErrorText(std::string_view what, const String& fileName, int err);

}  // namespace numora
