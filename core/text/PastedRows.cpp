/*
 * Turns pasted clipboard text or a file's contents into rows of trimmed cell strings.
 * SplitPastedRows cuts the text into lines and splits each one at tabs, or, when it has none,
 * through SplitUntabbed, which first tries to read the whole line as one number with the given
 * ConvertOptions. SplitColumnsText chooses a single separator from the first non-blank line
 * through SeparatorOf and then walks the text one character at a time, tracking quotes so that a
 * quoted cell keeps its separators and line breaks. Both reset `tooMany`, set it and return
 * nothing once another non-blank row would pass `maxRows`. TakeHeadingLine works on their result
 * afterwards and detaches a first row that holds no digit.
 */
#include "core/text/PastedRows.h"

#include <algorithm>
#include <exception>

#include "core/text/OrvKitConvert.h"

namespace numora {

namespace {

// Always yields at least one part, because the loop also runs at i == size and so adds the text
// after the last mark: "a\n" gives {"a", ""} and an empty text gives {""}.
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

// Every code unit up to U+0020 counts as blank, controls included, and so do the no-break space
// and the narrow no-break space.
bool IsBlank(char16_t c) {
  return c <= u' ' || c == u'\u00A0' || c == u'\u202F';
}

// The cells of a line typed or copied without tabs: marks end a cell (two in a row leave an
// empty one between them), and blanks split what lies between marks.
std::vector<String> SplitUntabbed(const String& line, const ConvertOptions& options) {
  // One number grouped as the region groups ("1,000,000.5") is one cell.
  try {
    // Any std::exception from the parse is caught, so a line that cannot be read as one number
    // simply falls through to being split into cells.
    Extended ignored = 0;
    if (ParseFloatText(TrimText(line), ignored, options)) return {TrimText(line)};
  } catch (const std::exception&) {
    // Not one number: cells.
  }
  // With a comma as decimal separator, commas stay inside cells and "1,5" is one value; with '.',
  // "1,2" becomes "1" and "2".
  const bool commas = options.DecimalSeparator != u',';
  std::vector<String> cells;
  String piece;
  // Splits the text between two marks into words at blanks. When that text holds no word, one
  // empty cell is added so the columns after it keep their places: "1;;2" gives {"1", "", "2"}.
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
  // The text after the last mark is always added, so a line that ends in ";" ends with an empty
  // cell.
  addPiece();
  return cells;
}

}  // namespace

std::vector<std::vector<String>> SplitPastedRows(const String& text, std::size_t maxRows,
                                                 bool& tooMany, const ConvertOptions& options) {
  tooMany = false;
  std::vector<std::vector<String>> rows;
  // Lines are cut at LF only. A CR just before the LF is dropped on the next line, so CR LF and LF
  // give the same rows, while a lone CR breaks nothing.
  for (String line : SplitOn(text, u'\n')) {
    if (!line.empty() && line.back() == u'\r') line.pop_back();
    // Blank lines are skipped before the limit check, so they never count towards maxRows.
    if (TrimText(line).empty()) continue;
    // This is reached only when another non-blank line remains, so exactly maxRows lines still
    // succeed; beyond that, the rows gathered so far are thrown away.
    if (rows.size() == maxRows) {
      tooMany = true;
      return {};
    }
    // One tab anywhere in the line means only tabs split it, so blanks, commas and semicolons stay
    // inside the cells.
    std::vector<String> cells =
        line.find(u'\t') == String::npos ? SplitUntabbed(line, options) : SplitOn(line, u'\t');
    for (String& cell : cells) cell = TrimText(cell);
    rows.push_back(std::move(cells));
  }
  return rows;
}

namespace {

// The separator a line of a file uses: outside quotes, a tab, then a semicolon, then a comma;
// none of them: runs of spaces.
char16_t SeparatorOf(const String& text) {
  // Quotes toggle, so the comma in "1,5" is not counted. A tab is returned at once; otherwise a
  // semicolon beats a comma wherever each appears ("a,b;c" gives ';'). Scanning stops at the first
  // newline outside quotes.
  bool quoted = false, semicolon = false, comma = false;
  for (char16_t c : text) {
    if (c == u'"') quoted = !quoted;
    if (quoted) continue;
    if (c == u'\n') break;
    if (c == u'\t') return c;
    semicolon = semicolon || c == u';';
    comma = comma || c == u',';
  }
  return semicolon ? u';' : comma ? u',' : u' ';
}

}  // namespace

std::vector<std::vector<String>> SplitColumnsText(const String& text, std::size_t maxRows,
                                                  bool& tooMany) {
  tooMany = false;
  // Skips leading blank lines so that separator detection sees the first line with content. When
  // no newline is left, find returns npos and substr takes the rest of the text.
  std::size_t begin = 0;
  while (begin < text.size() &&
         TrimText(text.substr(begin, text.find(u'\n', begin) - begin)).empty()) {
    const std::size_t end = text.find(u'\n', begin);
    begin = end == String::npos ? text.size() : end + 1;
  }
  const char16_t separator = SeparatorOf(text.substr(begin));
  std::vector<std::vector<String>> rows;
  std::vector<String> cells;
  String cell;
  // `wasQuoted` marks a cell that opened with a quote: its text is kept untrimmed, and whatever
  // follows the closing quote is ignored.
  bool quoted = false, wasQuoted = false;
  const auto endCell = [&] {
    cells.push_back(wasQuoted ? cell : TrimText(cell));
    cell.clear();
    wasQuoted = false;
  };
  // Returns false only when a non-blank row would pass maxRows; a row whose cells are all blank is
  // dropped and not counted.
  const auto endLine = [&] {
    endCell();
    const bool blank = std::all_of(cells.begin(), cells.end(),
                                   [](const String& c) { return TrimText(c).empty(); });
    if (!blank) {
      if (rows.size() == maxRows) {
        tooMany = true;
        return false;
      }
      rows.push_back(std::move(cells));
    }
    cells.clear();
    return true;
  };
  for (std::size_t i = begin; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (quoted) {
      if (c != u'"') {
        cell += c;
      } else if (i + 1 < text.size() && text[i + 1] == u'"') {
        cell += c;
        ++i;
      } else {
        quoted = false;
      }
    } else if (c == u'"' && TrimText(cell).empty()) {
      quoted = wasQuoted = true;
      cell.clear();
    } else if (c == u'\n') {
      if (!cell.empty() && cell.back() == u'\r') cell.pop_back();
      if (!endLine()) return {};
    } else if (c == separator || (separator == u' ' && c == u'\t')) {
      // Spaces: a run of them parts two cells.
      if (separator == u' ' && cell.empty() && !wasQuoted) continue;
      // With spaces as separator, a blank or tab that meets an empty unquoted cell is skipped. A
      // run of spaces therefore parts two cells only once, and leading spaces make no empty cell.
      endCell();
    } else if (!wasQuoted) {
      cell += c;
    }
  }
  // Ends a last line that has no final newline, and also a quoted cell that is never closed,
  // keeping what it had collected.
  if (!cell.empty() || !cells.empty() || wasQuoted) {
    if (!cell.empty() && cell.back() == u'\r') cell.pop_back();
    if (!endLine()) return {};
  }
  return rows;
}

// Only the ASCII digits 0 to 9 count: {"X", "Y"} is removed and returned, while {"Year 1"} stays
// as data. Empty rows give an empty result.
std::vector<String> TakeHeadingLine(std::vector<std::vector<String>>& rows) {
  if (rows.empty()) return {};
  for (const String& cell : rows.front())
    if (std::any_of(cell.begin(), cell.end(), [](char16_t c) { return c >= u'0' && c <= u'9'; }))
      return {};
  std::vector<String> heading = std::move(rows.front());
  rows.erase(rows.begin());
  return heading;
}

}  // namespace numora
