#pragma once

#include <array>

#include "core/Types.h"

namespace numora {

// The regional settings read once at start-up (the program fills them from the system
// locale; tests set them explicitly). Date and time formats use the tokens
// d dd ddd dddd m mm mmm mmmm yy yyyy h hh n nn s ss am/pm and quoted literals.
struct FormatSettings {
  char16_t DecimalSeparator = u'.';
  char16_t ThousandSeparator = u',';
  char16_t DateSeparator = u'/';
  char16_t TimeSeparator = u':';
  String ShortDateFormat = u"dd/mm/yyyy";
  String LongDateFormat = u"dddd, d mmmm yyyy";
  String ShortTimeFormat = u"h:nn";
  String LongTimeFormat = u"h:nn:ss";
  String TimeAMString = u"AM";
  String TimePMString = u"PM";
  std::array<String, 12> ShortMonthNames = {u"Jan", u"Feb", u"Mar", u"Apr", u"May", u"Jun",
                                            u"Jul", u"Aug", u"Sep", u"Oct", u"Nov", u"Dec"};
  std::array<String, 12> LongMonthNames = {u"January",   u"February", u"March",    u"April",
                                           u"May",       u"June",     u"July",     u"August",
                                           u"September", u"October",  u"November", u"December"};
  // Sunday first, as the regional settings list them.
  std::array<String, 7> ShortDayNames = {u"Sun", u"Mon", u"Tue", u"Wed", u"Thu", u"Fri", u"Sat"};
  std::array<String, 7> LongDayNames = {u"Sunday",   u"Monday", u"Tuesday", u"Wednesday",
                                        u"Thursday", u"Friday", u"Saturday"};
};

// The process-wide regional settings.
FormatSettings& GlobalFormatSettings();

// Swaps the process-wide settings for the lifetime of the guard and restores them on every path.
class ScopedFormatSettings {
 public:
  explicit ScopedFormatSettings(const FormatSettings& temporary) : fSaved(GlobalFormatSettings()) {
    GlobalFormatSettings() = temporary;
  }
  ~ScopedFormatSettings() { GlobalFormatSettings() = fSaved; }
  ScopedFormatSettings(const ScopedFormatSettings&) = delete;
  ScopedFormatSettings& operator=(const ScopedFormatSettings&) = delete;

 private:
  FormatSettings fSaved;
};

}  // namespace numora
