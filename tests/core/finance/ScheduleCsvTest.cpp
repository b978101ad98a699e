/*
 * Tests CsvWriter's quoting and ScheduleCsv's text output, which is a header line followed by one
 * CRLF-ended record per schedule row. Numbers use "." and no grouping, and dates are ISO, whatever
 * the scoped regional settings and convert flags say. The file tests then check that
 * SaveScheduleCsv writes the bytes to disk. A failure throws an Error naming the path and the
 * system's reason, and leaves no file behind.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "core/Error.h"
#include "core/dates/OrvKitDateTime.h"
#include "core/finance/ScheduleCsv.h"
#include "core/text/Csv.h"
#include "core/text/FormatSettings.h"
#include "core/text/OrvKitConvert.h"
#include "tests/core/settings/SettingsTestSupport.h"
#include "tests/support/CoreTestSupport.h"

namespace numora {
namespace {

namespace fs = std::filesystem;

TEST(Csv, QuotesOnlyFieldsThatNeedIt) {
  const struct {
    std::string field, written;
  } cases[] = {
      {"plain", "plain"},
      {"", ""},
      {" spaced ", " spaced "},
      {"1,000.00", "\"1,000.00\""},
      {"say \"hi\"", "\"say \"\"hi\"\"\""},
      {"\"", "\"\"\"\""},
      {"two\nlines", "\"two\nlines\""},
      {"cr\ronly", "\"cr\ronly\""},
      {"crlf\r\n", "\"crlf\r\n\""},
      {"\xE2\x82\xAC 5;6", "\xE2\x82\xAC 5;6"},  // UTF-8 and semicolons pass as they are
  };
  // A second field "x" follows each case, so the expected text shows where quoting ends and that
  // the comma and CRLF come after it.
  for (const auto& c : cases) {
    CsvWriter csv;
    csv.Field(c.field);
    csv.Field("x");
    csv.EndRecord();
    // Only comma, quote, CR and LF force quotes, and an inner quote is doubled; spaces and
    // semicolons do not.
    EXPECT_EQ(csv.Text(), c.written + ",x\r\n") << "field: " << c.field;
  }
}

// The file is for spreadsheets, not for the reader's eyes: whatever the regional settings and
// display flags, numbers are plain with "." and dates ISO.
TEST(ScheduleCsv, WritesPlainNumbersAndIsoDatesWhateverTheRegionalSettings) {
  FormatSettings german = TestFormatSettings();
  german.DecimalSeparator = u',';
  german.ThousandSeparator = u'.';
  german.ShortDateFormat = u"dd.mm.yy";
  ScopedFormatSettings regional(german);
  ScopedConvertFlags flags({true, true, false});  // blank when zero, plus sign

  Schedule s({u"Date", u"Amount", u"Count", u"Note, quoted"});
  for (int i = 0; i < 3; ++i) s.AddRow();
  s.SetDate(0, 0, YMDToDate(2024, 2, 29));
  // At two decimals, -1234567.891 is written as -1234567.89, with no thousands separator.
  s.SetMoney(0, 1, -1234567.891);
  s.SetInteger(0, 2, 1000000);
  s.SetText(0, 3, u"\u00dcbertrag \"alt\"");
  // Zero is written as 0.00 even though the blank-when-zero flag is set.
  s.SetMoney(1, 1, 0.0);
  s.SetInteger(1, 2, -7);
  // 1e300 is beyond the money range and is written as Overflow; cells never set become empty
  // fields.
  s.SetMoney(2, 1, 1e300);
  EXPECT_EQ(s.CellText(0, 0, 2), u"29.02.24");  // the grid keeps the regional form
  EXPECT_EQ(ScheduleCsv(s, 2),
            "Date,Amount,Count,\"Note, quoted\"\r\n"
            "2024-02-29,-1234567.89,1000000,\"\xC3\x9C"
            "bertrag \"\"alt\"\"\"\r\n"
            ",0.00,-7,\r\n"
            ",Overflow,,\r\n");
  // At zero decimals the amount rounds to -1234568.
  EXPECT_NE(ScheduleCsv(s, 0).find(",-1234568,1000000,"), std::string::npos);
  // A schedule with no headers and no rows produces no text at all, not even a line ending.
  EXPECT_EQ(ScheduleCsv(Schedule(), 2), "");
}

// A ratio keeps its own decimals in the grid and the file whatever the page's decimals.
TEST(ScheduleCsv, AColumnWithItsOwnDecimals) {
  Schedule s({u"Amount", u"Factor"});
  s.AddRow();
  s.SetMoney(0, 0, 102.875);
  s.SetMoney(0, 1, 0.9687616551);
  // Column 1 keeps 8 decimals: 0.9687616551 rounds to 0.96876166 in both the grid and the file.
  s.SetColumnDecimals(1, 8);
  EXPECT_EQ(s.CellText(0, 1, 2), u"0.96876166");
  // The page decimals still apply to other columns: 102.875 at zero decimals is 103.
  EXPECT_EQ(s.CellText(0, 0, 0), u"103");
  EXPECT_EQ(ScheduleCsv(s, 0), "Amount,Factor\r\n103,0.96876166\r\n");
}

TEST(ScheduleCsv, SaveWritesTheFileAndAFailureNamesThePathAndLeavesNoFile) {
  TempFolder temp;
  Schedule s({u"Period", u"Balance"});
  // AddRow returns the new row's index; the Period cell stays empty, so the record starts with a
  // comma.
  s.SetMoney(s.AddRow(), 1, 12.5);
  SaveScheduleCsv(temp.File("loan.csv"), s, 2);
  EXPECT_EQ(ReadBytes(temp.Path() / "loan.csv"), "Period,Balance\r\n,12.50\r\n");

  // A plain file named "plain" makes plain/sub.csv fail because its parent is not a directory.
  WriteBytes(temp.Path() / "plain", "x");
  fs::create_directory(temp.Path() / "folder.csv");
  const struct {
    std::string name, reason;
  } cases[] = {
      {"plain/sub.csv", "Not a directory"},
      {std::string(300, 'n') + ".csv", "File name too long"},
      {"folder.csv", "Is a directory"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      SaveScheduleCsv(temp.File(c.name), s, 2);
      ADD_FAILURE() << "no error";
    } catch (const Error& e) {
      const std::string message = e.what();
      EXPECT_NE(message.find("Cannot write the CSV file \"" + (temp.Path() / c.name).string()),
                std::string::npos)
          << message;
      EXPECT_NE(message.find(c.reason), std::string::npos) << message;
    }
    std::error_code ec;
    // The error_code overload reports false for a missing path instead of throwing.
    EXPECT_FALSE(fs::is_regular_file(temp.Path() / c.name, ec));
  }
  // Nothing half-written is left behind either.
  int entries = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(temp.Path())) ++entries;
  EXPECT_EQ(entries, 3);  // loan.csv, plain, folder.csv
  EXPECT_TRUE(fs::is_empty(temp.Path() / "folder.csv"));
}

}  // namespace
}  // namespace numora
