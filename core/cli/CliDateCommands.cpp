// The subcommands of the date and bond pages and of the cash flows: days, coupons, bond,
// cashflows and irr.
#include <cmath>

#include "core/calculator/OrvKitCalcEngine.h"
#include "core/calculator/OrvKitExpressions.h"
#include "core/cli/CliCommand.h"
#include "core/cli/CliInput.h"
#include "core/dates/OrvKitDateTime.h"
#include "core/finance/BondCalc.h"
#include "core/finance/CashFlowEntry.h"
#include "core/finance/CashFlows.h"
#include "core/finance/CouponSchedule.h"
#include "core/finance/Currency.h"
#include "core/finance/OrvKitCouponDates.h"
#include "core/finance/PageFigures.h"
#include "core/finance/Securities.h"
#include "core/text/OrvKitConvert.h"

namespace numora {

namespace {

// The choices in the order of the pages' radio groups, whose texts the figures show.
constexpr const char* kFrequencies[] = {"annual", "half-yearly", "quarterly"};
// Indexed by the same code that Choice returns for kFrequencies, and that code also goes to
// CouponFrequencyFromCode, so this array and kFrequencies must keep the same order and length.
constexpr const char16_t* kFrequencyTexts[] = {u"Annual", u"Half Yearly", u"Quarterly"};
// Choice returns a position in this list; DayCountBasisFromCode turns it into the basis and
// kBasisTexts into its label, so reordering one list without the other mislabels the report.
constexpr const char* kBases[] = {"us-360", "actual-actual", "actual-360", "actual-365",
                                  "euro-360"};
constexpr const char16_t* kBasisTexts[] = {u"US 360", u"Actual / Actual", u"Actual / 360",
                                           u"Actual / 365", u"Euro 360"};

// Returns the option's date or ends in Missing, which does not return, with `why` as the reason;
// RunDays passes an empty reason because it calls this only when the option is present.
DateValue NeedDate(const CliArgs& args, const char* name, const std::string& why) {
  const auto date = OptionalDate(args, name);
  if (!date) Missing(name, why);
  return *date;
}

// ---- days

constexpr CliOption kDaysOptions[] = {
    {"start", "DATE", "the first date (or the first value without an option)"},
    {"end", "DATE", "the second date (or the second value without an option)"},
};

// Each date comes from its option when given, otherwise from the next unused positional, so `days
// 2024-01-01 --end 2024-03-01` takes the start from the first value and the end from --end, and no
// value is left over.
CliReport RunDays(CliContext& c) {
  const CliArgs& a = c.args;
  const auto& values = a.Positionals();
  std::size_t next = 0;
  // Every path either returns a date or ends in Missing, which is [[noreturn]], so the lambda
  // needs no return after it.
  auto date = [&](const char* name) {
    if (a.Has(name)) return NeedDate(a, name, "");
    if (next < values.size()) return ReadCliDate(std::string("--") + name, values[next++]);
    Missing(name, "the days are counted between two dates");
  };
  const DateValue start = date("start");
  const DateValue end = date("end");
  // A value still unread after both dates is refused; for example, two values plus --start leave
  // the second value unused.
  if (next < values.size()) throw CliUsageError("'" + values[next] + "'", "one date too many");

  CliReport r;
  r.Date("startDate", u"Start Date", start);
  r.Date("endDate", u"End Date", end);
  r.Count("daysApart", u"Days Apart", DaysBetween(end, start));
  r.Count("daysApart360US", u"Days Apart 360/US", Days360(Days360Rule::US, end, start));
  r.Count("daysApart360Euro", u"Days Apart 360/Euro", Days360(Days360Rule::European, end, start));
  return r;
}

// ---- coupons

constexpr CliOption kCouponOptions[] = {
    {"settlement", "DATE", "the settlement date"},
    {"maturity", "DATE", "the maturity date"},
    {"frequency", "FREQ", "annual, half-yearly or quarterly (the default)"},
    {"basis", "BASIS", "us-360, actual-actual (the default), actual-360, actual-365 or euro-360"},
};

// Settlement and maturity are required; frequency defaults to code 2 (quarterly) and basis to code
// 1 (actual-actual), as the option help says. The bond page uses other defaults.
CliReport RunCoupons(CliContext& c) {
  const CliArgs& a = c.args;
  const DateValue s = NeedDate(a, "settlement", "the coupons are found around it");
  const DateValue m = NeedDate(a, "maturity", "the coupons are counted back from it");
  const int fi = Choice(a, "frequency", kFrequencies, 2);
  const int bi = Choice(a, "basis", kBases, 1);
  const CouponFrequency f = CouponFrequencyFromCode(fi);
  const DayCountBasis b = DayCountBasisFromCode(bi);

  CliReport r;
  r.Date("settlement", u"Settlement", s);
  r.Date("maturity", u"Maturity", m);
  r.Text("frequency", u"Frequency", kFrequencyTexts[fi]);
  r.Text("basis", u"Basis", kBasisTexts[bi]);
  // Every coupon function takes maturity before settlement, because the coupon dates are counted
  // back from maturity.
  r.Date("prior", u"Prior", PreviousCouponDate(f, m, s));
  r.Date("next", u"Next", NextCouponDate(f, m, s));
  r.Days("couponDays", u"Coupon Days", CouponPeriodDays(f, b, m, s));
  r.Days("daysPrev", u"Days Prev", DaysSincePreviousCoupon(f, b, m, s));
  r.Days("daysNext", u"Days Next", DaysToNextCoupon(f, b, m, s));
  r.Count("coupons", u"# Coupons", NumberOfCoupons(f, m, s));
  // The dated list is built only when the common --schedule option asked for it; the table marks
  // coupons with hasSchedule.
  if (c.schedule) r.schedule = CouponDatesSchedule(f, b, m, s);
  return r;
}

// ---- bond

constexpr CliOption kBondOptions[] = {
    {"security", "KIND",
     "coupon (the default), odd-first, odd-last, callable, zero, tbill, discount, invested or "
     "at-maturity"},
    {"settlement", "DATE", "the settlement date"},
    {"maturity", "DATE", "the maturity date"},
    {"coupon", "RATE",
     "the coupon paid a year, in percent of the face value (at-maturity: the interest rate)"},
    {"redemption", "AMOUNT", "the amount repaid at maturity per 100 of face value (100)"},
    {"frequency", "FREQ", "annual, half-yearly (the default) or quarterly"},
    {"basis", "BASIS", "us-360 (the default), actual-actual, actual-360, actual-365 or euro-360"},
    {"issue", "DATE", "the issue date (odd-first, at-maturity)"},
    {"first-coupon", "DATE", "the first coupon date (odd-first)"},
    {"last-coupon", "DATE", "the last regular coupon date (odd-last)"},
    {"calls", "CALLS",
     "the call dates and prices, DATE=PRICE, several separated by ';' (callable)"},
    {"yield", "RATE", "the yield a year, in percent: finds the price"},
    {"price", "AMOUNT", "the clean price per 100: finds the yield (or discount)"},
    {"discount", "RATE", "the discount rate a year, in percent (tbill, discount, invested)"},
    {"investment", "AMOUNT", "the amount invested (invested)"},
    {"received", "AMOUNT", "the amount received at maturity (invested): finds the discount"},
};

constexpr const char* kSecurities[] = {"coupon", "odd-first", "odd-last", "callable",   "zero",
                                       "tbill",  "discount",  "invested", "at-maturity"};
constexpr const char16_t* kSecurityTexts[] = {
    u"Coupon Bond",       u"Odd First Coupon", u"Odd Last Coupon",
    u"Callable Bond",     u"Zero Coupon",      u"Treasury Bill",
    u"Discount Security", u"Fully Invested",   u"Interest at Maturity"};

// Splits on ';', trims blanks around each side of the first '=', and reads DATE=PRICE. For
// "2030-01-15=102; 2031-01-15=101" this gives two calls. Empty pieces from ";;" or a trailing ';'
// are skipped, but text with no call at all is refused.
std::vector<BondCall> ReadCalls(const std::string& text) {
  std::vector<BondCall> calls;
  std::size_t at = 0;
  // The `<=` lets the piece after the last ';' (or the whole text when there is no ';') be read;
  // after a trailing ';', `at` passes the size and the loop ends.
  while (at <= text.size()) {
    // find returns npos when no ';' follows; min turns that into the text's size, so the last
    // piece runs to the end.
    const std::size_t end = std::min(text.find(';', at), text.size());
    const std::string entry = text.substr(at, end - at);
    at = end + 1;
    if (entry.find_first_not_of(' ') == std::string::npos) continue;
    const std::size_t eq = entry.find('=');
    if (eq == std::string::npos)
      throw CliUsageError("--calls", "'" + entry + "' is not DATE=PRICE");
    const auto trimmed = [](const std::string& t) {
      const std::size_t a = t.find_first_not_of(' ');
      return a == std::string::npos ? std::string() : t.substr(a, t.find_last_not_of(' ') - a + 1);
    };
    calls.push_back({ReadCliDate("--calls", trimmed(entry.substr(0, eq))),
                     ReadCliAmount("--calls", trimmed(entry.substr(eq + 1)))});
  }
  if (calls.empty()) throw CliUsageError("--calls", "no call given");
  return calls;
}

// The input that the price or the amount received is found from, or that is found from them.
void ReadSolve(const CliArgs& a, const SecurityUses& uses, SecurityInputs& in) {
  const char* rate = uses.discount ? "discount" : "yield";
  const char* price = uses.invested ? "received" : "price";
  NotWith(a, uses.discount ? "yield" : "discount", "for this security");
  NotWith(a, uses.invested ? "price" : "received", "for this security");
  const auto r = OptionalRate(a, rate);
  const auto p = OptionalAmount(a, price);
  if (r && p)
    throw CliUsageError(std::string("--") + price,
                        std::string("give --") + rate + " or --" + price + ", not both");
  if (!r && !p) Missing(rate, std::string("or --") + price + ": one is found from the other");
  in.fromPrice = p.has_value();
  // The side that is not given is set to 0. The price goes into both price and received, so
  // whichever one the kind reads holds the value.
  in.rate = r.value_or(0);
  in.price = in.received = p.value_or(0);
}

// UsesOf(kind) decides for each input whether it is required or refused: an unused option that is
// still given fails through NotWith rather than being ignored. The defaults are security code 0
// (coupon), frequency 1 (half-yearly), basis 0 (us-360) and redemption 100.
CliReport RunBond(CliContext& c) {
  const CliArgs& a = c.args;
  const int ki = Choice(a, "security", kSecurities, 0);
  SecurityInputs in;
  in.kind = SecurityKindFromCode(ki);
  const SecurityUses uses = UsesOf(in.kind);
  const std::string notFor = std::string("for --security ") + kSecurities[ki];
  BondTerms& t = in.bond;
  t.settlement = NeedDate(a, "settlement", "the security is priced on it");
  t.maturity = NeedDate(a, "maturity", "the security is priced to it");
  // For an unused date, the option is refused if given and the field is set to 0.
  const auto needDate = [&](bool used, const char* name, const char* why) -> DateValue {
    if (!used) {
      NotWith(a, name, notFor);
      return 0;
    }
    return NeedDate(a, name, why);
  };
  in.issue = needDate(uses.issue, "issue", "interest runs from it");
  in.firstCoupon = needDate(uses.firstCoupon, "first-coupon", "the odd period ends on it");
  in.lastCoupon = needDate(uses.lastCoupon, "last-coupon", "the odd period starts on it");
  if (uses.coupon) {
    const auto coupon = OptionalRate(a, "coupon");
    if (!coupon) Missing("coupon", "the interest is priced from it");
    t.couponRate = static_cast<double>(*coupon);
  } else {
    NotWith(a, "coupon", notFor);
  }
  if (!uses.redemption) NotWith(a, "redemption", notFor);
  // Read even when the kind does not use it; NotWith has already refused a given --redemption, so
  // the field then holds the default of 100.
  t.redemption = static_cast<double>(OptionalAmount(a, "redemption").value_or(100));
  if (!uses.frequency) NotWith(a, "frequency", notFor);
  // Frequency and basis are always chosen, falling back to their defaults, so the terms are set
  // even for kinds that report neither.
  const int fi = Choice(a, "frequency", kFrequencies, 1);
  if (!uses.basis) NotWith(a, "basis", notFor);
  const int bi = Choice(a, "basis", kBases, 0);
  t.frequency = CouponFrequencyFromCode(fi);
  t.basis = DayCountBasisFromCode(bi);
  if (uses.calls) {
    const auto calls = a.Text("calls");
    if (!calls) Missing("calls", "the yields to call are found for them");
    in.calls = ReadCalls(*calls);
  } else {
    NotWith(a, "calls", notFor);
  }
  if (uses.invested) {
    const auto investment = OptionalAmount(a, "investment");
    if (!investment) Missing("investment", "the amount received is found for it");
    in.investment = *investment;
  } else {
    NotWith(a, "investment", notFor);
  }
  // The rate or price that is solved for is read last, after all the terms, and SolveSecurity then
  // fills in the figures.
  ReadSolve(a, uses, in);
  const SecurityFigures f = SolveSecurity(in);

  CliReport r;
  // The security line appears only for kinds other than the default coupon bond.
  if (in.kind != SecurityKind::CouponBond) r.Text("security", u"Security", kSecurityTexts[ki]);
  r.Date("settlement", u"Settlement", t.settlement);
  r.Date("maturity", u"Maturity", t.maturity);
  if (uses.issue) r.Date("issue", u"Issue", in.issue);
  if (uses.firstCoupon) r.Date("firstCoupon", u"First Coupon", in.firstCoupon);
  if (uses.lastCoupon) r.Date("lastCoupon", u"Last Coupon", in.lastCoupon);
  if (uses.coupon) r.Percent("couponRate", u"Coupon Rate", t.couponRate);
  if (uses.redemption) r.Number("redemption", u"Redemption", t.redemption);
  if (uses.frequency) r.Text("frequency", u"Frequency", kFrequencyTexts[fi]);
  if (uses.basis) r.Text("basis", u"Basis", kBasisTexts[bi]);
  // The invested kind reports its investment, discount, amount received and interest rate, then
  // returns before the price and yield lines.
  if (uses.invested) {
    r.Money("investment", u"Investment", in.investment);
    r.Percent("discountRate", u"Discount Rate", f.discountRate);
    r.Money("amountReceived", u"Amount Received", f.received);
    r.Percent("interestRate", u"Interest Rate", f.interestRate);
    return r;
  }
  if (uses.discount) r.Percent("discountRate", u"Discount Rate", f.discountRate);
  // A Treasury bill shows no yield line; it shows its bond-equivalent and money-market yields
  // after the price instead.
  if (in.kind != SecurityKind::TreasuryBill) r.Percent("yield", u"Yield", f.yield);
  r.Number("cleanPrice", u"Clean Price", f.price);
  if (in.kind == SecurityKind::TreasuryBill) {
    r.Percent("bondEquivalentYield", u"Bond Equivalent Yield", f.bondEquivalentYield);
    r.Percent("moneyMarketYield", u"Money Market Yield", f.moneyMarketYield);
  }
  // Accrued interest and the dirty price appear only when f.accruedInterest tests true. The
  // durations and the coupon count appear only under f.macaulayDuration, and the count is
  // dereferenced only inside that test.
  if (f.accruedInterest) {
    r.Number("accruedInterest", u"Accrued Interest", f.accruedInterest);
    r.Number("dirtyPrice", u"Dirty Price", f.dirtyPrice);
  }
  if (f.macaulayDuration) {
    r.Number("macaulayDuration", u"Macaulay Duration", f.macaulayDuration);
    r.Number("modifiedDuration", u"Modified Duration", f.modifiedDuration);
    r.Count("couponsRemaining", u"Coupons Remaining", *f.couponsRemaining);
  }
  if (f.yieldToWorst) {
    r.Percent("yieldToCall", u"Yield to Call", f.yieldToCall);
    r.Percent("yieldToWorst", u"Yield to Worst", f.yieldToWorst);
    r.Date("worstDate", u"Worst Date", *f.worstDate);
  }
  // A schedule needs both --schedule and a bond in the figures.
  if (c.schedule && f.bond) r.schedule = BondSchedule(*f.bond);
  return r;
}

// ---- cashflows and irr

// The flows of standard input, a data line each: amount[,count] or, dated, amount,date (or
// amount,count,date). Every cell is a plain number or date; the line and column of one that is
// not are named.
FlowEntry ReadFlowLines(const CliEnvironment& environment, bool dated) {
  // Numbers and dates in the cells are read with the global format settings.
  const FormatSettings& settings = GlobalFormatSettings();
  CliDataLines lines(environment, settings);
  CliDataLine line;
  FlowEntry entry;
  // Counts data lines, heading and blank lines excluded. The limit is checked before a line is
  // parsed, so input over kMaxCashFlowRows fails at the first extra line.
  std::size_t count = 0;
  const auto fail = [](std::size_t number, const String& why) {
    throw CliUsageError("standard input", "line " + std::to_string(number) + ": " + ToUtf8(why));
  };
  while (lines.Next(line)) {
    if (++count > kMaxCashFlowRows)
      throw CliUsageError("standard input", ToUtf8(TooManyCashFlowsText()));
    const std::vector<String>& f = line.fields;
    // f[0] always exists, because SplitDataLine returns at least one field for any line.
    if (f.size() > 3) fail(line.number, u"more than three fields");
    const auto amount = ReadPlainNumber(f[0], settings);
    // The refusal says "a number" when the cell does not parse and "an amount in the range of
    // money" when it parses but is out of range.
    if (!amount || BeyondMoneyRange(static_cast<double>(*amount)))
      RefuseCell(line.number, 1, f[0], amount ? "an amount in the range of money" : "a number");
    std::int64_t times = 1;
    // The count is the second field when there are three fields, or two fields without --dated.
    // With --dated and two fields, the second field is the date: "-1000,3" is three flows of
    // -1000, while dated "-1000,2024-01-01" is one flow on that day.
    const String* countText = f.size() == 3 || (f.size() == 2 && !dated) ? &f[1] : nullptr;
    // An empty count cell leaves the count at 1.
    if (countText && !TrimText(*countText).empty()) {
      const auto c = ReadPlainNumber(*countText, settings);
      // The count must be a whole number from 1 to kMaxFlowCount; fractions such as 2.5 are
      // refused.
      if (!c || *c != std::floor(*c) || *c < 1 || *c > kMaxFlowCount)
        RefuseCell(line.number, 2, *countText, "a whole number from 1 to 9,999");
      times = static_cast<std::int64_t>(*c);
    }
    const Currency money = Currency::FromValue(*amount);
    if (!dated) {
      entry.flows.push_back({money, times});
      continue;
    }
    if (times != 1) fail(line.number, u"a dated flow has a count of 1; give each flow its date.");
    // The date is always the last field, so its 1-based column is the number of fields.
    const std::size_t column = f.size();
    if (column < 2 || TrimText(f[column - 1]).empty())
      fail(line.number, u"enter the date of the flow.");
    std::optional<DateValue> date;
    // ReadPlainDate throws for a yyyy-mm-dd with an impossible day and returns none for other
    // shapes; catching the throw gives both cases the same cell refusal.
    try {
      date = ReadPlainDate(f[column - 1], settings);
    } catch (const Error&) {
      date.reset();
    }
    if (!date) RefuseCell(line.number, column, f[column - 1], "a date (yyyy-mm-dd)");
    // Only the first dated flow bounds the others. After 2024-01-01 and 2024-06-01, a later
    // 2024-03-01 is accepted, but 2023-12-31 is refused.
    if (!entry.dated.empty() && *date < entry.dated.front().date) {
      fail(line.number, u"the date " + DateToText(*date) + u" is before the first date, " +
                            DateToText(entry.dated.front().date) + u".");
    }
    entry.dated.push_back({money, *date});
  }
  // Input that is empty, or holds only a heading and blank lines, has no flows and is refused.
  if (entry.flows.empty() && entry.dated.empty())
    throw CliUsageError("standard input", "There are no cash flows: enter at least one amount.");
  return entry;
}

constexpr CliOption kCashFlowOptions[] = {
    {"rate", "RATE", "the rate per year, in percent (10% by default)"},
    {"period-rate", "RATE", "the rate per period, instead of --rate"},
    {"per-year", "N", "periods per year (1 to 100; 1 by default)"},
    {"finance-rate", "RATE", "the rate per period paid on the outflows, for the MIRR (10%)"},
    {"reinvest-rate", "RATE", "the rate per period earned on the inflows, for the MIRR (10%)"},
    {"dated", nullptr, "each flow has its date (amount, date); rates are a year"},
};

// The rates are fractions: each is multiplied by 100, written at `decimals` places with the
// settings' separators, and followed by " %"; the entries are joined by ", ".
String RatesText(const std::vector<double>& rates, int decimals, const FormatSettings& settings) {
  ConvertOptions o;
  o.DecimalSeparator = settings.DecimalSeparator;
  o.ThousandSeparator = settings.ThousandSeparator;
  String text;
  for (std::size_t i = 0; i < rates.size(); ++i) {
    if (i > 0) text += u", ";
    text += FloatToGroupedText(static_cast<Extended>(rates[i]) * 100, decimals, false, o) + u" %";
  }
  return text;
}

// Adds the search's message as a note. When several rates solve the flows, it appends all of them,
// labeled a year for dated flows and a period otherwise. No note is added when the message is
// empty and there is no rate list.
void IrrNote(CliReport& r, const RateSearch& found, bool dated, int decimals,
             const FormatSettings& settings) {
  String note = FromUtf8(found.Message());
  if (found.outcome == RateSearch::NotUnique) {
    note += u": every rate that solves these flows: " + RatesText(found.rates, decimals, settings) +
            (dated ? u" a year." : u" a period.");
  }
  if (!note.empty()) r.notes.push_back(note);
}

// All options are read before standard input, so a usage error is reported before any flows are
// read. Rates default to one period a year without compounding; with no rate given, the rate per
// period comes from 10% a year.
CliReport RunCashFlows(CliContext& c) {
  const CliArgs& a = c.args;
  const bool dated = a.Has("dated");
  CliRates rates = ReadRates(a, 1, false);
  if (!rates.perPeriod) rates.perPeriod = PeriodicRate(0.1L, rates.perYear, rates.perYear);
  const double rate = static_cast<double>(*rates.perPeriod);
  // Both MIRR rates are read first; with --dated, NotWith then refuses them if they were given.
  const Extended finance = OptionalRate(a, "finance-rate").value_or(0.1L);
  const Extended reinvest = OptionalRate(a, "reinvest-rate").value_or(0.1L);
  if (dated) {
    NotWith(a, "finance-rate", "with --dated");
    NotWith(a, "reinvest-rate", "with --dated");
  }

  const FlowEntry entry = ReadFlowLines(c.environment, dated);

  CliReport r;
  RateSearch found;
  const FormatSettings& settings = c.environment.settings;
  if (dated) {
    // Turns the rate per period into a yearly rate, (1+rate)^perYear - 1, using expm1 and log1p to
    // keep precision for small rates: 1% a period at 12 a year gives about 12.6825% a year, which
    // is what XNPV takes.
    const Extended yearly = std::expm1(rates.perYear * std::log1p(rate));
    r.Percent("ratePerPeriod", u"Rate Per Period", rate);
    r.Percent("ratePerAnnum", u"Rate Per Annum", rates.PerAnnum(rate));
    r.Count("periodsPerYear", u"Periods Per Year", rates.perYear);
    r.Money("netPresentValue", u"Net Present Value",
            Currency::FromValue(XNPV(static_cast<double>(yearly), entry.dated)).Value());
    found = XIRR(entry.dated);
    // The IRR is filled in only when the search found exactly one rate; otherwise the line is left
    // without a value, and IrrNote explains why.
    r.Percent("irrPerAnnum", u"IRR Per Annum",
              found.outcome == RateSearch::Unique ? std::optional<Extended>(found.rates[0])
                                                  : std::nullopt);
  } else {
    const std::vector<CashFlow>& flows = entry.flows;
    r.Percent("ratePerPeriod", u"Rate Per Period", rate);
    r.Percent("ratePerAnnum", u"Rate Per Annum", rates.PerAnnum(rate));
    r.Count("periodsPerYear", u"Periods Per Year", rates.perYear);
    r.Percent("financeRate", u"Finance Rate", finance);
    r.Percent("reinvestmentRate", u"Reinvestment Rate", reinvest);
    r.Money("netPresentValue", u"Net Present Value", Currency::FromValue(NPV(rate, flows)).Value());
    found = IRR(flows);
    const bool unique = found.outcome == RateSearch::Unique;
    r.Percent("irrPerPeriod", u"IRR Per Period",
              unique ? std::optional<Extended>(found.rates[0]) : std::nullopt);
    r.Percent("irrPerAnnum", u"IRR Per Annum",
              unique ? std::optional<Extended>(rates.PerAnnum(found.rates[0])) : std::nullopt);
    r.Percent("modifiedIrr", u"Modified IRR",
              MIRR(flows, static_cast<double>(finance), static_cast<double>(reinvest)));
    r.Number("paybackPeriods", u"Payback Periods", PaybackPeriod(flows));
    r.Number("discountedPayback", u"Discounted Payback", DiscountedPaybackPeriod(flows, rate));
    r.Number("profitabilityIndex", u"Profitability Index", ProfitabilityIndex(flows, rate));
  }
  IrrNote(r, found, dated, c.decimals, settings);
  return r;
}

// Each positional amount is one flow a period after the previous one, with count 1. If the search
// finds no sign change or no root, the calculation is refused with exit 1; otherwise every rate
// found is listed.
CliReport RunIrr(CliContext& c) {
  std::vector<CashFlow> flows;
  for (const std::string& value : c.args.Positionals()) {
    const Extended amount = ReadCliAmount("", value);
    flows.push_back({Currency::FromValue(amount), 1});
  }
  if (flows.empty()) throw CliUsageError("", "no cash flows: give the amounts, the first now");
  const RateSearch found = IRR(flows);
  if (found.outcome == RateSearch::NoSignChange || found.outcome == RateSearch::NoRoot) {
    throw CliRefusal(found.Message());
  }
  CliReport r;
  // The list holds every rate the search returned, so several rates appear when the solution is
  // not unique.
  r.PercentList("irrPerPeriod", u"IRR Per Period",
                std::vector<Extended>(found.rates.begin(), found.rates.end()));
  IrrNote(r, found, false, c.decimals, c.environment.settings);
  return r;
}

// Each entry lists the name, summary, synopsis, description, its own options, the most positionals
// allowed, whether --schedule applies, and the runner. Days takes two positionals and irr takes up
// to kMaxCashFlowRows amounts.
constexpr CliCommand kDateCommands[] = {
    {"days", "days between two dates, by the calendar and 30/360 (Days Apart)",
     "START END [options]",
     "Counts the days from START to END three ways: by the calendar, by the US 30/360 rule and\n"
     "by the European 30/360 rule; negative when END is before START.",
     kDaysOptions, 2, false, RunDays},
    {"coupons", "a bond's coupon dates around a settlement date (Coupon Dates)",
     "--settlement DATE --maturity DATE [options]",
     "Finds the coupon dates before and after the settlement date, the days of the coupon\n"
     "period, since the prior coupon and to the next, and the coupons still to come.",
     kCouponOptions, 0, true, RunCoupons},
    {"bond", "a bond's price from its yield or yield from price (Bonds)",
     "--settlement DATE --maturity DATE --coupon RATE (--yield RATE | --price AMOUNT) [options]",
     "Prices a bond paying fixed coupons per 100 of face value from its yield (--yield), or\n"
     "finds the yield of a clean price (--price), with the accrued interest, the dirty price\n"
     "and the durations. --security chooses another kind: a bond with an odd first or last\n"
     "coupon period, a callable bond (yields to call and to worst), a zero-coupon bond, a\n"
     "Treasury bill or a discount security (--discount or --price), a fully invested security\n"
     "(--investment with --discount or --received), or one paying interest at maturity.",
     kBondOptions, 0, true, RunBond},
    {"cashflows", "net present value and rates of return of flows (Cash Flows)",
     "[options] < FLOWS",
     "Reads one cash flow a line from standard input: the amount (outflows negative), then\n"
     "the count of equal flows (1 when left out) or, with --dated, the date. The fields are\n"
     "separated by tabs, semicolons, commas (unless the comma is the decimal separator) or\n"
     "blanks; a first line without digits is a heading, and blank lines are skipped. Every\n"
     "field is a plain number or a date (yyyy-mm-dd or the regional short date): no\n"
     "arithmetic. At most 1,000,000 flows. Shows the net present value, the\n"
     "IRR, the modified IRR, the payback periods and the profitability index.",
     kCashFlowOptions, 0, false, RunCashFlows},
    {"irr",
     "the internal rate of return of flows one period apart",
     "AMOUNT... [options]",
     "Finds every rate per period at which the flows, the first now and each next one a period\n"
     "later, have a present value of zero.",
     {},
     kMaxCashFlowRows,
     false,
     RunIrr},
};

}  // namespace

std::span<const CliCommand> DateCommands() {
  return kDateCommands;
}

}  // namespace numora
