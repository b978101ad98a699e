#include "core/settings/VersionCheck.h"

#include "core/text/OrvKitConvert.h"

namespace numora {

String VersionCheckText(const String& webVersion, const String& ownVersion) {
  if (webVersion.empty()) return {};
  if (AnsiLowerText(webVersion) == AnsiLowerText(ownVersion))
    return u"You have the current version.";
  return u"You have a different version.";
}

}  // namespace numora
