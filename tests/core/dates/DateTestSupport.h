#pragma once

#include <gtest/gtest.h>

#include "core/dates/OrvKitDateTime.h"
#include "tests/support/CoreTestSupport.h"

namespace numora {

// D/M/Y regional settings, the start values of the date options and a fixed "now"
// (Wednesday 10 August 2011, 14:30), all restored after each test.
class DateTest : public RegionalSettingsTest {
 protected:
  DateTest() : fOptions(DateOptions{}), fToday(YMDToDate(2011, 8, 10) + 14.5 / 24) {}

  static DateValue D(int y, int m, int d) { return YMDToDate(y, m, d); }

 private:
  ScopedDateOptions fOptions;
  ScopedFixedToday fToday;
};

}  // namespace numora
