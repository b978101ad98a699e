// Date and time values to text: the format tokens of the regional settings.
#include <charconv>
#include <cmath>

#include "core/Error.h"
#include "core/dates/OrvKitDateTime.h"
#include "core/dates/OrvKitDateTimeInternal.h"

namespace numora {

using namespace dates_detail;

namespace dates_detail {

bool IsDigit(char16_t c) {
  return c >= u'0' && c <= u'9';
}

bool AllDigits(std::u16string_view s) {
  if (s.empty()) return false;
  for (char16_t c : s) {
    if (!IsDigit(c)) return false;
  }
  return true;
}

// Writes the absolute value and puts the minus sign in front of the zero padding, so Digits(-5, 3)
// gives "-005". Width counts digits only, and a value already wider than width is never cut.
String Digits(long long value, int width) {
  char buffer[32];
  const bool negative = value < 0;
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, negative ? -value : value);
  (void)ec;
  String result(buffer, end);
  if (static_cast<int>(result.size()) < width) result.insert(0, width - result.size(), u'0');
  if (negative) result.insert(result.begin(), u'-');
  return result;
}

}  // namespace dates_detail

namespace {

struct DecodedDateTime {
  YMD Date;
  int DayOfWeek = 0;  // Sunday = 1
  int Hour = 0;
  int Minute = 0;
  int Second = 0;
  int MSec = 0;
  bool HasTime = false;
};

// Splits a date value into calendar fields and a time rounded to the millisecond. An out-of-range
// value raises Invalid Date here, which Guarded turns into empty text when RaiseDateErrors is off.
DecodedDateTime Decode(DateValue value) {
  if (!IsDateInRange(value)) ThrowInvalidDate();
  double day = std::trunc(value);
  long long ms = std::llround(TimePart(value) * kMSecsPerDay);
  // Rounding up to the next millisecond may reach midnight.
  if (ms >= static_cast<long long>(kMSecsPerDay)) {
    ms = 0;
    // Steps away from day zero because a negative value carries its time with a minus sign:
    // 0.9999999999 rounds to 86400000 ms and becomes day 1 at 00:00:00.
    day += value < 0 ? -1 : 1;
  }
  DecodedDateTime d;
  d.Date = DateToYMD(day);
  d.DayOfWeek = DayOfWeek(day);
  // HasTime is false at exactly midnight, so the c token writes no time after a whole date.
  d.HasTime = ms != 0;
  d.Hour = static_cast<int>(ms / 3600000);
  d.Minute = static_cast<int>(ms / 60000 % 60);
  d.Second = static_cast<int>(ms / 1000 % 60);
  d.MSec = static_cast<int>(ms % 1000);
  return d;
}

char16_t Upper(char16_t c) {
  return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 32) : c;
}

// Compares letters without case from position at; gives false when fewer than what.size()
// characters remain.
bool StartsWithNoCase(std::u16string_view text, std::size_t at, std::u16string_view what) {
  if (text.size() - at < what.size()) return false;
  for (std::size_t i = 0; i < what.size(); ++i) {
    if (Upper(text[at + i]) != Upper(what[i])) return false;
  }
  return true;
}

class Formatter {
 public:
  Formatter(const DecodedDateTime& d, const FormatSettings& fs) : fD(d), fFs(fs) {
    fOut.reserve(32);
  }

  // Appends each token's text to fOut in a single pass. twelveHour is decided for this level only,
  // so a nested time format makes its own am/pm test.
  void Append(std::u16string_view format, int depth = 0) {
    // Nested formats (c, ddddd, t) may name one another; stop a format that names itself.
    if (depth > 2) return;
    const bool twelveHour = HasAmPm(format);
    char16_t lastToken = 0;
    std::size_t i = 0;
    while (i < format.size()) {
      const char16_t c = format[i];
      const char16_t token = Upper(c);
      // An unclosed quote takes the rest of the format as literal text.
      if (c == u'\'' || c == u'"') {
        const std::size_t close = format.find(c, i + 1);
        const std::size_t end = close == std::u16string_view::npos ? format.size() : close;
        fOut.append(format.substr(i + 1, end - i - 1));
        i = end == format.size() ? end : end + 1;
        continue;
      }
      // Tokens are read as runs of one letter in either case, so "dd" and "DD" both give a
      // two-digit day.
      const std::size_t count = RunLength(format, i);
      switch (token) {
        case u'C':
          Append(fFs.ShortDateFormat, depth + 1);
          if (fD.HasTime) {
            fOut += u' ';
            Append(fFs.LongTimeFormat, depth + 1);
          }
          // Only one character is consumed here, so "cc" writes the date and time twice.
          i += 1;
          break;
        case u'D':
          AppendDay(count, depth);
          i += count;
          break;
        // e writes the full year with no padding; yyy or more y's always write four digits.
        case u'E':
        case u'Y':
          // Two digits only in this century: "26" for 1926 would read as 2026.
          fOut += count <= 2 && token == u'Y' && fD.Date.Year / 100 == ThisYear() / 100
                      ? Digits(fD.Date.Year % 100, 2)
                      : Digits(fD.Date.Year, token == u'Y' ? 4 : 1);
          i += count;
          break;
        case u'M':
          // lastToken ignores separators, so the mm in hh:mm still follows H and means minutes; m
          // after n, s or a date token is a month.
          if (lastToken == u'H' && count <= 2) {
            fOut += Digits(fD.Minute, static_cast<int>(count));
          } else {
            AppendMonth(count);
          }
          i += count;
          break;
        case u'H': {
          int hour = fD.Hour;
          // On a twelve-hour clock, hours 0 and 12 both show as 12, and 13 shows as 1.
          if (twelveHour) hour = hour % 12 == 0 ? 12 : hour % 12;
          fOut += Digits(hour, count >= 2 ? 2 : 1);
          i += count;
          break;
        }
        case u'N':
          fOut += Digits(fD.Minute, count >= 2 ? 2 : 1);
          i += count;
          break;
        case u'S':
          fOut += Digits(fD.Second, count >= 2 ? 2 : 1);
          i += count;
          break;
        case u'Z':
          // z writes the milliseconds without padding and zz or longer writes three digits, so 7
          // ms gives "7" or "007".
          fOut += Digits(fD.MSec, count >= 2 ? 3 : 1);
          i += count;
          break;
        case u'T':
          Append(count >= 2 ? fFs.LongTimeFormat : fFs.ShortTimeFormat, depth + 1);
          i += count;
          break;
        case u'A':
          i += AppendAmPm(format, i);
          break;
        case u'/':
          fOut += fFs.DateSeparator;
          i += 1;
          break;
        case u':':
          fOut += fFs.TimeSeparator;
          i += 1;
          break;
        default:
          fOut += c;
          i += 1;
          break;
      }
      // Only letters update lastToken; separators and other literal characters leave it as it was.
      if (token >= u'A' && token <= u'Z') lastToken = token;
    }
  }

  String Take() { return std::move(fOut); }

 private:
  // Counts how often the character at i repeats, ignoring case; the result is always at least 1.
  static std::size_t RunLength(std::u16string_view format, std::size_t i) {
    std::size_t n = 1;
    while (i + n < format.size() && Upper(format[i + n]) == Upper(format[i])) ++n;
    return n;
  }

  // Skips quoted literals so that an "am/pm" inside quotes does not switch to the twelve-hour
  // clock; an unclosed quote ends the search with false.
  static bool HasAmPm(std::u16string_view format) {
    for (std::size_t i = 0; i < format.size(); ++i) {
      if (format[i] == u'\'' || format[i] == u'"') {
        const std::size_t close = format.find(format[i], i + 1);
        if (close == std::u16string_view::npos) return false;
        i = close;
      } else if (StartsWithNoCase(format, i, u"am/pm") || StartsWithNoCase(format, i, u"a/p") ||
                 StartsWithNoCase(format, i, u"ampm")) {
        return true;
      }
    }
    return false;
  }

  void AppendDay(std::size_t count, int depth) {
    switch (count) {
      case 1:
      case 2:
        fOut += Digits(fD.Date.Day, static_cast<int>(count));
        break;
      case 3:
        // DayOfWeek is 1 for Sunday, so the regional day-name arrays are indexed from Sunday.
        fOut += fFs.ShortDayNames[fD.DayOfWeek - 1];
        break;
      case 4:
        fOut += fFs.LongDayNames[fD.DayOfWeek - 1];
        break;
      case 5:
        Append(fFs.ShortDateFormat, depth + 1);
        break;
      // Six or more d's write the long date format.
      default:
        Append(fFs.LongDateFormat, depth + 1);
        break;
    }
  }

  void AppendMonth(std::size_t count) {
    if (count <= 2) {
      fOut += Digits(fD.Date.Month, static_cast<int>(count));
    } else if (count == 3) {
      fOut += fFs.ShortMonthNames[fD.Date.Month - 1];
    } else {
      fOut += fFs.LongMonthNames[fD.Date.Month - 1];
    }
  }

  // Returns the characters used; a lone "a" is literal.
  std::size_t AppendAmPm(std::u16string_view format, std::size_t i) {
    const bool pm = fD.Hour >= 12;
    if (StartsWithNoCase(format, i, u"am/pm")) {
      // After noon, am/pm copies characters 3-4 ("pm"), before noon characters 0-1 ("am"), in the
      // format's own case; "A/P" gives "A" or "P" in the same way.
      fOut.append(format.substr(pm ? i + 3 : i, 2));  // as written, so case follows the format
      return 5;
    }
    if (StartsWithNoCase(format, i, u"a/p")) {
      fOut += format[pm ? i + 2 : i];
      return 3;
    }
    if (StartsWithNoCase(format, i, u"ampm")) {
      fOut += pm ? fFs.TimePMString : fFs.TimeAMString;
      return 4;
    }
    fOut += format[i];
    return 1;
  }

  const DecodedDateTime& fD;
  const FormatSettings& fFs;
  String fOut;
};

// The threshold is in days. Only the magnitude of the value is compared, and nothing is blank
// unless BlankWhenZero is set.
bool IsBlank(DateValue date, double threshold, const DateOptions& options) {
  return options.BlankWhenZero && std::fabs(date) < threshold;
}

constexpr double kOneMSec = 1.0 / kMSecsPerDay;

// Formatting errors give empty text unless the caller asked for them.
template <class F>
String Guarded(const DateOptions& options, F&& format) {
  // Only Error exceptions are swallowed; any other exception passes through.
  try {
    return format();
  } catch (const Error&) {
    if (options.RaiseDateErrors) throw;
    return {};
  }
}

}  // namespace

String DateToFormattedText(const String& format, DateValue date, const FormatSettings& fs,
                           const DateOptions& options) {
  // The blank test runs before decoding, so with BlankWhenZero a zero value is empty even though
  // day 0 is a valid date.
  if (IsBlank(date, kOneMSec, options)) return {};
  return Guarded(options, [&] {
    const DecodedDateTime decoded = Decode(date);
    Formatter formatter(decoded, fs);
    formatter.Append(format);
    return formatter.Take();
  });
}

String DateToText(DateValue date, const FormatSettings& fs, const DateOptions& options) {
  return DateToFormattedText(fs.ShortDateFormat, date, fs, options);
}

String DateToYYYYMMDDText(DateValue date) {
  const YMD ymd = DateToYMD(date);
  // Not guarded: DateToYMD raises for an out-of-range value whatever RaiseDateErrors says.
  return Digits(ymd.Year, 4) + Digits(ymd.Month, 2) + Digits(ymd.Day, 2);
}

String TimeToFormattedText(const String& format, DateValue date, const FormatSettings& fs,
                           const DateOptions& options) {
  // 1e-6 of a day is about 86 ms, so this band is wider than the one-millisecond test that
  // DateToFormattedText then repeats.
  if (IsBlank(date, 1e-6, options)) return {};
  return DateToFormattedText(format, date, fs, options);
}

String TimeToText(DateValue date, const FormatSettings& fs, const DateOptions& options) {
  if (IsBlank(date, kOneMSec, options)) return {};
  return Guarded(options, [&] {
    const DecodedDateTime decoded = Decode(date);
    return Digits(decoded.Hour, 1) + fs.TimeSeparator + Digits(decoded.Minute, 2);
  });
}

String DateTimeToText(DateValue date, const FormatSettings& fs, const DateOptions& options) {
  if (IsBlank(date, kOneMSec, options)) return {};
  const String datePart = DateToText(date, fs, options);
  // An empty date part means an error was swallowed; returning empty keeps a lone time from
  // appearing.
  if (datePart.empty()) return {};
  return datePart + u' ' + TimeToText(date, fs, options);
}

}  // namespace numora
