#pragma once

#include <cstddef>
#include <string_view>

#include "core/Types.h"

namespace numora {

// The program's own version text, as the web site publishes it.
inline constexpr char16_t kProgramVersionText[] = u"Numora Pro v1.1.1";

// The version file: its path on the web site, its name in the configuration folder, and the
// largest reply taken (the file holds one line).
inline constexpr char kVersionFilePath[] = "/orvcalc/numoraprover.txt";
inline constexpr char16_t kVersionFileName[] = u"numoraprover.txt";
inline constexpr std::size_t kVersionFileLimit = 64 * 1024;

// The weekly check runs when the last one is this many days old.
inline constexpr int kUpdateCheckDays = 7;

// The result line for the version text fetched from the web site: empty when none was fetched,
// else whether it names this version (letter case ignored).
String VersionCheckText(const String& webVersion, const String& ownVersion = kProgramVersionText);
// True when a version text was fetched and it is not this version.
bool DifferentVersion(const String& webVersion, const String& ownVersion = kProgramVersionText);

// The published version text: the file's first line without the blanks and control characters
// around it. Later lines never count.
String PublishedVersionText(std::string_view file);

// Why a check brought no version text.
enum class TUpdateFailure {
  None,
  NoConnection,
  HostNotFound,
  ProxyRefused,
  ProxyLogin,
  HttpStatus,
  Untrusted,
  TimedOut,
  Cancelled,
  TooLarge,
  LessSafeRedirect,
  NotHttps,
  NotSaved,
  Other,
};

// The result line of a failed check, one line: "Could not check for a newer version: " and the
// reason. `detail` words a failure of kind Other.
String UpdateFailureText(TUpdateFailure failure, int httpStatus = 0, const String& detail = {});

// Whether the weekly check is due: switched on, and the last check `kUpdateCheckDays` or more
// calendar days before `now`.
bool WeeklyCheckDue(bool updateCheck, DateValue lastUpdate, DateValue now);

}  // namespace numora
