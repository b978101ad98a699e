#pragma once

// What the subcommands share: their table, the options every one takes, and the readers of
// the inputs several pages have (rates with their periods per year, the number of periods).

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/Error.h"
#include "core/Types.h"
#include "core/cli/Cli.h"
#include "core/cli/CliArgs.h"
#include "core/cli/CliReport.h"

namespace numora {

// A refusal of the calculation itself (the page would show it in its message box); exit 1.
class CliRefusal : public Error {
 public:
  using Error::Error;
};

struct CliContext {
  CliArgs args;
  const CliEnvironment& environment;
  int decimals = 2;
  bool schedule = false;
};

struct CliCommand {
  const char* name;
  const char* summary;                 // one line, for the list of subcommands
  const char* synopsis;                // the usage line after "numora NAME "
  const char* description;             // what it solves, a paragraph
  std::span<const CliOption> options;  // its own, before the common ones
  std::size_t maxPositionals;
  bool hasSchedule;
  CliReport (*run)(CliContext& context);
};

std::span<const CliCommand> MoneyCommands();
std::span<const CliCommand> DateCommands();
std::span<const CliCommand> BusinessCommands();
std::span<const CliCommand> StatsCommands();

// ---- Shared readers (throw CliUsageError naming the option)

// Not below 0 unless `negative`.
std::optional<Extended> OptionalAmount(const CliArgs& args, const char* name, bool negative = true);
std::optional<Extended> OptionalRate(const CliArgs& args, const char* name);
std::optional<DateValue> OptionalDate(const CliArgs& args, const char* name);
// `fallback` when the option is not given.
int Choice(const CliArgs& args, const char* name, std::span<const char* const> choices,
           int fallback);
// The option is needed: "--payment: missing (needed for ...)".
[[noreturn]] void Missing(const char* name, const std::string& why);
// An option that the chosen calculation finds: "--payment: not an input when ...".
void NotWith(const CliArgs& args, const char* name, const std::string& why);

// The rate per period from --rate (a year, at --per-year periods and --compounds a year) or
// --period-rate; none when neither is given.
struct CliRates {
  std::optional<Extended> perPeriod;
  int perYear = 12;
  int compounds = 12;
  Extended PerAnnum(Extended ratePerPeriod) const;
};
CliRates ReadRates(const CliArgs& args, int defaultPerYear, bool compounding);

// The number of periods from --periods or --years (times the periods a year); none when
// neither is given.
std::optional<std::int64_t> ReadPeriods(const CliArgs& args, int perYear);

inline constexpr std::int64_t kMaxPeriods = 100000;

}  // namespace numora
