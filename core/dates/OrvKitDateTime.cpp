/*
 * Handles dates held as doubles: whole days counted so that 1 January 1970 is day 25569, with the
 * time of day as the fraction. It converts to and from year, month and day, answers calendar
 * queries, does arithmetic in days, weeks, months and years, and computes 30/360 day counts, weeks
 * and 100-nanosecond file times counted from 1 January 1601. DaysFromCivil and CivilFromDays do
 * the calendar work, and YMDToDate and DateToYMD wrap them with range checks that throw
 * EConvertError outside years 1 to 9999 or the range IsDateInRange accepts. Two pieces of
 * process-wide state sit in function statics: the date options, which ScopedDateOptions saves and
 * restores, and the clock, which SetTodayProvider or ScopedFixedToday can replace and which
 * otherwise falls back to the local system time.
 */
#include "core/dates/OrvKitDateTime.h"

#include "core/text/OrvKitConvert.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <utility>

#include "core/Error.h"
#include "core/dates/OrvKitDateTimeInternal.h"
#include "core/dates/TwoDigitYears.h"

namespace numora {

using namespace dates_detail;

namespace {

// Created on first use with the sliding two-digit cutoff; every option getter and setter below
// shares this one object.
DateOptions& ProcessDateOptions() {
  static DateOptions options = [] {
    DateOptions sliding;
    sliding.TwoDigitCutOff = kSlidingCutOff;
    return sliding;
  }();
  return options;
}

// Empty until a provider is set, which makes Now read the system clock.
TodayProvider& ProcessTodayProvider() {
  static TodayProvider provider;
  return provider;
}

// Days since 1 January 1970 of a proleptic Gregorian date.
long long DaysFromCivil(long long y, unsigned m, unsigned d) {
  // The year is taken to start in March, so January and February count in the year before and a
  // leap day falls last.
  y -= m <= 2;
  // Does floor division by 400 for negative years as well.
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  // Day of the year counted from 1 March: (153 * mp + 2) / 5 sums the 31/30 month pattern. For
  // example, January, with mp 10, starts at day 306.
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // A 400-year era has 146097 days; 719468 moves the origin from 1 March of year 0 to 1 January
  // 1970.
  return era * 146097 + static_cast<long long>(doe) - 719468;
}

YMD CivilFromDays(long long z) {
  z += 719468;
  const long long era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  // The divisions take out the leap days of the 4-, 100- and 400-year cycles, so a plain division
  // by 365 gives the year of the era.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long long y = static_cast<long long>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;
  // January and February were counted in the year before, so they get their year back here.
  return {static_cast<int>(y + (m <= 2)), static_cast<int>(m), static_cast<int>(d)};
}

// Adding this to a count of days since 1970 turns it into a DateValue day.
constexpr long long kUnixEpochDay = 25569;  // 1 January 1970

// Returns local wall-clock time: the date from localtime_r, plus the time of day with milliseconds
// as a fraction of kMSecsPerDay.
DateValue SystemNow() {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const std::time_t t = system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&t, &local);
  const auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
  const double time =
      (local.tm_hour * 3600000.0 + local.tm_min * 60000.0 + local.tm_sec * 1000.0 + ms) /
      kMSecsPerDay;
  return YMDToDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday) + time;
}

}  // namespace

namespace dates_detail {

void ThrowInvalidDate() {
  throw EConvertError("Invalid Date");
}

void ThrowInvalidDateText(const String& text) {
  throw EConvertError("Invalid Date - " + ToUtf8(text));
}

}  // namespace dates_detail

// ---- Options -------------------------------------------------------------------------------

bool RaiseDateErrors() {
  return ProcessDateOptions().RaiseDateErrors;
}
void SetRaiseDateErrors(bool value) {
  ProcessDateOptions().RaiseDateErrors = value;
}
int TwoDigitYearMode() {
  return ProcessDateOptions().TwoDigitYearMode;
}
void SetTwoDigitYearMode(int value) {
  ProcessDateOptions().TwoDigitYearMode = value;
}
int TwoDigitCutOff() {
  return ProcessDateOptions().TwoDigitCutOff;
}
void SetTwoDigitCutOff(int value) {
  ProcessDateOptions().TwoDigitCutOff = value;
}

// BlankWhenZero is taken from the global convert flags at each call, not from the stored options.
DateOptions CurrentDateOptions() {
  DateOptions options = ProcessDateOptions();
  options.BlankWhenZero = GlobalConvertFlags().BlankWhenZero;
  return options;
}

// Saves the three stored options, then sets the temporary ones. The destructor puts the saved ones
// back, so nested scopes unwind in reverse order. BlankWhenZero is not touched.
ScopedDateOptions::ScopedDateOptions(const DateOptions& temporary)
    : fRaise(RaiseDateErrors()), fMode(TwoDigitYearMode()), fCutOff(TwoDigitCutOff()) {
  SetRaiseDateErrors(temporary.RaiseDateErrors);
  SetTwoDigitYearMode(temporary.TwoDigitYearMode);
  SetTwoDigitCutOff(temporary.TwoDigitCutOff);
}

ScopedDateOptions::~ScopedDateOptions() {
  SetRaiseDateErrors(fRaise);
  SetTwoDigitYearMode(fMode);
  SetTwoDigitCutOff(fCutOff);
}

// ---- The clock -----------------------------------------------------------------------------

TodayProvider SetTodayProvider(TodayProvider provider) {
  // Returns the previous provider so that a caller can restore it, as ScopedFixedToday does.
  return std::exchange(ProcessTodayProvider(), std::move(provider));
}

// The clock then returns the same now on every call, time of day included.
ScopedFixedToday::ScopedFixedToday(DateValue now)
    : fSaved(SetTodayProvider([now] { return now; })) {}

ScopedFixedToday::~ScopedFixedToday() {
  SetTodayProvider(std::move(fSaved));
}

DateValue Now() {
  const TodayProvider& provider = ProcessTodayProvider();
  return provider ? provider() : SystemNow();
}

// Drops the time of day with trunc, which rounds toward zero.
DateValue Today() {
  return std::trunc(Now());
}
int ThisYear() {
  return DateYear(Now());
}

// A cutoff above kSlidingCutOff is itself the cutoff year; otherwise the window slides with the
// clock, 49 years before the current year.
int CutOffYear(int cutOff) {
  return cutOff > kSlidingCutOff ? cutOff : ThisYear() - 49;
}
int ThisMonth() {
  return DateMonth(Now());
}
int ThisDay() {
  return DateDay(Now());
}

// ---- Calendar ------------------------------------------------------------------------------

bool IsLeapYear(int year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int month, int year) {
  // A month outside 1 to 12 throws "Invalid Month" rather than "Invalid Date".
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) throw EConvertError("Invalid Month");
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// The month checks come first, so DaysInMonth only sees a valid month and every failure here
// throws Invalid Date. Day 29 of February in a non-leap year is refused.
DateValue YMDToDate(int year, int month, int day) {
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 ||
      day > DaysInMonth(month, year)) {
    ThrowInvalidDate();
  }
  return static_cast<double>(
      DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) +
      kUnixEpochDay);
}

// The time of day is truncated away before the day count is split.
YMD DateToYMD(DateValue date) {
  if (!IsDateInRange(date)) ThrowInvalidDate();
  return CivilFromDays(static_cast<long long>(std::trunc(date)) - kUnixEpochDay);
}

int DateYear(DateValue date) {
  return DateToYMD(date).Year;
}
int DateMonth(DateValue date) {
  return DateToYMD(date).Month;
}
int DateDay(DateValue date) {
  return DateToYMD(date).Day;
}

int DaysInMonthOf(DateValue date) {
  const YMD ymd = DateToYMD(date);
  return DaysInMonth(ymd.Month, ymd.Year);
}

bool DateIsLeapYear(DateValue date) {
  return IsLeapYear(DateYear(date));
}

DateValue FirstDayOfYear(int year) {
  return YMDToDate(year, 1, 1);
}
DateValue LastDayOfYear(int year) {
  return YMDToDate(year, 12, 31);
}
DateValue StartOfMonth(int month, int year) {
  return YMDToDate(year, month, 1);
}

// Moves to the last day of the date's month and keeps its time of day.
DateValue EndOfMonth(DateValue date) {
  const YMD ymd = DateToYMD(date);
  return ComposeDate(YMDToDate(ymd.Year, ymd.Month, DaysInMonth(ymd.Month, ymd.Year)),
                     TimePart(date));
}

// Compares whole days only, so two times on the same day compare equal.
bool SameDay(DateValue a, DateValue b) {
  return std::trunc(a) == std::trunc(b);
}
bool DifferentDay(DateValue a, DateValue b) {
  return !SameDay(a, b);
}

// ---- Arithmetic ----------------------------------------------------------------------------

DateValue AddDays(double n, DateValue date) {
  return date + n;
}
DateValue SubtractDays(double n, DateValue date) {
  return date - n;
}
DateValue AddWeeks(double n, DateValue date) {
  return date + 7 * n;
}
DateValue SubtractWeeks(double n, DateValue date) {
  return date - 7 * n;
}

// Works on a month count from year 0 in 64 bits, then clamps the day to the target month's length:
// the 31st plus one month in a 30-day month gives the 30th. The time of day is kept.
DateValue AddMonths(int n, DateValue date) {
  const YMD ymd = DateToYMD(date);
  // Month arithmetic in 64 bits so that a huge n gives "Invalid Date", not an overflow.
  const long long total = static_cast<long long>(ymd.Year) * 12 + (ymd.Month - 1) + n;
  long long year = total / 12;
  long long month = total % 12;
  // C++ division truncates toward zero, so a negative count needs this step to floor. For example,
  // total -1 gives year -1 and month index 11, which the range check then refuses.
  if (month < 0) {
    month += 12;
    --year;
  }
  ++month;
  if (year < 1 || year > 9999) ThrowInvalidDate();
  const int y = static_cast<int>(year);
  const int m = static_cast<int>(month);
  const int day = std::min(ymd.Day, DaysInMonth(m, y));
  return ComposeDate(YMDToDate(y, m, day), TimePart(date));
}

DateValue SubtractMonths(int n, DateValue date) {
  return AddMonths(-n, date);
}

namespace {

int WholeMonths(double n) {
  const double whole = std::trunc(n);
  // Beyond this the result is out of the calendar's range anyway.
  if (!(std::fabs(whole) <= 200000)) ThrowInvalidDate();
  return static_cast<int>(whole);
}

}  // namespace

// The fraction counts 30 days a month: 1.5 months is one calendar month plus 15 days, and -1.5 is
// one month back and 15 days back.
DateValue AddMonthsFractional(double n, DateValue date) {
  const int whole = WholeMonths(n);
  return AddMonths(whole, date) + (n - whole) * 30;
}

// A quarter is 3 months, so half a quarter is one month and 15 days.
DateValue AddQuarters(double n, DateValue date) {
  return AddMonthsFractional(3 * n, date);
}
DateValue SubtractQuarters(double n, DateValue date) {
  return AddMonthsFractional(-3 * n, date);
}
DateValue AddHalfYears(double n, DateValue date) {
  return AddMonthsFractional(6 * n, date);
}
DateValue SubtractHalfYears(double n, DateValue date) {
  return AddMonthsFractional(-6 * n, date);
}

// Whole years move by 12 months each, with the day clamped as in AddMonths. The fraction counts
// 365.25 days a year, so 2.5 years is 24 months plus 182.625 days.
DateValue AddYears(double n, DateValue date) {
  const int whole = WholeMonths(n);
  return AddMonths(whole * 12, date) + (n - whole) * 365.25;
}

DateValue SubtractYears(double n, DateValue date) {
  return AddYears(-n, date);
}

// Whole days of a less whole days of b, positive when a is later; the times of day don't count.
std::int32_t DaysBetween(DateValue a, DateValue b) {
  return static_cast<std::int32_t>(std::trunc(a) - std::trunc(b));
}

std::int32_t Days360(Days360Rule rule, DateValue a, DateValue b) {
  // The US rule moves only the earlier date's last of February, so a date and itself would
  // come out at -1 or -2.
  if (std::trunc(a) == std::trunc(b)) return 0;
  // The count runs from the earlier to the later date and gets its sign back at the end, positive
  // when a is later.
  const bool aIsLater = std::trunc(a) > std::trunc(b);
  YMD first = DateToYMD(aIsLater ? b : a);
  YMD second = DateToYMD(aIsLater ? a : b);
  if (rule == Days360Rule::European) {
    if (first.Day == 31) first.Day = 30;
    if (second.Day == 31) second.Day = 30;
  } else {
    // Under the US rule, the earlier date moves to day 30 from the 31st or from the last day of
    // February.
    if (first.Day == 31 || (first.Month == 2 && first.Day == DaysInMonth(2, first.Year))) {
      first.Day = 30;
    }
    // The later date's 31st becomes the 30th only when the earlier date is on the 30th; otherwise
    // it becomes the 1st of the next month. So from the 15th to the 31st counts 30 - 14 = 16 days,
    // the same as the calendar.
    if (second.Day == 31) {
      if (first.Day >= 30) {
        second.Day = 30;
      } else {
        second.Day = 1;
        if (++second.Month > 12) {
          second.Month = 1;
          ++second.Year;
        }
      }
    }
  }
  // Every month counts 30 days and every year 360.
  const std::int32_t n = (second.Year - first.Year) * 360 + (second.Month - first.Month) * 30 +
                         (second.Day - first.Day);
  return aIsLater ? n : -n;
}

// ---- Weeks ---------------------------------------------------------------------------------

int DayOfWeek(DateValue date) {
  // Returns 1 for Sunday through 7 for Saturday; a date out of range gives 0.
  if (!IsDateInRange(date)) return 0;
  const long long day = static_cast<long long>(std::trunc(date));
  // Day 0 was a Saturday.
  return static_cast<int>(((day - 1) % 7 + 7) % 7) + 1;
}

int ISODayOfWeek(DateValue date) {
  const int dow = DayOfWeek(date);
  // The 0 of an out-of-range date becomes an error here.
  if (dow < 1 || dow > 7) throw EConvertError("Invalid Day of the Week");
  // ISO numbering runs from Monday 1 to Sunday 7.
  return dow == 1 ? 7 : dow - 1;
}

// Goes back to Monday, with the time of day dropped.
DateValue StartOfISOWeek(DateValue date) {
  return std::trunc(date) - (ISODayOfWeek(date) - 1);
}

// Goes back to Sunday: the ISO number modulo 7 is 0 on a Sunday and otherwise counts the days
// since the last one.
DateValue StartOfWeek(DateValue date) {
  return std::trunc(date) - (ISODayOfWeek(date) % 7);
}

ISOWeekNumber ISOWeek(DateValue date) {
  // The week belongs to the year of its Thursday.
  const DateValue thursday = std::trunc(date) + (4 - ISODayOfWeek(date));
  const int year = DateYear(thursday);
  // Week 1 is the one whose Thursday falls in the first seven days of the year.
  const int week = static_cast<int>(thursday - FirstDayOfYear(year)) / 7 + 1;
  return {week, year};
}

int ISOWeeksInYear(int year) {
  const int jan1 = ISODayOfWeek(FirstDayOfYear(year));
  // A year has 53 weeks when it starts on a Thursday, or on a Wednesday in a leap year, and 52
  // otherwise.
  return jan1 == 4 || (jan1 == 3 && IsLeapYear(year)) ? 53 : 52;
}

// Week 1 is the week holding 4 January.
DateValue ISOWeekStart(int week, int year) {
  return StartOfISOWeek(YMDToDate(year, 1, 4)) + 7.0 * (week - 1);
}

// Weeks start on Sunday and week 1 holds 1 January, so days before the year's first Sunday are in
// week 1.
int WeekOfYear(DateValue date) {
  const int year = DateYear(date);
  const DateValue jan1 = FirstDayOfYear(year);
  const int jan1Offset = DayOfWeek(jan1) - 1;  // Sunday = 0
  return (static_cast<int>(std::trunc(date) - jan1) + jan1Offset) / 7 + 1;
}

// Adds the days from 1 January to the next Sunday: 0 when 1 January is a Sunday (ISO 7), 6 when it
// is a Monday.
DateValue FirstSundayOfYear(int year) {
  const DateValue jan1 = FirstDayOfYear(year);
  return jan1 + (7 - ISODayOfWeek(jan1));
}

// (8 - ISO day) % 7 is 0 when 1 January is a Monday and 1 when it is a Sunday.
DateValue FirstMondayOfYear(int year) {
  const DateValue jan1 = FirstDayOfYear(year);
  return jan1 + (8 - ISODayOfWeek(jan1)) % 7;
}

// ---- File times ----------------------------------------------------------------------------

namespace {

constexpr double kFileTimeEpochDay = -109205;  // 1 January 1601
// One tick is 100 nanoseconds: 86,400 seconds times 10,000,000.
constexpr double kTicksPerDay = 864000000000.0;

}  // namespace

// Gives 0 for a date out of range or before 1601. The time of day is rounded to whole
// milliseconds, each worth 10,000 ticks.
std::int64_t DateToFileTime(DateValue date) {
  if (!IsDateInRange(date) || std::trunc(date) < kFileTimeEpochDay) return 0;
  const double day = std::trunc(date);
  const double ticks = (day - kFileTimeEpochDay) * kTicksPerDay +
                       std::round(TimePart(date) * kMSecsPerDay) * 10000.0;
  return static_cast<std::int64_t>(ticks);
}

// Negative times clamp to 0. Days and remainder are split in integers, so the count loses no
// precision before it becomes a double.
DateValue FileTimeToDate(std::int64_t fileTime) {
  if (fileTime < 0) fileTime = 0;
  const std::int64_t ticksPerDay = 864000000000;
  const std::int64_t days = fileTime / ticksPerDay;
  const std::int64_t rest = fileTime % ticksPerDay;
  return ComposeDate(static_cast<double>(days) + kFileTimeEpochDay,
                     static_cast<double>(rest) / kTicksPerDay);
}

}  // namespace numora
