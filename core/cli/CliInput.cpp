/*
 * Reads plain inputs: numbers with the regional decimal and thousand separators, dates as
 * yyyy-mm-dd or the numeric regional short date, and delimited data lines. CliLines gets lines
 * either one at a time through the environment's readLine or by splitting the whole text from
 * readInput, read once. It also drops a trailing CR and a leading UTF-8 byte order mark and
 * numbers the lines. CliDataLines skips blank lines and a first line without digits and splits the
 * rest into fields. RefuseCell turns a bad cell into a usage error naming its line and column.
 */
#include "core/cli/CliInput.h"

#include <charconv>
#include <cmath>
#include <cstdint>

#include "core/Error.h"
#include "core/cli/CliArgs.h"
#include "core/dates/OrvKitDateTime.h"
#include "core/text/OrvKitConvert.h"

namespace numora {

namespace {

bool IsDigit(char16_t ch) {
  return ch >= u'0' && ch <= u'9';
}

// The digits of `text` from `at` with thousand separators between groups of three; false when a
// separator is misplaced.
bool TakeIntegerDigits(const String& text, std::size_t& at, char16_t thousands, std::string& out) {
  std::size_t run = 0;
  bool grouped = false;
  while (at < text.size()) {
    const char16_t ch = text[at];
    if (IsDigit(ch)) {
      out += static_cast<char>(ch);
      ++run;
    } else if (ch == thousands && thousands != 0 && run > 0 && at + 1 < text.size() &&
               IsDigit(text[at + 1])) {
      if ((grouped && run != 3) || (!grouped && run > 3)) return false;
      grouped = true;
      run = 0;
    } else {
      break;
    }
    ++at;
  }
  return !grouped || run == 3;
}

}  // namespace

std::optional<Extended> ReadPlainNumber(const String& text, const FormatSettings& settings) {
  const String t = TrimText(text);
  std::string plain;
  std::size_t at = 0;
  if (at < t.size() && (t[at] == u'-' || t[at] == u'+')) {
    if (t[at] == u'-') plain += '-';
    ++at;
  }
  const char16_t thousands =
      settings.ThousandSeparator == settings.DecimalSeparator ? 0 : settings.ThousandSeparator;
  if (!TakeIntegerDigits(t, at, thousands, plain)) return std::nullopt;
  // A sign with no digits, or "." alone, leaves `digits` false and is refused; ".5" is accepted.
  bool digits = plain.size() > 0 && plain.back() != '-';
  if (at < t.size() && t[at] == settings.DecimalSeparator) {
    plain += '.';
    ++at;
    while (at < t.size() && IsDigit(t[at])) {
      plain += static_cast<char>(t[at++]);
      digits = true;
    }
  }
  if (!digits) return std::nullopt;
  if (at < t.size() && (t[at] == u'e' || t[at] == u'E')) {
    plain += 'e';
    ++at;
    if (at < t.size() && (t[at] == u'-' || t[at] == u'+')) plain += static_cast<char>(t[at++]);
    const std::size_t first = at;
    while (at < t.size() && IsDigit(t[at])) plain += static_cast<char>(t[at++]);
    if (at == first) return std::nullopt;
  }
  if (at != t.size()) return std::nullopt;
  // Up to 19 digits without an exponent: the digits and the power of ten are exact, so one
  // division rounds the value correctly, as the general reader would, and far faster.
  if (plain.find('e') == std::string::npos) {
    std::uint64_t digitsValue = 0;
    int count = 0, decimals = 0;
    bool point = false, small = true;
    for (char ch : plain) {
      if (ch == '.') {
        point = true;
      } else if (ch != '-') {
        // Leading zeros are skipped, but those after the point still count as decimals. "-0.050"
        // gives digitsValue 50 and 3 decimals, which is 0.05 negated. More than 19 significant
        // digits, or more than 27 decimals, falls through to from_chars.
        if (count == 0 && ch == '0') {
          if (point) ++decimals;
          continue;
        }
        if (++count > 19) {
          small = false;
          break;
        }
        digitsValue = digitsValue * 10 + static_cast<std::uint64_t>(ch - '0');
        if (point) ++decimals;
      }
    }
    if (small && decimals <= 27) {
      Extended power = 1;
      for (int i = 0; i < decimals; ++i) power *= 10;
      const Extended value = static_cast<Extended>(digitsValue) / power;
      return plain[0] == '-' ? -value : value;
    }
  }
  Extended value = 0;
  const char* begin = plain.data();
  const char* end = begin + plain.size();
  const auto [stop, error] = std::from_chars(begin, end, value);
  // An exponent too large for Extended gives an error or a non-finite value, and both are refused.
  if (error != std::errc() || stop != end || !std::isfinite(value)) return std::nullopt;
  return value;
}

// True when the short date format, compared case-insensitively, has no month-name (mmm) or
// day-name (ddd) pattern.
bool NumericShortDate(const FormatSettings& settings) {
  String lower;
  for (char16_t ch : settings.ShortDateFormat) lower += ch >= u'A' && ch <= u'Z' ? ch + 32 : ch;
  return lower.find(u"mmm") == String::npos && lower.find(u"ddd") == String::npos;
}

std::optional<DateValue> ReadPlainDate(const String& text, const FormatSettings& settings) {
  const String t = TrimText(text);
  // Three runs of digits split by one separator each: nothing relative, nothing left out.
  auto parts = [&t](char16_t separator, std::vector<String>& runs) {
    runs.assign(1, String());
    for (char16_t ch : t) {
      if (ch == separator) {
        if (runs.back().empty()) return false;
        runs.emplace_back();
      } else if (IsDigit(ch)) {
        runs.back() += ch;
      } else {
        return false;
      }
    }
    return runs.size() == 3 && !runs.back().empty();
  };
  std::vector<String> runs;
  // Month and day may have one or two digits. An impossible date in this shape throws instead of
  // returning none, so callers can tell a bad date from text that is not a date.
  if (parts(u'-', runs) && runs[0].size() == 4 && runs[1].size() <= 2 && runs[2].size() <= 2) {
    const int y = std::stoi(ToUtf8(runs[0]));
    const int m = std::stoi(ToUtf8(runs[1]));
    const int d = std::stoi(ToUtf8(runs[2]));
    if (y < 1 || m < 1 || m > 12 || d < 1 || d > DaysInMonth(m, y)) {
      throw Error("'" + ToUtf8(t) + "' is not a date");
    }
    return YMDToDate(y, m, d);
  }
  // The regional reader is tried only when the format is numeric and the text has the same
  // three-run shape with its date separator, each run at most four digits long.
  if (!NumericShortDate(settings) || !parts(settings.DateSeparator, runs)) return std::nullopt;
  for (const String& run : runs) {
    if (run.size() > 4) return std::nullopt;
  }
  DateOptions options = CurrentDateOptions();
  options.RaiseDateErrors = true;
  DateValue date = 0;
  try {
    date = TextToDate(t, false, settings, options);
  } catch (const std::exception& e) {
    throw Error("'" + ToUtf8(t) + "' is not a date (" + e.what() + ")");
  }
  // A result of 0 counts as no date, and any fraction of a day is dropped.
  if (date == 0) return std::nullopt;
  return std::trunc(date);
}

// The separator is chosen by priority: tab, then ';', then ',' unless it is the decimal separator,
// otherwise blanks. For example, "1,5;2" splits on ';' into "1,5" and "2". Double quotes group a
// field, and "" inside quotes is a literal quote.
std::vector<String> SplitDataLine(const String& line, char16_t decimal) {
  char16_t separator = u' ';
  if (line.find(u'\t') != String::npos) {
    separator = u'\t';
  } else if (line.find(u';') != String::npos) {
    separator = u';';
  } else if (decimal != u',' && line.find(u',') != String::npos) {
    separator = u',';
  }
  std::vector<String> fields(1);
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char16_t ch = line[i];
    if (ch == u'"') {
      if (quoted && i + 1 < line.size() && line[i + 1] == u'"') {
        fields.back() += ch;
        ++i;
      } else {
        quoted = !quoted;
      }
    } else if (!quoted && (ch == separator || (separator == u' ' && ch == u'\t'))) {
      // When splitting on blanks, a new field starts only after a field with content, so runs of
      // blanks and tabs collapse and leading blanks open no empty field.
      if (separator != u' ' || !TrimText(fields.back()).empty()) fields.emplace_back();
    } else {
      fields.back() += ch;
    }
  }
  if (separator == u' ' && fields.size() > 1 && TrimText(fields.back()).empty()) fields.pop_back();
  return fields;
}

CliLines::CliLines(const CliEnvironment& environment) : fEnvironment(environment) {}

bool CliLines::Next(std::string& line) {
  if (fEnvironment.readLine) {
    if (!fEnvironment.readLine(line)) return false;
  } else {
    if (!fLoaded) {
      fWhole = fEnvironment.readInput ? fEnvironment.readInput() : std::string();
      fLoaded = true;
    }
    // A last line end ends the last line; it does not begin another.
    if (fAt >= fWhole.size()) return false;
    std::size_t end = fWhole.find('\n', fAt);
    if (end == std::string::npos) end = fWhole.size();
    line.assign(fWhole, fAt, end - fAt);
    fAt = end + 1;
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  // A spreadsheet's UTF-8 file may open with a byte order mark.
  if (fNumber == 0 && line.starts_with("\xEF\xBB\xBF")) line.erase(0, 3);
  ++fNumber;
  return true;
}

CliDataLines::CliDataLines(const CliEnvironment& environment, const FormatSettings& settings)
    : fLines(environment), fDecimal(settings.DecimalSeparator) {}

bool CliDataLines::Next(CliDataLine& data) {
  std::string line;
  while (fLines.Next(line)) {
    const String text = FromUtf8(line);
    // Blank lines are skipped but still counted by fLines, so the line numbers in error messages
    // match the input.
    if (TrimText(text).empty()) continue;
    data.number = fLines.Number();
    data.fields = SplitDataLine(text, fDecimal);
    // Only the first non-blank line is tested as a possible heading.
    const bool first = fFirst;
    fFirst = false;
    if (first) {
      bool digit = false;
      for (char16_t ch : data.fields[0]) digit = digit || IsDigit(ch);
      if (!digit) continue;  // the heading names the columns
    }
    return true;
  }
  return false;
}

// The column is 1-based, and the cell is quoted trimmed.
void RefuseCell(std::size_t line, std::size_t column, const String& text, const std::string& what) {
  throw CliUsageError("standard input", "line " + std::to_string(line) + ", column " +
                                            std::to_string(column) + ": '" +
                                            ToUtf8(TrimText(text)) + "' is not " + what);
}

}  // namespace numora
