/*
 * Turns the words after a subcommand into options and positional values, and reads option text
 * into amounts, rates, counts, dates and choices. Parse sorts each word into a positional or a
 * long option, checks it against the command's option table, and stores values as typed. The Read
 * functions are then called on that stored text. Each reader sends its text through Evaluate,
 * which tries a plain regional number before falling back to a private calculator engine, and then
 * checks its own range. Every refusal is a CliUsageError whose text leads with the option it
 * names.
 */
#include "core/cli/CliArgs.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

#include "core/Error.h"
#include "core/calculator/OrvKitCalcEngine.h"
#include "core/calculator/OrvKitExpressions.h"
#include "core/cli/CliInput.h"
#include "core/dates/OrvKitDateTime.h"
#include "core/finance/Currency.h"
#include "core/text/OrvKitConvert.h"

namespace numora {

namespace {

std::string Quoted(const std::string& text) {
  return "'" + text + "'";
}

// "-100", "-1,5" and "-.5" are values; "-x" and "--rate" are options.
bool LooksNegativeNumber(const std::string& word) {
  // The second character decides: "-5" and "-,5" are values, while "-x" falls through to option
  // handling and is refused there for not starting with --.
  return word.size() > 1 && word[0] == '-' &&
         (std::isdigit(static_cast<unsigned char>(word[1])) || word[1] == '.' || word[1] == ',');
}

// A field's text through a private engine, as a money field reads it; NaN and infinities are
// refused, never passed on.
Extended Evaluate(const std::string& option, const std::string& text, const String& typed) {
  // Blank or all-space text is refused here, so neither path below ever sees an empty field.
  if (TrimText(typed).empty()) throw CliUsageError(option, "no value given");
  // A plain number needs no engine (a batch reads millions).
  if (const auto plain = ReadPlainNumber(typed, GlobalFormatSettings())) return *plain;
  // A fresh engine for each call, so nothing carries over from one field to the next.
  TOrvCalcEngine engine;
  engine.SetBinaryPercent(false);
  String error;
  Extended value = 0;
  // An exception from evaluation becomes the error text, so it is reported as a usage error like
  // any other unreadable value.
  try {
    value = EvaluateFieldText(typed, engine, 0, amRadians, error);
  } catch (const std::exception& e) {
    error = FromUtf8(e.what());
  }
  // Evaluation can report no error and still give a non-finite result, and that is refused here
  // too.
  if (error.empty() && !std::isfinite(value)) error = u"not a finite number";
  if (!error.empty())
    throw CliUsageError(option, Quoted(text) + " cannot be read: " + ToUtf8(error));
  return value;
}

}  // namespace

// fOption is declared before fText, so it has already been moved in when fText is built from it.
// With "" the reason stands alone; otherwise the text reads "--rate: reason".
CliUsageError::CliUsageError(std::string option, std::string reason)
    : fOption(std::move(option)),
      fText(fOption.empty() ? std::move(reason) : fOption + ": " + reason) {}

CliArgs CliArgs::Parse(const std::vector<std::string>& words, std::span<const CliOption> options,
                       std::size_t maxPositionals) {
  CliArgs args;
  bool optionsEnded = false;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::string& word = words[i];
    // A word is a positional after "--", when it is empty, when it does not begin with '-', when
    // it is a lone "-", or when it reads as a negative number.
    if (optionsEnded || word.empty() || word[0] != '-' || word == "-" ||
        LooksNegativeNumber(word)) {
      // The limit is checked before each positional is added, so with maxPositionals 0 the first
      // stray word is refused.
      if (args.fPositionals.size() >= maxPositionals) {
        throw CliUsageError(Quoted(word), maxPositionals == 0 ? "this command takes no values "
                                                                "without an option"
                                                              : "one value too many");
      }
      args.fPositionals.push_back(word);
      continue;
    }
    if (word == "--") {
      optionsEnded = true;
      continue;
    }
    // Whatever is left with a single dash, such as "-x", is not a form the parser accepts.
    if (word.rfind("--", 0) != 0)
      throw CliUsageError(word, "unknown option (options start with --)");
    std::string name = word.substr(2);
    std::optional<std::string> inlineValue;
    // For "--rate=6%" the name becomes "rate" and the value "6%". Only the first '=' splits, so
    // the value may itself contain '='.
    if (const std::size_t eq = name.find('='); eq != std::string::npos) {
      inlineValue = name.substr(eq + 1);
      name.resize(eq);
    }
    const std::string shown = "--" + name;
    const auto known = std::find_if(options.begin(), options.end(),
                                    [&](const CliOption& o) { return name == o.name; });
    if (known == options.end()) throw CliUsageError(shown, "unknown option");
    // Has looks in fValues, which switches also enter, so a switch given twice is refused as well.
    if (args.Has(name)) throw CliUsageError(shown, "given twice");
    if (known->valueName == nullptr) {
      if (inlineValue) throw CliUsageError(shown, "takes no value");
      args.fValues[name] = std::string();
      continue;
    }
    if (inlineValue) {
      args.fValues[name] = *inlineValue;
    } else if (i + 1 < words.size() && (words[i + 1].rfind("--", 0) != 0)) {
      args.fValues[name] = words[++i];
    } else {
      throw CliUsageError(shown, std::string("missing value (") + known->valueName + ")");
    }
  }
  return args;
}

std::optional<std::string> CliArgs::Text(const std::string& name) const {
  const auto it = fValues.find(name);
  if (it == fValues.end()) return std::nullopt;
  return it->second;
}

Extended ReadCliAmount(const std::string& option, const std::string& text, bool negative) {
  const Extended value = Evaluate(option, text, FromUtf8(text));
  // The largest amount money holds exactly; the double limit rounds above it.
  const Extended limit = Currency::FromRaw(std::numeric_limits<std::int64_t>::max()).Value();
  // Written as a negated range so that any value outside it is refused. The lower bound is 0
  // unless negative is set.
  if (!(value <= limit && value >= (negative ? -limit : 0))) {
    const String most = FloatToGroupedText(limit, 2, false);
    throw CliUsageError(option, Quoted(text) + " is not an amount from " +
                                    (negative ? "-" + ToUtf8(most) : std::string("0")) + " to " +
                                    ToUtf8(most));
  }
  return value;
}

Extended ReadCliRate(const std::string& option, const std::string& text) {
  const Extended percent = Evaluate(option, text, StripPercent(FromUtf8(text)));
  // The bounds are compared in percent: "6%" reads as 6, passes, and is returned as 0.06.
  if (!(percent >= kMinCliRate * 100 && percent <= kMaxCliRate * 100)) {
    throw CliUsageError(option, Quoted(text) + " is not a rate from -100 % to 1,000,000 %");
  }
  return percent / 100;
}

std::int64_t ReadCliCount(const std::string& option, const std::string& text, std::int64_t min,
                          std::int64_t max) {
  const Extended value = Evaluate(option, text, FromUtf8(text));
  // A fractional result such as "7/2" is refused before the range check; "30*12" passes as 360.
  if (value != std::trunc(value))
    throw CliUsageError(option, Quoted(text) + " is not a whole number");
  if (value < static_cast<Extended>(min) || value > static_cast<Extended>(max)) {
    throw CliUsageError(option, Quoted(text) + " is not from " + std::to_string(min) + " to " +
                                    std::to_string(max));
  }
  return static_cast<std::int64_t>(value);
}

DateValue ReadCliDate(const std::string& option, const std::string& text) {
  if (TrimText(FromUtf8(text)).empty()) throw CliUsageError(option, "no date given");
  std::optional<DateValue> date;
  try {
    // An Error from ReadPlainDate is reworded as a usage error for this option.
    date = ReadPlainDate(FromUtf8(text), GlobalFormatSettings());
  } catch (const Error& e) {
    throw CliUsageError(option, e.what());
  }
  // A day of this month ("5") or a count of days from today ("-1000") would change its
  // meaning with the day the script runs.
  if (!date) {
    const String& regional = GlobalFormatSettings().ShortDateFormat;
    throw CliUsageError(
        option,
        Quoted(text) + " is not a date (yyyy-mm-dd" +
            (NumericShortDate(GlobalFormatSettings()) ? " or " + ToUtf8(regional) : std::string()) +
            ")");
  }
  return *date;
}

int ReadCliChoice(const std::string& option, const std::string& text,
                  std::span<const char* const> choices) {
  std::string lower;
  // Only the typed text is lowercased, so a choice matches only as it is spelled in the table.
  for (char c : text) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  std::string list;
  for (std::size_t i = 0; i < choices.size(); ++i) {
    if (lower == choices[i]) return static_cast<int>(i);
    // The list is built as the loop goes and is complete only when nothing matched. {"effective",
    // "nominal"} gives "effective or nominal"; three choices give "a, b or c".
    list += (i == 0 ? "" : i + 1 == choices.size() ? " or " : ", ") + std::string(choices[i]);
  }
  throw CliUsageError(option, Quoted(text) + " is not one of " + list);
}

}  // namespace numora
