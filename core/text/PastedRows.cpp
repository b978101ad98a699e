#include "core/text/PastedRows.h"

#include <exception>

#include "core/text/OrvKitConvert.h"

namespace numora {

namespace {

std::vector<String> SplitOn(const String& text, char16_t mark) {
  std::vector<String> parts;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == mark) {
      parts.push_back(text.substr(start, i - start));
      start = i + 1;
    }
  }
  return parts;
}

bool IsBlank(char16_t c) {
  return c <= u' ' || c == u'\u00A0' || c == u'\u202F';
}

// The cells of a line typed or copied without tabs: marks end a cell (two in a row leave an
// empty one between them), and blanks split what lies between marks.
std::vector<String> SplitUntabbed(const String& line, const ConvertOptions& options) {
  // One number grouped as the region groups ("1,000,000.5") is one cell.
  try {
    Extended ignored = 0;
    if (ParseFloatText(TrimText(line), ignored, options)) return {TrimText(line)};
  } catch (const std::exception&) {
    // Not one number: cells.
  }
  const bool commas = options.DecimalSeparator != u',';
  std::vector<String> cells;
  String piece;
  const auto addPiece = [&] {
    const std::size_t before = cells.size();
    String word;
    for (std::size_t i = 0; i <= piece.size(); ++i) {
      if (i < piece.size() && !IsBlank(piece[i])) {
        word.push_back(piece[i]);
      } else if (!word.empty()) {
        cells.push_back(word);
        word.clear();
      }
    }
    if (cells.size() == before) cells.emplace_back();
    piece.clear();
  };
  for (const char16_t c : line) {
    if (c == u';' || (commas && c == u',')) {
      addPiece();
    } else {
      piece.push_back(c);
    }
  }
  addPiece();
  return cells;
}

}  // namespace

std::vector<std::vector<String>> SplitPastedRows(const String& text, std::size_t maxRows,
                                                 bool& tooMany, const ConvertOptions& options) {
  tooMany = false;
  std::vector<std::vector<String>> rows;
  for (String line : SplitOn(text, u'\n')) {
    if (!line.empty() && line.back() == u'\r') line.pop_back();
    if (TrimText(line).empty()) continue;
    if (rows.size() == maxRows) {
      tooMany = true;
      return {};
    }
    std::vector<String> cells =
        line.find(u'\t') == String::npos ? SplitUntabbed(line, options) : SplitOn(line, u'\t');
    for (String& cell : cells) cell = TrimText(cell);
    rows.push_back(std::move(cells));
  }
  return rows;
}

}  // namespace numora
