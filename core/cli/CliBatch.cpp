/*
 * Runs a subcommand once for each line of CSV read from standard input, with the first non-blank
 * line naming the option each column fills. The command line's own options are turned back into
 * words, and each line's cells are appended to them. CliArgs::Parse and the command's run
 * therefore see a case exactly as if it had been typed. Results go through writeOut as each case
 * finishes, or into the outcome when no writer is set. A failing line is reported through writeErr
 * and the loop moves on.
 */
#include "core/cli/CliBatch.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "core/cli/CliInput.h"
#include "core/text/OrvKitConvert.h"

namespace numora {

namespace {

constexpr const char* kBatchCommands[] = {"loan", "savings", "simple", "compound",  "depreciation",
                                          "bond", "convert", "change", "breakeven", "margin"};
// Options that shape the whole run, not a case.
constexpr const char* kRunOptions[] = {"batch", "format",   "decimals",
                                       "help",  "schedule", "year-totals"};

bool IsRunOption(const std::string& name) {
  return std::any_of(std::begin(kRunOptions), std::end(kRunOptions),
                     [&](const char* o) { return name == o; });
}

// The kinds of value a file gives as a plain number; a rate may end in "%".
bool TakesNumber(const char* valueName) {
  // Columns of these value kinds are checked as plain numbers before a case runs, so a file cannot
  // use arithmetic such as "1500*12" in them.
  for (const char* kind : {"AMOUNT", "RATE", "N", "Y", "X"}) {
    if (std::strcmp(valueName, kind) == 0) return true;
  }
  return false;
}

// A heading cell resolved once: the option it fills and the word pushed before each of its cells.
struct BatchColumn {
  const CliOption* option = nullptr;
  std::string word;  // "--amount"
};

// A heading cell names an option: "amount" or "--amount", in any case.
BatchColumn ColumnOf(const String& cell, std::span<const CliOption> options, const CliArgs& fixed) {
  std::string name;
  for (char ch : ToUtf8(TrimText(cell)))
    name += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  if (name.starts_with("--")) name.erase(0, 2);
  const auto known = std::find_if(options.begin(), options.end(),
                                  [&](const CliOption& o) { return name == o.name; });
  // Run options such as --decimals shape the output as a whole, so a column may not set them case
  // by case.
  if (known == options.end() || IsRunOption(name)) {
    throw CliUsageError("standard input", "the heading's '" + ToUtf8(TrimText(cell)) +
                                              "' is not an option of a case");
  }
  // An option fixed on the command line and also named in the heading would be given twice in
  // every case, so the heading is refused at once.
  if (fixed.Has(name)) {
    throw CliUsageError("--" + name, "given on the command line and in the heading");
  }
  return {&*known, "--" + name};
}

// A switch's cell: set, or not.
bool SwitchOn(const String& cell) {
  std::string v;
  for (char ch : ToUtf8(TrimText(cell)))
    v += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  // Blank, "0", "no" and "false" (in any case) leave the switch off; any other text, such as "yes"
  // or "x", turns it on.
  return !(v.empty() || v == "0" || v == "no" || v == "false");
}

}  // namespace

bool IsBatchCommand(std::string_view name) {
  return std::any_of(std::begin(kBatchCommands), std::end(kBatchCommands),
                     [&](const char* c) { return name == c; });
}

CliOutcome RunBatch(const CliCommand& command, std::span<const CliOption> options,
                    const CliArgs& fixed, const CliEnvironment& environment, CliFormat format,
                    int decimals) {
  CliOutcome outcome;
  const std::string prefix = std::string("numora ") + command.name + ": ";
  // Each writer streams through the environment's callback when one is set, and otherwise collects
  // into the outcome returned at the end.
  const auto out = [&](const std::string& text) {
    if (environment.writeOut) {
      environment.writeOut(text);
    } else {
      outcome.out += text;
    }
  };
  const auto err = [&](const std::string& text) {
    if (environment.writeErr) {
      environment.writeErr(text);
    } else {
      outcome.err += text;
    }
  };
  if (format == CliFormat::Text) throw CliUsageError("--format", "a batch writes csv or json");
  for (const char* name : {"schedule", "year-totals"}) {
    if (fixed.Has(name)) throw CliUsageError(std::string("--") + name, "not with --batch");
  }

  const FormatSettings& settings = GlobalFormatSettings();
  CliLines lines(environment);
  std::string text;
  std::vector<BatchColumn> columns;
  // Blank lines before the heading are skipped, and the loop stops as soon as one line has given
  // columns.
  while (columns.empty() && lines.Next(text)) {
    const String heading = FromUtf8(text);
    if (TrimText(heading).empty()) continue;
    for (const String& cell : SplitDataLine(heading, settings.DecimalSeparator))
      columns.push_back(ColumnOf(cell, options, fixed));
  }
  if (columns.empty()) {
    throw CliUsageError("standard input", "no heading: its first line names the options");
  }

  // The command line's own words, then a case's, reused line after line.
  std::vector<std::string> caseWords;
  // Only options given on the command line that are not run options are rebuilt. A switch adds its
  // word alone.
  for (const CliOption& o : options) {
    if (IsRunOption(o.name) || !fixed.Has(o.name)) continue;
    caseWords.push_back(std::string("--") + o.name);
    if (o.valueName) caseWords.push_back(*fixed.Text(o.name));
  }
  const std::size_t fixedCount = caseWords.size();
  std::vector<std::string> keys;
  bool failed = false;
  while (lines.Next(text)) {
    const String line = FromUtf8(text);
    if (TrimText(line).empty()) continue;
    const std::size_t number = lines.Number();
    // Cutting back to the fixed words drops the previous case's words before this line's are
    // added.
    caseWords.resize(fixedCount);
    try {
      const std::vector<String> cells = SplitDataLine(line, settings.DecimalSeparator);
      // A line may have fewer cells than the heading; the options with no cell are left out, as if
      // not given.
      if (cells.size() > columns.size()) {
        throw CliUsageError("", std::to_string(cells.size()) + " fields, the heading names " +
                                    std::to_string(columns.size()));
      }
      for (std::size_t i = 0; i < cells.size(); ++i) {
        const CliOption& o = *columns[i].option;
        if (o.valueName == nullptr) {
          if (SwitchOn(cells[i])) caseWords.push_back(columns[i].word);
          continue;
        }
        String cell = TrimText(cells[i]);
        // An empty cell leaves its option out, so the command's default for it applies.
        if (cell.empty()) continue;
        if (TakesNumber(o.valueName)) {
          String number = cell;
          // cell is non-empty here, so back() has a character to read; "6%" is checked as "6".
          if (std::strcmp(o.valueName, "RATE") == 0 && number.back() == u'%') number.pop_back();
          if (!ReadPlainNumber(number, settings)) {
            throw CliUsageError(
                "", "column " + std::to_string(i + 1) + ": '" + ToUtf8(cell) + "' is not a number");
          }
        }
        caseWords.push_back(columns[i].word);
        caseWords.push_back(ToUtf8(cell));
      }
      // Parsing again applies the option table's checks. A heading that names the same option
      // twice fails here as "given twice" on every line that fills both columns.
      CliContext context{CliArgs::Parse(caseWords, options, command.maxPositionals), environment};
      context.decimals = decimals;
      const CliReport report = command.run(context);
      if (format == CliFormat::Json) {
        out(CliBatchJsonLine(report, number, decimals));
      } else {
        // The CSV heading is written once, from the keys of the first case that succeeds, and
        // every later record is laid out by those keys.
        if (keys.empty()) {
          keys = CliBatchKeys(report);
          out(CliBatchCsvHeading(keys));
        }
        out(CliBatchCsvRecord(report, keys, number, decimals));
      }
    } catch (const std::exception& e) {
      // The line is named and the others go on.
      failed = true;
      std::string reason = e.what();
      if (!reason.empty() && reason.back() == '.') reason.pop_back();
      err(prefix + "line " + std::to_string(number) + ": " + reason + "\n");
    }
  }
  // Any failed line makes the exit code 1, even when others succeeded. Errors in the heading or
  // the run options are thrown instead of being counted here.
  outcome.exitCode = failed ? 1 : 0;
  return outcome;
}

}  // namespace numora
