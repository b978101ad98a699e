/*
 * Checks the formatters that turn numbers into text. These cover integers with sign and blank-zero
 * options, zero padding, grouping in thousands or lakh, and fixed, grouped, trimmed, precise and
 * exponent forms of Extended values. They also cover RoundToDecimals and ShownValue. With the
 * options argument left out, each call follows the process-wide flags and separators. A
 * ConvertOptions passed in, such as With(blank, plus) or Continental(), takes their place.
 */
#include <cstdint>
#include <limits>
#include <vector>

#include "core/text/FieldText.h"
#include "tests/core/text/ConvertTestSupport.h"

namespace numora {
namespace {

using ConvertNumberText = ConvertTest;

TEST_F(ConvertNumberText, IntegersWithSignAndBlankOptions) {
  struct Case {
    std::int64_t value;
    bool blank, plus;
    String expected;
  };
  // Zero never carries a plus sign, and it turns to empty text only when blank is asked for.
  const std::vector<Case> cases = {
      {0, false, false, u"0"},
      {0, true, false, u""},
      {0, false, true, u"0"},
      {5, false, true, u"+5"},
      {-5, false, false, u"-5"},
      {-5, false, true, u"-5"},
      {std::numeric_limits<std::int32_t>::min(), false, false, u"-2147483648"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.value << " blank=" << c.blank << " plus=" << c.plus);
    // Every case fits 32 bits, so the cast keeps the value and both readers must agree.
    EXPECT_EQ(IntToText(static_cast<std::int32_t>(c.value), With(c.blank, c.plus)), c.expected);
    EXPECT_EQ(Int64ToText(c.value, With(c.blank, c.plus)), c.expected);
  }
  // The 64-bit minimum has no positive counterpart, yet it still formats in full.
  EXPECT_EQ(Int64ToText(std::numeric_limits<std::int64_t>::min()), u"-9223372036854775808");
}

TEST_F(ConvertNumberText, ProcessWideFlagsAreTheDefault) {
  GlobalConvertFlags().ShowPlusSign = true;
  GlobalFormatSettings().ThousandSeparator = u' ';
  EXPECT_EQ(IntToText(5), u"+5");
  // The global plus sign and a blank as group separator both reach the grouped form: "+1 234 567".
  EXPECT_EQ(Int64ToGroupedText(1234567, false), u"+1 234 567");
  GlobalConvertFlags().BlankWhenZero = true;
  EXPECT_EQ(FloatToFixedText(0, 2), u"");
  // An explicit argument wins over the globals.
  EXPECT_EQ(FloatToFixedText(0, 2, With(false, false)), u"0.00");
}

TEST_F(ConvertNumberText, ZeroPadded) {
  struct Case {
    std::int32_t value;
    int width;
    bool blank, plus;
    String expected;
  };
  // The width counts the sign. Longer values keep their leading digits, so 12345 at width 3 is
  // "123" and -12345 is "-12". A blank zero gives width blanks, and zero with a plus sign gets
  // none.
  const std::vector<Case> cases = {
      {7, 2, false, false, u"07"},
      {-7, 3, false, false, u"-07"},
      {12345, 3, false, false, u"123"},
      {-12345, 3, false, false, u"-12"},
      {7, 3, false, true, u"+07"},
      {0, 3, false, true, u"000"},
      {0, 4, true, false, u"    "},
      {42, 0, false, false, u""},
      {std::numeric_limits<std::int32_t>::min(), 11, false, false, u"-2147483648"},
      {std::numeric_limits<std::int32_t>::min(), 12, false, false, u"-02147483648"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.value << " width " << c.width);
    EXPECT_EQ(IntToZeroPaddedText(c.value, c.width, With(c.blank, c.plus)), c.expected);
  }
}

TEST_F(ConvertNumberText, GroupedIntegers) {
  EXPECT_EQ(Int64ToGroupedText(-1234567, false), u"-1,234,567");
  // In lakh grouping, the last three digits form one group and the digits before them go in pairs:
  // 12,34,567.
  EXPECT_EQ(Int64ToGroupedText(-1234567, true), u"-12,34,567");
  EXPECT_EQ(Int64ToGroupedText(std::numeric_limits<std::int64_t>::min(), false),
            u"-9,223,372,036,854,775,808");
  EXPECT_EQ(Int64ToGroupedText(0, false, With(true, false)), u"");
  EXPECT_EQ(Int64ToGroupedText(1000, false, With(false, true)), u"+1,000");
}

TEST_F(ConvertNumberText, GroupDigits) {
  struct Case {
    String digits;
    String thousands, lakh;
  };
  // Grouping starts from the right. For example, 1234567890 becomes 1,234,567,890 in thousands and
  // 1,23,45,67,890 in lakh.
  const std::vector<Case> cases = {
      {u"", u"", u""},
      {u"1", u"1", u"1"},
      {u"123", u"123", u"123"},
      {u"1234", u"1,234", u"1,234"},
      {u"12345", u"12,345", u"12,345"},
      {u"123456", u"123,456", u"1,23,456"},
      {u"1234567", u"1,234,567", u"12,34,567"},
      {u"123456789", u"123,456,789", u"12,34,56,789"},
      {u"1234567890", u"1,234,567,890", u"1,23,45,67,890"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << ToUtf8(c.digits));
    EXPECT_EQ(GroupDigits(c.digits, false), c.thousands);
    EXPECT_EQ(GroupDigits(c.digits, true), c.lakh);
  }
}

TEST_F(ConvertNumberText, InsertThousandSeparators) {
  struct Case {
    String text;
    bool lakh;
    String expected;
  };
  // Old separators and outer blanks are removed and brackets are kept. The digits after an "e" are
  // grouped as well, and a text of only separators and blanks gives "".
  const std::vector<Case> cases = {
      {u"1234567.1234", false, u"1,234,567.1234"},
      {u"1234567", true, u"12,34,567"},
      {u"1,2,3,4", false, u"1,234"},  // existing separators are replaced
      {u"  -1234.5 ", false, u"-1,234.5"},
      {u"(1234567)", false, u"(1,234,567)"},
      {u"123.45678", false, u"123.45678"},  // the fraction is never grouped
      {u"12345e12345", false, u"12,345e12,345"},
      {u" , ", false, u""},
      {u"", true, u""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << ToUtf8(c.text) << " lakh=" << c.lakh);
    EXPECT_EQ(InsertThousandSeparators(c.text, c.lakh), c.expected);
  }
  // Under Continental, the comma marks the fraction and points group the integer part.
  EXPECT_EQ(InsertThousandSeparators(u"1234567,891", false, Continental()), u"1.234.567,891");
}

TEST_F(ConvertNumberText, FixedText) {
  struct Case {
    Extended value;
    int decimals;
    String expected;
  };
  // Ties go to the even digit: 1.5 at 0 decimals is 2, and 0.125 at 2 is 0.12. At most 18
  // significant digits are shown, so 123456789/7 stops after 10 decimals and is padded with zeros.
  // An integer part longer than 18 digits switches to the E form with 17 decimals. 2.5 + 2^-60
  // lies just above the tie and gives 3, though as a double it would be exactly 2.5.
  const std::vector<Case> cases = {
      {0, 0, u"0"},
      {0, 2, u"0.00"},
      {1.5L, 0, u"2"},
      {-1234567.891L, 2, u"-1234567.89"},
      {999.999L, 2, u"1000.00"},
      {0.006L, 2, u"0.01"},
      {0.004L, 2, u"0.00"},
      {-0.004L, 2, u"0.00"},  // shows as zero: no sign
      {1e-30L, 18, u"0.000000000000000000"},
      {1.0L / 3, 18, u"0.333333333333333333"},
      {2.0L / 3, 18, u"0.666666666666666667"},
      {123456789.0L / 7, 18, u"17636684.142857142900000000"},  // 18 significant digits
      {999999999999999999.0L, 0, u"999999999999999999"},
      {1e20L, 2, u"1.00000000000000000E+20"},  // integer part beyond 18 digits
      {-1.5e300L, 0, u"-1.50000000000000000E+300"},
      {12.5L, 40, u"12.500000000000000000"},  // decimals capped at 18
      // Exact ties go to the even digit, whether the value fits a double or not.
      {0.125L, 2, u"0.12"},
      {0.375L, 2, u"0.38"},
      {1.0L + 0x1p-60L, 0, u"1"},
      {2.5L + 0x1p-60L, 0, u"3"},
      {1e400L, 0, u"1.00000000000000000E+400"},
      {1.5e-310L, 18, u"0.000000000000000000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<double>(c.value) << " dec " << c.decimals);
    EXPECT_EQ(FloatToFixedText(c.value, c.decimals), c.expected);
  }
}

TEST_F(ConvertNumberText, FixedTextSignsAndSeparator) {
  EXPECT_EQ(FloatToFixedText(2.5L, 1, With(false, true)), u"+2.5");
  EXPECT_EQ(FloatToFixedText(-2.5L, 1, With(false, true)), u"-2.5");
  EXPECT_EQ(FloatToFixedText(0, 1, With(false, true)), u"0.0");
  EXPECT_EQ(FloatToFixedText(0, 1, With(true, false)), u"");
  // Blank-when-zero applies only to an exact zero. 1e-300 still shows as 0.0.
  EXPECT_EQ(FloatToFixedText(1e-300L, 1, With(true, false)), u"0.0");  // not zero by tolerance
  EXPECT_EQ(FloatToFixedText(-1234.5L, 2, Continental()), u"-1234,50");
}

TEST_F(ConvertNumberText, NonFiniteGivesEmptyText) {
  const Extended values[] = {std::numeric_limits<Extended>::infinity(),
                             -std::numeric_limits<Extended>::infinity(),
                             std::numeric_limits<Extended>::quiet_NaN()};
  for (Extended v : values) {
    // Infinity and NaN give empty text from each of the three forms.
    EXPECT_EQ(FloatToFixedText(v, 2), u"");
    EXPECT_EQ(FloatToGroupedTrimmedText(v, 2, true), u"");
    EXPECT_EQ(FloatToExponentText(v, 2), u"");
  }
}

TEST_F(ConvertNumberText, GroupedText) {
  struct Case {
    Extended value;
    int decimals;
    bool lakh;
    String expected;
  };
  const std::vector<Case> cases = {
      {-1234567.891L, 2, false, u"-1,234,567.89"},
      {-1234567.891L, 2, true, u"-12,34,567.89"},
      {999.999L, 2, false, u"1,000.00"},
      {999999.5L, 0, true, u"10,00,000"},
      {12.345L, 0, false, u"12"},
      {1e20L, 2, false, u"1.00000000000000000E+20"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<double>(c.value) << " lakh=" << c.lakh);
    EXPECT_EQ(FloatToGroupedText(c.value, c.decimals, c.lakh), c.expected);
  }
  EXPECT_EQ(FloatToGroupedText(1234.5L, 2, false, With(false, true)), u"+1,234.50");
  EXPECT_EQ(FloatToGroupedText(0, 2, false, With(true, true)), u"");
  EXPECT_EQ(FloatToGroupedText(-1234567.891L, 2, false, Continental()), u"-1.234.567,89");
}

TEST_F(ConvertNumberText, TrimmedText) {
  struct Case {
    Extended value;
    int decimals;
    String trimmed, groupedTrimmed;
  };
  // Trailing fraction zeros and a bare point are dropped after rounding. -0.001 shows as "0" with
  // no sign, and 1234.125 ties to 1234.12. Only the grouped form adds separators, as in 1000
  // against 1,000.
  const std::vector<Case> cases = {
      {2.50L, 4, u"2.5", u"2.5"},
      {3.0L, 2, u"3", u"3"},
      {30, 0, u"30", u"30"},
      {1000, 2, u"1000", u"1,000"},
      {-0.001L, 2, u"0", u"0"},
      {1234.125L, 2, u"1234.12", u"1,234.12"},
      // Zeros of the exponent stay.
      {1e20L, 2, u"1E+20", u"1E+20"},
      {2.5e30L, 3, u"2.5E+30", u"2.5E+30"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<double>(c.value) << " dec " << c.decimals);
    EXPECT_EQ(FloatToTrimmedText(c.value, c.decimals), c.trimmed);
    EXPECT_EQ(FloatToGroupedTrimmedText(c.value, c.decimals, false), c.groupedTrimmed);
  }
  EXPECT_EQ(FloatToTrimmedText(2.50L, 3, Continental()), u"2,5");
  EXPECT_EQ(FloatToTrimmedText(0, 3, With(true, false)), u"");
}

// As few decimals as show the value exactly, within the bounds: what a printout needs to give
// a rate back.
TEST_F(ConvertNumberText, PreciseText) {
  struct Case {
    Extended value;
    int least, most;
    String expected;
  };
  // The value is rounded to the most decimals, and then zeros are trimmed back no further than the
  // least. For example, 6.5/12 = 0.541666… becomes 0.541667, and 1 becomes 1.00. The integer part
  // is grouped.
  const std::vector<Case> cases = {
      {6.5L / 12, 2, 6, u"0.541667"},    {1, 2, 6, u"1.00"},
      {0.001L, 2, 6, u"0.001"},          {12.5L, 2, 6, u"12.50"},
      {1234.5678L, 2, 4, u"1,234.5678"}, {1234.56789L, 2, 4, u"1,234.5679"},
      {0.0000001L, 2, 6, u"0.00"},       {5, 0, 6, u"5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << static_cast<double>(c.value) << " " << c.least << " to " << c.most);
    EXPECT_EQ(FloatToPreciseText(c.value, c.least, c.most), c.expected);
  }
  EXPECT_EQ(FloatToPreciseText(1234.5L, 2, 6, false, Continental()), u"1.234,50");
}

TEST_F(ConvertNumberText, ExponentText) {
  struct Case {
    Extended value;
    int decimals;
    String expected;
  };
  // The mantissa keeps the given decimals and the exponent has no padding. -0.000126 is -1.26E-4,
  // which at 1 decimal is -1.3E-4. 12345 at 0 decimals is 1E+4.
  const std::vector<Case> cases = {
      {1500, 2, u"1.50E+3"}, {-0.000126L, 1, u"-1.3E-4"}, {12345, 0, u"1E+4"},
      {0, 2, u"0.00E+0"},    {1e300L, 1, u"1.0E+300"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<double>(c.value) << " dec " << c.decimals);
    EXPECT_EQ(FloatToExponentText(c.value, c.decimals), c.expected);
  }
  EXPECT_EQ(FloatToExponentText(5, 1, With(false, true)), u"5.0E+0");  // never a "+"
  EXPECT_EQ(FloatToExponentText(0, 1, With(true, false)), u"");
  EXPECT_EQ(FloatToExponentText(1500, 1, Continental()), u"1,5E+3");
}

TEST_F(ConvertNumberText, RoundToDecimals) {
  struct Case {
    Extended value;
    int decimals;
    Extended expected;
  };
  // Negative decimals round to the left of the point, so 1234.5 at -2 is 1200. Exact ties go to
  // even, so 2.5 gives 2 and 3.5 gives 4.
  const std::vector<Case> cases = {
      {0, 2, 0},
      {1.2345L, 2, 1.23L},
      {-1.2356L, 3, -1.236L},
      {2.5L, 0, 2},  // half to even
      {3.5L, 0, 4},
      {1234.5L, -2, 1200},
      {1e25L, 2, 1e25L},  // beyond 64-bit scaling: nothing left to round
      {-1e30L, 0, -1e30L},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<double>(c.value) << " dec " << c.decimals);
    EXPECT_DOUBLE_EQ(static_cast<double>(RoundToDecimals(c.value, c.decimals)),
                     static_cast<double>(c.expected));
  }
}

// What a field shows, read back, whatever separators and flags are in force.
TEST_F(ConvertNumberText, ShownValueIsTheDisplayedNumber) {
  struct Case {
    Extended value;
    int decimals;
    Extended expected;
  };
  // The number comes from the same rounding as the text, so 88.8488 at 2 is 88.85, and 0.004 at 2
  // is 0.
  const std::vector<Case> cases = {
      {88.8488L, 2, 88.85L}, {2212.2381L, 2, 2212.24L},  {88.8488L, 4, 88.8488L},
      {88.8488L, 0, 89},     {-1234.5678L, 1, -1234.6L}, {0.004L, 2, 0},
      {1e25L, 2, 1e25L},  // beyond the fixed range it stays as it is
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<double>(c.value) << " dec " << c.decimals);
    EXPECT_EQ(static_cast<double>(ShownValue(c.value, c.decimals)),
              static_cast<double>(c.expected));
    // The process-wide separators and flags do not change it.
    FormatSettings continental = TestFormatSettings();
    continental.DecimalSeparator = u',';
    continental.ThousandSeparator = u'.';
    ScopedFormatSettings comma(continental);
    ScopedConvertFlags blankPlus(ConvertFlags{true, true, false});
    // Continental separators and the blank and plus flags are in force here, yet the value is the
    // same as without them.
    EXPECT_EQ(static_cast<double>(ShownValue(c.value, c.decimals)),
              static_cast<double>(c.expected));
  }
}

}  // namespace
}  // namespace numora
