#include <vector>

#include "tests/core/text/ConvertTestSupport.h"

namespace numora {
namespace {

TEST(ConvertTextRoutines, StripNegativeMarks) {
  struct Case {
    String text;
    String left;
    bool negative;
  };
  const std::vector<Case> cases = {
      {u" ( 12 ) ", u"12", true}, {u"--12-", u"12", true}, {u"12", u"12", false},
      {u"  12  ", u"12", false},  {u"(", u"", true},       {u"1-2", u"1-2", false},
      {u"( -5 )", u"5", true},    {u"", u"", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << '"' << ToUtf8(c.text) << '"');
    String text = c.text;
    EXPECT_EQ(StripNegativeMarks(text), c.negative);
    EXPECT_EQ(text, c.left);
  }
}

TEST(ConvertTextRoutines, StrippingAndSets) {
  EXPECT_EQ(StripChar(u"a-b-c", u'-'), u"abc");
  EXPECT_EQ(StripPercent(u"%12%"), u"12");
  ConvertOptions o;
  o.ThousandSeparator = u'\u00A0';
  EXPECT_EQ(StripThousandSeparators(u" 1\u00A0234 ", o), u" 1234 ");
  EXPECT_EQ(StripThousandSeparators(u" 1\u00A0234 ", true, o), u"1234");
  EXPECT_EQ(TrimText(u"\t a b \r\n"), u"a b");

  EXPECT_TRUE(IsAllDigits(u"0123456789"));
  EXPECT_FALSE(IsAllDigits(u""));
  EXPECT_FALSE(IsAllDigits(u"12a"));
  EXPECT_FALSE(IsAllDigits(u"\u0130"));  // 0x130 would alias '0' in an 8-bit set
  const CharSet hex = CharSetRange(u'0', u'9') | CharSetOf(u"abcdefABCDEF\u0141");
  EXPECT_TRUE(AllCharsInSet(u"Ff09", hex));
  EXPECT_FALSE(AllCharsInSet(u"\u0141", hex));  // above 255: never a member
}

TEST(ConvertTextRoutines, CaseChanges) {
  EXPECT_EQ(UpperText(u"abc\u00e9z"), u"ABC\u00e9Z");  // plain: a to z only
  EXPECT_EQ(AnsiUpperText(u"abc \u00e9\u00ff\u00df\u00f7 \u0161 \u03b1\u03c2 \u0436"),
            u"ABC \u00c9\u0178\u00df\u00f7 \u0160 \u0391\u03a3 \u0416");
  EXPECT_EQ(AnsiLowerText(u"ABC \u00c9\u0178\u00d7 \u0160 \u0391 \u0416\u0401"),
            u"abc \u00e9\u00ff\u00d7 \u0161 \u03b1 \u0436\u0451");
  EXPECT_EQ(UpCaseChar(u'q'), u'Q');
  EXPECT_EQ(UpCaseChar(u'\u00e0'), u'\u00c0');
  EXPECT_EQ(UpCaseChar(u'7'), u'7');
}

TEST(ConvertTextRoutines, ProperText) {
  struct Case {
    String text, expected;
  };
  const std::vector<Case> cases = {
      {u"hello WORLD", u"Hello World"},
      {u"o'neil-smith", u"O'Neil-Smith"},
      {u"3rd street", u"3Rd Street"},  // digits separate
      {u"a_b[c{d", u"A_B[C{D"},
      {u"\u00e9cole \u00abnormale\u00bb", u"\u00c9cole \u00abNormale\u00bb"},
      {u"\u00e9\u00e9 \u0436\u0436", u"\u00c9\u00e9 \u0416\u0436"},
      {u"a\u00d7b", u"A\u00d7b"},  // 215 is no separator
      {u"", u""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << '"' << ToUtf8(c.text) << '"');
    EXPECT_EQ(ProperText(c.text), c.expected);
  }
}

TEST(ConvertTextRoutines, Positions) {
  const String t = u"a,b,c,d";
  EXPECT_EQ(CharPos(u',', t), 2);
  EXPECT_EQ(CharPos(u',', t, 3), 4);
  EXPECT_EQ(CharPos(u',', t, -5), 2);
  EXPECT_EQ(CharPos(u',', t, 7), 0);
  EXPECT_EQ(CharPos(u',', t, 100), 0);
  EXPECT_EQ(CharPos(u'x', t), 0);
  EXPECT_EQ(CharPosNth(u',', t, 3), 6);
  EXPECT_EQ(CharPosNth(u',', t, 2, 3), 6);
  EXPECT_EQ(CharPosNth(u',', t, 4), 0);
  EXPECT_EQ(CharPosNth(u',', t, 0), 0);
  EXPECT_EQ(CharPosNth(u',', t, -1), 0);
}

TEST(ConvertTextRoutines, Parts) {
  EXPECT_EQ(FillText(u'*', 3), u"***");
  EXPECT_EQ(FillText(u'*', 0), u"");
  EXPECT_EQ(FillText(u'*', -2), u"");
  EXPECT_EQ(BlankText(2), u"  ");
  EXPECT_EQ(LeftText(u"abcdef", 2), u"ab");
  EXPECT_EQ(LeftText(u"ab", 5), u"ab");
  EXPECT_EQ(LeftText(u"ab", -1), u"");
  EXPECT_EQ(RightText(u"abcdef", 2), u"ef");
  EXPECT_EQ(RightText(u"ab", 5), u"ab");
  EXPECT_EQ(RightAfter(u"abcdef", 2), u"cdef");
  EXPECT_EQ(RightAfter(u"abcdef", 0), u"abcdef");
  EXPECT_EQ(RightAfter(u"abcdef", 6), u"");
  EXPECT_EQ(RightAfter(u"abc", 9), u"");
  EXPECT_EQ(LeftTillChar(u"12/05", u'/'), u"12");
  EXPECT_EQ(LeftTillChar(u"/05", u'/'), u"");
  EXPECT_EQ(LeftTillChar(u"1205", u'/'), u"");
  EXPECT_EQ(RightAfterChar(u"12/05/26", u'/'), u"05/26");
  EXPECT_EQ(RightAfterChar(u"1205", u'/'), u"");
  EXPECT_EQ(PadLeft(u"7", 3, u'0'), u"007");
  EXPECT_EQ(PadLeft(u"1234", 3, u'0'), u"1234");
  EXPECT_EQ(PadLeft(u"ab", 4), u"  ab");
  EXPECT_EQ(StripTrailingChar(u"1.500", u'0'), u"1.5");
  EXPECT_EQ(StripTrailingChar(u"000", u'0'), u"");
  EXPECT_EQ(ReplaceChar(u"1.234.5", u'.', u','), u"1,234,5");
}

}  // namespace
}  // namespace numora
