/*
 * Checks the calendar arithmetic in numora's date library, where a DateValue counts days from 30
 * December 1899 and keeps the time of day as its fraction. The DateTest fixture gives D/M/Y
 * settings, default date options and a fixed today of 10 August 2011, all restored after each
 * test; SystemClockTest runs without it against the real clock. The tests cover conversion to and
 * from year, month and day, the EConvertError messages for invalid input, month clipping,
 * fractional steps, ISO and Sunday-based week numbers, and file-time conversion.
 */
#include <cmath>

#include "core/Error.h"
#include "tests/core/dates/DateTestSupport.h"

namespace numora {
namespace {

using CalendarTest = DateTest;

TEST_F(CalendarTest, DayZeroAndKnownDates) {
  EXPECT_EQ(D(1899, 12, 30), 0);
  // 31 December 1899 is day 1, so 1 January 1900 is day 2.
  EXPECT_EQ(D(1900, 1, 1), 2);
  EXPECT_EQ(D(2011, 3, 15), 40617);
  // Years 1 to 9999 are the valid range, which puts the first and last days at these counts.
  EXPECT_EQ(D(1, 1, 1), -693593);
  EXPECT_EQ(D(9999, 12, 31), 2958465);
  // The .75 fraction is a time of day and does not change the date.
  EXPECT_EQ(DateToYMD(40617.75), (YMD{2011, 3, 15}));
  // Negative dates keep their whole part: -1.5 is 29 December 1899 at noon.
  EXPECT_EQ(DateToYMD(-1.5), (YMD{1899, 12, 29}));
}

TEST_F(CalendarTest, InvalidDatesRaise) {
  // 2011 is not a leap year.
  EXPECT_THROW(YMDToDate(2011, 2, 29), EConvertError);
  EXPECT_THROW(YMDToDate(2011, 13, 1), EConvertError);
  // Years 0 and 10000 lie outside 1 to 9999.
  EXPECT_THROW(YMDToDate(0, 1, 1), EConvertError);
  EXPECT_THROW(YMDToDate(10000, 1, 1), EConvertError);
  EXPECT_THROW(DateToYMD(NAN), EConvertError);
  // Neither NaN nor a count beyond the last valid day converts.
  EXPECT_THROW(DateToYMD(1e12), EConvertError);
  try {
    DaysInMonth(13, 2011);
    // FAIL only runs if no exception was thrown, so reaching it means the check failed; the catch
    // then compares the exact message.
    FAIL();
  } catch (const EConvertError& e) {
    EXPECT_STREQ(e.what(), "Invalid Month");
  }
  try {
    ISODayOfWeek(INFINITY);
    FAIL();
  } catch (const EConvertError& e) {
    EXPECT_STREQ(e.what(), "Invalid Day of the Week");
  }
}

TEST_F(CalendarTest, LeapYearsAndMonthLengths) {
  // A year divisible by 400 is leap, while one divisible by 100 but not 400 is not.
  EXPECT_TRUE(IsLeapYear(2000));
  EXPECT_FALSE(IsLeapYear(1900));
  EXPECT_TRUE(IsLeapYear(2012));
  EXPECT_FALSE(IsLeapYear(2011));
  EXPECT_EQ(DaysInMonth(2, 2012), 29);
  EXPECT_EQ(DaysInMonth(2, 2100), 28);
  EXPECT_EQ(DaysInMonth(4, 2011), 30);
  EXPECT_EQ(DaysInMonthOf(D(2012, 2, 10)), 29);
  EXPECT_EQ(EndOfMonth(D(2012, 2, 10)), D(2012, 2, 29));
  // The month end keeps the time fraction of the date it was given.
  EXPECT_EQ(EndOfMonth(D(2012, 2, 10) + 0.25), D(2012, 2, 29) + 0.25);
  EXPECT_EQ(StartOfMonth(3, 2011), D(2011, 3, 1));
  // 2011 has 365 days, so its last day is 364 after its first.
  EXPECT_EQ(LastDayOfYear(2011) - FirstDayOfYear(2011), 364);
  // SameDay compares only whole days, so 2:24 and 21:36 on the same date match.
  EXPECT_TRUE(SameDay(D(2011, 3, 15) + 0.1, D(2011, 3, 15) + 0.9));
  EXPECT_TRUE(DifferentDay(D(2011, 3, 15), D(2011, 3, 16)));
}

TEST_F(CalendarTest, TodayComesFromTheFixedClock) {
  EXPECT_EQ(Today(), D(2011, 8, 10));
  EXPECT_EQ(ThisYear(), 2011);
  EXPECT_EQ(ThisMonth(), 8);
  EXPECT_EQ(ThisDay(), 10);
  {
    // The inner scope's fixed today lasts only until its closing brace; afterwards the fixture's
    // value is back.
    ScopedFixedToday inner(D(2020, 2, 29));
    EXPECT_EQ(Today(), D(2020, 2, 29));
  }
  EXPECT_EQ(Today(), D(2011, 8, 10));
}

TEST(SystemClockTest, TodayIsAPlausibleWholeDay) {
  const DateValue today = Today();
  // Today has no time fraction, while Now does, which is why Now is at least Today.
  EXPECT_EQ(today, std::trunc(today));
  EXPECT_GT(today, YMDToDate(2020, 1, 1));
  EXPECT_GE(Now(), today);
}

// Adding months keeps the day of the month unless the target month is shorter, in which case the
// day is clipped to its last day.
TEST_F(CalendarTest, MonthArithmeticClipsAndKeepsTheClip) {
  struct Case {
    DateValue start;
    int months;
    DateValue expected;
  } cases[] = {
      {D(2011, 1, 31), 1, D(2011, 2, 28)},   {D(2012, 1, 31), 1, D(2012, 2, 29)},
      {D(2011, 3, 31), 1, D(2011, 4, 30)},   {D(2011, 3, 31), -1, D(2011, 2, 28)},
      {D(2011, 12, 15), 1, D(2012, 1, 15)},  {D(2011, 1, 15), -1, D(2010, 12, 15)},
      {D(2011, 1, 15), -12, D(2010, 1, 15)}, {D(2011, 1, 15), -13, D(2009, 12, 15)},
      {D(2011, 5, 31), 25, D(2013, 6, 30)},  {D(2011, 5, 31), -24, D(2009, 5, 31)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AddMonths(c.months, c.start), c.expected) << c.start << " + " << c.months;
    // Subtracting minus n months must agree with adding n.
    EXPECT_EQ(SubtractMonths(-c.months, c.start), c.expected);
  }
  // The clip is not undone by the next step.
  EXPECT_EQ(AddMonths(1, AddMonths(1, D(2011, 1, 31))), D(2011, 3, 28));
  // The time fraction survives the clip.
  EXPECT_EQ(AddMonths(1, D(2011, 1, 31) + 0.75), D(2011, 2, 28) + 0.75);
  // Going past 31 December 9999 raises, as does a month count too large to add to a year.
  EXPECT_THROW(AddMonths(1, D(9999, 12, 1)), EConvertError);
  EXPECT_THROW(AddMonths(2147483647, D(2011, 1, 1)), EConvertError);
}

TEST_F(CalendarTest, YearsQuartersAndFractions) {
  EXPECT_EQ(AddYears(1, D(2012, 2, 29)), D(2013, 2, 28));
  EXPECT_EQ(AddYears(4, D(2012, 2, 29)), D(2016, 2, 29));
  EXPECT_EQ(SubtractYears(1, D(2012, 2, 29)), D(2011, 2, 28));
  // After one whole year, the half year adds 0.5 × 365.25 = 182.625 days.
  EXPECT_DOUBLE_EQ(AddYears(1.5, D(2011, 1, 1)), D(2012, 1, 1) + 182.625);
  // One whole month, then 15 days for the half.
  EXPECT_DOUBLE_EQ(AddMonthsFractional(1.5, D(2011, 1, 1)), D(2011, 2, 1) + 15);
  // A quarter is three months, clipped like any month step: 30 November plus three months lands on
  // 29 February 2012.
  EXPECT_EQ(AddQuarters(1, D(2011, 11, 30)), D(2012, 2, 29));
  EXPECT_EQ(SubtractQuarters(2, D(2011, 8, 31)), D(2011, 2, 28));
  EXPECT_EQ(AddHalfYears(1, D(2011, 8, 31)), D(2012, 2, 29));
  EXPECT_EQ(SubtractHalfYears(1, D(2011, 8, 31)), D(2011, 2, 28));
  EXPECT_EQ(AddWeeks(2, D(2011, 1, 1)), D(2011, 1, 15));
  // Fractional days subtract exactly, leaving noon on 31 December 2010.
  EXPECT_EQ(SubtractDays(1.5, D(2011, 1, 2)), D(2011, 1, 1) - 0.5);
  // A step too large to give a date raises rather than overflowing.
  EXPECT_THROW(AddYears(1e300, D(2011, 1, 1)), EConvertError);
}

// ISO week 1 is the week holding the year's first Thursday, so the first days of January can
// belong to the previous year's last week, and the last days of December to the next year's week
// 1.
TEST_F(CalendarTest, IsoWeeks) {
  struct Case {
    DateValue date;
    ISOWeekNumber week;
  } cases[] = {
      {D(2010, 1, 1), {53, 2009}},  {D(2012, 12, 31), {1, 2013}}, {D(2010, 1, 4), {1, 2010}},
      {D(2008, 12, 29), {1, 2009}}, {D(2011, 8, 10), {32, 2011}}, {D(2005, 1, 2), {53, 2004}},
  };
  for (const Case& c : cases) EXPECT_EQ(ISOWeek(c.date), c.week) << DateToYMD(c.date).Year;
  EXPECT_EQ(ISOWeeksInYear(2009), 53);  // starts on a Thursday
  EXPECT_EQ(ISOWeeksInYear(2004), 53);  // leap year starting on a Thursday
  EXPECT_EQ(ISOWeeksInYear(2020), 53);  // leap year starting on a Wednesday
  EXPECT_EQ(ISOWeeksInYear(2014), 52);  // common year starting on a Wednesday
  EXPECT_EQ(ISOWeeksInYear(2010), 52);
  EXPECT_EQ(ISOWeekStart(53, 2009), D(2009, 12, 28));
  EXPECT_EQ(ISOWeekStart(1, 2013), D(2012, 12, 31));
  // Every day of a span lies in the week that ISOWeekStart gives for it.
  for (DateValue d = D(2003, 12, 1); d < D(2013, 2, 1); d += 1) {
    // From December 2003 to January 2013, each day's week must start on the same Monday that
    // StartOfISOWeek gives for that day.
    const ISOWeekNumber w = ISOWeek(d);
    ASSERT_EQ(ISOWeekStart(w.Week, w.Year), StartOfISOWeek(d)) << d;
    // A week number never exceeds its year's week count.
    ASSERT_LE(w.Week, ISOWeeksInYear(w.Year));
  }
}

TEST_F(CalendarTest, WeekdaysAndSundayWeeks) {
  // DayOfWeek counts Sunday as 1, so Saturday is 7; ISODayOfWeek counts Monday as 1.
  EXPECT_EQ(DayOfWeek(0), 7);                 // 30 December 1899, a Saturday
  EXPECT_EQ(ISODayOfWeek(D(2010, 1, 1)), 5);  // Friday
  EXPECT_EQ(ISODayOfWeek(D(2011, 8, 14)), 7);
  // Negative dates keep their weekday: day -1 is a Friday.
  EXPECT_EQ(ISODayOfWeek(-1), 5);  // 29 December 1899, a Friday
  // The ISO week starts on Monday, and the noon fraction is dropped.
  EXPECT_EQ(StartOfISOWeek(D(2011, 8, 14) + 0.5), D(2011, 8, 8));
  // StartOfWeek begins on Sunday, so a Sunday is its own start.
  EXPECT_EQ(StartOfWeek(D(2011, 8, 14)), D(2011, 8, 14));
  EXPECT_EQ(StartOfWeek(D(2011, 8, 13)), D(2011, 8, 7));
  // 2011 starts on a Saturday: week 1 is that one day.
  EXPECT_EQ(WeekOfYear(D(2011, 1, 1)), 1);
  EXPECT_EQ(WeekOfYear(D(2011, 1, 2)), 2);
  EXPECT_EQ(WeekOfYear(D(2011, 12, 31)), 53);
  // When 1 January is a Sunday, week 1 is a full week ending on the 7th.
  EXPECT_EQ(WeekOfYear(D(2012, 1, 7)), 1);  // 2012 starts on a Sunday
  EXPECT_EQ(WeekOfYear(D(2012, 1, 8)), 2);
  EXPECT_EQ(FirstSundayOfYear(2011), D(2011, 1, 2));
  EXPECT_EQ(FirstSundayOfYear(2012), D(2012, 1, 1));
  EXPECT_EQ(FirstMondayOfYear(2011), D(2011, 1, 3));
  EXPECT_EQ(FirstMondayOfYear(2018), D(2018, 1, 1));
}

TEST_F(CalendarTest, FileTimes) {
  // Dates at or before -109205, and NaN, give file time 0.
  EXPECT_EQ(DateToFileTime(-109205), 0);
  EXPECT_EQ(DateToFileTime(-109206), 0);
  EXPECT_EQ(DateToFileTime(NAN), 0);
  // 1 January 1970 is 11644473600 seconds after 1 January 1601.
  EXPECT_EQ(DateToFileTime(25569), 116444736000000000);
  EXPECT_EQ(FileTimeToDate(116444736000000000), 25569);
  const DateValue noon = D(2011, 3, 15) + 0.5;
  // The round trip keeps the time of day.
  EXPECT_EQ(FileTimeToDate(DateToFileTime(noon)), noon);
  const DateValue before1900 = D(1850, 6, 1) - 0.25;  // 6:00 on 1 June 1850
  // Before 1900 the date is negative but its fraction is still the time of day, and that survives
  // the round trip.
  EXPECT_EQ(FileTimeToDate(DateToFileTime(before1900)), before1900);
}

}  // namespace
}  // namespace numora
