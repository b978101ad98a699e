// The depreciation subcommand's methods, months and refusals.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/cli/Cli.h"
#include "tests/support/CoreTestSupport.h"

namespace numora {
namespace {

// The words are taken by value so "depreciation" can be put in front of them. Standard input reads
// as empty, and the format settings are the tests' own.
CliOutcome Depreciation(std::vector<std::string> words) {
  words.insert(words.begin(), "depreciation");
  CliEnvironment environment;
  environment.settings = TestFormatSettings();
  environment.readInput = [] { return std::string(); };
  return RunCli(words, environment);
}

TEST(CliDepreciation, BadInputNamesTheOptionOrTheField) {
  const std::vector<std::string> asset = {"--original", "10000", "--closing", "1000"};
  // Puts the shared asset (original 10000, closing 1000) ahead of a case's own words. The last two
  // cases skip it to give a different original value.
  auto with = [&](std::vector<std::string> more) {
    more.insert(more.begin(), asset.begin(), asset.end());
    return more;
  };
  struct Case {
    std::vector<std::string> words;
    int status;
    std::string error;
  } cases[] = {
      {with({"--periods", "5", "--in-service", "13"}), 2,
       "numora depreciation: --in-service: '13' is not from 1 to 12. Try 'numora help "
       "depreciation'.\n"},
      {with({"--periods", "5", "--switch"}), 2,
       "numora depreciation: --switch: not an input with the straight-line method. Try "
       "'numora help depreciation'.\n"},
      {with({"--method", "units-of-production", "--total-units", "6000", "--units",
             "1000;2500;1500;900"}),
       1,
       "numora depreciation: Units per Period add up to 5,900, 100 less than the Total Units "
       "(6,000)\n"},
      {with({"--method", "double-declining", "--periods", "5", "--factor", "0"}), 1,
       "numora depreciation: Factor must be greater than 0\n"},
      {{"--original", "100", "--closing", "200", "--periods", "5"},
       1,
       "numora depreciation: Closing Value must be from 0 to the Original Value (100.00)\n"},
      {{"--original", "100", "--method", "macrs", "--class", "7", "--convention", "mid-month"},
       2,
       "numora depreciation: --convention: mid-month is for 27.5 and 39 years. Try 'numora "
       "help depreciation'.\n"},
  };
  // The trace joins the case's words with blanks, so a failure shows the command line that was
  // used.
  for (const Case& c : cases) {
    std::string line;
    for (const std::string& w : c.words) line += w + " ";
    SCOPED_TRACE(line);
    const CliOutcome o = Depreciation(c.words);
    EXPECT_EQ(o.exitCode, c.status);
    // A refusal writes nothing to standard output: only its one line goes to standard error.
    EXPECT_EQ(o.out, "");
    EXPECT_EQ(o.err, c.error);
  }
}

// A date in service gives its month; real property is mid-month by itself. 27.5 years from
// 14 March: 9.5 of 330 months, 287.88 of 10,000.00, in the first of 28 years.
TEST(CliDepreciation, MacrsFromADateInService) {
  // For 27.5-year property, mid-month is used without being asked for. A service date in March is
  // month 3, giving half of March plus April to December, 9.5 months in the first year. Out of
  // 27.5 × 12 = 330 months, 10000 × 9.5 / 330 = 287.878…, shown as 287.88, which leaves 9712.12.
  // Because the first year is only partly used, the 27.5 years end in year 28, where the value
  // reaches 0.00.
  const CliOutcome o =
      Depreciation({"--method", "macrs", "--original", "10000", "--class", "27.5", "--in-service",
                    "2026-03-14", "--schedule", "--format", "csv"});
  ASSERT_EQ(o.exitCode, 0) << o.err;
  // The month is taken from the date, 2026-03-14, and not from an --in-service month number.
  EXPECT_NE(o.out.find("Month in Service,3\r\n"), std::string::npos) << o.out;
  EXPECT_NE(o.out.find("Convention,Mid-Month\r\n"), std::string::npos) << o.out;
  EXPECT_NE(o.out.find("Amount of Depreciation,10000.00\r\n"), std::string::npos) << o.out;
  EXPECT_NE(o.out.find("\r\n1,9712.12,287.88,287.88\r\n"), std::string::npos) << o.out;
  EXPECT_NE(o.out.find("\r\n28,0.00,"), std::string::npos) << o.out;
}

}  // namespace
}  // namespace numora
