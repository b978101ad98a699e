/*
 * Keeps the calculation log on disk as UTF-8 lines ended by CR LF. ParseLogFile accepts lines up
 * to the first damage, AppendLogFile adds entries only to a file ending in LF and undoes a partial
 * write, and WriteLogFile rewrites the whole file. TLogFileKeeper appends while fInSync holds and
 * otherwise rewrites. It passes each append's descriptor to a lazily started thread that runs
 * fdatasync on it; fMutex guards fPendingFd and fStopping, which both threads touch.
 */
#include "core/settings/LogFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "core/Error.h"
#include "core/Utf8.h"
#include "core/settings/SafeFile.h"

namespace numora {

std::string LogFileBytes(const std::vector<String>& entries) {
  std::string bytes;
  for (const String& e : entries) {
    bytes += ToUtf8(e);
    bytes += "\r\n";
  }
  return bytes;
}

TLogFileContents ParseLogFile(std::string_view bytes) {
  TLogFileContents contents;
  std::size_t pos = 0;
  while (pos < bytes.size()) {
    const std::size_t end = bytes.find('\n', pos);
    // A final line without LF stops parsing and leaves pos at its start, so that line counts as
    // damaged.
    if (end == std::string_view::npos) break;  // cut short: no line end
    std::string_view line = bytes.substr(pos, end - pos);
    // Drops one trailing CR so that CR LF and a bare LF both end a line.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.find('\0') != std::string_view::npos || !IsValidUtf8(line)) break;
    contents.Entries.push_back(FromUtf8(line));
    pos = end + 1;
  }
  // Example: "a\r\nb" gives entry "a", ValidBytes 3 and Damaged true, since "b" has no line end.
  contents.ValidBytes = pos;
  contents.Damaged = pos < bytes.size();
  return contents;
}

TLogFileContents ReadLogFile(const String& fileName) {
  std::string bytes;
  bool exists = false;
  int err = 0;
  if (!ReadWholeFile(fileName, bytes, exists, err)) {
    throw Error("Cannot read the log file \"" + ToUtf8(fileName) +
                "\": " + std::generic_category().message(err));
  }
  return ParseLogFile(bytes);
}

void WriteLogFile(const String& fileName, const std::vector<String>& entries) {
  ReplaceFile(fileName, LogFileBytes(entries), "log file");
}

bool AppendLogFile(const String& fileName, const std::vector<String>& entries, int& synced) {
  synced = -1;
  const std::string path = ToUtf8(fileName);
  // Without O_CREAT a missing file fails with ENOENT and returns false. Read-write access lets
  // pread check the last byte, and O_APPEND puts each write at the end.
  const int fd = ::open(path.c_str(), O_RDWR | O_APPEND | O_CLOEXEC);  // reads its last byte
  if (fd < 0) {
    if (errno == ENOENT) return false;
    throw Error(WriteErrorText("log file", fileName, errno));
  }
  auto fail = [&](int err) {
    ::close(fd);
    throw Error(WriteErrorText("log file", fileName, err));
  };
  struct stat st {};
  if (::fstat(fd, &st) != 0) fail(errno);
  if (!S_ISREG(st.st_mode)) fail(EINVAL);
  if (st.st_size > 0) {
    char last = 0;
    // A file that does not end with LF, or whose last byte cannot be read, is left untouched, and
    // the caller rewrites it whole.
    if (::pread(fd, &last, 1, st.st_size - 1) != 1 || last != '\n') {
      ::close(fd);
      return false;
    }
  }
  const std::string bytes = LogFileBytes(entries);
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      const int err = n < 0 ? errno : EIO;
      // Half an entry would make the file unreadable from there on.
      const int undone = ::ftruncate(fd, st.st_size);
      (void)undone;  // the write's own error is the one to report
      fail(err);
    }
    done += static_cast<std::size_t>(n);
  }
  // A second descriptor for the syncing thread, since fd is closed here; a failed dup gives -1,
  // which SyncLater ignores.
  synced = ::dup(fd);
  ::close(fd);
  return true;
}

String KeepDamagedLogAside(const String& fileName) {
  return KeepDamagedFileAside(fileName, "log file");
}

TLogFileKeeper::TLogFileKeeper(String fileName) : fFileName(std::move(fileName)) {}

TLogFileKeeper::~TLogFileKeeper() {
  {
    std::lock_guard<std::mutex> lock(fMutex);
    fStopping = true;
  }
  fWake.notify_one();
  if (fSyncer.joinable()) fSyncer.join();
  if (fPendingFd >= 0) {
    ::fdatasync(fPendingFd);
    ::close(fPendingFd);
  }
}

void TLogFileKeeper::Appended(const std::vector<String>& added,
                              const std::function<std::vector<String>()>& all) {
  if (fInSync) {
    int fd = -1;
    bool appended = false;
    try {
      appended = AppendLogFile(fFileName, added, fd);
    } catch (const Error&) {
      // Out of sync, so the next call rewrites the whole file instead of appending.
      fInSync = false;
      throw;
    }
    if (appended) {
      SyncLater(fd);
      return;
    }
  }
  // Missing, changed by someone else, or behind after a failed write: write it whole.
  Replaced(all());
}

void TLogFileKeeper::Replaced(const std::vector<String>& all) {
  // Stays false if WriteLogFile throws, so the next Appended rewrites instead of appending.
  fInSync = false;
  WriteLogFile(fFileName, all);
  fInSync = true;
}

void TLogFileKeeper::SyncLater(int fd) {
  if (fd < 0) return;
  {
    std::lock_guard<std::mutex> lock(fMutex);
    // The newest descriptor syncs everything written before it.
    if (fPendingFd >= 0) ::close(fPendingFd);
    fPendingFd = fd;
  }
  if (!fSyncer.joinable()) fSyncer = std::thread([this] { SyncLoop(); });
  fWake.notify_one();
}

void TLogFileKeeper::SyncLoop() {
  std::unique_lock<std::mutex> lock(fMutex);
  for (;;) {
    fWake.wait(lock, [this] { return fStopping || fPendingFd >= 0; });
    if (fPendingFd < 0) return;  // stopping with nothing left
    const int fd = fPendingFd;
    fPendingFd = -1;
    // The lock is released during the disk sync so that SyncLater does not wait for it.
    lock.unlock();
    ::fdatasync(fd);
    ::close(fd);
    lock.lock();
  }
}

}  // namespace numora
