/*
 * Builds a side-by-side table of loan or investment scenarios and a one-line log summary of it.
 * CompareScenarios solves each scenario once and lays out the rows from RowsOf: input rows first,
 * then figure rows, which are flagged so that unsolved scenarios leave them blank. It then appends
 * each scenario's differences from the first scenario and a row marking the cheapest. Each row
 * carries a fill callback that writes one scenario's cell, and Guard shows the kept text for
 * inputs that cannot be read. ComparisonLogLine reads the figures and cheapest flags that
 * CompareScenarios left, index by index with the scenarios.
 */
#include "core/finance/ScenarioCompare.h"

#include <algorithm>
#include <functional>
#include <string>

#include "core/dates/OrvKitDateTime.h"
#include "core/finance/Currency.h"
#include "core/text/FieldText.h"
#include "core/text/OrvKitConvert.h"

namespace numora {

namespace key = scenario_key;

namespace {

// Rates keep the digits they need, up to six decimals, as the printed page gives them.
constexpr int kRateDecimals = 6;

String PercentText(Extended percent, int decimals) {
  // Passes the page's decimals and, as the second count, never fewer than kRateDecimals; the
  // percent sign follows the number.
  return FloatToPreciseText(percent, decimals, std::max(decimals, kRateDecimals)) + u"%";
}

String MoneyText(Extended value, int decimals) {
  // An amount outside the money range shows the overflow mark instead of a number; the test is
  // made on the value narrowed to double.
  if (BeyondMoneyRange(static_cast<double>(value))) return Schedule::kOverflowMark;
  return FloatToGroupedText(value, decimals, false);
}

String OneOffText(const ScenarioInputs& in, int decimals) {
  // Read by the same rules as the solve; a text that cannot be read shows as it is kept.
  String shown;
  // Each pair becomes its amount, then "at", then its period, joined by commas; a failure anywhere
  // abandons the whole list.
  try {
    for (const auto& [period, amount] : ScenarioPairs(in, key::kOneOff)) {
      if (!shown.empty()) shown += u", ";
      shown += MoneyText(amount, decimals) + u" at " + Int64ToText(period);
    }
  } catch (const std::exception&) {
    // Showing the raw text rather than a partial list keeps the cell matching what was typed.
    return in.Text(key::kOneOff);
  }
  return shown;
}

bool HasRatesOrDates(const ScenarioInputs& in) {
  // An interest-only count or first-payment date of "0" counts as unset, as does an empty field;
  // any rate-change text counts, whether readable or not.
  return !in.Text(key::kRateChanges).empty() ||
         (!in.Text(key::kInterestOnly).empty() && in.Text(key::kInterestOnly) != u"0") ||
         (!in.Text(key::kFirstPayment).empty() && in.Text(key::kFirstPayment) != u"0");
}

// "7.50% from 25, 8.00% from 49", or the kept text when it cannot be read.
String RateChangesText(const ScenarioInputs& in, int decimals) {
  String shown;
  try {
    for (const auto& [period, yearly] : ScenarioPairs(in, key::kRateChanges)) {
      if (!shown.empty()) shown += u", ";
      // The yearly value is a fraction, so 0.075 shows as 7.50%, with at least two decimals even
      // when the page shows none.
      shown += PercentText(static_cast<Extended>(yearly) * 100, std::max(decimals, 2)) + u" from " +
               Int64ToText(period);
    }
  } catch (const std::exception&) {
    return in.Text(key::kRateChanges);
  }
  return shown;
}

bool HasExtras(const ScenarioInputs& in) {
  // A rounding flag of exactly "1" counts, and so does any non-empty one-off text, whether
  // readable or not.
  if (!in.Text(key::kOneOff).empty() || in.Text(key::kRoundCent) == u"1") return true;
  try {
    // An extra amount of zero does not by itself make the extras rows appear.
    return in.Number(key::kExtraAmount) != 0;
  } catch (const std::exception&) {
    return true;  // shown as kept
  }
}

// A row of the table: its caption and how a scenario fills its cell.
struct Row {
  String caption;
  // Writes one scenario's cell at the given row and column; it is called once for each scenario
  // column.
  std::function<void(Schedule&, int row, int column, const ScenarioFigures&)> fill;
  bool figure = false;  // empty for a scenario that does not solve
};

// A cell from the inputs, read as kept; a value that cannot be read shows as its text.
template <class F>
void Guard(Schedule& s, int row, int column, const ScenarioInputs& in, const char* k, F f) {
  // Any std::exception thrown while reading or writing the value replaces the cell with the
  // field's kept text, so one unreadable input does not stop the table.
  try {
    f();
  } catch (const std::exception&) {
    s.SetText(row, column, in.Text(k));
  }
}

// Optional sections appear when any scenario needs them, so every column gets the same rows,
// including scenarios without such inputs.
std::vector<Row> RowsOf(ScenarioKind kind, const std::vector<Scenario>& scenarios, int decimals) {
  const bool loan = kind == ScenarioKind::Loan;
  std::vector<Row> rows;
  // The helpers capture rows by reference and are used only inside this function. Each row's
  // callback captures its key and options by value, because it runs after RowsOf returns.
  auto money = [&rows](String caption, const char* k) {
    rows.push_back({std::move(caption), [k](Schedule& s, int r, int c, const ScenarioFigures& f) {
                      Guard(s, r, c, f.solved, k,
                            [&] { s.SetMoney(r, c, static_cast<double>(f.solved.Number(k))); });
                    }});
  };
  auto integer = [&rows](String caption, const char* k, std::int64_t fallback) {
    rows.push_back(
        {std::move(caption), [k, fallback](Schedule& s, int r, int c, const ScenarioFigures& f) {
           Guard(s, r, c, f.solved, k, [&] { s.SetInteger(r, c, f.solved.Integer(k, fallback)); });
         }});
  };
  auto percent = [&rows, decimals](String caption, const char* k) {
    rows.push_back(
        {std::move(caption), [k, decimals](Schedule& s, int r, int c, const ScenarioFigures& f) {
           Guard(s, r, c, f.solved, k,
                 [&] { s.SetText(r, c, PercentText(f.solved.Number(k), decimals)); });
         }});
  };
  auto choice = [&rows](String caption, const char* k, std::vector<String> items,
                        std::int64_t fallback) {
    rows.push_back({std::move(caption), [k, items = std::move(items), fallback](
                                            Schedule& s, int r, int c, const ScenarioFigures& f) {
                      Guard(s, r, c, f.solved, k, [&] {
                        const std::int64_t i = f.solved.Integer(k, fallback);
                        // An index outside the item list shows the field's raw text; for example,
                        // a Solve For value of 7 shows as it was typed.
                        s.SetText(r, c,
                                  i >= 0 && i < static_cast<std::int64_t>(items.size())
                                      ? items[static_cast<std::size_t>(i)]
                                      : f.solved.Text(k));
                      });
                    }});
  };

  if (loan) {
    choice(u"Solve For", key::kSolve,
           {u"Payment", u"Present Value", u"Rate per Period", u"No. of Periods"}, 0);
  } else {
    choice(u"Solve For", key::kSolve,
           {u"Future Value", u"Investment Amount", u"Rate per Period", u"No. of Periods"}, 0);
  }
  money(u"Present Value", key::kPV);
  if (loan) money(u"Future Value", key::kFV);
  percent(u"Rate Per Period", key::kRate);
  percent(u"Rate Per Annum", key::kRatePA);
  integer(u"Periods Per Year", key::kPeriodsPA, 12);
  if (loan) integer(u"Compounds Per Year", key::kCompoundsPA, 12);
  choice(loan ? u"Payments" : u"Investments", key::kTiming,
         {u"At Start of Period", u"At End of Period"}, loan ? 1 : 0);
  // Once any scenario has extras, every column gets all six extras rows.
  if (loan && std::any_of(scenarios.begin(), scenarios.end(),
                          [](const Scenario& s) { return HasExtras(s.inputs); })) {
    money(u"Extra Payment", key::kExtraAmount);
    integer(u"Every n-th Period", key::kExtraEvery, 1);
    integer(u"From Period", key::kExtraFrom, 1);
    rows.push_back(
        {u"One-off Extras", [decimals](Schedule& s, int r, int c, const ScenarioFigures& f) {
           s.SetText(r, c, OneOffText(f.solved, decimals));
         }});
    choice(u"Extra Payments Give", key::kExtraEffect, {u"Shorter term", u"Lower payment"}, 0);
    choice(u"Rounded to the Cent", key::kRoundCent, {u"No", u"Yes"}, 0);
  }
  // Once any loan scenario has rate changes, interest-only periods or a first payment date, every
  // column gets all four rate and date rows.
  if (loan && std::any_of(scenarios.begin(), scenarios.end(),
                          [](const Scenario& s) { return HasRatesOrDates(s.inputs); })) {
    rows.push_back(
        {u"Rate Changes", [decimals](Schedule& s, int r, int c, const ScenarioFigures& f) {
           s.SetText(r, c, RateChangesText(f.solved, decimals));
         }});
    choice(u"At a Change", key::kRateEffect, {u"Payment follows the rate", u"Term follows"}, 0);
    integer(u"Interest Only Periods", key::kInterestOnly, 0);
    rows.push_back({u"First Payment Date", [](Schedule& s, int r, int c, const ScenarioFigures& f) {
                      Guard(s, r, c, f.solved, key::kFirstPayment, [&] {
                        const Extended date = f.solved.Number(key::kFirstPayment);
                        // A stored date of 0 means none and leaves the cell empty.
                        s.SetText(r, c, date == 0 ? String() : DateToText(date));
                      });
                    }});
  }

  // Figure rows are flagged so that CompareScenarios can blank them, and place the failure
  // message, for scenarios that did not solve.
  auto figure = [&rows](String caption,
                        std::function<void(Schedule&, int, int, const ScenarioFigures&)> fill) {
    rows.push_back({std::move(caption), std::move(fill), true});
  };
  figure(loan ? u"Payment" : u"Investment",
         [](Schedule& s, int r, int c, const ScenarioFigures& f) {
           s.SetMoney(r, c, static_cast<double>(f.payment));
         });
  // Uses the same test as the rate rows above; it adds the payment steps and the term actually
  // run.
  const bool stepped =
      loan && std::any_of(scenarios.begin(), scenarios.end(),
                          [](const Scenario& s) { return HasRatesOrDates(s.inputs); });
  if (stepped) {
    // "1,199.10; 1,375.33 from 61": the payment the rate changes lead to.
    figure(u"Payments After Changes",
           [decimals](Schedule& s, int r, int c, const ScenarioFigures& f) {
             String text;
             for (const LoanPaymentStep& step : LoanScenarioPayments(f.solved, decimals).steps) {
               if (!text.empty()) text += u"; ";
               text += MoneyText(step.payment, decimals);
               // A step that starts at period 1 is shown without "from".
               if (step.period > 1) text += u" from " + Int64ToText(step.period);
             }
             s.SetText(r, c, text);
           });
  }
  figure(u"Number of Periods", [](Schedule& s, int r, int c, const ScenarioFigures& f) {
    s.SetInteger(r, c, f.periods);
  });
  if (stepped) {
    figure(u"Term Reached", [decimals](Schedule& s, int r, int c, const ScenarioFigures& f) {
      // LoanScenarioPayments runs again for this cell, with the same inputs and decimals as the
      // payments row.
      s.SetInteger(r, c, LoanScenarioPayments(f.solved, decimals).periodsRun);
    });
  }
  if (!loan) {
    figure(u"Future Value", [](Schedule& s, int r, int c, const ScenarioFigures& f) {
      s.SetMoney(r, c, static_cast<double>(f.futureValue));
    });
  }
  figure(u"Total Interest", [](Schedule& s, int r, int c, const ScenarioFigures& f) {
    // Interest that could not be worked out shows the overflow mark, as MoneyText does for amounts
    // beyond range.
    if (f.interest) {
      s.SetMoney(r, c, static_cast<double>(*f.interest));
    } else {
      s.SetText(r, c, Schedule::kOverflowMark);
    }
  });
  figure(u"Total Paid", [](Schedule& s, int r, int c, const ScenarioFigures& f) {
    s.SetMoney(r, c, static_cast<double>(f.totalPaid));
  });
  // Uses the page's decimals, not the six kept for rates, and leaves the cell empty when the
  // scenario has no APR.
  figure(u"APR", [decimals](Schedule& s, int r, int c, const ScenarioFigures& f) {
    // As the page shows it: a result, not an input to type again.
    if (f.apr) s.SetText(r, c, FloatToGroupedText(*f.apr * 100, decimals, false) + u"%");
  });
  if (loan) {
    figure(u"Last Payment", [](Schedule& s, int r, int c, const ScenarioFigures& f) {
      // Left empty when the scenario has no last payment figure.
      if (f.lastPayment) s.SetMoney(r, c, static_cast<double>(*f.lastPayment));
    });
  }
  return rows;
}

// The amounts as the page shows them, so that differences are those of the figures on show.
Extended Shown(Extended value, int decimals) {
  return ShownValue(value, decimals);
}

}  // namespace

ScenarioComparison CompareScenarios(ScenarioKind kind, const std::vector<Scenario>& scenarios,
                                    int decimals) {
  ScenarioComparison out;
  std::vector<String> headers{u"Scenario"};
  for (const Scenario& s : scenarios) headers.push_back(s.name);
  // Column 0 holds the captions, so scenario i fills column i + 1.
  out.table = Schedule(std::move(headers));
  // Every scenario is solved once here; the fill callbacks and the difference and cheapest passes
  // all read these figures by index.
  for (const Scenario& s : scenarios)
    out.figures.push_back(SolveScenario(kind, s.inputs, decimals));
  const int n = static_cast<int>(scenarios.size());

  for (const Row& row : RowsOf(kind, scenarios, decimals)) {
    const int r = out.table.AddRow();
    // Records the first figure row, which carries an unsolved scenario's message.
    if (row.figure && out.firstFigureRow < 0) out.firstFigureRow = r;
    out.table.SetText(r, 0, row.caption);
    for (int i = 0; i < n; ++i) {
      const ScenarioFigures& f = out.figures[static_cast<std::size_t>(i)];
      // An unsolved scenario leaves every figure row blank except the first, which holds its
      // message; its input rows are still filled.
      if (row.figure && !f.Solved()) {
        if (r == out.firstFigureRow) out.table.SetText(r, i + 1, f.message);
        continue;
      }
      row.fill(out.table, r, i + 1, f);
    }
  }

  // Each figure less the first scenario's.
  const bool loan = kind == ScenarioKind::Loan;
  // Differences need a second scenario, and the first scenario's own column stays empty in these
  // rows because i starts at 1.
  if (n >= 2) {
    const String first = scenarios.front().name;
    struct Difference {
      String caption;
      std::function<std::optional<Extended>(const ScenarioFigures&)> value;
      bool money = true;
    };
    const std::vector<Difference> differences = {
        {(loan ? u"Payment" : u"Investment"),
         [](const ScenarioFigures& f) { return std::optional<Extended>(f.payment); }},
        {u"Number of Periods",
         [](const ScenarioFigures& f) {
           return std::optional<Extended>(static_cast<Extended>(f.periods));
         },
         false},
        {u"Total Interest", [](const ScenarioFigures& f) { return f.interest; }},
        {u"Total Paid",
         [](const ScenarioFigures& f) { return std::optional<Extended>(f.totalPaid); }},
    };
    const ScenarioFigures& base = out.figures.front();
    for (const Difference& d : differences) {
      const int r = out.table.AddRow();
      out.table.SetText(r, 0, d.caption + u" vs. " + first);
      for (int i = 1; i < n; ++i) {
        const ScenarioFigures& f = out.figures[static_cast<std::size_t>(i)];
        // A difference is left blank when either side did not solve or lacks the figure, such as
        // Total Interest that could not be worked out.
        if (!base.Solved() || !f.Solved()) continue;
        const std::optional<Extended> a = d.value(base), b = d.value(f);
        if (!a || !b) continue;
        if (d.money) {
          // Subtracts the amounts as shown: 1,199.104 and 1,375.333 at two decimals give 176.23,
          // which matches the table, rather than 176.229.
          out.table.SetMoney(r, i + 1,
                             static_cast<double>(Shown(*b, decimals) - Shown(*a, decimals)));
        } else {
          // Periods are whole numbers, so the cast gives the exact difference; for example, 300
          // less 360 gives -60.
          out.table.SetInteger(r, i + 1, static_cast<std::int64_t>(*b - *a));
        }
      }
    }
  }

  // The lowest total paid, at the decimals shown, once there is a choice.
  out.cheapest.assign(static_cast<std::size_t>(n), false);
  // Totals are compared as shown, so two totals that display the same value tie, and both are
  // marked.
  std::optional<Extended> lowest;
  int solved = 0;
  for (const ScenarioFigures& f : out.figures) {
    if (!f.Solved()) continue;
    ++solved;
    const Extended paid = Shown(f.totalPaid, decimals);
    if (!lowest || paid < *lowest) lowest = paid;
  }
  // With fewer than two solved scenarios no row is added and every cheapest flag stays false.
  if (solved >= 2) {
    out.cheapestRow = out.table.AddRow();
    out.table.SetText(out.cheapestRow, 0, u"Cheapest Total Cost");
    for (int i = 0; i < n; ++i) {
      const ScenarioFigures& f = out.figures[static_cast<std::size_t>(i)];
      // lowest holds a value here, because solved >= 2 means at least one total was seen.
      if (f.Solved() && Shown(f.totalPaid, decimals) == *lowest) {
        out.cheapest[static_cast<std::size_t>(i)] = true;
        out.table.SetText(out.cheapestRow, i + 1, u"Cheapest");
      }
    }
  }
  return out;
}

// Expects the comparison that CompareScenarios built from the same scenarios, since figures are
// read at the same index.
String ComparisonLogLine(ScenarioKind kind, const std::vector<Scenario>& scenarios,
                         const ScenarioComparison& comparison, int decimals) {
  const bool loan = kind == ScenarioKind::Loan;
  String line = loan ? u"Compare Loans: " : u"Compare Investments: ";
  String cheapest;
  for (std::size_t i = 0; i < scenarios.size(); ++i) {
    const ScenarioFigures& f = comparison.figures[i];
    if (i > 0) line += u"; ";
    line += scenarios[i].name + u" ";
    if (!f.Solved()) {
      line += u"(" + f.message + u")";
      continue;
    }
    line += (loan ? u"Pay: " : u"Amt: ") + MoneyText(f.payment, decimals) + u" NoPer: " +
            Int64ToGroupedText(f.periods, false) + u" Int: " +
            (f.interest ? MoneyText(*f.interest, decimals) : String(Schedule::kOverflowMark)) +
            u" Paid: " + MoneyText(f.totalPaid, decimals);
    // The size check stops a comparison with fewer flags than scenarios from being read past its
    // end.
    if (i < comparison.cheapest.size() && comparison.cheapest[i]) {
      cheapest += (cheapest.empty() ? u"" : u", ") + scenarios[i].name;
    }
  }
  // Ties list every cheapest scenario, separated by commas.
  if (!cheapest.empty()) line += u"; Cheapest: " + cheapest;
  return line;
}

}  // namespace numora
