#pragma once

#include <string_view>
#include <vector>

#include "core/Types.h"

namespace numora {

enum class TTextLinkKind { Web, EMail };

// An address found in plain text: where it stands and what a click on it opens.
struct TTextLink {
  std::size_t Start = 0;
  std::size_t Length = 0;
  TTextLinkKind Kind = TTextLinkKind::Web;
  String Target;  // "http://…", "https://…" or "mailto:…"

  bool operator==(const TTextLink&) const = default;
};

// The web addresses (http://, https://, www.) and e-mail addresses (mailto:, name@host.tld)
// in a text, in order and never overlapping. Anything else, other schemes included, is text.
std::vector<TTextLink> FindTextLinks(std::u16string_view text);

// Whether an address of this scheme may be opened from a shown file: http, https and mailto
// only, in any letter case.
bool IsOpenableLinkScheme(std::u16string_view scheme);

}  // namespace numora
