#pragma once

// The words after a subcommand: long options with their values, and positional values. Values
// are read as a user types them on the pages: amounts and rates in the regional format or as
// arithmetic, dates in the regional short format or as yyyy-mm-dd.

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/Types.h"

namespace numora {

// Input the command line cannot use: `option` names where it was ("--rate", or "" for the line
// as a whole), what() says why. The program exits with status 2.
class CliUsageError : public std::exception {
 public:
  CliUsageError(std::string option, std::string reason);
  const char* what() const noexcept override { return fText.c_str(); }
  const std::string& Option() const { return fOption; }

 private:
  std::string fOption;
  std::string fText;
};

struct CliOption {
  const char* name;       // without the dashes
  const char* valueName;  // nullptr for a switch
  const char* help;
};

class CliArgs {
 public:
  // Throws CliUsageError for an option not in `options`, a value missing after an option that
  // takes one, an option given twice, and positionals beyond `maxPositionals`. A word that
  // reads as a negative number ("-100") is a positional, not an option.
  static CliArgs Parse(const std::vector<std::string>& words, std::span<const CliOption> options,
                       std::size_t maxPositionals);

  bool Has(const std::string& name) const { return fValues.count(name) != 0; }
  // The option's text as typed; none when it was not given.
  std::optional<std::string> Text(const std::string& name) const;
  const std::vector<std::string>& Positionals() const { return fPositionals; }

 private:
  std::map<std::string, std::string> fValues;  // a switch holds ""
  std::vector<std::string> fPositionals;
};

// The readers below throw CliUsageError naming `option`. Arithmetic is evaluated by a private
// calculator engine as a money field does; the number formats are those of the process-wide
// regional settings.

// An amount in the range of money (not below 0 unless `negative`): "1,234.50", "1500*12",
// "(100)".
Extended ReadCliAmount(const std::string& option, const std::string& text, bool negative = true);
// The rates a rate option takes, as fractions: beyond them a yearly rate has no period rate.
inline constexpr Extended kMinCliRate = -1;
inline constexpr Extended kMaxCliRate = 10000;
// A rate in percent, as a percent field reads it: "6%", "6" and "72/12" are all 0.06; from
// -100 % to 1,000,000 %.
Extended ReadCliRate(const std::string& option, const std::string& text);
// A whole number from `min` to `max`; arithmetic allowed ("30*12").
std::int64_t ReadCliCount(const std::string& option, const std::string& text, std::int64_t min,
                          std::int64_t max);
// yyyy-mm-dd, or a date in the regional short format as a date field reads it.
DateValue ReadCliDate(const std::string& option, const std::string& text);
// The index of `text` among `choices` (ignoring case).
int ReadCliChoice(const std::string& option, const std::string& text,
                  std::span<const char* const> choices);

}  // namespace numora
