#pragma once

#include <string_view>

namespace numora {

// Well-formed UTF-8: no overlong forms, surrogates or codes above U+10FFFF.
bool IsValidUtf8(std::string_view s);

}  // namespace numora
