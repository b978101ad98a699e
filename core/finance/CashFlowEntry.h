#pragma once

#include <functional>
#include <optional>
#include <string>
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
// and a heading line are dropped. `tooMany` is set (and nothing returned) beyond
// kMaxCashFlowRows rows.
std::vector<FlowRowText> SplitPastedFlows(const String& text, bool& tooMany);

// The rows as a CSV file: the heading "Amount,Count" (",Date" with dated flows), then a line a
// row. With a reader, an amount that reads is written as the plain number it reads as and a
// date as yyyy-mm-dd, so that the file means the same in any region; without one, as typed
// (the grid kept between runs).
std::string FlowRowsCsv(const std::vector<FlowRowText>& rows, bool dated,
                        const AmountReader* read = nullptr);

struct FlowColumns {
  std::vector<FlowRowText> rows;
  bool dated = false;    // a date column was found
  bool tooMany = false;  // beyond kMaxCashFlowRows rows: no rows
};
// A file of columns (see SplitColumnsText). A heading naming "Amount", "Count" and "Date" says
// which column is which; without one the columns are read as a paste's. With `plainNumbers`
// a plain number takes the regional form and a yyyy-mm-dd date the regional short date.
FlowColumns ReadFlowColumns(const String& text, bool plainNumbers);

}  // namespace numora
