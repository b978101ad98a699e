// Where a group separator may stand in a typed number.
#include <vector>

#include "core/text/NumberGrouping.h"

namespace numora {

namespace {

bool IsDigitChar(char16_t c) {
  return c >= u'0' && c <= u'9';
}

// Blanks, the no-break space and the narrow no-break space some regions group with.
bool IsBlankChar(char16_t c) {
  return c <= u' ' || c == u'\u00A0' || c == u'\u202F';
}

std::size_t DigitsFrom(const String& text, std::size_t i) {
  std::size_t n = 0;
  while (i + n < text.size() && IsDigitChar(text[i + n])) ++n;
  return n;
}

// Whether the separators at `marks` (positions in one number's integer part, in order) split
// its digits from `start` into whole thousands, or into lakhs (12,34,567).
bool GroupsWhole(const String& text, std::size_t start, const std::vector<std::size_t>& marks) {
  const std::size_t first = marks.front() - start;
  std::vector<std::size_t> groups;
  for (std::size_t k = 0; k < marks.size(); ++k) groups.push_back(DigitsFrom(text, marks[k] + 1));
  if (first < 1 || first > 3 || groups.back() != 3) return false;
  bool thousands = true;
  bool lakhs = first <= 2;
  for (std::size_t k = 0; k + 1 < groups.size(); ++k) {
    thousands = thousands && groups[k] == 3;
    lakhs = lakhs && groups[k] == 2;
  }
  return thousands || lakhs;
}

}  // namespace

String StripGrouping(const String& text, const ConvertOptions& options) {
  String stripped;
  stripped.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool blankInNumber = IsBlankChar(text[i]) && i > 0 && i + 1 < text.size() &&
                               IsDigitChar(text[i - 1]) && IsDigitChar(text[i + 1]);
    if (text[i] != options.ThousandSeparator && !blankInNumber) stripped.push_back(text[i]);
  }
  return stripped;
}

std::optional<String> MisplacedGrouping(const String& text, const ConvertOptions& options) {
  const char16_t group = options.ThousandSeparator;
  const char16_t decimal = options.DecimalSeparator;
  const auto isMark = [&](std::size_t i) {
    if (text[i] == group && text[i] != decimal) return true;
    // A blank inside a number: digits on both sides.
    return IsBlankChar(text[i]) && i > 0 && i + 1 < text.size() && IsDigitChar(text[i - 1]) &&
           IsDigitChar(text[i + 1]);
  };
  bool sound = true;
  std::size_t wrongMarks = 0;
  std::size_t swapAt = String::npos;
  std::size_t i = 0;
  while (i < text.size()) {
    if (!IsDigitChar(text[i]) && !isMark(i) && text[i] != decimal) {
      ++i;
      continue;
    }
    // One number: digits, marks and decimal separators in a row.
    const std::size_t start = i;
    std::vector<std::size_t> marks;
    std::size_t point = String::npos;
    bool marksAfterPoint = false;
    for (; i < text.size(); ++i) {
      if (IsDigitChar(text[i])) continue;
      if (text[i] == decimal) {
        if (point == String::npos) point = i;
      } else if (isMark(i)) {
        if (point != String::npos) marksAfterPoint = true;
        marks.push_back(i);
      } else {
        break;
      }
    }
    if (marks.empty()) continue;
    if (!marksAfterPoint && IsDigitChar(text[start]) && GroupsWhole(text, start, marks)) continue;
    sound = false;
    wrongMarks += marks.size();
    if (marks.size() == 1 && point == String::npos && text[marks.front()] == group)
      swapAt = marks.front();
  }
  if (sound) return std::nullopt;
  String message = u"\"" + TrimText(text) + u"\" is not a number in this format";
  if (wrongMarks == 1 && swapAt != String::npos) {
    String fixed = text;
    fixed[swapAt] = decimal;
    message += u": use " + TrimText(fixed);
  }
  return message;
}

}  // namespace numora
