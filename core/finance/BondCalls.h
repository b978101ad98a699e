#pragma once

// Yields of a callable bond: to a call date at a call price, and the lowest over its calls
// and its maturity.

#include <span>
#include <vector>

#include "core/finance/BondCalc.h"
#include "core/text/FormatSettings.h"

namespace numora {

struct BondCall {
  DateValue date = 0;
  Extended price = 0;  // per 100 of face value
};

// The bond is priced as if it matured on the call date and were redeemed at the call price,
// its coupon dates counted back from the call date. Refuse a call on or before the settlement,
// after the maturity, or at a price of 0 or below.
BondFigures BondToCall(const BondTerms& terms, const BondCall& call, Extended cleanPrice);

struct WorstYield {
  struct Candidate {
    BondCall call;  // the maturity and the redemption for the maturity itself
    Extended yield = 0;
    bool maturity = false;
  };
  std::vector<Candidate> candidates;  // the calls in date order, then the maturity
  std::size_t worst = 0;              // the lowest yield; the earliest date on a tie
};

// "date=price" entries separated by ";", dates and numbers in the regional format (a date as
// a date field reads it). Throws EConvertError naming the entry it cannot read.
std::vector<BondCall> ParseCallList(const String& text,
                                    const FormatSettings& fs = GlobalFormatSettings());

WorstYield YieldToWorst(const BondTerms& terms, std::span<const BondCall> calls,
                        Extended cleanPrice);

}  // namespace numora
