/*
 * Checks the readers that turn text into numbers. TextToFloat accepts brackets, trailing or
 * doubled minus signs, percent signs and a dangling exponent. It refuses separators that do not
 * group whole thousands, foreign digits and overflow. The same cases show where the Def, double
 * and integer readers give a default, clamp, or throw EConvertError when RaiseConversionErrors is
 * on. With the options argument left out, the process-wide separators and flags apply, and
 * formatted text must read back to its rounded value.
 */
#include <cstdint>
#include <limits>
#include <vector>

#include "core/Error.h"
#include "tests/core/text/ConvertTestSupport.h"

namespace numora {
namespace {

using ConvertParse = ConvertTest;

// No case reads as -777, so getting this back shows the default was used.
constexpr Extended kDefault = -777;

TEST_F(ConvertParse, TolerantFloatReader) {
  struct Case {
    String text;
    Extended value;  // TextToFloat
    bool found;      // false: TextToFloatDef gives its default
  };
  // "--42--" reads as -42, but "+-5" is refused. Each separator must group exactly three digits,
  // so "1,234,567" reads while "1,2,3" and "6,5" do not. Underflow gives 0, but overflow is
  // refused.
  const std::vector<Case> cases = {
      {u"(1,234.50)", -1234.5L, true},
      {u"12%", 12, true},
      {u"1.5e", 1.5L, true},
      {u"3E+", 3, true},
      {u"2.5e-3", 0.0025L, true},
      {u"  -42  ", -42, true},
      {u"42-", -42, true},
      {u"--42--", -42, true},
      {u"(42", -42, true},  // an unclosed bracket still marks a negative number
      {u"+7", 7, true},
      {u"7.", 7, true},
      {u".5", 0.5L, true},
      {u"0", 0, true},
      {u"1,234,567", 1234567, true},
      // A separator that groups no thousands is refused, never dropped.
      {u"1,2,3", 0, false},
      {u"6,5", 0, false},
      {u"1e-5000", 0, true},  // underflows to zero
      {u"1.5e4000", 1.5e4000L, true},
      {u"", 0, false},
      {u"   ", 0, false},
      {u"12abc", 0, false},
      {u"()", 0, false},
      {u"-", 0, false},
      {u"%,.e+-", 0, false},
      {u"1.2.3", 0, false},
      {u"1 2", 0, false},
      {u"e5", 0, false},
      {u"+-5", 0, false},
      {u"inf", 0, false},
      {u"nan", 0, false},
      {u"0x10", 0, false},
      {u"1e99999999999999999999", 0, false},  // overflows
      {u"\u0661", 0, false},                  // a digit of another script
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << '"' << ToUtf8(c.text) << '"');
    EXPECT_EQ(TextToFloat(c.text), c.value);
    // For refused text, TextToFloat gives 0 where the Def form gives its default.
    EXPECT_EQ(TextToFloatDef(c.text, kDefault), c.found ? c.value : kDefault);
  }
}

TEST_F(ConvertParse, CommaDecimalSeparator) {
  const ConvertOptions o = Continental();
  EXPECT_EQ(TextToFloat(u"(1.234,50)", o), -1234.5L);
  EXPECT_EQ(TextToFloat(u"2,5e", o), 2.5L);
  EXPECT_EQ(TextToFloat(u"2,", o), 2);
  // A point groups thousands here: where it groups none, the text is refused, never read as 25.
  EXPECT_EQ(TextToFloatDef(u"2.5", kDefault, o), kDefault);
  EXPECT_EQ(TextToFloat(u"2.500", o), 2500);
  ConvertOptions spaced = o;
  spaced.ThousandSeparator = u' ';
  // With a blank as group separator, the point is neither decimal nor group mark, so "2.5" is
  // still refused.
  EXPECT_EQ(TextToFloatDef(u"2.5", kDefault, spaced), kDefault);
  EXPECT_EQ(TextToFloat(u"1 234 567,25", spaced), 1234567.25L);

  // The process-wide settings are the default.
  GlobalFormatSettings().DecimalSeparator = u',';
  GlobalFormatSettings().ThousandSeparator = u'.';
  EXPECT_EQ(TextToFloat(u"1.000,5"), 1000.5L);
  // The global separators reach the integer readers too, so "1.000" reads as 1000.
  EXPECT_EQ(TextToInt(u"1.000"), 1000);
}

TEST_F(ConvertParse, ParseFloatTextReportsWhetherANumberWasFound) {
  Extended value = 99;
  // Found, "-0" reads as plain 0.
  EXPECT_TRUE(ParseFloatText(u"-0", value));
  EXPECT_EQ(value, 0);
  // Brackets and a percent sign with no digits count as no number: the call returns false and does
  // not throw.
  EXPECT_FALSE(ParseFloatText(u"(%)", value));
  EXPECT_EQ(value, 0);
  try {
    ParseFloatText(u"(12abc)", value);
    FAIL() << "no error";
  } catch (const EConvertError& e) {
    // The message quotes the text inside the brackets, without them.
    EXPECT_STREQ(e.what(), "'12abc' is not a valid floating point value");
  }
}

TEST_F(ConvertParse, RaiseConversionErrors) {
  ConvertOptions o = CurrentConvertOptions();
  o.RaiseConversionErrors = true;
  EXPECT_EQ(TextToFloat(u"1.5", o), 1.5L);
  EXPECT_THROW(TextToFloat(u"12abc", o), EConvertError);
  // When errors are raised, empty text throws as well, and the Def forms throw instead of giving
  // their default.
  EXPECT_THROW(TextToFloat(u"", o), EConvertError);
  EXPECT_THROW(TextToFloatDef(u"-", 3, o), EConvertError);
  EXPECT_THROW(TextToDoubleDef(u"x", 3, o), EConvertError);
  // The integer readers never raise.
  EXPECT_EQ(TextToInt(u"x", o), 0);

  GlobalConvertFlags().RaiseConversionErrors = true;
  EXPECT_THROW(TextToFloat(u"abc"), EConvertError);
}

TEST_F(ConvertParse, DoubleRange) {
  // Values beyond the double range give the default, while 1.6e308 fits.
  EXPECT_EQ(TextToDoubleDef(u"2e308", 0), 0);
  EXPECT_EQ(TextToDoubleDef(u"-2e308", 5), 5);
  EXPECT_EQ(TextToDoubleDef(u"1.6e308", 0), 1.6e308);
  EXPECT_EQ(TextToDoubleDef(u"1,234.5", 0), 1234.5);
  EXPECT_EQ(TextToDoubleDef(u"abc", 9), 9);
}

TEST_F(ConvertParse, IntegerReaders) {
  struct Case {
    String text;
    std::int64_t int64;
    std::int32_t int32, int32Def;
    std::uint16_t word;
    std::uint8_t byte;
  };
  constexpr std::int32_t D = -1;  // default of TextToIntDef
  // TextToInt clamps to the 32-bit range, while TextToIntDef gives the default there. TextToWord
  // clamps to 0–65535 and TextToByte to 0–255. Text beyond 64 bits, a fraction or stray text gives
  // 0 from every reader, and D from TextToIntDef.
  const std::vector<Case> cases = {
      {u"42", 42, 42, 42, 42, 42},
      {u" 1,234 ", 1234, 1234, 1234, 1234, 255},
      {u"+7", 7, 7, 7, 7, 7},
      {u"-3", -3, -3, -3, 0, 0},
      {u"300", 300, 300, 300, 300, 255},
      {u"70000", 70000, 70000, 70000, 65535, 255},
      {u"99999999999", 99999999999, 2147483647, D, 65535, 255},
      {u"-99999999999", -99999999999, -2147483648, D, 0, 0},
      {u"2147483647", 2147483647, 2147483647, 2147483647, 65535, 255},
      {u"-2147483648", -2147483648LL, -2147483648, -2147483648, 0, 0},
      {u"9223372036854775807", 9223372036854775807LL, 2147483647, D, 65535, 255},
      {u"-9223372036854775808", std::numeric_limits<std::int64_t>::min(), -2147483648, D, 0, 0},
      {u"9223372036854775808", 0, 0, D, 0, 0},  // beyond 64 bits: reader error
      {u"", 0, 0, D, 0, 0},
      {u"-", 0, 0, D, 0, 0},
      {u"12abc", 0, 0, D, 0, 0},
      {u"1.5", 0, 0, D, 0, 0},
      {u"1 2", 0, 0, D, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << '"' << ToUtf8(c.text) << '"');
    EXPECT_EQ(TextToInt64(c.text), c.int64);
    EXPECT_EQ(TextToInt(c.text), c.int32);
    EXPECT_EQ(TextToIntDef(c.text, D), c.int32Def);
    EXPECT_EQ(TextToWord(c.text), c.word);
    EXPECT_EQ(TextToByte(c.text), c.byte);
  }
}

TEST_F(ConvertParse, FormattedTextReadsBack) {
  const Extended values[] = {0, 1, -1, 0.5L, -1234567.891L, 1e15L, 123456.789L};
  for (bool lakh : {false, true}) {
    for (Extended v : values) {
      SCOPED_TRACE(testing::Message() << static_cast<double>(v) << " lakh=" << lakh);
      const ConvertOptions plus = With(false, true);
      // A plus sign and either grouping, written with 3 decimals, read back as the value rounded
      // to 3 decimals.
      EXPECT_EQ(TextToFloat(FloatToGroupedText(v, 3, lakh, plus)), RoundToDecimals(v, 3));
      EXPECT_EQ(TextToFloat(FloatToGroupedTrimmedText(v, 3, lakh, Continental()), Continental()),
                RoundToDecimals(v, 3));
    }
  }
  // The 64-bit minimum survives lakh grouping and reading back.
  EXPECT_EQ(TextToInt64(Int64ToGroupedText(std::numeric_limits<std::int64_t>::min(), true)),
            std::numeric_limits<std::int64_t>::min());
}

}  // namespace
}  // namespace numora
