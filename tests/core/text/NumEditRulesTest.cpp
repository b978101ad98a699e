#include <gtest/gtest.h>

#include <vector>

#include "core/text/OrvKitNumEditRules.h"
#include "tests/support/CoreTestSupport.h"

namespace numora {
namespace {

NumEditFormat Fixed(int decimals) {
  NumEditFormat f;
  f.Decimals = decimals;
  return f;
}

struct FloatCase {
  const char* name;
  Extended value;
  NumEditFormat format;
  const char16_t* expected;
};

TEST(NumEditRules, FloatEditTextCarriesSignPaddingAndPrefix) {
  NumEditFormat brackets = Fixed(2);
  brackets.NegAsBrackets = true;
  NumEditFormat padded = Fixed(2);
  padded.ZeroPad = true;
  padded.MaxLength = 6;
  NumEditFormat paddedPlus = padded;
  paddedPlus.ShowPosSign = true;
  NumEditFormat grouped = Fixed(2);
  grouped.Group = true;
  NumEditFormat lakh = grouped;
  lakh.Lakh = true;
  NumEditFormat trimmed = Fixed(4);
  trimmed.Trim = true;
  NumEditFormat blank = Fixed(2);
  blank.BlankWhenZero = true;
  blank.ShowComparisonType = true;
  blank.ZeroPad = true;
  blank.MaxLength = 6;
  NumEditFormat comparison = Fixed(4);
  comparison.ShowComparisonType = true;
  comparison.Comparison = TOrvComparisonType::ecGreaterEq;
  NumEditFormat german = grouped;
  german.DecimalSeparator = u',';
  german.ThousandSeparator = u'.';
  // Money holds four decimals: the places past them are zeros, not the double's noise.
  NumEditFormat money = grouped;
  money.Decimals = 14;
  money.ExactDecimals = 4;
  NumEditFormat moneyTrimmed = money;
  moneyTrimmed.Trim = true;
  NumEditFormat whole = Fixed(3);
  whole.ExactDecimals = 0;

  const std::vector<FloatCase> cases = {
      {"rounds to decimals", 1234.56789L, Fixed(2), u"1234.57"},
      {"minus sign", -5, Fixed(2), u"-5.00"},
      {"brackets", -5, brackets, u"(5.00)"},
      {"zero has no sign", 0, brackets, u"0.00"},
      {"zero pad", 7.5L, padded, u"007.50"},
      {"zero pad behind minus", -7.5L, padded, u"-07.50"},
      {"zero pad behind plus", 7.5L, paddedPlus, u"+07.50"},
      {"grouped", 1234.5L, grouped, u"1,234.50"},
      {"grouped negative", -1234567.891L, grouped, u"-1,234,567.89"},
      {"lakh", 1234567, lakh, u"12,34,567.00"},
      {"trimmed", 2.5L, trimmed, u"2.5"},
      {"blank zero has no prefix or padding", 0, blank, u""},
      {"comparison prefix", 100, comparison, u">= 100.0000"},
      {"own separators", 1234.5L, german, u"1.234,50"},
      {"money past four places", 74479.89, money, u"74,479.89000000000000"},
      {"money below a ten-thousandth", 0.00004L, money, u"0.00000000000000"},
      {"money trimmed", 74479.89, moneyTrimmed, u"74,479.89"},
      {"whole numbers", 12.4L, whole, u"12.000"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FloatEditValueToText(c.value, c.format), String(c.expected)) << c.name;
  }
}

TEST(NumEditRules, PercentTextAppendsPercentAndPadsBehindTheSign) {
  NumEditFormat f = Fixed(2);
  f.ShowPercent = true;
  EXPECT_EQ(PercentEditValueToText(12, f), u"12.00%");
  EXPECT_EQ(PercentEditValueToText(5.5L, f), u"5.50%");
  f.ZeroPad = true;
  f.MaxLength = 8;
  EXPECT_EQ(PercentEditValueToText(-5.5L, f), u"-005.50%");
  f.ShowPosSign = true;
  EXPECT_EQ(PercentEditValueToText(5.5L, f), u"+005.50%");
  f.BlankWhenZero = true;
  EXPECT_EQ(PercentEditValueToText(0, f), u"");
}

TEST(NumEditRules, IntegerTextPadsToMaxLength) {
  NumEditFormat f;
  f.ZeroPad = true;
  f.MaxLength = 6;
  EXPECT_EQ(IntEditValueToText(-42, f), u"-00042");
  EXPECT_EQ(IntEditValueToText(42, f), u"000042");
  f.ShowPosSign = true;
  EXPECT_EQ(IntEditValueToText(42, f), u"+00042");
  NumEditFormat g;
  g.Group = true;
  EXPECT_EQ(IntEditValueToText(-1234567, g), u"-1,234,567");
  g.BlankWhenZero = true;
  g.ZeroPad = true;
  g.MaxLength = 4;
  EXPECT_EQ(IntEditValueToText(0, g), u"");
}

TEST(NumEditRules, ComparisonPrefixIsReadFromTheText) {
  struct Case {
    const char16_t* text;
    TOrvComparisonType type;
    const char16_t* rest;
  };
  const Case cases[] = {
      {u">=100", TOrvComparisonType::ecGreaterEq, u"100"},
      {u"<5", TOrvComparisonType::ecLess, u"5"},
      {u"<> 7", TOrvComparisonType::ecNotEqual, u"7"},
      {u"<= 1", TOrvComparisonType::ecLessEq, u"1"},
      {u"= 3", TOrvComparisonType::ecEqual, u"3"},
      {u"> 3", TOrvComparisonType::ecGreater, u"3"},
  };
  for (const auto& c : cases) {
    TOrvComparisonType t = TOrvComparisonType::ecEqual;
    if (c.type == TOrvComparisonType::ecEqual) t = TOrvComparisonType::ecLess;
    EXPECT_EQ(StripComparisonPrefix(c.text, t), String(c.rest)) << ToUtf8(c.text);
    EXPECT_EQ(t, c.type) << ToUtf8(c.text);
  }
  TOrvComparisonType kept = TOrvComparisonType::ecLess;
  EXPECT_EQ(StripComparisonPrefix(u"12", kept), u"12");
  EXPECT_EQ(kept, TOrvComparisonType::ecLess);
}

// A value set by the program keeps its digits until the text really changes.
TEST(NumEditRules, FullAccuracyKeepsTheValueWhileTheTextIsTheShownOne) {
  const NumEditFormat f = Fixed(2);
  FloatEditReadInput in;
  in.Current = 1234.56789L;
  in.FullAccuracy = true;
  in.Shown = FloatEditValueToText(in.Current, f);
  in.Text = u"1234.57";
  EXPECT_FALSE(FloatEditReadText(in, f).has_value());
  in.Text = u"1234.58";
  ASSERT_TRUE(FloatEditReadText(in, f).has_value());
  EXPECT_EQ(*FloatEditReadText(in, f), 1234.58L);

  // Typing goes through other values; retyping the text shown at entry brings the value back.
  in.Current = 1234.5L;
  in.Shown = FloatEditValueToText(in.Current, f);
  in.Original = 1234.56789L;
  in.OriginalShown = u"1234.57";
  in.Text = u"1234.57";
  EXPECT_EQ(*FloatEditReadText(in, f), 1234.56789L);
  in.Original.reset();
  EXPECT_EQ(*FloatEditReadText(in, f), 1234.57L);

  in.FullAccuracy = false;
  EXPECT_EQ(*FloatEditReadText(in, f), 1234.57L);

  // A custom parser's value counts as a change only when it shows differently.
  in.FullAccuracy = true;
  in.Current = 1234.56789L;
  in.Shown = FloatEditValueToText(in.Current, f);
  in.Text = u"anything";
  in.Converted = 1234.5701L;
  EXPECT_FALSE(FloatEditReadText(in, f).has_value());
  in.Converted = 99;
  EXPECT_EQ(*FloatEditReadText(in, f), 99);
}

TEST(NumEditRules, ReadTextScalesAndReadsBracketsAndPrefixedValues) {
  NumEditFormat f = Fixed(4);
  FloatEditReadInput in;
  in.Scale = 1000;
  in.Text = u"7";
  EXPECT_EQ(*FloatEditReadText(in, f), 7000);
  in.Scale = 1;
  in.Text = u"(5)";
  EXPECT_EQ(*FloatEditReadText(in, f), -5);
  in.Text = u"-";
  EXPECT_EQ(*FloatEditReadText(in, f), 0);

  // With a prefix shown, the unchanged number still keeps the full value.
  f.ShowComparisonType = true;
  in.FullAccuracy = true;
  in.Current = 1.23456789L;
  in.Shown = FloatEditValueToText(in.Current, f);
  in.Text = u"1.2346";
  EXPECT_FALSE(FloatEditReadText(in, f).has_value());

  NumEditFormat p = Fixed(2);
  p.ShowPercent = true;
  EXPECT_FALSE(PercentEditReadText(u"12.35%", 12.345678L, true, p).has_value());
  EXPECT_EQ(*PercentEditReadText(u"12.35%", 12.345678L, false, p), 12.35L);
  EXPECT_EQ(*PercentEditReadText(u"12.35%", 12.3L, true, p, 12.345678L), 12.345678L);
  EXPECT_EQ(IntEditReadText(u"1,234", u','), 1234);
  EXPECT_EQ(IntEditReadText(u"12x", u','), 0);
}

TEST(NumEditRules, ValidCharactersDependOnTheKind) {
  using K = TOrvNumEditKind;
  auto valid = [](K kind, char16_t c, bool brackets = false, bool comparison = false) {
    NumEditCharRules r;
    r.Kind = kind;
    r.NegAsBrackets = brackets;
    r.ShowComparisonType = comparison;
    return NumEditIsValidChar(c, r);
  };
  EXPECT_FALSE(valid(K::nekPos, u'-'));
  EXPECT_FALSE(valid(K::nekPosFloat, u'-'));
  EXPECT_TRUE(valid(K::nekInt, u'-'));
  EXPECT_FALSE(valid(K::nekInt, u'.'));
  EXPECT_TRUE(valid(K::nekPercent, u'%'));
  EXPECT_FALSE(valid(K::nekFloat, u'%'));
  EXPECT_FALSE(valid(K::nekFloat, u'('));
  EXPECT_TRUE(valid(K::nekFloat, u'(', true));
  EXPECT_FALSE(valid(K::nekPercent, u'(', true));
  EXPECT_TRUE(valid(K::nekPosFloat, u'>', false, true));
  EXPECT_FALSE(valid(K::nekPosFloat, u' ', false, true));
  EXPECT_FALSE(valid(K::nekFloat, u'a'));
  NumEditCharRules noSep;
  noSep.AllowThouSepInput = false;
  noSep.AllowDecSepInput = false;
  EXPECT_FALSE(NumEditIsValidChar(u',', noSep));
  EXPECT_FALSE(NumEditIsValidChar(u'.', noSep));
}

TEST(NumEditRules, ForceDecimalsRefusesOnlyBeyondTheSeparator) {
  EXPECT_TRUE(ForceDecimalsRefuses(u"1.23", 4, 2, u'.'));
  EXPECT_FALSE(ForceDecimalsRefuses(u"1.23", 2, 2, u'.'));
  EXPECT_FALSE(ForceDecimalsRefuses(u"1.2", 3, 2, u'.'));
  EXPECT_FALSE(ForceDecimalsRefuses(u"123", 3, 2, u'.'));
  EXPECT_TRUE(DecimalsComplete(u"1.23", 2, u'.'));
  EXPECT_FALSE(DecimalsComplete(u"1.2", 2, u'.'));
}

TEST(NumEditRules, LiveGroupingKeepsTheCaretBesideTheSameDigit) {
  auto r = LiveGroup(u"1234", 4, false, u'.', u',');
  ASSERT_TRUE(r.has_value());
  EXPECT_EQ(r->Text, u"1,234");
  EXPECT_EQ(r->Caret, 5);
  r = LiveGroup(u"1,2345", 6, false, u'.', u',');
  EXPECT_EQ(r->Text, u"12,345");
  EXPECT_EQ(r->Caret, 6);
  r = LiveGroup(u"1234567", 7, true, u'.', u',');
  EXPECT_EQ(r->Text, u"12,34,567");
  EXPECT_EQ(r->Caret, 9);
  EXPECT_FALSE(LiveGroup(u"1,234.5678", 10, false, u'.', u',').has_value());
  // Deleting a digit leaves a separator where no group is.
  r = LiveGroup(u",234", 0, false, u'.', u',');
  EXPECT_EQ(r->Text, u"234");
  EXPECT_EQ(r->Caret, 0);
}

TEST(NumEditRules, SpinStepsStopOrWrapAtTheLimits) {
  struct Case {
    bool up;
    std::int64_t v, step, min, max;
    bool wrap;
    std::int64_t expected;
  };
  const Case cases[] = {
      {true, 12, 1, 1, 100000, false, 13},
      {true, 12, 10, 1, 100000, false, 22},
      {false, 1, 1, 1, 100000, false, 1},
      {true, 12, 1, 1, 12, true, 1},
      {true, 10, 5, 1, 12, true, 12},
      {true, 18, 1, 0, 18, true, 0},
      {false, 0, 1, 0, 18, true, 18},
      {false, 5, 10, 0, 18, true, 0},
      {false, 0, 10, 0, 18, true, 18},
      {false, 0, 1, 0, 4294967295LL, false, 0},
      {true, 2147483647, 1, -2147483648LL, 2147483647, false, 2147483647},
      {true, INT64_MAX, 1, 0, INT64_MAX, false, INT64_MAX},
  };
  for (const auto& c : cases) {
    const auto got = c.up ? SpinStepUp(c.v, c.step, c.min, c.max, c.wrap)
                          : SpinStepDown(c.v, c.step, c.min, c.max, c.wrap);
    EXPECT_EQ(got, c.expected) << (c.up ? "up " : "down ") << c.v << " step " << c.step << " in "
                               << c.min << ".." << c.max << (c.wrap ? " wrap" : "");
  }
}

}  // namespace
}  // namespace numora
