// Calculator engine: display text, decimal places and the paper trail.
#include <algorithm>
#include <cmath>

#include "core/calculator/OrvKitCalcEngine.h"
#include "core/text/OrvKitConvert.h"
#include "core/math/OrvKitMath.h"

namespace numora {

namespace {
// The formatters take at most 18 decimals.
constexpr int kMaxFormatDecimals = 18;
}  // namespace

// Chooses exponent form when scientific usage applies, else grouped or plain fixed text, each
// trimmed or not, and then cuts to fMaxCharLen.
String TOrvCalcEngine::FormatValue(Extended Value) const {
  const int decimals = std::min<int>(fDecimals, kMaxFormatDecimals);
  const ConvertOptions options = CurrentConvertOptions();
  const Extended magnitude = std::fabs(Value);
  // Zero always counts as in range, and the bounds are strict, so with default bounds 1000000 is
  // out of range.
  const bool inFixedRange = FloatIsZero(Value) || (fSciMin < magnitude && magnitude < fSciMax);
  String text;
  if (fSciUsage && !(fSciRange && inFixedRange)) {
    text = FloatToExponentText(Value, decimals, options);
  } else if (fThouSep) {
    text = fTrimTrailingZeroes
               ? FloatToGroupedTrimmedText(Value, decimals, fLakhFormatting, options)
               : FloatToGroupedText(Value, decimals, fLakhFormatting, options);
  } else {
    text = fTrimTrailingZeroes ? FloatToTrimmedText(Value, decimals, options)
                               : FloatToFixedText(Value, decimals, options);
  }
  // The cut drops characters from the end, digits included, so a long value can lose its last
  // digits on screen.
  if (text.size() > fMaxCharLen) text.resize(fMaxCharLen);
  return text;
}

void TOrvCalcEngine::SetDisplay(const String& Text) {
  fDisplayValue = Text;
  Fire(fOnDisplay);
}

void TOrvCalcEngine::ShowEntry() {
  // The raw entry is shown when grouping is off or nothing is typed.
  if (!fThouSep || fValue.empty()) {
    SetDisplay(fValue);
    return;
  }
  // Only the mantissa is grouped, never the exponent.
  const std::size_t e = fValue.find(u'E');
  // With no 'E', substr(0, npos) takes the whole entry and the exponent part stays empty.
  const String mantissa = fValue.substr(0, e);
  const String exponent = e == String::npos ? String() : fValue.substr(e);
  SetDisplay(InsertThousandSeparators(mantissa, fLakhFormatting) + exponent);
}

void TOrvCalcEngine::ShowValue(Extended Value) {
  // FormatValue groups already; regrouping would change a text cut to fMaxCharLen.
  SetDisplay(FormatValue(Value));
}

void TOrvCalcEngine::ShowTopOperand() {
  if (fOperandStack.empty()) {
    SetDisplay(u"0");
  } else {
    ShowValue(fOperandStack.back());
  }
}

void TOrvCalcEngine::SetDecimalPlaces(std::uint8_t Value) {
  if (Value == fDecimals) return;
  fDecimals = Value;
  // Reformats the current display value so the new count shows at once.
  ShowValue(GetDisplayValue());
  Fire(fOnDecimalPlacesChange);
}

// ---- Paper trail

void TOrvCalcEngine::AddHistory(const String& Text, bool OperatorLine) {
  // In same-line mode an operator line only sets the held text; nothing is pushed and no history
  // event fires.
  if (OperatorLine && fOperatorSameLine) {
    // Held to start the next line; a later operator replaces it.
    fHistoryHold = Text;
    return;
  }
  if (fHistoryHold.empty()) {
    fHistoryStack.push_back(Text);
  } else {
    fHistoryStack.push_back(fHistoryHold + u" " + Text);
    fHistoryHold.clear();
  }
  Fire(fOnHistory);
}

void TOrvCalcEngine::AddHistoryValue(Extended Value) {
  AddHistory(FormatValue(Value), false);
}

void TOrvCalcEngine::ClearHistory() {
  fHistoryStack.clear();
  fHistoryHold.clear();
  fLastHistoryAccess = -1;
}

String TOrvCalcEngine::GetNextHistoryEntry() {
  // Computed in 64 bits so a position of INT32_MAX cannot overflow. A position set below -1 gives
  // next < 0 and returns empty text.
  const std::int64_t next = static_cast<std::int64_t>(fLastHistoryAccess) + 1;
  if (next < 0 || next >= static_cast<std::int64_t>(fHistoryStack.size())) return String();
  fLastHistoryAccess = static_cast<std::int32_t>(next);
  return fHistoryStack[static_cast<std::size_t>(next)];
}

String TOrvCalcEngine::GetHistoryEntry(std::uint16_t Index) const {
  return Index < fHistoryStack.size() ? fHistoryStack[Index] : String();
}

String TOrvCalcEngine::GetLastHistoryEntry() const {
  return fHistoryStack.empty() ? String() : fHistoryStack.back();
}

std::int32_t TOrvCalcEngine::GetHistoryLength() const {
  return static_cast<std::int32_t>(fHistoryStack.size());
}

void TOrvCalcEngine::PaperLine() {
  AddHistory(u"- - - - - - - - - - -", false);
}

}  // namespace numora
