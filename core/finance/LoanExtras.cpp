/*
 * Decides which extra payments fall due at a period, reads typed extra amounts and periods, and
 * recomputes a level payment after an extra. At adds the recurring amount on its periods to every
 * one-off at the same period. The readers throw conversion errors for bad text and Error for a
 * negative amount. RecomputedPayment uses the closed annuity formula, written to stay in range at
 * large and tiny rates.
 */
#include "core/finance/LoanExtras.h"

#include <algorithm>
#include <cmath>

#include "core/Error.h"
#include "core/math/OrvKitMath.h"
#include "core/text/FieldText.h"
#include "core/text/OrvKitConvert.h"

namespace numora {

bool LoanExtras::Any() const {
  // Entries with an amount of zero or less do not count as extras.
  if (amount > 0) return true;
  return std::any_of(oneOff.begin(), oneOff.end(),
                     [](const OneOffExtra& e) { return e.amount > 0; });
}

double LoanExtras::At(int period) const {
  double sum = 0;
  // A step below 1 is treated as 1 so the modulo never divides by zero. Starting at 3 with every
  // 2, the extra falls at periods 3, 5, 7 and so on.
  const int step = std::max(every, 1);
  if (amount > 0 && period >= from && (period - from) % step == 0) sum += amount;
  for (const OneOffExtra& e : oneOff) {
    // One-off extras at the same period add up, and they add on top of the recurring amount.
    if (e.period == period) sum += e.amount;
  }
  return sum;
}

bool LoanExtras::OneOffAt(int period) const {
  return std::any_of(oneOff.begin(), oneOff.end(),
                     [period](const OneOffExtra& e) { return e.period == period && e.amount > 0; });
}

double ReadExtraAmount(const String& text) {
  const String trimmed = TrimText(text);
  if (trimmed.empty()) return 0;
  Extended value = 0;
  bool number = false;
  // A parse that throws and a parse that returns false both end in the same message below.
  try {
    number = ParseFloatText(trimmed, value);
  } catch (const EConvertError&) {
    number = false;
  }
  if (!number || !std::isfinite(static_cast<double>(value))) {
    throw EConvertError("'" + ToUtf8(trimmed) + "' is not a valid extra payment");
  }
  if (value < 0) throw Error("An extra payment cannot be negative");
  return static_cast<double>(value);
}

int ReadExtraPeriod(const String& text, int periods) {
  const String trimmed = TrimText(text);
  // Text that is not a number reads as 0 and fails the range check.
  const std::int32_t period = TextToIntDef(trimmed, 0);
  if (period < 1 || period > periods) {
    throw EConvertError(ToUtf8(OutOfRangeText(trimmed, u"a period", 1, periods)));
  }
  return period;
}

double RecomputedPayment(double balance, double rate, int periods, bool atStart, double futureValue,
                         int decimals) {
  const Extended b = balance;
  const Extended r = rate;
  Extended payment = 0;
  // With no periods left, the whole balance less the closing balance is due at once.
  if (periods <= 0) {
    payment = b - futureValue;
  } else if (r == 0) {
    // At a zero rate the balance is split evenly; for example, 1,200 over 12 periods gives 100.
    payment = (b - futureValue) / periods;
  } else {
    // L - 1 from expm1, as at a tiny rate 1 + r keeps too few of its digits; divided by L where
    // L grows, so that no power leaves the range.
    const Extended logGrowth = periods * std::log1p(r);
    const Extended due = 1 + r * (atStart ? 1 : 0);
    if (logGrowth > 0) {
      // With L = (1 + r)^n, the payment is (b - fv / L) r / (due (1 - 1/L)). For 1,000 at 0.1 over
      // one period, paid at the end, that is 100 / (1 - 1/1.1) = 1,100.
      payment = (b - futureValue * std::exp(-logGrowth)) * r / (due * -std::expm1(-logGrowth));
    } else {
      const Extended lessOne = std::expm1(logGrowth);
      // A negative rate makes logGrowth negative, so L is used directly instead of its inverse.
      payment = (b * (1 + lessOne) - futureValue) * r / (due * lessOne);
    }
  }
  return static_cast<double>(RoundToDecimals(payment, decimals));
}

}  // namespace numora
