#pragma once

#include "core/Types.h"
#include "core/calculator/OrvKitCalcEngine.h"

namespace numora {

// Typed arithmetic ("1500*12", "2,000 + 10%", "sqrt(2)/2") is turned into calculator keys and
// played into an engine with prefix functions on, so precedence, brackets, percent, functions
// and their messages are the engine's own.

// One function word (lower case) to its key; an unknown word gives the key ' ' and BadWord.
void FunctionCode(const String& Word, char16_t& Key, String& BadWord);

// Text to the key string. On an unknown word, Keys is empty and BadWord holds the word.
void TranslateExpression(const String& Text, String& BadWord, String& Keys);

// The full form. The engine's prefix flag, angle mode and memory are restored afterwards, so
// memory keys act only within the one evaluation. On failure the result is 0 and ErrorText
// holds the message ("Unknown Function - foo", "Division by Zero", ...); empty on success.
Extended EvaluateExpression(const String& Text, IOrvCalcEngine& Engine, Extended Memory,
                            TOrvAngleMode AngleMode, String& ErrorText);
// Memory 0, error text dropped.
Extended EvaluateExpression(const String& Text, IOrvCalcEngine& Engine, TOrvAngleMode AngleMode);
// Error text dropped.
Extended EvaluateExpression(const String& Text, IOrvCalcEngine& Engine, Extended Memory,
                            TOrvAngleMode AngleMode);
// A private engine with the defaults and unary percent (200+10% is 220), memory 0.
Extended EvaluateExpression(const String& Text, TOrvAngleMode AngleMode);

// A field's text: a plain number as the number readers take it, in the regional format
// ("(1,234.50)" is negative, "12%" is 12, "5-" is -5), else an expression evaluated as by
// EvaluateExpression. An exponent mark without its digits reads as neither ("2e" is refused).
Extended EvaluateFieldText(const String& Text, IOrvCalcEngine& Engine, Extended Memory,
                           TOrvAngleMode AngleMode, String& ErrorText);

}  // namespace numora
