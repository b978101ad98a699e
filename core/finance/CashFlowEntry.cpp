#include "core/finance/CashFlowEntry.h"

#include <cmath>

#include "core/Error.h"
#include "core/dates/OrvKitDateTime.h"
#include "core/text/FormatSettings.h"
#include "core/text/OrvKitConvert.h"
#include "core/text/PastedRows.h"

namespace numora {

namespace {

String RowText(std::size_t row) {
  return u"Row " + Int64ToText(static_cast<std::int64_t>(row + 1)) + u": ";
}

}  // namespace

String TooManyCashFlowsText() {
  const String most = Int64ToGroupedText(static_cast<std::int64_t>(kMaxCashFlowRows), false);
  return u"More than " + most + u" cash flows: at most " + most + u" rows can be used.";
}

bool FlowRowText::Blank() const {
  return TrimText(amount).empty() && TrimText(count).empty() && TrimText(date).empty();
}

FlowEntry ReadFlowRows(const std::vector<FlowRowText>& rows, bool withDates,
                       const AmountReader& readAmount) {
  FlowEntry entry;
  auto fail = [&](std::optional<std::size_t> row, const String& message) {
    entry.flows.clear();
    entry.dated.clear();
    entry.error = row ? RowText(*row) + message : message;
    entry.errorRow = row;
    return entry;
  };
  if (rows.size() > kMaxCashFlowRows) return fail(std::nullopt, TooManyCashFlowsText());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const FlowRowText& r = rows[i];
    if (r.Blank()) continue;
    const String amountText = TrimText(r.amount);
    String error;
    const Extended amount = amountText.empty() ? 0 : readAmount(amountText, error);
    if (amountText.empty() || !error.empty() || !std::isfinite(static_cast<double>(amount)) ||
        BeyondMoneyRange(static_cast<double>(amount))) {
      return fail(i, amountText.empty() ? String(u"enter an amount.")
                                        : u"the amount \"" + amountText + u"\" cannot be read.");
    }
    std::int64_t count = 1;
    const String countText = TrimText(r.count);
    if (!countText.empty()) {
      Extended c = 0;
      bool read = false;
      try {
        read = ParseFloatText(countText, c);
      } catch (const Error&) {
        read = false;
      }
      if (!read || c != std::floor(c) || c < 1 || c > kMaxFlowCount)
        return fail(i, u"the count \"" + countText + u"\" is not a whole number from 1 to 9,999.");
      count = static_cast<std::int64_t>(c);
    }
    const Currency money = Currency::FromValue(amount);
    if (!withDates) {
      entry.flows.push_back({money, count});
      continue;
    }
    if (count != 1) return fail(i, u"a dated flow has a count of 1; give each flow its date.");
    const String dateText = TrimText(r.date);
    if (dateText.empty()) return fail(i, u"enter the date of the flow.");
    DateValue date = 0;
    try {
      date = TextToDate(dateText);
    } catch (const Error&) {
      date = 0;
    }
    if (date == 0) return fail(i, u"the date \"" + dateText + u"\" cannot be read.");
    if (!entry.dated.empty() && date < entry.dated.front().date) {
      return fail(i, u"the date " + DateToText(date) + u" is before the first date, " +
                         DateToText(entry.dated.front().date) + u".");
    }
    entry.dated.push_back({money, date});
  }
  if (entry.flows.empty() && entry.dated.empty())
    return fail(std::nullopt, u"There are no cash flows: enter at least one amount.");
  return entry;
}

std::vector<FlowRowText> SplitPastedFlows(const String& text, bool& tooMany) {
  std::vector<FlowRowText> rows;
  const char16_t dateMark = GlobalFormatSettings().DateSeparator;
  for (const std::vector<String>& cells : SplitPastedRows(text, kMaxCashFlowRows, tooMany)) {
    FlowRowText row;
    row.amount = cells[0];
    if (cells.size() == 2) {
      const String& second = cells[1];
      (second.find(dateMark) != String::npos ? row.date : row.count) = second;
    } else if (cells.size() >= 3) {
      row.count = cells[1];
      row.date = cells[2];
    }
    rows.push_back(row);
  }
  return rows;
}

}  // namespace numora
