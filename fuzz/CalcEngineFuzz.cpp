// Plays arbitrary key sequences into the calculator engine: no crash, no escaping exception,
// and the display always shows a number (or the number being typed), or "Error!".
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "core/calculator/OrvKitCalcEngine.h"
#include "core/text/FormatSettings.h"
#include "core/text/OrvKitConvert.h"

using namespace numora;

namespace {

// Aborting makes the fuzzer record the input as a crash whenever any property fails.
void Check(bool ok) {
  if (!ok) std::abort();
}

// Letters other than 'E', blanks and any other characters fail, so callers must test for "Error!"
// before calling this. The separators are read from the global format settings.
bool OnlyNumberCharacters(const String& text) {
  const FormatSettings& fs = GlobalFormatSettings();
  for (const char16_t c : text) {
    const bool ok = (c >= u'0' && c <= u'9') || c == u'-' || c == u'+' || c == u'E' ||
                    c == fs.DecimalSeparator || c == fs.ThousandSeparator;
    if (!ok) return false;
  }
  return true;
}

void PressKey(TOrvCalcEngine& e, std::uint8_t key) {
  // Values 0 to 45 of key % 56 each pick a named action, and 46 to 55 fall through to a digit
  // chosen by key % 10: byte 47 gives 47 % 56 = 47 and so presses digit 7.
  switch (key % 56) {
    case 0:
      e.InputDecimalSeparator();
      break;
    case 1:
      e.InputThousandsSeparator();
      break;
    case 2:
      e.InputBackspace();
      break;
    case 3:
      e.InputPi();
      break;
    case 4:
      e.InputNaturalConstant();
      break;
    case 5:
      e.InputRandom();
      break;
    case 6:
      e.InputLeftBracket();
      break;
    case 7:
      e.InputRightBracket();
      break;
    case 8:
      e.DoResult();
      break;
    case 9:
      e.DoEquals();
      break;
    case 10:
      e.DoAdd();
      break;
    case 11:
      e.DoSubtract();
      break;
    case 12:
      e.DoMultiply();
      break;
    case 13:
      e.DoDivide();
      break;
    case 14:
      e.DoSquare();
      break;
    case 15:
      e.DoInvert();
      break;
    case 16:
      e.DoSqRoot();
      break;
    case 17:
      e.DoPower();
      break;
    case 18:
      e.DoChangeSign();
      break;
    case 19:
      e.DoLog();
      break;
    case 20:
      e.DoLN();
      break;
    case 21:
      e.DoSin();
      break;
    case 22:
      e.DoCos();
      break;
    case 23:
      e.DoTan();
      break;
    case 24:
      e.DoInv();
      break;
    case 25:
      e.DoHyp();
      break;
    case 26:
      e.DoPercent();
      break;
    case 27:
      e.DoLg2();
      break;
    case 28:
      e.DoExp();
      break;
    case 29:
      e.DoAbs();
      break;
    case 30:
      e.DoFloor();
      break;
    case 31:
      e.DoCeiling();
      break;
    case 32:
      e.DoSign();
      break;
    case 33:
      e.DoRound(key % 7 - 2);
      break;
    case 34:
      e.DoGamma();
      break;
    case 35:
      e.DoLnGamma();
      break;
    case 36:
      e.AllClear();
      break;
    case 37:
      e.ClearDisplay();
      break;
    case 38:
      e.MemoryClear();
      break;
    case 39:
      e.MemoryAdd();
      break;
    case 40:
      e.MemorySubtract();
      break;
    case 41:
      e.MemoryRecall();
      break;
    case 42:
      e.ToggleAngleMode();
      break;
    case 43:
      // These feed magnitudes far beyond the usual range, one as a value and one as typed text, to
      // reach the engine's overflow and underflow paths.
      e.InputValue(1e4000L);
      break;
    case 44:
      e.InputString(u"-1.5E-4000");
      break;
    case 45:
      e.InputSpeedOfLight();
      break;
    default:
      e.InputDigit(static_cast<TOrvZeroToNine>(key % 10));
      break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // An empty input has no control byte, so there is nothing to play.
  if (size == 0) return 0;
  // The first byte picks the options; every further byte is one key.
  const std::uint8_t control = data[0];
  TOrvCalcEngine e;
  // Each of the eight control bits switches one option, while grads and memory history are always
  // on.
  e.SetPrecedence(control & 1);
  e.SetBinaryPercent(control & 2);
  e.SetPrefixFunctions(control & 4);
  e.SetOperatorSameLine(control & 8);
  e.SetTrimTrailingZeroes(control & 16);
  e.SetSciUsage(control & 32);
  e.SetSciRange(control & 64);
  e.SetEnableGrads(true);
  e.SetMemoryHistory(true);
  e.SetLakhFormatting(control & 128);
  // Decimal places run from 0 to 18 and the display length from 12 to 31: control 200 gives 200 %
  // 19 = 10 places and 12 + 200 % 20 = 12 characters.
  e.SetDecimalPlaces(static_cast<std::uint8_t>(control % 19));
  e.SetMaxDisplayLength(static_cast<std::uint8_t>(12 + control % 20));

  for (std::size_t i = 1; i < size; ++i) {
    PressKey(e, data[i]);
    // After every key the display must be either the error text or made of number characters, and
    // the memory must stay finite.
    Check(e.GetDisplayStr() == u"Error!" || OnlyNumberCharacters(e.GetDisplayStr()));
    Check(std::isfinite(e.GetMemoryValue()));
  }
  // Finishes any pending operation so that the checks below look at a completed result.
  e.DoEquals();
  const String shown = e.GetDisplayStr();
  if (shown != u"Error!") {
    Check(!shown.empty() && OnlyNumberCharacters(shown));
    Extended value = 0;
    // An entry shows its separators where they were keyed; the engine reads it as its digits.
    Check(ParseFloatText(StripThousandSeparators(shown), value));
  } else {
    // An error display must always come with a message.
    Check(!e.GetLastError().empty());
  }
  // The display value must be finite even after an error.
  Check(std::isfinite(e.GetDisplayValue()));
  return 0;
}
