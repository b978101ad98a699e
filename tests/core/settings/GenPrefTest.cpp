/*
 * Runs settings load and save against a real file in a temporary folder. Each Run stands for one
 * program start: it configures the two UI controllers and points the store at the file. Load then
 * reads the [Defaults] section into prefs, the controllers' colour sets and the calculator
 * options, and Save writes them back. The tests check the exact first-run file, that other
 * sections and unknown keys survive, how values are parsed, and that the proxy password is never
 * written.
 */
#include "core/settings/GenPref.h"
#include "core/settings/OrvKitStoreCtrl.h"
#include "core/settings/OrvKitUICtrl.h"
#include "core/dates/OrvKitDateTime.h"
#include "tests/core/settings/SettingsTestSupport.h"
#include "tests/support/CoreTestSupport.h"

namespace numora {
namespace {

// The whole file a first run writes: every key in table order with its default.
const char kFirstRunFile[] =
    "[Defaults]\r\n"
    "Hint Colour=-16777192\r\nHint State=1\r\nHint Pause=500\r\nHint Hide Pause=5000\r\n"
    "Hint Short Pause=50\r\nHint Font Colour=-16777193\r\nHint Font=Verdana\r\n"
    "Hint Font Size=12\r\nWinMaximized=0\r\nWinLeft=20\r\nWinTop=20\r\nWinWidth=0\r\n"
    "WinHeight=0\r\nRead Only Color=16777200\r\nOn Focus Color=8454143\r\n"
    "Hot Color=16776960\r\nShow Focus=1\r\nHot Tracking=1\r\nGrid Color=16777200\r\n"
    "Grid Font Color=0\r\nGrid Font Size=9\r\nGrid Font=Segoe UI\r\nForm Color=15793151\r\n"
    "Decimal Places=2\r\nCalc in Radians=1\r\nPrinter Font=Segoe UI\r\n"
    "Printer FontSize=10\r\nMargin Top=50\r\nMargin Bottom=50\r\nMargin Left=50\r\n"
    "Trim Trailing Zeroes=0\r\nHide Main Menu=0\r\nHide Log=0\r\nPrefix Functions=1\r\n"
    "Precedence=1\r\nThousands Separators=1\r\nLakh Formatting=0\r\nUpdate Check=0\r\n"
    "Last Update=18991230\r\nBrowser Default=1\r\nUseProxy=0\r\nProxy Name=\r\n"
    "Proxy User=\r\nProxy Password=\r\nProxy Port=8080\r\nLog Lines=4\r\nModule=1\r\n"
    "\r\n";

// One program run: controllers as the data module sets them, a store on the file, and
// settings at their start-up values.
class GenPrefTest : public RegionalSettingsTest {
 protected:
  // The controllers are configured in the constructor, so Load and Save always work on controllers
  // already in their program state.
  struct Run {
    explicit Run(const String& file) {
      ConfigureProgramUICtrls(ui, grp);
      store.SetIniFile(file);
    }
    void Load() { LoadSettings(store, ui, prefs, calc); }
    void Save() { SaveSettings(store, ui, prefs, calc); }
    TOrvUICtrl ui, grp;
    TOrvStoreCtrl store;
    TGenPrefs prefs;
    TOrvCalcOptions calc;
  };

  std::filesystem::path FilePath() const { return fTemp.Path() / "ann.cfg"; }
  String File() const { return FromUtf8(FilePath().string()); }
  // Writes a file whose [Defaults] section holds the given lines.
  void WriteDefaults(const std::string& lines) {
    // Adds the section header and the closing blank line, so tests list only the key lines.
    WriteBytes(FilePath(), "[Defaults]\r\n" + lines + "\r\n");
  }

  TempFolder fTemp;
};

TEST_F(GenPrefTest, FirstRunWritesEveryKeyAndSecondRunKeepsIt) {
  {
    Run run(File());
    run.Load();
    run.Save();
  }
  EXPECT_EQ(ReadBytes(FilePath()), kFirstRunFile);
  {
    Run run(File());
    run.prefs.Module = 6;  // the value in memory is only the default: the file wins
    run.Load();
    EXPECT_EQ(run.prefs.Module, 1);
    EXPECT_EQ(run.prefs.HintColour, -16777192);
    EXPECT_EQ(run.ui.ColorSet().HotColor(), 16776960);
    run.Save();
  }
  EXPECT_EQ(ReadBytes(FilePath()), kFirstRunFile);
}

TEST_F(GenPrefTest, ExtraSectionsAndUnknownKeysSurvive) {
  const std::string before =
      "[Window]\r\nPos=1,2\r\n\r\n[Defaults]\r\nMy Own Key=keep me\r\nModule=4\r\n\r\n"
      "[Zeta]\r\nz=\r\n\r\n";
  WriteBytes(FilePath(), before);
  {
    Run run(File());
    run.Load();
    run.Save();
  }
  const std::string after = ReadBytes(FilePath());
  // rfind at position 0 checks the file starts with this text: the unknown key and the file's
  // Module stay in place, and the program keys the file lacked are appended after them.
  EXPECT_EQ(
      after.rfind("[Window]\r\nPos=1,2\r\n\r\n[Defaults]\r\nMy Own Key=keep me\r\nModule=4\r\n"
                  "Hint Colour=-16777192\r\n",
                  0),
      0u)
      << after;
  // The [Zeta] section follows the last program key unchanged.
  EXPECT_NE(after.find("Log Lines=4\r\n\r\n[Zeta]\r\nz=\r\n\r\n"), std::string::npos) << after;
}

TEST_F(GenPrefTest, ValueEncodingsOnLoad) {
  // A 0x value is read as a 32-bit pattern, so 0xFF000018 gives the same -16777192 the first-run
  // file writes in decimal; "1,000" reads as 1000.
  WriteDefaults(
      "Hint Colour=0xFF000018\r\nHint Font Colour=0x00FF00\r\nHint Pause=1,000\r\n"
      "WinMaximized=yes\r\nHide Log=2\r\nHint Font=\r\nShow Focus=0\r\n");
  Run run(File());
  run.prefs.WinMaximized = true;
  run.Load();
  EXPECT_EQ(run.prefs.HintColour, -16777192);
  EXPECT_EQ(run.prefs.HintFontColour, 0x00FF00);
  EXPECT_EQ(run.prefs.HintPause, 1000);
  EXPECT_TRUE(run.prefs.WinMaximized) << "a word keeps the value in memory";
  EXPECT_TRUE(run.prefs.HideLog) << "any number but 0 is true";
  EXPECT_EQ(run.prefs.HintFont, u"") << "an empty value is not the default";
  EXPECT_FALSE(run.ui.ColorSet().ShowFocus());
}

TEST_F(GenPrefTest, MalformedLastUpdateDoesNotStopLoading) {
  // Empty, too short, impossible and non-digit dates each leave LastUpdate as it was in memory,
  // while the keys after it still load.
  for (const char* bad : {"", "2024", "20241340", "abcdefgh"}) {
    WriteDefaults(std::string("Update Check=1\r\nLast Update=") + bad +
                  "\r\nUseProxy=1\r\nProxy Port=3128\r\nModule=5\r\n");
    Run run(File());
    run.prefs.LastUpdate = YMDToDate(2020, 1, 2);
    run.Load();
    EXPECT_EQ(run.prefs.LastUpdate, YMDToDate(2020, 1, 2)) << bad;
    EXPECT_TRUE(run.prefs.UseProxy) << bad;
    EXPECT_EQ(run.prefs.ProxyPort, 3128) << bad;
    EXPECT_EQ(run.prefs.Module, 5) << bad;
  }
}

TEST_F(GenPrefTest, LastUpdateKeepsOnlyTheDate) {
  {
    Run run(File());
    // Only the date survives the save, so the fraction of a day is dropped and the reload gives
    // the whole date.
    run.prefs.LastUpdate = YMDToDate(2026, 12, 13) + 0.6;
    run.Save();
  }
  Run run(File());
  run.Load();
  EXPECT_EQ(run.prefs.LastUpdate, YMDToDate(2026, 12, 13));
}

TEST_F(GenPrefTest, CalculatorKeysHaveFixedDefaults) {
  WriteDefaults("Lakh Formatting=1\r\n");
  Run run(File());
  // All four flags are cleared, so any true after Load comes from the file or from the fixed
  // defaults.
  run.calc = {false, false, false, false};
  run.Load();
  EXPECT_TRUE(run.calc.PrefixFunctions) << "missing: the fixed default, not the value in memory";
  EXPECT_TRUE(run.calc.Precedence);
  EXPECT_TRUE(run.calc.ShowThousandsSeparators);
  EXPECT_TRUE(run.calc.LakhFormatting);
}

TEST_F(GenPrefTest, ColourSchemeKeysRecolourBothControllers) {
  WriteDefaults("On Focus Color=255\r\nForm Color=65280\r\n");
  Run run(File());
  run.Load();
  EXPECT_EQ(run.ui.ColorSet().FocusColor(), 255);
  EXPECT_EQ(run.ui.ColorSet().HeadingBkColor(), 65280);
  EXPECT_EQ(run.grp.ColorSet().FocusColor(), 255);
  EXPECT_EQ(run.grp.ColorSet().HeadingBkColor(), 65280);
  // The round frame style comes from ConfigureProgramUICtrls, and loading the colour keys leaves
  // it alone.
  EXPECT_EQ(run.grp.ColorSet().GroupFrameStyle(), egfsRound);
}

TEST_F(GenPrefTest, ProxyPasswordNeverReachesTheFile) {
  WriteDefaults("Proxy Password=old scrambled text\r\n");
  {
    Run run(File());
    run.prefs.ProxyPassword = u"s3cret";
    run.Load();
    EXPECT_EQ(run.prefs.ProxyPassword, u"s3cret") << "the stored text is not taken as a password";
    run.Save();
  }
  const std::string file = ReadBytes(FilePath());
  EXPECT_EQ(file.find("s3cret"), std::string::npos);
  // The key is still written, but with an empty value.
  EXPECT_NE(file.find("\r\nProxy Password=\r\n"), std::string::npos);
}

}  // namespace
}  // namespace numora
