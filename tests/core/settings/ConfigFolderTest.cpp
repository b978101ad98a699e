/*
 * Checks where the configuration file goes, given the portable flag, the user's config home, the
 * program folder and the login. The per-user file sits in a program-named folder under the config
 * home, with or without a trailing slash. An empty or relative config home, or one containing
 * "download" in any letter case, falls back to the program folder. An empty login gives orv.cfg,
 * and portable mode always uses orv.cfg in the program folder.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/settings/ConfigFolder.h"
#include "tests/support/CoreTestSupport.h"

namespace numora {
namespace {

TEST(ConfigFolder, Rules) {
  struct Case {
    bool portable;
    String configHome, programFolder, login, expected;
  };
  const std::vector<Case> cases = {
      {false, u"/home/ann/.config/", u"/opt/np/", u"ann", u"/home/ann/.config/Numora Pro/ann.cfg"},
      {false, u"/home/ann/.config", u"/opt/np/", u"ann", u"/home/ann/.config/Numora Pro/ann.cfg"},
      {false, u"", u"/opt/np/", u"ann", u"/opt/np/ann.cfg"},
      {false, u"relative", u"/opt/np", u"ann", u"/opt/np/ann.cfg"},
      {false, u"/home/x/adownload/cfg/", u"/opt/np/", u"ann", u"/opt/np/ann.cfg"},
      {false, u"/home/x/ADownLoads/", u"/opt/np/", u"ann", u"/opt/np/ann.cfg"},
      {false, u"/home/bob/.config/", u"/opt/np/", u"", u"/home/bob/.config/Numora Pro/orv.cfg"},
      {true, u"/home/ann/.config/", u"/media/usb/np", u"ann", u"/media/usb/np/orv.cfg"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ChooseConfigLocation(c.portable, c.configHome, c.programFolder, c.login).FileName(),
              c.expected)
        << ToUtf8(c.configHome) << " / " << ToUtf8(c.login) << " portable=" << c.portable;
  }
}

}  // namespace
}  // namespace numora
