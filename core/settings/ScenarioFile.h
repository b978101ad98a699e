#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/Types.h"
#include "core/finance/Scenarios.h"

namespace numora {

// Every page's kept scenarios as their file holds them, in order. A section the program does
// not know (a page of a later version) is kept as read, so that writing the file loses nothing.
class ScenarioBook {
 public:
  struct Entry {
    String section;
    Scenario scenario;
    bool operator==(const Entry& other) const = default;
  };

  ScenarioList List(ScenarioKind kind) const;
  // The page's scenarios become `list`; the other sections stay as they are.
  void SetList(ScenarioKind kind, const ScenarioList& list);

  std::vector<Entry>& Entries() { return fEntries; }
  const std::vector<Entry>& Entries() const { return fEntries; }

 private:
  std::vector<Entry> fEntries;
};

// The scenarios file, beside the log: UTF-8, every line ended by CR LF.
//   Numora Pro Scenarios 1
//   [Loans]
//   Name=A
//   PV=200000
//   ...
//   End
// A section starts a scenario of a page; its lines are key=value, in any order, and a key the
// program does not know is kept. The closing "End" tells a complete file from a cut one.
std::string ScenarioFileBytes(const ScenarioBook& book);

struct ScenarioFileContents {
  ScenarioBook book;
  // Not a complete file: no heading, a line that is none of the above or no UTF-8 text, or no
  // "End". The scenarios complete before the damage are read.
  bool damaged = false;
};

ScenarioFileContents ParseScenarioFile(std::string_view bytes);
// No scenarios when the file does not exist. Throws Error "Cannot read the scenarios file
// "<file>": <reason>" when it exists but cannot be read.
ScenarioFileContents ReadScenarioFile(const String& fileName);
// Replaces the file through a temporary file renamed over it; throws Error naming the file and
// the reason.
void WriteScenarioFile(const String& fileName, const ScenarioBook& book);

}  // namespace numora
