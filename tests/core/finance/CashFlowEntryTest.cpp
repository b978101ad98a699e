#include <gtest/gtest.h>

#include "core/Error.h"
#include "core/dates/OrvKitDateTime.h"
#include "core/finance/CashFlowEntry.h"
#include "core/text/OrvKitConvert.h"
#include "tests/support/CoreTestSupport.h"

namespace numora {
namespace {

class CashFlowEntryTest : public RegionalSettingsTest {};

// Plain numbers only: the grid's own reader also takes arithmetic.
Extended ReadNumber(const String& text, String& error) {
  Extended v = 0;
  try {
    if (ParseFloatText(text, v)) return v;
  } catch (const Error&) {
  }
  error = u"unreadable";
  return 0;
}

TEST_F(CashFlowEntryTest, RowsReadOrRefusedNamingTheRow) {
  struct Case {
    const char* what;
    std::vector<FlowRowText> rows;
    bool dated;
    const char* error;  // "" when read
  } cases[] = {
      {"counts and a blank row", {{u"-1,000", u"", u""}, {}, {u"100", u"3", u""}}, false, ""},
      {"empty grid", {{}, {}}, false, "There are no cash flows: enter at least one amount."},
      {"unreadable amount",
       {{u"-100", u"", u""}, {u"12x", u"", u""}},
       false,
       "Row 2: the amount \"12x\" cannot be read."},
      {"count only", {{u"", u"2", u""}}, false, "Row 1: enter an amount."},
      {"fractional count",
       {{u"5", u"1.5", u""}},
       false,
       "Row 1: the count \"1.5\" is not a whole number from 1 to 9,999."},
      {"date before the first",
       {{u"-100", u"", u"01/03/2008"}, {u"50", u"", u"01/02/2008"}},
       true,
       "Row 2: the date 01/02/2008 is before the first date, 01/03/2008."},
      {"no date",
       {{u"-100", u"", u"01/03/2008"}, {u"50", u"", u""}},
       true,
       "Row 2: enter the date of the flow."},
      {"dated with a count",
       {{u"-100", u"2", u"01/03/2008"}},
       true,
       "Row 1: a dated flow has a count of 1; give each flow its date."},
      {"too many rows", std::vector<FlowRowText>(kMaxCashFlowRows + 1, {u"1", u"", u""}), false,
       "More than 1,000,000 cash flows: at most 1,000,000 rows can be used."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const FlowEntry e = ReadFlowRows(c.rows, c.dated, ReadNumber);
    EXPECT_EQ(ToUtf8(e.error), c.error);
  }
  const FlowEntry ok =
      ReadFlowRows({{u"-1,000", u"", u""}, {}, {u"100", u"3", u""}}, false, ReadNumber);
  ASSERT_EQ(ok.flows.size(), 2u);
  EXPECT_EQ(ok.flows[0].amount, Currency::FromValue(-1000));
  EXPECT_EQ(ok.flows[1].count, 3);
}

TEST_F(CashFlowEntryTest, PastedColumnsFillAmountCountAndDate) {
  bool tooMany = true;
  const auto rows =
      SplitPastedFlows(u"-10,000\t1\t01/01/2008\r\n2,750\t\t01/03/2008\r\n\r\n", tooMany);
  EXPECT_FALSE(tooMany);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].amount, u"-10,000");
  EXPECT_EQ(rows[0].count, u"1");
  EXPECT_EQ(rows[1].date, u"01/03/2008");
  // Two columns: a date by its separator, else a count.
  EXPECT_EQ(SplitPastedFlows(u"5\t01/01/2009", tooMany)[0].date, u"01/01/2009");
  EXPECT_EQ(SplitPastedFlows(u"5\t4", tooMany)[0].count, u"4");
  String many;
  for (std::size_t i = 0; i <= kMaxCashFlowRows; ++i) many += u"1\n";
  EXPECT_TRUE(SplitPastedFlows(many, tooMany).empty());
  EXPECT_TRUE(tooMany);
}

// Saved, amounts are plain numbers and dates yyyy-mm-dd; opened, they take the regional form
// again, and a heading says which column is which.
TEST_F(CashFlowEntryTest, FlowsGoToCsvAndBack) {
  const std::vector<FlowRowText> rows{{u"-10,000", u"", u"01/02/2026"},
                                      {u"2,750.25", u"", u"31/12/2026"}};
  const AmountReader read = ReadNumber;
  const std::string csv = FlowRowsCsv(rows, true, &read);
  EXPECT_EQ(csv, "Amount,Count,Date\r\n-10000,,2026-02-01\r\n2750.25,,2026-12-31\r\n");
  const FlowColumns back = ReadFlowColumns(FromUtf8(csv), true);
  EXPECT_TRUE(back.dated);
  ASSERT_EQ(back.rows.size(), 2u);
  EXPECT_EQ(back.rows[0].amount, u"-10000");
  EXPECT_EQ(back.rows[0].date, u"01/02/2026");
  EXPECT_EQ(back.rows[1].amount, u"2750.25");
  // Columns by their names, in any order; an impossible date is left for the grid to refuse.
  const FlowColumns named = ReadFlowColumns(u"Date;Amount\n2026-02-30;5\n", true);
  ASSERT_EQ(named.rows.size(), 1u);
  EXPECT_EQ(named.rows[0].amount, u"5");
  EXPECT_EQ(named.rows[0].date, u"2026-02-30");
  // Without a heading, as a paste: the second column is a count.
  const FlowColumns plain = ReadFlowColumns(u"-100\t1\n50\t2\n", true);
  EXPECT_FALSE(plain.dated);
  EXPECT_EQ(plain.rows[1].count, u"2");
  // The kept grid comes back as typed.
  const FlowColumns kept = ReadFlowColumns(FromUtf8(FlowRowsCsv(rows, false)), false);
  EXPECT_EQ(kept.rows[0].amount, u"-10,000");
  bool tooMany = true;
  EXPECT_EQ(SplitPastedFlows(u"Amount\tCount\n-5\t\n", tooMany).size(), 1u);
}

}  // namespace
}  // namespace numora
