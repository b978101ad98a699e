#pragma once

// What a subcommand prints: the page's figures, its notes and, on request, its schedule, as
// aligned text in the regional format, as CSV or as JSON.

#include <optional>
#include <string>
#include <vector>

#include "core/Types.h"
#include "core/finance/Schedule.h"
#include "core/text/FormatSettings.h"

namespace numora {

enum class CliFormat { Text, Csv, Json };

struct CliFigure {
  // Days: a day count that may have a fraction (365 / 4), shown without trailing zeros.
  enum class Kind { Money, Percent, Count, Number, Days, Date, Text };
  std::string key;  // the JSON name
  String label;     // as the page copies it, without the colon
  Kind kind = Kind::Money;
  // A percent figure holds a fraction (0.065 is 6.50 %). None: the page shows the field empty.
  // More than one only where `list` is set (every rate that solves a set of flows).
  std::vector<Extended> values;
  bool list = false;
  String text;  // of a Text figure
};

struct CliReport {
  std::vector<CliFigure> figures;
  std::vector<String> notes;  // what the page tells beside its figures
  std::optional<Schedule> schedule;

  void Money(std::string key, String label, std::optional<Extended> value);
  void Percent(std::string key, String label, std::optional<Extended> fraction);
  void Count(std::string key, String label, std::int64_t value);
  void Number(std::string key, String label, std::optional<Extended> value);
  void Days(std::string key, String label, Extended days);
  void Date(std::string key, String label, DateValue date);  // 0: no date, shown empty
  void Text(std::string key, String label, String text);
  void PercentList(std::string key, String label, std::vector<Extended> fractions);
};

// Text: one "Label:" a line with the values right-aligned in one column (grouped thousands,
// the regional separators and short date format), the notes, then the schedule as a table
// with a blank line before it. CSV: a "Figure,Value" header, a record per figure (a list gives
// a field per value), a "Note" record per note, then an empty record and the schedule as the
// schedule's own CSV writer gives it. JSON: one object, a member per figure (numbers as numbers
// with `decimals` decimals, percentages as percent, dates yyyy-mm-dd, none as null), "notes"
// and "schedule" {"columns": [...], "rows": [[...]]}. CSV and JSON write "." decimals and no
// grouping, whatever the regional settings.
std::string FormatCliReport(const CliReport& report, CliFormat format, int decimals,
                            const FormatSettings& settings);

// FloatToFixedText(value, decimals) with "." decimals and no grouping, fast.
std::string PlainFixedText(Extended value, int decimals);

// One case of a batch on one line, its input line first. JSON: {"line": 3, "payment": ...,
// "notes": [...]}. CSV: the heading names "line" and the figures' keys of `keys` (those of the
// first case), and a record gives their values in that order, empty where a case has none
// (notes are left out). Values as FormatCliReport's CSV and JSON write them.
std::string CliBatchJsonLine(const CliReport& report, std::size_t line, int decimals);
std::vector<std::string> CliBatchKeys(const CliReport& report);
std::string CliBatchCsvHeading(const std::vector<std::string>& keys);
std::string CliBatchCsvRecord(const CliReport& report, const std::vector<std::string>& keys,
                              std::size_t line, int decimals);

}  // namespace numora
