/*
 * Stores a calculation's table as numbers and formats each cell only when shown or copied. Cells
 * sit row-major in the parallel vectors fValues and fKinds at row * columns + column; a text cell
 * keeps an index into fTexts instead of a value. AddRow must create a row before its cells are
 * set. Fingerprint and ToTabText both walk the stored cells, the one to hash them, the other to
 * print them.
 */
#include "core/finance/Schedule.h"

#include <cstring>
#include <utility>

#include "core/dates/OrvKitDateTime.h"
#include "core/finance/Currency.h"

namespace numora {

Schedule::Schedule(std::vector<String> headers) : fHeaders(std::move(headers)) {}

void Schedule::Reserve(int rows) {
  const std::size_t cells = static_cast<std::size_t>(rows) * fHeaders.size();
  fValues.reserve(cells);
  fKinds.reserve(cells);
}

int Schedule::AddRow() {
  // A new row is a full width of empty cells at 0.0, so every index stays row * columns + column.
  fValues.resize(fValues.size() + fHeaders.size(), 0.0);
  fKinds.resize(fKinds.size() + fHeaders.size(), CellKind::Empty);
  // Post-increment returns the new row's index: the first row is 0.
  return fRows++;
}

// Headers and column decimals stay; only rows and texts go.
void Schedule::Clear() {
  fRows = 0;
  fValues.clear();
  fKinds.clear();
  fTexts.clear();
}

void Schedule::SetMoney(int row, int column, double value) {
  const std::size_t i = Index(row, column);
  fValues[i] = value;
  fKinds[i] = CellKind::Money;
}

void Schedule::SetInteger(int row, int column, std::int64_t value) {
  const std::size_t i = Index(row, column);
  fValues[i] = static_cast<double>(value);
  fKinds[i] = CellKind::Integer;
}

void Schedule::SetText(int row, int column, String text) {
  const std::size_t i = Index(row, column);
  // Each call appends its text, and the index is kept as a double; it is exact well below 2^53.
  fValues[i] = static_cast<double>(fTexts.size());
  fTexts.push_back(std::move(text));
  fKinds[i] = CellKind::Text;
}

void Schedule::SetDate(int row, int column, DateValue date) {
  const std::size_t i = Index(row, column);
  fValues[i] = date;
  fKinds[i] = CellKind::Date;
}

void Schedule::SetColumnDecimals(int column, int decimals) {
  // The list grows to the column count only when first needed, filled with -1 (the page's
  // decimals).
  if (fColumnDecimals.size() < fHeaders.size()) fColumnDecimals.resize(fHeaders.size(), -1);
  fColumnDecimals[static_cast<std::size_t>(column)] = decimals;
}

int Schedule::ColumnDecimals(int column, int pageDecimals) const {
  const auto c = static_cast<std::size_t>(column);
  // A column never set, or set negative, uses the page's decimals: set to 4 on a page of 2, it
  // shows 4.
  return c < fColumnDecimals.size() && fColumnDecimals[c] >= 0 ? fColumnDecimals[c] : pageDecimals;
}

double Schedule::Number(int row, int column) const {
  const std::size_t i = Index(row, column);
  const CellKind kind = fKinds[i];
  // A text cell's value is an index into fTexts, so it reports 0 rather than that index.
  return kind == CellKind::Text || kind == CellKind::Empty ? 0.0 : fValues[i];
}

const String& Schedule::Text(int row, int column) const {
  static const String empty;
  const std::size_t i = Index(row, column);
  return fKinds[i] == CellKind::Text ? fTexts[static_cast<std::size_t>(fValues[i])] : empty;
}

String Schedule::CellText(int row, int column, int decimals, const ConvertOptions& options) const {
  const std::size_t i = Index(row, column);
  switch (fKinds[i]) {
    case CellKind::Money:
      if (BeyondMoneyRange(fValues[i])) return kOverflowMark;
      return FloatToGroupedText(fValues[i], ColumnDecimals(column, decimals), false, options);
    case CellKind::Integer:
      return Int64ToText(static_cast<std::int64_t>(fValues[i]), options);
    case CellKind::Text:
      return fTexts[static_cast<std::size_t>(fValues[i])];
    case CellKind::Date:
      return DateToText(fValues[i]);
    case CellKind::Empty:
      break;
  }
  return String();
}

std::uint64_t Schedule::Fingerprint() const {
  // FNV-1a a word at a time over the row count, the kinds and the numbers' bits; the shift
  // folds the high bits down, which the multiplication alone never carries.
  std::uint64_t h = 14695981039346656037ull;
  auto mix = [&h](std::uint64_t v) {
    h = (h ^ v) * 1099511628211ull;
    h ^= h >> 32;
  };
  mix(static_cast<std::uint64_t>(fRows));
  for (std::size_t i = 0; i < fValues.size(); ++i) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &fValues[i], sizeof bits);
    // The kind goes into the top byte, so an empty cell and a money cell of 0.0 hash differently.
    mix(bits ^ (static_cast<std::uint64_t>(fKinds[i]) << 56));
  }
  return h;
}

String Schedule::ToTabText(int decimals) const {
  String out;
  const int columns = ColumnCount();
  auto endRow = [&out] {
    out.back() = u'\r';  // the row's last tab becomes its end
    out += u'\n';
  };
  // Returning here keeps endRow from touching out.back() on an empty string.
  if (columns == 0) return out;
  const ConvertOptions options = CurrentConvertOptions();
  // About 12 characters per cell, headers included.
  out.reserve(static_cast<std::size_t>(fRows + 1) * static_cast<std::size_t>(columns) * 12);
  for (const String& h : fHeaders) {
    out += h;
    out += u'\t';
  }
  // Headers "Period" and "Balance" give "Period\tBalance\r\n".
  endRow();
  for (int r = 0; r < fRows; ++r) {
    for (int c = 0; c < columns; ++c) {
      out += CellText(r, c, decimals, options);
      out += u'\t';
    }
    endRow();
  }
  return out;
}

}  // namespace numora
