/*
 * Checks how Pagination splits rows over sheets from a table of cases, and the margin, footer and
 * field helpers. For each case it checks the sheet count and row capacities, then walks the sheets
 * to confirm they cover every row once, in order.
 */
#include <gtest/gtest.h>

#include "core/report/Pagination.h"

namespace numora {
namespace {

// A letter sheet (11 in) with half-inch margins and lines of 1/6 in: 60 lines, one for the
// footer, one for the header row.
constexpr SheetSpace kLetter{13200, 600, 600, 200, 10, true};

struct PaginationCase {
  const char* name;
  int rows;
  SheetSpace space;
  int sheets;
  int firstRows;
  int perSheet;
};

// With kLetter the first sheet holds 48 rows and later ones 58, so 106 = 48 + 58 fills two. For
// 100,000 rows, 99,952 remain after the first sheet, which is 1,724 sheets of 58, or 1,725 in all.
TEST(PaginationTest, RowsFallOntoSheets) {
  const PaginationCase cases[] = {
      {"no rows still print the heading", 0, kLetter, 1, 48, 58},
      {"the first sheet full", 48, kLetter, 1, 48, 58},
      {"one row over", 49, kLetter, 2, 48, 58},
      {"the second sheet full", 106, kLetter, 2, 48, 58},
      {"one row over the second", 107, kLetter, 3, 48, 58},
      {"no header row gives a line back", 49, {13200, 600, 600, 200, 10, false}, 1, 49, 59},
      {"a heading that fills the first sheet", 1, {13200, 600, 600, 200, 70, true}, 2, 0, 58},
      {"margins past the sheet still print a row a sheet",
       3,
       {1000, 600, 600, 200, 2, true},
       4,
       0,
       1},
      {"a 100,000-row schedule", 100000, kLetter, 1725, 48, 58},
  };
  for (const PaginationCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Pagination p(c.rows, c.space);
    EXPECT_EQ(p.Sheets(), c.sheets);
    EXPECT_EQ(p.FirstSheetRows(), c.firstRows);
    EXPECT_EQ(p.RowsPerSheet(), c.perSheet);
    // The sheets follow on without a gap or an overlap, every row on exactly one.
    int next = 0;
    for (int s = 0; s < p.Sheets(); ++s) {
      EXPECT_EQ(p.FirstRow(s), next) << "sheet " << s;
      // The last sheet may hold fewer rows than its capacity.
      EXPECT_LE(p.EndRow(s) - p.FirstRow(s), s == 0 ? c.firstRows : c.perSheet);
      next = p.EndRow(s);
    }
    EXPECT_EQ(next, c.rows);
    // With no rows the single sheet may be empty; otherwise the last must hold a row.
    if (c.rows > 0) {
      EXPECT_GT(p.EndRow(p.Sheets() - 1), p.FirstRow(p.Sheets() - 1)) << "an empty last sheet";
    }
  }
}

TEST(PaginationTest, MarginsFooterAndFields) {
  EXPECT_EQ(MarginDots(50), 600);
  EXPECT_EQ(MarginDots(-5), 0);
  EXPECT_EQ(PageFooterText(1, 1725), u"Page 1 of 1725");

  // Splits at the first colon: the caption keeps it, and a line without one is all caption.
  const std::vector<ReportField> fields =
      SplitFieldLines({u"Present Value: 1,000.00", u"Note: a: b", u"Loans"});
  ASSERT_EQ(fields.size(), 3u);
  EXPECT_EQ(fields[0].caption, u"Present Value:");
  EXPECT_EQ(fields[0].value, u"1,000.00");
  EXPECT_EQ(fields[1].value, u"a: b");
  EXPECT_EQ(fields[2].caption, u"Loans");
  EXPECT_EQ(fields[2].value, u"");
}

}  // namespace
}  // namespace numora
