// The small text routines, character sets and case rules.
#include <algorithm>

#include "core/text/OrvKitConvert.h"

namespace numora {

namespace {

// Pairs in Latin Extended-A where the upper case is the even code.
bool EvenUpperPair(char16_t c) {
  // Across these ranges each upper-case code is even and its lower case follows it, as 0x0100
  // pairs with 0x0101.
  return (c >= 0x0100 && c <= 0x012F) || (c >= 0x0132 && c <= 0x0137) ||
         (c >= 0x014A && c <= 0x0177);
}

// Pairs in Latin Extended-A where the upper case is the odd code.
bool OddUpperPair(char16_t c) {
  // Here the upper-case code is odd: 0x0139 pairs with 0x013A.
  return (c >= 0x0139 && c <= 0x0148) || (c >= 0x0179 && c <= 0x017E);
}

}  // namespace

// Only codes below 256 fit the set; higher characters in the input are dropped.
CharSet CharSetOf(std::u16string_view chars) {
  CharSet set;
  for (char16_t c : chars)
    if (c < 256) set.set(c);
  return set;
}

CharSet CharSetRange(char16_t first, char16_t last) {
  CharSet set;
  // The counter is unsigned so that last = 0xFFFF cannot wrap it; codes from 256 up are left out.
  for (unsigned c = first; c <= last && c < 256; ++c) set.set(c);
  return set;
}

bool InCharSet(char16_t c, const CharSet& set) {
  // Codes from 256 up are never members.
  return c < 256 && set.test(c);
}

// Every code up to and including the space counts as blank, control characters too; other space
// characters stay.
String TrimText(const String& text) {
  std::size_t first = 0;
  std::size_t last = text.size();
  while (first < last && text[first] <= u' ') ++first;
  while (last > first && text[last - 1] <= u' ') --last;
  return text.substr(first, last - first);
}

String StripChar(const String& text, char16_t c) {
  String result;
  result.reserve(text.size());
  for (char16_t ch : text)
    if (ch != c) result.push_back(ch);
  return result;
}

String StripPercent(const String& text) {
  return StripChar(text, u'%');
}

bool StripNegativeMarks(String& text) {
  String s = TrimText(text);
  const std::size_t before = s.size();
  // Removes every parenthesis anywhere in the text, paired or not; the size change tells whether
  // any was there.
  s = TrimText(StripChar(StripChar(s, u'('), u')'));
  bool removed = s.size() != before;
  // Any number of dashes at either end goes: "--5-" gives "5" and true.
  std::size_t first = 0;
  std::size_t last = s.size();
  while (first < last && s[first] == u'-') ++first;
  while (last > first && s[last - 1] == u'-') --last;
  removed = removed || first > 0 || last < s.size();
  text = TrimText(s.substr(first, last - first));
  return removed;
}

bool AllCharsInSet(const String& text, const CharSet& set) {
  // Empty text fails, so IsAllDigits("") is false.
  if (text.empty()) return false;
  return std::all_of(text.begin(), text.end(), [&](char16_t c) { return InCharSet(c, set); });
}

bool IsAllDigits(const String& text) {
  static const CharSet digits = CharSetRange(u'0', u'9');
  return AllCharsInSet(text, digits);
}

char16_t UpCaseChar(char16_t c) {
  if (c < 0x80) return (c >= u'a' && c <= u'z') ? c - 32 : c;
  if (c < 0x100) {
    // 0xFF is the one code below 0x100 whose upper case lies above 0xFF.
    if (c == 0xFF) return 0x0178;
    // 0xF7 keeps its code; the rest of 0xE0–0xFE shift down 32, mirroring 0xC0–0xDE in
    // LowCaseChar.
    return (c >= 0xE0 && c != 0xF7 && c != 0xFF) ? c - 32 : c;
  }
  // Clearing the low bit maps the odd lower case onto its even upper case.
  if (EvenUpperPair(c)) return c & ~char16_t{1};
  // An even code is lower case here and moves down to the odd upper case.
  if (OddUpperPair(c)) return (c & 1) ? c : c - 1;
  if (c == 0x03C2) return 0x03A3;  // final sigma
  if ((c >= 0x03B1 && c <= 0x03C9)) return c - 32;
  if (c == 0x03AC) return 0x0386;
  // 0x03AD–0x03AF map to 0x0388–0x038A.
  if (c >= 0x03AD && c <= 0x03AF) return c - 37;
  if (c == 0x03CC) return 0x038C;
  if (c == 0x03CD || c == 0x03CE) return c - 63;
  if (c >= 0x0430 && c <= 0x044F) return c - 32;
  // 0x0450–0x045F map to 0x0400–0x040F.
  if (c >= 0x0450 && c <= 0x045F) return c - 80;
  return c;
}

char16_t LowCaseChar(char16_t c) {
  if (c < 0x80) return (c >= u'A' && c <= u'Z') ? c + 32 : c;
  if (c < 0x100) return (c >= 0xC0 && c <= 0xDE && c != 0xD7) ? c + 32 : c;
  if (c == 0x0178) return 0xFF;
  if (EvenUpperPair(c)) return c | char16_t{1};
  if (OddUpperPair(c)) return (c & 1) ? c + 1 : c;
  // 0x03A2 is skipped; 0x03A3 lowers to 0x03C3, so 0x03C2 does not survive an upper then lower
  // round trip.
  if (c >= 0x0391 && c <= 0x03A9 && c != 0x03A2) return c + 32;
  if (c == 0x0386) return 0x03AC;
  if (c >= 0x0388 && c <= 0x038A) return c + 37;
  if (c == 0x038C) return 0x03CC;
  if (c == 0x038E || c == 0x038F) return c + 63;
  if (c >= 0x0410 && c <= 0x042F) return c + 32;
  if (c >= 0x0400 && c <= 0x040F) return c + 80;
  return c;
}

// Only ASCII letters change; AnsiUpperText handles the wider ranges.
String UpperText(const String& text) {
  String result = text;
  for (char16_t& c : result)
    if (c >= u'a' && c <= u'z') c -= 32;
  return result;
}

String AnsiUpperText(const String& text) {
  String result = text;
  for (char16_t& c : result) c = UpCaseChar(c);
  return result;
}

String AnsiLowerText(const String& text) {
  String result = text;
  for (char16_t& c : result) c = LowCaseChar(c);
  return result;
}

String ProperText(const String& text) {
  // Codes 0–64 include digits, so a letter after a digit is capitalised: "3rd" becomes "3Rd".
  static const CharSet separators = CharSetRange(0, 64) | CharSetRange(91, 95) |
                                    CharSetRange(123, 137) |
                                    CharSetOf(u"\u008B\u009B\u00AB\u00BB") | CharSetRange(145, 153);
  String result = AnsiLowerText(text);
  // Starting true capitalises the first character.
  bool afterSeparator = true;
  for (char16_t& c : result) {
    if (afterSeparator) c = UpCaseChar(c);
    afterSeparator = InCharSet(c, separators);
  }
  return result;
}

int CharPos(char16_t c, const String& text, int start) {
  return CharPosNth(c, text, 1, start);
}

// Positions are 1-based and 0 means not found; a start below 1 counts as 1 and n <= 0 finds
// nothing, so CharPosNth('a', "banana", 2, 1) gives 4.
int CharPosNth(char16_t c, const String& text, int n, int start) {
  if (n <= 0) return 0;
  for (std::size_t i = static_cast<std::size_t>(std::max(start, 1)) - 1; i < text.size(); ++i)
    if (text[i] == c && --n == 0) return static_cast<int>(i) + 1;
  return 0;
}

String FillText(char16_t c, int count) {
  // Negative counts give empty text.
  return String(static_cast<std::size_t>(std::max(count, 0)), c);
}

String BlankText(int count) {
  return FillText(u' ', count);
}

String LeftText(const String& text, int count) {
  return text.substr(0, static_cast<std::size_t>(std::max(count, 0)));
}

String RightText(const String& text, int count) {
  // Counts beyond the length return the whole text.
  const std::size_t n = std::min(static_cast<std::size_t>(std::max(count, 0)), text.size());
  return text.substr(text.size() - n);
}

// position is a 0-based offset: RightAfter("abc", 1) is "bc".
String RightAfter(const String& text, int position) {
  const std::size_t p = static_cast<std::size_t>(std::max(position, 0));
  return p < text.size() ? text.substr(p) : String();
}

String LeftTillChar(const String& text, char16_t c) {
  const std::size_t p = text.find(c);
  // Without the character the result is empty, not the whole text.
  return p == String::npos ? String() : text.substr(0, p);
}

String RightAfterChar(const String& text, char16_t c) {
  const std::size_t p = text.find(c);
  return p == String::npos ? String() : text.substr(p + 1);
}

String PadLeft(const String& text, int length, char16_t pad) {
  const std::size_t n = static_cast<std::size_t>(std::max(length, 0));
  return text.size() >= n ? text : String(n - text.size(), pad) + text;
}

String StripTrailingChar(const String& text, char16_t c) {
  std::size_t last = text.size();
  while (last > 0 && text[last - 1] == c) --last;
  return text.substr(0, last);
}

String ReplaceChar(const String& text, char16_t from, char16_t to) {
  String result = text;
  std::replace(result.begin(), result.end(), from, to);
  return result;
}

}  // namespace numora
