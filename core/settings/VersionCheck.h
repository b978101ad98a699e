#pragma once

#include "core/Types.h"

namespace numora {

// The program's own version text, as the web site publishes it.
inline constexpr char16_t kProgramVersionText[] = u"Numora Pro v1.1.1";

// The result line for the version text fetched from the web site: empty when none was fetched,
// else whether it names this version (letter case ignored).
String VersionCheckText(const String& webVersion, const String& ownVersion = kProgramVersionText);

}  // namespace numora
