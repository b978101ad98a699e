// The subcommands of the money pages: loan, savings, simple, compound and depreciation.
#include <algorithm>
#include <array>
#include <cmath>

#include "core/cli/CliCommand.h"
#include "core/dates/OrvKitDateTime.h"
#include "core/finance/DepreciationCalc.h"
#include "core/finance/InterestCalc.h"
#include "core/finance/InvestmentCalc.h"
#include "core/finance/LoanCalc.h"
#include "core/finance/PageFigures.h"
#include "core/text/FieldText.h"
#include "core/text/OrvKitConvert.h"

namespace numora {

namespace {

// The index picked here decides the timing in TimingOf: 0 ("start") gives StartOfPeriod and 1
// ("end") gives EndOfPeriod.
constexpr const char* kTimings[] = {"start", "end"};

// The value of an option the calculation needs.
template <class T>
T Need(const std::optional<T>& value, const char* name, const std::string& why) {
  // When the option is absent, Missing gets its name and the reason, such as "needed to solve for
  // the payment". The value is read only after that check.
  if (!value) Missing(name, why);
  return *value;
}

// The fallback becomes the default index, so loan passes EndOfPeriod and defaults to "end", and
// savings passes StartOfPeriod and defaults to "start". The index read back maps to the timing the
// same way.
PaymentTiming TimingOf(const CliArgs& args, PaymentTiming fallback) {
  const int index =
      Choice(args, "timing", kTimings, fallback == PaymentTiming::StartOfPeriod ? 0 : 1);
  return index == 0 ? PaymentTiming::StartOfPeriod : PaymentTiming::EndOfPeriod;
}

// A solved count out of the field's range would read as a right answer; the page refuses it.
std::int64_t CheckedPeriods(std::int64_t periods) {
  // For example, a solved count of 0, or one above kMaxPeriods, is refused here rather than
  // reported as Number of Periods.
  if (periods < 1 || periods > kMaxPeriods) throw CliRefusal("Number of Periods out of range");
  return periods;
}

// The rate figures every annuity page shows beside its rate per period.
void RateFigures(CliReport& r, const CliRates& rates, Extended perPeriod) {
  // The per-period rate is shown as given, and the yearly rate is derived from it through
  // rates.PerAnnum.
  r.Percent("ratePerPeriod", u"Rate Per Period", perPeriod);
  r.Percent("ratePerAnnum", u"Rate Per Annum", rates.PerAnnum(perPeriod));
  r.Count("periodsPerYear", u"Periods Per Year", rates.perYear);
  // Compounds Per Year is shown only when it differs from the payment frequency, as with
  // --per-year 12 and --compounds 365.
  if (rates.compounds != rates.perYear) {
    r.Count("compoundsPerYear", u"Compounds Per Year", rates.compounds);
  }
}

// ---- loan

constexpr const char* kLoanSolve[] = {"payment", "amount", "rate", "periods"};
// Parallel to kLoanSolve by index. It fills the "needed to solve for ..." reason given when an
// option is missing.
constexpr const char* kLoanSolveWhat[] = {"the payment", "the amount", "the rate",
                                          "the number of periods"};
// Cast straight to ExtraEffect by index, so "term" at index 0 is the default.
constexpr const char* kExtraEffects[] = {"term", "payment"};

// The loan command's options, as listed in kMoneyCommands.
constexpr CliOption kLoanOptions[] = {
    {"amount", "AMOUNT", "the amount borrowed (present value)"},
    {"payment", "AMOUNT", "the payment per period"},
    {"future", "AMOUNT", "the closing balance (future value; 0 by default)"},
    {"rate", "RATE", "the rate per year, in percent (6%, 6 or 72/12)"},
    {"period-rate", "RATE", "the rate per period, instead of --rate"},
    {"per-year", "N", "periods per year (1 to 100; 12 by default)"},
    {"compounds", "N", "compoundings a year (1 to 366; as --per-year by default)"},
    {"periods", "N", "the number of periods (1 to 100000)"},
    {"years", "Y", "the number of years, instead of --periods"},
    {"solve", "WHAT", "payment (the default), amount, rate or periods"},
    {"timing", "WHEN", "payments at the start or the end (the default) of each period"},
    {"extra", "AMOUNT", "an extra payment on top of the level payment"},
    {"extra-every", "N", "the extra is paid every N-th period (1 by default)"},
    {"extra-from", "N", "the extra is first paid in period N (1 by default)"},
    {"extra-effect", "WHAT", "term: the extra shortens the term (the default); payment: lowers it"},
    {"one-off", "LIST",
     "one-off extra payments as PERIOD:AMOUNT pairs split by semicolons (\"12:5000;24:5000\")"},
    {"round-cent", nullptr, "round every amount of the schedule to the cent"},
    {"rate-changes", "LIST",
     "changes of the yearly rate as PERIOD:RATE pairs split by semicolons (\"13:5%;25:6%\"), "
     "each in force from its period on"},
    {"rate-effect", "WHAT",
     "payment: the payment follows a change of rate (the default); term: the term does"},
    {"interest-only", "N", "the first N periods pay only their interest (0 by default)"},
    {"first-payment", "DATE", "the date of the first payment: the schedule shows the dates"},
    {"year-totals", nullptr,
     "the schedule as totals per calendar year of the payment dates (needs --first-payment)"},
};

// Cast by index to RateChangeEffect; "payment" at index 0 is the default.
constexpr const char* kRateEffects[] = {"payment", "term"};

// "12:5000;24:5000": the pairs of a list option, each period from 1 to `periods`.
template <class Read>
void ReadPairs(const CliArgs& a, const char* name, std::int64_t periods, Read read) {
  // An absent option leaves the caller's list untouched.
  const auto text = a.Text(name);
  if (!text) return;
  const std::string option = std::string("--") + name;
  std::size_t at = 0;
  // The loop runs while at <= size, so the piece after the last ';' is still read. When end
  // reaches the size, at becomes size + 1 and the loop stops.
  while (at <= text->size()) {
    std::size_t end = text->find(';', at);
    if (end == std::string::npos) end = text->size();
    const std::string pair = text->substr(at, end - at);
    at = end + 1;
    // Empty or blank-only pieces are skipped. So "12:5000;;24:5000;" yields two pairs, and an
    // empty option text yields none.
    if (pair.find_first_not_of(' ') == std::string::npos) continue;
    const std::size_t colon = pair.find(':');
    if (colon == std::string::npos) {
      throw CliUsageError(option, "'" + pair + "' is not PERIOD:VALUE");
    }
    // The period must lie from 1 to the periods bound. The value after the colon goes to the
    // callback unparsed, along with the option name for its error messages.
    const int period = static_cast<int>(ReadCliCount(option, pair.substr(0, colon), 1, periods));
    read(option, period, pair.substr(colon + 1));
  }
}

// The loan's and the savings plan's four ways to solve (value, payment, rate, periods): the
// option of the value solved for may not be given too.
void RefuseSolvedGiven(const CliArgs& a, int solve, const std::array<const char*, 4>& given,
                       const CliRates& rates, const std::string& solved) {
  // given is indexed by solve. A null entry (the rate) has no single option to refuse, so the rate
  // case is handled below.
  if (given[static_cast<std::size_t>(solve)])
    NotWith(a, given[static_cast<std::size_t>(solve)], solved);
  // Solving for the periods also refuses --years, since --years gives the periods as well.
  if (solve == 3) NotWith(a, "years", solved);
  // When solving for the rate, --rate and --period-rate are checked only if rates carries a
  // per-period rate.
  if (solve == 2 && rates.perPeriod) {
    NotWith(a, "rate", solved);
    NotWith(a, "period-rate", solved);
  }
}

// Narrows the Extended per-period rate to the double the loan and savings terms hold.
double RateNeeded(const CliRates& rates, const std::string& why) {
  if (!rates.perPeriod) Missing("rate", why);
  return static_cast<double>(*rates.perPeriod);
}

CliReport RunLoan(CliContext& c) {
  const CliArgs& a = c.args;
  // The solve step casts this same index to LoanSolveFor. The kLoanSolve order is therefore the
  // order the solve relies on.
  const int solve = Choice(a, "solve", kLoanSolve, 0);
  const std::string why = std::string("needed to solve for ") + kLoanSolveWhat[solve];
  const std::string solved = std::string("with --solve ") + kLoanSolve[solve];
  // 12 is the default number of periods per year.
  const CliRates rates = ReadRates(a, 12, true);
  LoanTerms t;
  t.timing = TimingOf(a, PaymentTiming::EndOfPeriod);
  // A closing balance not given is 0, a loan fully repaid.
  t.futureValue = OptionalAmount(a, "future").value_or(0);
  // A negative amount borrowed is a loan made: the page's figures do not describe it.
  const auto amount = OptionalAmount(a, "amount", false);
  const auto payment = OptionalAmount(a, "payment");
  // Periods come from --periods, or from --years times the periods per year.
  const auto periods = ReadPeriods(a, rates.perYear);
  // The array follows kLoanSolve's order: payment, amount, rate, periods.
  RefuseSolvedGiven(a, solve, {"payment", "amount", nullptr, "periods"}, rates, solved);
  // Each of the four unknowns except the solved one must be given. For example, with --solve
  // payment, the amount, the rate and the periods are all required and --payment is refused.
  if (solve != 1) t.presentValue = Need(amount, "amount", why);
  if (solve != 0) t.payment = Need(payment, "payment", why);
  if (solve != 2) t.rate = RateNeeded(rates, why);
  if (solve != 3) t.periods = Need(periods, "periods", why);

  if (const auto extra = OptionalAmount(a, "extra")) {
    // A negative extra payment is refused here as a usage error rather than passed to the
    // schedule.
    if (*extra < 0) throw CliUsageError("--extra", "an extra payment cannot be negative");
    t.extras.amount = static_cast<double>(*extra);
  }
  if (const auto every = a.Text("extra-every")) {
    // Both --extra-every and --extra-from are bounded by kMaxPeriods, not by the loan's term.
    t.extras.every = static_cast<int>(ReadCliCount("--extra-every", *every, 1, kMaxPeriods));
  }
  if (const auto from = a.Text("extra-from")) {
    t.extras.from = static_cast<int>(ReadCliCount("--extra-from", *from, 1, kMaxPeriods));
  }
  t.extras.effect = static_cast<ExtraEffect>(Choice(a, "extra-effect", kExtraEffects, 0));
  t.roundToCent = a.Has("round-cent");
  // When the periods are solved for, the term is unknown, so the pair lists and interest-only are
  // bounded by kMaxPeriods instead. With --periods 360, "400:5000" is refused.
  const std::int64_t knownPeriods = solve == 3 ? kMaxPeriods : t.periods;
  // One-off amounts are read with the same false flag as --amount.
  ReadPairs(a, "one-off", knownPeriods,
            [&](const std::string& option, int period, const std::string& value) {
              t.extras.oneOff.push_back(
                  {period, static_cast<double>(ReadCliAmount(option, value, false))});
            });
  // The one-offs are kept in period order. std::sort is not stable, so two one-offs in the same
  // period may end up in either order.
  std::sort(t.extras.oneOff.begin(), t.extras.oneOff.end(),
            [](const OneOffExtra& x, const OneOffExtra& y) { return x.period < y.period; });
  std::vector<RateChange> changes;
  ReadPairs(a, "rate-changes", knownPeriods,
            [&](const std::string& option, int period, const std::string& value) {
              RateChange change;
              change.period = period;
              change.yearlyRate = static_cast<double>(ReadCliRate(option, value));
              // Each new yearly rate is turned into a per-period rate with the same periods per
              // year and compoundings as the main rate.
              change.rate = static_cast<double>(
                  PeriodicRate(change.yearlyRate, rates.perYear, rates.compounds));
              changes.push_back(change);
            });
  try {
    // Errors from OrderedRateChanges are reported as usage errors of --rate-changes, keeping their
    // message.
    t.rates.changes = OrderedRateChanges(std::move(changes), static_cast<int>(knownPeriods));
  } catch (const Error& e) {
    throw CliUsageError("--rate-changes", e.what());
  }
  t.rates.effect = static_cast<RateChangeEffect>(Choice(a, "rate-effect", kRateEffects, 0));
  if (const auto only = a.Text("interest-only")) {
    // At most knownPeriods - 1, so at least one period repays principal. With 360 periods the
    // limit is 359.
    t.rates.interestOnly =
        static_cast<int>(ReadCliCount("--interest-only", *only, 0, knownPeriods - 1));
  }
  t.periodsPerYear = rates.perYear;
  t.firstPayment = OptionalDate(a, "first-payment");
  // Payment dates work only for the frequencies PaymentDates::Supports accepts. Asking for dates
  // with any other frequency is refused before solving.
  if (t.firstPayment && !PaymentDates::Supports(rates.perYear)) {
    throw CliUsageError("--first-payment", PaymentDates::kUnsupportedMessage);
  }
  // Year totals group by the payment dates' calendar years, so they cannot be made without a first
  // payment date.
  if (a.Has("year-totals") && !t.firstPayment)
    Missing("first-payment", "the years are those of the payment dates");

  // SolveLoan returns the whole terms with the solved field filled in, and t is replaced by them.
  t = SolveLoan(static_cast<LoanSolveFor>(solve), t);
  // Set after the solve, because with --solve rate, t.rate is only known now.
  t.rates.baseYearlyRate = static_cast<double>(rates.PerAnnum(t.rate));
  if (solve == 3) t.periods = CheckedPeriods(t.periods);
  // The derived figures are rounded to the context's decimal count.
  const LoanFigures f = LoanDerivedFigures(t, c.decimals);

  CliReport r;
  r.Money("presentValue", u"Present Value", t.presentValue);
  r.Money("payment", u"Payment", t.payment);
  r.Money("futureValue", u"Future Value", t.futureValue);
  RateFigures(r, rates, t.rate);
  r.Count("periods", u"Number of Periods", t.periods);
  r.Money("interest", u"Amount of Interest", f.interest);
  r.Percent("percentOfPresentValue", u"% of Present Value", f.interestShare);
  // The APR is worked from the yearly rate and the compoundings a year. Savings uses the periods
  // per year instead.
  r.Percent("apr", u"APR", AnnualPercentageRate(rates.PerAnnum(t.rate), rates.compounds));
  if (f.savings) {
    // As the page words it: "100.00 every 2 periods from 3 (Shorter term)".
    const LoanExtras& e = t.extras;
    String extras;
    // With an amount of 100, every 2 and from 3, this gives "100.00 every 2 periods from 3". With
    // every 1 it gives "100.00 a period from 3".
    if (e.amount > 0) {
      extras = FloatToGroupedText(e.amount, c.decimals, false);
      extras += e.every == 1
                    ? u" a period from " + IntToText(e.from)
                    : u" every " + IntToText(e.every) + u" periods from " + IntToText(e.from);
    }
    // Each one-off is appended after ", " as "5,000.00 at 12". With no level extra, the text
    // starts at the first one-off.
    for (const OneOffExtra& o : e.oneOff) {
      extras += (extras.empty() ? u"" : u", ") + FloatToGroupedText(o.amount, c.decimals, false) +
                u" at " + IntToText(o.period);
    }
    extras += e.effect == ExtraEffect::LowerPayment ? u" (Lower payment)" : u" (Shorter term)";
    r.Text("extraPayments", u"Extra Payments", extras);
    r.Money("interestSaved", u"Interest Saved", f.savings->interest);
    r.Count("periodsSaved", u"Periods Saved", f.savings->periods);
  }
  if (f.lastPayment) {
    r.Money("lastPayment", u"Last Payment", *f.lastPayment);
    // The last period is shown only when the loan ends before its term.
    if (f.endsEarly) r.Count("lastPeriod", u"Last Period", f.lastPeriod);
  }
  if (!t.rates.changes.empty()) {
    String text;
    for (const RateChange& change : t.rates.changes) {
      // The stored yearly rate is a fraction, so 0.05 is multiplied by 100 and shown with "% from"
      // and the change's period.
      text += (text.empty() ? u"" : u", ") +
              FloatToPreciseText(static_cast<Extended>(change.yearlyRate) * 100, 2, 6) +
              u"% from " + IntToText(change.period);
    }
    text += t.rates.effect == RateChangeEffect::TermFollows ? u" (Term follows)"
                                                            : u" (Payment follows the rate)";
    r.Text("rateChanges", u"Rate Changes", text);
  }
  if (t.rates.interestOnly > 0) {
    r.Count("interestOnlyPeriods", u"Interest Only Periods", t.rates.interestOnly);
  }
  if (t.firstPayment) r.Date("firstPaymentDate", u"First Payment Date", *t.firstPayment);
  if (t.roundToCent) r.notes.push_back(u"Each period rounded to the cent");
  if (f.balanceGrows) {
    r.notes.push_back(u"The payment does not cover the interest: the balance grows");
  }
  // Year totals win over the regular schedule and are built even when the context asks for no
  // schedule.
  if (a.Has("year-totals")) {
    r.schedule = LoanYearSchedule(ScheduleTermsOf(t, c.decimals));
  } else if (c.schedule) {
    r.schedule = LoanSchedule(ScheduleTermsOf(t, c.decimals));
  }
  return r;
}

// ---- savings

constexpr const char* kSavingsSolve[] = {"future", "deposit", "rate", "periods"};
// Parallel to kSavingsSolve by index, for the missing-option reason.
constexpr const char* kSavingsSolveWhat[] = {"the future value", "the deposit", "the rate",
                                             "the number of periods"};

// No --compounds here, unlike the loan.
constexpr CliOption kSavingsOptions[] = {
    {"opening", "AMOUNT", "the opening balance (present value; 0 by default)"},
    {"deposit", "AMOUNT", "the amount invested each period"},
    {"future", "AMOUNT", "the closing balance (future value)"},
    {"rate", "RATE", "the rate per year, in percent"},
    {"period-rate", "RATE", "the rate per period, instead of --rate"},
    {"per-year", "N", "periods per year (1 to 100; 12 by default)"},
    {"periods", "N", "the number of periods (1 to 100000)"},
    {"years", "Y", "the number of years, instead of --periods"},
    {"solve", "WHAT", "future (the default), deposit, rate or periods"},
    {"timing", "WHEN", "investments at the start (the default) or the end of each period"},
};

CliReport RunSavings(CliContext& c) {
  const CliArgs& a = c.args;
  const int solve = Choice(a, "solve", kSavingsSolve, 0);
  const std::string why = std::string("needed to solve for ") + kSavingsSolveWhat[solve];
  const std::string solved = std::string("with --solve ") + kSavingsSolve[solve];
  // The last argument differs from the loan's call (false here, true there).
  const CliRates rates = ReadRates(a, 12, false);
  InvestmentTerms t;
  // Savings default to deposits at the start of each period.
  t.timing = TimingOf(a, PaymentTiming::StartOfPeriod);
  // An opening balance not given is 0.
  t.presentValue = OptionalAmount(a, "opening").value_or(0);
  const auto deposit = OptionalAmount(a, "deposit");
  const auto future = OptionalAmount(a, "future");
  const auto periods = ReadPeriods(a, rates.perYear);
  // The array follows kSavingsSolve's order: future, deposit, rate, periods.
  RefuseSolvedGiven(a, solve, {"future", "deposit", nullptr, "periods"}, rates, solved);
  // The future value is required unless solved for, the deposit likewise, and so on for the rate
  // and periods.
  if (solve != 0) t.futureValue = Need(future, "future", why);
  if (solve != 1) t.investment = Need(deposit, "deposit", why);
  if (solve != 2) t.rate = RateNeeded(rates, why);
  if (solve != 3) t.periods = Need(periods, "periods", why);

  // The solved terms replace t. A solved period count is then range-checked like the loan's.
  t = SolveInvestment(static_cast<InvestmentSolveFor>(solve), t);
  if (solve == 3) t.periods = CheckedPeriods(t.periods);
  const InvestmentFigures f = InvestmentDerivedFigures(t);

  CliReport r;
  r.Money("presentValue", u"Present Value", t.presentValue);
  r.Money("investment", u"Investment", t.investment);
  r.Money("futureValue", u"Future Value", t.futureValue);
  RateFigures(r, rates, t.rate);
  r.Count("periods", u"Number of Periods", t.periods);
  r.Money("interest", u"Amount of Interest", f.interest);
  r.Percent("percentOfFutureValue", u"% of Future Value", f.interestShare);
  // The APR here compounds by the periods per year.
  r.Percent("apr", u"APR", AnnualPercentageRate(rates.PerAnnum(t.rate), rates.perYear));
  if (c.schedule) r.schedule = InvestmentSchedule(t);
  return r;
}

// ---- simple and compound

constexpr const char* kInterestSolve[] = {"future", "present", "rate", "periods"};
// Parallel to kInterestSolve by index, for the missing-option reason and the refusal messages
// below.
constexpr const char* kInterestSolveWhat[] = {"the future value", "the present value", "the rate",
                                              "the number of periods"};

// Shared by simple and compound, which differ only in the InterestKind passed to RunInterest.
constexpr CliOption kInterestOptions[] = {
    {"present", "AMOUNT", "the opening balance (present value)"},
    {"future", "AMOUNT", "the closing balance (future value)"},
    {"rate", "RATE", "the rate per year, in percent"},
    {"period-rate", "RATE", "the rate per period, instead of --rate"},
    {"per-year", "N", "periods per year (1 to 100; 12 by default)"},
    {"periods", "N", "the number of periods (1 to 100000)"},
    {"years", "Y", "the number of years, instead of --periods"},
    {"solve", "WHAT", "future (the default), present, rate or periods"},
};

// The same solve flow as RunLoan: pick the unknown, refuse its option, require the other three,
// then solve. kind chooses simple or compound.
CliReport RunInterest(CliContext& c, InterestKind kind) {
  const CliArgs& a = c.args;
  const int solve = Choice(a, "solve", kInterestSolve, 0);
  const std::string why = std::string("needed to solve for ") + kInterestSolveWhat[solve];
  const std::string solved = std::string("with --solve ") + kInterestSolve[solve];
  const CliRates rates = ReadRates(a, 12, false);
  InterestTerms t;
  const auto present = OptionalAmount(a, "present");
  const auto future = OptionalAmount(a, "future");
  const auto periods = ReadPeriods(a, rates.perYear);
  // The same refusals as RefuseSolvedGiven, over the present/future pair.
  const char* const given[] = {"future", "present", nullptr, "periods"};
  if (given[solve]) NotWith(a, given[solve], solved);
  if (solve == 3) NotWith(a, "years", solved);
  if (solve == 2 && rates.perPeriod) {
    NotWith(a, "rate", solved);
    NotWith(a, "period-rate", solved);
  }
  if (solve != 1) t.presentValue = Need(present, "present", why);
  if (solve != 0) t.futureValue = Need(future, "future", why);
  if (solve != 2) {
    if (!rates.perPeriod) Missing("rate", why);
    // The rate stays Extended here; the loan and savings terms narrow it to double.
    t.rate = *rates.perPeriod;
  }
  if (solve != 3) t.periods = Need(periods, "periods", why);

  const auto what = static_cast<InterestSolveFor>(solve);
  // The page leaves the field as it was; here there is no field to leave, so say why.
  if (!CanSolveInterest(what, t)) {
    const bool needsRate =
        what == InterestSolveFor::PresentValue || what == InterestSolveFor::Periods;
    if (needsRate && !(t.rate > 0)) {
      throw CliRefusal(std::string("Rate must be greater than 0 to solve for ") +
                       kInterestSolveWhat[solve]);
    }
    throw CliRefusal(std::string("Present Value cannot be 0 to solve for ") +
                     kInterestSolveWhat[solve]);
  }
  // The solved terms replace t, and a solved period count is checked against the field's range.
  t = SolveInterest(kind, what, t);
  if (solve == 3) t.periods = CheckedPeriods(t.periods);
  const InterestFigures f = InterestDerivedFigures(t);

  CliReport r;
  r.Money("presentValue", u"Present Value", t.presentValue);
  r.Money("futureValue", u"Future Value", t.futureValue);
  RateFigures(r, rates, t.rate);
  r.Count("periods", u"Number of Periods", t.periods);
  r.Money("interest", u"Amount of Interest", f.interest);
  // Both shares of the interest are shown: against the present value and against the future value.
  r.Percent("percentOfPresentValue", u"% of Present Value", f.presentValueShare);
  r.Percent("percentOfFutureValue", u"% of Future Value", f.futureValueShare);
  if (c.schedule) r.schedule = InterestSchedule(kind, t);
  return r;
}

CliReport RunSimple(CliContext& c) {
  return RunInterest(c, InterestKind::Simple);
}

CliReport RunCompound(CliContext& c) {
  return RunInterest(c, InterestKind::Compound);
}

// ---- depreciation

constexpr const char* kMethods[] = {"straight-line",    "declining-balance",   "sum-of-digits",
                                    "double-declining", "units-of-production", "macrs"};
// Cast by index to MacrsConvention. Index 2, mid-month, is the default only for real property.
constexpr const char* kConventions[] = {"half-year", "mid-quarter", "mid-month"};

// Options that belong to one method are refused with the others in RunDepreciation.
constexpr CliOption kDepreciationOptions[] = {
    {"method", "METHOD",
     "straight-line (the default), declining-balance, sum-of-digits, double-declining, "
     "units-of-production or macrs"},
    {"original", "AMOUNT", "the original value (purchase price)"},
    {"closing", "AMOUNT", "the closing value (scrap value); found by declining-balance"},
    {"rate", "RATE", "the depreciation rate per period, for declining-balance"},
    {"periods", "N", "the number of periods (1 to 100000)"},
    {"in-service", "MONTH",
     "the month of the first year placed in service, 1 to 12 or a date (1 by default)"},
    {"factor", "RATE",
     "double-declining: the multiple of the straight-line rate (200% by default)"},
    {"switch", nullptr, "double-declining: turn to straight line once it writes off more"},
    {"units", "LIST", "units-of-production: the units of each period, separated by ';'"},
    {"total-units", "N", "units-of-production: the units of the whole life"},
    {"class", "YEARS", "macrs: the recovery class, 3, 5, 7 (the default), 10, 15, 20, 27.5 or 39"},
    {"convention", "WHAT",
     "macrs: half-year (the default) or mid-quarter; 27.5 and 39 years are mid-month"},
};

// The month from 1 to 12, or the month of a date.
int ReadInServiceMonth(const CliArgs& a) {
  // Without --in-service the asset starts in month 1.
  const auto text = a.Text("in-service");
  if (!text) return 1;
  // Text containing '-', '/' or '.' is read as a date and only its month is kept, so "2026-07-15"
  // gives 7. Anything else must be a count from 1 to 12.
  if (text->find_first_of("-/.") != std::string::npos) {
    return DateMonth(ReadCliDate("--in-service", *text));
  }
  return static_cast<int>(ReadCliCount("--in-service", *text, 1, 12));
}

std::vector<double> ReadUnits(const std::string& text) {
  std::vector<double> units;
  std::size_t at = 0;
  // Unlike ReadPairs, no piece is skipped. Every ';'-separated piece, including an empty one, goes
  // to ReadCliAmount, and each one becomes a period.
  while (at <= text.size()) {
    std::size_t end = text.find(';', at);
    if (end == std::string::npos) end = text.size();
    units.push_back(static_cast<double>(ReadCliAmount("--units", text.substr(at, end - at))));
    at = end + 1;
  }
  return units;
}

CliReport RunDepreciation(CliContext& c) {
  const CliArgs& a = c.args;
  // The index names the method too, so kMethods must stay in DepreciationMethod's order.
  const auto method = static_cast<DepreciationMethod>(Choice(a, "method", kMethods, 0));
  const std::string name = kMethods[static_cast<int>(method)];
  const std::string why = "needed by the " + name + " method";
  const std::string with = "with the " + name + " method";
  const bool units = method == DepreciationMethod::UnitsOfProduction;
  const bool macrs = method == DepreciationMethod::Macrs;
  // "declining" means double-declining only. Plain declining balance is handled on its own below.
  const bool declining = method == DepreciationMethod::DoubleDecliningBalance;
  DepreciationTerms t;
  const auto original = OptionalAmount(a, "original");
  const auto closing = OptionalAmount(a, "closing");
  const auto rate = OptionalRate(a, "rate");
  // Every method needs the original value.
  t.originalValue = static_cast<double>(Need(original, "original", why));
  t.firstMonth = ReadInServiceMonth(a);
  // Each option group belongs to one method and is refused, via NotWith, when another method is
  // chosen.
  for (const char* option : {"factor", "switch"}) {
    if (!declining) NotWith(a, option, with);
  }
  for (const char* option : {"units", "total-units"}) {
    if (!units) NotWith(a, option, with);
  }
  for (const char* option : {"class", "convention"}) {
    if (!macrs) NotWith(a, option, with);
  }
  // Units of production counts its periods from the --units list, and macrs does not take
  // --periods, so both refuse it.
  if (units || macrs) {
    NotWith(a, "periods", with);
  } else {
    const auto periods = a.Text("periods");
    if (!periods) Missing("periods", why);
    t.periods = ReadCliCount("--periods", *periods, 1, kMaxPeriods);
  }
  // --factor can only be present here with double-declining, since other methods refused it above.
  if (const auto factor = OptionalRate(a, "factor")) t.factor = static_cast<double>(*factor);
  t.switchToStraightLine = a.Has("switch");
  if (units) {
    const auto list = a.Text("units");
    if (!list) Missing("units", why);
    t.units = ReadUnits(*list);
    // The period count is the number of unit entries, so "100;200;300" gives 3 periods.
    t.periods = static_cast<std::int64_t>(t.units.size());
    t.totalUnits = static_cast<double>(Need(OptionalAmount(a, "total-units"), "total-units", why));
  }
  if (macrs) {
    if (const auto years = a.Text("class")) {
      constexpr const char* kClasses[] = {"3", "5", "7", "10", "15", "20", "27.5", "39"};
      // ReadCliChoice's index selects from kMacrsClasses, so kClasses must list the classes in
      // that table's order. Without --class, the terms keep their own recovery years.
      t.recoveryYears = kMacrsClasses[ReadCliChoice("--class", *years, kClasses)];
    }
    // Real property (27.5 and 39 years) defaults to mid-month and must use it; the other classes
    // may not. --class 5 --convention mid-month is refused.
    const bool real = IsMacrsRealProperty(t.recoveryYears);
    t.convention =
        static_cast<MacrsConvention>(Choice(a, "convention", kConventions, real ? 2 : 0));
    if (real != (t.convention == MacrsConvention::MidMonth)) {
      throw CliUsageError("--convention", real ? "27.5 and 39 years take mid-month"
                                               : "mid-month is for 27.5 and 39 years");
    }
  }
  std::optional<Extended> shownRate;
  // Declining balance takes the rate and works out the closing value, so --closing is refused.
  if (method == DepreciationMethod::DecliningBalance) {
    NotWith(a, "closing", "with the declining-balance method, which finds it");
    if (!rate) Missing("rate", why);
    t.rate = static_cast<double>(*rate);
    t.closingValue = static_cast<double>(DecliningBalanceClosingValue(t));
    shownRate = *rate;
  } else {
    // Every other method refuses --rate. Straight line and double-declining derive their rate from
    // the terms and store it in t.rate.
    NotWith(a, "rate", with);
    if (macrs) {
      // Macrs refuses --closing, so t.closingValue is left as the terms hold it.
      NotWith(a, "closing", "with the macrs method, which writes off the whole cost");
    } else {
      t.closingValue = static_cast<double>(Need(closing, "closing", why));
    }
    if (method == DepreciationMethod::StraightLine) shownRate = StraightLineRate(t);
    if (declining) shownRate = DoubleDecliningRate(t);
    if (shownRate) t.rate = static_cast<double>(*shownRate);
  }
  // The figures are worked after the closing value and rate are settled, since declining balance
  // derives one and the others the other.
  const DepreciationFigures f = DepreciationDerivedFigures(method, t);

  CliReport r;
  r.Text("method", u"Method", FromUtf8(name));
  r.Money("originalValue", u"Original Value", t.originalValue);
  if (!macrs) r.Money("closingValue", u"Closing Value", t.closingValue);
  // shownRate may be empty (for sum-of-digits, units or macrs); the report gets the optional as it
  // is.
  if (DepreciationShowsRate(method)) r.Percent("ratePerPeriod", u"Rate Per Period", shownRate);
  if (!macrs) r.Count("periods", u"Number of Periods", t.periods);
  if (DepreciationShowsMonth(method, t)) r.Count("inService", u"Month in Service", t.firstMonth);
  if (DepreciationShowsFactor(method, t)) {
    r.Percent("factor", u"Factor", t.factor);
    r.Text("switch", u"Switch to Straight Line", t.switchToStraightLine ? u"Yes" : u"No");
  }
  if (units) {
    r.Number("totalUnits", u"Total Units", t.totalUnits);
  }
  if (macrs) {
    r.Text("recoveryClass", u"Recovery Class", MacrsClassText(t.recoveryYears));
    r.Text("convention", u"Convention", MacrsConventionText(t.convention));
  }
  r.Money("depreciation", u"Amount of Depreciation", f.amount);
  // The depreciation's share of the original value.
  r.Percent("percentOfOpeningValue", u"% of Opening Value", f.originalShare);
  if (c.schedule) r.schedule = DepreciationSchedule(method, t);
  return r;
}

// The table MoneyCommands exposes. Each entry pairs a name, its summary, usage and help text with
// its option table and run function.
constexpr CliCommand kMoneyCommands[] = {
    {"loan", "a loan repaid by level payments (Loans)",
     "--amount AMOUNT --rate RATE --periods N|--years Y [options]",
     "Solves a loan repaid by level payments: the payment (the default), the amount\n"
     "borrowed, the rate or the number of periods, from the other three and the closing\n"
     "balance, and shows the interest, its share of the amount and the APR.",
     kLoanOptions, 0, true, RunLoan},
    {"savings", "a savings plan with a deposit every period (Investments)",
     "--deposit AMOUNT --rate RATE --periods N|--years Y [options]",
     "Solves a savings plan: the future value (the default), the deposit per period, the\n"
     "rate or the number of periods, from the others and the opening balance.",
     kSavingsOptions, 0, true, RunSavings},
    {"simple", "a sum earning simple interest (Simple Interest)",
     "--present AMOUNT --rate RATE --periods N|--years Y [options]",
     "Solves a sum earning interest on the opening sum only: the future value (the default),\n"
     "the present value, the rate or the number of periods.",
     kInterestOptions, 0, true, RunSimple},
    {"compound", "a sum earning compound interest (Compound Interest)",
     "--present AMOUNT --rate RATE --periods N|--years Y [options]",
     "Solves a sum whose interest is added every period: the future value (the default), the\n"
     "present value, the rate or the number of periods.",
     kInterestOptions, 0, true, RunCompound},
    {"depreciation", "an asset written down by one of six methods (Depreciation)",
     "--original AMOUNT --closing AMOUNT --periods N [--method METHOD] [options]",
     "Writes an asset down from its original value to its closing value over a number of\n"
     "periods, and shows the depreciation and its share of the original value. Straight line\n"
     "finds the rate; declining balance takes --rate and finds the closing value. From a\n"
     "month in service after the first, the first and last years are partial. Units of\n"
     "production charges the units of each period; macrs writes off the whole cost by the\n"
     "tax schedule's recovery class and convention.",
     kDepreciationOptions, 0, true, RunDepreciation},
};

}  // namespace

// The span views the static table, so it stays valid for the whole program.
std::span<const CliCommand> MoneyCommands() {
  return kMoneyCommands;
}

}  // namespace numora
