// Calculator engine: number entry, binary operators, brackets, results, percent, clears and the
// error state.
#include "core/calculator/OrvKitCalcEngine.h"

#include <chrono>
#include <exception>

#include "core/Error.h"
#include "core/FloatFaults.h"
#include "core/math/OrvKitMath.h"
#include "core/text/FormatSettings.h"
#include "core/text/NumberGrouping.h"
#include "core/text/OrvKitConvert.h"

namespace numora {

namespace {

constexpr char16_t kBlank = u' ';
constexpr char16_t kErrorLine[] = u"- - - - ERROR - - - -";

bool IsSign(char16_t c) {
  return c == u'+' || c == u'-';
}

// After these keys a + or - starts the sign of the next number. A pending function keyed
// before its argument leaves its letter code: its argument may be negative too.
bool SignFollows(char16_t lastCh) {
  return String(u"(*+-/@^E").find(lastCh) != String::npos ||
         String(u"SsRrCcDdTtUuLlNnWwQqafigGA").find(lastCh) != String::npos;
}

}  // namespace

TOrvCalcEngine::TOrvCalcEngine() {
  fOperandStack.reserve(10);
  fOperatorStack.reserve(10);
  fRandom.seed(static_cast<std::uint64_t>(
      std::chrono::high_resolution_clock::now().time_since_epoch().count()));
  ClearHistory();
  SetDisplay(u"0");
}

std::shared_ptr<IOrvCalcEngine> CreateCalcEngine() {
  return std::make_shared<TOrvCalcEngine>();
}

void TOrvCalcEngine::Fire(const TOrvCalcNotifyEvent& Event) {
  if (!Event) return;
  // A copy, so a handler may replace itself.
  const TOrvCalcNotifyEvent handler = Event;
  handler(*this);
}

String TOrvCalcEngine::GetDisplayStr() const {
  return fDisplayValue;
}

String TOrvCalcEngine::GetLastError() const {
  return fLastError;
}

void TOrvCalcEngine::Guarded(const std::function<void()>& Action) {
  try {
    Action();
  } catch (const std::exception& e) {
    ReportError(e);
  }
}

void TOrvCalcEngine::ReportError(const std::exception& E) {
  String message = FromUtf8(E.what());
  ReportError(message.empty() ? String(u"Invalid Equation") : message);
}

void TOrvCalcEngine::ReportError(const String& Message) {
  AllClear();
  SetDisplay(u"Error!");
  fLastError = Message;
  ++fErrorCount;
  AddHistory(kErrorLine, false);
  Fire(fOnError);
}

// ---- Stacks

void TOrvCalcEngine::PushOperand(Extended Value) {
  fOperandStack.push_back(Value);
}

void TOrvCalcEngine::PushOperator(char16_t Code) {
  fOperatorStack.push_back(Code);
}

void TOrvCalcEngine::ClearStacks() {
  fOperandStack.clear();
  fOperatorStack.clear();
}

void TOrvCalcEngine::ClearToggles() {
  if (!fInv && !fHyp) return;
  fInv = false;
  fHyp = false;
  Fire(fOnClearToggles);
}

// ---- Number entry

Extended TOrvCalcEngine::EntryValue() const {
  Extended value = 0;
  try {
    // Separators keyed into an entry only group its digits as it is being built ("1," on the
    // way to "1,000"): the entry is its digits.
    ParseFloatText(StripThousandSeparators(fValue), value);
  } catch (const EConvertError&) {
    // Keys only build texts the reader accepts, except an exponent too large for any value
    // (an overflow, not zero) and an exponent without a mantissa (zero).
    const String mantissa = fValue.substr(0, fValue.find(u'E'));
    if (mantissa.find_first_of(u"123456789") != String::npos) throw EOverflow();
    return 0;
  }
  return CheckFinite(value);
}

void TOrvCalcEngine::CommitEntry() {
  if (fValue.empty()) return;
  const Extended value = EntryValue();
  PushOperand(value);
  AddHistoryValue(value);
  fValue.clear();
}

void TOrvCalcEngine::AppendToEntry(char16_t Ch) {
  if (fLastCh == u'=') {
    ClearToggles();
    ClearStacks();
    fValue.clear();
    fLastCh = kBlank;
  }
  if (IsSign(Ch) && fLastCh != u'E') {
    fValue.insert(fValue.begin(), Ch);
  } else {
    fValue.push_back(Ch);
  }
  // Pressing the sign twice cancels it.
  if (fValue == u"--" || fValue == u"-+") {
    fValue.clear();
  } else if (fValue == u"+-") {
    fValue = u"-";
  }
  ShowEntry();
  ClearToggles();
  fLastCh = Ch;
}

void TOrvCalcEngine::InputDigit(TOrvZeroToNine Digit) {
  if (Digit > 9) return;
  // A number right after a closing bracket multiplies it: (2+3)4.
  if (fLastCh == u')') ApplyOperator(u'*');
  if (fValue == u"0") fValue.clear();
  AppendToEntry(static_cast<char16_t>(u'0' + Digit));
  if (fValue.find(GlobalFormatSettings().DecimalSeparator) != String::npos) return;
  Extended value = 1;
  try {
    value = EntryValue();
  } catch (const std::exception&) {
    return;
  }
  // Leading zeroes do not pile up.
  if (value == 0) {
    fValue = (!fValue.empty() && fValue.front() == u'-') ? u"-0" : u"0";
    ShowEntry();
  }
}

void TOrvCalcEngine::InputDecimalSeparator() {
  if (fLastCh == u')') ApplyOperator(u'*');
  fLastCh = u'.';
  const char16_t separator = GlobalFormatSettings().DecimalSeparator;
  if (fValue.find(separator) == String::npos) {
    if (fValue.empty()) fValue = u"0";
    fValue.push_back(separator);
  }
  ClearToggles();
  ShowEntry();
}

void TOrvCalcEngine::InputThousandsSeparator() {
  fLastCh = u',';
  if (!fValue.empty()) fValue.push_back(GlobalFormatSettings().ThousandSeparator);
  ClearToggles();
  ShowEntry();
}

void TOrvCalcEngine::DoExp() {
  if (fValue.find(u'E') != String::npos) return;
  fValue.push_back(u'E');
  ShowEntry();
  ClearToggles();
  fLastCh = u'E';
}

void TOrvCalcEngine::InputBackspace() {
  if (!fValue.empty()) {
    fValue.pop_back();
    ShowEntry();
  }
  ClearToggles();
}

void TOrvCalcEngine::DoChangeSign() {
  if (fValue.empty()) {
    Guarded([&] {
      const Extended value = -TopOperand();
      ShowValue(value);
      PushOperand(value);
      AddHistory(u"+/-", false);
    });
    fLastCh = kBlank;
    return;
  }
  const std::size_t e = fValue.find(u'E');
  if (e != String::npos) {
    // The sign of the exponent: 1.5E3 <-> 1.5E-3.
    const String head = fValue.substr(0, e + 1);
    const std::int64_t exponent = -static_cast<std::int64_t>(TextToInt(fValue.substr(e + 1)));
    ConvertOptions plain = CurrentConvertOptions();
    plain.BlankWhenZero = false;
    plain.ShowPlusSign = false;
    fValue = exponent == 0 ? head + u"-" : head + Int64ToText(exponent, plain);
  } else {
    Extended value = 1;
    try {
      value = EntryValue();
    } catch (const std::exception&) {
    }
    if (value == 0) {
      fValue = u"-";  // the number typed next is negative
    } else if (fValue.front() == u'-') {
      fValue.erase(0, 1);
    } else {
      fValue.insert(fValue.begin(), u'-');
    }
  }
  ShowEntry();
  fLastCh = kBlank;
}

void TOrvCalcEngine::InputString(const String& Value) {
  Guarded([&] {
    // "6,5" pasted where the comma groups thousands is reported, not taken as 65 or 0.
    if (const std::optional<String> misplaced = MisplacedGrouping(Value))
      throw EConvertError(ToUtf8(*misplaced));
    const Extended value = CheckFinite(TextToFloat(Value));
    ShowValue(value);
    fValue.clear();
    PushOperand(value);
    fLastCh = kBlank;
  });
}

void TOrvCalcEngine::InputValue(Extended Value) {
  Guarded([&] {
    CheckFinite(Value);
    ShowValue(Value);
    fValue.clear();
    PushOperand(Value);
    AddHistory(fDisplayValue, false);
    fLastCh = kBlank;
  });
}

Extended TOrvCalcEngine::GetDisplayValue() {
  if (!fValue.empty()) {
    try {
      return EntryValue();
    } catch (const std::exception&) {
      fValue.clear();
      return 0;
    }
  }
  return TopOperand();
}

// ---- Binary operators

void TOrvCalcEngine::DoAdd() {
  ApplyOperator(u'+');
}

void TOrvCalcEngine::DoSubtract() {
  ApplyOperator(u'-');
}

void TOrvCalcEngine::DoMultiply() {
  ApplyOperator(u'*');
}

void TOrvCalcEngine::DoDivide() {
  ApplyOperator(u'/');
}

void TOrvCalcEngine::DoPower() {
  ApplyOperator(fInv ? u'@' : u'^');
  ClearToggles();
}

bool TOrvCalcEngine::TakesPrecedence(char16_t New, char16_t Top) const {
  if (Top == u'(') return true;
  if (!fPrecedence) return false;
  const bool topAdditive = Top == u'+' || Top == u'-';
  const bool topMultiplicative = Top == u'*' || Top == u'/';
  if ((New == u'*' || New == u'/') && topAdditive) return true;
  if ((New == u'%' || New == u'@' || New == u'^') && (topAdditive || topMultiplicative)) {
    return true;
  }
  return false;
}

void TOrvCalcEngine::EvaluateTop() {
  if (fOperatorStack.empty()) return;
  const char16_t op = fOperatorStack.back();
  fOperatorStack.pop_back();
  try {
    if (op == u'(') return;
    if (op == u'@' && fOperandStack.size() < 2) return;
    if (String(u"+-*/^%@").find(op) != String::npos) {
      if (fOperandStack.size() < 2) throw EMathError("Invalid Equation");
      const Extended b = fOperandStack.back();
      const Extended a = fOperandStack[fOperandStack.size() - 2];
      Extended result = 0;
      switch (op) {
        case u'+':
          result = FloatChecked([&] { return a + b; });
          break;
        case u'-':
          result = FloatChecked([&] { return a - b; });
          break;
        case u'*':
          result = FloatChecked([&] { return a * b; });
          break;
        case u'/':
          if (b == 0) throw EMathError("Division by Zero");
          result = FloatChecked([&] { return a / b; });
          break;
        case u'^':
          result = FloatChecked([&] { return XtoY(a, b); });
          break;
        case u'@':
          if (b == 0) throw EZeroDivide();
          result = FloatChecked([&] { return XtoY(a, 1 / b); });
          break;
        default:  // '%': x percent of y
          result = FloatChecked([&] { return a * b / 100; });
          break;
      }
      fOperandStack.pop_back();
      fOperandStack.back() = CheckFinite(result);
      return;
    }
    // A pending prefix function works on the top operand; with none, on 0.
    const Extended result = ComputeFunction(op, TopOperand());
    if (fOperandStack.empty()) {
      PushOperand(result);
    } else {
      fOperandStack.back() = result;
    }
    ClearToggles();
  } catch (const std::exception& e) {
    ReportError(e);
  }
}

void TOrvCalcEngine::ApplyOperator(char16_t Op) {
  if (IsSign(Op) && ((fValue.empty() && fOperandStack.empty()) || SignFollows(fLastCh))) {
    AppendToEntry(Op);
    return;
  }
  const std::uint32_t errors = fErrorCount;
  Guarded([&] {
    CommitEntry();
    while (!fOperatorStack.empty() && !TakesPrecedence(Op, fOperatorStack.back())) EvaluateTop();
    PushOperator(Op);
    // An error met on the way stays on the display.
    if (errors == fErrorCount) ShowTopOperand();
  });
  if (Op == u'@') {
    AddHistory(u"x ^ 1/y", true);
  } else if (Op == u'^') {
    AddHistory(u"x ^ y", true);
  } else {
    AddHistory(String(1, Op), true);
  }
  ClearToggles();
  fLastCh = Op;
}

// ---- Brackets

void TOrvCalcEngine::InputLeftBracket() {
  // A lone minus before a bracket means -1 times the bracket.
  if (fValue == u"-") {
    InputDigit(1);
    ApplyOperator(u'*');
  } else if ((!fValue.empty() && fLastCh != u'=') || fLastCh == u')') {
    // A number or a bracket right before it multiplies the bracket: 2(3+4), (1+1)(2+2).
    ApplyOperator(u'*');
  }
  fValue.clear();
  PushOperator(u'(');
  ShowTopOperand();
  AddHistory(u"(", true);
  fLastCh = u'(';
}

void TOrvCalcEngine::InputRightBracket() {
  const std::uint32_t errors = fErrorCount;
  Guarded([&] {
    CommitEntry();
    while (!fOperatorStack.empty() && fOperatorStack.back() != u'(') EvaluateTop();
    if (!fOperatorStack.empty()) fOperatorStack.pop_back();
    if (errors == fErrorCount) ShowTopOperand();
  });
  AddHistory(u")", false);
  fLastCh = u')';
}

// ---- Results

void TOrvCalcEngine::DoResult() {
  Guarded([&] {
    CommitEntry();
    while (!fOperatorStack.empty()) EvaluateTop();
    if (fOperandStack.size() > 1) {
      fOperandStack.front() = fOperandStack.back();
      // Not resize(1): GCC 12 gives a false -Warray-bounds for it.
      fOperandStack.erase(fOperandStack.begin() + 1, fOperandStack.end());
    }
    if (!fOperandStack.empty()) {
      ShowValue(fOperandStack.back());
    } else if (fDisplayValue.find(u"Error!") == String::npos) {
      SetDisplay(u"0");
    }
    ClearToggles();
  });
}

void TOrvCalcEngine::DoEquals() {
  DoResult();
  AddHistory(u"=", true);
  AddHistory(fDisplayValue, false);
  fLastCh = u'=';
}

// ---- Percent

void TOrvCalcEngine::DoPercent() {
  if (fBinaryPercent) {
    ApplyOperator(u'%');
    ClearToggles();
    fLastCh = kBlank;
    return;
  }
  // Unary percent works at once; pending operators stay (200 + 10 % = is 220).
  Guarded([&] {
    Extended result = 0;
    if (!fValue.empty()) {
      const Extended percent = EntryValue();
      const String text = FormatValue(percent);
      if (fOperatorSameLine) {
        AddHistory(text + u"%", false);
      } else {
        AddHistory(text, false);
        AddHistory(u"%", false);
      }
      if (!fOperandStack.empty()) {
        const Extended top = fOperandStack.back();
        result = FloatChecked([&] { return top * percent / 100; });
      }
    } else {
      if (fOperandStack.size() >= 2) {
        const Extended b = fOperandStack.back();
        const Extended a = fOperandStack[fOperandStack.size() - 2];
        result = FloatChecked([&] { return b * a / 100; });
      }
      AddHistory(u"%", false);
    }
    ShowValue(CheckFinite(result));
    fValue.clear();
    PushOperand(result);
  });
}

// ---- Clearing

void TOrvCalcEngine::AllClear() {
  ClearToggles();
  ClearStacks();
  fValue.clear();
  SetDisplay(u"0");
  fLastError.clear();
  fLastCh = kBlank;
  ClearHistory();
}

void TOrvCalcEngine::ClearDisplay() {
  ClearToggles();
  fLastCh = kBlank;
  fValue.clear();
  SetDisplay(u"0");
}

}  // namespace numora
