#include "core/settings/SafeFile.h"

#include <sys/stat.h>

#include <filesystem>

#include "core/Error.h"
#include "tests/core/settings/SettingsTestSupport.h"

namespace numora {
namespace {

namespace fs = std::filesystem;

// Sets the process umask for one test and puts the old one back.
class UmaskGuard {
 public:
  explicit UmaskGuard(mode_t mask) : fOld(::umask(mask)) {}
  ~UmaskGuard() { ::umask(fOld); }

 private:
  mode_t fOld;
};

unsigned Mode(const fs::path& p) {
  struct stat st {};
  return ::stat(p.c_str(), &st) == 0 ? st.st_mode & 07777 : 0u;
}

// A user's file takes the umask as an editor's would, also when it replaces a private one;
// the program's own files stay private whatever the umask.
TEST(SafeFile, UserFilesTakeTheUmaskAndPrivateFilesStayPrivate) {
  TempFolder temp;
  const struct {
    mode_t mask;
    unsigned user;
  } cases[] = {{022, 0644}, {002, 0664}, {077, 0600}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mask);
    UmaskGuard umask(c.mask);
    ReplaceFile(temp.File("own.cfg"), "a", "configuration file");
    EXPECT_EQ(Mode(temp.Path() / "own.cfg"), 0600u);
    SaveUserFile(temp.File("export.csv"), "b", "CSV file");
    EXPECT_EQ(Mode(temp.Path() / "export.csv"), c.user);
    ReplaceFile(temp.File("export.csv"), "c", "CSV file");
    SaveUserFile(temp.File("export.csv"), "d", "CSV file");
    EXPECT_EQ(Mode(temp.Path() / "export.csv"), c.user);
    EXPECT_EQ(ReadBytes(temp.Path() / "export.csv"), "d");
  }
  int entries = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(temp.Path())) ++entries;
  EXPECT_EQ(entries, 2) << "no temporary file is left";
}

// A folder that does not exist is refused, named as given, and nothing is made; the program's
// own files still get their missing folders.
TEST(SafeFile, UserFileIntoAMissingFolderIsRefusedAndMakesNothing) {
  TempFolder temp;
  for (const std::string name : {"typo/loan.csv", "typo/deeper/loan.csv"}) {
    SCOPED_TRACE(name);
    const fs::path target = temp.Path() / name;
    try {
      SaveUserFile(temp.File(name), "x", "CSV file");
      ADD_FAILURE() << "no error";
    } catch (const Error& e) {
      EXPECT_EQ(std::string(e.what()),
                "The folder \"" + target.parent_path().string() + "\" does not exist");
    }
    EXPECT_FALSE(fs::exists(temp.Path() / "typo"));
  }
  ReplaceFile(temp.File("made/own.log"), "x", "log file");
  EXPECT_EQ(Mode(temp.Path() / "made"), 0700u);
}

// Where a save dialog may start: only a folder of files that the user can write.
TEST(SafeFile, OnlyOrdinaryWritableFoldersAreStartFolders) {
  TempFolder temp;
  WriteBytes(temp.Path() / "plain", "x");
  fs::create_directory(temp.Path() / "sub");
  const struct {
    std::string folder;
    bool ordinary;
  } cases[] = {
      {temp.Path().string(), true},
      {(temp.Path() / "sub" / "..").string(), true},
      {(temp.Path() / "plain").string(), false},
      {(temp.Path() / "missing").string(), false},
      {"/proc", false},
      {"/proc/self", false},
      {"/sys", false},
      {"/dev", false},
      {"/dev/shm", false},
      {"", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(IsOrdinaryWritableFolder(FromUtf8(c.folder)), c.ordinary) << c.folder;
}

}  // namespace
}  // namespace numora
