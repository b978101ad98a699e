/*
 * Runs the numora command line in-process through RunCli, with the regional settings and standard
 * input handed in by a local Invoke, so there is no process or terminal to start. Each test checks
 * the three parts of a CliOutcome: the exit code (2 for input the command line cannot use, 1 for
 * what the calculation refuses, 0 for success), standard output and standard error. Figure picks
 * one labelled value out of text output, so the expectations do not depend on the layout around
 * it. Results are checked against the finance library called directly and under German, French and
 * American settings built from the tests' defaults.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/cli/Cli.h"
#include "core/finance/LoanCalc.h"
#include "core/finance/ScheduleCsv.h"
#include "tests/support/CoreTestSupport.h"

namespace numora {
namespace {

// Starts from the test settings and changes only the decimal, thousands and date separators and
// the short date format; every other field stays as TestFormatSettings gives it.
FormatSettings German() {
  FormatSettings fs = TestFormatSettings();
  fs.DecimalSeparator = u',';
  fs.ThousandSeparator = u'.';
  fs.DateSeparator = u'.';
  fs.ShortDateFormat = u"dd.mm.yyyy";
  return fs;
}

// The lambda captures its own copy of `input` and returns it on every call, so the default empty
// string means empty standard input rather than none.
CliOutcome Invoke(const std::vector<std::string>& words,
                  const FormatSettings& settings = TestFormatSettings(), std::string input = {}) {
  CliEnvironment environment;
  environment.settings = settings;
  environment.readInput = [input] { return input; };
  return RunCli(words, environment);
}

// The value of the line that starts with `label` and a colon, as printed.
std::string Figure(const std::string& text, const std::string& label) {
  // Takes the first place where "label:" appears; the value runs from just after the colon to the
  // end of that line.
  const std::size_t at = text.find(label + ":");
  // A missing label gives a marker that no expected figure equals, so the test fails as a readable
  // mismatch instead of indexing past the text.
  if (at == std::string::npos) return "(no " + label + ")";
  const std::size_t end = text.find('\n', at);
  // Example: "Payment:   2,212.24\n" with label "Payment" starts 8 characters after `at` and gives
  // "   2,212.24". With no newline, `end` is npos, and substr clamps the over-long count to the
  // rest of the text.
  std::string value = text.substr(at + label.size() + 1, end - at - label.size() - 1);
  // Drops the padding that lines the values up, so "   2,212.24" becomes "2,212.24".
  return value.substr(value.find_first_not_of(' '));
}

// 350000 at 6.5% a year, 30 years, 12 payments a year: 360 periods, and the payment comes out as
// 2,212.24.
const std::vector<std::string> kMortgage = {"loan",    "--amount", "350000",     "--rate", "6.5%",
                                            "--years", "30",       "--per-year", "12"};

// Every kind of input the command line cannot use gives one line on standard error naming the
// option and nothing on standard output; what the calculation refuses has status 1.
TEST(Cli, BadInputIsOneLineWithItsStatus) {
  struct Case {
    std::vector<std::string> words;
    int status;
    std::string error;  // the whole line, or its start when it ends in "..."
  };
  // Status 2 covers unknown options, missing or unreadable values, out-of-range and conflicting
  // options, and unknown subcommands; status 1 is kept for the cases after the comment inside the
  // list.
  const Case cases[] = {
      {{"loan", "--amount", "1000", "--bogus", "1"},
       2,
       "numora loan: --bogus: unknown option. Try 'numora help loan'.\n"},
      {{"loan", "-x"}, 2, "numora loan: -x: unknown option (options start with --). Try..."},
      {{"loan", "--rate", "6", "--amount"},
       2,
       "numora loan: --amount: missing value (AMOUNT). Try 'numora help loan'.\n"},
      {{"loan", "--amount", "12x", "--rate", "6", "--periods", "12"},
       2,
       "numora loan: --amount: '12x' cannot be read: ..."},
      {{"loan", "--amount", "1000", "--periods", "12"},
       2,
       "numora loan: --rate: missing (needed to solve for the payment). Try 'numora help "
       "loan'.\n"},
      {{"loan", "--amount", "1000", "--rate", "6", "--periods", "0"},
       2,
       "numora loan: --periods: '0' is not from 1 to 100000. Try 'numora help loan'.\n"},
      {{"loan", "--solve", "everything"},
       2,
       "numora loan: --solve: 'everything' is not one of payment, amount, rate or periods. "
       "Try..."},
      {{"loan", "--amount", "1", "--amount", "2"}, 2, "numora loan: --amount: given twice. Try..."},
      {{"loan", "--amount", "1000", "--rate", "6", "--period-rate", "0.5", "--periods", "12"},
       2,
       "numora loan: --period-rate: give --rate or --period-rate, not both. Try..."},
      {{"loan", "--amount", "1000", "--payment", "10", "--periods", "12", "--rate", "6", "--solve",
        "rate"},
       2,
       "numora loan: --rate: not an input with --solve rate. Try..."},
      {{"days", "2026-01-01", "2026-02-30"},
       2,
       "numora days: --end: '2026-02-30' is not a date. Try 'numora help days'.\n"},
      {{"cashflows"}, 2, "numora cashflows: standard input: There are no cash flows: ..."},
      {{"frobnicate"}, 2, "numora: 'frobnicate' is not a subcommand. Try 'numora help'.\n"},
      // The calculation's own refusals, with the pages' messages.
      {{"loan", "--amount", "1000", "--payment", "-100", "--periods", "12", "--solve", "rate"},
       1,
       "numora loan: Rate cannot be found\n"},
      {{"loan", "--amount", "1000", "--payment", "5", "--rate", "12", "--solve", "periods"},
       1,
       "numora loan: Value must be > 0\n"},
      {{"bond", "--settlement", "2017-11-15", "--maturity", "2017-11-15", "--coupon", "5",
        "--yield", "5"},
       1,
       "numora bond: Settlement Date must be before the Maturity Date\n"},
      {{"irr", "100", "200"},
       1,
       "numora irr: No internal rate of return: the cash flows do not change sign\n"},
  };
  for (const Case& c : cases) {
    std::string line;
    // Builds the trace from the words joined by spaces, so a failure names the command line that
    // caused it.
    for (const std::string& w : c.words) line += w + " ";
    SCOPED_TRACE(line);
    const CliOutcome o = Invoke(c.words);
    EXPECT_EQ(o.exitCode, c.status);
    EXPECT_EQ(o.out, "");
    // The first newline must be the last character: the message is exactly one line and ends with
    // its newline.
    EXPECT_EQ(o.err.find('\n'), o.err.size() - 1) << o.err;
    // Strips the three dots and compares only the start, so a parser's detail or the help hint
    // after that point can change without breaking the case.
    if (c.error.ends_with("...")) {
      EXPECT_TRUE(o.err.starts_with(c.error.substr(0, c.error.size() - 3))) << o.err;
    } else {
      EXPECT_EQ(o.err, c.error);
    }
  }
}

// Amounts and rates read as the pages read them: grouping, arithmetic, percent signs.
TEST(Cli, ValuesAreReadAsThePagesReadThem) {
  const CliOutcome plain = Invoke(kMortgage);
  ASSERT_EQ(plain.exitCode, 0) << plain.err;
  EXPECT_EQ(Figure(plain.out, "Payment"), "2,212.24");
  EXPECT_EQ(Figure(plain.out, "Amount of Interest"), "446,404.28");
  EXPECT_EQ(Figure(plain.out, "Number of Periods"), "360");
  // Same loan with grouping in the amount, arithmetic in the per-period rate (6.5/12) and in the
  // period count (30*12), and no --years or --per-year. The output must match the plain run byte
  // for byte.
  const CliOutcome typed =
      Invoke({"loan", "--amount", "350,000.00", "--period-rate", "6.5/12", "--periods", "30*12"});
  EXPECT_EQ(typed.out, plain.out);
  // With '.' grouping and ',' decimals, "350.000" is 350000 and "6,5%" is 6.5 percent; the printed
  // figures use the same separators.
  const CliOutcome german =
      Invoke({"loan", "--amount", "350.000", "--rate", "6,5%", "--years", "30"}, German());
  ASSERT_EQ(german.exitCode, 0) << german.err;
  EXPECT_EQ(Figure(german.out, "Payment"), "2.212,24");
  EXPECT_EQ(Figure(german.out, "APR"), "6,70%");
  // CSV and JSON keep "." decimals and no grouping whatever the regional format.
  const std::vector<std::string> csv = {"loan",    "--amount", "350.000",  "--rate", "6,5",
                                        "--years", "30",       "--format", "csv"};
  // Here the rate has no percent sign and is still read as 6.5. The CSV row is "Payment,2212.24"
  // between CRLF line ends, with no grouping and a '.' decimal.
  EXPECT_NE(Invoke(csv, German()).out.find("\r\nPayment,2212.24\r\n"), std::string::npos);
}

// A typed value is read in the regional format or refused with a message and status 2; a
// separator that groups no thousands is never dropped, and two-digit years are this century's.
TEST(Cli, RegionalValuesAreReadOrRefused) {
  FormatSettings british = TestFormatSettings();
  FormatSettings french = German();
  // U+202F, the narrow no-break space, groups thousands here; the French cases show that an
  // ordinary space typed in its place is read too.
  french.ThousandSeparator = u'\u202F';
  french.DateSeparator = u'/';
  french.ShortDateFormat = u"dd/mm/yyyy";
  FormatSettings american = TestFormatSettings();
  // One-digit month and day and a two-digit year, which the days cases read as 2026.
  american.ShortDateFormat = u"m/d/yy";
  // The en_GB "1,2" is refused because a comma that is not followed by three digits groups no
  // thousands, and the message suggests "1.2". Each region refuses the other region's decimal
  // mark. The days cases count 364 days from 1 January to 31 December 2026, with "26" read as
  // 2026.
  struct Case {
    const char* region;
    FormatSettings settings;
    std::vector<std::string> words;
    std::string expected;  // the Payment or Days Apart printed, or the error line's start
  } cases[] = {
      {"en_US",
       american,
       {"loan", "--amount", "200,000.50", "--rate", "6.5", "--years", "30"},
       "Payment=1,264.14"},
      {"en_GB",
       british,
       {"loan", "--amount", "200000.50", "--rate", "6,5", "--years", "30"},
       "numora loan: --rate: '6,5' cannot be read: \"6,5\" is not a number in this format: use "
       "6.5"},
      {"en_GB",
       british,
       {"loan", "--amount", "1,2", "--rate", "6.5", "--years", "30"},
       "numora loan: --amount: '1,2' cannot be read: \"1,2\" is not a number in this format: use "
       "1.2"},
      {"de_DE",
       German(),
       {"loan", "--amount", "200.000,50", "--rate", "6,5", "--years", "30"},
       "Payment=1.264,14"},
      {"de_DE",
       German(),
       {"loan", "--amount", "200000.50", "--rate", "6,5", "--years", "30"},
       "numora loan: --amount: '200000.50' cannot be read: \"200000.50\" is not a number in this "
       "format: use 200000,50"},
      {"de_DE",
       German(),
       {"loan", "--amount", "200.000,50", "--rate", "6.5", "--years", "30"},
       "numora loan: --rate: '6.5' cannot be read: \"6.5\" is not a number in this format: use "
       "6,5"},
      {"fr_FR",
       french,
       {"loan", "--amount", "200\u202F000,50", "--rate", "6,5", "--years", "30"},
       "Payment=1\u202F264,14"},
      {"fr_FR",
       french,
       {"loan", "--amount", "200 000,50", "--rate", "6,5", "--years", "30"},
       "Payment=1\u202F264,14"},
      {"de_DE", German(), {"days", "1.1.2026", "31.12.26"}, "Days Apart=364"},
      {"en_US", american, {"days", "1/1/26", "12/31/26"}, "Days Apart=364"},
      {"fr_FR", french, {"days", "2026-01-01", "31/12/26"}, "Days Apart=364"},
  };
  for (const Case& c : cases) {
    // words[2] is the amount for loan cases and the first date for days cases, which tells the
    // failing case apart within a region.
    SCOPED_TRACE(::testing::Message() << c.region << " " << c.words[2]);
    const CliOutcome o = Invoke(c.words, c.settings);
    const std::size_t eq = c.expected.find('=');
    // Expectations that begin with "numora" are error lines: status 2, nothing on standard output,
    // and the message compared by its start.
    if (c.expected.starts_with("numora")) {
      EXPECT_EQ(o.exitCode, 2);
      EXPECT_TRUE(o.err.starts_with(c.expected)) << o.err;
      EXPECT_EQ(o.out, "");
    } else {
      ASSERT_EQ(o.exitCode, 0) << o.err;
      // Splits "Label=value" at '='. For example, "Payment=1,264.14" requires Figure(out,
      // "Payment") to equal "1,264.14".
      EXPECT_EQ(Figure(o.out, c.expected.substr(0, eq)), c.expected.substr(eq + 1));
    }
  }
}

// Text lines the numbers up on the right; CSV ends with the schedule exactly as the schedule's
// own CSV writer gives it.
TEST(Cli, TextAlignsAndCsvCarriesTheSchedule) {
  std::vector<std::string> words = kMortgage;
  const CliOutcome text = Invoke(words);
  std::size_t width = 0;
  // Measures every newline-ended line against the width of the first one, so any line that is
  // padded differently fails with its own text.
  for (std::size_t at = 0, end; (end = text.out.find('\n', at)) != std::string::npos;
       at = end + 1) {
    if (width == 0) width = end - at;
    EXPECT_EQ(end - at, width) << text.out.substr(at, end - at);
  }
  // Adds the schedule and switches the same mortgage to CSV.
  words.insert(words.end(), {"--schedule", "--format", "csv"});
  const CliOutcome csv = Invoke(words);
  ASSERT_EQ(csv.exitCode, 0) << csv.err;
  // Rebuilds the mortgage in the finance library: 0.065/12 per period over 360 periods, with the
  // payment solved rather than typed.
  LoanTerms t;
  t.presentValue = 350000;
  t.rate = 0.065 / 12;
  t.periods = 360;
  t.payment = SolveLoan(LoanSolveFor::Payment, t).payment;
  // The same 2 goes to both ScheduleTermsOf and ScheduleCsv, so the expected text is produced
  // exactly as the command line should produce it.
  const std::string schedule = ScheduleCsv(LoanSchedule(ScheduleTermsOf(t, 2)), 2);
  ASSERT_GT(csv.out.size(), schedule.size());
  // The command's output must end with exactly this CSV text, after the summary rows.
  EXPECT_EQ(csv.out.substr(csv.out.size() - schedule.size()), schedule);
  // An empty CRLF line separates the summary from the schedule's header row.
  EXPECT_NE(csv.out.find("\r\n\r\nPeriod,Payment,"), std::string::npos);
}

// Flows on standard input as a spreadsheet saves them, with a heading and quoted amounts.
TEST(Cli, CashFlowsReadTheirLinesFromStandardInput) {
  // Spreadsheet-style input: a heading row, CRLF line ends, and a quoted "1,100" whose comma
  // groups thousands. -1000 now and 1100 one period later, at 10%, give -1000 + 1100/1.1 = 0, so
  // the NPV is 0.00 and the IRR is 10.00%.
  const CliOutcome o = Invoke({"cashflows", "--rate", "10%"}, TestFormatSettings(),
                              "Amount,Count\r\n-1000\r\n\"1,100\"\r\n");
  ASSERT_EQ(o.exitCode, 0) << o.err;
  EXPECT_EQ(Figure(o.out, "Net Present Value"), "0.00");
  EXPECT_EQ(Figure(o.out, "IRR Per Period"), "10.00%");
  const CliOutcome german =
      Invoke({"cashflows", "--dated"}, German(), "-1000;2026-01-01\n1100;01.01.2027\n");
  ASSERT_EQ(german.exitCode, 0) << german.err;
  EXPECT_EQ(Figure(german.out, "IRR Per Annum"), "10,00%");
  const CliOutcome bad = Invoke({"cashflows"}, TestFormatSettings(), "-1000\n\nabc\n");
  EXPECT_EQ(bad.exitCode, 2);
  EXPECT_EQ(bad.err,
            "numora cashflows: standard input: line 3, column 1: 'abc' is not a number. Try "
            "'numora help cashflows'.\n");
}

// For each of the 15 names, the name is recognised, "help NAME" succeeds and starts with its usage
// line, "NAME --help" prints the same text, and the command list shows the name indented by two
// spaces and followed by a space.
TEST(Cli, HelpForEverySubcommand) {
  for (const char* name :
       {"loan", "savings", "simple", "compound", "depreciation", "days", "coupons", "bond",
        "cashflows", "irr", "convert", "change", "breakeven", "margin", "stats"}) {
    EXPECT_TRUE(IsCliCommand(name));
    const CliOutcome help = Invoke({"help", name});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.out.starts_with(std::string("Usage: numora ") + name)) << help.out;
    EXPECT_EQ(Invoke({name, "--help"}).out, help.out);
    EXPECT_NE(CliCommandList().find(std::string("  ") + name + " "), std::string::npos);
  }
  // An option on its own is not taken for a subcommand.
  EXPECT_FALSE(IsCliCommand("--help"));
  // Asking for help on an unknown name is a usage error.
  EXPECT_EQ(Invoke({"help", "frobnicate"}).exitCode, 2);
}

}  // namespace
}  // namespace numora
