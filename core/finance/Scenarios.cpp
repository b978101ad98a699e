/*
 * Turns a page's kept inputs, stored as key and text pairs, into the terms the loan and investment
 * calculators take, solves the chosen value and gathers what the page would show. SolveScenario is
 * the entry point: the kind-specific solver writes the solved value back into a copy of the
 * inputs, and any failure becomes a message. ScenarioSchedule and LoanScenarioPayments read those
 * solved inputs again, so the chosen value is already filled in. ScenarioList keeps up to six
 * named scenarios.
 */
#include "core/finance/Scenarios.h"

#include <algorithm>
#include <charconv>

#include "core/Error.h"
#include "core/FloatFaults.h"
#include "core/finance/InvestmentCalc.h"
#include "core/finance/LoanCalc.h"
#include "core/finance/LoanSchedule.h"
#include "core/finance/PageFigures.h"
#include "core/finance/ScenarioCompare.h"

namespace numora {

namespace key = scenario_key;

String ScenarioSectionName(ScenarioKind kind) {
  return kind == ScenarioKind::Loan ? u"Loans" : u"Investments";
}

// The inverse of ScenarioSectionName; a section under any other name is no scenario section and
// gives no kind.
std::optional<ScenarioKind> ScenarioKindOfSection(const String& section) {
  if (section == u"Loans") return ScenarioKind::Loan;
  if (section == u"Investments") return ScenarioKind::Investment;
  return std::nullopt;
}

String ExactNumberText(Extended value) {
  // Plain digits, as a person reads them in the file, unless that would be very long.
  char buffer[128];
  // Without a precision, fixed to_chars writes the shortest digits that read back to the same
  // value; only a value whose fixed form overflows the buffer falls back to the general (exponent)
  // form.
  auto r = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  if (r.ec != std::errc()) r = std::to_chars(buffer, buffer + sizeof buffer, value);
  return FromUtf8(std::string_view(buffer, static_cast<std::size_t>(r.ptr - buffer)));
}

void ScenarioInputs::Set(const std::string& key, const String& text) {
  // An existing key is replaced where it stands, so the entries keep the order they were first set
  // in; operator== compares in that order.
  for (Entry& e : fEntries) {
    if (e.first == key) {
      e.second = text;
      return;
    }
  }
  fEntries.emplace_back(key, text);
}

void ScenarioInputs::SetNumber(const std::string& key, Extended value) {
  Set(key, ExactNumberText(value));
}

void ScenarioInputs::SetInteger(const std::string& key, std::int64_t value) {
  // The longest int64 text is 20 characters with its sign, so the buffer always holds it.
  char buffer[24];
  const auto r = std::to_chars(buffer, buffer + sizeof buffer, value);
  Set(key, FromUtf8(std::string_view(buffer, static_cast<std::size_t>(r.ptr - buffer))));
}

bool ScenarioInputs::Has(const std::string& key) const {
  return std::any_of(fEntries.begin(), fEntries.end(),
                     [&](const Entry& e) { return e.first == key; });
}

String ScenarioInputs::Text(const std::string& key) const {
  for (const Entry& e : fEntries) {
    if (e.first == key) return e.second;
  }
  return String();
}

namespace {

[[noreturn]] void Unreadable(const std::string& key, const String& text) {
  throw Error("The kept value of " + key + " cannot be read: \"" + ToUtf8(text) + "\"");
}

}  // namespace

Extended ScenarioInputs::Number(const std::string& key, Extended fallback) const {
  // Only a missing key gives the fallback; a key that is present but holds empty text throws.
  if (!Has(key)) return fallback;
  const String text = Text(key);
  const std::string ascii = ToUtf8(text);
  Extended value = 0;
  const auto r = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
  // The whole text must be the number: from_chars skips no spaces, so " 5" and "5x" both throw.
  if (ascii.empty() || r.ec != std::errc() || r.ptr != ascii.data() + ascii.size()) {
    Unreadable(key, text);
  }
  return value;
}

std::int64_t ScenarioInputs::Integer(const std::string& key, std::int64_t fallback) const {
  if (!Has(key)) return fallback;
  const String text = Text(key);
  const std::string ascii = ToUtf8(text);
  std::int64_t value = 0;
  const auto r = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
  // Stopping short of the end also catches a fraction, so "1.5" throws here rather than reading as
  // 1.
  if (ascii.empty() || r.ec != std::errc() || r.ptr != ascii.data() + ascii.size()) {
    Unreadable(key, text);
  }
  return value;
}

// "period:number;period:number", the numbers exact.
std::vector<std::pair<int, double>> ScenarioPairs(const ScenarioInputs& in, const char* k) {
  std::vector<std::pair<int, double>> list;
  // A missing key reads as empty text and gives an empty list; "12:500;24:250" gives (12, 500) and
  // (24, 250), and a trailing ';' adds nothing.
  const std::string text = ToUtf8(in.Text(k));
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = text.find(';', pos);
    if (end == std::string::npos) end = text.size();
    const std::string item = text.substr(pos, end - pos);
    const std::size_t colon = item.find(':');
    std::pair<int, double> pair;
    const char* last = item.data() + item.size();
    const auto p =
        std::from_chars(item.data(), item.data() + std::min(colon, item.size()), pair.first);
    // An item with no colon has no amount and throws, as does an empty item between two
    // semicolons.
    const auto a = colon == std::string::npos
                       ? std::from_chars_result{item.data(), std::errc::invalid_argument}
                       : std::from_chars(item.data() + colon + 1, last, pair.second);
    if (p.ec != std::errc() || a.ec != std::errc() || a.ptr != last) Unreadable(k, in.Text(k));
    list.push_back(pair);
    pos = end + 1;
  }
  return list;
}

namespace {

std::vector<OneOffExtra> OneOffOf(const ScenarioInputs& in) {
  std::vector<OneOffExtra> list;
  for (const auto& [period, amount] : ScenarioPairs(in, key::kOneOff)) {
    OneOffExtra e;
    e.period = period;
    e.amount = amount;
    list.push_back(e);
  }
  return list;
}

PaymentTiming TimingOf(const ScenarioInputs& in, std::int64_t fallback) {
  // Any value other than 0 means the end of the period, so loans default to end (fallback 1) and
  // plans to start (fallback 0).
  return in.Integer(key::kTiming, fallback) == 0 ? PaymentTiming::StartOfPeriod
                                                 : PaymentTiming::EndOfPeriod;
}

// The rate per period and per annum as the page's rate fields hold them (percentages), once
// the rate is solved: the rate per annum follows it.
struct Rates {
  Extended ratePct = 0;
  Extended ratePAPct = 0;
  int periodsPA = 12;
  int compounds = 12;
};

Rates RatesOf(const ScenarioInputs& in, bool compounding) {
  Rates r;
  r.ratePct = in.Number(key::kRate);
  // With no yearly rate kept, it is taken as twelve times the periodic rate.
  r.ratePAPct = in.Number(key::kRatePA, r.ratePct * 12);
  r.periodsPA = static_cast<int>(in.Integer(key::kPeriodsPA, 12));
  // Without compounding, compounds equals periods per year, so the investment page's APR uses
  // periodsPA alike.
  r.compounds =
      compounding ? static_cast<int>(in.Integer(key::kCompoundsPA, r.periodsPA)) : r.periodsPA;
  return r;
}

void SolvedRate(Rates& r, Extended answer) {
  // The solver's answer is a fraction per period: 0.005 becomes 0.5 percent, and the yearly figure
  // is derived from it rather than kept separately.
  r.ratePct = answer * 100;
  r.ratePAPct = NominalRate(r.ratePct / 100, r.periodsPA, r.compounds) * 100;
}

void CheckPeriods(std::int64_t periods) {
  if (periods < 1 || periods > 100000) throw EMathError("Number of Periods out of range");
}

// The changes of the rate as the page reads its list: those within the loan's periods, each
// per period at the page's compounding.
LoanRateChanges RateChangesOf(const ScenarioInputs& in, const Rates& rates, std::int64_t periods) {
  LoanRateChanges r;
  for (const auto& [period, yearly] : ScenarioPairs(in, key::kRateChanges)) {
    // A change a shortened loan never reaches stays kept and waits, as on the page.
    if (period < 1 || period > periods) continue;
    RateChange c;
    c.period = period;
    c.yearlyRate = yearly;
    c.rate = static_cast<double>(PeriodicRate(yearly, rates.periodsPA, rates.compounds));
    r.changes.push_back(c);
  }
  // A stable sort keeps changes at the same period in the order the list holds them.
  std::stable_sort(r.changes.begin(), r.changes.end(),
                   [](const RateChange& a, const RateChange& b) { return a.period < b.period; });
  r.effect = in.Integer(key::kRateEffect) == 1 ? RateChangeEffect::TermFollows
                                               : RateChangeEffect::PaymentFollows;
  // Interest-only periods are held to 0 through periods - 1, so at least one repaying period
  // remains: 400 on a 360-period loan becomes 359.
  r.interestOnly = static_cast<int>(std::clamp<std::int64_t>(
      in.Integer(key::kInterestOnly), 0, std::max<std::int64_t>(periods - 1, 0)));
  r.baseYearlyRate = static_cast<double>(rates.ratePAPct / 100);
  return r;
}

LoanTerms LoanTermsOf(const ScenarioInputs& in, const Rates& rates) {
  LoanTerms t;
  t.presentValue = in.Number(key::kPV);
  t.payment = in.Number(key::kPayment);
  t.futureValue = in.Number(key::kFV);
  t.rate = static_cast<double>(rates.ratePct / 100);
  t.periods = in.Integer(key::kPeriods, 12);
  t.timing = TimingOf(in, 1);
  t.extras.amount = static_cast<double>(in.Number(key::kExtraAmount));
  t.extras.every = static_cast<int>(in.Integer(key::kExtraEvery, 1));
  t.extras.from = static_cast<int>(in.Integer(key::kExtraFrom, 1));
  t.extras.oneOff = OneOffOf(in);
  t.extras.effect =
      in.Integer(key::kExtraEffect) == 1 ? ExtraEffect::LowerPayment : ExtraEffect::ShorterTerm;
  t.roundToCent = in.Flag(key::kRoundCent);
  t.rates = RateChangesOf(in, rates, t.periods);
  // A kept 0 leaves firstPayment unset.
  if (const Extended first = in.Number(key::kFirstPayment); first != 0)
    t.firstPayment = static_cast<DateValue>(first);
  t.periodsPerYear = rates.periodsPA;
  return t;
}

void PutRates(ScenarioInputs& out, const Rates& r) {
  out.SetNumber(key::kRate, r.ratePct);
  out.SetNumber(key::kRatePA, r.ratePAPct);
}

// The loan as the page solves it (Process, then ShowFigures).
ScenarioFigures SolveLoanScenario(const ScenarioInputs& in, int decimals) {
  ScenarioFigures f;
  f.solved = in;
  Rates rates = RatesOf(in, true);
  LoanTerms t = LoanTermsOf(in, rates);
  // The kept integer is cast straight to the solve choice; a value outside the handled cases
  // reaches the default and throws.
  const auto what = static_cast<LoanSolveFor>(in.Integer(key::kSolve));
  switch (what) {
    case LoanSolveFor::Payment:
      t.payment = SolveLoan(what, t).payment;
      f.solved.SetNumber(key::kPayment, t.payment);
      break;
    case LoanSolveFor::PresentValue:
      t.presentValue = SolveLoan(what, t).presentValue;
      f.solved.SetNumber(key::kPV, t.presentValue);
      break;
    case LoanSolveFor::Rate:
      SolvedRate(rates, SolveLoan(what, t).rate);
      // The terms take the rate back from the percentage just stored, so the figures match what
      // the solved inputs give when read again.
      t.rate = static_cast<double>(rates.ratePct / 100);
      PutRates(f.solved, rates);
      break;
    case LoanSolveFor::Periods:
      t.periods = SolveLoan(what, t).periods;
      // The solved count is checked before it is written into the solved inputs.
      CheckPeriods(t.periods);
      f.solved.SetInteger(key::kPeriods, t.periods);
      break;
    default:
      throw Error("The kept value of " + std::string(key::kSolve) + " cannot be read");
  }
  // Also checks a count that was an input rather than solved, which the cases above do not.
  CheckPeriods(t.periods);
  const LoanFigures figures = LoanDerivedFigures(t, decimals);
  const LoanScheduleTotals totals = LoanScheduleSums(ScheduleTermsOf(t, decimals));
  // The payment as the page shows it, at the page's decimals, so differences between scenarios are
  // those of shown amounts.
  f.payment = ShownValue(t.payment, decimals);
  f.periods = t.periods;
  f.interest = figures.interest;
  // The schedule's sums, not payment times periods, so extras, rate changes and a shortened term
  // are all counted.
  f.totalPaid = static_cast<Extended>(totals.paid) + static_cast<Extended>(totals.extraPaid);
  f.apr = AnnualPercentageRate(rates.ratePAPct / 100, rates.compounds);
  // A schedule that runs no periods has no last payment.
  f.lastPayment =
      totals.periodsRun > 0 ? std::optional<Extended>(totals.lastPayment) : std::nullopt;
  f.futureValue = t.futureValue;
  return f;
}

InvestmentTerms InvestmentTermsOf(const ScenarioInputs& in, const Rates& rates) {
  InvestmentTerms t;
  t.presentValue = in.Number(key::kPV);
  t.investment = in.Number(key::kPayment);
  t.futureValue = in.Number(key::kFV);
  t.rate = static_cast<double>(rates.ratePct / 100);
  t.periods = in.Integer(key::kPeriods, 12);
  t.timing = TimingOf(in, 0);
  return t;
}

ScenarioFigures SolveInvestmentScenario(const ScenarioInputs& in, int decimals) {
  ScenarioFigures f;
  f.solved = in;
  Rates rates = RatesOf(in, false);
  InvestmentTerms t = InvestmentTermsOf(in, rates);
  const auto what = static_cast<InvestmentSolveFor>(in.Integer(key::kSolve));
  switch (what) {
    case InvestmentSolveFor::FutureValue:
      t.futureValue = SolveInvestment(what, t).futureValue;
      f.solved.SetNumber(key::kFV, t.futureValue);
      break;
    case InvestmentSolveFor::Investment:
      t.investment = SolveInvestment(what, t).investment;
      f.solved.SetNumber(key::kPayment, t.investment);
      break;
    case InvestmentSolveFor::Rate:
      SolvedRate(rates, SolveInvestment(what, t).rate);
      t.rate = static_cast<double>(rates.ratePct / 100);
      PutRates(f.solved, rates);
      break;
    case InvestmentSolveFor::Periods:
      t.periods = SolveInvestment(what, t).periods;
      CheckPeriods(t.periods);
      f.solved.SetInteger(key::kPeriods, t.periods);
      break;
    default:
      throw Error("The kept value of " + std::string(key::kSolve) + " cannot be read");
  }
  CheckPeriods(t.periods);
  const InvestmentFigures figures = InvestmentDerivedFigures(t);
  f.payment = ShownValue(t.investment, decimals);
  f.periods = t.periods;
  f.interest = figures.interest;
  // For a plan the total is the opening balance plus every investment, computed under FloatChecked
  // so a float fault throws rather than giving a bad number.
  f.totalPaid = FloatChecked(
      [&] { return t.presentValue + static_cast<Extended>(t.periods) * t.investment; });
  f.apr = AnnualPercentageRate(rates.ratePAPct / 100, rates.periodsPA);
  f.futureValue = t.futureValue;
  return f;
}

}  // namespace

ScenarioFigures SolveScenario(ScenarioKind kind, const ScenarioInputs& inputs, int decimals) {
  try {
    // Every std::exception raised while solving, including from FloatChecked, is caught below, so
    // this never throws.
    return FloatChecked([&] {
      return kind == ScenarioKind::Loan ? SolveLoanScenario(inputs, decimals)
                                        : SolveInvestmentScenario(inputs, decimals);
    });
  } catch (const std::exception& e) {
    ScenarioFigures failed;
    failed.solved = inputs;
    failed.message = FromUtf8(e.what());
    // An exception with an empty text still has to make Solved() false, so a fixed message stands
    // in.
    if (failed.message.empty()) failed.message = u"The scenario cannot be solved";
    return failed;
  }
}

Schedule ScenarioSchedule(ScenarioKind kind, const ScenarioInputs& inputs, int decimals) {
  const ScenarioFigures f = SolveScenario(kind, inputs, decimals);
  if (!f.Solved()) return Schedule();
  try {
    if (kind == ScenarioKind::Loan) {
      const Rates rates = RatesOf(f.solved, true);
      // Built from the solved inputs, so the schedule uses the value the solver filled in; its
      // failure gives an empty schedule, as for inputs that do not solve.
      return LoanSchedule(ScheduleTermsOf(LoanTermsOf(f.solved, rates), decimals));
    }
    return InvestmentSchedule(InvestmentTermsOf(f.solved, RatesOf(f.solved, false)));
  } catch (const std::exception&) {
    return Schedule();
  }
}

LoanPaymentPlan LoanScenarioPayments(const ScenarioInputs& solved, int decimals) {
  const Rates rates = RatesOf(solved, true);
  // Expects inputs already solved (ScenarioFigures::solved); it does not solve them again.
  return LoanPaymentSteps(ScheduleTermsOf(LoanTermsOf(solved, rates), decimals));
}

const char ScenarioList::kLimitMessage[] =
    "At most 6 scenarios can be kept for comparison: remove one on the Compare tab first";

int ScenarioList::Add(ScenarioInputs inputs) {
  // The check comes first, so at most five scenarios exist when a name is sought.
  if (Count() >= kMaxScenarios) throw Error(kLimitMessage);
  String name;
  // Picks the first unused letter: with A and B kept and A removed, the next is A. With at most
  // five names taken, a free letter is always found.
  for (char16_t letter = u'A'; letter <= u'Z'; ++letter) {
    name = String(1, letter);
    if (std::none_of(fItems.begin(), fItems.end(),
                     [&](const Scenario& s) { return s.name == name; }))
      break;
  }
  fItems.push_back({name, std::move(inputs)});
  return Count() - 1;
}

void ScenarioList::Rename(int index, const String& name) {
  // One line of the file: no control characters.
  String trimmed = name;
  for (char16_t& c : trimmed) {
    // Control characters and DEL become spaces, so "Plan\tB" is kept as "Plan B".
    if (c < u' ' || c == 0x7f) c = u' ';
  }
  while (!trimmed.empty() && trimmed.back() == u' ') trimmed.pop_back();
  while (!trimmed.empty() && trimmed.front() == u' ') trimmed.erase(0, 1);
  if (trimmed.empty()) throw Error("A scenario needs a name");
  // The scenario's own index is skipped, so renaming to its current name is accepted.
  for (int i = 0; i < Count(); ++i) {
    if (i != index && fItems[static_cast<std::size_t>(i)].name == trimmed) {
      throw Error("Another scenario is named \"" + ToUtf8(trimmed) + "\"");
    }
  }
  // at() throws std::out_of_range for a bad index, after the name checks.
  fItems.at(static_cast<std::size_t>(index)).name = trimmed;
}

void ScenarioList::Remove(int index) {
  fItems.erase(fItems.begin() + index);
}

}  // namespace numora
