/*
 * Renders a CliReport, an ordered list of labelled figures with notes and an optional schedule, in
 * one of three forms: aligned text in the regional format, CSV, or JSON. FormatCliReport picks the
 * writer. The CliReport methods at the end append figures tagged with a kind. Every writer walks
 * those figures in insertion order and formats each value by its kind: ShownText for the text
 * form, PlainValue for CSV and JSON. The batch functions instead print one case per line:
 * CliBatchKeys collects a report's keys, CliBatchCsvHeading writes them once, and
 * CliBatchCsvRecord places each later report's values under them. PlainFixedText is the fast
 * fixed-decimal routine behind the plain numbers.
 */
#include "core/cli/CliReport.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "core/dates/OrvKitDateTime.h"
#include "core/finance/Currency.h"
#include "core/finance/ScheduleCsv.h"
#include "core/text/Csv.h"
#include "core/text/OrvKitConvert.h"

namespace numora {

namespace {

using Kind = CliFigure::Kind;

// Gives zero or one values. A figure without a value keeps an empty list, which the writers show
// as an empty field or as null.
std::vector<Extended> Maybe(std::optional<Extended> value) {
  if (!value) return {};
  return {*value};
}

// Only the two separators follow the regional settings; every other conversion option keeps its
// default.
ConvertOptions RegionalOptions(const FormatSettings& settings) {
  ConvertOptions o;
  o.DecimalSeparator = settings.DecimalSeparator;
  o.ThousandSeparator = settings.ThousandSeparator;
  return o;
}

// One value as the page's field shows it.
String ShownText(const CliFigure& f, Extended value, int decimals, const FormatSettings& settings) {
  const ConvertOptions o = RegionalOptions(settings);
  switch (f.kind) {
    case Kind::Money:
      // Money beyond the range BeyondMoneyRange checks shows the schedule's overflow mark instead
      // of digits.
      if (BeyondMoneyRange(static_cast<double>(value))) return Schedule::kOverflowMark;
      return FloatToGroupedText(value, decimals, false, o);
    case Kind::Number:
      return FloatToGroupedText(value, decimals, false, o);
    case Kind::Days:
      return FloatToGroupedTrimmedText(value, decimals, false, o);
    case Kind::Percent:
      // A percent figure holds a fraction, so 0.065 at 2 decimals is scaled to 6.5 and shown as
      // "6.50%" with a "." decimal separator.
      return FloatToGroupedText(value * 100, decimals, false, o) + u"%";
    case Kind::Count:
      // The cast drops any fraction toward zero.
      return Int64ToText(static_cast<std::int64_t>(value), o);
    case Kind::Date:
      // A date of 0 means no date and shows as an empty field.
      return value == 0 ? String() : DateToText(value, settings);
    case Kind::Text:
      return f.text;
  }
  return String();
}

// A Text figure shows its text. Any other figure joins its values with ", ", so a percent list
// {0.05, 0.1} at 2 decimals reads "5.00%, 10.00%", and a figure without values gives an empty
// string.
String FigureText(const CliFigure& f, int decimals, const FormatSettings& settings) {
  if (f.kind == Kind::Text) return f.text;
  String text;
  for (std::size_t i = 0; i < f.values.size(); ++i) {
    if (i > 0) text += u", ";
    text += ShownText(f, f.values[i], decimals, settings);
  }
  return text;
}

// Turns the eight digits of a yyyymmdd text into yyyy-mm-dd. The dash at 6 goes in first so that
// the later insert at 4 does not shift its position. Text of any other length passes unchanged.
std::string IsoDate(DateValue date) {
  std::string text = ToUtf8(DateToYYYYMMDDText(date));
  if (text.size() == 8) {
    text.insert(6, 1, '-');
    text.insert(4, 1, '-');
  }
  return text;
}

}  // namespace

// Without the general (and slow) digit generation where the rounding is plain: the value
// scaled to whole units of its last decimal is far from a tie, so rounding the scaled value
// rounds the value itself. A batch prints millions of them.
std::string PlainFixedText(Extended value, int decimals) {
  // Indexed by decimals, so only 0 to 4 decimals take the fast path.
  static constexpr Extended kScale[] = {1, 10, 100, 1000, 10000};
  const Extended magnitude = std::fabs(value);
  if (decimals <= 4) {
    const Extended scaled = magnitude * kScale[decimals];
    // Keeps the scaled value well inside the range of the int64 cast below. Larger values go to
    // the general routine, and so does NaN, for which the comparison is false.
    if (scaled < 1e15L) {
      const Extended whole = std::floor(scaled);
      const Extended fraction = scaled - whole;
      // Near ties go to the general routine. For example, 2.345 at 2 decimals scales to about
      // 234.5 and falls through, while 2.3449 scales to 234.49, lies 0.01 from the tie and rounds
      // here to 234.
      if (std::fabs(fraction - 0.5L) > 1e-3L) {
        // Rounds the magnitude half away from zero; the sign is put back at the end.
        const auto units = static_cast<std::int64_t>(whole) + (fraction > 0.5L ? 1 : 0);
        std::string digits = std::to_string(units);
        if (decimals > 0) {
          // Pads so that at least one digit stays before the point: 5 units at 2 decimals become
          // "005", then "0.05".
          if (digits.size() <= static_cast<std::size_t>(decimals))
            digits.insert(0, static_cast<std::size_t>(decimals) + 1 - digits.size(), '0');
          digits.insert(digits.size() - static_cast<std::size_t>(decimals), 1, '.');
        }
        // A value that shows as zero gets no sign.
        return value < 0 && units != 0 ? "-" + digits : digits;
      }
    }
  }
  // More than 4 decimals, large magnitudes and near ties are left to FloatToFixedText with default
  // options.
  return ToUtf8(FloatToFixedText(value, decimals, ConvertOptions()));
}

namespace {

// A value as CSV and JSON write it: "." decimals, no grouping. Empty for none.
std::string PlainValue(Kind kind, Extended value, int decimals) {
  // Default options give "." decimals and no grouping, whatever the regional settings.
  const ConvertOptions plain;
  switch (kind) {
    case Kind::Money:
      // Out-of-range money becomes empty, which CSV writes as an empty field and JSON as null.
      if (BeyondMoneyRange(static_cast<double>(value))) return std::string();
      return PlainFixedText(value, decimals);
    case Kind::Number:
      return PlainFixedText(value, decimals);
    case Kind::Days:
      return ToUtf8(FloatToTrimmedText(value, decimals, plain));
    case Kind::Percent:
      // Written as the percent number without a sign: 0.065 at 2 decimals is "6.50".
      return PlainFixedText(value * 100, decimals);
    case Kind::Count:
      return ToUtf8(Int64ToText(static_cast<std::int64_t>(value), plain));
    case Kind::Date:
      // Dates go out as yyyy-mm-dd, and 0 goes out as empty.
      return value == 0 ? std::string() : IsoDate(value);
    case Kind::Text:
      // Text has no value to write here. The callers in this file write f.text themselves before
      // reaching this function.
      break;
  }
  return std::string();
}

// Column width is taken as the string's length in code units.
std::size_t Width(const String& text) {
  return text.size();
}

// Pads with spaces to the width, before the text when right-aligned and after it otherwise. Text
// already as wide or wider is returned as is.
String Padded(const String& text, std::size_t width, bool right) {
  const String pad(width > Width(text) ? width - Width(text) : 0, u' ');
  return right ? pad + text : text + pad;
}

// Works in two passes. The first formats every figure and finds the widest label (plus one for its
// colon) and the widest non-Text value. The second writes each line padded to those widths.
std::string TextReport(const CliReport& report, int decimals, const FormatSettings& settings) {
  std::size_t labelWidth = 0;
  std::size_t valueWidth = 0;
  std::vector<String> values;
  for (const CliFigure& f : report.figures) {
    values.push_back(FigureText(f, decimals, settings));
    labelWidth = std::max(labelWidth, Width(f.label) + 1);
    // Text figures don't widen the value column, so one long text does not push every number to
    // the right.
    if (f.kind != Kind::Text) valueWidth = std::max(valueWidth, Width(values.back()));
  }
  String out;
  for (std::size_t i = 0; i < report.figures.size(); ++i) {
    const CliFigure& f = report.figures[i];
    String line = Padded(f.label + u":", labelWidth, false) + u"  ";
    // Numbers line up on the right, words start where the numbers' column starts.
    line += f.kind == Kind::Text ? values[i] : Padded(values[i], valueWidth, true);
    while (!line.empty() && line.back() == u' ') line.pop_back();
    out += line + u"\n";
  }
  for (const String& note : report.notes) out += note + u"\n";
  // A schedule with no columns prints nothing, not even the blank line.
  if (report.schedule && report.schedule->ColumnCount() > 0) {
    const Schedule& s = *report.schedule;
    const ConvertOptions o = RegionalOptions(settings);
    // Row 0 of the grid holds the headers, so the widths below also cover them.
    std::vector<std::vector<String>> cells(static_cast<std::size_t>(s.RowCount()) + 1);
    std::vector<std::size_t> widths(static_cast<std::size_t>(s.ColumnCount()), 0);
    for (int c = 0; c < s.ColumnCount(); ++c) cells[0].push_back(s.Headers()[c]);
    for (int r = 0; r < s.RowCount(); ++r) {
      for (int c = 0; c < s.ColumnCount(); ++c)
        cells[r + 1].push_back(s.CellText(r, c, decimals, o));
    }
    for (const auto& row : cells) {
      for (std::size_t c = 0; c < row.size(); ++c) widths[c] = std::max(widths[c], Width(row[c]));
    }
    // Words ("Details") read from the left; a column with a number in it lines up on the right.
    std::vector<bool> right(widths.size(), false);
    // A column aligns right as soon as any body row has a numeric or date cell in it; its header
    // follows the same alignment.
    for (int r = 0; r < s.RowCount(); ++r) {
      for (int c = 0; c < s.ColumnCount(); ++c) {
        const auto kind = s.Kind(r, c);
        if (kind != Schedule::CellKind::Text && kind != Schedule::CellKind::Empty) right[c] = true;
      }
    }
    out += u"\n";
    for (const auto& row : cells) {
      String line;
      for (std::size_t c = 0; c < row.size(); ++c) {
        // Two spaces go between columns, the same gap that follows the figures' labels.
        if (c > 0) line += u"  ";
        line += Padded(row[c], widths[c], right[c]);
      }
      while (!line.empty() && line.back() == u' ') line.pop_back();
      out += line + u"\n";
    }
  }
  return ToUtf8(out);
}

// Writes one record per figure, so a list figure gives a record with one field per value and
// records may differ in length.
std::string CsvReport(const CliReport& report, int decimals) {
  CsvWriter csv;
  csv.Field("Figure");
  csv.Field("Value");
  csv.EndRecord();
  for (const CliFigure& f : report.figures) {
    csv.Field(ToUtf8(f.label));
    if (f.kind == Kind::Text) {
      csv.Field(ToUtf8(f.text));
    } else if (f.values.empty()) {
      // A figure without values still gets its Value field, left empty.
      csv.Field({});
    } else {
      for (Extended v : f.values) csv.Field(PlainValue(f.kind, v, decimals));
    }
    csv.EndRecord();
  }
  for (const String& note : report.notes) {
    csv.Field("Note");
    csv.Field(ToUtf8(note));
    csv.EndRecord();
  }
  std::string out = csv.Take();
  // The extra CRLF adds the empty record that separates the figures from the schedule's own CSV.
  if (report.schedule) out += "\r\n" + ScheduleCsv(*report.schedule, decimals);
  return out;
}

std::string JsonString(const std::string& utf8) {
  std::string out = "\"";
  for (char ch : utf8) {
    const auto c = static_cast<unsigned char>(ch);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += ch;
    } else if (c < 0x20) {
      constexpr char kHex[] = "0123456789abcdef";
      out += "\\u00";
      out += kHex[c >> 4];
      out += kHex[c & 15];
    } else {
      out += ch;
    }
  }
  return out + "\"";
}

// An empty plain value, from out-of-range money or a zero date, becomes null. A date is quoted
// because yyyy-mm-dd is not a JSON number.
std::string JsonNumber(Kind kind, Extended value, int decimals) {
  const std::string text = PlainValue(kind, value, decimals);
  if (text.empty()) return "null";
  return kind == Kind::Date ? JsonString(text) : text;
}

std::string JsonReport(const CliReport& report, int decimals) {
  std::string out = "{";
  // Starts as the line break alone and becomes a comma plus line break after the first member, so
  // members are separated without a trailing comma.
  const char* comma = "\n  ";
  for (const CliFigure& f : report.figures) {
    out += comma + JsonString(f.key) + ": ";
    comma = ",\n  ";
    if (f.kind == Kind::Text) {
      out += JsonString(ToUtf8(f.text));
    } else if (f.list) {
      out += "[";
      for (std::size_t i = 0; i < f.values.size(); ++i)
        out += (i ? ", " : "") + JsonNumber(f.kind, f.values[i], decimals);
      out += "]";
    } else {
      out += f.values.empty() ? "null" : JsonNumber(f.kind, f.values.front(), decimals);
    }
  }
  // The notes member is always written, as [] when there are none.
  out += comma + std::string("\"notes\": [");
  comma = ",\n  ";
  for (std::size_t i = 0; i < report.notes.size(); ++i)
    out += (i ? ", " : "") + JsonString(ToUtf8(report.notes[i]));
  out += "]";
  if (report.schedule) {
    const Schedule& s = *report.schedule;
    out += ",\n  \"schedule\": {\n    \"columns\": [";
    for (int c = 0; c < s.ColumnCount(); ++c)
      out += (c ? ", " : "") + JsonString(ToUtf8(s.Headers()[c]));
    out += "],\n    \"rows\": [";
    for (int r = 0; r < s.RowCount(); ++r) {
      out += r ? ",\n      [" : "\n      [";
      for (int c = 0; c < s.ColumnCount(); ++c) {
        if (c) out += ", ";
        // Read for every cell but used only by the numeric kinds.
        const double v = s.Number(r, c);
        switch (s.Kind(r, c)) {
          case Schedule::CellKind::Money:
            // Money takes the decimals ColumnDecimals gives for the column (with decimals passed
            // to it) and becomes null beyond the money range.
            out +=
                BeyondMoneyRange(v)
                    ? "null"
                    : ToUtf8(FloatToFixedText(v, s.ColumnDecimals(c, decimals), ConvertOptions()));
            break;
          case Schedule::CellKind::Integer:
            // Integer cells go through the Count path, so the value is cut to an int64.
            out += JsonNumber(Kind::Count, v, decimals);
            break;
          case Schedule::CellKind::Date:
            out += JsonNumber(Kind::Date, v, decimals);
            break;
          case Schedule::CellKind::Text:
            out += JsonString(ToUtf8(s.Text(r, c)));
            break;
          case Schedule::CellKind::Empty:
            out += "null";
            break;
        }
      }
      out += "]";
    }
    // Without rows the array closes on the same line, as "[]".
    out += s.RowCount() ? "\n    ]\n  }" : "]\n  }";
  }
  return out + "\n}\n";
}

// A figure's value on one line: a list joined by spaces in CSV, an array in JSON.
std::string BatchValue(const CliFigure& f, int decimals, bool json) {
  if (f.kind == Kind::Text) return json ? JsonString(ToUtf8(f.text)) : ToUtf8(f.text);
  // In CSV a list becomes one field of space-separated values, such as "5.00 10.00", so the record
  // keeps one field per key.
  if (f.list) {
    std::string out = json ? "[" : "";
    for (std::size_t i = 0; i < f.values.size(); ++i) {
      if (i > 0) out += json ? ", " : " ";
      out += json ? JsonNumber(f.kind, f.values[i], decimals)
                  : PlainValue(f.kind, f.values[i], decimals);
    }
    return json ? out + "]" : out;
  }
  if (f.values.empty()) return json ? "null" : std::string();
  return json ? JsonNumber(f.kind, f.values.front(), decimals)
              : PlainValue(f.kind, f.values.front(), decimals);
}

}  // namespace

// Unlike JsonReport, the object has no schedule and sits on one line ending in a newline, so a
// batch prints one object per line.
std::string CliBatchJsonLine(const CliReport& report, std::size_t line, int decimals) {
  std::string out = "{\"line\": " + std::to_string(line);
  for (const CliFigure& f : report.figures) {
    out += ", " + JsonString(f.key) + ": " + BatchValue(f, decimals, true);
  }
  out += ", \"notes\": [";
  for (std::size_t i = 0; i < report.notes.size(); ++i)
    out += (i ? ", " : "") + JsonString(ToUtf8(report.notes[i]));
  return out + "]}\n";
}

// Returns the keys in figure order, duplicates kept; a first case's list fixes the CSV columns.
std::vector<std::string> CliBatchKeys(const CliReport& report) {
  std::vector<std::string> keys;
  for (const CliFigure& f : report.figures) keys.push_back(f.key);
  return keys;
}

std::string CliBatchCsvHeading(const std::vector<std::string>& keys) {
  CsvWriter csv;
  csv.Field("line");
  for (const std::string& key : keys) csv.Field(key);
  csv.EndRecord();
  return csv.Take();
}

// Each key is first searched from just after the last match, so figures in heading order cost one
// step each. A key not found that way is searched again from the start, and a key absent from the
// report gives an empty field. With keys {a, b, c} and figures {a, c}: a matches at 0, b is
// missing both ways and stays empty, and c is found at 1.
std::string CliBatchCsvRecord(const CliReport& report, const std::vector<std::string>& keys,
                              std::size_t line, int decimals) {
  CsvWriter csv;
  csv.Field(std::to_string(line));
  std::size_t next = 0;  // the figures come in the heading's order, some left out
  for (const std::string& key : keys) {
    std::size_t at = next;
    while (at < report.figures.size() && report.figures[at].key != key) ++at;
    if (at == report.figures.size()) {
      for (at = 0; at < report.figures.size() && report.figures[at].key != key; ++at) {
      }
    }
    if (at < report.figures.size()) {
      csv.Field(BatchValue(report.figures[at], decimals, false));
      next = at + 1;
    } else {
      csv.Field({});
    }
  }
  csv.EndRecord();
  return csv.Take();
}

void CliReport::Money(std::string key, String label, std::optional<Extended> value) {
  // The aggregate order is key, label, kind, values, list, text. No value gives an empty list.
  figures.push_back({std::move(key), std::move(label), Kind::Money, Maybe(value), false, {}});
}

void CliReport::Percent(std::string key, String label, std::optional<Extended> fraction) {
  figures.push_back({std::move(key), std::move(label), Kind::Percent, Maybe(fraction), false, {}});
}

// Always one value, converted to Extended.
void CliReport::Count(std::string key, String label, std::int64_t value) {
  figures.push_back(
      {std::move(key), std::move(label), Kind::Count, {static_cast<Extended>(value)}, false, {}});
}

void CliReport::Number(std::string key, String label, std::optional<Extended> value) {
  figures.push_back({std::move(key), std::move(label), Kind::Number, Maybe(value), false, {}});
}

// Always one value, even 0, so a Days figure never prints empty.
void CliReport::Days(std::string key, String label, Extended days) {
  figures.push_back({std::move(key), std::move(label), Kind::Days, {days}, false, {}});
}

// Stored as is; 0 stands for no date and prints empty or null.
void CliReport::Date(std::string key, String label, DateValue date) {
  figures.push_back({std::move(key), std::move(label), Kind::Date, {date}, false, {}});
}

// Has no values; only the text is shown.
void CliReport::Text(std::string key, String label, String text) {
  figures.push_back({std::move(key), std::move(label), Kind::Text, {}, false, std::move(text)});
}

// Marked as a list so that JSON and batch output keep an array, even for a single fraction.
void CliReport::PercentList(std::string key, String label, std::vector<Extended> fractions) {
  figures.push_back(
      {std::move(key), std::move(label), Kind::Percent, std::move(fractions), true, {}});
}

// Only the text form uses the regional settings; CSV and JSON ignore them. Text is also the result
// for any value outside the three listed.
std::string FormatCliReport(const CliReport& report, CliFormat format, int decimals,
                            const FormatSettings& settings) {
  switch (format) {
    case CliFormat::Csv:
      return CsvReport(report, decimals);
    case CliFormat::Json:
      return JsonReport(report, decimals);
    case CliFormat::Text:
      break;
  }
  return TextReport(report, decimals, settings);
}

}  // namespace numora
