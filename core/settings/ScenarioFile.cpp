/*
 * Keeps the scenarios of each kind in one ordered list of section entries, and converts that list
 * to and from a line-based text file. ScenarioFileBytes writes a heading with version 1, then for
 * each entry a "[section]" line, its "Name=" line and its inputs, and finally "End".
 * ParseScenarioFile reads this back line by line, keeping each complete section and stopping at
 * the first line it cannot use. Reading goes through ReadWholeFile and writing through
 * ReplaceFile.
 */
#include "core/settings/ScenarioFile.h"

#include <algorithm>
#include <optional>
#include <system_error>

#include "core/Error.h"
#include "core/Utf8.h"
#include "core/settings/SafeFile.h"

namespace numora {

namespace {

constexpr std::string_view kHeading = "Numora Pro Scenarios ";
constexpr std::string_view kEnd = "End";
constexpr char kNameKey[] = "Name";

}  // namespace

ScenarioList ScenarioBook::List(ScenarioKind kind) const {
  ScenarioList list;
  const String section = ScenarioSectionName(kind);
  for (const Entry& e : fEntries) {
    // Entries keep file order, so a kind's scenarios come out in the order they were stored.
    if (e.section == section) list.Items().push_back(e.scenario);
  }
  return list;
}

void ScenarioBook::SetList(ScenarioKind kind, const ScenarioList& list) {
  const String section = ScenarioSectionName(kind);
  std::erase_if(fEntries, [&](const Entry& e) { return e.section == section; });
  // The kind's new entries go to the end of the list, after those of every other kind.
  for (const Scenario& s : list.Items()) fEntries.push_back({section, s});
}

std::string ScenarioFileBytes(const ScenarioBook& book) {
  std::string bytes = std::string(kHeading) + "1\r\n";
  for (const ScenarioBook::Entry& e : book.Entries()) {
    bytes += "[" + ToUtf8(e.section) + "]\r\n";
    // Name is always the first key of a section, before the inputs.
    bytes += std::string(kNameKey) + "=" + ToUtf8(e.scenario.name) + "\r\n";
    for (const auto& [key, value] : e.scenario.inputs.Entries()) {
      bytes += key + "=" + ToUtf8(value) + "\r\n";
    }
  }
  bytes += std::string(kEnd) + "\r\n";
  return bytes;
}

ScenarioFileContents ParseScenarioFile(std::string_view bytes) {
  ScenarioFileContents contents;
  std::optional<ScenarioBook::Entry> open;  // the section being read
  bool headed = false;
  bool ended = false;
  std::size_t pos = 0;
  auto close = [&] {
    if (open) contents.book.Entries().push_back(std::move(*open));
    open.reset();
  };
  while (pos < bytes.size()) {
    const std::size_t end = bytes.find('\n', pos);
    // A last line without "\n" is not read, so pos stays short of the end and the file counts as
    // damaged.
    if (end == std::string_view::npos) break;  // cut short
    std::string_view line = bytes.substr(pos, end - pos);
    pos = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.find('\0') != std::string_view::npos || !IsValidUtf8(line)) break;
    if (!headed) {
      // Any version: a later one adds keys and sections, which are kept.
      if (line.substr(0, kHeading.size()) != kHeading) break;
      headed = true;
      continue;
    }
    if (ended) {
      if (!line.empty()) {
        ended = false;  // more after the end: not the file this program wrote
        break;
      }
      continue;
    }
    if (line.empty()) continue;
    if (line == kEnd) {
      // A section that never got a Name line stops the reading at End, so the file is damaged and
      // that section is dropped.
      if (open && open->scenario.name.empty()) break;
      close();
      ended = true;
      continue;
    }
    if (line.front() == '[' && line.back() == ']' && line.size() > 2) {
      // A section without its name is no complete scenario.
      if (open && open->scenario.name.empty()) break;
      close();
      open = ScenarioBook::Entry{FromUtf8(line.substr(1, line.size() - 2)), {}};
      continue;
    }
    const std::size_t equals = line.find('=');
    // A key=value line before any section, a line with no "=", or a line with an empty key ends
    // the reading.
    if (!open || equals == 0 || equals == std::string_view::npos) break;
    const std::string key(line.substr(0, equals));
    const String value = FromUtf8(line.substr(equals + 1));
    if (key == kNameKey) {
      open->scenario.name = value;
    } else {
      open->scenario.inputs.Set(key, value);
    }
  }
  // Whatever stopped the reading before a clean end, the section it was in is not kept.
  contents.damaged = !ended || pos < bytes.size();
  return contents;
}

ScenarioFileContents ReadScenarioFile(const String& fileName) {
  std::string bytes;
  bool exists = false;
  int err = 0;
  if (!ReadWholeFile(fileName, bytes, exists, err)) {
    throw Error("Cannot read the scenarios file \"" + ToUtf8(fileName) +
                "\": " + std::generic_category().message(err));
  }
  // A missing file is no error; the empty default contents are returned.
  if (!exists) return {};
  return ParseScenarioFile(bytes);
}

void WriteScenarioFile(const String& fileName, const ScenarioBook& book) {
  ReplaceFile(fileName, ScenarioFileBytes(book), "scenarios file");
}

}  // namespace numora
