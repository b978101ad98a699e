/*
 * Dispatches the numora subcommands that solve a page's calculation without a window, and supplies
 * the option readers those subcommands share. RunCli finds the first word among the money,
 * business, date and stats command groups and parses the rest against that command's options plus
 * the schedule, batch and common ones. It then either hands the run to RunBatch or calls the
 * command and formats its report. Usage errors give exit code 2 and refused calculations 1, each
 * with a prefixed message in err and no output. The help texts come from the same option lists,
 * wrapped to a fixed width.
 */
#include "core/cli/Cli.h"

#include <algorithm>
#include <cmath>

#include "core/cli/CliBatch.h"
#include "core/cli/CliCommand.h"
#include "core/finance/PageFigures.h"

namespace numora {

namespace {

constexpr CliOption kScheduleOption = {"schedule", nullptr,
                                       "add the schedule of the page's \"Period Details\" tab"};
constexpr CliOption kCommonOptions[] = {
    {"format", "FORMAT", "text (aligned, in the regional format; the default), csv or json"},
    {"decimals", "N", "decimal places of the figures (0 to 18; 2 by default)"},
    {"help", nullptr, "show this help and exit"},
};
// Choice returns an index here that is cast to CliFormat, so this order has to follow that enum's
// values.
constexpr const char* kFormats[] = {"text", "csv", "json"};
constexpr CliOption kBatchOption = {
    "batch", nullptr,
    "read one case a line of CSV from standard input, its heading naming the options "
    "(amount,rate,years); write one line a case (--format csv, the default, or json)"};

// Rebuilt on each call; the group order sets the order of the help listing and which command
// FindCommand meets first.
std::vector<const CliCommand*> Commands() {
  std::vector<const CliCommand*> all;
  for (const CliCommand& c : MoneyCommands()) all.push_back(&c);
  for (const CliCommand& c : BusinessCommands()) all.push_back(&c);
  for (const CliCommand& c : DateCommands()) all.push_back(&c);
  for (const CliCommand& c : StatsCommands()) all.push_back(&c);
  return all;
}

// Null for an unknown name, which IsCliCommand and RunCli treat as not a subcommand.
const CliCommand* FindCommand(std::string_view name) {
  for (const CliCommand* c : Commands()) {
    if (name == c->name) return c;
  }
  return nullptr;
}

// The command's own options come first, then schedule and batch where they apply, then the common
// ones; help lists them in this order.
std::vector<CliOption> OptionsOf(const CliCommand& command) {
  std::vector<CliOption> options(command.options.begin(), command.options.end());
  if (command.hasSchedule) options.push_back(kScheduleOption);
  if (IsBatchCommand(command.name)) options.push_back(kBatchOption);
  options.insert(options.end(), std::begin(kCommonOptions), std::end(kCommonOptions));
  return options;
}

// Pads to width but never truncates, so a longer text pushes what follows to the right.
std::string Column(std::string text, std::size_t width) {
  if (text.size() < width) text.append(width - text.size(), ' ');
  return text;
}

// `text` in lines of at most kHelpWidth columns, the first going on from `column`, the others
// indented by `indent`.
constexpr std::size_t kHelpWidth = 79;

std::string Wrap(const std::string& text, std::size_t column, std::size_t indent) {
  std::string out;
  bool lineStart = true;
  std::size_t at = 0;
  while (at < text.size()) {
    // Newlines count as spaces, and the empty words that repeated separators give are skipped, so
    // the text's own line breaks are not kept.
    std::size_t end = text.find_first_of(" \n", at);
    if (end == std::string::npos) end = text.size();
    const std::string word = text.substr(at, end - at);
    // When end is the text's size this steps past the end, which ends the loop.
    at = end + 1;
    if (word.empty()) continue;
    // A word breaks the line only when it is not the first on it, so an overlong word stays whole
    // and overruns. Trace: at column 70 a 10-letter word needs 70+1+10=81 > 79, so it starts a new
    // line at indent.
    if (!lineStart && column + 1 + word.size() > kHelpWidth) {
      out += "\n" + std::string(indent, ' ');
      column = indent;
      lineStart = true;
    }
    if (!lineStart) {
      out += ' ';
      ++column;
    }
    out += word;
    column += word.size();
    lineStart = false;
  }
  return out;
}

std::string CommandHelp(const CliCommand& command) {
  const std::string usage = std::string("Usage: numora ") + command.name + " ";
  // The synopsis goes on after the usage prefix, and its later lines are indented to line up under
  // it.
  std::string text = usage + Wrap(command.synopsis, usage.size(), usage.size()) + "\n\n" +
                     Wrap(command.description, 0, 0) + "\n\nOptions:\n";
  const std::vector<CliOption> options = OptionsOf(command);
  std::size_t width = 0;
  for (const CliOption& o : options) {
    // Width of the widest left part: the name, 2 for '--', and the value name plus 1 for its
    // space; --decimals N gives 8+2+1+1=12.
    width = std::max(width, std::string(o.name).size() + 2 +
                                (o.valueName ? std::string(o.valueName).size() + 1 : 0));
  }
  for (const CliOption& o : options) {
    std::string left = std::string("--") + o.name;
    if (o.valueName) left += std::string(" ") + o.valueName;
    // Two spaces plus the left part padded to width+2 put every help text at column width+4, which
    // is the column and indent given to Wrap.
    text += "  " + Column(left, width + 2) + Wrap(o.help, width + 4, width + 4) + "\n";
  }
  text += "\n" +
          Wrap(
              "Amounts and rates are typed as on the pages: in the regional number "
              "format (1,234.50) or as arithmetic (1500*12); rates are in percent (6%, 6 "
              "and 72/12 are all 6 %). Dates are yyyy-mm-dd or the whole regional short "
              "date. Standard input holds plain numbers and dates, without arithmetic. "
              "Rates and shares print in percent in every format. See numora(1).",
              0, 0) +
          "\n";
  return text;
}

std::string GeneralHelp() {
  return "Usage: numora SUBCOMMAND [options]\n\n"
         "Solves what a calculation page solves and prints its figures, without a window.\n\n" +
         CliCommandList() +
         "\n'numora help SUBCOMMAND' (or SUBCOMMAND --help) lists the options of one.\n";
}

}  // namespace

bool IsCliCommand(std::string_view word) {
  // help is accepted although no command carries that name.
  return word == "help" || FindCommand(word) != nullptr;
}

std::string CliCommandList() {
  std::string text = "Subcommands (no window; 'numora help SUBCOMMAND' for their options):\n";
  for (const CliCommand* c : Commands()) text += "  " + Column(c->name, 14) + c->summary + "\n";
  return text;
}

CliOutcome RunCli(const std::vector<std::string>& words, const CliEnvironment& environment) {
  CliOutcome outcome;
  // No words at all give the general help.
  const std::string name = words.empty() ? std::string("help") : words.front();
  const std::vector<std::string> rest(words.begin() + (words.empty() ? 0 : 1), words.end());
  if (name == "help") {
    if (rest.empty()) {
      outcome.out = GeneralHelp();
    } else if (const CliCommand* c = FindCommand(rest.front()); c && rest.size() == 1) {
      outcome.out = CommandHelp(*c);
    } else {
      outcome.exitCode = 2;
      outcome.err = "numora help: '" + rest.back() + "' is not a subcommand. Try 'numora help'.\n";
    }
    return outcome;
  }
  const CliCommand* command = FindCommand(name);
  if (!command) {
    outcome.exitCode = 2;
    outcome.err = "numora: '" + name + "' is not a subcommand. Try 'numora help'.\n";
    return outcome;
  }
  const std::string prefix = std::string("numora ") + command->name + ": ";
  // The readers and the schedule's cells take the regional format from the process-wide
  // settings; the window is not running, so nothing else sees the swap.
  ScopedFormatSettings regional(environment.settings);
  try {
    const std::vector<CliOption> options = OptionsOf(*command);
    // Parse gets the full list from OptionsOf, so --help, --format and --decimals are accepted for
    // every command.
    CliContext context{CliArgs::Parse(rest, options, command->maxPositionals), environment};
    if (context.args.Has("help")) {
      outcome.out = CommandHelp(*command);
      return outcome;
    }
    const bool batch = context.args.Has("batch");
    // With --batch the default is index 1, csv; otherwise index 0, text.
    const auto format =
        static_cast<CliFormat>(Choice(context.args, "format", kFormats, batch ? 1 : 0));
    if (const auto text = context.args.Text("decimals")) {
      context.decimals = static_cast<int>(ReadCliCount("--decimals", *text, 0, 18));
    }
    if (batch) {
      CliOutcome run =
          RunBatch(*command, options, context.args, environment, format, context.decimals);
      // What a failed line says goes to standard error as it comes; the results stay.
      return run;
    }
    // A command's own year-totals option also turns the schedule on.
    context.schedule = context.args.Has("schedule") || context.args.Has("year-totals");
    CliReport report = command->run(context);
    // A schedule the command filled is dropped unless asked for, so only the figures are
    // formatted.
    if (!context.schedule) report.schedule.reset();
    outcome.out = FormatCliReport(report, format, context.decimals, environment.settings);
  } catch (const CliUsageError& e) {
    outcome.exitCode = 2;
    std::string reason = e.what();
    // A trailing period is dropped so the message does not end in '.. Try'.
    if (!reason.empty() && reason.back() == '.') reason.pop_back();
    outcome.err = prefix + reason + ". Try 'numora help " + command->name + "'.\n";
  } catch (const std::exception& e) {
    // What the calculation refuses, with the page's own message.
    outcome.exitCode = 1;
    outcome.err = prefix + e.what() + "\n";
  }
  // On an error out is emptied so only the message is reported; the help and batch paths have
  // already returned.
  if (outcome.exitCode != 0) outcome.out.clear();
  return outcome;
}

// ---- Shared readers

std::optional<Extended> OptionalAmount(const CliArgs& args, const char* name, bool negative) {
  // An absent option gives nullopt; a present one is read under its '--name', so a reading error
  // names the option as typed.
  const auto text = args.Text(name);
  if (!text) return std::nullopt;
  return ReadCliAmount(std::string("--") + name, *text, negative);
}

std::optional<Extended> OptionalRate(const CliArgs& args, const char* name) {
  const auto text = args.Text(name);
  if (!text) return std::nullopt;
  return ReadCliRate(std::string("--") + name, *text);
}

std::optional<DateValue> OptionalDate(const CliArgs& args, const char* name) {
  const auto text = args.Text(name);
  if (!text) return std::nullopt;
  return ReadCliDate(std::string("--") + name, *text);
}

int Choice(const CliArgs& args, const char* name, std::span<const char* const> choices,
           int fallback) {
  // The fallback index is returned when the option is absent; a given value is read by
  // ReadCliChoice against the choices.
  const auto text = args.Text(name);
  if (!text) return fallback;
  return ReadCliChoice(std::string("--") + name, *text, choices);
}

void Missing(const char* name, const std::string& why) {
  // Always throws, so callers use it where a required option is absent.
  throw CliUsageError(std::string("--") + name, "missing (" + why + ")");
}

void NotWith(const CliArgs& args, const char* name, const std::string& why) {
  // Throws only when the option was given; an absent one passes.
  if (args.Has(name)) throw CliUsageError(std::string("--") + name, "not an input " + why);
}

Extended CliRates::PerAnnum(Extended ratePerPeriod) const {
  // Converts a per-period rate to a yearly one with the same periods and compounding that
  // ReadRates used.
  return NominalRate(ratePerPeriod, perYear, compounds);
}

CliRates ReadRates(const CliArgs& args, int defaultPerYear, bool compounding) {
  CliRates rates;
  // perYear is read before compounds, which defaults to it, and both before the yearly rate is
  // converted, since PeriodicRate uses them.
  rates.perYear = defaultPerYear;
  if (const auto text = args.Text("per-year")) {
    rates.perYear = static_cast<int>(ReadCliCount("--per-year", *text, 1, 100));
  }
  rates.compounds = rates.perYear;
  // Without compounding, compounds stays equal to perYear and --compounds is not read.
  if (compounding) {
    if (const auto text = args.Text("compounds")) {
      rates.compounds = static_cast<int>(ReadCliCount("--compounds", *text, 1, 366));
    }
  }
  const auto yearly = OptionalRate(args, "rate");
  const auto periodic = OptionalRate(args, "period-rate");
  if (yearly && periodic)
    throw CliUsageError("--period-rate", "give --rate or --period-rate, not both");
  if (yearly) rates.perPeriod = PeriodicRate(*yearly, rates.perYear, rates.compounds);
  // With neither rate given, perPeriod keeps the value CliRates starts with.
  if (periodic) rates.perPeriod = *periodic;
  return rates;
}

std::optional<std::int64_t> ReadPeriods(const CliArgs& args, int perYear) {
  const auto periods = args.Text("periods");
  const auto years = args.Text("years");
  if (periods && years) throw CliUsageError("--years", "give --periods or --years, not both");
  if (periods) return ReadCliCount("--periods", *periods, 1, kMaxPeriods);
  if (!years) return std::nullopt;
  const Extended y = ReadCliAmount("--years", *years);
  // Typed decimals ("2.1") are not exact in binary: a whole count within a hair is whole.
  const Extended n = std::round(y * perYear);
  // Trace: 2.1 years at 10 a year rounds to 21 with a difference far under 1e-9, giving 21
  // periods; 2.1 at 12 a year is 25.2, not whole, and is refused.
  if (std::fabs(y * perYear - n) > 1e-9L) {
    throw CliUsageError("--years", "'" + *years + "' years is not a whole number of periods at " +
                                       std::to_string(perYear) + " a year");
  }
  // Zero and negative counts are refused here, as are counts past kMaxPeriods.
  if (n < 1 || n > kMaxPeriods) {
    throw CliUsageError("--years", "'" + *years + "' years is not from 1 to " +
                                       std::to_string(kMaxPeriods) + " periods");
  }
  return static_cast<std::int64_t>(n);
}

}  // namespace numora
