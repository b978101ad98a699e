#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/Types.h"
#include "core/text/OrvKitConvert.h"

namespace numora {

// A period-by-period table of a calculation page. It keeps numbers, not text: a cell is
// formatted only when it is shown or copied, so a schedule of 100,000 periods is cheap to
// build and the decimal places can change without rebuilding it.
class Schedule {
 public:
  enum class CellKind : std::uint8_t { Empty, Money, Integer, Text, Date };

  Schedule() = default;
  explicit Schedule(std::vector<String> headers);

  int ColumnCount() const { return static_cast<int>(fHeaders.size()); }
  // Rows below the header row.
  int RowCount() const { return fRows; }
  const std::vector<String>& Headers() const { return fHeaders; }

  void Reserve(int rows);
  // Appends a row of empty cells and returns its index.
  int AddRow();
  void Clear();

  void SetMoney(int row, int column, double value);
  void SetInteger(int row, int column, std::int64_t value);
  void SetText(int row, int column, String text);
  // Shown in the short date format; written to files as yyyy-mm-dd.
  void SetDate(int row, int column, DateValue date);
  // Numbers of a column shown and written with a fixed number of decimals (a ratio such as a
  // discount factor) rather than the page's.
  void SetColumnDecimals(int column, int decimals);
  // The decimals of a column's numbers, given the page's.
  int ColumnDecimals(int column, int pageDecimals) const;

  CellKind Kind(int row, int column) const { return fKinds[Index(row, column)]; }
  // The value of a money, integer or date cell; 0 for the others.
  double Number(int row, int column) const;
  // The text of a text cell; empty for the others.
  const String& Text(int row, int column) const;

  // What the cell shows: money grouped by thousands (never lakh) with `decimals` decimals, or
  // kOverflowMark for an amount beyond the money range.
  String CellText(int row, int column, int decimals,
                  const ConvertOptions& options = CurrentConvertOptions()) const;
  // The header row and every row, cells joined by a tab, every row ended by CR LF.
  String ToTabText(int decimals) const;
  // A hash of the cells' kinds and numbers: equal schedules give equal values, so a view can
  // tell that the figures did not change without keeping a copy.
  std::uint64_t Fingerprint() const;

  static constexpr char16_t kOverflowMark[] = u"Overflow";

 private:
  std::size_t Index(int row, int column) const {
    return static_cast<std::size_t>(row) * fHeaders.size() + static_cast<std::size_t>(column);
  }

  std::vector<String> fHeaders;
  int fRows = 0;
  // A money or date cell keeps its value, an integer cell its value as a double (exact below
  // 2^53), a text cell the index of its text in fTexts.
  std::vector<double> fValues;
  std::vector<CellKind> fKinds;
  std::vector<String> fTexts;
  std::vector<int> fColumnDecimals;  // -1: the page's
};

}  // namespace numora
