#pragma once

#include "core/Types.h"

namespace numora {

#ifdef NUMORA_PORTABLE
inline constexpr bool PortableBuild = true;
#else
inline constexpr bool PortableBuild = false;
#endif

// Where the configuration file lives: Folder ends in "/".
struct TConfigLocation {
  String Folder;
  String Name;
  String FileName() const { return Folder + Name + u".cfg"; }
};

// The per-user folder: configHome + "Numora Pro/", or the program folder when configHome is
// empty (a path without "/" counts as empty) or contains "ADOWNLOAD" in any letter case.
String ChooseConfigFolder(const String& configHome, const String& programFolder);
// The login name, or "orv" when it is empty.
String ChooseConfigName(const String& loginName);
// A portable build keeps the file beside the program, named "orv".
TConfigLocation ChooseConfigLocation(bool portable, const String& configHome,
                                     const String& programFolder, const String& loginName);

}  // namespace numora
