/*
 * Tests the key-driven arithmetic of the engine: precedence, brackets, percent modes, entry text,
 * errors, clearing, the paper trail, events and the shared-pointer factory. Press turns a
 * space-separated key string into key presses. Table rows each get a new engine, with precedence
 * and binary percent taken from the row. An error case must show three things together: "Error!"
 * on the display, the message from GetLastError, and exactly one OnError call.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/calculator/OrvKitCalcEngine.h"
#include "tests/core/calculator/KeySequence.h"
#include "tests/support/CoreTestSupport.h"

namespace numora {
namespace {

class CalcEngineTest : public RegionalSettingsTest {
 protected:
  TOrvCalcEngine e;
  std::string Display() const { return ToUtf8(e.GetDisplayStr()); }
};

struct KeyCase {
  const char* keys;
  const char* display;
  // Both flags default to on, so most rows give only keys and display.
  bool precedence = true;
  bool binaryPercent = true;
};

TEST_F(CalcEngineTest, KeySequencesGiveTheirResults) {
  // Worked rows: with precedence 2+3x4 is 14, and without it left-to-right gives 20; 2^3^2 is
  // (2^3)^2 = 64, so power groups leftwards; in "5 - - 3" the second minus is the sign of 3; C
  // clears only the 5, so 2 + 3 = 5; binary 15 % 200 is 15% of 200 = 30; unary 200 + 10% takes 10%
  // of 200; (2+3) times .5 is 2.5; 1 + 2(3) is 1 + 6; a bracket after = starts afresh, giving 4.
  const KeyCase cases[] = {
      {"2 + 3 x 4 =", "14.0000"},
      {"2 + 3 x 4 =", "20.0000", false},
      {"2 ^ 3 ^ 2 =", "64.0000"},
      {"2 x 3 ^ 2 =", "18.0000"},
      {"( 2 + 3 ) x 4 =", "20.0000"},
      {"2 x ( 3 + 4 =", "14.0000"},
      {"- ( 2 + 3 ) =", "-5.0000"},
      {"5 - - 3 =", "8.0000"},
      {"5 x - - 3 =", "15.0000"},
      {"2 + 3 = =", "5.0000"},
      {"2 + 3 = + 1 =", "6.0000"},
      {"2 + 3 = 7 =", "7.0000"},
      {"2 + 5 C 3 =", "5.0000"},
      {"15 % 200 =", "30.0000"},
      {"200 + 10 % =", "220.0000", true, false},
      {"200 - 10 % =", "180.0000", true, false},
      {"50 %", "0.0000", true, false},
      {"1000 x 1000 =", "1,000,000.0000"},
      {"9 + sqrt =", "12.0000"},
      {"2 + 3 = sqrt", "2.2361"},
      {"3 inv sqrt", "9.0000"},
      {"9 inv x^2", "3.0000"},
      {"2 +/- x 3 =", "-6.0000"},
      // The y-th root; with the inverse toggle on the power key.
      {"27 inv ^ 3 =", "3.0000"},
      // A number or a bracket next to a bracket multiplies it, from either side.
      {"2 ( 3 + 4 ) =", "14.0000"},
      {"( 2 + 3 ) 4 =", "20.0000"},
      {"( 1 + 1 ) ( 2 + 2 ) =", "8.0000"},
      {"( 2 + 3 ) . 5 =", "2.5000"},
      {"1 + 2 ( 3 ) =", "7.0000"},
      {"2 + 3 = ( 4 ) =", "4.0000"},
  };
  for (const KeyCase& c : cases) {
    TOrvCalcEngine engine;
    engine.SetPrecedence(c.precedence);
    engine.SetBinaryPercent(c.binaryPercent);
    Press(engine, c.keys);
    EXPECT_EQ(ToUtf8(engine.GetDisplayStr()), c.display)
        << c.keys << " precedence " << c.precedence << " binary percent " << c.binaryPercent;
    EXPECT_EQ(engine.GetLastError(), u"") << c.keys;
  }
}

TEST_F(CalcEngineTest, EntryTextAsTyped) {
  // Leading zeros are dropped, a bare point gains a leading 0, the integer part is grouped while
  // it is typed, and +/- after EXP flips the sign of the exponent.
  const std::pair<const char*, const char*> cases[] = {
      {"0 0 7", "7"},
      {". 5", "0.5"},
      {"1234567", "1,234,567"},
      {"1 . 5 EXP 3 +/-", "1.5E-3"},
      {"1 . 5 EXP 3 +/- +/-", "1.5E3"},
      {"1 EXP + 1234", "1E+1234"},  // the exponent is never grouped
      {"1 EXP 99999", "1E99999"},   // too large, but kept as typed until used
      {"- 0 0", "-0"},
      {"5 x - -", ""},  // a sign pressed twice cancels
      {"12 BS", "1"},
      {"2 + 3 = 7", "7"},
  };
  for (const auto& [keys, display] : cases) {
    TOrvCalcEngine engine;
    Press(engine, keys);
    EXPECT_EQ(ToUtf8(engine.GetDisplayStr()), display) << keys;
  }
}

TEST_F(CalcEngineTest, ValueKeepsFullPrecision) {
  Press(e, "1 / 3 =");
  // Only four places are shown, but the full 1/3 is kept, so multiplying by 3 returns exactly 1.
  EXPECT_EQ(Display(), "0.3333");
  EXPECT_EQ(e.GetDisplayValue(), 1.0L / 3);
  Press(e, "x 3 =");
  EXPECT_EQ(e.GetDisplayValue(), 1.0L);
}

TEST_F(CalcEngineTest, ErrorsShowErrorAndKeepTheMessage) {
  // Worked rows: "2 inv ^ 0" takes a zeroth root, that is a power of 1/0; the cube root of -8 is
  // refused as "Invalid XtoY"; 1E99999 is accepted as entry text and overflows only when = uses
  // it.
  const std::pair<const char*, const char*> cases[] = {
      {"5 + =", "Invalid Equation"},
      {"8 / 0 =", "Division by Zero"},
      {"1/x", "Division by Zero"},
      {"2 +/- sqrt", "Square Root of Negative"},
      {"1 +/- gamma", "Not Defined for that Value"},
      {"0 gamma", "Not Defined for that Value"},
      {"2 inv sin", "Value must be <= 1"},
      {"0 log", "Value must be > 0"},
      {"0 ln", "Floating point division by zero"},
      {"1 +/- ln", "Invalid floating point operation"},
      {"1 inv hyp tan", "Not Defined for that Value"},
      {"0 inv hyp cos", "Not Defined for that Value"},
      {"99999 inv ln", "Floating point overflow"},
      {"2 inv ^ 0 =", "Floating point division by zero"},
      {"1 EXP 99999 =", "Floating point overflow"},
      {"0 ^ 1 +/- =", "Cannot Raise 0 to a Negative Power"},
      {"8 +/- inv ^ 3 =", "Invalid XtoY"},
      // An error met while an operator reduces stays on the display.
      {"8 / 0 +", "Division by Zero"},
      {"( 8 / 0 )", "Division by Zero"},
  };
  for (const auto& [keys, message] : cases) {
    TOrvCalcEngine engine;
    int errors = 0;
    engine.SetOnError([&](IOrvCalcEngine&) { ++errors; });
    Press(engine, keys);
    EXPECT_EQ(ToUtf8(engine.GetDisplayStr()), "Error!") << keys;
    EXPECT_EQ(ToUtf8(engine.GetLastError()), message) << keys;
    // Even when an error is met during a reduction, the event fires exactly once.
    EXPECT_EQ(errors, 1) << keys;
  }
}

TEST_F(CalcEngineTest, ErrorEmptiesTheStacksAndTheNextKeysStartAfresh) {
  // The division by zero inside the bracket empties the pending 1 + 2 x, so the value is 0 and the
  // trail ends with the marker, "=" and "Error!".
  Press(e, "1 + 2 x ( 8 / 0 =");
  EXPECT_EQ(e.GetDisplayValue(), 0);
  EXPECT_EQ(PaperTrail(e), (std::vector<std::string>{"- - - - ERROR - - - -", "=", "Error!"}));
  Press(e, "3 + 4 =");
  EXPECT_EQ(Display(), "7.0000");
  Press(e, "AC");
  // AC resets the stored message.
  EXPECT_EQ(e.GetLastError(), u"");
}

TEST_F(CalcEngineTest, OperatorAfterAnErrorIsStillPushed) {
  // The plus keyed after the error is still logged and left pending.
  Press(e, "8 / 0 +");
  EXPECT_EQ(PaperTrail(e), (std::vector<std::string>{"- - - - ERROR - - - -", "+"}));
  Press(e, "2 =");  // the pending plus lacks its left operand
  EXPECT_EQ(e.GetLastError(), u"Invalid Equation");
}

TEST_F(CalcEngineTest, ClearKeepsPendingOperatorsAllClearEmptiesEverything) {
  e.SetMemory(3);
  // C resets the entry to "0" but keeps the pending 2 + and the trail; AC empties the trail, yet
  // memory survives it.
  Press(e, "2 + 5 C");
  EXPECT_EQ(Display(), "0");
  EXPECT_GT(e.GetHistoryLength(), 0);
  Press(e, "AC 4 =");
  EXPECT_EQ(Display(), "4.0000");
  Press(e, "AC");
  EXPECT_EQ(e.GetHistoryLength(), 0);
  EXPECT_EQ(e.GetMemoryValue(), 3);
}

// Twenty open brackets, each with a pending plus: the innermost 1 gains one per level to reach 21,
// and 21 x 2 = 42.
TEST_F(CalcEngineTest, DeepBracketsGrowBothStacks) {
  std::string keys;
  for (int i = 0; i < 20; ++i) keys += "( 1 + ";
  keys += "1";
  for (int i = 0; i < 20; ++i) keys += " )";
  keys += " x 2 =";
  Press(e, keys);
  EXPECT_EQ(Display(), "42.0000");
}

TEST_F(CalcEngineTest, PaperTrailOfASum) {
  Press(e, "2 + 3 =");
  EXPECT_EQ(PaperTrail(e), (std::vector<std::string>{"2.0000", "+", "3.0000", "=", "5.0000"}));

  TOrvCalcEngine same;
  // Same-line mode joins each operator to the operand after it, and = to the result.
  same.SetOperatorSameLine(true);
  Press(same, "2 + 3 =");
  EXPECT_EQ(PaperTrail(same), (std::vector<std::string>{"2.0000", "+ 3.0000", "= 5.0000"}));

  // A later held operator replaces an earlier one.
  TOrvCalcEngine bracket;
  bracket.SetOperatorSameLine(true);
  Press(bracket, "2 + ( 3 ) =");
  // The open bracket replaces the held plus on its line, and the plus is still applied when =
  // gives 5.
  EXPECT_EQ(PaperTrail(bracket), (std::vector<std::string>{"2.0000", "( 3.0000", ")", "= 5.0000"}));
}

TEST_F(CalcEngineTest, PaperTrailOfUnaryPercentAndSignChange) {
  e.SetBinaryPercent(false);
  Press(e, "200 + 10 % =");
  EXPECT_EQ(PaperTrail(e),
            (std::vector<std::string>{"200.0000", "+", "10.0000", "%", "=", "220.0000"}));
  TOrvCalcEngine same;
  same.SetBinaryPercent(false);
  same.SetOperatorSameLine(true);
  Press(same, "200 + 10 % =");
  // In same-line mode the unary percent is appended to its operand: "+ 10.0000%".
  EXPECT_EQ(PaperTrail(same), (std::vector<std::string>{"200.0000", "+ 10.0000%", "= 220.0000"}));
}

TEST_F(CalcEngineTest, ReadingThePaperTrail) {
  Press(e, "2 + 3 =");
  // PaperLine appends a rule line, making six entries after the five of the sum.
  e.PaperLine();
  EXPECT_EQ(e.GetLastHistoryEntry(), u"- - - - - - - - - - -");
  e.HistoryStart();
  std::vector<std::string> read;
  // HistoryStart rewinds the reader, and GetNextHistoryEntry returns empty once past the end,
  // which ends the loop.
  for (String line = e.GetNextHistoryEntry(); !line.empty(); line = e.GetNextHistoryEntry()) {
    read.push_back(ToUtf8(line));
  }
  EXPECT_EQ(read.size(), 6u);
  // Position 5 is the index of the last of the six entries.
  EXPECT_EQ(e.GetHistoryPosition(), 5);
  // An index past the end reads as empty.
  EXPECT_EQ(e.GetHistoryEntry(100), u"");
  e.SetHistoryPosition(-7);
  // A negative position also reads as empty.
  EXPECT_EQ(e.GetNextHistoryEntry(), u"");
  e.ClearHistory();
  EXPECT_EQ(e.GetHistoryLength(), 0);
  EXPECT_EQ(e.GetLastHistoryEntry(), u"");
}

TEST_F(CalcEngineTest, EventsFire) {
  int display = 0, history = 0, set = 0, cleared = 0;
  e.SetOnDisplayChange([&](IOrvCalcEngine& sender) {
    ++display;
    EXPECT_EQ(&sender, &e);
  });
  e.SetOnHistoryChange([&](IOrvCalcEngine&) { ++history; });
  e.SetOnSetToggles([&](IOrvCalcEngine&) { ++set; });
  e.SetOnClearToggles([&](IOrvCalcEngine&) { ++cleared; });
  Press(e, "2 + 3 =");
  EXPECT_GE(display, 3);
  // The history event fires once for each of the five trail lines of the sum.
  EXPECT_EQ(history, 5);
  Press(e, "inv 4");  // a digit switches the toggle off again
  // The inv key set the toggles once, and the digit cleared them once.
  EXPECT_EQ(set, 1);
  EXPECT_EQ(cleared, 1);
  EXPECT_FALSE(e.GetIsInv());
  EXPECT_TRUE(static_cast<bool>(e.GetOnDisplayChange()));
}

TEST_F(CalcEngineTest, InputValueAndStringLoadANumber) {
  // InputString accepts grouped text in the current format and adds no trail line, while
  // InputValue logs the value it loads.
  e.InputString(u"1,234.5");
  EXPECT_EQ(e.GetDisplayValue(), 1234.5L);
  EXPECT_EQ(e.GetHistoryLength(), 0);
  e.InputValue(2.5L);
  EXPECT_EQ(Display(), "2.5000");
  EXPECT_EQ(e.GetLastHistoryEntry(), u"2.5000");
  e.InputString(u"6,5");
  // A comma where the decimal separator belongs is rejected, and the message suggests the right
  // form.
  EXPECT_EQ(e.GetLastError(), u"\"6,5\" is not a number in this format: use 6.5");
  e.InputString(u"no number");
  EXPECT_EQ(Display(), "0.0000");
  // Infinity or NaN never reach the display.
  e.InputValue(INFINITY);
  EXPECT_EQ(Display(), "Error!");
}

TEST_F(CalcEngineTest, SharedOwnershipThroughTheInterface) {
  // CreateCalcEngine hands out a shared_ptr; after reset the weak_ptr expires, so nothing else
  // kept the engine alive.
  std::shared_ptr<IOrvCalcEngine> engine = CreateCalcEngine();
  std::weak_ptr<IOrvCalcEngine> watch = engine;
  Press(*engine, "6 x 7 =");
  EXPECT_EQ(engine->GetDisplayStr(), u"42.0000");
  engine.reset();
  EXPECT_TRUE(watch.expired());
}

}  // namespace
}  // namespace numora
