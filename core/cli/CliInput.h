#pragma once

// What the subcommands read from files: lines of fields, numbers that are numbers and dates
// that are dates. A file's value never takes arithmetic or a date relative to today: a script's
// answer must not change with the day it runs.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "core/Types.h"
#include "core/cli/Cli.h"
#include "core/text/FormatSettings.h"

namespace numora {

// A number as written: an optional sign, digits with the regional thousand separator between
// groups of three, the regional decimal separator, an exponent. None for anything else.
std::optional<Extended> ReadPlainNumber(const String& text, const FormatSettings& settings);

// The regional short date is written in numbers only (no month or day names): then a file may
// use it.
bool NumericShortDate(const FormatSettings& settings);

// yyyy-mm-dd, or the regional short date with all three of its parts; none for anything else.
// Throws Error for the shape of a date that is no date ("2026-02-30").
std::optional<DateValue> ReadPlainDate(const String& text, const FormatSettings& settings);

// The fields of one line: split at tabs, else at semicolons, else at commas unless the comma
// is the decimal separator, else at blanks. Double quotes keep a separator in a field.
std::vector<String> SplitDataLine(const String& line, char16_t decimal);

// Standard input a line at a time, from the environment's line reader when it has one.
class CliLines {
 public:
  explicit CliLines(const CliEnvironment& environment);
  // The next line without its line end; false at the end of the input.
  bool Next(std::string& line);
  std::size_t Number() const { return fNumber; }  // of the line last read, from 1

 private:
  const CliEnvironment& fEnvironment;
  std::string fWhole;
  std::size_t fAt = 0;
  bool fLoaded = false;
  std::size_t fNumber = 0;
};

// The data lines of standard input: blank lines are skipped, and a first line whose first
// field holds no digit is a heading, not data.
struct CliDataLine {
  std::size_t number = 0;
  std::vector<String> fields;
};

class CliDataLines {
 public:
  CliDataLines(const CliEnvironment& environment, const FormatSettings& settings);
  bool Next(CliDataLine& line);

 private:
  CliLines fLines;
  char16_t fDecimal;
  bool fFirst = true;
};

// "line 3, column 2: '2026-01-01' is not a number", as a usage error of standard input.
[[noreturn]] void RefuseCell(std::size_t line, std::size_t column, const String& text,
                             const std::string& what);

}  // namespace numora
