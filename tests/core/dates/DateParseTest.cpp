/*
 * Tests parsing of typed dates and times. TextToDate reads text with any punctuation, month names,
 * run-together digits or a day offset in the order of the short date format, and uses the
 * fixture's today (10 August 2011) for a missing month or year. TextToDateInFormat reads in a
 * format given for that call only, and TextToTime reads clock times. Unreadable text raises
 * EConvertError with "Invalid Date - " or "Invalid Time - " and the text as typed; with
 * RaiseDateErrors off, it gives 0 or the default passed in. The second block checks two-digit
 * years under the program's sliding cut-off across regional formats.
 */
#include <cmath>

#include "core/Error.h"
#include "core/dates/TwoDigitYears.h"
#include "tests/core/dates/DateTestSupport.h"

namespace numora {
namespace {

// "Today" is Wednesday 10 August 2011.
class DateParseTest : public DateTest {
 protected:
  // Copies the settings the fixture installed and changes only the short format and its separator.
  static FormatSettings WithFormat(const char16_t* format, char16_t separator) {
    FormatSettings fs = GlobalFormatSettings();
    fs.ShortDateFormat = format;
    fs.DateSeparator = separator;
    return fs;
  }
  // The fraction of a day for a clock time: 14:30 is 52200 / 86400 ≈ 0.6042.
  static DateValue T(int h, int n, int s = 0) { return (h * 3600.0 + n * 60.0 + s) / 86400.0; }
};

struct ParseCase {
  const char16_t* text;
  DateValue expected;
};

TEST_F(DateParseTest, DayMonthYearInput) {
  // In D/M/Y, "3" is a day of the current month, and runs of digits split two by two: "1503" is 15
  // March, "150311" adds the year 11. With the default options, "19" reads as 2019 but "20" as
  // 1920, and "0315" stays year 315. A leading sign counts days from today, so " + 1.5" is noon on
  // the 11th.
  const ParseCase cases[] = {
      {u"3", D(2011, 8, 3)},
      {u"15.3", D(2011, 3, 15)},
      {u"15 Mar", D(2011, 3, 15)},
      {u"15 march", D(2011, 3, 15)},
      {u"1503", D(2011, 3, 15)},
      {u"150311", D(2011, 3, 15)},
      {u"15032011", D(2011, 3, 15)},
      {u"15/03/2011", D(2011, 3, 15)},
      {u"  15 / 03 / 2011  ", D(2011, 3, 15)},
      {u"15-3-2011", D(2011, 3, 15)},
      {u"15,3,2011", D(2011, 3, 15)},
      {u"15\\3\\2011", D(2011, 3, 15)},
      {u"15..3//2011", D(2011, 3, 15)},
      {u"15Mar2011", D(2011, 3, 15)},
      {u"Tuesday, 15 March 2011", D(2011, 3, 15)},
      {u"Tue 15-Mar-11", D(2011, 3, 15)},
      {u"15/03/19", D(2019, 3, 15)},
      {u"15/03/20", D(1920, 3, 15)},
      {u"1/1/0", D(2000, 1, 1)},
      {u"29/2/2012", D(2012, 2, 29)},
      {u"15/03/0315", D(315, 3, 15)},
      // Eight digits are year first only in a year-first format.
      {u"20110315", D(315, 11, 20)},
      {u"+7", D(2011, 8, 17)},
      {u"+0", D(2011, 8, 10)},
      {u"-1", D(2011, 8, 9)},
      {u" + 1.5", D(2011, 8, 11) + 0.5},
  };
  for (const ParseCase& c : cases) {
    EXPECT_EQ(TextToDate(c.text), c.expected) << ToUtf8(c.text);
  }
}

TEST_F(DateParseTest, OtherDayOrders) {
  // In M/D/Y, "0315" is 15 March; in Y-M-D, "110315" is 2011-03-15, and "3/15" with no year is
  // month then day. A lone number stays the day of the current month in both.
  const FormatSettings mdy = WithFormat(u"mm/dd/yyyy", u'/');
  const FormatSettings ymd = WithFormat(u"yyyy-mm-dd", u'-');
  const ParseCase mdyCases[] = {
      {u"03/15/2011", D(2011, 3, 15)}, {u"0315", D(2011, 3, 15)},
      {u"03152011", D(2011, 3, 15)},   {u"3/15", D(2011, 3, 15)},
      {u"Mar 15 11", D(2011, 3, 15)},  {u"9", D(2011, 8, 9)},
  };
  for (const ParseCase& c : mdyCases) {
    EXPECT_EQ(TextToDate(c.text, false, mdy), c.expected) << ToUtf8(c.text);
  }
  const ParseCase ymdCases[] = {
      {u"2011-03-15", D(2011, 3, 15)}, {u"20110315", D(2011, 3, 15)},  {u"110315", D(2011, 3, 15)},
      {u"3/15", D(2011, 3, 15)},       {u"2011/3/15", D(2011, 3, 15)}, {u"9", D(2011, 8, 9)},
  };
  for (const ParseCase& c : ymdCases) {
    EXPECT_EQ(TextToDate(c.text, false, ymd), c.expected) << ToUtf8(c.text);
  }
}

TEST_F(DateParseTest, PastPicksLastYearForDatesStillToCome) {
  // With `past` set, a day and month still to come this year fall in last year. 10 August is today
  // and stays in 2011, while 11 August becomes 2010.
  EXPECT_EQ(TextToDate(u"15 Dec", true), D(2010, 12, 15));
  EXPECT_EQ(TextToDate(u"15 Dec", false), D(2011, 12, 15));
  EXPECT_EQ(TextToDate(u"15 Mar", true), D(2011, 3, 15));
  EXPECT_EQ(TextToDate(u"10/8", true), D(2011, 8, 10));
  EXPECT_EQ(TextToDate(u"11/8", true), D(2010, 8, 11));
  // Only day and month input looks back.
  EXPECT_EQ(TextToDate(u"15/12/2011", true), D(2011, 12, 15));
}

TEST_F(DateParseTest, TwoDigitYearModes) {
  DateOptions options;
  // With a cut-off of 1950, two digits below 50 go to 2049 and earlier, and 50 and above to 1950
  // and later.
  options.TwoDigitCutOff = 1950;
  EXPECT_EQ(TextToDate(u"15/03/49", false, GlobalFormatSettings(), options), D(2049, 3, 15));
  EXPECT_EQ(TextToDate(u"15/03/50", false, GlobalFormatSettings(), options), D(1950, 3, 15));
  // Mode 2 takes the latest year with those last digits that is not after today's year: "11" is
  // 2011, and "12" is 1912.
  options.TwoDigitYearMode = 2;  // the latest such year not after 2011
  EXPECT_EQ(TextToDate(u"15/03/11", false, GlobalFormatSettings(), options), D(2011, 3, 15));
  EXPECT_EQ(TextToDate(u"15/03/12", false, GlobalFormatSettings(), options), D(1912, 3, 15));
  // Mode 0 takes the digits literally, as the year 11.
  options.TwoDigitYearMode = 0;
  EXPECT_EQ(TextToDate(u"15/03/11", false, GlobalFormatSettings(), options), D(11, 3, 15));
  // The process-wide options are the defaults.
  DateOptions processWide;
  processWide.TwoDigitCutOff = 2000;
  // While the guard lives, its options replace the process-wide ones, and calls without options
  // use them: a cut-off of 2000 reads "20" as 2020.
  ScopedDateOptions guard(processWide);
  EXPECT_EQ(TwoDigitCutOff(), 2000);
  EXPECT_EQ(TextToDate(u"15/03/20"), D(2020, 3, 15));
}

TEST_F(DateParseTest, EmptyTextIsNoDate) {
  // Blank text or separators alone mean no date, not an error, even with errors raised: 0, or the
  // given default.
  for (const char16_t* text : {u"", u"   ", u"//", u" , . "}) {
    EXPECT_EQ(TextToDate(text), 0) << ToUtf8(text);
    EXPECT_EQ(TextToDateDef(text, 42), 42) << ToUtf8(text);
  }
}

TEST_F(DateParseTest, UnreadableTextRaisesWithTheTextAsTyped) {
  // Out-of-range days and months, extra parts, unknown month names, bad offsets and offsets too
  // large to give a date all fail. The message repeats the text with its spaces kept, as " abc "
  // shows.
  for (const char16_t* text :
       {u"32/13", u" abc ", u"31/02/2011", u"1/2/3/4", u"12345", u"15 Foo 2011", u"+x",
        u"29/2/2011", u"+1e400", u"-99999999", u"1/1/99999", u"0/3/2011"}) {
    try {
      TextToDate(text);
      ADD_FAILURE() << "no error for " << ToUtf8(text);
    } catch (const EConvertError& e) {
      EXPECT_EQ(std::string(e.what()), "Invalid Date - " + ToUtf8(text));
    }
    DateOptions quiet;
    quiet.RaiseDateErrors = false;
    // With RaiseDateErrors off, the same texts give 0, or 42 from the Def form.
    EXPECT_EQ(TextToDate(text, false, GlobalFormatSettings(), quiet), 0) << ToUtf8(text);
    EXPECT_EQ(TextToDateDef(text, 42, false, GlobalFormatSettings(), quiet), 42);
  }
}

TEST_F(DateParseTest, InFormatLeavesTheSettingsAlone) {
  EXPECT_EQ(TextToDateInFormat(u"03/15/2011", u"mm/dd/yyyy"), D(2011, 3, 15));
  EXPECT_EQ(TextToDateInFormat(u"0315", u"mm/dd/yyyy"), D(2011, 3, 15));
  // The given format is the only order tried, so a day-first date in M/D/Y fails.
  EXPECT_THROW(TextToDateInFormat(u"15/03/2011", u"mm/dd/yyyy"), EConvertError);
  DateOptions quiet;
  quiet.RaiseDateErrors = false;
  EXPECT_EQ(
      TextToDateInFormatDef(u"15/03/2011", u"mm/dd/yyyy", 7, false, GlobalFormatSettings(), quiet),
      7);
  // Afterwards the process-wide short format and error setting are as the fixture left them.
  EXPECT_EQ(GlobalFormatSettings().ShortDateFormat, u"dd/mm/yyyy");
  EXPECT_TRUE(RaiseDateErrors());
}

TEST_F(DateParseTest, Times) {
  // Four or six digits split into hours, minutes and seconds. A fourth dotted part is a fraction
  // of a second. Hour 24 wraps to midnight. A trailing colon is allowed, and "12 am" is midnight
  // while "12:15 pm" stays just after noon.
  struct Case {
    const char16_t* text;
    DateValue expected;
  } cases[] = {
      {u"1430", T(14, 30)},
      {u"143015", T(14, 30, 15)},
      {u"14:30", T(14, 30)},
      {u"14.30", T(14, 30)},
      {u"9", T(9, 0)},
      {u"14.30.15.5", T(14, 30, 15) + 0.5 / 86400},
      {u"14:30:15.25", T(14, 30, 15) + 0.25 / 86400},
      {u"24:30", T(0, 30)},
      {u"2400", 0},
      {u"14:", T(14, 0)},
      {u"14:30:", T(14, 30)},
      {u"", 0},
      {u".", 0},
      {u"2:30 pm", T(14, 30)},
      {u"2:30PM", T(14, 30)},
      {u"12 am", 0},
      {u"12:15 pm", T(12, 15)},
      {u" 7:05 ", T(7, 5)},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(TextToTime(c.text), c.expected, 1e-12) << ToUtf8(c.text);
  }
  // With ',' as the decimal mark, the all-dot form still takes its last part as the fraction of a
  // second.
  FormatSettings fs = GlobalFormatSettings();
  fs.DecimalSeparator = u',';
  EXPECT_NEAR(TextToTime(u"14.30.15.5", 0, fs), T(14, 30, 15) + 0.5 / 86400, 1e-12);
}

TEST_F(DateParseTest, UnreadableTimes) {
  DateOptions quiet;
  quiet.RaiseDateErrors = false;
  // Hour 25, minute 60, a three-digit run, too many parts, "13 pm", an unknown suffix, an empty
  // part and an over-long digit run are all refused.
  for (const char16_t* text : {u"25:00", u"abc", u"14:60", u"245", u"1:2:3:4:5", u"13 pm",
                               u"14:30 xm", u"14::30", u"99999999999"}) {
    // The second argument is the value returned when errors are not raised.
    EXPECT_EQ(TextToTime(text, 0.25, GlobalFormatSettings(), quiet), 0.25) << ToUtf8(text);
    try {
      TextToTime(text);
      ADD_FAILURE() << "no error for " << ToUtf8(text);
    } catch (const EConvertError& e) {
      EXPECT_EQ(std::string(e.what()), "Invalid Time - " + ToUtf8(text));
    }
  }
}

}  // namespace
}  // namespace numora

namespace numora {
namespace {

// Two digits read as the year within 50 years of today whatever the region, and a year shown
// with two digits reads back as itself.
TEST(TwoDigitYears, FallWithinFiftyYearsOfTodayInEveryRegion) {
  // What the program starts with, and so every date field and the command line.
  EXPECT_EQ(TwoDigitCutOff(), kSlidingCutOff);
  // Puts the sliding cut-off back in force, whatever earlier tests set, and fixes today at 14
  // December 2026. This makes "76" read as 2076 and "77" as 1977.
  DateOptions sliding;
  sliding.TwoDigitCutOff = kSlidingCutOff;
  ScopedDateOptions defaults(sliding);
  ScopedFixedToday today(YMDToDate(2026, 12, 14));
  struct Region {
    const char* name;
    const char16_t* shortFormat;
    char16_t separator;
    const char16_t* typed;
    DateValue expected;
    const char16_t* shown;
  } cases[] = {
      {"en_US", u"m/d/yy", u'/', u"1/31/27", YMDToDate(2027, 1, 31), u"1/31/27"},
      {"en_US", u"m/d/yy", u'/', u"1/1/76", YMDToDate(2076, 1, 1), u"1/1/76"},
      {"en_GB", u"dd/mm/yyyy", u'/', u"31/1/27", YMDToDate(2027, 1, 31), u"31/01/2027"},
      {"en_GB", u"dd/mm/yyyy", u'/', u"1/1/77", YMDToDate(1977, 1, 1), u"01/01/1977"},
      {"de_DE", u"dd.mm.yy", u'.', u"31.12.26", YMDToDate(2026, 12, 31), u"31.12.26"},
      {"de_DE", u"dd.mm.yy", u'.', u"31.12.1926", YMDToDate(1926, 12, 31), u"31.12.1926"},
      {"fr_FR", u"dd/mm/yyyy", u'/', u"15/3/99", YMDToDate(1999, 3, 15), u"15/03/1999"},
      // Year first, as the command line writes dates, in every region.
      {"en_US", u"m/d/yy", u'/', u"2026-01-31", YMDToDate(2026, 1, 31), u"1/31/26"},
      {"de_DE", u"dd.mm.yy", u'.', u"2027-03-01", YMDToDate(2027, 3, 1), u"01.03.27"},
      {"fr_FR", u"dd/mm/yyyy", u'/', u"2026-1-5", YMDToDate(2026, 1, 5), u"05/01/2026"},
  };
  // Each case installs its region's short format and separator process-wide, then reads the typed
  // text, shows the date in that format, and reads the shown text back to the same date.
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.name << " " << ToUtf8(c.typed));
    FormatSettings fs = TestFormatSettings();
    fs.ShortDateFormat = c.shortFormat;
    fs.DateSeparator = c.separator;
    // DateToText and TextToDate take the regional format from the process-wide settings, which
    // this guard replaces until the end of the iteration.
    ScopedFormatSettings regional(fs);
    EXPECT_EQ(TextToDate(c.typed), c.expected);
    const String shown = DateToText(c.expected);
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(TextToDate(shown), c.expected);
  }
}

}  // namespace
}  // namespace numora
