#pragma once

// Calendar arithmetic, weeks, and date and time text in both directions. Date values count
// days from 30 December 1899 (day 0) on the proleptic Gregorian calendar; the fraction is the
// time of day. Valid dates run from 1 January 1 to 31 December 9999.

#include <cstdint>
#include <functional>

#include "core/Types.h"
#include "core/text/FormatSettings.h"

namespace numora {

// ---- Options -------------------------------------------------------------------------------

// The process-wide date options keep their start values unless a control sets them around
// its own conversion; every routine also takes them explicitly.
struct DateOptions {
  bool RaiseDateErrors = true;
  // 1 = by TwoDigitCutOff; 2 = the latest such year not after this year; other = as written.
  int TwoDigitYearMode = 1;
  int TwoDigitCutOff = 1920;
  // Empty text for a value below one millisecond; callers pass the number-text option.
  bool BlankWhenZero = false;
};

bool RaiseDateErrors();
void SetRaiseDateErrors(bool value);
int TwoDigitYearMode();
void SetTwoDigitYearMode(int value);
int TwoDigitCutOff();
void SetTwoDigitCutOff(int value);

// The process-wide date options together with the process-wide BlankWhenZero.
DateOptions CurrentDateOptions();

// Sets the process-wide date options (not BlankWhenZero) for the lifetime of the guard.
class ScopedDateOptions {
 public:
  explicit ScopedDateOptions(const DateOptions& temporary);
  ~ScopedDateOptions();
  ScopedDateOptions(const ScopedDateOptions&) = delete;
  ScopedDateOptions& operator=(const ScopedDateOptions&) = delete;

 private:
  bool fRaise;
  int fMode;
  int fCutOff;
};

// ---- The clock -----------------------------------------------------------------------------

// Gives the local date and time now as a date value. An empty provider means the system clock.
using TodayProvider = std::function<DateValue()>;

// Installs a provider and returns the previous one.
TodayProvider SetTodayProvider(TodayProvider provider);

// Fixes "now" for the lifetime of the guard (tests) and restores the previous clock.
class ScopedFixedToday {
 public:
  explicit ScopedFixedToday(DateValue now);
  ~ScopedFixedToday();
  ScopedFixedToday(const ScopedFixedToday&) = delete;
  ScopedFixedToday& operator=(const ScopedFixedToday&) = delete;

 private:
  TodayProvider fSaved;
};

DateValue Now();
DateValue Today();  // no time part
int ThisYear();
int ThisMonth();
int ThisDay();

// ---- Calendar ------------------------------------------------------------------------------

struct YMD {
  int Year = 0;
  int Month = 0;
  int Day = 0;
  friend bool operator==(const YMD&, const YMD&) = default;
};

// Raises EConvertError "Invalid Date" for an impossible combination or a year outside 1..9999.
DateValue YMDToDate(int year, int month, int day);
// Raises EConvertError "Invalid Date" for a value that is not a date (NaN, out of range).
YMD DateToYMD(DateValue date);
int DateYear(DateValue date);
int DateMonth(DateValue date);
int DateDay(DateValue date);

bool IsLeapYear(int year);
// Raises EConvertError "Invalid Month" for a month outside 1..12.
int DaysInMonth(int month, int year);
int DaysInMonthOf(DateValue date);
bool DateIsLeapYear(DateValue date);
DateValue FirstDayOfYear(int year);
DateValue LastDayOfYear(int year);
DateValue StartOfMonth(int month, int year);
DateValue EndOfMonth(DateValue date);  // keeps the time part
bool SameDay(DateValue a, DateValue b);
bool DifferentDay(DateValue a, DateValue b);

// ---- Arithmetic (the time part of the starting date is kept) --------------------------------

DateValue AddDays(double n, DateValue date);
DateValue SubtractDays(double n, DateValue date);
DateValue AddWeeks(double n, DateValue date);
DateValue SubtractWeeks(double n, DateValue date);
// A day beyond the end of the new month is clipped to its last day.
DateValue AddMonths(int n, DateValue date);
DateValue SubtractMonths(int n, DateValue date);
// Whole part of n as months, then the fraction x 30 days.
DateValue AddMonthsFractional(double n, DateValue date);
DateValue AddQuarters(double n, DateValue date);
DateValue SubtractQuarters(double n, DateValue date);
DateValue AddHalfYears(double n, DateValue date);
DateValue SubtractHalfYears(double n, DateValue date);
// Whole part of n as years (29 February becomes 28 February), then the fraction x 365.25 days.
DateValue AddYears(double n, DateValue date);
DateValue SubtractYears(double n, DateValue date);

// Whole part of a minus whole part of b.
std::int32_t DaysBetween(DateValue a, DateValue b);
// The European rule counts every 31st as a 30th; the US rule also counts the earlier date's
// last of February as a 30th, and a later 31st as the next 1st unless the earlier date counts
// as a 30th.
enum class Days360Rule : std::uint8_t { US = 0, European = 1 };

// Days from b to a by a 30/360 rule; negative when a is before b.
std::int32_t Days360(Days360Rule rule, DateValue a, DateValue b);

// ---- Weeks ---------------------------------------------------------------------------------

// Sunday = 1 ... Saturday = 7.
int DayOfWeek(DateValue date);
// Monday = 1 ... Sunday = 7; "Invalid Day of the Week" for a value that has no weekday.
int ISODayOfWeek(DateValue date);
DateValue StartOfISOWeek(DateValue date);  // the Monday on or before
DateValue StartOfWeek(DateValue date);     // the Sunday on or before

struct ISOWeekNumber {
  int Week = 0;
  int Year = 0;
  friend bool operator==(const ISOWeekNumber&, const ISOWeekNumber&) = default;
};
ISOWeekNumber ISOWeek(DateValue date);
int ISOWeeksInYear(int year);
DateValue ISOWeekStart(int week, int year);
// Sunday-based: week 1 runs from 1 January to the first Saturday.
int WeekOfYear(DateValue date);
DateValue FirstSundayOfYear(int year);
DateValue FirstMondayOfYear(int year);

// ---- Text ----------------------------------------------------------------------------------

// Formats use the tokens d dd ddd dddd ddddd dddddd m mm mmm mmmm yy yyyy h hh n nn s ss z zzz
// am/pm a/p ampm c t tt, "/" and ":" for the separators, and '...' or "..." literals; m after
// h or hh means minutes. Formatting errors give empty text unless RaiseDateErrors is on.
String DateToText(DateValue date, const FormatSettings& fs = GlobalFormatSettings(),
                  const DateOptions& options = CurrentDateOptions());
// Eight digits, the form stored in the settings file.
String DateToYYYYMMDDText(DateValue date);
String DateToFormattedText(const String& format, DateValue date,
                           const FormatSettings& fs = GlobalFormatSettings(),
                           const DateOptions& options = CurrentDateOptions());
// Hours without a leading zero, the time separator, two-digit minutes.
String TimeToText(DateValue date, const FormatSettings& fs = GlobalFormatSettings(),
                  const DateOptions& options = CurrentDateOptions());
// As DateToFormattedText; with BlankWhenZero empty below 1e-6 of a day.
String TimeToFormattedText(const String& format, DateValue date,
                           const FormatSettings& fs = GlobalFormatSettings(),
                           const DateOptions& options = CurrentDateOptions());
String DateTimeToText(DateValue date, const FormatSettings& fs = GlobalFormatSettings(),
                      const DateOptions& options = CurrentDateOptions());

// The tolerant parser: day offsets (+1), a bare day, day and month, or a full date with or
// without separators. Empty text gives 0; unreadable text gives 0 or raises EConvertError
// "Invalid Date - " + the text as typed. With `past`, a day and month still to come this
// year is read in the previous year. Never changes process-wide state.
DateValue TextToDate(const String& text, bool past = false,
                     const FormatSettings& fs = GlobalFormatSettings(),
                     const DateOptions& options = CurrentDateOptions());
// As TextToDate, returning `def` where TextToDate gives 0.
DateValue TextToDateDef(const String& text, DateValue def, bool past = false,
                        const FormatSettings& fs = GlobalFormatSettings(),
                        const DateOptions& options = CurrentDateOptions());
// The parser with `format` in place of the short date format.
DateValue TextToDateInFormat(const String& text, const String& format, bool past = false,
                             const FormatSettings& fs = GlobalFormatSettings(),
                             const DateOptions& options = CurrentDateOptions());
DateValue TextToDateInFormatDef(const String& text, const String& format, DateValue def,
                                bool past = false,
                                const FormatSettings& fs = GlobalFormatSettings(),
                                const DateOptions& options = CurrentDateOptions());
// Characters 1-4, 5-6 and 7-8 of the trimmed text; raises "Invalid Date" otherwise.
DateValue YYYYMMDDTextToDate(const String& text);
// A time of day as the fraction of a day; `def` (or EConvertError "Invalid Time - " + text
// with RaiseDateErrors) for unreadable text.
DateValue TextToTime(const String& text, DateValue def = 0,
                     const FormatSettings& fs = GlobalFormatSettings(),
                     const DateOptions& options = CurrentDateOptions());

// 0 = day first, 1 = month first, 2 = year (or era year) first.
int DateOrderOfFormat(const String& format);
// 1..12 when the text begins a short month name (else a long one), ignoring case; 0 otherwise.
int MonthFromName(const String& text, const FormatSettings& fs = GlobalFormatSettings());

// ---- File times ----------------------------------------------------------------------------

// 100-nanosecond ticks since 1 January 1601. A date before 1601 (or no date) gives 0.
std::int64_t DateToFileTime(DateValue date);
DateValue FileTimeToDate(std::int64_t fileTime);

}  // namespace numora
