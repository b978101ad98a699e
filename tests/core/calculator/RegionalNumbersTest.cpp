// Typed numbers under each region's separators, as money and rate fields and the command line
// read them: a separator is taken only where it groups thousands; elsewhere the text is refused
// with a message, never read as another number.
#include <gtest/gtest.h>

#include <optional>

#include "core/calculator/OrvKitCalcEngine.h"
#include "core/calculator/OrvKitExpressions.h"
#include "core/text/NumberGrouping.h"
#include "core/text/OrvKitConvert.h"
#include "tests/support/CoreTestSupport.h"

namespace numora {
namespace {

// A locale as a test case sees it: a name used in the trace, plus the decimal character and the
// thousands-grouping character that are set for the case.
struct Region {
  const char* name;
  char16_t decimal;
  char16_t group;
};

constexpr Region kUS{"en_US", u'.', u','};
constexpr Region kGB{"en_GB", u'.', u','};
constexpr Region kDE{"de_DE", u',', u'.'};
// French groups digits with U+202F, the narrow no-break space. The cases show that a plain space
// is also taken as a group in fr_FR and en_GB.
constexpr Region kFR{"fr_FR", u',', u'\u202F'};

struct TypedCase {
  Region region;
  const char16_t* text;
  // A value that is present means the text must be read as exactly this number. An empty one means
  // both readers must refuse the text.
  std::optional<Extended> value;  // none: refused
  const char16_t* message;        // the refusal's message; null: any
};

class RegionalNumbersTest : public RegionalSettingsTest {};

TEST_F(RegionalNumbersTest, SeparatorsAreTakenOnlyWhereTheyGroupThousands) {
  const TypedCase cases[] = {
      {kUS, u"6.5", 6.5L, nullptr},
      {kUS, u"1,234.5", 1234.5L, nullptr},
      {kUS, u"1,234,567", 1234567, nullptr},
      {kUS, u"12,34,567.5", 1234567.5L, nullptr},
      {kUS, u"2*1,000", 2000, nullptr},
      {kUS, u"6,5", std::nullopt, u"\"6,5\" is not a number in this format: use 6.5"},
      {kGB, u"6,5", std::nullopt, u"\"6,5\" is not a number in this format: use 6.5"},
      {kGB, u"1,2", std::nullopt, u"\"1,2\" is not a number in this format: use 1.2"},
      {kGB, u"1,2345", std::nullopt, u"\"1,2345\" is not a number in this format: use 1.2345"},
      {kGB, u"2*6,5", std::nullopt, u"\"2*6,5\" is not a number in this format: use 2*6.5"},
      {kGB, u",5", std::nullopt, u"\",5\" is not a number in this format: use .5"},
      {kGB, u"1.234,5", std::nullopt, u"\"1.234,5\" is not a number in this format"},
      {kGB, u"1,234,56", std::nullopt, nullptr},
      {kGB, u"1 2", std::nullopt, u"\"1 2\" is not a number in this format"},
      {kGB, u"1 234", 1234, nullptr},
      {kDE, u"6,5", 6.5L, nullptr},
      {kDE, u"1.234,5", 1234.5L, nullptr},
      {kDE, u"6.5", std::nullopt, u"\"6.5\" is not a number in this format: use 6,5"},
      {kDE, u"200000.50", std::nullopt,
       u"\"200000.50\" is not a number in this format: use 200000,50"},
      {kDE, u"1,234.5", std::nullopt, nullptr},
      {kFR, u"6,5", 6.5L, nullptr},
      {kFR, u"1\u202F234,5", 1234.5L, nullptr},
      {kFR, u"1 234,5", 1234.5L, nullptr},
      {kFR, u"1\u202F23,5", std::nullopt, u"\"1\u202F23,5\" is not a number in this format"},
      {kFR, u"6.5", std::nullopt, nullptr},
  };
  // The separators are set per case, so each case runs under only its own region.
  for (const TypedCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.region.name << " " << ToUtf8(c.text));
    // Settings are copied from the global ones, and only the two separators are changed.
    // ScopedFormatSettings applies them for the rest of this loop body.
    FormatSettings fs = GlobalFormatSettings();
    fs.DecimalSeparator = c.region.decimal;
    fs.ThousandSeparator = c.region.group;
    ScopedFormatSettings regional(fs);
    // Each case gets a new engine, so no result or history carries over from the case before it.
    TOrvCalcEngine engine;
    String error;
    const Extended value = EvaluateFieldText(c.text, engine, 0, amRadians, error);
    if (c.value) {
      EXPECT_EQ(error, u"");
      EXPECT_EQ(value, *c.value);
      Extended plain = 0;
      // A text with '*' is an expression, as in "2*1,000", so only the field evaluator is asked to
      // read it, not the plain number reader.
      if (String(c.text).find(u'*') == String::npos) {
        EXPECT_TRUE(ParseFloatText(c.text, plain));
        EXPECT_EQ(plain, *c.value);
      }
    } else {
      EXPECT_NE(error, u"");
      if (c.message) {
        EXPECT_EQ(error, c.message);
      }
      // The plain reader refuses it too, rather than dropping the separator.
      Extended plain = 0;
      // A refusal must hold for every reader. ParseFloatText throws, and TextToFloatDef returns
      // its default of -1, so "6,5" under en_GB is never read as 65.
      EXPECT_ANY_THROW(ParseFloatText(c.text, plain));
      EXPECT_EQ(TextToFloatDef(c.text, -1), -1);
    }
  }
}

}  // namespace
}  // namespace numora
