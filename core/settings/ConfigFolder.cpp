/*
 * Decides where the configuration file lives and what it is called, from the config home, the
 * program folder and the login name; every folder it returns ends in a slash.
 */
#include "core/settings/ConfigFolder.h"

#include <algorithm>

namespace numora {

namespace {

String WithSlash(String folder) {
  if (!folder.empty() && folder.back() != u'/') folder.push_back(u'/');
  return folder;
}

String UpperAscii(String s) {
  for (char16_t& c : s)
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - 32);
  return s;
}

}  // namespace

String ChooseConfigFolder(const String& configHome, const String& programFolder) {
  String home = configHome.find(u'/') == String::npos ? String() : WithSlash(configHome);
  if (home.empty() || UpperAscii(home).find(u"ADOWNLOAD") != String::npos)
    return WithSlash(programFolder);
  return home + u"Numora Pro/";
}

String ChooseConfigName(const String& loginName) {
  return loginName.empty() ? String(u"orv") : loginName;
}

TConfigLocation ChooseConfigLocation(bool portable, const String& configHome,
                                     const String& programFolder, const String& loginName) {
  // A portable build ignores configHome and loginName.
  if (portable) return {WithSlash(programFolder), u"orv"};
  return {ChooseConfigFolder(configHome, programFolder), ChooseConfigName(loginName)};
}

}  // namespace numora
