/*
 * Moves the cash flow grid's text both ways. ReadFlowRows checks each non-blank FlowRowText and
 * builds either counted flows or dated flows, stopping at the first bad row with a message that
 * names it. SplitPastedFlows and ReadFlowColumns turn pasted or loaded text into grid rows, and
 * FlowRowsCsv writes those rows back out as CSV. A paste or file gives rows, the grid holds them,
 * and ReadFlowRows reads them.
 */
#include "core/finance/CashFlowEntry.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <utility>

#include "core/Error.h"
#include "core/dates/OrvKitDateTime.h"
#include "core/text/FormatSettings.h"
#include "core/text/GridFile.h"
#include "core/text/OrvKitConvert.h"
#include "core/text/PastedRows.h"

namespace numora {

namespace {

// Rows are shown 1-based: index 0 gives "Row 1: ".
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
  // Both lists are cleared so that a failed entry never carries flows; a copy of the entry is
  // returned, holding the message and its row, or no row for the grid as a whole.
  auto fail = [&](std::optional<std::size_t> row, const String& message) {
    entry.flows.clear();
    entry.dated.clear();
    entry.error = row ? RowText(*row) + message : message;
    entry.errorRow = row;
    return entry;
  };
  std::size_t used = 0;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const FlowRowText& r = rows[i];
    if (r.Blank()) continue;
    // Blank rows are no flows: only the rows that hold one count.
    if (++used > kMaxCashFlowRows) return fail(std::nullopt, TooManyCashFlowsText());
    const String amountText = TrimText(r.amount);
    String error;
    // Only the reader sees the text; an empty cell, a reader error, a non-finite value or one
    // beyond the money range are all refused here.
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
      // A parse that throws is treated the same as one that does not read.
      try {
        read = ParseFloatText(countText, c);
      } catch (const Error&) {
        read = false;
      }
      // The count must be whole and within range: "2.5" fails the floor test and "0" fails the
      // lower bound.
      if (!read || c != std::floor(c) || c < 1 || c > kMaxFlowCount)
        return fail(i, u"the count \"" + countText + u"\" is not a whole number from 1 to 9,999.");
      count = static_cast<std::int64_t>(c);
    }
    const Currency money = Currency::FromValue(amount);
    if (!withDates) {
      entry.flows.push_back({money, count});
      continue;
    }
    // Each dated flow stands for one flow; a typed count of 1 is still allowed.
    if (count != 1) return fail(i, u"a dated flow has a count of 1; give each flow its date.");
    const String dateText = TrimText(r.date);
    if (dateText.empty()) return fail(i, u"enter the date of the flow.");
    DateValue date = 0;
    try {
      date = TextToDate(dateText);
    } catch (const Error&) {
      date = 0;
    }
    // A date value of 0 marks unreadable text, including text whose parse threw.
    if (date == 0) return fail(i, u"the date \"" + dateText + u"\" cannot be read.");
    // Each date is compared only with the first one, so later dates may come in any order;
    // DatedSum sorts them by time.
    if (!entry.dated.empty() && date < entry.dated.front().date) {
      return fail(i, u"the date " + DateToText(date) + u" is before the first date, " +
                         DateToText(entry.dated.front().date) + u".");
    }
    entry.dated.push_back({money, date});
  }
  // A grid of only blank rows gets an error with no row.
  if (entry.flows.empty() && entry.dated.empty())
    return fail(std::nullopt, u"There are no cash flows: enter at least one amount.");
  return entry;
}

namespace {

// The columns of a line as a paste reads them: one is the amounts; two are the amounts and the
// counts, or the dates when the second holds the regional date separator; three are all.
FlowRowText RowOfCells(std::vector<String>& cells) {
  FlowRowText row;
  // The caller must pass at least one cell. With two cells, the second goes to the date when it
  // holds the separator and to the count otherwise. Cells past the third are dropped.
  const char16_t dateMark = GlobalFormatSettings().DateSeparator;
  row.amount = std::move(cells[0]);
  if (cells.size() == 2) {
    String& second = cells[1];
    (second.find(dateMark) != String::npos ? row.date : row.count) = std::move(second);
  } else if (cells.size() >= 3) {
    row.count = std::move(cells[1]);
    row.date = std::move(cells[2]);
  }
  return row;
}

String Lower(String text) {
  for (char16_t& c : text) c = LowCaseChar(c);
  return text;
}

// A yyyy-mm-dd date as the regional short date; other text as it is.
String RegionalDateText(const String& cell) {
  // A non-digit gives -1, which then fails the range checks below.
  const auto digits = [&cell](std::size_t from, std::size_t n) {
    int v = 0;
    for (std::size_t i = from; i < from + n; ++i) {
      if (cell[i] < u'0' || cell[i] > u'9') return -1;
      v = v * 10 + (cell[i] - u'0');
    }
    return v;
  };
  if (cell.size() != 10 || cell[4] != u'-' || cell[7] != u'-') return cell;
  const int y = digits(0, 4), m = digits(5, 2), d = digits(8, 2);
  if (y < 1 || m < 1 || m > 12 || d < 1 || d > 31) return cell;
  try {
    // The round trip keeps the text as typed for a day past the end of its month, whether the
    // conversion moves it to another date or throws.
    const DateValue date = YMDToDate(y, m, d);
    const YMD back = DateToYMD(date);
    if (back.Year != y || back.Month != m || back.Day != d) return cell;
    return DateToText(date);
  } catch (const Error&) {
    return cell;
  }
}

std::string IsoDateText(DateValue date) {
  const YMD d = DateToYMD(date);
  std::string text;
  for (const auto& [value, width] :
       {std::pair{static_cast<int>(d.Year), 4}, std::pair{static_cast<int>(d.Month), 2},
        std::pair{static_cast<int>(d.Day), 2}}) {
    if (!text.empty()) text += '-';
    char buffer[8];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, value);
    // Pads each part with zeros to its width: month 3 is written "3", so one zero is added, giving
    // "03".
    text.append(static_cast<std::size_t>(std::max<std::ptrdiff_t>(0, width - (r.ptr - buffer))),
                '0');
    text.append(buffer, r.ptr);
  }
  return text;
}

}  // namespace

std::vector<FlowRowText> SplitPastedFlows(const String& text, bool& tooMany) {
  std::vector<FlowRowText> rows;
  // One line more than the rows, for a heading.
  std::vector<std::vector<String>> lines = SplitPastedRows(text, kMaxCashFlowRows + 1, tooMany);
  TakeHeadingLine(lines);
  if (lines.size() > kMaxCashFlowRows) tooMany = true;
  // Past the limit, no rows are returned at all.
  if (tooMany) return rows;
  rows.reserve(lines.size());
  for (std::vector<String>& cells : lines) rows.push_back(RowOfCells(cells));
  return rows;
}

std::string FlowRowsCsv(const std::vector<FlowRowText>& rows, bool dated,
                        const AmountReader* read) {
  std::vector<std::vector<String>> lines;
  lines.reserve(rows.size());
  for (const FlowRowText& r : rows) {
    if (r.Blank()) continue;
    std::vector<String> line{TrimText(r.amount), TrimText(r.count)};
    if (dated) line.push_back(TrimText(r.date));
    // With a reader, only an amount that reads and a date that reads to a nonzero value are
    // rewritten; anything else stays as typed.
    if (read) {
      String error;
      const Extended amount = line[0].empty() ? 0 : (*read)(line[0], error);
      if (!line[0].empty() && error.empty() && std::isfinite(amount))
        line[0] = PlainNumberText(amount);
      if (dated && !line[2].empty()) {
        try {
          if (const DateValue date = TextToDate(line[2]); date != 0)
            line[2] = FromUtf8(IsoDateText(date));
        } catch (const Error&) {  // kept as typed: the grid refuses it too
        }
      }
    }
    lines.push_back(std::move(line));
  }
  // The Count column is always written, even when every count is blank.
  std::vector<String> heading{u"Amount", u"Count"};
  if (dated) heading.emplace_back(u"Date");
  return GridCsv(heading, lines);
}

FlowColumns ReadFlowColumns(const String& text, bool plainNumbers) {
  FlowColumns out;
  std::vector<std::vector<String>> lines =
      SplitColumnsText(text, kMaxCashFlowRows + 1, out.tooMany);
  const std::vector<String> heading = TakeHeadingLine(lines);
  if (out.tooMany || lines.size() > kMaxCashFlowRows) {
    out.tooMany = true;
    return out;
  }
  // Which column each heading names; -1 where none does.
  int amountAt = -1, countAt = -1, dateAt = -1;
  // Names are matched after trimming and without regard to case; when a name appears twice, the
  // later column wins.
  for (std::size_t c = 0; c < heading.size(); ++c) {
    const String name = Lower(TrimText(heading[c]));
    if (name == u"amount") amountAt = static_cast<int>(c);
    if (name == u"count") countAt = static_cast<int>(c);
    if (name == u"date") dateAt = static_cast<int>(c);
  }
  // Columns are read by name only when an amount column is named; a heading with just "Count" and
  // "Date" falls back to reading by position.
  const bool named = amountAt >= 0;
  out.rows.reserve(lines.size());
  for (std::vector<String>& cells : lines) {
    FlowRowText row;
    if (named) {
      // A line shorter than the heading gives empty fields for the columns it lacks.
      const auto cell = [&cells](int at) {
        return at >= 0 && static_cast<std::size_t>(at) < cells.size()
                   ? cells[static_cast<std::size_t>(at)]
                   : String();
      };
      row = {cell(amountAt), cell(countAt), cell(dateAt)};
    } else {
      row = RowOfCells(cells);
    }
    if (plainNumbers) {
      row.amount = RegionalCellText(row.amount);
      row.count = RegionalCellText(row.count);
      row.date = RegionalDateText(row.date);
    }
    // The result counts as dated when any row has a date.
    out.dated = out.dated || !TrimText(row.date).empty();
    out.rows.push_back(std::move(row));
  }
  return out;
}

}  // namespace numora
