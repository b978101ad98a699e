/*
 * Checks how a statistics grid is read, pasted and saved. ReadStatRows turns each row's X, Y and
 * third-column texts into a sample through a caller's reader, or into one error that names the
 * row. Under a nonzero key it keeps each row's values, so a later read parses only the rows whose
 * kept values were cleared. SplitPastedStats cuts pasted text into rows, using the separators in
 * force and a row cap. StatRowsCsv and ReadStatColumns carry rows to CSV and back, together with
 * the heading of the third column.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/Error.h"
#include "core/stats/StatsEntry.h"
#include "core/stats/StatsFile.h"
#include "core/text/OrvKitConvert.h"
#include "tests/support/CoreTestSupport.h"

namespace numora {
namespace {

class StatsEntryTest : public RegionalSettingsTest {};

// Plain numbers only: the page's own reader also takes arithmetic.
Extended ReadNumber(const String& text, String& error) {
  // Returns the parsed value only when ParseFloatText reports a number. A text with no number at
  // all and a throw of Error both fall through to the same error.
  Extended v = 0;
  try {
    if (ParseFloatText(text, v)) return v;
  } catch (const Error&) {
  }
  // The row messages expected below never contain this text, so ReadStatRows writes its own
  // message naming the cell and the row.
  error = u"unreadable";
  return 0;
}

TEST_F(StatsEntryTest, RowsReadOrRefusedNamingTheRow) {
  struct Case {
    const char* what;
    std::vector<StatRowText> rows;
    StatThird third;
    const char* error;  // "" when read
  } cases[] = {
      {"grouped numbers, a blank row skipped",
       {{u"1,000,000,000.1", u"", u"2"}, {}, {u"-3", u"", u""}},
       StatThird::Frequency,
       ""},
      {"empty grid", {{}, {}}, StatThird::Frequency, "There is no data: enter at least one X."},
      {"unreadable X",
       {{u"1", u"", u""}, {u"12x", u"", u""}},
       StatThird::Frequency,
       "Row 2: the X \"12x\" cannot be read."},
      {"unreadable Y",
       {{u"1", u"2", u""}, {u"3", u"y", u""}},
       StatThird::Frequency,
       "Row 2: the Y \"y\" cannot be read."},
      {"Y without X", {{u"", u"2", u""}}, StatThird::Frequency, "Row 1: enter an X."},
      {"fractional frequency",
       {{u"5", u"", u"1.5"}},
       StatThird::Frequency,
       "Row 1: the frequency \"1.5\" is not a whole number from 1 to 1,000,000,000."},
      {"zero frequency",
       {{u"5", u"", u"0"}},
       StatThird::Frequency,
       "Row 1: the frequency \"0\" is not a whole number from 1 to 1,000,000,000."},
      {"fractional weight is fine", {{u"5", u"", u"0.25"}}, StatThird::Weight, ""},
      {"negative weight",
       {{u"5", u"", u"-1"}},
       StatThird::Weight,
       "Row 1: the weight \"-1\" is not a number of at least 0."},
      {"Y missing below rows that have one",
       {{u"1", u"2", u""}, {u"3", u"4", u""}, {u"5", u"", u""}},
       StatThird::Frequency,
       "Row 3: enter a Y: the rows above have one."},
      {"Y appearing after a row without one",
       {{u"1", u"", u""}, {}, {u"3", u"4", u""}},
       StatThird::Frequency,
       "Row 3: a Y is typed here, but not in row 1: give every row a Y, or none."},
      {"beyond the range",
       {{u"1e301", u"", u""}},
       StatThird::Frequency,
       "Row 1: the X \"1e301\" is beyond 1E+300 either side of zero."},
  };
  // The first case reads 1,000,000,000.1 and -3 with a blank row between them. A frequency must be
  // a whole number from 1 to 1,000,000,000, while a weight may be any number from 0 up. Y must be
  // given in every row or in none.
  for (const Case& c : cases) {
    // Read afresh, then twice under a key: the second read takes the values the first kept.
    for (std::uint64_t key : {0, 1, 1}) {
      SCOPED_TRACE(std::string(c.what) + ", key " + std::to_string(key));
      const StatEntry e = ReadStatRows(c.rows, c.third, ReadNumber, key);
      EXPECT_EQ(ToUtf8(e.error), c.error);
      // Every case either reads at least one row or fails, so an empty sample always goes with a
      // failed read.
      EXPECT_EQ(e.sample.Size() == 0, !e.Ok());
    }
  }
}

TEST_F(StatsEntryTest, ReadingAgainReadsOnlyTheRowsThatChanged) {
  // Counts every call to the reader, one for each non-blank cell parsed.
  int reads = 0;
  const StatReader counted = [&reads](const String& text, String& error) {
    ++reads;
    return ReadNumber(text, error);
  };
  std::vector<StatRowText> rows = {{u"1", u"2", u""}, {u"3", u"4", u"2"}, {u"5", u"6", u""}};
  // The three rows hold 7 filled cells (1, 2, 3, 4, 2, 5, 6), so a first read under key 7 makes 7
  // calls.
  ASSERT_TRUE(ReadStatRows(rows, StatThird::Frequency, counted, 7).Ok());
  EXPECT_EQ(reads, 7);
  // The same key with nothing cleared takes every row's kept values, so no cell is parsed again.
  ASSERT_TRUE(ReadStatRows(rows, StatThird::Frequency, counted, 7).Ok());
  EXPECT_EQ(reads, 7);

  rows[1].x = u"30";  // as the grid does on an edit
  // Clearing row 2's kept values makes the next read parse only its three cells: 7 + 3 = 10.
  rows[1].values.reset();
  StatEntry e = ReadStatRows(rows, StatThird::Frequency, counted, 7);
  EXPECT_EQ(reads, 10);
  EXPECT_EQ(e.sample.x, (std::vector<Extended>{1, 30, 5}));
  // A blank frequency counts as 1, so only row 2's "2" shows.
  EXPECT_EQ(e.sample.f, (std::vector<Extended>{1, 2, 1}));

  // Another key (another regional format) reads every row again.
  e = ReadStatRows(rows, StatThird::Frequency, counted, 8);
  // Under key 8 no kept value is taken, so all 7 cells are parsed again: 10 + 7 = 17.
  EXPECT_EQ(reads, 17);
  EXPECT_EQ(e.sample.y, (std::vector<Extended>{2, 4, 6}));
}

TEST_F(StatsEntryTest, SampleKeepsExtendedPrecisionFrequenciesAndGridRows) {
  const StatEntry e = ReadStatRows({{}, {u"1,000,000,000.1", u"7", u"3"}, {u"2", u"8", u""}},
                                   StatThird::Frequency, ReadNumber);
  ASSERT_TRUE(e.Ok()) << ToUtf8(e.error);
  ASSERT_EQ(e.sample.Size(), 2u);
  // A double would hold 1,000,000,000.1 only to about 1e-7.
  EXPECT_NEAR(static_cast<double>((e.sample.x[0] - 1000000000) * 10), 1.0, 1e-9);
  EXPECT_EQ(e.sample.y, (std::vector<Extended>{7, 8}));
  // Row 2's empty frequency becomes 1. Under Frequency the weight list w stays empty.
  EXPECT_EQ(e.sample.f, (std::vector<Extended>{3, 1}));
  // row holds the 0-based grid index of each sample entry, so the leading blank row is skipped and
  // does not shift the others. The error messages above count rows from 1.
  EXPECT_EQ(e.sample.row, (std::vector<std::size_t>{1, 2}));
  EXPECT_TRUE(e.sample.w.empty());
}

TEST_F(StatsEntryTest, PastedColumnsFillXYAndThird) {
  // Set to true first, so the check below shows that the call clears it.
  bool tooMany = true;
  // CRLF and LF both end a line, the blank line is dropped, and " 4 " is trimmed, giving 3 rows.
  const auto rows = SplitPastedStats(u"1\r\n\r\n2\t3\n 4 \t5\t6\n", tooMany);
  EXPECT_FALSE(tooMany);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].x, u"1");
  EXPECT_TRUE(rows[0].y.empty());
  EXPECT_EQ(rows[1].y, u"3");
  EXPECT_EQ(rows[2].x, u"4");
  EXPECT_EQ(rows[2].third, u"6");

  String many;
  // This builds kMaxStatRows + 1 lines, one more than the cap.
  for (std::size_t i = 0; i <= kMaxStatRows; ++i) many += u"1\n";
  // Over the cap, no rows come back and tooMany is raised.
  EXPECT_TRUE(SplitPastedStats(many, tooMany).empty());
  EXPECT_TRUE(tooMany);
  // A heading copied with the data is no row: the cap counts data only.
  EXPECT_EQ(SplitPastedStats(u"X\tY\n" + many.substr(2), tooMany).size(), kMaxStatRows);
  EXPECT_FALSE(tooMany);
}

// Saved, a cell is the number it reads as; kept between runs, it is the text as typed; both
// come back with their heading's third column.
TEST_F(StatsEntryTest, RowsGoToCsvAndBack) {
  const std::vector<StatRowText> rows{
      {u"1,000.5", u"1200/12", u"2"}, {}, {u"x\"y", u"", u""}, {u"3", u"4", u""}};
  // Stands in for an arithmetic reader: "1200/12" reads as 100.
  const StatReader read = [](const String& text, String& error) -> Extended {
    if (text == u"1200/12") return 100;
    return ReadNumber(text, error);
  };
  // With a reader, each readable cell is written as its number, so "1,000.5" becomes 1000.5. The
  // unreadable x"y is written as typed, quoted, with its quote doubled. The blank row and trailing
  // empty cells are left out.
  EXPECT_EQ(StatRowsCsv(rows, StatThird::Weight, &read),
            "X,Y,Weight\r\n1000.5,100,2\r\n\"x\"\"y\"\r\n3,4\r\n");
  const std::string kept = StatRowsCsv(rows, StatThird::Frequency);
  // Without a reader, the text is kept as typed, and "1,000.5" is quoted because it holds a comma.
  EXPECT_EQ(kept, "X,Y,Frequency\r\n\"1,000.5\",1200/12,2\r\n\"x\"\"y\"\r\n3,4\r\n");
  const StatColumns back = ReadStatColumns(FromUtf8(kept), false);
  // The blank row was never written, so 3 rows come back.
  ASSERT_EQ(back.rows.size(), 3u);
  EXPECT_EQ(back.third, StatThird::Frequency);
  EXPECT_EQ(back.rows[0].x, u"1,000.5");
  EXPECT_EQ(back.rows[0].y, u"1200/12");
  EXPECT_EQ(back.rows[1].x, u"x\"y");
  EXPECT_EQ(back.rows[2].y, u"4");
  const StatColumns weights = ReadStatColumns(u"X,Y,Weight\n1,2,3\n", true);
  EXPECT_EQ(weights.third, StatThird::Weight);
  // A line with no heading gives no third column.
  EXPECT_FALSE(ReadStatColumns(u"1 2\n", true).third);
}

// A line pasted without tabs is split at its commas, semicolons or blanks, never joined into
// one number; a comma stays with the number where it is the decimal separator.
TEST_F(StatsEntryTest, UntabbedLinesSplitIntoCellsInEveryRegion) {
  struct Case {
    const char* region;
    char16_t decimal, group;
    const char16_t* pasted;
    // Each case gives the X and Y expected for each pasted row. Any third cell is not checked.
    std::vector<std::pair<String, String>> rows;  // x, y
  } cases[] = {
      {"en_GB", u'.', u',', u"1,2\n3,4", {{u"1", u"2"}, {u"3", u"4"}}},
      {"en_GB", u'.', u',', u"1 2\n3  4", {{u"1", u"2"}, {u"3", u"4"}}},
      {"en_US", u'.', u',', u"1.5, 2.5\n3;4", {{u"1.5", u"2.5"}, {u"3", u"4"}}},
      {"en_US", u'.', u',', u"1,,2", {{u"1", u""}}},
      // A number grouped in thousands is one cell.
      {"en_US", u'.', u',', u"1,000,000.5\n1,234", {{u"1,000,000.5", u""}, {u"1,234", u""}}},
      {"fr_FR", u',', u'\u202F', u"1 234,5", {{u"1 234,5", u""}}},
      {"de_DE", u',', u'.', u"1,5;2,5\n3,5 4,5", {{u"1,5", u"2,5"}, {u"3,5", u"4,5"}}},
      {"fr_FR", u',', u'\u202F', u"1,5 2,5", {{u"1,5", u"2,5"}}},
      // With tabs the cells are the tabs' alone, grouping kept.
      {"en_GB", u'.', u',', u"1,234\t5 6", {{u"1,234", u"5 6"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.region << " " << ToUtf8(c.pasted));
    FormatSettings fs = GlobalFormatSettings();
    fs.DecimalSeparator = c.decimal;
    fs.ThousandSeparator = c.group;
    // Each case's decimal and group separators are in force while regional lives.
    ScopedFormatSettings regional(fs);
    bool tooMany = true;
    // In "1,,2" the doubled comma leaves Y empty. Under en_US, "1,234" groups thousands and stays
    // one cell.
    const auto rows = SplitPastedStats(c.pasted, tooMany);
    ASSERT_EQ(rows.size(), c.rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
      EXPECT_EQ(rows[i].x, c.rows[i].first);
      EXPECT_EQ(rows[i].y, c.rows[i].second);
    }
  }
}

}  // namespace
}  // namespace numora
