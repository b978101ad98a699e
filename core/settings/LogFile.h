#pragma once

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "core/Types.h"

namespace numora {

// The calculation log kept from one run to the next, beside the configuration file: UTF-8,
// every entry followed by CR LF, so that an empty log and a log of one empty entry differ.
std::string LogFileBytes(const std::vector<String>& entries);

// What a kept log holds: the entries up to the first damage, and where the damage starts.
struct TLogFileContents {
  std::vector<String> Entries;
  // Bytes that are no complete entry: a line a crash cut short (no line end), bytes that are
  // no UTF-8 text, or zero bytes. Everything from the start of that line on is damaged.
  bool Damaged = false;
  std::size_t ValidBytes = 0;
};

// Lines ended by CR LF or a bare LF.
TLogFileContents ParseLogFile(std::string_view bytes);

// The file read as far as it is valid; no entries when it does not exist. Throws Error
// "Cannot read the log file "<file>": <reason>" when it exists but cannot be read.
TLogFileContents ReadLogFile(const String& fileName);
// Replaces the file as the settings store does; throws Error naming the file and the reason.
void WriteLogFile(const String& fileName, const std::vector<String>& entries);
// Adds entries at the end of a log file that ends a line, in one write; a failed write is
// taken back, leaving the file as it was. False (nothing written) when the file is missing or
// does not end a line; throws Error naming the file and the reason. The data reaches the
// disk later (`synced` gets a duplicate of the file's descriptor to sync, or -1 when none).
bool AppendLogFile(const String& fileName, const std::vector<String>& entries, int& synced);

// Renames a damaged log file to the first free name "<file>.damaged", "<file>.damaged-2", ...
// and returns that name. Throws Error naming the file and the reason.
String KeepDamagedLogAside(const String& fileName);

// The kept log, changed on disk as the log changes: logged entries are appended, any other
// change replaces the file. Each call returns with the file complete and valid, so a killed
// program loses nothing; the disk's own sync of an append runs on another thread, so that a
// logged line costs no wait for the disk.
class TLogFileKeeper {
 public:
  explicit TLogFileKeeper(String fileName);
  ~TLogFileKeeper();  // waits for the last sync
  TLogFileKeeper(const TLogFileKeeper&) = delete;
  TLogFileKeeper& operator=(const TLogFileKeeper&) = delete;

  const String& FileName() const { return fFileName; }
  // The file holds the log as last given.
  bool InSync() const { return fInSync; }

  // `added` went to the end of the log, which is now `all()` (asked only when the file must
  // be written whole: it was missing, or an earlier write failed). Throws Error.
  void Appended(const std::vector<String>& added, const std::function<std::vector<String>()>& all);
  // The log changed otherwise and is now `all`. Throws Error.
  void Replaced(const std::vector<String>& all);
  // The file no longer matches the log (a change that could not be written).
  void MarkOutOfSync() { fInSync = false; }

 private:
  void SyncLater(int fd);
  void SyncLoop();

  String fFileName;
  bool fInSync = true;
  std::mutex fMutex;
  std::condition_variable fWake;
  int fPendingFd = -1;
  bool fStopping = false;
  std::thread fSyncer;
};

}  // namespace numora
