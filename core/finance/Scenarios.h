#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/Types.h"
#include "core/finance/Schedule.h"

namespace numora {

// The pages whose calculations can be kept side by side; the name is the section a scenario
// is kept under in its file.
enum class ScenarioKind : std::uint8_t { Loan, Investment };
String ScenarioSectionName(ScenarioKind kind);
std::optional<ScenarioKind> ScenarioKindOfSection(const String& section);

// A page's inputs as keyed values, in the order they were set. A value is kept as text that
// reads back to the same number (round trip), so that a kept scenario gives the page exactly
// what it held. Keys the program does not know (from a later version) are kept as they are.
class ScenarioInputs {
 public:
  using Entry = std::pair<std::string, String>;

  void Set(const std::string& key, const String& text);
  void SetNumber(const std::string& key, Extended value);
  void SetInteger(const std::string& key, std::int64_t value);
  void SetFlag(const std::string& key, bool value) { SetInteger(key, value ? 1 : 0); }

  bool Has(const std::string& key) const;
  // The text of a key; empty when missing.
  String Text(const std::string& key) const;
  // A number of a key, or `fallback` when the key is missing. Throws Error "The kept value of
  // <key> cannot be read: "<text>"" for text that is no number.
  Extended Number(const std::string& key, Extended fallback = 0) const;
  std::int64_t Integer(const std::string& key, std::int64_t fallback = 0) const;
  bool Flag(const std::string& key, bool fallback = false) const {
    return Integer(key, fallback ? 1 : 0) != 0;
  }

  const std::vector<Entry>& Entries() const { return fEntries; }
  bool operator==(const ScenarioInputs& other) const { return fEntries == other.fEntries; }

 private:
  std::vector<Entry> fEntries;
};

// The text a number is kept as: the shortest that reads back to the same value.
String ExactNumberText(Extended value);

// The keys of the pages' inputs, named after their fields.
namespace scenario_key {
inline constexpr char kSolve[] = "SolveFor";
inline constexpr char kTiming[] = "Timing";  // the timing group's item
inline constexpr char kPV[] = "PV";
inline constexpr char kPayment[] = "Payment";  // the loan's payment, the plan's investment
inline constexpr char kFV[] = "FV";
inline constexpr char kRate[] = "Rate";      // percent per period, as its field holds it
inline constexpr char kRatePA[] = "RatePA";  // percent per annum
inline constexpr char kPeriods[] = "Periods";
inline constexpr char kPeriodsPA[] = "PeriodsPA";
inline constexpr char kCompoundsPA[] = "CompoundsPA";
inline constexpr char kExtraAmount[] = "ExtraAmount";
inline constexpr char kExtraEvery[] = "ExtraEvery";
inline constexpr char kExtraFrom[] = "ExtraFrom";
inline constexpr char kOneOff[] = "OneOff";  // "period:amount" pairs joined by ";"
inline constexpr char kExtraEffect[] = "ExtraEffect";
inline constexpr char kRoundCent[] = "RoundCent";
// "period:yearly rate" pairs joined by ";", the rate a fraction (0.075 for 7.5 %).
inline constexpr char kRateChanges[] = "RateChanges";
inline constexpr char kRateEffect[] = "RateEffect";  // 0 the payment follows, 1 the term
inline constexpr char kInterestOnly[] = "InterestOnly";
inline constexpr char kFirstPayment[] = "FirstPayment";  // the date's day number; 0 for none
}  // namespace scenario_key

// The "period:number" pairs a key holds (one-off extras, rate changes); throws Error naming
// the key when they cannot be read.
std::vector<std::pair<int, double>> ScenarioPairs(const ScenarioInputs& in, const char* key);

struct Scenario {
  String name;
  ScenarioInputs inputs;
  bool operator==(const Scenario& other) const = default;
};

// What a scenario comes to, as the page shows it for the same inputs; or why it does not solve.
struct ScenarioFigures {
  // The inputs once the chosen value is solved (the solved value and the rates in step).
  ScenarioInputs solved;
  Extended payment = 0;  // the loan's payment or the plan's investment per period
  std::int64_t periods = 0;
  std::optional<Extended> interest;  // none beyond the money range
  Extended totalPaid = 0;            // payments and extras; the plan's opening balance and
                                     // investments
  std::optional<Extended> apr;
  std::optional<Extended> lastPayment;  // loans only
  Extended futureValue = 0;
  String message;  // not empty: the inputs do not solve, and this says why
  bool Solved() const { return message.empty(); }
};

ScenarioFigures SolveScenario(ScenarioKind kind, const ScenarioInputs& inputs, int decimals);

// The balance after every period, as the page's schedule lists it; empty when the inputs do
// not solve.
Schedule ScenarioSchedule(ScenarioKind kind, const ScenarioInputs& inputs, int decimals);

// The scenarios kept on one page: at most kMaxScenarios, named "A", "B", ... unless renamed.
class ScenarioList {
 public:
  static constexpr int kMaxScenarios = 6;
  static const char kLimitMessage[];

  const std::vector<Scenario>& Items() const { return fItems; }
  std::vector<Scenario>& Items() { return fItems; }
  int Count() const { return static_cast<int>(fItems.size()); }

  // Keeps the inputs under the first letter no scenario is named; throws Error with
  // kLimitMessage when six are kept. Returns the index of the new scenario.
  int Add(ScenarioInputs inputs);
  // Throws Error for an empty name or one another scenario has.
  void Rename(int index, const String& name);
  void Remove(int index);

 private:
  std::vector<Scenario> fItems;
};

}  // namespace numora
