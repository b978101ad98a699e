/*
 * Loads, edits and saves ini text held wholly in memory. Parse decodes the bytes, splits them into
 * lines and files each line under its section, merging a repeated header into the first section of
 * that name. Find and Set locate sections through FindSection and match names case-insensitively
 * with SameIniText. Set flattens line breaks so a written value reads back as one line. Serialize
 * writes the sections back in order as UTF-8 with CR LF, and ParseIniInteger turns a stored value
 * into a signed 32-bit number.
 */
#include "core/settings/OrvKitIniFile.h"

#include "core/Utf8.h"

#include <algorithm>
#include <charconv>

namespace numora {

namespace {

// Pairs bytes into 16-bit units without checking surrogates. An odd trailing byte is dropped, so 3
// bytes give one unit.
String DecodeUtf16(std::string_view bytes, bool bigEndian) {
  String out;
  out.reserve(bytes.size() / 2);
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    const auto a = static_cast<unsigned char>(bytes[i]);
    const auto b = static_cast<unsigned char>(bytes[i + 1]);
    out.push_back(static_cast<char16_t>(bigEndian ? (a << 8) | b : (b << 8) | a));
  }
  return out;
}

// Upper-cases ASCII a to z and Latin-1 U+00E0 to U+00FE by subtracting 32, skipping U+00F7. Every
// other character, including U+00FF, is compared as it is.
char16_t FoldCase(char16_t c) {
  if (c >= u'a' && c <= u'z') return static_cast<char16_t>(c - 32);
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<char16_t>(c - 32);
  return c;
}

// Every control character counts as blank, along with space, so Trim also strips tabs, CR, LF and
// NUL.
bool IsBlank(char16_t c) {
  return c <= u' ';
}

std::u16string_view Trim(std::u16string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

// A line break inside a value would split it into two lines on the next read.
String OneLine(std::u16string_view s) {
  String out(s);
  std::replace_if(
      out.begin(), out.end(), [](char16_t c) { return c == u'\r' || c == u'\n'; }, u' ');
  return out;
}

}  // namespace

// The byte-order mark is checked before UTF-8 validity and is removed. The Latin-1 fallback maps
// each byte to the code unit of the same value: 0xE9 becomes U+00E9.
String DecodeIniText(std::string_view bytes) {
  if (bytes.starts_with("\xEF\xBB\xBF")) return FromUtf8(bytes.substr(3));
  if (bytes.starts_with("\xFF\xFE")) return DecodeUtf16(bytes.substr(2), false);
  if (bytes.starts_with("\xFE\xFF")) return DecodeUtf16(bytes.substr(2), true);
  if (IsValidUtf8(bytes)) return FromUtf8(bytes);
  String out;
  out.reserve(bytes.size());
  for (char c : bytes) out.push_back(static_cast<unsigned char>(c));
  return out;
}

bool SameIniText(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (FoldCase(a[i]) != FoldCase(b[i])) return false;
  return true;
}

TOrvIniFile TOrvIniFile::Parse(std::string_view bytes) {
  TOrvIniFile ini;
  const String text = DecodeIniText(bytes);
  TSection* current = nullptr;
  std::size_t pos = 0;
  while (pos < text.size()) {
    // A line ends at CR, LF or CR LF. LF CR counts as two breaks, and the empty line between them
    // is skipped.
    std::size_t end = text.find_first_of(u"\r\n", pos);
    if (end == String::npos) end = text.size();
    std::u16string_view line(text.data() + pos, end - pos);
    pos = end;
    if (pos < text.size() && text[pos] == u'\r') ++pos;
    if (pos < text.size() && text[pos] == u'\n') ++pos;

    // Before the first section a U+FEFF would be written first and read back as the mark.
    if (!current)
      while (!line.empty() && line.front() == u'\uFEFF') line.remove_prefix(1);
    const std::u16string_view trimmed = Trim(line);
    if (trimmed.empty()) continue;
    // Brackets must sit at both ends of the trimmed line, and the name inside is trimmed again, so
    // "[ Main ]" names section "Main". A repeated header makes the following lines join the first
    // section of that name.
    if (trimmed.size() >= 2 && trimmed.front() == u'[' && trimmed.back() == u']') {
      const std::u16string_view name = Trim(trimmed.substr(1, trimmed.size() - 2));
      current = ini.FindSection(name);
      if (!current) {
        ini.fSections.push_back(TSection{String(name), true, {}});
        current = &ini.fSections.back();
      }
      continue;
    }
    // Lines before any header go into one headerless section, created at the first such line, so
    // leading comments survive Serialize.
    if (!current) {
      ini.fSections.push_back(TSection{String(), false, {}});
      current = &ini.fSections.back();
    }
    // The split uses the untrimmed line at its first '=', so "a = b=c" gives key "a " and value "
    // b=c". The ';' check looks only at the first character of that untrimmed line.
    const std::size_t eq = line.find(u'=');
    if (eq == std::u16string_view::npos || line.front() == u';') {
      current->Entries.push_back(TEntry{String(line), String(), false});
    } else {
      current->Entries.push_back(
          TEntry{String(line.substr(0, eq)), String(line.substr(eq + 1)), true});
    }
  }
  return ini;
}

// An empty headerless section is skipped. Each written section, including the last, is followed by
// one blank line, and kept lines are written from Key alone.
std::string TOrvIniFile::Serialize() const {
  String out;
  for (const TSection& s : fSections) {
    if (!s.HasHeader && s.Entries.empty()) continue;
    if (s.HasHeader) out += u"[" + s.Name + u"]\r\n";
    for (const TEntry& e : s.Entries) {
      out += e.Key;
      if (e.IsKey) out += u"=" + e.Value;
      out += u"\r\n";
    }
    out += u"\r\n";
  }
  return ToUtf8(out);
}

// Only sections with a header can match. The headerless leading section is never returned, not
// even for an empty name.
TOrvIniFile::TSection* TOrvIniFile::FindSection(std::u16string_view name) {
  for (TSection& s : fSections)
    if (s.HasHeader && SameIniText(s.Name, name)) return &s;
  return nullptr;
}

// Reuses the non-const lookup, which changes nothing, so the const_cast only serves to call it.
const TOrvIniFile::TSection* TOrvIniFile::FindSection(std::u16string_view name) const {
  return const_cast<TOrvIniFile*>(this)->FindSection(name);
}

// Keys are trimmed before comparing, so " Width =10" matches "Width". The first match wins, and
// its value comes back untrimmed.
std::optional<String> TOrvIniFile::Find(std::u16string_view section,
                                        std::u16string_view key) const {
  const TSection* s = FindSection(section);
  if (!s) return std::nullopt;
  for (const TEntry& e : s->Entries)
    if (e.IsKey && SameIniText(Trim(e.Key), key)) return e.Value;
  return std::nullopt;
}

// A missing section is added at the end of the file and a missing key at the end of its section.
// An existing key keeps its spelling and blanks; only its value is replaced. Line breaks in the
// section, key and value become spaces.
void TOrvIniFile::Set(std::u16string_view section, std::u16string_view key,
                      std::u16string_view value) {
  TSection* s = FindSection(section);
  if (!s) {
    fSections.push_back(TSection{OneLine(section), true, {}});
    s = &fSections.back();
  }
  for (TEntry& e : s->Entries) {
    if (e.IsKey && SameIniText(Trim(e.Key), key)) {
      e.Value = OneLine(value);
      return;
    }
  }
  s->Entries.push_back(TEntry{OneLine(key), OneLine(value), true});
}

bool TOrvIniFile::SectionExists(std::u16string_view section) const {
  return FindSection(section) != nullptr;
}

std::vector<String> TOrvIniFile::SectionNames() const {
  std::vector<String> names;
  for (const TSection& s : fSections)
    if (s.HasHeader) names.push_back(s.Name);
  return names;
}

// Keys come back as written, blanks included.
std::vector<String> TOrvIniFile::KeyNames(std::u16string_view section) const {
  std::vector<String> names;
  if (const TSection* s = FindSection(section))
    for (const TEntry& e : s->Entries)
      if (e.IsKey) names.push_back(e.Key);
  return names;
}

// Separators are removed everywhere before trimming, so with ',' the text " 1,234 " becomes
// "1234".
std::optional<std::int32_t> ParseIniInteger(std::u16string_view text, char16_t thousandSeparator) {
  String cleaned;
  cleaned.reserve(text.size());
  for (char16_t c : text)
    if (c != thousandSeparator) cleaned.push_back(c);
  const std::u16string_view t = Trim(cleaned);
  // Only ASCII reaches from_chars; anything else is not a number.
  std::string ascii;
  ascii.reserve(t.size());
  for (char16_t c : t) {
    if (c > 0x7F) return std::nullopt;
    ascii.push_back(static_cast<char>(c));
  }
  // The hex digits are read as unsigned and reinterpreted, so 0xFFFFFFFF gives -1, while nine or
  // more significant digits fail as out of range. Plain "0x" is too short for this branch and then
  // fails as a decimal.
  if (ascii.size() > 2 && ascii[0] == '0' && (ascii[1] == 'x' || ascii[1] == 'X')) {
    std::uint32_t u = 0;
    const char* first = ascii.data() + 2;
    const char* last = ascii.data() + ascii.size();
    if (*first == '+' || *first == '-') return std::nullopt;
    auto [ptr, ec] = std::from_chars(first, last, u, 16);
    if (ec != std::errc() || ptr != last) return std::nullopt;
    return static_cast<std::int32_t>(u);
  }
  // One leading '+' is removed by hand because from_chars accepts only '-'; a second '+' is
  // refused. Decimal values outside int32, such as 2147483648, fail.
  std::string_view digits = ascii;
  if (digits.starts_with('+')) digits.remove_prefix(1);
  if (digits.empty() || digits.front() == '+') return std::nullopt;
  std::int32_t v = 0;
  auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), v, 10);
  if (ec != std::errc() || ptr != digits.data() + digits.size()) return std::nullopt;
  return v;
}

}  // namespace numora
