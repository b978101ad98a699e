#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <memory>
#include <vector>

#include "core/settings/OrvKitStoreCtrl.h"
#include "tests/core/settings/SettingsTestSupport.h"
#include "tests/support/CoreTestSupport.h"

namespace numora {
namespace {

namespace fs = std::filesystem;

class StoreCtrlTest : public RegionalSettingsTest {
 protected:
  fs::path FilePath() const { return fTemp.Path() / "user.cfg"; }
  void OpenOn(TOrvStoreCtrl& store) { store.SetIniFile(FromUtf8(FilePath().string())); }

  TempFolder fTemp;
};

TEST_F(StoreCtrlTest, KeepsOrderCaseAndUnknownContent) {
  WriteBytes(FilePath(),
             "[Other]\r\nA=1\r\n; note\r\n\r\n[defaults]\r\nModule=3\r\nExtra= x = y \r\n"
             "Empty=\r\n\r\n[Tail]\r\nZ=9\r\n\r\n");
  {
    TOrvStoreCtrl store;
    OpenOn(store);
    EXPECT_EQ(store.ReadInteger(u"MODULE", 1), 3) << "keys ignore case";
    EXPECT_EQ(store.ReadString(u"extra", u"d"), u" x = y ") << "value after the first =, unchanged";
    EXPECT_EQ(store.ReadString(u"Empty", u"d"), u"") << "an empty value is not the default";
    EXPECT_EQ(store.ReadString(u"Missing", u"d"), u"d");
    store.WriteInteger(u"module", 5);
    store.WriteString(u"New Key", u"v");
    store.WriteBool(u"Flag", true);
  }
  EXPECT_EQ(ReadBytes(FilePath()),
            "[Other]\r\nA=1\r\n; note\r\n\r\n[defaults]\r\nModule=5\r\nExtra= x = y \r\n"
            "Empty=\r\nNew Key=v\r\nFlag=1\r\n\r\n[Tail]\r\nZ=9\r\n\r\n");
  EXPECT_EQ(fs::status(FilePath()).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(StoreCtrlTest, IntegerAndBooleanEncodings) {
  WriteBytes(FilePath(),
             "[Defaults]\r\nHex=0xFF000018\r\nHexLow=0X1f\r\nGrouped=1,000\r\nPadded= -42 \r\n"
             "Word=yes\r\nTwo=2\r\nZero=0\r\nHuge=2147483648\r\nMin=-2147483648\r\nBare0x=0x\r\n"
             "TooLongHex=0x100000000\r\nHexSign=0x-1\r\n\r\n");
  TOrvStoreCtrl store;
  OpenOn(store);
  struct Case {
    const char16_t* key;
    std::int32_t expected;
  };
  const std::vector<Case> ints = {{u"Hex", -16777192}, {u"HexLow", 31}, {u"Grouped", 1000},
                                  {u"Padded", -42},    {u"Word", 7},    {u"Huge", 7},
                                  {u"Min", INT32_MIN}, {u"Bare0x", 7},  {u"TooLongHex", 7},
                                  {u"HexSign", 7}};
  for (const Case& c : ints) EXPECT_EQ(store.ReadInteger(c.key, 7), c.expected) << ToUtf8(c.key);
  EXPECT_TRUE(store.ReadBool(u"Word", true));
  EXPECT_FALSE(store.ReadBool(u"Word", false)) << "a word gives the default";
  EXPECT_TRUE(store.ReadBool(u"Two", false));
  EXPECT_FALSE(store.ReadBool(u"Zero", true));

  store.WriteInteger(u"Neg", -16777192);
  store.WriteBool(u"No", false);
  EXPECT_EQ(store.ReadString(u"Neg", u""), u"-16777192");
  EXPECT_EQ(store.ReadString(u"No", u""), u"0");
}

TEST_F(StoreCtrlTest, ByteOrderMarkSelectsTheEncoding) {
  static const char kUtf16Le[] =
      "\xFF\xFE[\0D\0e\0f\0a\0u\0l\0t\0s\0]\0\r\0\n\0K\0=\0\xE9\0\r\0\n\0";
  const std::string utf16le(kUtf16Le, sizeof(kUtf16Le) - 1);
  WriteBytes(FilePath(), utf16le);
  {
    TOrvStoreCtrl store;
    OpenOn(store);
    EXPECT_EQ(store.ReadString(u"K", u""), u"\u00E9");
  }
  EXPECT_EQ(ReadBytes(FilePath()), "[Defaults]\r\nK=\xC3\xA9\r\n\r\n")
      << "written as UTF-8, no mark";

  WriteBytes(FilePath(), "\xEF\xBB\xBF[Defaults]\r\nK=\xC3\xA9\r\n");
  TOrvStoreCtrl utf8;
  OpenOn(utf8);
  EXPECT_EQ(utf8.ReadString(u"K", u""), u"\u00E9");

  WriteBytes(FilePath(), "[Defaults]\nK=\xE9\n");  // no mark, not UTF-8: one byte per character
  TOrvStoreCtrl latin;
  OpenOn(latin);
  EXPECT_EQ(latin.ReadString(u"K", u""), u"\u00E9");
}

TEST_F(StoreCtrlTest, ValuesCannotBreakTheLineStructure) {
  {
    TOrvStoreCtrl store;
    OpenOn(store);
    store.WriteString(u"Proxy Name", u"host\r\n[Evil]\r\nX=1");
  }
  TOrvStoreCtrl store;
  OpenOn(store);
  EXPECT_EQ(store.ReadString(u"X", u"none"), u"none");
}

TEST_F(StoreCtrlTest, ReopeningKeepsUnsavedWrites) {
  WriteBytes(FilePath(), "[Defaults]\r\nModule=3\r\n\r\n");
  const fs::path other = fTemp.Path() / "other.cfg";
  WriteBytes(other, "[Defaults]\r\nModule=8\r\n\r\n");
  {
    TOrvStoreCtrl store;
    OpenOn(store);
    store.WriteInteger(u"Module", 5);
    store.CloseStorage();
    store.OpenStorage();
    EXPECT_EQ(store.ReadInteger(u"Module", 0), 5) << "reopening the same file";
    EXPECT_EQ(ReadBytes(FilePath()), "[Defaults]\r\nModule=3\r\n\r\n") << "still unsaved";

    // Switching files saves the pending writes to the old file before reading the new one.
    store.WriteInteger(u"Module", 6);
    store.SetIniFile(FromUtf8(other.string()));
    EXPECT_EQ(store.ReadInteger(u"Module", 0), 8);
    EXPECT_EQ(ReadBytes(FilePath()), "[Defaults]\r\nModule=6\r\n\r\n");

    // Once saved, reopening reads the file again and sees changes made outside.
    store.Flush();
    WriteBytes(other, "[Defaults]\r\nModule=9\r\n\r\n");
    store.OpenStorage();
    EXPECT_EQ(store.ReadInteger(u"Module", 0), 9);
    store.WriteInteger(u"Module", 10);
    store.OpenStorage();
  }
  EXPECT_EQ(ReadBytes(other), "[Defaults]\r\nModule=10\r\n\r\n");
  EXPECT_EQ(ReadBytes(FilePath()), "[Defaults]\r\nModule=6\r\n\r\n");
}

TEST_F(StoreCtrlTest, FailedWriteLeavesTheOldFileAndIsReported) {
  const std::string old = "[Defaults]\r\nModule=3\r\n\r\n";
  WriteBytes(FilePath(), old);
  // Tests run as root, so permissions cannot make the write fail: a file-size limit can.
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  std::vector<std::string> reported;
  {
    auto store = std::make_unique<TOrvStoreCtrl>();
    OpenOn(*store);
    store->WriteString(u"Long", std::u16string(4000, u'x'));
    rlimit small = saved;
    small.rlim_cur = 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    EXPECT_THROW(store->Flush(), Error);
    store->SetOnWriteError([&](const Error& e) { reported.push_back(e.what()); });
    store.reset();  // the final write fails the same way and is reported, not thrown
  }
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, oldHandler);
  ASSERT_EQ(reported.size(), 1u);
  EXPECT_NE(reported[0].find("user.cfg"), std::string::npos) << reported[0];
  EXPECT_EQ(ReadBytes(FilePath()), old);
  EXPECT_EQ(std::distance(fs::directory_iterator(fTemp.Path()), fs::directory_iterator()), 1)
      << "no temporary file is left behind";
}

TEST_F(StoreCtrlTest, UnreadableTargetIsNeverReplaced) {
  fs::create_directory(FilePath());  // the "file" is a folder
  TOrvStoreCtrl store;
  OpenOn(store);
  EXPECT_EQ(store.ReadInteger(u"Module", 4), 4);
  store.WriteInteger(u"Module", 5);
  EXPECT_THROW(store.Flush(), Error);
  EXPECT_TRUE(fs::is_directory(FilePath()));
}

TEST_F(StoreCtrlTest, MakesEveryMissingFolderPrivateBeforeTheWrite) {
  const fs::path folder = fTemp.Path() / "home" / ".config" / "Numora Pro";
  const fs::path file = folder / "ann.cfg";
  {
    TOrvStoreCtrl store;
    store.SetIniFile(FromUtf8(file.string()));
    store.WriteInteger(u"Module", 2);
    EXPECT_FALSE(fs::exists(fTemp.Path() / "home")) << "nothing is made before the write";
  }
  EXPECT_EQ(ReadBytes(file), "[Defaults]\r\nModule=2\r\n\r\n");
  const auto mode = [](const fs::path& p) {
    struct stat st {};
    return ::stat(p.c_str(), &st) == 0 ? st.st_mode & 07777 : 0u;
  };
  for (const fs::path& made : {fTemp.Path() / "home", folder.parent_path(), folder}) {
    EXPECT_EQ(mode(made), 0700u) << made;
  }
  EXPECT_EQ(mode(file), 0600u);
}

TEST_F(StoreCtrlTest, FolderThatCannotBeMadeIsReportedOnceWithPathAndReason) {
  WriteBytes(fTemp.Path() / "home", "a file where a folder should be");
  std::vector<std::string> reported;
  {
    TOrvStoreCtrl store;
    store.SetIniFile(FromUtf8((fTemp.Path() / "home" / ".config" / "user.cfg").string()));
    store.SetOnWriteError([&](const Error& e) { reported.push_back(e.what()); });
    store.WriteInteger(u"Module", 5);
  }
  ASSERT_EQ(reported.size(), 1u);
  const std::string home = (fTemp.Path() / "home").string();
  EXPECT_EQ(reported[0], "Cannot write the configuration file \"" + home +
                             "/.config/user.cfg\": cannot create the folder \"" + home +
                             "\": Not a directory");
}

TEST_F(StoreCtrlTest, NeitherKindReadsNothingAndWritesNothing) {
  TOrvStoreCtrl store;
  OpenOn(store);
  store.SetRegIniType(eriNeither);
  EXPECT_EQ(store.ReadInteger(u"Module", 4), 0);
  EXPECT_EQ(store.ReadString(u"Module", u"x"), u"");
  store.WriteInteger(u"Module", 4);
  EXPECT_FALSE(fs::exists(FilePath()));
}

TEST_F(StoreCtrlTest, Dates) {
  WriteBytes(FilePath(), "[Defaults]\r\nGood=20240229\r\nShort=2024\r\nBad=20241332\r\n");
  TOrvStoreCtrl store;
  OpenOn(store);
  const DateValue good = store.ReadDate(u"Good", 0);
  EXPECT_EQ(store.ReadDate(u"Missing", good), good);
  store.WriteDate(u"Copy", good + 0.75);
  EXPECT_EQ(store.ReadString(u"Copy", u""), u"20240229");
  EXPECT_THROW(store.ReadDate(u"Short", 0), EConvertError);
  EXPECT_THROW(store.ReadDate(u"Bad", 0), EConvertError);
  store.WriteDate(u"Zero", 0);
  EXPECT_EQ(store.ReadString(u"Zero", u""), u"18991230");
}

TEST(ExpandIniFile, MacrosAndUser) {
  TOrvSpecialFolders f;
  f.AppDir = u"/opt/numora";
  f.AppDataDir = u"/home/ann/.config/";
  f.UserName = u"ann";
  EXPECT_EQ(ExpandIniFile(u"%appdir%%USER%.cfg", f), u"/opt/numora/ann.cfg");
  EXPECT_EQ(ExpandIniFile(u"%APPDATADIR%Numora Pro/%user%.cfg", f),
            u"/home/ann/.config/Numora Pro/ann.cfg");
  EXPECT_EQ(ExpandIniFile(u"/abs/%APPDIR%x.cfg", f), u"/abs/%APPDIR%x.cfg")
      << "a macro counts only at the start";
  f.UserName.clear();
  EXPECT_EQ(ExpandIniFile(u"/c/%USER%-%USER%.cfg", f), u"/c/orv-orv.cfg");
  EXPECT_EQ(ExpandIniSection(u"S %USER%", u"bob"), u"S bob");
}

}  // namespace
}  // namespace numora
