#pragma once

#include <cstdint>
#include <vector>

#include "core/Types.h"
#include "core/finance/Currency.h"
#include "core/finance/Schedule.h"
#include "core/text/OrvKitConvert.h"

namespace numora {

// Which page's schedule a chart reads: the columns differ from page to page.
enum class ScheduleChartKind : std::uint8_t { None, Loan, Investment, Interest, Depreciation };

// Another balance drawn over the page's own: a kept scenario's.
struct ChartOverlay {
  String name;
  std::vector<Currency> balance;  // as ScheduleChart::balance
};

// What a page's chart draws, in money: the balance after every period as a line, and what each
// period (or year, or run of years) is made of as stacked bars.
struct ScheduleChart {
  // Bars never outnumber this; beyond it periods are summed per year, then years per run.
  static constexpr int kMaxBars = 120;

  String balanceName;
  std::vector<Currency> balance;  // [0] before the first period, [i] after period i
  // Loans: the date of period i's payment at [i] (none at [0]), when the schedule is dated;
  // the yearly rate in percent charged in period i at [i] ([0] as [1]), when it changes.
  std::vector<DateValue> dates;
  std::vector<double> rates;

  std::vector<String> partNames;             // one per stacked part, bottom first
  std::vector<std::vector<Currency>> parts;  // parts[part][bar]
  bool byYear = false;                       // a bar unit is a year of periodsPerYear
  int unitPeriods = 1;                       // periods in one unit (a period or a year)
  int unitsPerBar = 1;                       // units summed into one bar
  int periods = 0;
  // Drawn as lines over the balance, on the same axes.
  std::vector<ChartOverlay> overlays;

  int BarCount() const { return parts.empty() ? 0 : static_cast<int>(parts.front().size()); }
  // The periods bar `bar` sums, from 1, last one included.
  int FirstPeriod(int bar) const { return bar * unitsPerBar * unitPeriods + 1; }
  int LastPeriod(int bar) const;
  // "Period" or "Year": the bars' axis.
  String UnitName() const { return byYear ? u"Year" : u"Period"; }
  // The bar's category: "7", or "11-20" when a bar sums a run of units; thousands grouped.
  String BarLabel(int bar, const ConvertOptions& options = CurrentConvertOptions()) const;
  // What hovering shows, the amounts in the given number format.
  String BalanceTip(int index, int decimals,
                    const ConvertOptions& options = CurrentConvertOptions()) const;
  String BarTip(int bar, int decimals,
                const ConvertOptions& options = CurrentConvertOptions()) const;
};

// The chart of a page's schedule (an opening row, one row per period, a closing row). More than
// kMaxBars periods are summed per year when periodsPerYear is at least 1.
ScheduleChart ChartOfSchedule(ScheduleChartKind kind, const Schedule& schedule, int periodsPerYear);

struct ChartPoint {
  int index = 0;  // into the series
  Currency value;
};

// The balances of a schedule as ChartOfSchedule reads them, under `name`.
ChartOverlay OverlayOfSchedule(ScheduleChartKind kind, const Schedule& schedule, String name);

// The points a plot `width` pixels wide needs to show the series' shape: all of them when they
// are few, else the lowest and the highest of each pixel column in their order, the first and
// the last point kept, never more than 2 x width.
std::vector<ChartPoint> ReducePoints(const std::vector<Currency>& values, int width);

// Round tick values (1, 2 or 5 times a power of ten apart) from below `low` to above `high`,
// at most `maxTicks` of them (at least 2).
std::vector<double> NiceTicks(double low, double high, int maxTicks);

}  // namespace numora
