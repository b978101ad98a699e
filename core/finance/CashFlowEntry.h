#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "core/Types.h"
#include "core/finance/CashFlows.h"

namespace numora {

// One row of the cash flow grid as typed.
struct FlowRowText {
  String amount, count, date;
  bool Blank() const;
};

// Reads a typed amount (a number in the regional format or arithmetic); sets `error` when the
// text cannot be read.
using AmountReader = std::function<Extended(const String& text, String& error)>;

// The flows the grid holds, or why they cannot be used and in which row (0-based; none for the
// grid as a whole). Blank rows are skipped; a missing count is 1.
struct FlowEntry {
  std::vector<CashFlow> flows;
  std::vector<DatedFlow> dated;
  String error;
  std::optional<std::size_t> errorRow;
  bool Ok() const { return error.empty(); }
};

// "More than 1,000,000 cash flows: at most 1,000,000 rows can be used."
String TooManyCashFlowsText();

FlowEntry ReadFlowRows(const std::vector<FlowRowText>& rows, bool withDates,
                       const AmountReader& readAmount);

// Tab-separated lines as a spreadsheet copies them. One column is the amounts; two are the
// amounts and the counts, or the amounts and the dates when the second column holds dates
// (the regional date separator); three are the amounts, the counts and the dates. Empty lines
// are dropped. `tooMany` is set (and nothing returned) beyond kMaxCashFlowRows rows.
std::vector<FlowRowText> SplitPastedFlows(const String& text, bool& tooMany);

}  // namespace numora
