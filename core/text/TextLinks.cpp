#include "core/text/TextLinks.h"

#include <algorithm>
#include <array>

namespace numora {

namespace {

bool IsAsciiAlnum(char16_t c) {
  return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool IsAsciiLetter(char16_t c) {
  return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

char16_t AsciiLower(char16_t c) {
  return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + (u'a' - u'A')) : c;
}

bool IsOneOf(char16_t c, std::u16string_view set) {
  return set.find(c) != std::u16string_view::npos;
}

// `prefix` is lower case.
bool StartsWithNoCase(std::u16string_view text, std::size_t pos, std::u16string_view prefix) {
  if (text.size() - pos < prefix.size()) return false;
  for (std::size_t k = 0; k < prefix.size(); ++k)
    if (AsciiLower(text[pos + k]) != prefix[k]) return false;
  return true;
}

// Spaces, controls and the characters that never stand unquoted in an address end it; so does
// a replacement character, which marks a byte that was not text.
bool EndsAddress(char16_t c) {
  if (c <= 0x20 || c == 0x7F || c == 0xA0 || c == 0xFEFF || c == 0xFFFD || c == 0x3000 ||
      (c >= 0x2000 && c <= 0x200B) || c == 0x2028 || c == 0x2029)
    return true;
  return IsOneOf(c, u"<>\"`{}|\\^");
}

// A character right before an address that makes it the tail of a longer word or address.
bool JoinsWord(char16_t c) {
  return IsAsciiAlnum(c) || IsOneOf(c, u"._-@/+%");
}

bool IsHostStart(char16_t c) {
  return IsAsciiAlnum(c) || c >= 0x80 || c == u'[';
}

bool IsLocalPartChar(char16_t c) {
  return IsAsciiAlnum(c) || IsOneOf(c, u"._%+-");
}

bool IsDomainChar(char16_t c) {
  return IsAsciiAlnum(c) || c == u'.' || c == u'-';
}

// Punctuation that closes the sentence around an address is not part of it; a closing bracket
// is, when the address opened it.
std::size_t TrimTrailing(std::u16string_view text, std::size_t start, std::size_t end) {
  while (end > start) {
    const char16_t c = text[end - 1];
    const std::u16string_view part = text.substr(start, end - start);
    auto unbalanced = [&](char16_t open, char16_t close) {
      return c == close && std::count(part.begin(), part.end(), open) <
                               std::count(part.begin(), part.end(), close);
    };
    if (IsOneOf(c, u".,;:!?'*") || unbalanced(u'(', u')') || unbalanced(u'[', u']'))
      --end;
    else
      break;
  }
  return end;
}

// name@host.tld: labels of letters, digits and inner hyphens, a top level of two letters or
// more.
bool IsMailDomain(std::u16string_view domain) {
  std::size_t labels = 0;
  std::size_t pos = 0;
  std::u16string_view last;
  while (pos <= domain.size()) {
    const std::size_t dot = std::min(domain.find(u'.', pos), domain.size());
    const std::u16string_view label = domain.substr(pos, dot - pos);
    if (label.empty() || label.front() == u'-' || label.back() == u'-') return false;
    last = label;
    ++labels;
    pos = dot + 1;
  }
  return labels >= 2 && last.size() >= 2 && std::all_of(last.begin(), last.end(), IsAsciiLetter);
}

struct Prefix {
  std::u16string_view Text;
  TTextLinkKind Kind;
  std::u16string_view TargetScheme;  // put in front of the text to make the target
};

constexpr std::array<Prefix, 4> kPrefixes = {{
    {u"https://", TTextLinkKind::Web, u""},
    {u"http://", TTextLinkKind::Web, u""},
    {u"www.", TTextLinkKind::Web, u"http://"},
    {u"mailto:", TTextLinkKind::EMail, u""},
}};

bool MatchPrefixed(std::u16string_view text, std::size_t i, TTextLink& link) {
  for (const Prefix& p : kPrefixes) {
    if (!StartsWithNoCase(text, i, p.Text)) continue;
    const std::size_t body = i + p.Text.size();
    std::size_t end = body;
    while (end < text.size() && !EndsAddress(text[end])) ++end;
    end = TrimTrailing(text, body, end);
    if (end == body || !IsHostStart(text[body])) return false;
    const std::u16string_view found = text.substr(i, end - i);
    if (p.Kind == TTextLinkKind::EMail && found.find(u'@') == std::u16string_view::npos)
      return false;
    link = {i, end - i, p.Kind, String(p.TargetScheme) + String(found)};
    return true;
  }
  return false;
}

// An e-mail address around the "@" at `at`, starting no earlier than `from`.
bool MatchMail(std::u16string_view text, std::size_t at, std::size_t from, TTextLink& link) {
  std::size_t start = at;
  while (start > from && IsLocalPartChar(text[start - 1])) --start;
  while (start < at && text[start] == u'.') ++start;
  if (start == at || text[at - 1] == u'.') return false;
  // Part of a path, an address with a scheme or another address.
  if (start > 0 && IsOneOf(text[start - 1], u"/:@")) return false;
  std::size_t end = at + 1;
  while (end < text.size() && IsDomainChar(text[end])) ++end;
  while (end > at + 1 && IsOneOf(text[end - 1], u".-")) --end;
  if (end < text.size() && text[end] == u'@') return false;
  if (!IsMailDomain(text.substr(at + 1, end - at - 1))) return false;
  link = {start, end - start, TTextLinkKind::EMail,
          u"mailto:" + String(text.substr(start, end - start))};
  return true;
}

}  // namespace

std::vector<TTextLink> FindTextLinks(std::u16string_view text) {
  std::vector<TTextLink> links;
  std::size_t last = 0;  // end of the last address found
  std::size_t i = 0;
  while (i < text.size()) {
    TTextLink link;
    const bool atWordStart = i == 0 || !JoinsWord(text[i - 1]);
    if ((atWordStart && MatchPrefixed(text, i, link)) ||
        (text[i] == u'@' && MatchMail(text, i, last, link))) {
      links.push_back(link);
      last = i = link.Start + link.Length;
      continue;
    }
    ++i;
  }
  return links;
}

bool IsOpenableLinkScheme(std::u16string_view scheme) {
  for (std::u16string_view allowed : {u"http", u"https", u"mailto"}) {
    if (scheme.size() == allowed.size() && StartsWithNoCase(scheme, 0, allowed)) return true;
  }
  return false;
}

}  // namespace numora
