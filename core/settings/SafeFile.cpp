#include "core/settings/SafeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <filesystem>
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
    return err == ENOENT || err == ENOTDIR;
  }
  exists = true;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    err = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
    ::close(fd);
    return false;
  }
  std::array<char, 65536> buf{};
  for (;;) {
    const ssize_t n = ::read(fd, buf.data(), buf.size());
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

void ReplaceFile(const String& fileName, const std::string& bytes, std::string_view what) {
  const fs::path target(ToUtf8(fileName));
  if (target.has_parent_path()) {
    String failed;
    if (const int err = MakeFolders(FromUtf8(target.parent_path().string()), failed); err != 0) {
      throw EFolderError("Cannot write the " + std::string(what) + " \"" + ToUtf8(fileName) +
                             "\": cannot create the folder \"" + ToUtf8(failed) +
                             "\": " + std::generic_category().message(err),
                         failed);
    }
  }
  std::string tmpl = target.string() + ".XXXXXX";
  const int fd = ::mkstemp(tmpl.data());
  if (fd < 0) throw Error(WriteErrorText(what, fileName, errno));
  auto fail = [&](int err) {
    ::close(fd);
    ::unlink(tmpl.c_str());
    throw Error(WriteErrorText(what, fileName, err));
  };
  if (::fchmod(fd, S_IRUSR | S_IWUSR) != 0) fail(errno);
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) fail(n < 0 ? errno : EIO);
    done += static_cast<std::size_t>(n);
  }
  if (::fsync(fd) != 0) fail(errno);
  if (::close(fd) != 0) {
    const int err = errno;
    ::unlink(tmpl.c_str());
    throw Error(WriteErrorText(what, fileName, err));
  }
  if (::rename(tmpl.c_str(), target.c_str()) != 0) {
    const int err = errno;
    ::unlink(tmpl.c_str());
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

int MakeFolders(const String& folder, String& failed) {
  const std::string path = ToUtf8(folder);
  // Every prefix ending before a "/", then the whole path, from the top down.
  for (std::size_t end = path.find('/', 1);; end = path.find('/', end + 1)) {
    const std::string prefix = path.substr(0, end);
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
