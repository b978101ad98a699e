// What the subcommands read from standard input and take as dates and amounts: plain values
// only, refused with the line and column or the option, and nothing that changes with the day.
#include <gtest/gtest.h>

#include <charconv>
#include <random>
#include <string>
#include <vector>

#include "core/cli/Cli.h"
#include "core/cli/CliInput.h"
#include "core/finance/CashFlows.h"
#include "tests/core/cli/CliInvoke.h"
#include "tests/support/CoreTestSupport.h"

namespace numora {
namespace {

std::string Flows(std::size_t count, const char* heading, const char* end) {
  std::string text = heading;
  text += "-100000\n";
  for (std::size_t i = 1; i < count; ++i) text += "11\n";
  if (std::string(end).empty()) text.pop_back();
  return text + end;
}

// A file as far as the cap holds however it ends and whatever heading it has; one flow more is
// refused with the cap in the message.
TEST(CliInput, TheCapCountsFlowsNotLines) {
  for (const char* heading : {"", "Amount\n"}) {
    for (const char* end : {"", "\n", "\n\n\r\n"}) {
      SCOPED_TRACE(std::string(heading) + "|" + end);
      const CliOutcome o = Invoke({"cashflows", "--format", "json"}, Flows(3, heading, end));
      EXPECT_EQ(o.exitCode, 0) << o.err;
      EXPECT_NE(o.out.find("\"netPresentValue\": -99980.91"), std::string::npos) << o.out;
    }
  }
  const CliOutcome full =
      Invoke({"cashflows", "--format", "json"}, Flows(kMaxCashFlowRows, "Amount\n", "\n"));
  EXPECT_EQ(full.exitCode, 0) << full.err;
  const CliOutcome over = Invoke({"cashflows"}, Flows(kMaxCashFlowRows + 1, "", "\n"));
  EXPECT_EQ(over.exitCode, 2);
  EXPECT_EQ(over.err,
            "numora cashflows: standard input: More than 1,000,000 cash flows: at most 1,000,000 "
            "rows can be used. Try 'numora help cashflows'.\n");
}

// Each refusal: its status and its whole line on standard error, nothing on standard output.
TEST(CliInput, RefusalsNameWhatWasTypedAndWhere) {
  struct Case {
    std::vector<std::string> words;
    std::string input;
    int status;
    std::string error;
  };
  const std::string money = "922,337,203,685,477.58";
  const Case cases[] = {
      // A date first where the amount belongs is not arithmetic.
      {{"cashflows", "--dated"},
       "2026-01-01,-1000\n",
       2,
       "numora cashflows: standard input: line 1, column 1: '2026-01-01' is not a number."},
      {{"cashflows", "--dated"},
       "-1000,2026-01-01\n500,-5\n",
       2,
       "numora cashflows: standard input: line 2, column 2: '-5' is not a date (yyyy-mm-dd)."},
      {{"cashflows"},
       "Amount\n-100\n\n50*2\n",
       2,
       "numora cashflows: standard input: line 4, column 1: '50*2' is not a number."},
      {{"cashflows"},
       "-100,1.5\n",
       2,
       "numora cashflows: standard input: line 1, column 2: '1.5' is not a whole number from 1 "
       "to 9,999."},
      {{"stats"},
       "1,2\n3\n",
       2,
       "numora stats: standard input: line 2: enter a Y: the lines above have one."},
      {{"stats"},
       "x,y\n1,2\n3,1e400\n",
       2,
       "numora stats: standard input: line 3: the Y \"1e400\" is beyond 1E+300 either side of "
       "zero."},
      // Dates that would mean another day tomorrow.
      {{"days", "-1000", "2026-01-01"},
       "",
       2,
       "numora days: --start: '-1000' is not a date (yyyy-mm-dd or dd/mm/yyyy)."},
      {{"days", "2026-01-01", "5"},
       "",
       2,
       "numora days: --end: '5' is not a date (yyyy-mm-dd or dd/mm/yyyy)."},
      {{"days", "2026-01-01", "31/04/2026"},
       "",
       2,
       "numora days: --end: '31/04/2026' is not a date..."},
      // Out of range is bad input, named with its range.
      {{"loan", "--amount", "1e400", "--rate", "6", "--years", "30"},
       "",
       2,
       "numora loan: --amount: '1e400' is not an amount from 0 to " + money + "."},
      {{"loan", "--amount", "1000", "--future", "-1e30", "--rate", "6", "--years", "30"},
       "",
       2,
       "numora loan: --future: '-1e30' is not an amount from -" + money + " to " + money + "."},
      {{"loan", "--amount", "-200000", "--rate", "6", "--years", "30"},
       "",
       2,
       "numora loan: --amount: '-200000' is not an amount from 0 to " + money + "."},
      {{"loan", "--amount", "1000", "--rate", "1e9", "--years", "30"},
       "",
       2,
       "numora loan: --rate: '1e9' is not a rate from -100 % to 1,000,000 %."},
      {{"irr", "-100", "abc"}, "", 2, "numora irr: 'abc' cannot be read: ..."},
  };
  for (const Case& c : cases) {
    std::string line;
    for (const std::string& w : c.words) line += w + " ";
    SCOPED_TRACE(line + "< " + c.input);
    const CliOutcome o = Invoke(c.words, c.input);
    EXPECT_EQ(o.exitCode, c.status);
    EXPECT_EQ(o.out, "");
    EXPECT_EQ(o.err.find('\n'), o.err.size() - 1) << o.err;
    const std::string want = c.error.ends_with("...")
                                 ? c.error.substr(0, c.error.size() - 3)
                                 : c.error + " Try 'numora help " + c.words[0] + "'.\n";
    EXPECT_TRUE(o.err.starts_with(want)) << o.err;
  }
}

// Both date forms read as the same day, with no reference to today.
TEST(CliInput, DatesInEitherFormAreTheSameDay) {
  const CliOutcome iso = Invoke({"days", "2026-01-01", "2026-03-01", "--format", "json"});
  const CliOutcome regional = Invoke({"days", "01/01/2026", "1/3/2026", "--format", "json"});
  ASSERT_EQ(iso.exitCode, 0) << iso.err;
  EXPECT_EQ(regional.out, iso.out);
  EXPECT_NE(iso.out.find("\"daysApart\": 59"), std::string::npos) << iso.out;
}

// The plain reader's quick path against the general conversion, on a seeded sweep of decimal
// texts, grouped texts and the forms it refuses.
TEST(CliInput, PlainNumbersReadAsTheGeneralConversion) {
  const FormatSettings settings = TestFormatSettings();
  std::mt19937_64 random(52);
  for (int i = 0; i < 20000; ++i) {
    std::string text = (random() % 2 ? "-" : "") + std::to_string(random() % 1000000000000ULL);
    const int decimals = static_cast<int>(random() % 12);
    if (decimals > 0) {
      std::string fraction = std::to_string(random());
      fraction.resize(static_cast<std::size_t>(decimals), '0');
      text += "." + fraction;
    }
    Extended expected = 0;
    std::from_chars(text.data(), text.data() + text.size(), expected);
    const auto read = ReadPlainNumber(FromUtf8(text), settings);
    ASSERT_TRUE(read) << text;
    ASSERT_EQ(*read, expected) << text;
  }
  EXPECT_EQ(ReadPlainNumber(u"1,234,567.5", settings), 1234567.5L);
  EXPECT_EQ(ReadPlainNumber(u"-1.5e3", settings), -1500);
  for (const char16_t* refused :
       {u"1,23", u"12,3456", u"1e", u"--1", u"1.2.3", u"(5)", u"5-", u"1+1", u"", u".", u"0x10"}) {
    EXPECT_FALSE(ReadPlainNumber(refused, settings)) << ToUtf8(refused);
  }
}

}  // namespace
}  // namespace numora
