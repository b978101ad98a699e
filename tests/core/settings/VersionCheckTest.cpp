#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/settings/VersionCheck.h"
#include "tests/support/CoreTestSupport.h"

namespace numora {
namespace {

TEST(PublishedVersionText, OnlyTheFirstLineCountsWithoutBlanksOrControlsAroundIt) {
  struct Case {
    std::string file;
    String expected;
  };
  const std::vector<Case> cases = {
      {"Numora Pro v1.1.1", u"Numora Pro v1.1.1"},
      {"  \tNumora Pro v1.1.1 \t\r\nNumora Pro v9.9.9\r\n", u"Numora Pro v1.1.1"},
      {"Numora Pro v1.2.0\nsecond line", u"Numora Pro v1.2.0"},
      {"Numora Pro v1.2.0\rsecond line", u"Numora Pro v1.2.0"},
      {std::string("\x01\x1F Numora  Pro v1.1.1\x7F") + '\0', u"Numora  Pro v1.1.1"},
      {"\xEF\xBB\xBFNumora Pro v1.1.1\r\n", u"Numora Pro v1.1.1"},
      {"Numora Pro v2 \xC3\xA9", u"Numora Pro v2 \u00E9"},
      {"", u""},
      {" \r\n", u""},
      {"\r\nNumora Pro v1.1.1\r\n", u""},  // an empty first line is an empty version
  };
  for (const Case& c : cases)
    EXPECT_EQ(PublishedVersionText(c.file), c.expected) << '"' << c.file << '"';
}

TEST(UpdateFailureText, SaysWhyInOneLine) {
  EXPECT_EQ(UpdateFailureText(TUpdateFailure::None), u"");
  EXPECT_EQ(UpdateFailureText(TUpdateFailure::HttpStatus, 404),
            u"Could not check for a newer version: HTTP status 404");
  EXPECT_EQ(UpdateFailureText(TUpdateFailure::Untrusted),
            u"Could not check for a newer version: certificate not trusted");
  EXPECT_EQ(UpdateFailureText(TUpdateFailure::Other, 0, u"Socket\r\nclosed"),
            u"Could not check for a newer version: Socket  closed");
  EXPECT_EQ(UpdateFailureText(TUpdateFailure::Other),
            u"Could not check for a newer version: network error");
}

TEST(WeeklyCheckDue, SevenCalendarDaysAfterTheLastCheckWhenSwitchedOn) {
  const DateValue monday = 45292;  // a whole day; the stored date has no time
  struct Case {
    bool on;
    DateValue last, now;
    bool due;
  };
  const std::vector<Case> cases = {
      {true, monday, monday + 6.99, false},
      {true, monday, monday + 7.0, true},
      {true, monday + 0.9, monday + 7.1, true},  // calendar days, not hours
      {true, 0, monday, true},                   // never checked
      {false, 0, monday, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(WeeklyCheckDue(c.on, c.last, c.now), c.due) << c.on << " " << c.last << " " << c.now;
}

}  // namespace
}  // namespace numora
