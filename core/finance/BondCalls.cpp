/*
 * Prices a callable bond to its calls and finds the lowest yield among them, all through
 * BondFromPrice on altered terms. BondToCall checks the call against the settlement and maturity,
 * then replaces the maturity with the call date and the redemption with the call price.
 * YieldToWorst runs that for every call in date order, adds the bond to its own maturity last, and
 * scans for the lowest yield. ParseCallList turns "date=price;…" text into the list YieldToWorst
 * takes. Any refusal from a single call or from the yield search ends YieldToWorst with that
 * error.
 */
#include "core/finance/BondCalls.h"

#include <algorithm>
#include <cmath>

#include "core/Error.h"
#include "core/dates/OrvKitDateTime.h"
#include "core/text/OrvKitConvert.h"

namespace numora {

BondFigures BondToCall(const BondTerms& terms, const BondCall& call, Extended cleanPrice) {
  const DateValue date = std::trunc(call.date);
  // Checked before the call date, so an impossible settlement gets its own message rather than a
  // call date message.
  if (std::trunc(terms.settlement) >= std::trunc(terms.maturity))
    throw EMathError("Settlement Date must be before the Maturity Date");
  if (date <= std::trunc(terms.settlement))
    throw EMathError("Call Date must be after the Settlement Date");
  if (date > std::trunc(terms.maturity))
    throw EMathError("Call Date must be on or before the Maturity Date");
  if (!(call.price > 0) || !std::isfinite(call.price))
    throw EMathError("Call Price must be greater than 0");
  // Coupon rate, frequency and basis stay as they are; only the end of the bond and what it pays
  // there change.
  BondTerms toCall = terms;
  toCall.maturity = date;
  toCall.redemption = static_cast<double>(call.price);
  return BondFromPrice(toCall, cleanPrice);
}

std::vector<BondCall> ParseCallList(const String& text, const FormatSettings& fs) {
  std::vector<BondCall> calls;
  std::size_t at = 0;
  // Only plain spaces are stripped; tabs stay part of the entry.
  const auto trimmed = [](const String& t) {
    const std::size_t a = t.find_first_not_of(u' ');
    if (a == String::npos) return String();
    return t.substr(a, t.find_last_not_of(u' ') - a + 1);
  };
  // `<=` lets the text after the last ';' be read: "a;;b" gives "a", "", "b". When no ';' is left,
  // find gives npos, the min clamps it to the size, and `at` becomes size + 1, which ends the
  // loop.
  while (at <= text.size()) {
    const std::size_t end = std::min(text.find(u';', at), text.size());
    const String entry = trimmed(text.substr(at, end - at));
    at = end + 1;
    if (entry.empty()) continue;
    const std::size_t eq = entry.find(u'=');
    // Built once, so a missing '=', a date that reads as 0 and an unreadable price all throw the
    // same message.
    const EConvertError unreadable("'" + ToUtf8(entry) + "' is not a call (date=price)");
    if (eq == String::npos) throw unreadable;
    const DateValue date = TextToDate(trimmed(entry.substr(0, eq)), false, fs);
    // The price is read with the same separators as the date, taken from `fs` rather than the
    // current options.
    ConvertOptions options = CurrentConvertOptions();
    options.DecimalSeparator = fs.DecimalSeparator;
    options.ThousandSeparator = fs.ThousandSeparator;
    Extended price = 0;
    if (date == 0 || !ParseFloatText(trimmed(entry.substr(eq + 1)), price, options))
      throw unreadable;
    calls.push_back({date, price});
  }
  return calls;
}

WorstYield YieldToWorst(const BondTerms& terms, std::span<const BondCall> calls,
                        Extended cleanPrice) {
  WorstYield w;
  std::vector<BondCall> sorted(calls.begin(), calls.end());
  // A stable sort keeps calls on the same date in the order given, so the tie rule below picks the
  // one entered first.
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const BondCall& a, const BondCall& b) { return a.date < b.date; });
  for (const BondCall& c : sorted)
    w.candidates.push_back({c, BondToCall(terms, c, cleanPrice).yield, false});
  w.candidates.push_back({{std::trunc(terms.maturity), terms.redemption},
                          BondFromPrice(terms, cleanPrice).yield,
                          true});
  // Strict `<` keeps the earlier candidate on a tie, so a call wins over the maturity at an equal
  // yield.
  for (std::size_t i = 1; i < w.candidates.size(); ++i)
    if (w.candidates[i].yield < w.candidates[w.worst].yield) w.worst = i;
  return w;
}

}  // namespace numora
