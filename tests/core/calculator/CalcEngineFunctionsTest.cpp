/*
 * Tests the calculator engine's scientific functions, constants, memory, angle-mode toggling and
 * display formatting. Press feeds an engine a space-separated key sequence, and some tests call
 * engine methods such as InputValue or DoGamma directly. Table-driven tests build a fresh engine
 * for each row so that settings like angle mode or decimal places cannot carry over between rows.
 * The fixture engine e is reused within a test, with AC separating the steps. Results are read
 * from the display string, the exact display value, the paper trail and counters attached through
 * the SetOn... callbacks.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "core/calculator/OrvKitCalcEngine.h"
#include "tests/core/calculator/KeySequence.h"
#include "tests/support/CoreTestSupport.h"

namespace numora {
namespace {

// Held at Extended precision so expectations are not first rounded to double.
constexpr Extended kPi = std::numbers::pi_v<Extended>;

// Display converts the engine's display string to UTF-8 so it can be compared with narrow
// literals; the default format shows four decimals, as in "12.0000".
class CalcFunctionsTest : public RegionalSettingsTest {
 protected:
  TOrvCalcEngine e;
  std::string Display() const { return ToUtf8(e.GetDisplayStr()); }
};

// One postfix row: the keys are pressed in order, with the angle mode set before the first key.
struct FunctionCase {
  const char* keys;
  TOrvAngleMode mode;
  Extended expected;
};

TEST_F(CalcFunctionsTest, FunctionsKeyedAfterTheirArgument) {
  const Extended sqrtPi = std::sqrt(kPi);
  // Worked values: 100 grads is a right angle, so "100 sin" gives 1; Γ(-0.5) = -2√π and Γ(-2.5) =
  // Γ(-0.5)/((-1.5)(-2.5)) = -8√π/15; lngamma of 10 is ln 9! = ln 362880; round2 sends 0.125 to
  // 0.12 but 0.375 to 0.38, so ties go to the even neighbour; round-2 sends 1260 to the nearest
  // hundred, 1300.
  const FunctionCase cases[] = {
      {"30 sin", amDegrees, 0.5L},
      {"100 sin", amGradiants, 1},
      {"0 inv cos", amDegrees, 90},
      {"1 inv sin", amRadians, kPi / 2},
      {"1 +/- inv sin", amRadians, -kPi / 2},
      {"1 +/- inv cos", amRadians, kPi},
      {"1 inv tan", amDegrees, 45},
      {"45 tan", amDegrees, 1},
      {"1 hyp sin", amDegrees, std::sinh(1.0L)},  // hyperbolic ignores the unit
      {"2 hyp cos", amRadians, std::cosh(2.0L)},
      {"1 inv hyp sin", amRadians, std::asinh(1.0L)},
      {"2 inv hyp cos", amRadians, std::acosh(2.0L)},
      {"0 . 5 inv hyp tan", amRadians, std::atanh(0.5L)},
      {"1000 log", amRadians, 3},
      {"1 . 0 1 log", amRadians, std::log10(1.01L)},
      {"3 inv log", amRadians, 1000},
      {"1 inv ln", amRadians, std::numbers::e_v<Extended>},
      {"1024 lg2", amRadians, 10},
      {"10 inv lg2", amRadians, 1024},
      {"0 . 5 inv lg2", amRadians, std::numbers::sqrt2_v<Extended>},
      {"3 . 7 +/- abs", amRadians, 3.7L},
      {"3 . 7 +/- floor", amRadians, -4},
      {"3 . 2 ceil", amRadians, 4},
      {"7 +/- sign", amRadians, -1},
      {"0 sign", amRadians, 0},
      {"4 1/x", amRadians, 0.25L},
      {"5 gamma", amRadians, 24},
      {"0 . 5 gamma", amRadians, sqrtPi},
      {"0 . 5 +/- gamma", amRadians, -2 * sqrtPi},
      {"2 . 5 +/- gamma", amRadians, -8 * sqrtPi / 15},
      {"10 lngamma", amRadians, std::log(362880.0L)},
      {"0 . 5 lngamma", amRadians, std::log(sqrtPi)},
      {"0 . 1 2 5 round2", amRadians, 0.12L},
      {"0 . 3 7 5 round2", amRadians, 0.38L},
      {"1 2 6 0 round-2", amRadians, 1300},
  };
  // The tolerance is 1e-15 relative, with a floor of 1, so that expectations near zero get an
  // absolute 1e-15; an expected 1000 allows 1e-12.
  for (const FunctionCase& c : cases) {
    TOrvCalcEngine engine;
    engine.SetAngleMode(c.mode);
    Press(engine, c.keys);
    // The key text is streamed so that a failing row names itself.
    EXPECT_EQ(engine.GetLastError(), u"") << c.keys;
    const Extended value = engine.GetDisplayValue();
    EXPECT_NEAR(static_cast<double>(value), static_cast<double>(c.expected),
                1e-15 * std::fmax(1.0, std::fabs(static_cast<double>(c.expected))))
        << c.keys;
  }
}

// With no number typed after the operator, sqrt acts on the shown 9, and its 3 becomes the right
// operand, giving 12; in the second sequence 2 squared is 4, so 10 - 4 = 6.
TEST_F(CalcFunctionsTest, ResultBecomesTheRightOperand) {
  Press(e, "9 + sqrt =");
  EXPECT_EQ(Display(), "12.0000");
  Press(e, "AC 10 - 2 x^2 =");
  EXPECT_EQ(Display(), "6.0000");
}

TEST_F(CalcFunctionsTest, PrefixFunctionsWaitForTheirArgument) {
  // In prefix mode a function key is stored and applied once its argument is complete: cos 0 is 1,
  // then +1 gives 2; sqrt of (9+7) is 4, times 2 gives 8.
  e.SetPrefixFunctions(true);
  Press(e, "cos 0 + 1 =");
  EXPECT_EQ(Display(), "2.0000");
  Press(e, "AC 2 x sqrt ( 9 + 7 ) =");
  EXPECT_EQ(Display(), "8.0000");
  // The inverse square root key keyed first is the square.
  Press(e, "AC inv sqrt 3 =");
  EXPECT_EQ(Display(), "9.0000");
  // Trigonometric keys keep the toggle for the next key; a digit clears it.
  Press(e, "AC inv sin");
  EXPECT_TRUE(e.GetIsInv());
  Press(e, "1 =");
  EXPECT_FALSE(e.GetIsInv());
  // A tolerance of 1e-18 checks the result at Extended precision, not just at double precision.
  EXPECT_NEAR(static_cast<double>(e.GetDisplayValue()), static_cast<double>(kPi / 2), 1e-18);
  // In prefix mode the function name is logged before its argument.
  EXPECT_EQ(PaperTrail(e), (std::vector<std::string>{"arcsin", "1.0000", "=", "1.5708"}));
  // A sign right after the function is the sign of its argument.
  Press(e, "AC 10 + abs - 4 =");
  // The minus binds to 4, so the sum is 10 + |-4| = 14 rather than a subtraction.
  EXPECT_EQ(Display(), "14.0000");
  // Square and 1/x work at once.
  Press(e, "AC 4 1/x");
  EXPECT_EQ(Display(), "0.2500");
}

// The error is met only when = finally applies the stored sqrt to -4, yet it still shows "Error!"
// and keeps the message.
TEST_F(CalcFunctionsTest, PrefixFunctionErrorReachesTheDisplay) {
  e.SetPrefixFunctions(true);
  Press(e, "sqrt 4 +/- =");
  EXPECT_EQ(Display(), "Error!");
  EXPECT_EQ(e.GetLastError(), u"Square Root of Negative");
}

TEST_F(CalcFunctionsTest, FunctionNamesOnThePaperTrail) {
  // In postfix mode the operand line comes first, then the function name.
  Press(e, "30 sin");
  EXPECT_EQ(PaperTrail(e), (std::vector<std::string>{"30.0000", "sin"}));
  Press(e, "AC 16 sqrt");
  EXPECT_EQ(PaperTrail(e), (std::vector<std::string>{"16.0000", "sqrt"}));
  Press(e, "AC 0 . 1 2 5 round2");
  EXPECT_EQ(PaperTrail(e), (std::vector<std::string>{"0.1250", "round 2"}));
  // The trail names round2 as "round 2", while the display shows 0.125 rounded to 0.12.
  EXPECT_EQ(Display(), "0.1200");
  // Keys whose name follows also after an error.
  Press(e, "AC 1/x");
  EXPECT_EQ(PaperTrail(e), (std::vector<std::string>{"- - - - ERROR - - - -", "1/x"}));
  // Unlike 1/x, a square root of a negative leaves only the error marker, with no function name
  // after it.
  Press(e, "AC 2 +/- sqrt");
  EXPECT_EQ(PaperTrail(e), (std::vector<std::string>{"- - - - ERROR - - - -"}));
}

TEST_F(CalcFunctionsTest, RoundingBeyondEighteenDigitsKeepsTheValue) {
  // The value has more than eighteen significant digits; rounding it to two places must hand it
  // back exactly, with no error.
  e.InputValue(1e17L + 0.25L);
  e.DoRound(2);
  EXPECT_EQ(e.GetLastError(), u"");
  EXPECT_EQ(e.GetDisplayValue(), 1e17L + 0.25L);
}

TEST_F(CalcFunctionsTest, GammaOfLargeNegativeValuesUnderflowsToZero) {
  // Γ(-3000.5) lies far below the smallest representable magnitude, so the result is 0 with no
  // error rather than a failure.
  e.InputValue(-3000.5L);
  e.DoGamma();
  EXPECT_EQ(e.GetLastError(), u"");
  EXPECT_EQ(e.GetDisplayValue(), 0);
}

TEST_F(CalcFunctionsTest, AngleToggleCycle) {
  // Without grads the toggle alternates rad and deg; with grads enabled it runs rad, gra, deg.
  // Each change writes the new unit to the trail and fires the event.
  int changes = 0;
  e.SetOnAngleModeChange([&](IOrvCalcEngine&) { ++changes; });
  EXPECT_EQ(e.GetAngleModeStr(), u"rad");
  e.ToggleAngleMode();
  EXPECT_EQ(e.GetAngleModeStr(), u"deg");
  e.ToggleAngleMode();
  EXPECT_EQ(e.GetAngleModeStr(), u"rad");
  e.SetEnableGrads(true);
  e.ToggleAngleMode();
  EXPECT_EQ(e.GetAngleModeStr(), u"gra");
  e.ToggleAngleMode();
  EXPECT_EQ(e.GetAngleMode(), amDegrees);
  EXPECT_EQ(PaperTrail(e), (std::vector<std::string>{"deg", "rad", "gra", "deg"}));
  e.SetAngleMode(amDegrees);  // unchanged: no event
  // Four toggles fired the event, and the call that set the current mode again added none.
  EXPECT_EQ(changes, 4);
}

TEST_F(CalcFunctionsTest, Constants) {
  Press(e, "2 pi");  // a number being typed is discarded
  EXPECT_EQ(Display(), "3.1416");
  EXPECT_EQ(e.GetDisplayValue(), kPi);
  // Each constant key replaces the value shown, and is displayed grouped with four decimals.
  e.InputSpeedOfLight();
  EXPECT_EQ(Display(), "299,792,458.0000");
  e.InputGoldenRatio();
  EXPECT_EQ(Display(), "0.6180");
  // Fifty draws must each land in [0, 1); ASSERT stops the test at the first draw that does not.
  for (int i = 0; i < 50; ++i) {
    e.InputRandom();
    const Extended r = e.GetDisplayValue();
    ASSERT_GE(r, 0);
    ASSERT_LT(r, 1);
  }
}

TEST_F(CalcFunctionsTest, Memory) {
  int changes = 0;
  e.SetOnMemoryChange([&](IOrvCalcEngine&) { ++changes; });
  e.SetMemoryHistory(true);
  // M+ first completes 2 + 3 and adds the 5 to memory; with memory history on, the trail gains the
  // "[M: 5.0000 ]" line.
  Press(e, "2 + 3 M+");
  EXPECT_EQ(e.GetMemoryValue(), 5);
  EXPECT_EQ(e.GetMemoryContents(), u"5.0000");
  EXPECT_EQ(PaperTrail(e),
            (std::vector<std::string>{"2.0000", "+", "3.0000", "M+", "[M: 5.0000 ]"}));
  Press(e, "AC 1 . 5 M-");
  // 5 - 1.5 = 3.5.
  EXPECT_EQ(e.GetMemoryValue(), 3.5L);
  Press(e, "AC MR + 1 =");
  // MR recalls 3.5 as the left operand, and 3.5 + 1 = 4.5.
  EXPECT_EQ(Display(), "4.5000");
  Press(e, "MC MR");
  EXPECT_EQ(e.GetDisplayValue(), 0);
  EXPECT_EQ(changes, 3);  // M+, M-, MC; MR does not change it
}

TEST_F(CalcFunctionsTest, DisplayFormats) {
  // One formatting setup. sci forces exponent form; together with sciRange, exponent form is used
  // only for large values, so 12345 and 0 stay in fixed form while 12345678 switches to it; maxLen
  // cuts the text to its first maxLen characters.
  struct Case {
    Extended value;
    int decimals;
    bool trim, thousands, lakh, sci, sciRange;
    int maxLen;
    const char* text;
  };
  // Worked rows: trim turns 2.50 into 2.5 and 3.00 into 3; lakh groups 1234567.50 as 12,34,567.50;
  // maxLen 10 cuts "123,456,789,012.5000" to "123,456,78".
  const Case cases[] = {
      {2.5L, 2, true, true, false, false, false, 26, "2.5"},
      {3, 2, true, true, false, false, false, 26, "3"},
      {1234567.5L, 2, false, true, false, false, false, 26, "1,234,567.50"},
      {1234567.5L, 2, false, true, true, false, false, 26, "12,34,567.50"},
      {1234567.5L, 2, false, false, false, false, false, 26, "1234567.50"},
      {123456789012.5L, 4, false, true, false, false, false, 10, "123,456,78"},
      {12345, 4, false, true, false, true, false, 26, "1.2345E+4"},
      {12345, 4, false, true, false, true, true, 26, "12,345.0000"},
      {12345678, 2, false, true, false, true, true, 26, "1.23E+7"},
      {0, 2, false, true, false, true, true, 26, "0.00"},
  };
  for (const Case& c : cases) {
    TOrvCalcEngine engine;
    // The setters take std::uint8_t, hence the casts.
    engine.SetDecimalPlaces(static_cast<std::uint8_t>(c.decimals));
    engine.SetTrimTrailingZeroes(c.trim);
    engine.SetThousandsSeparators(c.thousands);
    engine.SetLakhFormatting(c.lakh);
    engine.SetSciUsage(c.sci);
    engine.SetSciRange(c.sciRange);
    engine.SetMaxDisplayLength(static_cast<std::uint8_t>(c.maxLen));
    engine.InputValue(c.value);
    EXPECT_EQ(ToUtf8(engine.GetDisplayStr()), c.text) << static_cast<double>(c.value);
  }
}

TEST_F(CalcFunctionsTest, DecimalPlacesRewriteTheDisplay) {
  int changes = 0;
  e.SetOnDecimalPlacesChange([&](IOrvCalcEngine&) { ++changes; });
  Press(e, "1 / 3 =");
  // Changing the decimal places reformats the current value without recomputing it.
  e.SetDecimalPlaces(2);
  EXPECT_EQ(Display(), "0.33");
  e.SetDecimalPlaces(2);
  // Setting the same count again fires no event.
  EXPECT_EQ(changes, 1);
  // An entry in progress keeps its text but is shown formatted.
  Press(e, "1 2 . 5");
  e.SetDecimalPlaces(3);
  EXPECT_EQ(Display(), "12.500");
  Press(e, "=");
  // The entry text "12.5" was kept, so = yields exactly 12.5.
  EXPECT_EQ(e.GetDisplayValue(), 12.5L);
}

}  // namespace
}  // namespace numora
