#include <cmath>

#include "core/Error.h"
#include "core/text/OrvKitConvert.h"
#include "tests/core/dates/DateTestSupport.h"

namespace numora {
namespace {

class DateTextTest : public DateTest {
 protected:
  static DateOptions Blank() {
    DateOptions options;
    options.BlankWhenZero = true;
    return options;
  }
  static DateValue T(int h, int n, int s = 0, int ms = 0) {
    return (h * 3600000.0 + n * 60000.0 + s * 1000.0 + ms) / 86400000.0;
  }
};

TEST_F(DateTextTest, FormatTokens) {
  const DateValue date = D(2011, 3, 15) + T(14, 5, 9, 7);
  struct Case {
    const char16_t* format;
    const char16_t* expected;
  } cases[] = {
      {u"dd/mm/yyyy", u"15/03/2011"},
      {u"d/m/yy", u"15/3/11"},
      {u"dddd, d mmmm yyyy", u"Tuesday, 15 March 2011"},
      {u"ddd dd-mmm-yy", u"Tue 15-Mar-11"},
      {u"hh:mm:ss", u"14:05:09"},  // m after h is minutes
      {u"h:n:s.zzz", u"14:5:9.007"},
      {u"h:nn am/pm", u"2:05 pm"},
      {u"h:nn AM/PM", u"2:05 PM"},
      {u"h:nn a/p", u"2:05 p"},
      {u"h:nn ampm", u"2:05 PM"},
      {u"'dd' \"mm\" d", u"dd mm 15"},
      {u"ddddd", u"15/03/2011"},
      {u"dddddd", u"Tuesday, 15 March 2011"},
      {u"c", u"15/03/2011 14:05:09"},
      {u"t|tt", u"14:05|14:05:09"},
      {u"YYYY-MM-DD", u"2011-03-15"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DateToFormattedText(c.format, date), String(c.expected)) << ToUtf8(c.format);
  }
  EXPECT_EQ(DateToFormattedText(u"h am/pm", D(2011, 3, 15) + T(0, 30)), u"12 am");
  EXPECT_EQ(DateToFormattedText(u"h am/pm", D(2011, 3, 15) + T(12, 30)), u"12 pm");
  EXPECT_EQ(DateToFormattedText(u"c", D(2011, 3, 15)), u"15/03/2011");
  EXPECT_EQ(DateToFormattedText(u"d/m/yyyy", D(15, 3, 1)), u"1/3/0015");
}

TEST_F(DateTextTest, SeparatorsAndNamesComeFromTheSettings) {
  FormatSettings fs = GlobalFormatSettings();
  fs.DateSeparator = u'-';
  fs.TimeSeparator = u'.';
  fs.ShortMonthNames[2] = u"mrt";
  const DateValue date = D(2011, 3, 15) + T(9, 5);
  EXPECT_EQ(DateToFormattedText(u"dd/mmm/yyyy h:nn", date, fs), u"15-mrt-2011 9.05");
  EXPECT_EQ(DateTimeToText(date, fs), u"15-03-2011 9.05");
  EXPECT_EQ(TimeToText(date), u"9:05");
  EXPECT_EQ(DateTimeToText(date), u"15/03/2011 9:05");
  // Explicit settings leave the process-wide ones alone.
  EXPECT_EQ(GlobalFormatSettings().DateSeparator, u'/');
}

TEST_F(DateTextTest, MillisecondRoundingCarriesIntoTheNextDay) {
  EXPECT_EQ(DateToFormattedText(u"dd/mm/yyyy hh:nn:ss.zzz", D(2011, 3, 15) + 0.9999999999),
            u"16/03/2011 00:00:00.000");
  EXPECT_EQ(DateToFormattedText(u"hh:nn:ss.zzz", T(23, 59, 59, 999)), u"23:59:59.999");
}

TEST_F(DateTextTest, BlankWhenZero) {
  EXPECT_EQ(DateToText(0, GlobalFormatSettings(), Blank()), u"");
  EXPECT_EQ(DateToText(1e-9, GlobalFormatSettings(), Blank()), u"");
  EXPECT_EQ(DateToText(0), u"30/12/1899");
  EXPECT_EQ(DateToText(1, GlobalFormatSettings(), Blank()), u"31/12/1899");
  EXPECT_EQ(DateTimeToText(0, GlobalFormatSettings(), Blank()), u"");
  EXPECT_EQ(TimeToFormattedText(u"h:nn", 5e-7, GlobalFormatSettings(), Blank()), u"");
  EXPECT_EQ(TimeToFormattedText(u"h:nn", 5e-7), u"0:00");
  // Only a zero value is blank: midnight past zero shows its hour and minutes.
  EXPECT_EQ(TimeToText(T(0, 15), GlobalFormatSettings(), Blank()), u"0:15");
  EXPECT_EQ(TimeToText(D(2011, 3, 15), GlobalFormatSettings(), Blank()), u"0:00");
  // The process-wide number-text option is the default.
  ConvertFlags flags;
  flags.BlankWhenZero = true;
  ScopedConvertFlags guard(flags);
  EXPECT_EQ(DateToText(0), u"");
  EXPECT_EQ(DateToText(1), u"31/12/1899");
}

TEST_F(DateTextTest, FormattingErrorsRaiseOnlyWhenAsked) {
  EXPECT_THROW(DateToText(1e12), EConvertError);
  EXPECT_THROW(TimeToText(NAN), EConvertError);
  DateOptions quiet;
  quiet.RaiseDateErrors = false;
  EXPECT_EQ(DateToText(1e12, GlobalFormatSettings(), quiet), u"");
  EXPECT_EQ(DateTimeToText(NAN, GlobalFormatSettings(), quiet), u"");
}

TEST_F(DateTextTest, YyyymmddText) {
  EXPECT_EQ(DateToYYYYMMDDText(0), u"18991230");
  EXPECT_EQ(DateToYYYYMMDDText(D(2011, 2, 2) + 0.7), u"20110202");
  EXPECT_EQ(DateToYYYYMMDDText(D(15, 3, 1)), u"00150301");
  EXPECT_EQ(YYYYMMDDTextToDate(u"20110202"), D(2011, 2, 2));
  EXPECT_EQ(YYYYMMDDTextToDate(u" 20110202 "), D(2011, 2, 2));
  for (const char16_t* bad : {u"2011022", u"", u"2011AB02", u"20110230", u"00000101"}) {
    try {
      YYYYMMDDTextToDate(bad);
      ADD_FAILURE() << ToUtf8(bad);
    } catch (const EConvertError& e) {
      EXPECT_STREQ(e.what(), "Invalid Date") << ToUtf8(bad);
    }
  }
}

TEST_F(DateTextTest, DateOrderOfFormat) {
  struct Case {
    const char16_t* format;
    int order;
  } cases[] = {
      {u"dd/mm/yyyy", 0},         {u"M/d/yyyy", 1},   {u"yyyy-MM-dd", 2}, {u"ee/mm/dd", 2},
      {u"dddd, mmmm d, yyyy", 1}, {u"ddd yyyy d", 2}, {u"'y' d/m", 0},    {u"", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(DateOrderOfFormat(c.format), c.order) << ToUtf8(c.format);
}

TEST_F(DateTextTest, MonthFromName) {
  struct Case {
    const char16_t* text;
    int month;
  } cases[] = {
      {u"mar", 3},  {u"MA", 3},  {u"Ju", 6}, {u"march", 3},  {u"Sept", 9},
      {u"dec", 12}, {u"Xyz", 0}, {u"", 0},   {u"Marchx", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(MonthFromName(c.text), c.month) << ToUtf8(c.text);
}

// Formatting a date and reading it back gives the same day, in each day order.
TEST_F(DateTextTest, EveryDayFrom1900To2100RoundTrips) {
  for (const char16_t* format : {u"dd/mm/yyyy", u"m-d-yyyy", u"yyyy.mm.dd"}) {
    FormatSettings fs = GlobalFormatSettings();
    fs.ShortDateFormat = format;
    fs.DateSeparator = format[2] == u'/' ? u'/' : (format[1] == u'-' ? u'-' : u'.');
    for (DateValue d = D(1900, 1, 1); d <= D(2100, 12, 31); d += 1) {
      const String text = DateToText(d, fs);
      ASSERT_EQ(TextToDate(text, false, fs), d) << ToUtf8(text) << " in " << ToUtf8(format);
    }
  }
}

}  // namespace
}  // namespace numora
