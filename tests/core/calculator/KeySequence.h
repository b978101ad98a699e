/*
 * Test helpers that drive a calculator engine from keypad text and read back its paper trail.
 * Press splits a blank-separated string into tokens and makes one engine call per token, so a test
 * reads like the keys a user would press. An unknown token records a non-fatal failure, and the
 * rest of the keys are still pressed. PaperTrail returns the engine's history as UTF-8 lines in
 * index order.
 */
#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "core/calculator/OrvKitCalcEngine.h"

namespace numora {

// Presses keys written as on the keypad, separated by blanks: "2 + 3 x 4 =". A run of digits
// is typed digit by digit; "." and "," are the locale's separators.
inline void Press(IOrvCalcEngine& e, const std::string& keys) {
  std::istringstream in(keys);
  std::string k;
  // Tokens are matched whole, except that any token starting with "round" calls DoRound with the
  // number that follows it: "round2" rounds to 2 places, and a bare "round" rounds to 0.
  while (in >> k) {
    // Only an all-digit token finds no other character and gives npos. A token is never empty
    // here, because stream extraction skips blanks.
    if (k.find_first_not_of("0123456789") == std::string::npos) {
      // The digit characters are contiguous, so '7' - '0' is 7 and falls within the zero-to-nine
      // range.
      for (char d : k) e.InputDigit(static_cast<TOrvZeroToNine>(d - '0'));
    } else if (k == ".")
      e.InputDecimalSeparator();
    else if (k == ",")
      e.InputThousandsSeparator();
    else if (k == "+")
      e.DoAdd();
    else if (k == "-")
      e.DoSubtract();
    else if (k == "x")
      e.DoMultiply();
    else if (k == "/")
      e.DoDivide();
    else if (k == "^")
      e.DoPower();
    else if (k == "%")
      e.DoPercent();
    else if (k == "(")
      e.InputLeftBracket();
    else if (k == ")")
      e.InputRightBracket();
    else if (k == "=")
      e.DoEquals();
    else if (k == "+/-")
      e.DoChangeSign();
    else if (k == "EXP")
      e.DoExp();
    else if (k == "BS")
      e.InputBackspace();
    else if (k == "C")
      e.ClearDisplay();
    else if (k == "AC")
      e.AllClear();
    else if (k == "inv")
      e.DoInv();
    else if (k == "hyp")
      e.DoHyp();
    else if (k == "sin")
      e.DoSin();
    else if (k == "cos")
      e.DoCos();
    else if (k == "tan")
      e.DoTan();
    else if (k == "log")
      e.DoLog();
    else if (k == "ln")
      e.DoLN();
    else if (k == "lg2")
      e.DoLg2();
    else if (k == "sqrt")
      e.DoSqRoot();
    else if (k == "x^2")
      e.DoSquare();
    else if (k == "1/x")
      e.DoInvert();
    else if (k == "abs")
      e.DoAbs();
    else if (k == "floor")
      e.DoFloor();
    else if (k == "ceil")
      e.DoCeiling();
    else if (k == "sign")
      e.DoSign();
    else if (k == "gamma")
      e.DoGamma();
    else if (k == "lngamma")
      e.DoLnGamma();
    else if (k.rfind("round", 0) == 0)
      e.DoRound(k.size() > 5 ? std::stoi(k.substr(5)) : 0);
    else if (k == "pi")
      e.InputPi();
    else if (k == "MC")
      e.MemoryClear();
    else if (k == "MR")
      e.MemoryRecall();
    else if (k == "M+")
      e.MemoryAdd();
    else if (k == "M-")
      e.MemorySubtract();
    else
      ADD_FAILURE() << "unknown key " << k;
  }
}

inline std::vector<std::string> PaperTrail(const IOrvCalcEngine& e) {
  std::vector<std::string> lines;
  // Entries are read from index 0 upward, so lines[0] is the engine's first history entry. The
  // index is narrowed to the 16 bits that GetHistoryEntry takes.
  for (int i = 0; i < e.GetHistoryLength(); ++i) {
    lines.push_back(ToUtf8(e.GetHistoryEntry(static_cast<std::uint16_t>(i))));
  }
  return lines;
}

}  // namespace numora
