/*
 * Tests the text front end of the calculator. EvaluateExpression reads a string and evaluates it
 * on an engine with a given memory value and angle mode; on failure it returns 0 and sets the
 * error text. TranslateExpression turns text into the engine's key string, such as P for pi and S
 * for sin, with '*' inserted where terms are juxtaposed. FunctionCode maps one word to its key,
 * and EvaluateFieldText reads plain numbers before arithmetic. Shorter overloads drop the error
 * text, or the engine as well.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "core/calculator/OrvKitExpressions.h"
#include "tests/support/CoreTestSupport.h"

namespace numora {
namespace {

constexpr Extended kPi = std::numbers::pi_v<Extended>;

class ExpressionsTest : public RegionalSettingsTest {
 protected:
  // One engine serves all rows of a test, so the tests also show that one evaluation leaves no
  // state behind for the next.
  TOrvCalcEngine engine;
};

struct ExpressionCase {
  const char16_t* text;
  Extended expected;
};

// The error is preset to non-empty so the check proves that a success clears it.
void ExpectEvaluates(IOrvCalcEngine& engine, const ExpressionCase& c) {
  String error = u"unchanged";
  const Extended value = EvaluateExpression(c.text, engine, 0, amRadians, error);
  EXPECT_EQ(error, u"") << ToUtf8(c.text);
  EXPECT_NEAR(static_cast<double>(value), static_cast<double>(c.expected),
              1e-15 * std::fmax(1.0, std::fabs(static_cast<double>(c.expected))))
      << ToUtf8(c.text);
}

TEST_F(ExpressionsTest, ArithmeticAsTheEngineDoesIt) {
  // Worked rows: "3 x2" reads x as multiply; -3^2 is (-3)^2 = 9; 8@3 is the cube root of 8; lg2 8
  // + log 100 + ln 1 = 3 + 2 + 0; abs(-2) + floor 2.5 + ceil 2.5 + sgn -7 = 2 + 2 + 3 - 1 = 6;
  // empty or blank text gives 0.
  const ExpressionCase cases[] = {
      {u"", 0},
      {u"   ", 0},
      {u"1,234.5 * 2", 2469},
      {u"2+3*4", 14},
      {u"(2+3)*4", 20},
      {u"SIN(0)", 0},
      {u"arcsin 1", kPi / 2},
      {u"3 x 4", 12},
      {u"3x4", 12},
      {u"2xpi", 2 * kPi},
      {u"3 x2", 6},
      {u"sin3", std::sin(3.0L)},
      {u"1e3+1", 1001},
      {u"2.5e-2", 0.025L},
      {u"sqrt 16 + 9", 13},
      {u"cos(0)+1", 2},
      {u"-3^2", 9},
      {u"2^-1", 0.5L},
      {u"8@3", 2},
      {u"15%200", 30},
      {u"((1+2)*(3+4)", 21},  // unclosed brackets close at the end
      {u"exp(1)", std::numbers::e_v<Extended>},
      {u"lg2 8 + log 100 + ln 1", 5},
      {u"abs(-2) + floor 2.5 + ceil 2.5 + sgn -7", 6},
      {u"gamma 5", 24},
      {u"hypcos 0", 1},
      {u"artanh 0", 0},
      // A sign right after a function word belongs to its argument.
      {u"2 + sin -30 * 0", 2},
      {u"sgn -7 + sqrt +9", 2},
  };
  for (const ExpressionCase& c : cases) ExpectEvaluates(engine, c);
}

TEST_F(ExpressionsTest, JuxtapositionMultipliesInBothDirections) {
  const ExpressionCase cases[] = {
      {u"2(3+4)", 14},
      {u"2pi", 2 * kPi},
      {u"2 pi", 2 * kPi},
      {u"(1+1)(2+2)", 8},
      {u"3sqrt(4)", 6},
      {u"pi(2)", 2 * kPi},
      {u"2.5(2)", 5},
      {u"(2)sin(0)", 0},
      {u"1 + 2(3)", 7},
      {u"2^2(3)", 12},
      // A number after a closing bracket or a constant.
      {u"(2+3)4", 20},
      {u"(2)3", 6},
      {u"pi2", 2 * kPi},
      {u"pi 2", 2 * kPi},
      {u"(2).5", 1},
      {u"1+(2)3", 7},
  };
  for (const ExpressionCase& c : cases) ExpectEvaluates(engine, c);

  // The translations show the inserted '*' both before and after a bracket or constant, while the
  // digits after sin stay its argument ("S3").
  String bad, keys;
  TranslateExpression(u"2(3+4) + 2pi + 1e5 + 3x4", bad, keys);
  EXPECT_EQ(keys, u"2*(3+4)+2*P+1e5+3*4");
  TranslateExpression(u"(2+3)4 + pi2 + sin3", bad, keys);
  EXPECT_EQ(keys, u"(2+3)*4+P*2+S3");
}

// Text that would read as a number it is not is refused: a bare exponent mark, a second
// decimal separator, an exponent without digits or with decimals.
TEST_F(ExpressionsTest, MalformedNumbersAreInvalidEquations) {
  for (const char16_t* text :
       {u"e", u"2*e", u"e+1", u"e5", u"1..2", u"1.2.3", u"2e", u"2e+", u"1e2.5", u"(e)"}) {
    String error;
    // Each malformed text gives 0 and "Invalid Equation" rather than some partial value.
    EXPECT_EQ(EvaluateExpression(text, engine, 0, amRadians, error), 0) << ToUtf8(text);
    EXPECT_EQ(ToUtf8(error), "Invalid Equation") << ToUtf8(text);
  }
  // What reads today still reads.
  const ExpressionCase cases[] = {{u"1e3", 1000}, {u"1.5e-1", 0.15L},   {u"1.e2", 100},
                                  {u".5e1", 5},   {u"2E+2", 200},       {u"1.5 + .5", 2},
                                  {u"exp(0)", 1}, {u"1,234.5", 1234.5L}};
  for (const ExpressionCase& c : cases) ExpectEvaluates(engine, c);
}

// A function keyed before its argument leaves the toggles on for the next key; the next
// function word must not inherit them.
TEST_F(ExpressionsTest, NestedFunctionsDoNotInheritToggles) {
  // arctan(1)*4 = 4 · π/4 = π; a toggle inherited by the inner or following word would change
  // these results.
  const ExpressionCase cases[] = {
      {u"arcsin(sin(0.5))", 0.5L},
      {u"exp(ln(2))", 2},
      {u"arctan(pi)^2", std::atan(kPi) * std::atan(kPi)},
      {u"arctan(1)*4", kPi},
  };
  for (const ExpressionCase& c : cases) ExpectEvaluates(engine, c);
}

TEST_F(ExpressionsTest, ErrorsGiveZeroAndTheMessage) {
  // "sin30" is reported as one unknown word; a division by zero inside brackets or before more
  // terms still stops the evaluation.
  const std::pair<const char16_t*, const char*> cases[] = {
      {u"foo+1", "Unknown Function - foo"}, {u"2 + sin30", "Unknown Function - sin30"},
      {u"5/0", "Division by Zero"},         {u"(5/0)+1", "Division by Zero"},
      {u"5/0+1", "Division by Zero"},       {u"sqrt(-4)", "Square Root of Negative"},
      {u"5+", "Invalid Equation"},          {u"ln 0", "Floating point division by zero"},
      {u"1 # 2", "Unknown Function - #"},
  };
  for (const auto& [text, message] : cases) {
    String error;
    EXPECT_EQ(EvaluateExpression(text, engine, 0, amRadians, error), 0) << ToUtf8(text);
    EXPECT_EQ(ToUtf8(error), message) << ToUtf8(text);
  }
  // The short forms drop the text.
  EXPECT_EQ(EvaluateExpression(u"5/0", engine, amRadians), 0);
  EXPECT_EQ(EvaluateExpression(u"foo", amRadians), 0);
}

// A field reads a plain number as the number readers do, and anything else as arithmetic.
TEST_F(ExpressionsTest, FieldTextReadsPlainNumbersFirst) {
  // Worked rows: a bracketed number reads as negative, 1,234.50 → -1234.5; a trailing minus gives
  // -5; "12%" reads as 12; a row that is not a plain number, such as "1500*12", falls through to
  // arithmetic. Results are compared exactly.
  const ExpressionCase cases[] = {
      {u"(1,234.50)", -1234.5L},
      {u"12%", 12},
      {u"5-", -5},
      {u"-5", -5},
      {u"1e3", 1000},
      {u" 2.5 ", 2.5L},
      {u"(5)+1", 6},
      {u"1500*12", 18000},
      {u"2(3+4)", 14},
      {u"", 0},
  };
  for (const ExpressionCase& c : cases) {
    String error = u"unchanged";
    const Extended value = EvaluateFieldText(c.text, engine, 0, amRadians, error);
    EXPECT_EQ(error, u"") << ToUtf8(c.text);
    EXPECT_EQ(value, c.expected) << ToUtf8(c.text);
  }
  for (const char16_t* text : {u"2e", u"2e-", u"e", u"1..2"}) {
    String error;
    EXPECT_EQ(EvaluateFieldText(text, engine, 0, amRadians, error), 0) << ToUtf8(text);
    EXPECT_EQ(ToUtf8(error), "Invalid Equation") << ToUtf8(text);
  }
}

TEST_F(ExpressionsTest, EngineSettingsAreRestored) {
  engine.SetMemory(7);
  engine.SetAngleMode(amGradiants);
  engine.SetPrefixFunctions(false);
  String error;
  // The third argument is the memory used during evaluation: madd adds 5 to 3, making 8, and mr +
  // mr = 16. The engine's own memory 7, its grads mode and its prefix setting must come back
  // unchanged after both successes and failures.
  EXPECT_EQ(EvaluateExpression(u"5 madd mr + mr", engine, 3, amDegrees, error), 16);
  EXPECT_EQ(error, u"");
  EXPECT_EQ(EvaluateExpression(u"sin 90", engine, amDegrees), 1);
  EXPECT_EQ(EvaluateExpression(u"bad word", engine, 3, amDegrees, error), 0);
  EXPECT_EQ(EvaluateExpression(u"5/0", engine, 3, amDegrees), 0);
  EXPECT_EQ(engine.GetMemoryValue(), 7);
  EXPECT_EQ(engine.GetAngleMode(), amGradiants);
  EXPECT_FALSE(engine.GetPrefixFunctions());
}

TEST_F(ExpressionsTest, PrivateEngineHasUnaryPercent) {
  // The private engine's percent takes a share of the left operand, so 200 + 10% = 220; the
  // angle-mode argument still applies, giving 90 for arcsin 1 in degrees.
  EXPECT_EQ(EvaluateExpression(u"200+10%", amRadians), 220);
  EXPECT_EQ(EvaluateExpression(u"100+5%", amRadians), 105);
  EXPECT_NEAR(static_cast<double>(EvaluateExpression(u"arcsin 1", amDegrees)), 90, 1e-15);
}

TEST_F(ExpressionsTest, TranslationAndFunctionCodes) {
  String bad, keys;
  // Spaces and thousands separators are dropped from the key string.
  TranslateExpression(u" 2,000 + 10% ", bad, keys);
  EXPECT_EQ(keys, u"2000+10%");
  EXPECT_EQ(bad, u"");
  // Words in either case, with hyp and inv in either order, translate to single key letters.
  TranslateExpression(u"HypInvSin 1 + invhyptan 0", bad, keys);
  EXPECT_EQ(keys, u"r1+u0");
  // An unknown word is put in bad, and the key string is left empty.
  TranslateExpression(u"1 + foo + 2", bad, keys);
  EXPECT_EQ(bad, u"foo");
  EXPECT_EQ(keys, u"");

  char16_t key = u'?';
  String badWord;
  // A known word sets the key and clears badWord; an unknown one sets the key to a space and puts
  // the word in badWord.
  FunctionCode(u"ceiling", key, badWord);
  EXPECT_EQ(key, u'i');
  EXPECT_EQ(badWord, u"");
  FunctionCode(u"cosine", key, badWord);
  EXPECT_EQ(key, u' ');
  EXPECT_EQ(badWord, u"cosine");
}

TEST_F(ExpressionsTest, OtherSeparators) {
  FormatSettings german = TestFormatSettings();
  german.DecimalSeparator = u',';
  german.ThousandSeparator = u'.';
  // With the separators swapped for the guard's scope, "1.234,5" reads as 1234.5, and 2,5 times 2
  // is 5.
  ScopedFormatSettings guard(german);
  ExpectEvaluates(engine, {u"1.234,5 * 2", 2469});
  ExpectEvaluates(engine, {u"2,5(2)", 5});
}

}  // namespace
}  // namespace numora
