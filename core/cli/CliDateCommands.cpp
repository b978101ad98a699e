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
#include "core/text/OrvKitConvert.h"

namespace numora {

namespace {

// The choices in the order of the pages' radio groups, whose texts the figures show.
constexpr const char* kFrequencies[] = {"annual", "half-yearly", "quarterly"};
constexpr const char16_t* kFrequencyTexts[] = {u"Annual", u"Half Yearly", u"Quarterly"};
constexpr const char* kBases[] = {"us-360", "actual-actual", "actual-360", "actual-365",
                                  "euro-360"};
constexpr const char16_t* kBasisTexts[] = {u"US 360", u"Actual / Actual", u"Actual / 360",
                                           u"Actual / 365", u"Euro 360"};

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

CliReport RunDays(CliContext& c) {
  const CliArgs& a = c.args;
  const auto& values = a.Positionals();
  std::size_t next = 0;
  auto date = [&](const char* name) {
    if (a.Has(name)) return NeedDate(a, name, "");
    if (next < values.size()) return ReadCliDate(std::string("--") + name, values[next++]);
    Missing(name, "the days are counted between two dates");
  };
  const DateValue start = date("start");
  const DateValue end = date("end");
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
  r.Date("prior", u"Prior", PreviousCouponDate(f, m, s));
  r.Date("next", u"Next", NextCouponDate(f, m, s));
  r.Days("couponDays", u"Coupon Days", CouponPeriodDays(f, b, m, s));
  r.Days("daysPrev", u"Days Prev", DaysSincePreviousCoupon(f, b, m, s));
  r.Days("daysNext", u"Days Next", DaysToNextCoupon(f, b, m, s));
  r.Count("coupons", u"# Coupons", NumberOfCoupons(f, m, s));
  if (c.schedule) r.schedule = CouponDatesSchedule(f, b, m, s);
  return r;
}

// ---- bond

constexpr CliOption kBondOptions[] = {
    {"settlement", "DATE", "the settlement date"},
    {"maturity", "DATE", "the maturity date"},
    {"coupon", "RATE", "the coupon paid a year, in percent of the face value"},
    {"redemption", "AMOUNT", "the amount repaid at maturity per 100 of face value (100)"},
    {"frequency", "FREQ", "annual, half-yearly (the default) or quarterly"},
    {"basis", "BASIS", "us-360 (the default), actual-actual, actual-360, actual-365 or euro-360"},
    {"yield", "RATE", "the yield to maturity a year, in percent: finds the price"},
    {"price", "AMOUNT", "the clean price per 100: finds the yield"},
};

CliReport RunBond(CliContext& c) {
  const CliArgs& a = c.args;
  BondTerms t;
  t.settlement = NeedDate(a, "settlement", "the bond is priced on it");
  t.maturity = NeedDate(a, "maturity", "the bond is priced to it");
  const auto coupon = OptionalRate(a, "coupon");
  if (!coupon) Missing("coupon", "the coupons are priced from it");
  t.couponRate = static_cast<double>(*coupon);
  t.redemption = static_cast<double>(OptionalAmount(a, "redemption").value_or(100));
  const int fi = Choice(a, "frequency", kFrequencies, 1);
  const int bi = Choice(a, "basis", kBases, 0);
  t.frequency = CouponFrequencyFromCode(fi);
  t.basis = DayCountBasisFromCode(bi);
  const auto yield = OptionalRate(a, "yield");
  const auto price = OptionalAmount(a, "price");
  if (yield && price) throw CliUsageError("--price", "give --yield or --price, not both");
  if (!yield && !price) Missing("yield", "or --price: one is found from the other");
  const BondFigures f = yield ? BondFromYield(t, *yield) : BondFromPrice(t, *price);

  CliReport r;
  r.Date("settlement", u"Settlement", t.settlement);
  r.Date("maturity", u"Maturity", t.maturity);
  r.Percent("couponRate", u"Coupon Rate", t.couponRate);
  r.Number("redemption", u"Redemption", t.redemption);
  r.Text("frequency", u"Frequency", kFrequencyTexts[fi]);
  r.Text("basis", u"Basis", kBasisTexts[bi]);
  r.Percent("yield", u"Yield", f.yield);
  r.Number("cleanPrice", u"Clean Price", f.cleanPrice);
  r.Number("accruedInterest", u"Accrued Interest", f.accruedInterest);
  r.Number("dirtyPrice", u"Dirty Price", f.dirtyPrice);
  r.Number("macaulayDuration", u"Macaulay Duration", f.macaulayDuration);
  r.Number("modifiedDuration", u"Modified Duration", f.modifiedDuration);
  r.Count("couponsRemaining", u"Coupons Remaining", f.period.couponsRemaining);
  if (c.schedule) r.schedule = BondSchedule(f);
  return r;
}

// ---- cashflows and irr

// The flows of standard input, a data line each: amount[,count] or, dated, amount,date (or
// amount,count,date). Every cell is a plain number or date; the line and column of one that is
// not are named.
FlowEntry ReadFlowLines(const CliEnvironment& environment, bool dated) {
  const FormatSettings& settings = GlobalFormatSettings();
  CliDataLines lines(environment, settings);
  CliDataLine line;
  FlowEntry entry;
  std::size_t count = 0;
  const auto fail = [](std::size_t number, const String& why) {
    throw CliUsageError("standard input", "line " + std::to_string(number) + ": " + ToUtf8(why));
  };
  while (lines.Next(line)) {
    if (++count > kMaxCashFlowRows)
      throw CliUsageError("standard input", ToUtf8(TooManyCashFlowsText()));
    const std::vector<String>& f = line.fields;
    if (f.size() > 3) fail(line.number, u"more than three fields");
    const auto amount = ReadPlainNumber(f[0], settings);
    if (!amount || BeyondMoneyRange(static_cast<double>(*amount)))
      RefuseCell(line.number, 1, f[0], amount ? "an amount in the range of money" : "a number");
    std::int64_t times = 1;
    const String* countText = f.size() == 3 || (f.size() == 2 && !dated) ? &f[1] : nullptr;
    if (countText && !TrimText(*countText).empty()) {
      const auto c = ReadPlainNumber(*countText, settings);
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
    const std::size_t column = f.size();
    if (column < 2 || TrimText(f[column - 1]).empty())
      fail(line.number, u"enter the date of the flow.");
    std::optional<DateValue> date;
    try {
      date = ReadPlainDate(f[column - 1], settings);
    } catch (const Error&) {
      date.reset();
    }
    if (!date) RefuseCell(line.number, column, f[column - 1], "a date (yyyy-mm-dd)");
    if (!entry.dated.empty() && *date < entry.dated.front().date) {
      fail(line.number, u"the date " + DateToText(*date) + u" is before the first date, " +
                            DateToText(entry.dated.front().date) + u".");
    }
    entry.dated.push_back({money, *date});
  }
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

void IrrNote(CliReport& r, const RateSearch& found, bool dated, int decimals,
             const FormatSettings& settings) {
  String note = FromUtf8(found.Message());
  if (found.outcome == RateSearch::NotUnique) {
    note += u": every rate that solves these flows: " + RatesText(found.rates, decimals, settings) +
            (dated ? u" a year." : u" a period.");
  }
  if (!note.empty()) r.notes.push_back(note);
}

CliReport RunCashFlows(CliContext& c) {
  const CliArgs& a = c.args;
  const bool dated = a.Has("dated");
  CliRates rates = ReadRates(a, 1, false);
  if (!rates.perPeriod) rates.perPeriod = PeriodicRate(0.1L, rates.perYear, rates.perYear);
  const double rate = static_cast<double>(*rates.perPeriod);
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
    const Extended yearly = std::expm1(rates.perYear * std::log1p(rate));
    r.Percent("ratePerPeriod", u"Rate Per Period", rate);
    r.Percent("ratePerAnnum", u"Rate Per Annum", rates.PerAnnum(rate));
    r.Count("periodsPerYear", u"Periods Per Year", rates.perYear);
    r.Money("netPresentValue", u"Net Present Value",
            Currency::FromValue(XNPV(static_cast<double>(yearly), entry.dated)).Value());
    found = XIRR(entry.dated);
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
  r.PercentList("irrPerPeriod", u"IRR Per Period",
                std::vector<Extended>(found.rates.begin(), found.rates.end()));
  IrrNote(r, found, false, c.decimals, c.environment.settings);
  return r;
}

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
     "and the durations.",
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
