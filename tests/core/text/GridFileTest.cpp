#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/text/FormatSettings.h"
#include "core/text/GridFile.h"
#include "core/text/PastedRows.h"
#include "core/text/RowEdits.h"
#include "tests/support/CoreTestSupport.h"

namespace numora {
namespace {

class GridFileTest : public RegionalSettingsTest {};

using Rows = std::vector<std::vector<String>>;

// Files as spreadsheets and editors write them: the separator is the one the first line uses,
// and a quoted cell keeps separators, quotes and line breaks.
TEST_F(GridFileTest, ColumnsOfCsvAndTextFiles) {
  struct Case {
    const char* what;
    String text;
    Rows rows;
  } cases[] = {
      {"CSV with quoted cells",
       u"X,Y\r\n\"1,000.5\",2\r\n\"say \"\"hi\"\"\",\"two\nlines\"\r\n",
       {{u"X", u"Y"}, {u"1,000.5", u"2"}, {u"say \"hi\"", u"two\nlines"}}},
      {"semicolons, a blank line and a byte-order-free last line",
       u"1,5;2\n\n3;4",
       {{u"1,5", u"2"}, {u"3", u"4"}}},
      {"tabs keep a grouped number whole", u"1,000\t2\n", {{u"1,000", u"2"}}},
      {"runs of spaces", u"  1   2\n3 4\n", {{u"1", u"2"}, {u"3", u"4"}}},
      {"one column", u"\n7\n8\n", {{u"7"}, {u"8"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    bool tooMany = true;
    EXPECT_EQ(SplitColumnsText(c.text, 10, tooMany), c.rows);
    EXPECT_FALSE(tooMany);
  }
  bool tooMany = false;
  EXPECT_TRUE(SplitColumnsText(u"1\n2\n3\n", 2, tooMany).empty());
  EXPECT_TRUE(tooMany);
}

TEST_F(GridFileTest, AHeadingIsALineWithoutDigits) {
  Rows rows{{u"X", u"Y"}, {u"1", u"2"}};
  EXPECT_EQ(TakeHeadingLine(rows), (std::vector<String>{u"X", u"Y"}));
  EXPECT_EQ(rows, (Rows{{u"1", u"2"}}));
  EXPECT_TRUE(TakeHeadingLine(rows).empty());  // data stay data
  Rows dated{{u"01/01/2026", u"-100"}};
  EXPECT_TRUE(TakeHeadingLine(dated).empty());
}

// A file's plain number becomes the grid's regional text; anything else is left for the
// grid to read or refuse.
TEST_F(GridFileTest, PlainNumbersTakeTheRegionalForm) {
  EXPECT_EQ(PlainNumberText(1000.5L), u"1000.5");
  EXPECT_EQ(PlainNumberText(0.1L), u"0.1");
  EXPECT_EQ(PlainNumberText(-3), u"-3");
  FormatSettings german = GlobalFormatSettings();
  german.DecimalSeparator = u',';
  german.ThousandSeparator = u'.';
  ScopedFormatSettings guard(german);
  EXPECT_EQ(RegionalCellText(u"-1234.5"), u"-1234,5");
  EXPECT_EQ(RegionalCellText(u"1e6"), u"1e6");
  for (const String& kept : {String(u"1.000,5"), String(u"12x"), String(u"."), String(u"1e")})
    EXPECT_EQ(RegionalCellText(kept), kept);
}

// Undo takes an edit back, redo makes it again, and a new edit ends what could be redone.
TEST(RowsHistoryTest, UndoRedoAndANewEdit) {
  RowsHistory<int> history(2);
  history.Push({0, {1}, {2}});
  history.Push({1, {}, {3, 4}});
  history.Push({0, {2}, {5}});  // the first falls off
  auto undo = history.TakeUndo();
  ASSERT_TRUE(undo);
  EXPECT_EQ(undo->before, std::vector<int>{5});
  EXPECT_EQ(undo->after, std::vector<int>{2});
  auto redo = history.TakeRedo();
  ASSERT_TRUE(redo);
  EXPECT_EQ(redo->after, std::vector<int>{5});
  history.TakeUndo();
  history.TakeUndo();
  EXPECT_FALSE(history.TakeUndo());
  EXPECT_TRUE(history.CanRedo());
  history.Push({0, {}, {9}});
  EXPECT_FALSE(history.CanRedo());
}

}  // namespace
}  // namespace numora
