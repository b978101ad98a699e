#pragma once

#include <cstdint>
#include <vector>

#include "core/Types.h"

namespace numora {

// A printed report measures in dots of 1/1200 inch, so that a sheet breaks at the same row on
// the preview, the printer and the PDF whatever their resolution.
inline constexpr int kReportDotsPerInch = 1200;

// A margin of the settings file (hundredths of an inch) in dots; a negative one counts as 0.
int MarginDots(std::int32_t hundredths);

// What one sheet holds, all heights in dots.
struct SheetSpace {
  int sheetHeight = 0;
  int marginTop = 0;
  int marginBottom = 0;
  int lineHeight = 1;
  // Lines the heading and the fields take on the first sheet only.
  int introLines = 0;
  // A header row repeated at the top of every sheet.
  bool headerRow = false;
};

// How the rows of a table (or the lines of a text) fall onto sheets: each sheet keeps its last
// line for the footer. A sheet too small for a row still takes one, so that every row is
// printed and the count of sheets stays finite.
class Pagination {
 public:
  Pagination(int rows, const SheetSpace& space);

  int Sheets() const { return fSheets; }
  int RowsPerSheet() const { return fPerSheet; }
  // The first sheet holds fewer rows: the heading and the fields come first. It holds none
  // when they fill it.
  int FirstSheetRows() const { return fFirst; }
  // Rows [FirstRow, EndRow) go on sheet `sheet` (from 0).
  int FirstRow(int sheet) const;
  int EndRow(int sheet) const;

 private:
  int fRows = 0;
  int fPerSheet = 1;
  int fFirst = 0;
  int fSheets = 1;
};

// "Page n of m", counted from 1.
String PageFooterText(int sheet, int sheets);

// A caption and its value as a page copies them ("Present Value: 1,000.00").
struct ReportField {
  String caption;
  String value;
};
// Splits each line at its first ": "; a line without one is a caption with no value.
std::vector<ReportField> SplitFieldLines(const std::vector<String>& lines);

}  // namespace numora
