/*
 * Turns typed arithmetic into a string of one-character calculator keys and plays them into an
 * engine. TranslateExpression lowercases the text, maps function words through kWords, passes
 * digits and operators through, and then inserts the multiplications that juxtaposition implies.
 * EvaluateExpression checks the numbers in that key string, clears the engine, plays each key
 * through PlayKey and reads the display. EngineStateGuard saves the engine's prefix flag, angle
 * mode and memory before the evaluation sets its own, and puts them back when it leaves.
 * EvaluateFieldText first tries the text as a plain number and falls back to the expression path.
 */
#include "core/calculator/OrvKitExpressions.h"

#include <exception>
#include <string_view>

#include "core/text/FormatSettings.h"
#include "core/text/NumberGrouping.h"
#include "core/text/OrvKitConvert.h"

namespace numora {

namespace {

// Pairs a word with the single key that stands for it in the key string; several spellings can
// share one key, as arccos and invcos both give 'c'.
struct WordKey {
  std::u16string_view Word;
  char16_t Key;
};

// Searched front to back by LookUp, so the first match wins; the word x gives the multiplication
// key, and the word e gives the same 'e' key that marks an exponent, which NumbersWellFormed
// accepts only after mantissa digits.
constexpr WordKey kWords[] = {
    {u"x", u'*'},         {u"pi", u'P'},        {u"sqrt", u'Q'},      {u"log", u'L'},
    {u"exp", u'E'},       {u"e", u'e'},         {u"ln", u'N'},        {u"lg2", u'W'},
    {u"cos", u'C'},       {u"sin", u'S'},       {u"tan", u'T'},       {u"arccos", u'c'},
    {u"invcos", u'c'},    {u"arcsin", u's'},    {u"invsin", u's'},    {u"arctan", u't'},
    {u"invtan", u't'},    {u"cosh", u'D'},      {u"hypcos", u'D'},    {u"sinh", u'R'},
    {u"hypsin", u'R'},    {u"tanh", u'U'},      {u"hyptan", u'U'},    {u"arcosh", u'd'},
    {u"invhypcos", u'd'}, {u"hypinvcos", u'd'}, {u"arsinh", u'r'},    {u"invhypsin", u'r'},
    {u"hypinvsin", u'r'}, {u"artanh", u'u'},    {u"invhyptan", u'u'}, {u"hypinvtan", u'u'},
    {u"abs", u'a'},       {u"floor", u'f'},     {u"ceil", u'i'},      {u"ceiling", u'i'},
    {u"sgn", u'g'},       {u"sign", u'g'},      {u"gamma", u'G'},     {u"lngamma", u'A'},
    {u"mc", u'K'},        {u"mr", u'k'},        {u"madd", u'M'},      {u"msub", u'm'},
    {u"rnd", u'Z'},
};

// Characters copied into the key string unchanged; each also ends any word being collected.
constexpr std::u16string_view kOperatorChars = u"%()*+-/=@^";
// Keys of words that call a function on what follows.
constexpr std::u16string_view kFunctionKeys = u"QLENWCSTcstDRUdruafigGA";
// Keys that put a value on the stack by themselves: pi, random, memory recall.
constexpr std::u16string_view kConstantKeys = u"PZk";

bool IsDigit(char16_t c) {
  return c >= u'0' && c <= u'9';
}

bool Contains(std::u16string_view set, char16_t c) {
  return set.find(c) != std::u16string_view::npos;
}

// Linear search of kWords. The space key serves as the not-found marker because
// TranslateExpression never puts a space into a word.
char16_t LookUp(const String& word) {
  for (const WordKey& entry : kWords) {
    if (entry.Word == word) return entry.Key;
  }
  return u' ';
}

// Adds the keys of one word; false (with BadWord set) when it is unknown.
bool FlushWord(String& word, String& keys, String& badWord) {
  // An empty word, as between two operators or two spaces, adds no key and is not an error.
  if (word.empty()) return true;
  // Copied before clearing so that word is empty again on every return, the failing ones included.
  const String whole = word;
  word.clear();
  if (const char16_t key = LookUp(whole); key != u' ') {
    keys.push_back(key);
    return true;
  }
  // x2 is times 2 and sin3 is sin 3; 2xpi is 2 times pi.
  if (IsDigit(whole.back())) {
    // Only the last character is split off: lg2 has already matched whole above, sin3 gives 'S'
    // then '3', and x2 gives '*' then '2'.
    const String rest = whole.substr(0, whole.size() - 1);
    if (!rest.empty()) {
      const char16_t key = LookUp(rest);
      if (key == u' ') {
        badWord = whole;
        return false;
      }
      keys.push_back(key);
    }
    keys.push_back(whole.back());
    return true;
  }
  // A leading x reads as multiplication followed by the rest, so xpi gives '*' then 'P'; an
  // unknown rest reports the whole word, so xfoo is named as xfoo.
  if (whole.front() == u'x') {
    const String rest = whole.substr(1);
    char16_t key = u' ';
    if (!rest.empty() && (key = LookUp(rest)) == u' ') {
      badWord = whole;
      return false;
    }
    keys.push_back(u'*');
    if (key != u' ') keys.push_back(key);
    return true;
  }
  badWord = whole;
  return false;
}

// Juxtaposition multiplies in both directions: a number, a closing bracket or a constant
// written directly before an opening bracket, a constant or a function (2(3+4), 2pi,
// (1+1)(2+2), 3sqrt(4)), and a number written directly after a closing bracket or a constant
// ((2+3)4, pi2).
String InsertImpliedMultiplication(const String& keys, char16_t decimalSeparator) {
  String result;
  // Capacity hint for about one inserted '*' per two keys; push_back still grows past it.
  result.reserve(keys.size() + keys.size() / 2);
  for (std::size_t i = 0; i < keys.size(); ++i) {
    if (i > 0) {
      const char16_t before = keys[i - 1];
      const char16_t key = keys[i];
      const bool numberKey = IsDigit(key) || key == decimalSeparator;
      const bool closesValue = before == u')' || Contains(kConstantKeys, before);
      const bool endsValue = IsDigit(before) || before == decimalSeparator || closesValue;
      const bool startsValue =
          key == u'(' || Contains(kConstantKeys, key) || Contains(kFunctionKeys, key);
      // Trace for (2+3)4P: the 4 after ')' is a number after a closing bracket, and the P after 4
      // is a constant after a number, so the result is (2+3)*4*P. The key 'e' is neither kind, so
      // 1e5 stays together.
      if ((endsValue && startsValue) || (closesValue && numberKey)) result.push_back(u'*');
    }
    result.push_back(keys[i]);
  }
  return result;
}

// Whether every number in the keys is well formed: digits with at most one decimal separator,
// and an exponent mark only between a mantissa and its (signed) digits. Anything else would
// read as a number it is not ("1..2" as 1.2, a lone "e" as 0).
bool NumbersWellFormed(const String& keys, char16_t decimalSeparator) {
  const std::size_t n = keys.size();
  // inMantissa is true while the current run of digits and separator belongs to one number;
  // seenSeparator records whether that number has used its separator.
  bool inMantissa = false;
  bool seenSeparator = false;
  for (std::size_t i = 0; i < n; ++i) {
    const char16_t key = keys[i];
    if (IsDigit(key)) {
      inMantissa = true;
      continue;
    }
    if (key == decimalSeparator) {
      // 1.2.3 fails here at the second separator; an operator in between, as in 1.2+3.4, resets
      // both flags at the bottom of the loop.
      if (seenSeparator) return false;
      seenSeparator = true;
      inMantissa = true;
      continue;
    }
    if (key == u'e') {
      // The mark must follow a digit, or a separator that follows a digit, so 2e5 and 2.e5 pass
      // while .e5 and a lone e fail.
      const bool mantissaDigits =
          i > 0 && (IsDigit(keys[i - 1]) ||
                    (keys[i - 1] == decimalSeparator && i > 1 && IsDigit(keys[i - 2])));
      if (!inMantissa || !mantissaDigits) return false;
      std::size_t j = i + 1;
      if (j < n && (keys[j] == u'+' || keys[j] == u'-')) ++j;
      if (j >= n || !IsDigit(keys[j])) return false;
      while (j < n && IsDigit(keys[j])) ++j;
      if (j < n && keys[j] == decimalSeparator) return false;
      // Trace for 1e-3: at the e, j skips the '-', finds 3 and runs past the digits, and i is set
      // so the loop resumes after the last exponent digit; 1e-3.5 fails because a separator
      // follows the exponent.
      i = j - 1;
      // The exponent ends the number, so a following operator and number start fresh.
      inMantissa = false;
      seenSeparator = false;
      continue;
    }
    inMantissa = false;
    seenSeparator = false;
  }
  return true;
}

// Flips only a flag that differs from the wanted state, so a second call with the same values
// changes nothing.
void SetToggles(IOrvCalcEngine& engine, bool inv, bool hyp) {
  if (engine.GetIsInv() != inv) engine.DoInv();
  if (engine.GetIsHyp() != hyp) engine.DoHyp();
}

// Plays one key. Toggles are set to exactly what the key needs: a trigonometric key keyed
// before its argument leaves them on for the next key.
void PlayKey(IOrvCalcEngine& engine, char16_t key, char16_t decimalSeparator,
             char16_t thousandSeparator) {
  // Digits and both separators are tested before the switch because the separators come from the
  // regional settings and cannot be case labels.
  if (IsDigit(key)) {
    engine.InputDigit(static_cast<TOrvZeroToNine>(key - u'0'));
    return;
  }
  if (key == decimalSeparator) {
    engine.InputDecimalSeparator();
    return;
  }
  if (key == thousandSeparator) {
    engine.InputThousandsSeparator();
    return;
  }
  switch (key) {
    case u'%':
      engine.DoPercent();
      break;
    case u'(':
      engine.InputLeftBracket();
      break;
    case u')':
      engine.InputRightBracket();
      break;
    case u'*':
      engine.DoMultiply();
      break;
    case u'+':
      engine.DoAdd();
      break;
    case u'-':
      engine.DoSubtract();
      break;
    case u'/':
      engine.DoDivide();
      break;
    case u'=':
      engine.DoEquals();
      break;
    // '@' plays power with the inverse toggle on, '^' with both toggles off; no word in kWords
    // maps to either, so they come only from those characters typed in the text.
    case u'@':
      SetToggles(engine, true, false);
      engine.DoPower();
      break;
    case u'^':
      SetToggles(engine, false, false);
      engine.DoPower();
      break;
    // The exponent mark of 1e5 is played as the engine's exponent entry.
    case u'e':
      engine.DoExp();
      break;
    case u'P':
      engine.InputPi();
      break;
    case u'Z':
      engine.InputRandom();
      break;
    case u'Q':
      SetToggles(engine, false, false);
      engine.DoSqRoot();
      break;
    case u'L':
      SetToggles(engine, false, false);
      engine.DoLog();
      break;
    // exp is played as the inverse of ln.
    case u'E':
      SetToggles(engine, true, false);
      engine.DoLN();
      break;
    case u'N':
      SetToggles(engine, false, false);
      engine.DoLN();
      break;
    case u'W':
      SetToggles(engine, false, false);
      engine.DoLg2();
      break;
    case u'C':
      SetToggles(engine, false, false);
      engine.DoCos();
      break;
    case u'S':
      SetToggles(engine, false, false);
      engine.DoSin();
      break;
    case u'T':
      SetToggles(engine, false, false);
      engine.DoTan();
      break;
    case u'c':
      SetToggles(engine, true, false);
      engine.DoCos();
      break;
    case u's':
      SetToggles(engine, true, false);
      engine.DoSin();
      break;
    case u't':
      SetToggles(engine, true, false);
      engine.DoTan();
      break;
    case u'D':
      SetToggles(engine, false, true);
      engine.DoCos();
      break;
    case u'R':
      SetToggles(engine, false, true);
      engine.DoSin();
      break;
    case u'U':
      SetToggles(engine, false, true);
      engine.DoTan();
      break;
    case u'd':
      SetToggles(engine, true, true);
      engine.DoCos();
      break;
    case u'r':
      SetToggles(engine, true, true);
      engine.DoSin();
      break;
    case u'u':
      SetToggles(engine, true, true);
      engine.DoTan();
      break;
    // These function and memory keys leave the toggles as an earlier key set them.
    case u'a':
      engine.DoAbs();
      break;
    case u'f':
      engine.DoFloor();
      break;
    case u'i':
      engine.DoCeiling();
      break;
    case u'g':
      engine.DoSign();
      break;
    case u'G':
      engine.DoGamma();
      break;
    case u'A':
      engine.DoLnGamma();
      break;
    case u'K':
      engine.MemoryClear();
      break;
    case u'k':
      engine.MemoryRecall();
      break;
    case u'M':
      engine.MemoryAdd();
      break;
    case u'm':
      engine.MemorySubtract();
      break;
    default:
      break;  // any other key is ignored
  }
}

// Puts the engine's prefix flag, angle mode and memory back on every path.
class EngineStateGuard {
 public:
  // Reads the three settings at construction, so it has to be built before EvaluateExpression
  // changes them.
  explicit EngineStateGuard(IOrvCalcEngine& engine)
      : fEngine(engine),
        fPrefix(engine.GetPrefixFunctions()),
        fAngleMode(engine.GetAngleMode()),
        fMemory(engine.GetMemoryValue()) {}
  // Restores prefix, angle mode and memory in that order; a throw from one skips the ones after
  // it.
  ~EngineStateGuard() {
    try {
      fEngine.SetPrefixFunctions(fPrefix);
      fEngine.SetAngleMode(fAngleMode);
      fEngine.SetMemory(fMemory);
    } catch (...) {
      // An event handler's failure must not escape a destructor.
    }
  }
  EngineStateGuard(const EngineStateGuard&) = delete;
  EngineStateGuard& operator=(const EngineStateGuard&) = delete;

 private:
  // Held by reference, so the guard must not outlive the engine it restores.
  IOrvCalcEngine& fEngine;
  bool fPrefix;
  TOrvAngleMode fAngleMode;
  Extended fMemory;
};

}  // namespace

// BadWord is written only for an unknown word and is otherwise left as the caller passed it.
void FunctionCode(const String& Word, char16_t& Key, String& BadWord) {
  Key = LookUp(Word);
  if (Key == u' ') BadWord = Word;
}

// Trace for 2sqrt(9): '2' goes straight to the keys, s-q-r-t collects a word, '(' flushes it as
// 'Q' and is added, then 9 and ')', giving 2Q(9), which the implied-multiplication pass turns into
// 2*Q(9).
void TranslateExpression(const String& Text, String& BadWord, String& Keys) {
  const FormatSettings& settings = GlobalFormatSettings();
  const String text = AnsiLowerText(TrimText(Text));
  Keys.clear();
  BadWord.clear();
  String word;
  for (const char16_t c : text) {
    bool known = true;
    // Spaces and control characters end a word and add no key.
    if (c <= u' ') {
      known = FlushWord(word, Keys, BadWord);
    } else if (c == settings.ThousandSeparator) {
      continue;  // 2,000 reads as 2000
    } else if (Contains(kOperatorChars, c) || c == settings.DecimalSeparator) {
      if (word == u"e" && (c == u'+' || c == u'-')) {
        Keys.push_back(u'e');  // the sign of an exponent, as in 1e-3
        word.clear();
      } else {
        known = FlushWord(word, Keys, BadWord);
      }
      if (known) Keys.push_back(c);
    } else if (IsDigit(c) && word.empty()) {
      Keys.push_back(c);
    } else if (IsDigit(c) && word == u"e") {
      Keys.push_back(u'e');  // 1e5
      Keys.push_back(c);
      word.clear();
    } else {
      word.push_back(c);
    }
    // The first unknown word ends the scan, so callers see an empty key string with BadWord set.
    if (!known) {
      Keys.clear();
      return;
    }
  }
  // A word still pending at the end of the text is flushed here.
  if (!FlushWord(word, Keys, BadWord)) {
    Keys.clear();
    return;
  }
  Keys = InsertImpliedMultiplication(Keys, settings.DecimalSeparator);
}

Extended EvaluateExpression(const String& Text, IOrvCalcEngine& Engine, Extended Memory,
                            TOrvAngleMode AngleMode, String& ErrorText) {
  // Cleared first so that every return path reports only this call's error.
  ErrorText.clear();
  try {
    // Built inside the try, so the engine is restored on both early returns below and as the try
    // block unwinds, before the catch handler runs.
    EngineStateGuard guard(Engine);
    Engine.SetMemory(Memory);
    Engine.SetAngleMode(AngleMode);
    // The translated keys put each function before its argument, as in Q(4) for sqrt(4).
    Engine.SetPrefixFunctions(true);
    String badWord;
    String keys;
    TranslateExpression(Text, badWord, keys);
    if (!badWord.empty()) {
      ErrorText = u"Unknown Function - " + badWord;
      return 0;
    }
    const char16_t decimalSeparator = GlobalFormatSettings().DecimalSeparator;
    const char16_t thousandSeparator = GlobalFormatSettings().ThousandSeparator;
    if (!NumbersWellFormed(keys, decimalSeparator)) {
      ErrorText = u"Invalid Equation";
      return 0;
    }
    // Cleared only after both checks pass, so a rejected text leaves the display as it was.
    Engine.AllClear();
    // The first error ends the evaluation: later keys would only hide it behind a number.
    for (const char16_t key : keys) {
      PlayKey(Engine, key, decimalSeparator, thousandSeparator);
      if (!Engine.GetLastError().empty()) break;
    }
    // Played only when no key raised an error, so a key's message is not replaced by one from
    // equals.
    if (Engine.GetLastError().empty()) Engine.DoEquals();
    ErrorText = Engine.GetLastError();
    return ErrorText.empty() ? Engine.GetDisplayValue() : 0;
  } catch (const std::exception& e) {
    // A message already set is kept; otherwise the exception's text, converted from UTF-8, becomes
    // the message.
    if (ErrorText.empty()) ErrorText = FromUtf8(e.what());
    return 0;
  }
}

Extended EvaluateExpression(const String& Text, IOrvCalcEngine& Engine, TOrvAngleMode AngleMode) {
  String ignored;
  return EvaluateExpression(Text, Engine, 0, AngleMode, ignored);
}

Extended EvaluateExpression(const String& Text, IOrvCalcEngine& Engine, Extended Memory,
                            TOrvAngleMode AngleMode) {
  String ignored;
  return EvaluateExpression(Text, Engine, Memory, AngleMode, ignored);
}

Extended EvaluateFieldText(const String& Text, IOrvCalcEngine& Engine, Extended Memory,
                           TOrvAngleMode AngleMode, String& ErrorText) {
  ErrorText.clear();
  // A text that MisplacedGrouping rejects is refused with the message it returns, before either
  // reading is tried.
  if (std::optional<String> misplaced = MisplacedGrouping(Text)) {
    ErrorText = std::move(*misplaced);
    return 0;
  }
  String t = TrimText(Text);
  while (!t.empty() && (t.back() == u'+' || t.back() == u'-')) t.pop_back();
  // Trace for 2e-: stripped to 2e, so the plain reading is skipped; the expression path gives the
  // keys 2e-, which NumbersWellFormed refuses as Invalid Equation.
  const bool unfinishedExponent = !t.empty() && (t.back() == u'e' || t.back() == u'E');
  if (!unfinishedExponent) {
    Extended value = 0;
    try {
      // A reader exception means the text is not a plain number, and it falls through to the
      // expression path as a false return does.
      if (ParseFloatText(Text, value)) return value;
    } catch (const std::exception&) {
      // Not a plain number: an expression, perhaps.
    }
  }
  return EvaluateExpression(Text, Engine, Memory, AngleMode, ErrorText);
}

Extended EvaluateExpression(const String& Text, TOrvAngleMode AngleMode) {
  // Each call builds its own engine, so nothing carries over between calls.
  TOrvCalcEngine engine;
  engine.SetBinaryPercent(false);
  String ignored;
  return EvaluateExpression(Text, engine, 0, AngleMode, ignored);
}

}  // namespace numora
