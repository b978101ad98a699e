#include <filesystem>
#include <vector>

#include "core/Error.h"
#include "core/settings/LogFile.h"
#include "tests/core/settings/SettingsTestSupport.h"

namespace numora {
namespace {

namespace fs = std::filesystem;

TEST(LogFile, EntriesSurviveTheRoundTrip) {
  const std::vector<std::vector<String>> logs = {
      {},
      {u""},
      {u"Loan(0/1)  PV: 1,000.00Pay: 88.85", u"", u"\u20ac \u65e5\u672c", u"---"},
  };
  TempFolder temp;
  const String file = temp.File("tester.log");
  for (const auto& entries : logs) {
    WriteLogFile(file, entries);
    EXPECT_EQ(ReadLogFile(file), entries) << entries.size() << " entries";
  }
  EXPECT_EQ(
      ReadBytes(temp.Path() / "tester.log"),
      "Loan(0/1)  PV: 1,000.00Pay: 88.85\r\n\r\n\xE2\x82\xAC \xE6\x97\xA5\xE6\x9C\xAC\r\n---\r\n");
  EXPECT_EQ(fs::status(temp.Path() / "tester.log").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
}

TEST(LogFile, ReadsLinesHowEverTheyEnd) {
  EXPECT_EQ(ParseLogFile("a\nb\r\n\nc"), (std::vector<String>{u"a", u"b", u"", u"c"}));
  EXPECT_EQ(ParseLogFile(""), std::vector<String>{});
}

TEST(LogFile, MissingFileIsAnEmptyLogAndFailuresNameTheFile) {
  TempFolder temp;
  EXPECT_TRUE(ReadLogFile(temp.File("none.log")).empty());

  fs::create_directory(temp.Path() / "folder.log");  // exists, but is no file
  try {
    ReadLogFile(temp.File("folder.log"));
    ADD_FAILURE() << "no error";
  } catch (const Error& e) {
    EXPECT_NE(std::string(e.what()).find("Cannot read the log file \""), std::string::npos);
    EXPECT_NE(std::string(e.what()).find("folder.log\": "), std::string::npos) << e.what();
  }

  WriteBytes(temp.Path() / "plain", "x");
  try {
    WriteLogFile(temp.File("plain/sub.log"), {u"lost"});
    ADD_FAILURE() << "no error";
  } catch (const Error& e) {
    EXPECT_NE(std::string(e.what()).find("Cannot write the log file \""), std::string::npos);
    // The folder in the way is named, with the reason.
    EXPECT_NE(std::string(e.what()).find("plain/sub.log\": cannot create the folder \""),
              std::string::npos)
        << e.what();
    EXPECT_NE(std::string(e.what()).find("plain\": Not a directory"), std::string::npos)
        << e.what();
  }
}

}  // namespace
}  // namespace numora
