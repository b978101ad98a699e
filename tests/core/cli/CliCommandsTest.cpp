// The subcommands of the business and statistics pages, the loan's rate changes and dates, and
// --batch, on cases whose answers are known exactly.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "core/cli/Cli.h"
#include "core/cli/CliReport.h"
#include "core/dates/OrvKitDateTime.h"
#include "core/finance/LoanCalc.h"
#include "core/finance/ScheduleCsv.h"
#include "core/text/OrvKitConvert.h"
#include "tests/core/cli/CliInvoke.h"
#include "tests/support/CoreTestSupport.h"

namespace numora {
namespace {

std::string Figure(const std::string& text, const std::string& label) {
  const std::size_t at = text.find("\n" + label + ":");
  const std::size_t start = at == std::string::npos && text.starts_with(label + ":") ? 0 : at + 1;
  if (at == std::string::npos && start != 0) return "(no " + label + ")";
  const std::size_t end = text.find('\n', start);
  std::string value = text.substr(start + label.size() + 1, end - start - label.size() - 1);
  return value.substr(value.find_first_not_of(' '));
}

TEST(CliCommands, BusinessPagesFigures) {
  struct Case {
    std::vector<std::string> words;
    std::vector<std::pair<std::string, std::string>> figures;
  };
  const Case cases[] = {
      // (1 + 0.06/12)^12 - 1 = 6.1678 %; at 4 a year the same rate is 4 ((1.005)^3 - 1) = 6.0300 %.
      {{"convert", "--nominal", "6", "--decimals", "4"},
       {{"Effective Rate", "6.1678%"},
        {"Equivalent Rate", "6.0300%"},
        {"Compounds Per Year", "12"}}},
      {{"convert", "--effective", "6.1678%", "--solve", "nominal", "--compounds", "continuous"},
       {{"Nominal Rate", "5.99%"}, {"Compounds Per Year", "Continuous"}}},
      {{"change", "--old", "100", "--new", "150"},
       {{"Percent Change per Period", "50.00%"},
        {"Amount of Change", "50.00"},
        {"Total Change", "50.00%"}}},
      // 100 doubled over 2 periods is 41.42 % a period.
      {{"change", "--old", "100", "--new", "200", "--periods", "2"},
       {{"Percent Change per Period", "41.42%"}, {"Total Change", "100.00%"}}},
      {{"change", "--old", "100", "--change", "10", "--periods", "2", "--solve", "new"},
       {{"New Value", "121.00"}}},
      {{"breakeven", "--fixed", "10000", "--variable", "30", "--price", "50"},
       {{"Quantity", "500.00"},
        {"Contribution per Unit", "20.00"},
        {"Sales Revenue", "25,000.00"}}},
      {{"breakeven", "--fixed", "10000", "--variable", "30", "--price", "50", "--quantity", "600",
        "--solve", "profit"},
       {{"Profit", "2,000.00"}}},
      {{"margin", "--cost", "40", "--price", "60"},
       {{"Gross Margin", "33.33%"}, {"Markup", "50.00%"}, {"Gross Profit", "20.00"}}},
      {{"margin", "--cost", "40", "--margin", "20", "--solve", "price"},
       {{"Selling Price", "50.00"}}},
  };
  for (const Case& c : cases) {
    std::string line;
    for (const std::string& w : c.words) line += w + " ";
    SCOPED_TRACE(line);
    const CliOutcome o = Invoke(c.words);
    ASSERT_EQ(o.exitCode, 0) << o.err;
    for (const auto& [label, value] : c.figures) EXPECT_EQ(Figure(o.out, label), value) << o.out;
  }
  // The solved value may not be given too; the others are needed.
  EXPECT_EQ(Invoke({"margin", "--cost", "40", "--price", "60", "--margin", "5"}).err,
            "numora margin: --margin: not an input with --solve margin. Try 'numora help "
            "margin'.\n");
  EXPECT_EQ(Invoke({"breakeven", "--fixed", "1"}).exitCode, 2);
  // What the calculation refuses keeps its own message and status 1.
  EXPECT_EQ(Invoke({"margin", "--cost", "40", "--price", "0"}).exitCode, 1);
}

// y = 1 + 2x exactly, with a frequency: every fit figure is known.
TEST(CliCommands, StatisticsOfOneAndTwoVariables) {
  const CliOutcome one = Invoke({"stats"}, "X\n1\n2\n3\n4\n\n");
  ASSERT_EQ(one.exitCode, 0) << one.err;
  EXPECT_EQ(Figure(one.out, "Count (n)"), "4");
  EXPECT_EQ(Figure(Invoke({"stats"}, "1,1,999999\n2,2\n").out, "Count (n)"), "1,000,000");
  EXPECT_EQ(Figure(one.out, "Mean X"), "2.50");
  EXPECT_EQ(Figure(one.out, "Median"), "2.50");
  EXPECT_EQ(Figure(one.out, "Sample Variance"), "1.67");
  EXPECT_EQ(one.out.find("Model"), std::string::npos);

  const CliOutcome two = Invoke({"stats", "--for-x", "10", "--for-y", "7", "--format", "json"},
                                "x,y,f\n1,3\n2,5,2\n3,7\n");
  ASSERT_EQ(two.exitCode, 0) << two.err;
  for (const char* member :
       {"\"count\": 4", "\"a\": 1.00", "\"b\": 2.00", "\"r\": 1.00", "\"meanY\": 5.00",
        "\"predictedY\": 21.00", "\"predictedX\": 3.00", "\"sumXY\": 44.00"}) {
    EXPECT_NE(two.out.find(member), std::string::npos) << member << "\n" << two.out;
  }
  // A power fit takes no X of 0: the line of the value is named.
  const CliOutcome power = Invoke({"stats", "--model", "power"}, "1,2\n0,3\n");
  EXPECT_EQ(power.exitCode, 1);
  EXPECT_TRUE(power.err.starts_with("numora stats: line 2: ")) << power.err;
}

// The loan's rate changes, interest-only periods, one-off extras and dates give the figures
// and schedule the core gives the page for the same terms.
TEST(CliCommands, LoanRateChangesAndDatesAreTheCores) {
  const CliOutcome o =
      Invoke({"loan", "--amount", "200000", "--rate", "6", "--years", "25", "--rate-changes",
              "25:7%;61:5.5", "--interest-only", "12", "--one-off", "36:10000", "--first-payment",
              "2026-02-01", "--schedule", "--format", "csv"});
  ASSERT_EQ(o.exitCode, 0) << o.err;
  LoanTerms t;
  t.presentValue = 200000;
  t.rate = 0.005;
  t.periods = 300;
  t = SolveLoan(LoanSolveFor::Payment, t);
  t.rates.changes = {{25, 0.07, 0.07 / 12}, {61, 0.055, 0.055 / 12}};
  t.rates.interestOnly = 12;
  t.rates.baseYearlyRate = 0.06;
  t.extras.oneOff = {{36, 10000}};
  t.firstPayment = YMDToDate(2026, 2, 1);
  const LoanFigures f = LoanDerivedFigures(t, 2);
  ASSERT_TRUE(f.interest);
  EXPECT_NE(
      o.out.find("\r\nAmount of Interest," + ToUtf8(FloatToFixedText(*f.interest, 2)) + "\r\n"),
      std::string::npos)
      << o.out.substr(0, 800);
  EXPECT_NE(o.out.find("\r\nRate Changes,\"7.00% from 25, 5.50% from 61 (Payment follows the "
                       "rate)\"\r\n"),
            std::string::npos);
  EXPECT_NE(o.out.find("\r\nFirst Payment Date,2026-02-01\r\n"), std::string::npos);
  const std::string schedule = ScheduleCsv(LoanSchedule(ScheduleTermsOf(t, 2)), 2);
  EXPECT_TRUE(o.out.ends_with(schedule));

  const CliOutcome years =
      Invoke({"loan", "--amount", "12000", "--rate", "6", "--periods", "24", "--first-payment",
              "2026-07-31", "--year-totals", "--format", "csv"});
  ASSERT_EQ(years.exitCode, 0) << years.err;
  EXPECT_NE(years.out.find("\r\nYear,Payments,Principal,Interest,"), std::string::npos);
  EXPECT_NE(years.out.find("\r\n2028,"), std::string::npos) << years.out;
  EXPECT_EQ(
      Invoke({"loan", "--amount", "1", "--rate", "6", "--periods", "24", "--year-totals"}).err,
      "numora loan: --first-payment: missing (the years are those of the payment dates). "
      "Try 'numora help loan'.\n");
  EXPECT_EQ(
      Invoke({"loan", "--amount", "1", "--rate", "6", "--periods", "24", "--rate-changes", "30:5"})
          .err,
      "numora loan: --rate-changes: '30' is not from 1 to 24. Try 'numora help loan'.\n");
}

// A batch: every good line has its result, each bad one its line number, and the status says
// that one failed.
TEST(CliCommands, BatchGivesEveryGoodLineAndNamesTheBadOnes) {
  const std::string book =
      "amount,rate,years\n"
      "350000,6.5,30\n"
      "200000,2026-01-01,25\n"
      "\n"
      "1000,12,1\n"
      "-5,6,30\n"
      "100000,6%,\n";
  const CliOutcome csv = Invoke({"loan", "--batch"}, book);
  EXPECT_EQ(csv.exitCode, 1);
  EXPECT_TRUE(csv.out.starts_with("line,presentValue,payment,futureValue,")) << csv.out;
  EXPECT_NE(csv.out.find("\r\n2,350000.00,2212.24,0.00,"), std::string::npos) << csv.out;
  EXPECT_NE(csv.out.find("\r\n5,1000.00,88.85,0.00,"), std::string::npos) << csv.out;
  EXPECT_EQ(csv.err,
            "numora loan: line 3: column 2: '2026-01-01' is not a number\n"
            "numora loan: line 6: --amount: '-5' is not an amount from 0 to "
            "922,337,203,685,477.58\n"
            "numora loan: line 7: --periods: missing (needed to solve for the payment)\n");

  // The same cases alone give the same figures; JSON lines carry the line and the notes.
  const CliOutcome json = Invoke({"loan", "--batch", "--format", "json", "--per-year", "12"},
                                 "\xEF\xBB\xBF"
                                 "amount,rate,years\r\n350000,6.5,30\r\n1000,12,1\r\n");
  EXPECT_EQ(json.exitCode, 0) << json.err;
  EXPECT_TRUE(
      json.out.starts_with("{\"line\": 2, \"presentValue\": 350000.00, \"payment\": "
                           "2212.24,"))
      << json.out;
  EXPECT_EQ(std::count(json.out.begin(), json.out.end(), '\n'), 2);

  // A heading that names no option of a case stops the run before any case.
  const CliOutcome heading = Invoke({"loan", "--batch"}, "amount,colour\n1,2\n");
  EXPECT_EQ(heading.exitCode, 2);
  EXPECT_EQ(heading.err,
            "numora loan: standard input: the heading's 'colour' is not an option of a case. Try "
            "'numora help loan'.\n");
}

// The fast fixed text of CSV and JSON against the converter's own, on amounts of money, on
// exact ties (0.125 is one in binary) and on a seeded sweep of magnitudes.
TEST(CliCommands, PlainFixedTextIsTheConvertersText) {
  std::mt19937_64 random(52);
  std::vector<Extended> values = {
      0, -0.004L, 0.005L, 0.125L, -0.125L, 2.5L, 0.375L, 1e15L, -922337203685477.5807L, 1e20L};
  for (int i = 0; i < 20000; ++i) {
    const auto raw = static_cast<std::int64_t>(random() % 100000000000ULL) - 50000000000LL;
    values.push_back(static_cast<Extended>(raw) / 10000);  // an amount of money
    values.push_back(std::ldexp(static_cast<Extended>(random() % 1000000007ULL),
                                static_cast<int>(random() % 60) - 40));
  }
  for (const Extended v : values) {
    for (int d = 0; d <= 6; ++d) {
      ASSERT_EQ(PlainFixedText(v, d), ToUtf8(FloatToFixedText(v, d, ConvertOptions())))
          << static_cast<double>(v) << " at " << d;
    }
  }
}

}  // namespace
}  // namespace numora
