#pragma once

#include <vector>

#include "core/Types.h"

namespace numora {

// What an extra payment does to the loan.
enum class ExtraEffect {
  ShorterTerm = 0,  // the payment stays and the loan ends earlier
  LowerPayment = 1  // the term stays and the payment is recomputed after the extra
};

struct OneOffExtra {
  int period = 0;
  double amount = 0;
};

// Amounts paid on top of the level payment: a recurring amount every `every`-th period from
// period `from`, and one-off amounts at chosen periods.
struct LoanExtras {
  double amount = 0;
  int every = 1;
  int from = 1;
  std::vector<OneOffExtra> oneOff;
  ExtraEffect effect = ExtraEffect::ShorterTerm;

  bool Any() const;
  // Every extra due at the period.
  double At(int period) const;
  // A one-off extra falls at the period.
  bool OneOffAt(int period) const;
};

// An extra amount as typed: a number of zero or more. Throws EConvertError for text that is
// not a number and Error for a negative amount.
double ReadExtraAmount(const String& text);
// A period of a one-off extra as typed: a whole number from 1 to `periods`.
int ReadExtraPeriod(const String& text, int periods);

// The level payment that repays `balance` over `periods` periods at `rate` down to
// `futureValue`, rounded half to even to `decimals` decimals as a lender quotes it.
double RecomputedPayment(double balance, double rate, int periods, bool atStart, double futureValue,
                         int decimals);
}  // namespace numora
