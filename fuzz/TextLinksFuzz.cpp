// Any text from a shown file: the addresses found lie inside it, in order, never overlap,
// and every target opens with an allowed scheme.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/text/TextLinks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace numora;
  // Bytes 1 to 8 stand for the pieces addresses are made of, so short inputs reach them.
  static const char* const kPieces[] = {
      "http://", "https://", "www.", "mailto:", "@", ".example", "x.y/(z)", "file://"};
  std::string bytes;
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] >= 1 && data[i] <= 8)
      bytes += kPieces[data[i] - 1];
    else
      bytes += static_cast<char>(data[i]);
  }
  const String text = FromUtf8(bytes);
  std::size_t end = 0;
  for (const TTextLink& link : FindTextLinks(text)) {
    if (link.Length == 0 || link.Start < end || link.Start + link.Length > text.size())
      std::abort();
    end = link.Start + link.Length;
    const std::size_t colon = link.Target.find(u':');
    if (colon == String::npos ||
        !IsOpenableLinkScheme(std::u16string_view(link.Target).substr(0, colon)))
      std::abort();
  }
  return 0;
}
