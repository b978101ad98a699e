/*
 * Tests the log file: writing and reading whole logs, parsing damaged bytes, appending, the keeper
 * that keeps the file in step with the log in memory, setting a damaged file aside, and error
 * messages. Entries are UTF-8 lines ended by CRLF. ParseLogFile stops at the first damaged line
 * and reports how many bytes were sound. TLogFileKeeper appends each change while the file is in
 * sync and writes the whole log, fetched from a callback, when it is not.
 */
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/Error.h"
#include "core/settings/LogFile.h"
#include "tests/core/settings/SettingsTestSupport.h"

namespace numora {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

TEST(LogFile, EntriesSurviveTheRoundTrip) {
  // The cases are an empty log, one empty entry, and mixed entries with non-ASCII text; after the
  // loop the file holds the last log, with CRLF after every entry, including the empty one.
  const std::vector<std::vector<String>> logs = {
      {},
      {u""},
      {u"Loan(0/1)  PV: 1,000.00Pay: 88.85", u"", u"\u20ac \u65e5\u672c", u"---"},
  };
  TempFolder temp;
  const String file = temp.File("tester.log");
  for (const auto& entries : logs) {
    WriteLogFile(file, entries);
    EXPECT_EQ(ReadLogFile(file).Entries, entries) << entries.size() << " entries";
  }
  EXPECT_EQ(
      ReadBytes(temp.Path() / "tester.log"),
      "Loan(0/1)  PV: 1,000.00Pay: 88.85\r\n\r\n\xE2\x82\xAC \xE6\x97\xA5\xE6\x9C\xAC\r\n---\r\n");
  // The written file gives read and write access to its owner only.
  EXPECT_EQ(fs::status(temp.Path() / "tester.log").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
}

// A crash can leave a line cut short, half a character, or zero bytes where the disk had not
// written yet: the log is read up to the start of that line.
TEST(LogFile, ReadsUpToTheFirstDamage) {
  // A bare LF also ends a line; a cut line, a split UTF-8 sequence or zero bytes stop the read,
  // with ValidBytes at the start of that line.
  struct Case {
    std::string bytes;
    std::vector<String> entries;
    std::size_t validBytes;  // == size: not damaged
  } cases[] = {
      {"", {}, 0},
      {"a\nb\r\n\r\n", {u"a", u"b", u""}, 7},
      {"a\r\nb\r\nhal", {u"a", u"b"}, 6},
      {"a\r\n\xE2\x82", {u"a"}, 3},
      {"a\r\n\xE2\x82\r\nb\r\n", {u"a"}, 3},
      {"a\r\nb\r\n\0\0\0\0"s, {u"a", u"b"}, 6},
      {"a\r\n\0\r\n"s, {u"a"}, 3},
  };
  for (const Case& c : cases) {
    const TLogFileContents read = ParseLogFile(c.bytes);
    EXPECT_EQ(read.Entries, c.entries) << c.bytes;
    EXPECT_EQ(read.ValidBytes, c.validBytes) << c.bytes;
    // Damaged is true exactly when not every byte was valid.
    EXPECT_EQ(read.Damaged, c.validBytes < c.bytes.size()) << c.bytes;
  }
}

TEST(LogFile, AppendsToASoundFileOnly) {
  TempFolder temp;
  const String file = temp.File("tester.log");
  int fd = -1;
  EXPECT_FALSE(AppendLogFile(file, {u"x"}, fd)) << "a missing file is written whole";
  WriteLogFile(file, {u"a"});
  // On success the descriptor is left open for the caller, which is why the test closes it.
  ASSERT_TRUE(AppendLogFile(file, {u"b", u"\u20ac"}, fd));
  EXPECT_GE(fd, 0);
  ::close(fd);
  EXPECT_EQ(ReadBytes(temp.Path() / "tester.log"), "a\r\nb\r\n\xE2\x82\xAC\r\n");
  WriteBytes(temp.Path() / "tester.log", "a\r\nhal");
  EXPECT_FALSE(AppendLogFile(file, {u"x"}, fd)) << "a cut line is never continued";
  EXPECT_EQ(ReadBytes(temp.Path() / "tester.log"), "a\r\nhal");
}

// A write that fails leaves the keeper behind the log; the next change that can be written
// brings the whole log back, and a missing file is written whole.
TEST(LogFile, KeeperCatchesUpAfterAFailedWrite) {
  TempFolder temp;
  const fs::path folder = temp.Path() / "config";
  fs::create_directory(folder);
  const String file = FromUtf8((folder / "tester.log").string());
  std::vector<String> log;
  TLogFileKeeper keeper(file);
  auto add = [&](const String& entry) {
    log.push_back(entry);
    // Appended receives only the new entries, plus a function returning the whole log for when the
    // file has to be rewritten.
    keeper.Appended({entry}, [&] { return log; });
  };
  add(u"a");  // the file is missing: written whole
  add(u"b");  // appended
  EXPECT_EQ(ReadBytes(folder / "tester.log"), "a\r\nb\r\n");

  fs::rename(folder, temp.Path() / "moved");
  // A plain file where the folder was makes the next write fail, and the error names the file and
  // the system's reason.
  WriteBytes(folder, "a file where the folder was");
  try {
    add(u"c");
    ADD_FAILURE() << "no error";
  } catch (const Error& e) {
    EXPECT_NE(std::string(e.what()).find("Cannot write the log file \"" + ToUtf8(file) +
                                         "\": Not a directory"),
              std::string::npos)
        << e.what();
  }
  EXPECT_FALSE(keeper.InSync());
  // The keeper is still out of sync, so further writes keep throwing.
  EXPECT_THROW(add(u"d"), Error);
  fs::remove(folder);
  fs::rename(temp.Path() / "moved", folder);
  // Once the folder is back, the whole log, including c and d, is written and the keeper is in
  // sync again.
  add(u"e");
  EXPECT_TRUE(keeper.InSync());
  EXPECT_EQ(ReadBytes(folder / "tester.log"), "a\r\nb\r\nc\r\nd\r\ne\r\n");
  // Replaced writes the given log whole, so an empty log leaves an empty file.
  keeper.Replaced({});
  EXPECT_EQ(ReadBytes(folder / "tester.log"), "");
}

TEST(LogFile, DamagedFileGoesAsideUnderAFreeName) {
  TempFolder temp;
  const String file = temp.File("tester.log");
  WriteBytes(temp.Path() / "tester.log", "first\r\nha");
  // Returns the name used and moves the file there; when .damaged already exists, the next one
  // goes to .damaged-2.
  EXPECT_EQ(KeepDamagedLogAside(file), file + u".damaged");
  WriteBytes(temp.Path() / "tester.log", "second\r\nha");
  EXPECT_EQ(KeepDamagedLogAside(file), file + u".damaged-2");
  EXPECT_FALSE(fs::exists(temp.Path() / "tester.log"));
  EXPECT_EQ(ReadBytes(temp.Path() / "tester.log.damaged"), "first\r\nha");
  EXPECT_EQ(ReadBytes(temp.Path() / "tester.log.damaged-2"), "second\r\nha");
}

TEST(LogFile, MissingFileIsAnEmptyLogAndFailuresNameTheFile) {
  TempFolder temp;
  // A missing file reads as an empty log, not as an error.
  EXPECT_TRUE(ReadLogFile(temp.File("none.log")).Entries.empty());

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
    // The parent "plain" is a file, so the folder for the log cannot be created.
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
