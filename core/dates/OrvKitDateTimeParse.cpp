// Text to date and time values: the tolerant parser users type into.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "core/Error.h"
#include "core/dates/OrvKitDateTime.h"
#include "core/dates/OrvKitDateTimeInternal.h"
#include "core/dates/TwoDigitYears.h"
#include "core/text/OrvKitConvert.h"

namespace numora {

using namespace dates_detail;

namespace {

// Reads only runs of plain digits, at most nine, so the value always fits in an int; signs, spaces
// and empty text give nullopt.
std::optional<long long> ReadInt(std::u16string_view s) {
  if (!AllDigits(s) || s.size() > 9) return std::nullopt;
  long long value = 0;
  for (char16_t c : s) value = value * 10 + (c - u'0');
  return value;
}

// A day offset such as "+1.5": a plain decimal number with the regional decimal separator.
std::optional<double> ReadOffset(std::u16string_view s, char16_t decimal) {
  // The text after the sign is trimmed, and nothing left after it reads as 0, so "+" alone is
  // today.
  const String trimmed = TrimText(String(s));
  if (trimmed.empty()) return 0.0;
  std::string ascii;
  for (char16_t c : trimmed) {
    if (IsDigit(c)) {
      ascii += static_cast<char>(c);
    } else if (c == decimal) {
      ascii += '.';
    } else {
      return std::nullopt;
    }
  }
  double value = 0;
  const auto [end, ec] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
  // A second separator makes from_chars stop early, as "1.2.3" stops after "1.2", and the end
  // check then refuses the text.
  if (ec != std::errc() || end != ascii.data() + ascii.size()) return std::nullopt;
  return value;
}

// Mode 1 puts the year in the hundred years that start at the cut-off: if CutOffYear gives 1920,
// 19 gives 1919, which is below the cut-off, so 2019; 25 gives 1925. In mode 2, with this year
// 2026, 27 would give 2027, which is after this year, so 1927.
int ExpandYear(int year, const DateOptions& options) {
  switch (options.TwoDigitYearMode) {
    case 1: {
      const int cutOff = CutOffYear(options.TwoDigitCutOff);
      const int expanded = cutOff / 100 * 100 + year;
      return expanded >= cutOff ? expanded : expanded + 100;
    }
    case 2: {
      const int thisYear = ThisYear();
      const int expanded = thisYear / 100 * 100 + year;
      return expanded > thisYear ? expanded - 100 : expanded;
    }
    default:
      return year;
  }
}

// Replaces the first month name found in the uppercased text with its month number, searching
// names in array order; an empty name is skipped.
bool ReplaceFirstName(String& upper, const std::array<String, 12>& names) {
  for (std::size_t i = 0; i < names.size(); ++i) {
    const String name = AnsiUpperText(names[i]);
    if (name.empty()) continue;
    const std::size_t at = upper.find(name);
    if (at != String::npos) {
      // Spaces around the number keep "15Mar2011" apart as three parts.
      upper.replace(at, name.size(), u" " + Digits(static_cast<long long>(i) + 1, 1) + u" ");
      return true;
    }
  }
  return false;
}

// Removes one day name, so "MON 15 MAR" keeps only the day and the month.
bool RemoveFirstName(String& upper, const std::array<String, 7>& names) {
  for (const String& n : names) {
    const String name = AnsiUpperText(n);
    if (name.empty()) continue;
    const std::size_t at = upper.find(name);
    if (at != String::npos) {
      upper.replace(at, name.size(), u" ");
      return true;
    }
  }
  return false;
}

bool IsDateSeparatorLike(char16_t c) {
  return c == u'-' || c == u'/' || c == u'\\' || c == u' ' || c == u'.' || c == u',';
}

// The runs between separators; views into `text`.
std::vector<std::u16string_view> SplitParts(std::u16string_view text, char16_t sep) {
  std::vector<std::u16string_view> parts;
  parts.reserve(4);
  std::size_t start = 0;
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == sep || IsDateSeparatorLike(text[i])) {
      if (i > start) parts.push_back(text.substr(start, i - start));
      start = i + 1;
    }
  }
  return parts;
}

std::size_t DigitCount(std::u16string_view part) {
  return static_cast<std::size_t>(std::count_if(part.begin(), part.end(), IsDigit));
}

// Puts sep between fixed-width pieces: "311226" with {2, 2, 2} and '/' gives "31/12/26". Callers
// pass exactly as many digits as the widths add up to.
String Group(std::u16string_view digits, std::initializer_list<std::size_t> widths, char16_t sep) {
  String result;
  std::size_t at = 0;
  for (std::size_t w : widths) {
    if (at) result += sep;
    result.append(digits.substr(at, w));
    at += w;
  }
  return result;
}

// The range checks run first, so the int casts and DaysInMonth see only valid values; 31 April
// gives nullopt rather than an exception.
std::optional<DateValue> MakeDate(long long y, long long m, long long d) {
  if (y < 1 || y > 9999 || m < 1 || m > 12 || d < 1 ||
      d > DaysInMonth(static_cast<int>(m), static_cast<int>(y))) {
    return std::nullopt;
  }
  return YMDToDate(static_cast<int>(y), static_cast<int>(m), static_cast<int>(d));
}

// nullopt: no date can be read. 0 with `empty` set: nothing was typed.
std::optional<DateValue> ParseDate(const String& typed, bool past, const String& shortFormat,
                                   const FormatSettings& fs, const DateOptions& options) {
  String text = TrimText(typed);
  if (text.empty()) return 0.0;

  // A leading sign makes the rest a day offset from today's date with no time part: "-7" is a week
  // ago.
  if (text[0] == u'+' || text[0] == u'-') {
    const std::optional<double> offset =
        ReadOffset(std::u16string_view(text).substr(1), fs.DecimalSeparator);
    if (!offset) return std::nullopt;
    const DateValue date = text[0] == u'+' ? Today() + *offset : Today() - *offset;
    if (!IsDateInRange(date)) return std::nullopt;
    return date;
  }

  const int order = DateOrderOfFormat(shortFormat);
  const char16_t sep = fs.DateSeparator;
  // Plain digits are grouped by length: 4 as two pairs, 6 as three pairs, 8 as yyyy mm dd when the
  // format starts with the year and as dd mm yyyy otherwise. Any other length stays one part.
  if (AllDigits(text)) {
    if (text.size() == 4) {
      text = Group(text, {2, 2}, sep);
    } else if (text.size() == 6) {
      text = Group(text, {2, 2, 2}, sep);
    } else if (text.size() == 8) {
      text = order == 2 ? Group(text, {4, 2, 2}, sep) : Group(text, {2, 2, 4}, sep);
    }
  } else if (!std::all_of(text.begin(), text.end(), [sep](char16_t c) {
               return IsDigit(c) || c == sep || IsDateSeparatorLike(c);
             })) {
    text = AnsiUpperText(text);
    // Long names are tried first because a short name can match inside a long one and leave
    // letters behind, as MAR inside MARCH would leave CH.
    if (!ReplaceFirstName(text, fs.LongMonthNames)) ReplaceFirstName(text, fs.ShortMonthNames);
    if (!RemoveFirstName(text, fs.LongDayNames)) RemoveFirstName(text, fs.ShortDayNames);
  }

  const std::vector<std::u16string_view> parts = SplitParts(text, sep);
  // Text made only of separators counts as nothing typed.
  if (parts.empty()) return 0.0;
  if (parts.size() > 3) return std::nullopt;
  long long n[3] = {0, 0, 0};
  std::size_t count = 0;
  for (std::u16string_view p : parts) {
    const std::optional<long long> v = ReadInt(p);
    // Any part that still holds letters after the name replacement fails here.
    if (!v) return std::nullopt;
    n[count++] = *v;
  }

  const YMD today = DateToYMD(Today());
  switch (count) {
    case 1:
      // A bare number is a day of the current month and year.
      return MakeDate(today.Year, today.Month, n[0]);
    case 2: {
      // Formats that start with the year read two numbers as month then day, as month-first
      // formats do.
      const long long day = order == 0 ? n[0] : n[1];
      const long long month = order == 0 ? n[1] : n[0];
      const std::optional<DateValue> date = MakeDate(today.Year, month, day);
      // Only a date that exists this year is moved back a year; 29 February in a non-leap year
      // stays nullopt.
      if (past && date && *date > Today()) return MakeDate(today.Year - 1, month, day);
      return date;
    }
    case 3: {
      // Four digits first are a year whatever the regional order: 2026-01-31.
      const bool yearFirst = order == 2 || DigitCount(parts[0]) == 4;
      long long y = yearFirst ? n[0] : n[2];
      // Only a year written with one or two digits stands for another; 0027 is the year 27.
      if (DigitCount(parts[yearFirst ? 0 : 2]) <= 2) y = ExpandYear(static_cast<int>(y), options);
      if (yearFirst) return MakeDate(y, n[1], n[2]);
      // Day-first orders read day, month, year; any other order reads month, day, year.
      if (order == 0) return MakeDate(y, n[1], n[0]);
      return MakeDate(y, n[0], n[1]);
    }
    default:
      return std::nullopt;
  }
}

// Turns the parser's outcomes into the public result. A non-zero date is returned as it is.
// Unreadable text raises, or gives def or 0 when errors are off. Empty text gives def or 0 and
// never raises. Any result of exactly 0 takes the def path.
DateValue ParseOrFail(const String& text, bool past, const String& shortFormat,
                      const FormatSettings& fs, const DateOptions& options,
                      std::optional<DateValue> def) {
  std::optional<DateValue> date;
  try {
    date = ParseDate(text, past, shortFormat, fs, options);
  } catch (const Error&) {
    // The clock or the calendar refused a part: the text is no date.
    date.reset();
  }
  if (date && *date != 0) return *date;
  if (!date && options.RaiseDateErrors) ThrowInvalidDateText(text);
  return def.value_or(0);
}

}  // namespace

DateValue TextToDate(const String& text, bool past, const FormatSettings& fs,
                     const DateOptions& options) {
  return ParseOrFail(text, past, fs.ShortDateFormat, fs, options, std::nullopt);
}

DateValue TextToDateDef(const String& text, DateValue def, bool past, const FormatSettings& fs,
                        const DateOptions& options) {
  return ParseOrFail(text, past, fs.ShortDateFormat, fs, options, def);
}

DateValue TextToDateInFormat(const String& text, const String& format, bool past,
                             const FormatSettings& fs, const DateOptions& options) {
  return ParseOrFail(text, past, format, fs, options, std::nullopt);
}

DateValue TextToDateInFormatDef(const String& text, const String& format, DateValue def, bool past,
                                const FormatSettings& fs, const DateOptions& options) {
  return ParseOrFail(text, past, format, fs, options, def);
}

// Characters after the eighth are not read, and each of the three pieces must be all digits, so
// "2026-1-3" is refused.
DateValue YYYYMMDDTextToDate(const String& text) {
  const String trimmed = TrimText(text);
  if (trimmed.size() < 8) ThrowInvalidDate();
  const std::u16string_view s(trimmed);
  const auto y = ReadInt(s.substr(0, 4));
  const auto m = ReadInt(s.substr(4, 2));
  const auto d = ReadInt(s.substr(6, 2));
  if (!y || !m || !d) ThrowInvalidDate();
  const std::optional<DateValue> date = MakeDate(*y, *m, *d);
  if (!date) ThrowInvalidDate();
  return *date;
}

namespace {

// An empty word never matches, so an empty regional am/pm string accepts nothing.
bool MatchesNoCase(const String& text, const String& word) {
  return !word.empty() && AnsiUpperText(text) == AnsiUpperText(word);
}

// Gives the time as a fraction of a day, 0 for empty text, and nullopt when no time can be read.
std::optional<DateValue> ParseTime(const String& typed, const FormatSettings& fs) {
  String text = TrimText(typed);
  if (text.empty()) return 0.0;
  const char16_t sep = fs.TimeSeparator;
  if (AllDigits(text) && text.size() == 4) text = Group(text, {2, 2}, sep);
  if (AllDigits(text) && text.size() == 6) text = Group(text, {2, 2, 2}, sep);

  int separators = 0;
  for (char16_t& c : text) {
    if (c == u'.' || c == u':' || c == sep) {
      c = ++separators == 3 ? fs.DecimalSeparator : sep;
    }
  }
  // A trailing separator, as in "12:", is dropped so the text reads as 12:00.
  if (!text.empty() && (text.back() == sep || text.back() == fs.DecimalSeparator)) {
    text.pop_back();
  }
  if (text.empty()) return 0.0;
  // 24:30 is half past midnight; "245" is no such time.
  if (text.starts_with(u"24") && (text.size() == 2 || !IsDigit(text[2]))) {
    text.replace(0, 2, u"0");
  }

  // An am/pm marker after the digits.
  std::optional<bool> pm;
  std::size_t end = text.size();
  std::size_t start = end;
  // Walks back over trailing characters that are not digits or separators to find an am/pm marker:
  // "2:30 pm" gives the marker "pm" and the body "2:30".
  while (start > 0 && !IsDigit(text[start - 1]) && text[start - 1] != sep &&
         text[start - 1] != fs.DecimalSeparator) {
    --start;
  }
  const String marker = TrimText(text.substr(start));
  if (!marker.empty()) {
    if (MatchesNoCase(marker, fs.TimeAMString) || MatchesNoCase(marker, u"AM")) {
      pm = false;
    } else if (MatchesNoCase(marker, fs.TimePMString) || MatchesNoCase(marker, u"PM")) {
      pm = true;
    } else {
      return std::nullopt;
    }
    end = start;
  }
  const String bodyText = TrimText(text.substr(0, end));
  const std::u16string_view body(bodyText);

  long long hms[3] = {0, 0, 0};
  double fraction = 0;
  std::size_t at = 0;
  for (int field = 0; field < 3; ++field) {
    const std::size_t next = body.find(sep, at);
    std::u16string_view part =
        body.substr(at, next == std::u16string_view::npos ? body.npos : next - at);
    // Only the seconds field may carry a fraction, read digit by digit: with ',' as the separator,
    // ",25" adds 0.25 s.
    if (field == 2) {
      const std::size_t dot = part.find(fs.DecimalSeparator);
      if (dot != std::u16string_view::npos) {
        const std::u16string_view digits = part.substr(dot + 1);
        if (!digits.empty() && !AllDigits(digits)) return std::nullopt;
        double scale = 0.1;
        for (char16_t c : digits) {
          fraction += (c - u'0') * scale;
          scale /= 10;
        }
        part = part.substr(0, dot);
      }
    }
    const std::optional<long long> v = ReadInt(part);
    if (!v) return std::nullopt;
    hms[field] = *v;
    if (next == std::u16string_view::npos) break;
    // A fourth field makes the time unreadable.
    if (field == 2) return std::nullopt;
    at = next + 1;
  }

  long long hour = hms[0];
  if (pm) {
    // With a marker the hour must be 1..12: 12am becomes 0, 12pm stays 12 and 2pm becomes 14.
    if (hour < 1 || hour > 12) return std::nullopt;
    hour = hour % 12 + (*pm ? 12 : 0);
  }
  if (hour > 23 || hms[1] > 59 || hms[2] > 59) return std::nullopt;
  // For example 14:30 gives (14 * 3600 + 30 * 60) / 86400 = 0.6041666...
  return (hour * 3600 + hms[1] * 60 + hms[2] + fraction) / 86400.0;
}

}  // namespace

// Empty text gives 0 and not def, because ParseTime reads it as a time.
DateValue TextToTime(const String& text, DateValue def, const FormatSettings& fs,
                     const DateOptions& options) {
  const std::optional<DateValue> time = ParseTime(text, fs);
  if (time) return *time;
  if (options.RaiseDateErrors) throw EConvertError("Invalid Time - " + ToUtf8(text));
  return def;
}

// The first day, month or year token decides the order. "dddd, mmmm d" gives 1, because the
// day-name run is skipped and m comes next. An unclosed quote stops the scan, which then gives 0.
int DateOrderOfFormat(const String& format) {
  for (std::size_t i = 0; i < format.size(); ++i) {
    const char16_t c = format[i];
    if (c == u'\'' || c == u'"') {
      const std::size_t close = format.find(c, i + 1);
      if (close == String::npos) break;
      i = close;
      continue;
    }
    switch (c) {
      case u'D':
      case u'd': {
        std::size_t run = 1;
        while (i + run < format.size() && (format[i + run] == u'D' || format[i + run] == u'd')) {
          ++run;
        }
        // Day names say nothing about the order.
        if (run == 3 || run == 4) {
          i += run - 1;
          continue;
        }
        return 0;
      }
      case u'M':
      case u'm':
        return 1;
      case u'Y':
      case u'y':
      case u'E':
      case u'e':
        return 2;
      default:
        break;
    }
  }
  return 0;
}

// Matches the typed text as a prefix, short names first: with English names, "MA" gives 3 because
// MAR comes before MAY, and "MARCH", too long to match "MAR", is found among the long names as 3.
int MonthFromName(const String& text, const FormatSettings& fs) {
  const String upper = AnsiUpperText(TrimText(text));
  if (upper.empty()) return 0;
  for (const auto* names : {&fs.ShortMonthNames, &fs.LongMonthNames}) {
    for (std::size_t i = 0; i < names->size(); ++i) {
      if (AnsiUpperText((*names)[i]).starts_with(upper)) return static_cast<int>(i) + 1;
    }
  }
  return 0;
}

}  // namespace numora
