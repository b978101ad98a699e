// Calculator engine: one-argument functions, toggles, angle unit, constants and memory.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <numbers>
#include <random>

#include "core/Error.h"
#include "core/FloatFaults.h"
#include "core/calculator/OrvKitCalcEngine.h"
#include "core/text/OrvKitConvert.h"
#include "core/math/OrvKitMath.h"

namespace numora {

namespace {

constexpr Extended kPi = std::numbers::pi_v<Extended>;
constexpr char16_t kBlank = u' ';
// Internal codes of functions that are never deferred.
constexpr char16_t kInvertCode = u'v';

// Aborts the computation by throwing EMathError with this message.
[[noreturn]] void Fail(const char* message) {
  throw EMathError(message);
}

// Example: 90 degrees gives pi/2, as does 100 gradians.
Extended ToRadians(Extended x, TOrvAngleMode mode) {
  switch (mode) {
    case amDegrees:
      return x * (kPi / 180);
    case amGradiants:
      return x * (kPi / 200);
    default:
      return x;
  }
}

Extended FromRadians(Extended x, TOrvAngleMode mode) {
  switch (mode) {
    case amDegrees:
      return x * (180 / kPi);
    case amGradiants:
      return x * (200 / kPi);
    default:
      return x;
  }
}

// Fails outside -1..1. For x = ±1 it returns ±pi/2 directly, and every other x goes through
// atan2(x, sqrt(1 - x*x)).
Extended ArcSin(Extended x) {
  if (std::fabs(x) > 1) Fail("Value must be <= 1");
  if (x == 0) return 0;
  const Extended rest = 1 - x * x;
  if (rest == 0) return x > 0 ? kPi / 2 : -kPi / 2;
  return std::atan2(x, std::sqrt(rest));
}

// For example, x = 1 gives 0, x = -1 gives pi and x = 0 gives pi/2.
Extended ArcCos(Extended x) {
  if (std::fabs(x) > 1) Fail("Value must be <= 1");
  if (x == 0) return kPi / 2;
  const Extended rest = 1 - x * x;
  if (rest == 0) return x > 0 ? 0 : kPi;
  return std::atan2(std::sqrt(rest), x);
}

// Non-positive input fails. Within 0.1 of 1, log1p keeps precision: 1.05 uses log1p(0.05) / ln 10.
Extended Log10(Extended x) {
  if (!FloatIsPositive(x)) Fail("Value must be > 0");
  if (std::fabs(x - 1) < 0.1L) return std::log1p(x - 1) / std::numbers::ln10_v<Extended>;
  return std::log10(x);
}

// Splits x into a whole power of two and a fractional rest. Example: x = 3.5 rounds to 4, giving
// 2^4 times 2^-0.5, about 11.31.
Extended TwoToX(Extended x) {
  const Extended whole = std::round(x);
  // Beyond this the power over- or underflows anyway; the clamp keeps the cast defined.
  const int exponent = static_cast<int>(std::clamp(whole, -100000.0L, 100000.0L));
  return std::ldexp(1.0L, exponent) * (std::expm1((x - whole) * std::numbers::ln2_v<Extended>) + 1);
}

// True for 0 and for negative whole numbers such as -2; -2.5 and positive integers give false.
bool IsNegativeIntegerOrZero(Extended x) {
  return x == 0 || (x < 0 && FloatIsZero(x - std::trunc(x)));
}

// Raises the argument above 10, collecting the product p of the values skipped, then applies the
// series at y - 0.5 and subtracts ln p. Example: x = 3 multiplies 3 through 10 and evaluates at
// 10.5.
Extended LnGammaPositive(Extended x) {
  Extended y = x;
  Extended p = 1;
  while (y <= 10) {
    p *= y;
    y += 1;
  }
  y -= 0.5L;
  const Extended f = 1 / y / y;  // y * y could overflow
  const Extended series =
      f * (f * (f * (f * 0.0005660478426014386L - 0.0007685928044064347L) + 0.002430554511376954L) -
           0.04166666666554424L);
  return y * (std::log(y) - 1 + series) + std::log(std::sqrt(2 * kPi)) - std::log(p);
}

// Fails at zero and at negative integers; positive x goes straight to LnGammaPositive.
Extended LnGamma(Extended x) {
  if (IsNegativeIntegerOrZero(x)) Fail("Not Defined for that Value");
  if (x >= 0) return LnGammaPositive(x);
  return std::log(kPi / std::sin(kPi * x)) - LnGammaPositive(1 - x);
}

// Taylor coefficients of 1/gamma(z) about 0, z^1 to z^26.
constexpr Extended kReciprocalGamma[26] = {
    1.0000000000000000L,  0.5772156649015329L,  -0.6558780715202538L, -0.0420026350340952L,
    0.1665386113822915L,  -0.0421977345555443L, -0.0096219715278770L, 0.0072189432466630L,
    -0.0011651675918591L, -0.0002152416741149L, 0.0001280502823882L,  -0.0000201348547807L,
    -0.0000012504934821L, 0.0000011330272320L,  -0.0000002056338417L, 0.0000000061160950L,
    0.0000000050020075L,  -0.0000000011812746L, 0.0000000001043427L,  0.0000000000077823L,
    -0.0000000000036968L, 0.0000000000005100L,  -0.0000000000000206L, -0.0000000000000054L,
    0.0000000000000014L,  0.0000000000000001L};

// Positive x is exp of ln gamma. Otherwise r starts as 1/gamma of the fractional part t, then each
// step down multiplies by the new t, since 1/gamma(t) = t/gamma(t+1). Example: x = -2.5 starts at
// t = -0.5, steps to -1.5 and -2.5, and returns 1/r.
Extended Gamma(Extended x) {
  if (IsNegativeIntegerOrZero(x)) Fail("Not Defined for that Value");
  if (x > 0) return std::exp(LnGammaPositive(x));
  Extended t = x - std::trunc(x);
  Extended r = 0;
  // Horner form of the sum of coefficient k times t^(k+1).
  for (int k = 25; k >= 0; --k) r = (r + kReciprocalGamma[k]) * t;
  while (t - 1 >= x) {
    t -= 1;
    // 1/gamma grows without bound as t falls; once it would overflow, gamma is below the
    // smallest extended value.
    if (std::fabs(r) > std::numeric_limits<Extended>::max() / std::fabs(t)) return 0;
    r *= t;
  }
  if (r == 0) Fail("Not Defined for that Value");
  return 1 / r;
}

// Paper-trail names by internal code; unknown codes give empty text. Upper and lower case of one
// letter are a function and its inverse.
const char16_t* FunctionName(char16_t code) {
  switch (code) {
    case u'S':
      return u"sin";
    case u's':
      return u"arcsin";
    case u'R':
      return u"sinh";
    case u'r':
      return u"arsinh";
    case u'C':
      return u"cos";
    case u'c':
      return u"arccos";
    case u'D':
      return u"cosh";
    case u'd':
      return u"arcosh";
    case u'T':
      return u"tan";
    case u't':
      return u"arctan";
    case u'U':
      return u"tanh";
    case u'u':
      return u"artanh";
    case u'L':
      return u"log";
    case u'l':
      return u"10^x";
    case u'N':
      return u"ln";
    case u'n':
      return u"e^x";
    case u'W':
      return u"log2";
    case u'w':
      return u"2^x";
    case u'Q':
      return u"sqrt";
    case u'q':
      return u"x^2";
    case u'a':
      return u"abs";
    case u'f':
      return u"floor";
    case u'i':
      return u"ceiling";
    case u'g':
      return u"sign";
    case u'G':
      return u"gamma";
    case u'A':
      return u"ln gamma";
    case kInvertCode:
      return u"1/x";
    default:
      return u"";
  }
}

}  // namespace

// Only the circular and arc functions convert angles; an unknown code returns X unchanged.
Extended TOrvCalcEngine::ComputeFunction(char16_t Code, Extended X) const {
  const TOrvAngleMode mode = fAngleMode;
  return CheckFinite(FloatChecked([&]() -> Extended {
    switch (Code) {
      case u'S':
        return std::sin(ToRadians(X, mode));
      case u'C':
        return std::cos(ToRadians(X, mode));
      case u'T': {
        const Extended angle = ToRadians(X, mode);
        // The negated comparison also rejects a NaN angle.
        if (!(std::fabs(angle) < 0x1p63L)) Fail("Angle Magnitude Too Large");
        return std::tan(angle);
      }
      case u's':
        return FromRadians(ArcSin(X), mode);
      case u'c':
        return FromRadians(ArcCos(X), mode);
      case u't':
        return FromRadians(std::atan(X), mode);
      case u'R':
        return std::sinh(X);
      case u'D':
        return std::cosh(X);
      case u'U':
        return std::tanh(X);
      case u'r':
        return std::asinh(X);
      case u'd':
        // acosh needs X >= 1, and atanh below needs |X| < 1, so ±1 fails instead of giving
        // infinity.
        if (X < 1) Fail("Not Defined for that Value");
        return std::acosh(X);
      case u'u':
        if (std::fabs(X) >= 1) Fail("Not Defined for that Value");
        return std::atanh(X);
      case u'L':
        return Log10(X);
      case u'l':
        return XtoY(10, X);
      case u'N':
        return std::log(X);
      case u'n':
        return std::exp(X);
      case u'W':
        return Log2Accurate(X);
      case u'w':
        return TwoToX(X);
      case u'Q':
        if (X < 0) Fail("Square Root of Negative");
        return std::sqrt(X);
      case u'q':
        return X * X;
      case u'a':
        return std::fabs(X);
      case u'f':
        return std::floor(X);
      case u'i':
        return std::ceil(X);
      case u'g':
        // Values FloatIsZero accepts give 0, so a tiny nonzero value can have sign 0.
        return FloatIsZero(X) ? 0 : (X < 0 ? -1 : 1);
      case u'G':
        return Gamma(X);
      case u'A':
        return LnGamma(X);
      case kInvertCode:
        if (X == 0) Fail("Division by Zero");
        return 1 / X;
      default:
        return X;
    }
  }));
}

// Example: DoSin with both toggles set yields 'r', arsinh.
char16_t TOrvCalcEngine::FunctionCodeOf(char16_t Plain, char16_t Inverse, char16_t Hyp,
                                        char16_t InvHyp) const {
  if (fInv && fHyp) return InvHyp;
  if (fHyp) return Hyp;
  if (fInv) return Inverse;
  return Plain;
}

// Takes the typed entry, echoing it to the paper trail, or else the top operand. It then runs
// Function, shows the result and pushes it. After success or failure alike, fLastCh is blanked and
// the toggles cleared.
void TOrvCalcEngine::RunFunctionNow(const String& Name, TNameLine NameLine,
                                    const std::function<Extended(Extended)>& Function) {
  try {
    Extended argument = 0;
    if (!fValue.empty()) {
      argument = EntryValue();
      AddHistoryValue(argument);
    } else {
      argument = TopOperand();
    }
    if (NameLine == TNameLine::Before) AddHistory(Name, false);
    const Extended result = Function(argument);
    if (NameLine != TNameLine::Before) AddHistory(Name, false);
    ShowValue(result);
    fValue.clear();
    // The argument stays below, so the result is the right operand of a pending operator.
    PushOperand(result);
  } catch (const std::exception& e) {
    // On error, After writes the name before the error report and AfterAlsoOnError after it;
    // Before has already written it.
    if (NameLine == TNameLine::After) AddHistory(Name, false);
    ReportError(e);
    if (NameLine == TNameLine::AfterAlsoOnError) AddHistory(Name, false);
  }
  fLastCh = kBlank;
  ClearToggles();
}

// Drops the typed entry, pushes the code as a pending operator, names it on the paper trail and
// shows the top operand.
void TOrvCalcEngine::DeferFunction(char16_t Code, bool ClearTogglesNow) {
  fValue.clear();
  PushOperator(Code);
  AddHistory(FunctionName(Code), false);
  ShowTopOperand();
  fLastCh = Code;  // a following + or - is the sign of the argument
  if (ClearTogglesNow) ClearToggles();
}

void TOrvCalcEngine::KeyFunction(char16_t Code, TNameLine NameLine, bool Deferrable,
                                 bool ClearTogglesWhenDeferred) {
  if (Deferrable && fPrefixFunctions) {
    DeferFunction(Code, ClearTogglesWhenDeferred);
    return;
  }
  RunFunctionNow(FunctionName(Code), NameLine,
                 [&](Extended x) { return ComputeFunction(Code, x); });
}

void TOrvCalcEngine::DoSin() {
  // A deferred trig key leaves Inv and Hyp set; run at once, RunFunctionNow clears them.
  KeyFunction(FunctionCodeOf(u'S', u's', u'R', u'r'), TNameLine::Before, true, false);
}

void TOrvCalcEngine::DoCos() {
  KeyFunction(FunctionCodeOf(u'C', u'c', u'D', u'd'), TNameLine::Before, true, false);
}

void TOrvCalcEngine::DoTan() {
  KeyFunction(FunctionCodeOf(u'T', u't', u'U', u'u'), TNameLine::Before, true, false);
}

// Inv picks 10^x; Hyp is ignored by this key.
void TOrvCalcEngine::DoLog() {
  KeyFunction(fInv ? u'l' : u'L', TNameLine::Before, true, false);
}

void TOrvCalcEngine::DoLN() {
  KeyFunction(fInv ? u'n' : u'N', TNameLine::Before, true, false);
}

void TOrvCalcEngine::DoLg2() {
  KeyFunction(fInv ? u'w' : u'W', TNameLine::Before, true, false);
}

void TOrvCalcEngine::DoSqRoot() {
  // Keyed after its argument, the inverse key is the square key.
  if (fInv && !fPrefixFunctions) {
    KeyFunction(u'q', TNameLine::AfterAlsoOnError, false, true);
  } else {
    // With prefix functions on, Inv makes this a deferred x^2 key.
    KeyFunction(fInv ? u'q' : u'Q', TNameLine::After, true, true);
  }
}

void TOrvCalcEngine::DoSquare() {
  // Always at once, also with prefix functions.
  if (fInv) {
    // Inv turns the square key into an immediate square root.
    KeyFunction(u'Q', TNameLine::After, false, true);
  } else {
    KeyFunction(u'q', TNameLine::AfterAlsoOnError, false, true);
  }
}

void TOrvCalcEngine::DoInvert() {
  KeyFunction(kInvertCode, TNameLine::AfterAlsoOnError, false, true);
}

void TOrvCalcEngine::DoAbs() {
  KeyFunction(u'a', TNameLine::AfterAlsoOnError, true, true);
}

void TOrvCalcEngine::DoFloor() {
  KeyFunction(u'f', TNameLine::AfterAlsoOnError, true, true);
}

void TOrvCalcEngine::DoCeiling() {
  KeyFunction(u'i', TNameLine::AfterAlsoOnError, true, true);
}

void TOrvCalcEngine::DoSign() {
  KeyFunction(u'g', TNameLine::AfterAlsoOnError, true, true);
}

void TOrvCalcEngine::DoGamma() {
  KeyFunction(u'G', TNameLine::AfterAlsoOnError, true, true);
}

void TOrvCalcEngine::DoLnGamma() {
  KeyFunction(u'A', TNameLine::AfterAlsoOnError, true, true);
}

void TOrvCalcEngine::DoRound(std::int32_t Places) {
  // Clamped so IntegerPower and RoundToDecimals get a bounded exponent.
  const int places = std::clamp<std::int32_t>(Places, -128, 127);
  ConvertOptions plain = CurrentConvertOptions();
  plain.BlankWhenZero = false;
  plain.ShowPlusSign = false;
  const String name = Places == 0 ? String(u"round") : u"round " + IntToText(Places, plain);
  RunFunctionNow(name, TNameLine::AfterAlsoOnError, [places](Extended x) {
    // Scaled beyond 2^63 the value has no digits left to round at that place.
    if (std::fabs(x) >= 0x1p63L / IntegerPower(10, places)) return x;
    return CheckFinite(FloatChecked([&] { return RoundToDecimals(x, places); }));
  });
}

// ---- Toggles and angle unit

void TOrvCalcEngine::DoInv() {
  fInv = !fInv;
  Fire(fInv ? fOnSetToggles : fOnClearToggles);
}

void TOrvCalcEngine::DoHyp() {
  fHyp = !fHyp;
  Fire(fHyp ? fOnSetToggles : fOnClearToggles);
}

void TOrvCalcEngine::SetAngleMode(TOrvAngleMode Mode) {
  // Unlike ToggleAngleMode, writes no paper line.
  if (Mode == fAngleMode) return;
  fAngleMode = Mode;
  Fire(fOnAngleModeChange);
}

void TOrvCalcEngine::ToggleAngleMode() {
  switch (fAngleMode) {
    case amDegrees:
      fAngleMode = amRadians;
      break;
    case amRadians:
      fAngleMode = fEnableGrads ? amGradiants : amDegrees;
      break;
    default:
      fAngleMode = amDegrees;
      break;
  }
  AddHistory(GetAngleModeStr(), false);
  Fire(fOnAngleModeChange);
}

String TOrvCalcEngine::GetAngleModeStr() const {
  switch (fAngleMode) {
    case amDegrees:
      return u"deg";
    case amGradiants:
      return u"gra";
    default:
      return u"rad";
  }
}

// ---- Constants

void TOrvCalcEngine::InputConstant(Extended Value) {
  // Shown first so fDisplayValue holds the formatted text for the paper line. Any typed entry is
  // then dropped and the constant pushed.
  ShowValue(Value);
  AddHistory(fDisplayValue, false);
  fValue.clear();
  PushOperand(Value);
  fLastCh = kBlank;
}

void TOrvCalcEngine::InputPi() {
  InputConstant(kPi);
}

void TOrvCalcEngine::InputNaturalConstant() {
  InputConstant(std::numbers::e_v<Extended>);
}

void TOrvCalcEngine::InputGamma() {
  InputConstant(std::numbers::egamma_v<Extended>);
}

void TOrvCalcEngine::InputGoldenRatio() {
  InputConstant(0.61803398874989484820L);
}

void TOrvCalcEngine::InputSpeedOfLight() {
  InputConstant(299792458.0L);
}

void TOrvCalcEngine::InputGravity() {
  InputConstant(9.80665L);
}

void TOrvCalcEngine::InputRandom() {
  // Reseeded from the clock each time; the counter keeps two presses within one tick apart.
  ++fRandomCount;
  std::seed_seq seed{static_cast<std::uint64_t>(
                         std::chrono::high_resolution_clock::now().time_since_epoch().count()),
                     fRandomCount};
  fRandom.seed(seed);
  // generate_canonical can return 1 after rounding; the check below keeps the value under 1.
  Extended value = std::generate_canonical<Extended, 64>(fRandom);
  if (!(value < 1)) value = std::nextafter(1.0L, 0.0L);
  InputConstant(value);
}

// ---- Memory

void TOrvCalcEngine::AddMemoryLine() {
  // Adds the memory value line after a memory key, and only when memory history is on.
  if (fMemoryHistory) AddHistory(u"[M: " + FormatValue(fMemory) + u" ]", false);
}

void TOrvCalcEngine::MemoryAddSigned(int Sign, const char16_t* PaperText) {
  // With an empty operand stack, memory stays as it is, but the paper line and memory event still
  // follow.
  DoResult();
  if (!fOperandStack.empty()) {
    const Extended top = fOperandStack.back();
    const Extended memory = fMemory;
    // If the checked sum throws, the assignment never happens and fMemory keeps its old value.
    Guarded([&] {
      fMemory = CheckFinite(FloatChecked([&] { return Sign > 0 ? memory + top : memory - top; }));
    });
  }
  ClearToggles();
  AddHistory(PaperText, false);
  AddMemoryLine();
  Fire(fOnMemoryChange);
}

void TOrvCalcEngine::MemoryAdd() {
  MemoryAddSigned(1, u"M+");
}

void TOrvCalcEngine::MemorySubtract() {
  MemoryAddSigned(-1, u"M-");
}

void TOrvCalcEngine::MemoryClear() {
  fMemory = 0;
  ClearToggles();
  AddHistory(u"MC", false);
  AddMemoryLine();
  Fire(fOnMemoryChange);
}

void TOrvCalcEngine::MemoryRecall() {
  // The memory becomes the new operand. No memory event fires, since the memory itself is
  // unchanged.
  ShowValue(fMemory);
  fValue.clear();
  PushOperand(fMemory);
  ClearToggles();
  AddHistory(u"MR", false);
  AddMemoryLine();
  fLastCh = kBlank;
}

void TOrvCalcEngine::SetMemory(Extended Value) {
  // A stored NaN or infinity would poison every later sum.
  fMemory = std::isfinite(Value) ? Value : 0;
  Fire(fOnMemoryChange);
}

String TOrvCalcEngine::GetMemoryContents() const {
  return FormatValue(fMemory);
}

}  // namespace numora
