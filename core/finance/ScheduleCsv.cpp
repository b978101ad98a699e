/*
 * Writes a schedule as CSV text and saves it to a file. ScheduleCsv emits the header row and then
 * each row's cells, each formatted by its cell kind with the default options, so the output
 * ignores the user's number format. SaveScheduleCsv hands that text to SaveUserFile.
 */
#include "core/finance/ScheduleCsv.h"

#include <charconv>

#include "core/dates/OrvKitDateTime.h"
#include "core/finance/Currency.h"
#include "core/settings/SafeFile.h"
#include "core/text/Csv.h"
#include "core/text/OrvKitConvert.h"

namespace numora {

namespace {

void AppendDigits(std::string& out, int value, int width) {
  char buffer[16];
  const auto r = std::to_chars(buffer, buffer + sizeof buffer, value);
  const auto length = static_cast<int>(r.ptr - buffer);
  // Pads with leading zeros up to width and keeps a longer number whole; e.g. 7 at width 2 gives
  // 07.
  if (length < width) out.append(static_cast<std::size_t>(width - length), '0');
  out.append(buffer, r.ptr);
}

std::string IsoDate(DateValue date) {
  const YMD d = DateToYMD(date);
  std::string text;
  AppendDigits(text, d.Year, 4);
  text += '-';
  AppendDigits(text, d.Month, 2);
  text += '-';
  AppendDigits(text, d.Day, 2);
  return text;
}

}  // namespace

std::string ScheduleCsv(const Schedule& schedule, int decimals) {
  // Plain: "." as decimal point, no grouping, no "+", zero written as zero.
  const ConvertOptions plain;
  CsvWriter csv;
  const int columns = schedule.ColumnCount();
  // A schedule without columns gives empty text, with no header row.
  if (columns == 0) return std::string();
  // A rough estimate of 12 bytes per cell, header row included, to limit regrowth.
  csv.Reserve(static_cast<std::size_t>(schedule.RowCount() + 1) *
              static_cast<std::size_t>(columns) * 12);
  for (const String& h : schedule.Headers()) csv.Field(ToUtf8(h));
  csv.EndRecord();
  for (int r = 0; r < schedule.RowCount(); ++r) {
    for (int c = 0; c < columns; ++c) {
      const double value = schedule.Number(r, c);
      switch (schedule.Kind(r, c)) {
        case Schedule::CellKind::Money:
          // A money cell beyond the money range is written as the overflow mark; otherwise a
          // column may set its own count of decimals in place of the one given.
          csv.Field(
              BeyondMoneyRange(value)
                  ? ToUtf8(Schedule::kOverflowMark)
                  : ToUtf8(FloatToFixedText(value, schedule.ColumnDecimals(c, decimals), plain)));
          break;
        case Schedule::CellKind::Integer:
          // The cast truncates toward zero.
          csv.Field(ToUtf8(Int64ToText(static_cast<std::int64_t>(value), plain)));
          break;
        case Schedule::CellKind::Date:
          csv.Field(IsoDate(value));
          break;
        case Schedule::CellKind::Text:
          csv.Field(ToUtf8(schedule.Text(r, c)));
          break;
        case Schedule::CellKind::Empty:
          csv.Field({});
          break;
      }
    }
    csv.EndRecord();
  }
  return csv.Take();
}

void SaveScheduleCsv(const String& fileName, const Schedule& schedule, int decimals) {
  SaveUserFile(fileName, ScheduleCsv(schedule, decimals), "CSV file");
}

}  // namespace numora
