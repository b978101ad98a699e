/*
 * Turns the version file fetched from the web site into the update check's result lines.
 * PublishedVersionText takes the trimmed first line of the raw bytes; VersionCheckText and
 * DifferentVersion compare that text with the program's own, ignoring letter case.
 * UpdateFailureText words a fetch that failed, and WeeklyCheckDue decides when to check again. The
 * functions keep no state between calls.
 */
#include "core/settings/VersionCheck.h"

#include <charconv>
#include <cmath>
#include <iterator>

#include "core/text/OrvKitConvert.h"

namespace numora {

String VersionCheckText(const String& webVersion, const String& ownVersion) {
  // An empty web version means nothing was fetched, so no line is shown rather than a claim either
  // way.
  if (webVersion.empty()) return {};
  return DifferentVersion(webVersion, ownVersion) ? u"You have a different version."
                                                  : u"You have the current version.";
}

bool DifferentVersion(const String& webVersion, const String& ownVersion) {
  return !webVersion.empty() && AnsiLowerText(webVersion) != AnsiLowerText(ownVersion);
}

String PublishedVersionText(std::string_view file) {
  // A byte-order mark is not part of the text an editor shows.
  if (file.substr(0, 3) == "\xEF\xBB\xBF") file.remove_prefix(3);
  // With no line break this is npos, and substr then takes the whole rest of the file.
  const std::size_t end = file.find_first_of("\r\n");
  std::string_view line = file.substr(0, end);
  auto blankOrControl = [](char c) {
    const auto u = static_cast<unsigned char>(c);
    // Only ASCII blanks and controls go; bytes of 0x80 and above belong to UTF-8 letters and stay.
    return u <= 0x20 || u == 0x7F;
  };
  while (!line.empty() && blankOrControl(line.front())) line.remove_prefix(1);
  while (!line.empty() && blankOrControl(line.back())) line.remove_suffix(1);
  return FromUtf8(line);
}

String UpdateFailureText(TUpdateFailure failure, int httpStatus, const String& detail) {
  // In the order of TUpdateFailure.
  static constexpr const char16_t* kReasons[] = {
      u"",
      u"no connection",
      u"host not found",
      u"proxy refused",
      u"proxy refused the user name or password",
      u"HTTP status ",
      u"certificate not trusted",
      u"timed out",
      u"cancelled",
      u"the reply is over 64 KiB",
      u"redirected to a less safe address",
      u"the address is not HTTPS",
      u"the file could not be saved",
      u"network error",
  };
  // The reasons are indexed by the enumerator's value, so a kind added without its reason stops
  // the build here.
  static_assert(std::size(kReasons) == static_cast<std::size_t>(TUpdateFailure::Other) + 1);
  if (failure == TUpdateFailure::None) return {};
  String reason = kReasons[static_cast<std::size_t>(failure)];
  if (failure == TUpdateFailure::HttpStatus) {
    char digits[16];
    // to_chars writes no terminator; 404 fills three chars, end - digits is 3, and the line reads
    // "HTTP status 404".
    const auto end = std::to_chars(digits, digits + sizeof digits, httpStatus).ptr;
    reason += FromUtf8(std::string_view(digits, static_cast<std::size_t>(end - digits)));
  } else if (failure == TUpdateFailure::Other && !detail.empty()) {
    reason = detail;
  }
  // One line, whatever a library put into the detail.
  for (char16_t& c : reason)
    if (c < 0x20 || c == 0x7F) c = u' ';
  return u"Could not check for a newer version: " + reason;
}

bool WeeklyCheckDue(bool updateCheck, DateValue lastUpdate, DateValue now) {
  if (!updateCheck) return false;
  // Flooring compares calendar days: lastUpdate 100.9 and now 107.1 give 107 - 100 = 7, so the
  // check is due after only 6.2 days.
  return std::floor(now) - std::floor(lastUpdate) >= kUpdateCheckDays;
}

}  // namespace numora
