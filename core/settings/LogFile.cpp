#include "core/settings/LogFile.h"

#include <system_error>

#include "core/Error.h"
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

std::vector<String> ParseLogFile(std::string_view bytes) {
  std::vector<String> entries;
  std::size_t pos = 0;
  while (pos < bytes.size()) {
    std::size_t end = bytes.find('\n', pos);
    const std::size_t next = end == std::string_view::npos ? bytes.size() : end + 1;
    if (end == std::string_view::npos) end = bytes.size();
    std::string_view line = bytes.substr(pos, end - pos);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    entries.push_back(FromUtf8(line));
    pos = next;
  }
  return entries;
}

std::vector<String> ReadLogFile(const String& fileName) {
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

}  // namespace numora
