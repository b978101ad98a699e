// The ini reader takes any bytes; what it writes reads back to the same text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/settings/OrvKitIniFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace numora;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  TOrvIniFile ini = TOrvIniFile::Parse(bytes);
  for (const String& section : ini.SectionNames()) {
    for (const String& key : ini.KeyNames(section)) {
      if (auto value = ini.Find(section, key)) {
        (void)ParseIniInteger(*value, u',');
        (void)ParseIniInteger(*value, u' ');
      }
    }
  }
  ini.Set(u"Defaults", u"Module", u"7");
  const std::string once = ini.Serialize();
  const TOrvIniFile again = TOrvIniFile::Parse(once);
  if (again.Serialize() != once) std::abort();
  if (again.Find(u"DEFAULTS", u"module") != String(u"7")) std::abort();
  return 0;
}
