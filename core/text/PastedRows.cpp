#include "core/text/PastedRows.h"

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

}  // namespace

std::vector<std::vector<String>> SplitPastedRows(const String& text, std::size_t maxRows,
                                                 bool& tooMany) {
  tooMany = false;
  std::vector<std::vector<String>> rows;
  for (String line : SplitOn(text, u'\n')) {
    if (!line.empty() && line.back() == u'\r') line.pop_back();
    if (TrimText(line).empty()) continue;
    if (rows.size() == maxRows) {
      tooMany = true;
      return {};
    }
    std::vector<String> cells = SplitOn(line, u'\t');
    for (String& cell : cells) cell = TrimText(cell);
    rows.push_back(std::move(cells));
  }
  return rows;
}

}  // namespace numora
