/*
 * Turns a page's schedule into the money series a chart draws and the text shown on hover, and
 * picks axis tick values. ChartOfSchedule finds the page kind's columns through ColumnsOf. It
 * reads one balance per row up to the last period and sums each period's parts into at most
 * kMaxBars bars, grouping periods into years when a year length is given and then units into equal
 * runs. OverlayOfSchedule keeps only the balance. BarLabel, BarTip and BalanceTip read the
 * grouping fields ChartOfSchedule sets, so they only fit a chart it built. ReducePoints thins a
 * series to what a plot width can show, and NiceTicks and DataAxisTicks space round values over a
 * range.
 */
#include "core/finance/ScheduleChart.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/dates/OrvKitDateTime.h"
#include "core/finance/AxisTicks.h"

namespace numora {

namespace {

// The raw ends of the int64 range mark a clamped amount: Money and SaturatingAdd clamp to them and
// Saturated tests for them.
constexpr std::int64_t kMaxRaw = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMinRaw = std::numeric_limits<std::int64_t>::min();

// A schedule cell as money; an amount beyond the money range sticks at its end, where the
// chart can still draw it and the tip shows the overflow mark.
Currency Money(double value) {
  // A missing number (NaN) gives a default Currency rather than a clamped one.
  if (std::isnan(value)) return Currency();
  if (BeyondMoneyRange(value)) return Currency::FromRaw(value > 0 ? kMaxRaw : kMinRaw);
  return Currency::FromValue(value);
}

bool Saturated(Currency c) {
  return c.Raw() == kMaxRaw || c.Raw() == kMinRaw;
}

Currency SaturatingAdd(Currency a, Currency b) {
  std::int64_t sum = 0;
  // Signed overflow needs both addends of one sign, so b's sign tells which end the sum passed;
  // e.g. the largest raw value plus 1 stays at the largest raw value.
  if (__builtin_add_overflow(a.Raw(), b.Raw(), &sum)) sum = b.Raw() > 0 ? kMaxRaw : kMinRaw;
  return Currency::FromRaw(sum);
}

String MoneyText(Currency c, int decimals, const ConvertOptions& options) {
  // A clamped amount's raw value is not the true amount, so it is never printed as a number.
  if (Saturated(c)) return Schedule::kOverflowMark;
  return FloatToGroupedText(c.Value(), decimals, false, options);
}

String Line(const String& name, Currency c, int decimals, const ConvertOptions& options) {
  // Each line starts with a newline, so lines append in order under a tip's heading.
  return u"\n" + name + u": " + MoneyText(c, decimals, options);
}

// A stacked part of the bars: a column of the schedule, shown positive.
struct Part {
  String name;
  // An index into the schedule's columns; -1 means the part is computed, which in ColumnsOf only
  // the loan principal uses.
  int column = 0;
  bool negated = false;  // payments are shown negative
};

// The columns of a page's schedule the chart reads; -1 for none.
struct Columns {
  int balance = -1;
  String balanceName;
  std::vector<Part> parts;
  // Loans: the principal is what the payment leaves after the interest, so that the two add
  // up to the payment to the last unit of money.
  int loanPayment = -1;
  int loanInterest = -1;
  int date = -1;  // the payment dates, when the schedule has them
  int rate = -1;  // the yearly rate in force, when it changes
};

int ColumnNamed(const Schedule& schedule, const char16_t* name) {
  const std::vector<String>& headers = schedule.Headers();
  for (std::size_t c = 0; c < headers.size(); ++c) {
    // The first header that matches exactly wins.
    if (headers[c] == name) return static_cast<int>(c);
  }
  return -1;
}

Columns ColumnsOf(ScheduleChartKind kind, const Schedule& schedule) {
  switch (kind) {
    case ScheduleChartKind::Loan: {
      // Dates and extra payments take columns of their own after the period and the payment.
      const int payment = ColumnNamed(schedule, u"Payment");
      const int interest = ColumnNamed(schedule, u"Interest");
      const int extra = ColumnNamed(schedule, u"Extra");
      // A header that is absent leaves -1; a missing Balance makes ChartOfSchedule return an empty
      // chart.
      Columns c{ColumnNamed(schedule, u"Balance"),
                u"Balance Owed",
                {{u"Principal", -1}, {u"Interest", interest}},
                payment,
                interest};
      // Extra payments are negated so they stack as a positive part above principal and interest.
      if (extra >= 0) c.parts.push_back({u"Extra", extra, true});
      c.date = ColumnNamed(schedule, u"Date");
      c.rate = ColumnNamed(schedule, u"Yearly Rate %");
      return c;
    }
    case ScheduleChartKind::Investment:
      // The other pages have fixed layouts, so these are column positions: an investment's balance
      // is column 5, deposits 1 and interest 3.
      return {5, u"Balance Saved", {{u"Deposit", 1}, {u"Interest", 3}}};
    case ScheduleChartKind::Interest:
      return {3, u"Value", {{u"Interest", 1}}};
    case ScheduleChartKind::Depreciation:
      return {1, u"Book Value", {{u"Depreciation", 2}}};
    // Default Columns has a balance of -1, which makes ChartOfSchedule return an empty chart.
    case ScheduleChartKind::None:
      break;
  }
  return {};
}

}  // namespace

int ScheduleChart::LastPeriod(int bar) const {
  // Clamped so the last, partial bar ends at the last period; e.g. yearly bars of 12 periods over
  // 30 periods give bar 2 the periods 25 to min(30, 36) = 30.
  return std::min(periods, (bar + 1) * unitsPerBar * unitPeriods);
}

String ScheduleChart::BarLabel(int bar, const ConvertOptions& options) const {
  ConvertOptions plain = options;
  // Labels are counts, so a zero never blanks and no plus sign shows, whatever the caller's format
  // says.
  plain.BlankWhenZero = plain.ShowPlusSign = false;
  const auto text = [&plain](int n) { return Int64ToGroupedText(n, false, plain); };
  const int first = bar * unitsPerBar + 1;
  if (unitsPerBar == 1) return text(first);
  // The units the periods fill, a partial last one included; e.g. 250 units in runs of 3 give bar
  // 83 first 250 and last min(250, 252) = 250, a single number.
  const int units = (periods + unitPeriods - 1) / unitPeriods;
  const int last = std::min(units, first + unitsPerBar - 1);
  if (last == first) return text(first);
  return text(first) + u"-" + text(last);
}

String ScheduleChart::BalanceTip(int index, int decimals, const ConvertOptions& options) const {
  if (index < 0 || index >= static_cast<int>(balance.size())) return String();
  String head = index == 0 ? String(u"Opening") : u"Period " + Int64ToText(index, options);
  const auto i = static_cast<std::size_t>(index);
  // dates[0] is a placeholder, so the opening heading carries no date.
  if (index > 0 && i < dates.size()) head += u", " + DateToText(dates[i]);
  String tip = head + Line(balanceName, balance[i], decimals, options);
  if (i < rates.size()) {
    tip += u"\nYearly Rate: " + FloatToGroupedText(rates[i], 2, false, options) + u"%";
  }
  return tip;
}

String ScheduleChart::BarTip(int bar, int decimals, const ConvertOptions& options) const {
  if (bar < 0 || bar >= BarCount()) return String();
  const String label = BarLabel(bar, options);
  // A hyphen marks a run, so the unit name is made plural, as in "Years 11-20".
  const bool run = label.find(u'-') != String::npos;
  String tip = UnitName() + (run ? u"s " : u" ") + label;
  Currency total;
  for (std::size_t p = 0; p < parts.size(); ++p) {
    const Currency c = parts[p][static_cast<std::size_t>(bar)];
    tip += Line(partNames[p], c, decimals, options);
    // Summed with saturation, so a total that passes the money range shows the overflow mark
    // instead of a wrapped value.
    total = SaturatingAdd(total, c);
  }
  // A single part is its own total.
  if (parts.size() > 1) tip += Line(u"Total", total, decimals, options);
  return tip;
}

ScheduleChart ChartOfSchedule(ScheduleChartKind kind, const Schedule& schedule,
                              int periodsPerYear) {
  ScheduleChart chart;
  const Columns columns = ColumnsOf(kind, schedule);
  // An unknown kind, or a schedule too narrow for the balance column, gives the empty chart: no
  // periods and no bars.
  if (columns.balance < 0 || schedule.ColumnCount() <= columns.balance) return chart;
  // Rows are the opening, one per period and a closing row, so 362 rows hold 360 periods; the
  // closing row is never read.
  const int n = std::max(0, schedule.RowCount() - 2);
  chart.periods = n;
  chart.balanceName = columns.balanceName;
  for (const Part& part : columns.parts) chart.partNames.push_back(part.name);
  // With no rows the names are still set, but balance and parts stay empty, so BarCount is 0.
  if (schedule.RowCount() == 0) return chart;

  chart.balance.reserve(static_cast<std::size_t>(n) + 1);
  for (int row = 0; row <= n; ++row)
    chart.balance.push_back(Money(schedule.Number(row, columns.balance)));
  if (columns.date >= 0) {
    chart.dates.reserve(static_cast<std::size_t>(n) + 1);
    // Dates line up with balance indexes; slot 0 holds 0 and BalanceTip never reads it.
    chart.dates.push_back(0);
    for (int row = 1; row <= n; ++row) chart.dates.push_back(schedule.Number(row, columns.date));
  }
  if (columns.rate >= 0 && n > 0) {
    chart.rates.reserve(static_cast<std::size_t>(n) + 1);
    // rates[0] repeats period 1's rate, the one in force from the opening.
    chart.rates.push_back(schedule.Number(1, columns.rate));
    for (int row = 1; row <= n; ++row) chart.rates.push_back(schedule.Number(row, columns.rate));
  }

  // Years become the unit only when periods exceed kMaxBars and a year length is given;
  // OverlayOfSchedule passes 0 and so keeps periods.
  if (n > ScheduleChart::kMaxBars && periodsPerYear >= 1) {
    chart.byYear = true;
    chart.unitPeriods = periodsPerYear;
  }
  const int units = (n + chart.unitPeriods - 1) / chart.unitPeriods;
  // Rounding up keeps bars within kMaxBars; e.g. 360 monthly periods with periodsPerYear 12 give
  // 30 yearly bars, but with periodsPerYear 0 give 360 units, 3 per bar, 120 bars.
  if (units > ScheduleChart::kMaxBars)
    chart.unitsPerBar = (units + ScheduleChart::kMaxBars - 1) / ScheduleChart::kMaxBars;
  const int periodsPerBar = chart.unitPeriods * chart.unitsPerBar;
  const int bars = (n + periodsPerBar - 1) / periodsPerBar;

  chart.parts.assign(columns.parts.size(), std::vector<Currency>(static_cast<std::size_t>(bars)));
  for (int period = 1; period <= n; ++period) {
    // Period 13 with 12 periods per bar lands in bar 1.
    const auto bar = static_cast<std::size_t>((period - 1) / periodsPerBar);
    for (std::size_t p = 0; p < columns.parts.size(); ++p) {
      const Part& part = columns.parts[p];
      Currency amount;
      if (part.column < 0) {
        // The negated payment minus the interest, each made money first so the subtraction is
        // exact in money units.
        amount = SaturatingAdd(Money(-schedule.Number(period, columns.loanPayment)),
                               -Money(schedule.Number(period, columns.loanInterest)));
      } else {
        const double v = schedule.Number(period, part.column);
        amount = Money(part.negated ? -v : v);
      }
      chart.parts[p][bar] = SaturatingAdd(chart.parts[p][bar], amount);
    }
  }
  return chart;
}

ChartOverlay OverlayOfSchedule(ScheduleChartKind kind, const Schedule& schedule, String name) {
  // Only the balance is used, so the bar grouping does not matter and 0 periods per year is
  // passed.
  ChartOverlay overlay{std::move(name), ChartOfSchedule(kind, schedule, 0).balance};
  return overlay;
}

std::vector<ChartPoint> ReducePoints(const std::vector<Currency>& values, int width) {
  const int n = static_cast<int>(values.size());
  width = std::max(width, 1);
  std::vector<ChartPoint> out;
  auto add = [&](int i) { out.push_back({i, values[static_cast<std::size_t>(i)]}); };
  // Up to two points per pixel column are kept as they are.
  if (n <= 2 * width) {
    out.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) add(i);
    return out;
  }
  // The first and the last point take one column's worth; the others share width - 1 columns.
  const int columns = width - 1;
  const std::int64_t inner = n - 2;
  out.reserve(static_cast<std::size_t>(2 * width));
  add(0);
  int i = 1;
  for (int c = 0; c < columns; ++c) {
    // Column c ends at 1 + ceil(inner (c + 1) / columns), splitting the inner points evenly; e.g.
    // 10 points at width 3 give columns 1-4 and 5-8, plus points 0 and 9, at most 6 points.
    const int end = static_cast<int>(1 + (inner * (c + 1) + columns - 1) / columns);
    if (i >= end || i >= n - 1) continue;
    int low = i, high = i;
    for (; i < std::min(end, n - 1); ++i) {
      // Strict comparisons keep the earliest index on ties, so a flat column adds one point.
      if (values[static_cast<std::size_t>(i)] < values[static_cast<std::size_t>(low)]) low = i;
      if (values[static_cast<std::size_t>(i)] > values[static_cast<std::size_t>(high)]) high = i;
    }
    // The lower index goes first, so points stay in series order.
    add(std::min(low, high));
    if (low != high) add(std::max(low, high));
  }
  add(n - 1);
  return out;
}

namespace {

// The range in order and never empty: a single value gets a tenth of itself on each side.
// False when either end is not a number.
bool OrderedRange(double& low, double& high) {
  if (!std::isfinite(low) || !std::isfinite(high)) return false;
  if (high < low) std::swap(low, high);
  if (high == low) {
    // A zero value pads by 1, since a tenth of zero is zero; e.g. 50 gives 45 to 55.
    const double pad = low == 0 ? 1 : std::fabs(low) * 0.1;
    low -= pad;
    high += pad;
  }
  return true;
}

std::vector<double> EvenTicks(double first, double step, int count) {
  std::vector<double> ticks;
  ticks.reserve(static_cast<std::size_t>(count));
  // Each tick is first + k * step, not a running sum, so rounding does not build up.
  for (int k = 0; k < count; ++k) ticks.push_back(first + k * step);
  return ticks;
}

}  // namespace

std::vector<double> NiceTicks(double low, double high, int maxTicks) {
  maxTicks = std::max(maxTicks, 2);
  if (!OrderedRange(low, high)) return {0, 1};
  // raw is the step that would fill maxTicks exactly; its decade sets the candidate steps, which
  // are tried smallest first.
  const double raw = (high - low) / (maxTicks - 1);
  const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
  static constexpr double kSteps[] = {1, 2, 5, 10, 20, 50};
  for (double s : kSteps) {
    const double step = s * magnitude;
    const double first = std::floor(low / step) * step;
    const double last = std::ceil(high / step) * step;
    const auto count = static_cast<int>(std::llround((last - first) / step)) + 1;
    // The first step that fits is taken; e.g. 0 to 95 with 5 ticks: raw 23.75, step 10 needs 11
    // ticks, 20 needs 6 and 50 needs 3, giving 0, 50, 100.
    if (count <= maxTicks) return EvenTicks(first, step, count);
  }
  // When no candidate fits, the range's own ends are the ticks.
  return {low, high};
}

std::vector<double> DataAxisTicks(double low, double high, int maxTicks) {
  maxTicks = std::max(maxTicks, 2);
  if (!OrderedRange(low, high)) return {0, 1};
  const double raw = (high - low) / (maxTicks - 1);
  // From a step finer than needed upwards: the first that fits is the tightest.
  double magnitude = std::pow(10.0, std::floor(std::log10(raw)) - 1);
  static constexpr double kSteps[] = {1, 2, 2.5, 5};
  for (int decade = 0; decade < 4; ++decade, magnitude *= 10) {
    for (double s : kSteps) {
      const double step = s * magnitude;
      // A hair of rounding in the data is no reason for a further step.
      const double lo = low / step, hi = high / step;
      // An end within a billionth of a step of a multiple rounds to that multiple, so the outer
      // ticks may lie just inside the data instead of a step beyond it.
      const double first = std::floor(lo + 1e-9 * std::max(1.0, std::fabs(lo))) * step;
      const double last = std::ceil(hi - 1e-9 * std::max(1.0, std::fabs(hi))) * step;
      const auto count = static_cast<int>(std::llround((last - first) / step)) + 1;
      // E.g. 0 to 95 with 5 ticks: every step from 1 to 20 needs more than 5 ticks and 25 needs 5,
      // giving 0, 25, 50, 75, 100.
      if (count <= maxTicks) return EvenTicks(first, step, count);
    }
  }
  return {low, high};
}

}  // namespace numora
