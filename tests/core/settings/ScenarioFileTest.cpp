#include <filesystem>
#include <string>
#include <vector>

#include "core/Error.h"
#include "core/settings/SafeFile.h"
#include "core/settings/ScenarioFile.h"
#include "tests/core/settings/SettingsTestSupport.h"

namespace numora {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

ScenarioBook SampleBook() {
  ScenarioList loans;
  ScenarioInputs a;
  a.SetNumber(scenario_key::kPV, 200000);
  a.SetNumber(scenario_key::kRate, static_cast<Extended>(6.5L) / 12);
  loans.Add(a);
  ScenarioInputs b = a;
  b.Set("RateChanges", u"13:5.5");  // a later version's key
  loans.Add(b);
  loans.Rename(1, u"15 years \u20ac");
  ScenarioList plans;
  plans.Add({});
  ScenarioBook book;
  book.SetList(ScenarioKind::Loan, loans);
  book.Entries().push_back({u"Mortgages", {u"X", {}}});  // a page this version lacks
  book.SetList(ScenarioKind::Investment, plans);
  return book;
}

TEST(ScenarioFile, KeepsEveryScenarioKeyAndSectionExactly) {
  TempFolder temp;
  const String file = temp.File("tester.scenarios");
  EXPECT_TRUE(ReadScenarioFile(file).book.Entries().empty());  // none yet
  const ScenarioBook book = SampleBook();
  WriteScenarioFile(file, book);
  const ScenarioFileContents read = ReadScenarioFile(file);
  EXPECT_FALSE(read.damaged);
  EXPECT_EQ(read.book.Entries(), book.Entries());
  EXPECT_EQ(read.book.List(ScenarioKind::Loan).Items()[1].inputs.Number(scenario_key::kRate),
            static_cast<Extended>(6.5L) / 12);
  EXPECT_EQ(read.book.List(ScenarioKind::Investment).Count(), 1);

  const std::string bytes = ReadBytes(temp.Path() / "tester.scenarios");
  EXPECT_EQ(bytes.substr(0, 39), "Numora Pro Scenarios 1\r\n[Loans]\r\nName=A");
  EXPECT_EQ(bytes.substr(bytes.size() - 5), "End\r\n");
  EXPECT_EQ(fs::status(temp.Path() / "tester.scenarios").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
  // Bare line feeds, blank lines and a later version's heading read the same.
  std::string edited = bytes;
  for (std::size_t p; (p = edited.find("\r\n")) != std::string::npos;) edited.replace(p, 2, "\n\n");
  edited.replace(edited.find(" 1\n"), 3, " 2\n");
  EXPECT_EQ(ParseScenarioFile(edited).book.Entries(), book.Entries());
  EXPECT_FALSE(ParseScenarioFile(edited).damaged);
}

// Only whole scenarios before the damage are read; the file is never taken as complete.
TEST(ScenarioFile, ReadsTheScenariosBeforeTheDamage) {
  const std::string good = ScenarioFileBytes(SampleBook());
  const std::size_t second = good.find("[Loans]", good.find("[Loans]") + 1);
  const std::size_t inSecond = good.find("PV=", second);
  struct Case {
    const char* what;
    std::string bytes;
    std::size_t read;
  };
  const std::vector<Case> cases = {
      {"cut short in the second", good.substr(0, inSecond + 5), 1},
      {"no end", good.substr(0, good.size() - 5), 3},
      {"line cut before its end", good.substr(0, good.size() - 1), 3},
      {"garbage line", good.substr(0, inSecond) + "garbage\r\n" + good.substr(inSecond), 1},
      {"zero bytes", good.substr(0, inSecond) + "PV=\0\0\0\r\n"s + good.substr(inSecond), 1},
      {"not UTF-8", good.substr(0, inSecond) + "PV=\xff\r\n" + good.substr(inSecond), 1},
      {"key without a section", "Numora Pro Scenarios 1\r\nPV=1\r\nEnd\r\n", 0},
      {"section without a name", "Numora Pro Scenarios 1\r\n[Loans]\r\nPV=1\r\nEnd\r\n", 0},
      {"more after the end", good + "[Loans]\r\n", 4},
      {"no heading", good.substr(24), 0},
      {"empty", "", 0},
  };
  for (const Case& c : cases) {
    const ScenarioFileContents read = ParseScenarioFile(c.bytes);
    EXPECT_TRUE(read.damaged) << c.what;
    EXPECT_EQ(read.book.Entries().size(), c.read) << c.what;
  }
}

TEST(ScenarioFile, ADamagedFileIsKeptAsideUnderAFreeName) {
  TempFolder temp;
  const String file = temp.File("tester.scenarios");
  WriteBytes(temp.Path() / "tester.scenarios", "first");
  EXPECT_EQ(KeepDamagedFileAside(file, "scenarios file"), file + u".damaged");
  WriteBytes(temp.Path() / "tester.scenarios", "second");
  EXPECT_EQ(KeepDamagedFileAside(file, "scenarios file"), file + u".damaged-2");
  EXPECT_EQ(ReadBytes(temp.Path() / "tester.scenarios.damaged"), "first");
  EXPECT_FALSE(fs::exists(temp.Path() / "tester.scenarios"));
  try {
    KeepDamagedFileAside(file, "scenarios file");
    FAIL() << "kept aside a missing file";
  } catch (const Error& e) {
    EXPECT_NE(std::string(e.what()).find("Cannot keep the damaged scenarios file"),
              std::string::npos);
  }
}

}  // namespace
}  // namespace numora
