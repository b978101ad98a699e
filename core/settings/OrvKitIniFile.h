#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Types.h"

namespace numora {

// Text of an ini file: a byte-order mark selects UTF-8 or UTF-16 (either order); without
// one the bytes are UTF-8 when valid, else one byte per character (Latin-1).
String DecodeIniText(std::string_view bytes);

// The whole ini file in memory. Sections and keys keep their order; key and section lookup
// ignores case; keys written for the first time go to the end of their section. Comment and
// other lines without "=" are kept; blank lines are not (each section is followed by one).
class TOrvIniFile {
 public:
  TOrvIniFile() = default;
  static TOrvIniFile Parse(std::string_view bytes);

  // UTF-8 without byte-order mark, CR LF after every line.
  std::string Serialize() const;

  std::optional<String> Find(std::u16string_view section, std::u16string_view key) const;
  void Set(std::u16string_view section, std::u16string_view key, std::u16string_view value);
  bool SectionExists(std::u16string_view section) const;
  std::vector<String> SectionNames() const;
  std::vector<String> KeyNames(std::u16string_view section) const;

 private:
  struct TEntry {
    String Key;         // as written in the file
    String Value;       // everything after the first "="
    bool IsKey = true;  // false: a line kept as it stands (in Key)
  };
  struct TSection {
    String Name;
    bool HasHeader = true;  // false for lines before the first section header
    std::vector<TEntry> Entries;
  };
  TSection* FindSection(std::u16string_view name);
  const TSection* FindSection(std::u16string_view name) const;

  std::vector<TSection> fSections;
};

// Case-insensitive comparison of keys and section names (ASCII and Latin-1 letters).
bool SameIniText(std::u16string_view a, std::u16string_view b);

// An integer value as stored: every thousands separator removed, surrounding blanks trimmed,
// "0x"/"0X" hexadecimal (texts over 2 characters, up to 32 bits). Empty when the text is not
// a number or lies outside the signed 32-bit range.
std::optional<std::int32_t> ParseIniInteger(std::u16string_view text, char16_t thousandSeparator);

}  // namespace numora
