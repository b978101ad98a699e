#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "core/Types.h"
#include "core/text/FormatSettings.h"

namespace numora {

// gtest prints UTF-16 text readably.
inline void PrintTo(const String& s, std::ostream* os) {
  *os << '"' << ToUtf8(s) << '"';
}

// Regional settings for tests: comma thousands, point decimal, D/M/Y with "/".
FormatSettings TestFormatSettings();

// Sets the regional settings for one test and restores them on every path.
class RegionalSettingsTest : public ::testing::Test {
 protected:
  RegionalSettingsTest() : fGuard(TestFormatSettings()) {}

 private:
  ScopedFormatSettings fGuard;
};

}  // namespace numora
