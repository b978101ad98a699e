/*
 * Reads and writes whole settings files on POSIX. Writes go through WriteAndRename, which makes a
 * uniquely named temporary beside the target, writes and syncs it, renames it over the target and
 * then syncs the folder. ReplaceFile first makes missing folders with MakeFolders and keeps the
 * file owner-only, while SaveUserFile refuses a missing folder and takes the umask. The other
 * functions read a file whole, set a damaged file aside under a free name, and tell whether a
 * folder is an ordinary writable one.
 */
#include "core/settings/SafeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <filesystem>
#include <iterator>
#include <random>
#include <system_error>

#include "core/Error.h"

namespace numora {

namespace fs = std::filesystem;

std::string WriteErrorText(std::string_view what, const String& fileName, int err) {
  return "Cannot write the " + std::string(what) + " \"" + ToUtf8(fileName) +
         "\": " + std::generic_category().message(err);
}

bool ReadWholeFile(const String& fileName, std::string& bytes, bool& exists, int& err) {
  exists = false;
  err = 0;
  const fs::path path(ToUtf8(fileName));
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    err = errno;
    // ENOENT and ENOTDIR both mean there is nothing to read (ENOTDIR when a path component is a
    // file, as in "a.ini/x"), so they count as success with exists false; any other open error is
    // a failure.
    return err == ENOENT || err == ENOTDIR;
  }
  exists = true;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    // When fstat itself fails, st stays zeroed and the reason given is EINVAL; a directory reports
    // EISDIR.
    err = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
    ::close(fd);
    return false;
  }
  std::array<char, 65536> buf{};
  for (;;) {
    const ssize_t n = ::read(fd, buf.data(), buf.size());
    // A read interrupted by a signal is retried; a result of 0 means end of file.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      err = errno;
      ::close(fd);
      return false;
    }
    if (n == 0) break;
    bytes.append(buf.data(), static_cast<std::size_t>(n));
  }
  ::close(fd);
  return true;
}

namespace {

// Writes `bytes` to a new file beside the target, syncs it and renames it over the target.
// `mode` is asked of open(), so the umask and a folder's default permissions apply to it;
// a private file is then set to exactly owner read and write.
void WriteAndRename(const fs::path& target, const String& fileName, const std::string& bytes,
                    std::string_view what, bool isPrivate) {
  std::string tmp;
  int fd = -1;
  std::random_device seed;
  // O_EXCL makes the open fail with EEXIST when the name is taken, and another random suffix is
  // then tried; attempts 0 through 100 give at most 101 tries before the error is thrown.
  for (int attempt = 0; fd < 0; ++attempt) {
    tmp = target.string() + "." + std::to_string(seed() % 1000000000u);
    fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                isPrivate ? S_IRUSR | S_IWUSR : 0666);
    if (fd < 0 && (errno != EEXIST || attempt == 100))
      throw Error(WriteErrorText(what, fileName, errno));
  }
  auto fail = [&](int err) {
    ::close(fd);
    ::unlink(tmp.c_str());
    throw Error(WriteErrorText(what, fileName, err));
  };
  // The mode given to open was reduced by the umask; fchmod sets owner read and write exactly,
  // whatever the umask is.
  if (isPrivate && ::fchmod(fd, S_IRUSR | S_IWUSR) != 0) fail(errno);
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    // A write that returns 0 sets no errno, so EIO is reported. fail closes and deletes the
    // temporary, leaving the target untouched.
    if (n <= 0) fail(n < 0 ? errno : EIO);
    done += static_cast<std::size_t>(n);
  }
  // Syncing before the rename means the target name never points at data that is not yet on disk.
  if (::fsync(fd) != 0) fail(errno);
  if (::close(fd) != 0) {
    const int err = errno;
    ::unlink(tmp.c_str());
    throw Error(WriteErrorText(what, fileName, err));
  }
  // rename replaces the target in one step only within one file system, which is why the temporary
  // is made in the target's own folder.
  if (::rename(tmp.c_str(), target.c_str()) != 0) {
    const int err = errno;
    ::unlink(tmp.c_str());
    throw Error(WriteErrorText(what, fileName, err));
  }
  // Make the rename itself durable; a failure here loses nothing already written.
  const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
  const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd >= 0) {
    ::fsync(dirFd);
    ::close(dirFd);
  }
}

}  // namespace

void ReplaceFile(const String& fileName, const std::string& bytes, std::string_view what) {
  const fs::path target(ToUtf8(fileName));
  if (target.has_parent_path()) {
    String failed;
    // Only the parent folder is made. The path of the folder that failed goes into the
    // EFolderError so callers can name it.
    if (const int err = MakeFolders(FromUtf8(target.parent_path().string()), failed); err != 0) {
      throw EFolderError("Cannot write the " + std::string(what) + " \"" + ToUtf8(fileName) +
                             "\": cannot create the folder \"" + ToUtf8(failed) +
                             "\": " + std::generic_category().message(err),
                         failed);
    }
  }
  WriteAndRename(target, fileName, bytes, what, true);
}

void SaveUserFile(const String& fileName, const std::string& bytes, std::string_view what) {
  const fs::path target(ToUtf8(fileName));
  // A mistyped folder is refused rather than made: a stray folder would be left behind.
  if (target.has_parent_path()) {
    struct stat st {};
    // Only a folder that does not exist is refused here; any other stat error is left for the
    // write to report.
    if (::stat(target.parent_path().c_str(), &st) != 0 && errno == ENOENT)
      throw Error("The folder \"" + target.parent_path().string() + "\" does not exist");
  }
  WriteAndRename(target, fileName, bytes, what, false);
}

bool IsOrdinaryWritableFolder(const String& folder) {
  std::error_code ec;
  // canonical resolves symbolic links and fails for a missing path, so a link into /proc is judged
  // by where it points.
  const fs::path path = fs::canonical(fs::path(ToUtf8(folder)), ec);
  if (ec) return false;
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
  if (::access(path.c_str(), W_OK | X_OK) != 0) return false;
  // devtmpfs reports itself as tmpfs: the places the kernel fills are known by name too.
  const std::string text = path.string();
  for (const std::string_view top : {"/proc", "/sys", "/dev"}) {
    // The match needs a "/" or the end of the string after the name, so "/devices" passes while
    // "/dev/shm" is refused.
    if (text.compare(0, top.size(), top) == 0 &&
        (text.size() == top.size() || text[top.size()] == '/'))
      return false;
  }
  struct statfs fsInfo {};
  if (::statfs(path.c_str(), &fsInfo) != 0) return false;
  constexpr unsigned long kPseudo[] = {
      0x9fa0,      // proc
      0x62656572,  // sysfs
      0x1cd1,      // devpts
      0x64626720,  // debugfs
      0x74726163,  // tracefs
      0x73636673,  // securityfs
      0x27e0eb,    // cgroup
      0x63677270,  // cgroup2
      0x6165676c,  // pstore
      0xcafe4a11,  // bpf
      0x62656570,  // configfs
      0xde5e81e4,  // efivarfs
      0x65735543,  // fusectl
      0x42494e4d,  // binfmt_misc
      0x19800202,  // mqueue
  };
  const auto type = static_cast<unsigned long>(fsInfo.f_type);
  // Any file system type not in the table counts as ordinary.
  return std::find(std::begin(kPseudo), std::end(kPseudo), type) == std::end(kPseudo);
}

String KeepDamagedFileAside(const String& fileName, std::string_view what) {
  const std::string path = ToUtf8(fileName);
  for (int i = 1;; ++i) {
    std::string aside = path + ".damaged";
    if (i > 1) aside += "-" + std::to_string(i);
    struct stat st {};
    // lstat also sees a dangling symbolic link, so no existing name of any kind is reused. For
    // example, with "s.ini.damaged" taken, the file goes to "s.ini.damaged-2".
    if (::lstat(aside.c_str(), &st) == 0) continue;
    if (::rename(path.c_str(), aside.c_str()) != 0) {
      throw Error("Cannot keep the damaged " + std::string(what) + " \"" + path + "\" aside as \"" +
                  aside + "\": " + std::generic_category().message(errno));
    }
    return FromUtf8(aside);
  }
}

int MakeFolders(const String& folder, String& failed) {
  const std::string path = ToUtf8(folder);
  // Every prefix ending before a "/", then the whole path, from the top down.
  for (std::size_t end = path.find('/', 1);; end = path.find('/', end + 1)) {
    const std::string prefix = path.substr(0, end);
    // A prefix ending in "/" comes from a doubled slash, as "a/" from "a//b", and names a folder
    // already handled; an empty path yields only an empty prefix and returns 0.
    if (!prefix.empty() && prefix.back() != '/') {
      struct stat st {};
      int err = 0;
      if (::stat(prefix.c_str(), &st) == 0) {
        if (!S_ISDIR(st.st_mode)) err = ENOTDIR;
      } else if (errno != ENOENT) {
        err = errno;
      } else if (::mkdir(prefix.c_str(), S_IRWXU) != 0) {
        err = errno;
        // Made meanwhile by someone else: as good as made here.
        if (err == EEXIST && ::stat(prefix.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) err = 0;
      }
      if (err != 0) {
        failed = FromUtf8(prefix);
        return err;
      }
    }
    if (end == std::string::npos) return 0;
  }
}

}  // namespace numora
