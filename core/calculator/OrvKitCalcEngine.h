/*
 * Declares a calculator driven one key at a time. IOrvCalcEngine lists one call per key, setting
 * and readout. TOrvCalcEngine implements it over a typed entry string, an operand stack and an
 * operator stack. A function key either evaluates at once or, with prefix functions on, pushes its
 * code as a pending operator. At once, it works on the typed entry, or on the top operand when
 * nothing is typed, and pushes the result. Results are formatted by FormatValue under the number
 * options and become the display text, and many keys also append lines to the paper trail. Changes
 * are reported through optional notify events, which receive the engine itself.
 */
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <random>
#include <vector>

#include "core/Types.h"

namespace numora {

// Angle unit for the circular functions and their inverses only. amDegrees converts with 180 units
// per pi radians, amGradiants with 200, and amRadians passes values unchanged. Hyperbolic
// functions ignore it.
enum class TOrvAngleMode : std::uint8_t { amDegrees, amRadians, amGradiants };
using enum TOrvAngleMode;

// A digit key, 0 to 9; other values are ignored.
using TOrvZeroToNine = std::uint8_t;
using TOrvFloatVector = std::vector<Extended>;

class IOrvCalcEngine;
// Notify events get the engine as sender.
using TOrvCalcNotifyEvent = std::function<void(IOrvCalcEngine& Sender)>;

// The pocket-calculator engine: keys go in as calls, display text, value, memory and a paper
// trail come out. Shared ownership: hold it as std::shared_ptr<IOrvCalcEngine>
// (CreateCalcEngine) or as the object. No operation that evaluates lets an exception out:
// the engine shows "Error!" and keeps the message in GetLastError().
class IOrvCalcEngine {
 public:
  // Virtual, so an engine released through the interface pointer from CreateCalcEngine runs the
  // TOrvCalcEngine destructor.
  virtual ~IOrvCalcEngine() = default;

  virtual String GetDisplayStr() const = 0;
  // The entry as a number when one is being typed, else the top operand, else 0.
  virtual Extended GetDisplayValue() = 0;
  virtual String GetLastError() const = 0;

  virtual void InputDigit(TOrvZeroToNine Digit) = 0;
  virtual void InputDecimalSeparator() = 0;
  virtual void InputThousandsSeparator() = 0;
  virtual void InputString(const String& Value) = 0;
  virtual void InputValue(Extended Value) = 0;
  virtual void InputBackspace() = 0;
  virtual void InputPi() = 0;
  virtual void InputNaturalConstant() = 0;
  virtual void InputGamma() = 0;  // Euler's constant
  virtual void InputGoldenRatio() = 0;
  virtual void InputSpeedOfLight() = 0;
  virtual void InputGravity() = 0;
  virtual void InputRandom() = 0;
  virtual void InputLeftBracket() = 0;
  virtual void InputRightBracket() = 0;

  // MemoryAdd and MemorySubtract call this first, so memory takes the finished result rather than
  // a half-done calculation.
  virtual void DoResult() = 0;  // completes the calculation without paper lines
  virtual void DoEquals() = 0;
  virtual void DoAdd() = 0;
  virtual void DoSubtract() = 0;
  virtual void DoMultiply() = 0;
  virtual void DoDivide() = 0;
  virtual void DoSquare() = 0;
  virtual void DoInvert() = 0;
  virtual void DoSqRoot() = 0;
  virtual void DoPower() = 0;  // x ^ y, or the y-th root with the inverse toggle
  virtual void DoChangeSign() = 0;
  virtual void DoLog() = 0;
  virtual void DoLN() = 0;
  virtual void DoSin() = 0;
  virtual void DoCos() = 0;
  virtual void DoTan() = 0;
  virtual void DoInv() = 0;
  virtual void DoHyp() = 0;
  virtual void DoPercent() = 0;
  virtual void DoLg2() = 0;
  virtual void DoExp() = 0;  // starts the exponent of the entry
  virtual void DoAbs() = 0;
  virtual void DoFloor() = 0;
  virtual void DoCeiling() = 0;
  virtual void DoSign() = 0;
  // Places is clamped to -128..127 before rounding. The paper trail gets "round" for 0, otherwise
  // "round" and the number. A value whose magnitude reaches 2^63 divided by 10^Places comes back
  // unrounded.
  virtual void DoRound(std::int32_t Places) = 0;
  virtual void DoGamma() = 0;
  virtual void DoLnGamma() = 0;

  virtual void AllClear() = 0;
  virtual void ClearDisplay() = 0;

  virtual void MemoryClear() = 0;
  virtual void MemoryAdd() = 0;
  virtual void MemorySubtract() = 0;
  virtual void MemoryRecall() = 0;
  // Stores 0 in place of NaN or infinity and fires the memory event, but writes no paper line,
  // unlike the memory keys.
  virtual void SetMemory(Extended Value) = 0;
  // The memory as text, formatted like the display, including the cut to the maximum display
  // length.
  virtual String GetMemoryContents() const = 0;
  virtual Extended GetMemoryValue() const = 0;

  // Fires the angle-mode event only when the mode really changes, and writes no paper line.
  virtual void SetAngleMode(TOrvAngleMode Mode) = 0;
  virtual TOrvAngleMode GetAngleMode() const = 0;
  // Cycles degrees to radians, radians to gradians when grads are enabled (else to degrees), and
  // gradians back to degrees. It writes the new unit's short name to the paper trail and always
  // fires the angle-mode event. Example: from radians with grads off the next mode is degrees.
  virtual void ToggleAngleMode() = 0;
  virtual String GetAngleModeStr() const = 0;  // "deg", "rad", "gra"
  // Only sets the flag: a current gradian mode stays until the next toggle, which then moves to
  // degrees.
  virtual void SetEnableGrads(bool Value) = 0;
  virtual bool GetEnableGrads() const = 0;

  // Does nothing on an equal value. Otherwise it redisplays the current display value with the new
  // count and fires the decimal-places event. Counts above 18 are stored but formatted with 18.
  virtual void SetDecimalPlaces(std::uint8_t Value) = 0;
  virtual std::uint8_t GetDecimalPlaces() const = 0;

  virtual void SetBinaryPercent(bool Value) = 0;
  virtual bool GetBinaryPercent() const = 0;
  virtual void SetThousandsSeparators(bool Value) = 0;
  virtual bool GetThousandsSeparators() const = 0;
  virtual void SetLakhFormatting(bool Value) = 0;
  virtual bool GetLakhFormatting() const = 0;
  virtual void SetTrimTrailingZeroes(bool Value) = 0;
  virtual bool GetTrimTrailingZeroes() const = 0;
  // When on, the function keys except square, 1/x and round push their code as a pending operator
  // instead of evaluating, and the toggles then decide which code is pushed.
  virtual void SetPrefixFunctions(bool Value) = 0;
  virtual bool GetPrefixFunctions() const = 0;
  virtual void SetPrecedence(bool Value) = 0;
  virtual bool GetPrecedence() const = 0;
  virtual void SetMemoryHistory(bool Value) = 0;
  virtual bool GetMemoryHistory() const = 0;
  // When on, an operator's paper text is held back and written at the start of the next line,
  // joined by a space. A second operator text before that line replaces the first.
  virtual void SetOperatorSameLine(bool Value) = 0;
  virtual bool GetOperatorSameLine() const = 0;

  // With SciUsage on, FormatValue writes exponent form. The exception is when SciRange is also on
  // and the value is zero or its magnitude lies strictly between SciMin and SciMax.
  virtual Extended GetSciMax() const = 0;
  virtual Extended GetSciMin() const = 0;
  virtual bool GetSciRange() const = 0;
  virtual bool GetSciUsage() const = 0;
  virtual void SetSciMax(Extended Value) = 0;
  virtual void SetSciMin(Extended Value) = 0;
  virtual void SetSciRange(bool Value) = 0;
  virtual void SetSciUsage(bool Value) = 0;

  // Paper trail, oldest line first.
  virtual void ClearHistory() = 0;
  virtual void HistoryStart() = 0;
  virtual String GetNextHistoryEntry() = 0;                       // empty at the end
  virtual String GetHistoryEntry(std::uint16_t Index) const = 0;  // empty when out of range
  virtual String GetLastHistoryEntry() const = 0;
  virtual std::int32_t GetHistoryLength() const = 0;
  virtual std::int32_t GetHistoryPosition() const = 0;
  // Any value is accepted. GetNextHistoryEntry returns empty text and leaves the position alone
  // whenever position + 1 falls outside the trail.
  virtual void SetHistoryPosition(std::int32_t Value) = 0;
  // Appends a dashed separator line. It is not an operator line, so a held operator text is joined
  // in front of it.
  virtual void PaperLine() = 0;

  // FormatValue cuts its text to this many characters; being a byte, the limit is at most 255.
  virtual std::uint8_t GetMaxDisplayLength() const = 0;
  virtual void SetMaxDisplayLength(std::uint8_t Value) = 0;

  // Toggle states. DoInv and DoHyp flip them and fire the set-toggles or clear-toggles event
  // according to the new state.
  virtual bool GetIsHyp() const = 0;
  virtual bool GetIsInv() const = 0;

  // Handlers are stored by value. Each getter returns a reference to the stored handler, which
  // stays valid only until that handler is set again.
  virtual void SetOnClearToggles(TOrvCalcNotifyEvent Handler) = 0;
  virtual const TOrvCalcNotifyEvent& GetOnClearToggles() const = 0;
  virtual void SetOnSetToggles(TOrvCalcNotifyEvent Handler) = 0;
  virtual const TOrvCalcNotifyEvent& GetOnSetToggles() const = 0;
  virtual void SetOnHistoryChange(TOrvCalcNotifyEvent Handler) = 0;
  virtual const TOrvCalcNotifyEvent& GetOnHistoryChange() const = 0;
  virtual void SetOnDisplayChange(TOrvCalcNotifyEvent Handler) = 0;
  virtual const TOrvCalcNotifyEvent& GetOnDisplayChange() const = 0;
  virtual void SetOnError(TOrvCalcNotifyEvent Handler) = 0;
  virtual const TOrvCalcNotifyEvent& GetOnError() const = 0;
  virtual void SetOnMemoryChange(TOrvCalcNotifyEvent Handler) = 0;
  virtual const TOrvCalcNotifyEvent& GetOnMemoryChange() const = 0;
  virtual void SetOnDecimalPlacesChange(TOrvCalcNotifyEvent Handler) = 0;
  virtual const TOrvCalcNotifyEvent& GetOnDecimalPlacesChange() const = 0;
  virtual void SetOnAngleModeChange(TOrvCalcNotifyEvent Handler) = 0;
  virtual const TOrvCalcNotifyEvent& GetOnAngleModeChange() const = 0;
};

// The private helpers share the entry, the two stacks and the paper trail. The order of steps
// inside a key handler (display, paper line, push, toggles) decides what listeners see when each
// event fires.
class TOrvCalcEngine final : public IOrvCalcEngine {
 public:
  TOrvCalcEngine();
  // Copying is disabled; share one engine through the pointer from CreateCalcEngine instead.
  TOrvCalcEngine(const TOrvCalcEngine&) = delete;
  TOrvCalcEngine& operator=(const TOrvCalcEngine&) = delete;

  // A number as display text under the current options (also used for paper lines).
  String FormatValue(Extended Value) const;

  String GetDisplayStr() const override;
  Extended GetDisplayValue() override;
  String GetLastError() const override;

  void InputDigit(TOrvZeroToNine Digit) override;
  void InputDecimalSeparator() override;
  void InputThousandsSeparator() override;
  void InputString(const String& Value) override;
  void InputValue(Extended Value) override;
  void InputBackspace() override;
  void InputPi() override;
  void InputNaturalConstant() override;
  void InputGamma() override;
  void InputGoldenRatio() override;
  void InputSpeedOfLight() override;
  void InputGravity() override;
  void InputRandom() override;
  void InputLeftBracket() override;
  void InputRightBracket() override;

  void DoResult() override;
  void DoEquals() override;
  void DoAdd() override;
  void DoSubtract() override;
  void DoMultiply() override;
  void DoDivide() override;
  void DoSquare() override;
  void DoInvert() override;
  void DoSqRoot() override;
  void DoPower() override;
  void DoChangeSign() override;
  void DoLog() override;
  void DoLN() override;
  void DoSin() override;
  void DoCos() override;
  void DoTan() override;
  void DoInv() override;
  void DoHyp() override;
  void DoPercent() override;
  void DoLg2() override;
  void DoExp() override;
  void DoAbs() override;
  void DoFloor() override;
  void DoCeiling() override;
  void DoSign() override;
  void DoRound(std::int32_t Places) override;
  void DoGamma() override;
  void DoLnGamma() override;

  void AllClear() override;
  void ClearDisplay() override;

  void MemoryClear() override;
  void MemoryAdd() override;
  void MemorySubtract() override;
  void MemoryRecall() override;
  void SetMemory(Extended Value) override;
  String GetMemoryContents() const override;
  Extended GetMemoryValue() const override { return fMemory; }

  void SetAngleMode(TOrvAngleMode Mode) override;
  TOrvAngleMode GetAngleMode() const override { return fAngleMode; }
  void ToggleAngleMode() override;
  String GetAngleModeStr() const override;
  void SetEnableGrads(bool Value) override { fEnableGrads = Value; }
  bool GetEnableGrads() const override { return fEnableGrads; }

  void SetDecimalPlaces(std::uint8_t Value) override;
  std::uint8_t GetDecimalPlaces() const override { return fDecimals; }

  void SetBinaryPercent(bool Value) override { fBinaryPercent = Value; }
  bool GetBinaryPercent() const override { return fBinaryPercent; }
  void SetThousandsSeparators(bool Value) override { fThouSep = Value; }
  bool GetThousandsSeparators() const override { return fThouSep; }
  void SetLakhFormatting(bool Value) override { fLakhFormatting = Value; }
  bool GetLakhFormatting() const override { return fLakhFormatting; }
  void SetTrimTrailingZeroes(bool Value) override { fTrimTrailingZeroes = Value; }
  bool GetTrimTrailingZeroes() const override { return fTrimTrailingZeroes; }
  void SetPrefixFunctions(bool Value) override { fPrefixFunctions = Value; }
  bool GetPrefixFunctions() const override { return fPrefixFunctions; }
  void SetPrecedence(bool Value) override { fPrecedence = Value; }
  bool GetPrecedence() const override { return fPrecedence; }
  void SetMemoryHistory(bool Value) override { fMemoryHistory = Value; }
  bool GetMemoryHistory() const override { return fMemoryHistory; }
  void SetOperatorSameLine(bool Value) override { fOperatorSameLine = Value; }
  bool GetOperatorSameLine() const override { return fOperatorSameLine; }

  Extended GetSciMax() const override { return fSciMax; }
  Extended GetSciMin() const override { return fSciMin; }
  bool GetSciRange() const override { return fSciRange; }
  bool GetSciUsage() const override { return fSciUsage; }
  void SetSciMax(Extended Value) override { fSciMax = Value; }
  void SetSciMin(Extended Value) override { fSciMin = Value; }
  void SetSciRange(bool Value) override { fSciRange = Value; }
  void SetSciUsage(bool Value) override { fSciUsage = Value; }

  void ClearHistory() override;
  void HistoryStart() override { fLastHistoryAccess = -1; }
  String GetNextHistoryEntry() override;
  String GetHistoryEntry(std::uint16_t Index) const override;
  String GetLastHistoryEntry() const override;
  std::int32_t GetHistoryLength() const override;
  std::int32_t GetHistoryPosition() const override { return fLastHistoryAccess; }
  void SetHistoryPosition(std::int32_t Value) override { fLastHistoryAccess = Value; }
  void PaperLine() override;

  std::uint8_t GetMaxDisplayLength() const override { return fMaxCharLen; }
  void SetMaxDisplayLength(std::uint8_t Value) override { fMaxCharLen = Value; }

  bool GetIsHyp() const override { return fHyp; }
  bool GetIsInv() const override { return fInv; }

  void SetOnClearToggles(TOrvCalcNotifyEvent H) override { fOnClearToggles = std::move(H); }
  const TOrvCalcNotifyEvent& GetOnClearToggles() const override { return fOnClearToggles; }
  void SetOnSetToggles(TOrvCalcNotifyEvent H) override { fOnSetToggles = std::move(H); }
  const TOrvCalcNotifyEvent& GetOnSetToggles() const override { return fOnSetToggles; }
  void SetOnHistoryChange(TOrvCalcNotifyEvent H) override { fOnHistory = std::move(H); }
  const TOrvCalcNotifyEvent& GetOnHistoryChange() const override { return fOnHistory; }
  void SetOnDisplayChange(TOrvCalcNotifyEvent H) override { fOnDisplay = std::move(H); }
  const TOrvCalcNotifyEvent& GetOnDisplayChange() const override { return fOnDisplay; }
  void SetOnError(TOrvCalcNotifyEvent H) override { fOnError = std::move(H); }
  const TOrvCalcNotifyEvent& GetOnError() const override { return fOnError; }
  void SetOnMemoryChange(TOrvCalcNotifyEvent H) override { fOnMemoryChange = std::move(H); }
  const TOrvCalcNotifyEvent& GetOnMemoryChange() const override { return fOnMemoryChange; }
  void SetOnDecimalPlacesChange(TOrvCalcNotifyEvent H) override {
    fOnDecimalPlacesChange = std::move(H);
  }
  const TOrvCalcNotifyEvent& GetOnDecimalPlacesChange() const override {
    return fOnDecimalPlacesChange;
  }
  void SetOnAngleModeChange(TOrvCalcNotifyEvent H) override { fOnAngleModeChange = std::move(H); }
  const TOrvCalcNotifyEvent& GetOnAngleModeChange() const override { return fOnAngleModeChange; }

 private:
  // When a one-argument function writes its name to the paper trail.
  enum class TNameLine : std::uint8_t {
    Before,           // before computing
    After,            // after a result; on an error before the error line
    AfterAlsoOnError  // after a result, or after the error line
  };

  void Fire(const TOrvCalcNotifyEvent& Event);
  void Guarded(const std::function<void()>& Action);
  void SetDisplay(const String& Text);
  void ShowEntry();
  void ShowValue(Extended Value);
  void ShowTopOperand();
  void PushOperand(Extended Value);
  void PushOperator(char16_t Code);
  // A function key with nothing typed and nothing stacked therefore works on 0.
  Extended TopOperand() const { return fOperandStack.empty() ? 0 : fOperandStack.back(); }
  void ClearStacks();
  void AppendToEntry(char16_t Ch);
  Extended EntryValue() const;
  void CommitEntry();
  void ClearToggles();
  bool TakesPrecedence(char16_t New, char16_t Top) const;
  void EvaluateTop();
  void ApplyOperator(char16_t Op);
  void AddHistory(const String& Text, bool OperatorLine);
  void AddHistoryValue(Extended Value);
  void AddMemoryLine();
  void ReportError(const std::exception& E);
  void ReportError(const String& Message);
  void InputConstant(Extended Value);
  Extended ComputeFunction(char16_t Code, Extended X) const;
  // Picks one of four codes by the Inv and Hyp toggles; with both set, InvHyp wins over the
  // single-toggle codes.
  char16_t FunctionCodeOf(char16_t Plain, char16_t Inverse, char16_t Hyp, char16_t InvHyp) const;
  // Deferrable matters only with prefix functions on. ClearTogglesWhenDeferred chooses whether Inv
  // and Hyp survive a deferred key.
  void KeyFunction(char16_t Code, TNameLine NameLine, bool Deferrable,
                   bool ClearTogglesWhenDeferred);
  // Name is the paper-trail text for the function; NameLine decides whether it is written before
  // or after the result.
  void RunFunctionNow(const String& Name, TNameLine NameLine,
                      const std::function<Extended(Extended)>& Function);
  void DeferFunction(char16_t Code, bool ClearTogglesNow);
  // Sign > 0 adds the top operand to memory, otherwise subtracts it; PaperText is the line written
  // afterwards.
  void MemoryAddSigned(int Sign, const char16_t* PaperText);

  // The entry being typed, as text. Empty means nothing is typed, and functions then take the top
  // operand instead.
  String fValue;
  // The current display text. InputConstant copies it to the paper trail, so it must be set before
  // that line is written.
  String fDisplayValue = u"0";
  String fLastError;
  // Blank after a finished value or function; holds the pending function's code after a deferred
  // one.
  char16_t fLastCh = u' ';
  TOrvAngleMode fAngleMode = amRadians;
  bool fInv = false;
  bool fHyp = false;
  // Kept finite: SetMemory stores 0 for NaN or infinity, and the memory keys store only a checked
  // sum.
  Extended fMemory = 0;
  // The top is back(). A function result is pushed above its argument, so the argument remains
  // underneath.
  TOrvFloatVector fOperandStack;
  // Holds operator codes and the letter codes of deferred functions alike.
  std::vector<char16_t> fOperatorStack;
  bool fSciUsage = false;
  bool fSciRange = false;
  // Defaults for the fixed range. Since the bounds are strict, 0.0001 and 1000000 themselves are
  // written in exponent form when SciRange applies.
  Extended fSciMin = 0.0001L;
  Extended fSciMax = 1000000.0L;
  std::uint8_t fDecimals = 4;
  bool fThouSep = true;
  bool fBinaryPercent = true;
  bool fLakhFormatting = false;
  bool fPrefixFunctions = false;
  bool fPrecedence = true;
  bool fMemoryHistory = false;
  bool fTrimTrailingZeroes = false;
  // Paper trail lines, oldest first. fLastHistoryAccess below is the index of the last line read,
  // -1 before any.
  std::vector<String> fHistoryStack;
  std::int32_t fLastHistoryAccess = -1;
  // Default cut length for formatted text.
  std::uint8_t fMaxCharLen = 26;
  bool fEnableGrads = false;
  TOrvCalcNotifyEvent fOnClearToggles;
  TOrvCalcNotifyEvent fOnSetToggles;
  TOrvCalcNotifyEvent fOnHistory;
  TOrvCalcNotifyEvent fOnDisplay;
  TOrvCalcNotifyEvent fOnError;
  TOrvCalcNotifyEvent fOnMemoryChange;
  TOrvCalcNotifyEvent fOnDecimalPlacesChange;
  TOrvCalcNotifyEvent fOnAngleModeChange;
  // Operator text held for the next paper line in same-line mode; ClearHistory empties it as well.
  String fHistoryHold;
  bool fOperatorSameLine = false;
  // Reseeded on each InputRandom from the clock and fRandomCount.
  std::mt19937_64 fRandom;
  std::uint64_t fRandomCount = 0;
  std::uint32_t fErrorCount = 0;  // tells a caller that an error was met during one key
};

// A new engine with the default options, held through the interface.
std::shared_ptr<IOrvCalcEngine> CreateCalcEngine();

}  // namespace numora
