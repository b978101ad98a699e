/*
 * Runs the bond subcommand end to end through RunCli and checks its report and its refusals.
 * Invoke supplies test format settings and an empty standard input, and Figure picks one labelled
 * value out of the report text. The first table gives one case per security kind with figures
 * known in advance. The second checks the exit status and the exact standard-error line for inputs
 * that are refused. Every case's words are put after "bond" before the call.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/cli/Cli.h"
#include "tests/support/CoreTestSupport.h"

namespace numora {
namespace {

// Standard input always reads as empty, so every input to a case comes from its words.
CliOutcome Invoke(const std::vector<std::string>& words) {
  CliEnvironment environment;
  environment.settings = TestFormatSettings();
  environment.readInput = [] { return std::string(); };
  return RunCli(words, environment);
}

// The value of the line that starts with `label` and a colon.
std::string Figure(const std::string& text, const std::string& label) {
  // A newline is put in front, so a label on the first line is found by the same "\nlabel:" search
  // as any other.
  const std::string lines = "\n" + text;
  const std::size_t at = lines.find("\n" + label + ":");
  if (at == std::string::npos) return "(no " + label + ")";
  // `at` points at the newline, so adding the label length plus 2 (for the newline and the colon)
  // reaches the first character after the colon. For "\nClean Price:   98.45", this gives "
  // 98.45".
  const std::size_t start = at + label.size() + 2;
  // If no newline follows, find returns npos and substr takes the rest of the text.
  const std::string value = lines.substr(start, lines.find('\n', start) - start);
  // The blanks that pad the value into its column are dropped, leaving "98.45".
  return value.substr(value.find_first_not_of(' '));
}

// Each kind of security from the command line, with the figures worked in the core tests.
TEST(CliBond, EverySecurityKind) {
  struct Case {
    std::vector<std::string> words;
    std::vector<std::pair<std::string, std::string>> figures;
  };
  // Dates go in as yyyy-mm-dd, but Worst Date comes out as dd/mm/yyyy under the test settings. The
  // --calls option lists DATE=PRICE pairs split by ";", and they need not be in date order.
  const Case cases[] = {
      {{"--security", "tbill", "--settlement", "2008-03-31", "--maturity", "2008-06-01",
        "--discount", "9"},
       {{"Security", "Treasury Bill"},
        {"Clean Price", "98.45"},
        {"Money Market Yield", "9.14%"},
        {"Bond Equivalent Yield", "9.27%"}}},
      {{"--security", "tbill", "--settlement", "2008-03-31", "--maturity", "2008-06-01", "--price",
        "98.45"},
       {{"Discount Rate", "9.00%"}}},
      {{"--security", "discount", "--settlement", "2008-02-16", "--maturity", "2008-03-01",
        "--basis", "actual-360", "--discount", "5.25", "--decimals", "5"},
       {{"Clean Price", "99.79583"}}},
      {{"--security", "invested", "--settlement", "2008-02-15", "--maturity", "2008-05-15",
        "--basis", "actual-360", "--investment", "1000000", "--discount", "5.75"},
       {{"Amount Received", "1,014,584.65"}, {"Interest Rate", "5.83%"}}},
      {{"--security", "invested", "--settlement", "2008-02-15", "--maturity", "2008-05-15",
        "--basis", "actual-360", "--investment", "1000000", "--received", "1014420", "--decimals",
        "5"},
       {{"Interest Rate", "5.76800%"}}},
      {{"--security", "at-maturity", "--issue", "2007-11-11", "--settlement", "2008-02-15",
        "--maturity", "2008-04-13", "--coupon", "6.1", "--yield", "6.1", "--decimals", "6"},
       {{"Clean Price", "99.984499"}}},
      {{"--security", "odd-first", "--issue", "2008-10-15", "--first-coupon", "2009-03-01",
        "--settlement", "2008-11-11", "--maturity", "2021-03-01", "--coupon", "7.85", "--yield",
        "6.25", "--basis", "actual-actual", "--decimals", "6"},
       {{"Clean Price", "113.597717"}, {"Coupons Remaining", "25"}}},
      {{"--security", "odd-last", "--last-coupon", "2007-10-15", "--settlement", "2008-02-07",
        "--maturity", "2008-06-15", "--coupon", "3.75", "--yield", "4.05", "--decimals", "5"},
       {{"Clean Price", "99.87829"}}},
      {{"--security", "callable", "--settlement", "2008-02-15", "--maturity", "2017-11-15",
        "--coupon", "5.75", "--price", "110", "--calls", "2013-11-15=101; 2010-11-15=100"},
       {{"Worst Date", "15/11/2010"}}},
      {{"--security", "zero", "--settlement", "2010-01-15", "--maturity", "2015-01-15",
        "--frequency", "annual", "--yield", "5"},
       {{"Clean Price", "78.35"}, {"Macaulay Duration", "5.00"}}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> words{"bond"};
    words.insert(words.end(), c.words.begin(), c.words.end());
    // words[0] is always "--security", so words[1] names the security kind in a failure.
    SCOPED_TRACE(c.words[1]);
    const CliOutcome o = Invoke(words);
    // A non-zero exit stops the test here and prints standard error, since none of the figures
    // could be read without a report.
    ASSERT_EQ(o.exitCode, 0) << o.err;
    // On a mismatch the whole report is printed, so a missing label ("(no ...)") can be told apart
    // from a wrong value.
    for (const auto& [label, value] : c.figures) EXPECT_EQ(Figure(o.out, label), value) << o.out;
  }
}

// Status 2 with the help hint is for options the parser rejects: an option that does not apply, a
// missing option, or a malformed --calls. Status 1 without the hint is for values the calculation
// itself refuses, such as a 100% discount or a zero price.
TEST(CliBond, InputsAKindDoesNotReadAreRefused) {
  const struct {
    std::vector<std::string> words;
    int status;
    std::string error;
  } cases[] = {
      {{"--security", "tbill", "--settlement", "2008-03-31", "--maturity", "2008-06-01", "--yield",
        "9"},
       2,
       "numora bond: --yield: not an input for this security. Try 'numora help bond'.\n"},
      {{"--security", "zero", "--settlement", "2010-01-15", "--maturity", "2015-01-15", "--coupon",
        "5", "--yield", "5"},
       2,
       "numora bond: --coupon: not an input for --security zero. Try 'numora help bond'.\n"},
      {{"--security", "odd-first", "--settlement", "2010-01-15", "--maturity", "2015-01-15",
        "--coupon", "5", "--yield", "5"},
       2,
       "numora bond: --issue: missing (interest runs from it). Try 'numora help bond'.\n"},
      {{"--security", "callable", "--settlement", "2010-01-15", "--maturity", "2015-01-15",
        "--coupon", "5", "--price", "101", "--calls", "2012-01-15"},
       2,
       "numora bond: --calls: '2012-01-15' is not DATE=PRICE. Try 'numora help bond'.\n"},
      {{"--security", "discount", "--settlement", "2008-03-31", "--maturity", "2008-06-01",
        "--discount", "100"},
       1,
       "numora bond: Discount Rate must be below 100%\n"},
      {{"--security", "tbill", "--settlement", "2008-03-31", "--maturity", "2008-06-01", "--price",
        "0"},
       1,
       "numora bond: Price must be greater than 0\n"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> words{"bond"};
    words.insert(words.end(), c.words.begin(), c.words.end());
    const CliOutcome o = Invoke(words);
    EXPECT_EQ(o.exitCode, c.status);
    EXPECT_EQ(o.err, c.error);
  }
}

}  // namespace
}  // namespace numora
