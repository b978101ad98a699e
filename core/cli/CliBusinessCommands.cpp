// The subcommands of the business pages: rate conversion, percent change and growth,
// breakeven and profit margin.
#include <cctype>

#include "core/cli/CliCommand.h"
#include "core/finance/BusinessCalc.h"
#include "core/text/OrvKitConvert.h"

namespace numora {

namespace {

// Kept at full precision, as the pages keep per-unit amounts: only what is shown is rounded.
Extended MoneyOf(const CliArgs& args, const char* name) {
  // An option left out reads as 0. The solve check has already required every input the solve
  // needs, so the 0 stands only for the solved value or an optional one such as --profit.
  return OptionalAmount(args, name).value_or(0);
}

// What the chosen value is solved from: every other input of the page is needed, and the
// solved one may not be given.
struct CliSolve {
  // The position in the solve table, which each caller casts to its solver's enum.
  int index;
  // The chosen value's name, used in messages.
  std::string why;
};

CliSolve SolveChoice(const CliArgs& args, std::span<const char* const> choices,
                     std::span<const char* const> options, int fallback) {
  const int solve = Choice(args, "solve", choices, fallback);
  const std::string chosen = choices[static_cast<std::size_t>(solve)];
  // options runs parallel to choices. A nullptr entry, as for breakeven's profit, marks a value
  // that can be solved but whose input is neither refused nor required here.
  if (const char* solved = options[static_cast<std::size_t>(solve)]) {
    NotWith(args, solved, "with --solve " + chosen);
  }
  // Every other non-null input must be given: with --solve nominal, --effective is needed and
  // --nominal is refused.
  for (std::size_t i = 0; i < options.size(); ++i) {
    if (static_cast<int>(i) != solve && options[i] && !args.Has(options[i])) {
      Missing(options[i], "needed to solve for " + chosen);
    }
  }
  return {solve, chosen};
}

// ---- convert

constexpr const char* kConvertSolve[] = {"effective", "nominal"};
// Runs parallel to kConvertSolve: the input refused when that value is solved, and required
// otherwise.
constexpr const char* kConvertInputs[] = {"effective", "nominal"};

constexpr CliOption kConvertOptions[] = {
    {"nominal", "RATE", "the yearly nominal rate, in percent"},
    {"compounds", "N",
     "how often a year the nominal rate is compounded: 1 to 365 or continuous "
     "(12 by default)"},
    {"effective", "RATE", "the effective rate: the yearly rate compounded once"},
    {"other-compounds", "N",
     "another compounding, 1 to 365 or continuous, for the equivalent rate (4 by default)"},
    {"solve", "WHAT", "effective (the default) or nominal"},
};

// Absent gives fallback, "continuous" in any case gives kContinuous, and anything else must be a
// whole count from 1 to kMaxCompounds.
int CompoundsOf(const CliArgs& args, const char* name, int fallback) {
  const auto text = args.Text(name);
  if (!text) return fallback;
  std::string lower;
  for (char ch : *text) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  if (lower == "continuous") return kContinuous;
  return static_cast<int>(ReadCliCount(std::string("--") + name, *text, 1, kMaxCompounds));
}

String CompoundsText(int compounds) {
  return compounds == kContinuous ? String(u"Continuous") : IntToText(compounds);
}

CliReport RunConvert(CliContext& c) {
  const CliArgs& a = c.args;
  // Index 0 solves for the effective rate. The order of kConvertSolve must follow
  // ConversionSolveFor, because the index is cast to it below.
  const CliSolve solve = SolveChoice(a, kConvertSolve, kConvertInputs, 0);
  ConversionTerms t;
  t.nominal = OptionalRate(a, "nominal").value_or(0);
  t.effective = OptionalRate(a, "effective").value_or(0);
  t.compounds = CompoundsOf(a, "compounds", 12);
  // The other compounding feeds only the equivalent rate below and takes no part in the solve.
  const int other = CompoundsOf(a, "other-compounds", 4);
  t = SolveConversion(static_cast<ConversionSolveFor>(solve.index), t);

  CliReport r;
  r.Percent("nominalRate", u"Nominal Rate", t.nominal);
  r.Text("compoundsPerYear", u"Compounds Per Year", CompoundsText(t.compounds));
  r.Percent("effectiveRate", u"Effective Rate", t.effective);
  r.Text("otherCompoundsPerYear", u"Other Compounds Per Year", CompoundsText(other));
  // Computed from the solved terms, so it holds whichever rate was solved for.
  r.Percent("equivalentRate", u"Equivalent Rate", EquivalentNominal(t.nominal, t.compounds, other));
  return r;
}

// ---- change

constexpr const char* kChangeSolve[] = {"old", "new", "change", "periods"};
// Runs parallel to kChangeSolve. This command checks its inputs itself rather than through
// SolveChoice.
constexpr const char* kChangeInputs[] = {"old", "new", "change", "periods"};

constexpr CliOption kChangeOptions[] = {
    {"old", "AMOUNT", "the value at the start"},
    {"new", "AMOUNT", "the value at the end"},
    {"change", "RATE", "the change each period, compounded, in percent"},
    {"periods", "N", "the periods the change compounds over; need not be whole (1 by default)"},
    {"solve", "WHAT", "change (the default), old, new or periods"},
};

CliReport RunChange(CliContext& c) {
  const CliArgs& a = c.args;
  // The default, index 2, solves for the change.
  const int solve = Choice(a, "solve", kChangeSolve, 2);
  const std::string chosen = kChangeSolve[solve];
  NotWith(a, kChangeInputs[solve], "with --solve " + chosen);
  // Only old, new and change are required. periods defaults to 1, yet NotWith above still refuses
  // it when periods is the value solved.
  for (int i = 0; i < 3; ++i) {
    if (i != solve && !a.Has(kChangeInputs[i])) {
      Missing(kChangeInputs[i], "needed to solve for " + chosen);
    }
  }
  ChangeTerms t;
  t.oldValue = MoneyOf(a, "old");
  t.newValue = MoneyOf(a, "new");
  t.change = OptionalRate(a, "change").value_or(0);
  // Read as an amount, so the count of periods need not be whole: "2.5" compounds over two and a
  // half periods.
  t.periods = OptionalAmount(a, "periods").value_or(1);
  t = SolveChange(static_cast<ChangeSolveFor>(solve), t);
  // The derived figures are taken from the solved terms, so they agree with whichever value was
  // solved.
  const ChangeFigures f = ChangeDerivedFigures(t);

  CliReport r;
  r.Money("oldValue", u"Old Value", t.oldValue);
  r.Money("newValue", u"New Value", t.newValue);
  r.Percent("percentChange", u"Percent Change per Period", t.change);
  r.Number("periods", u"Number of Periods", t.periods);
  r.Percent("totalChange", u"Total Change", f.totalChange);
  r.Money("amountOfChange", u"Amount of Change", f.amount);
  return r;
}

// ---- breakeven

constexpr const char* kBreakevenSolve[] = {"fixed", "variable", "price", "profit", "quantity"};
// profit has no entry, so it is never required and defaults to 0 through MoneyOf.
constexpr const char* kBreakevenInputs[] = {"fixed", "variable", "price", nullptr, "quantity"};

constexpr CliOption kBreakevenOptions[] = {
    {"fixed", "AMOUNT", "the fixed costs"},
    {"variable", "AMOUNT", "the variable cost per unit"},
    {"price", "AMOUNT", "the price per unit"},
    {"profit", "AMOUNT", "the profit (0 by default: the breakeven point)"},
    {"quantity", "N", "the quantity sold; need not be whole"},
    {"solve", "WHAT", "quantity (the default), fixed, variable, price or profit"},
};

CliReport RunBreakeven(CliContext& c) {
  const CliArgs& a = c.args;
  const CliSolve solve = SolveChoice(a, kBreakevenSolve, kBreakevenInputs, 4);
  // Because profit's entry is null, SolveChoice does not refuse --profit, so it is refused here
  // when profit is the value solved.
  if (solve.index == 3) NotWith(a, "profit", "with --solve profit");
  BreakevenTerms t;
  t.fixedCosts = MoneyOf(a, "fixed");
  t.variableCost = MoneyOf(a, "variable");
  t.price = MoneyOf(a, "price");
  t.profit = MoneyOf(a, "profit");
  // Read as an amount so that a fractional quantity such as 12.5 is kept.
  t.quantity = OptionalAmount(a, "quantity").value_or(0);
  t = SolveBreakeven(static_cast<BreakevenSolveFor>(solve.index), t);
  const BreakevenFigures f = BreakevenDerivedFigures(t);

  CliReport r;
  r.Money("fixedCosts", u"Fixed Costs", t.fixedCosts);
  r.Money("variableCost", u"Variable Cost per Unit", t.variableCost);
  r.Money("price", u"Price per Unit", t.price);
  r.Money("profit", u"Profit", t.profit);
  r.Number("quantity", u"Quantity", t.quantity);
  r.Money("contribution", u"Contribution per Unit", f.contribution);
  r.Money("revenue", u"Sales Revenue", f.revenue);
  return r;
}

// ---- margin

constexpr const char* kMarginSolve[] = {"cost", "price", "margin"};
// Runs parallel to kMarginSolve: solving for the margin refuses --margin and needs --cost and
// --price.
constexpr const char* kMarginInputs[] = {"cost", "price", "margin"};

constexpr CliOption kMarginOptions[] = {
    {"cost", "AMOUNT", "the cost"},
    {"price", "AMOUNT", "the selling price"},
    {"margin", "RATE", "the gross margin: the profit as a share of the price, in percent"},
    {"solve", "WHAT", "margin (the default), cost or price"},
};

CliReport RunMargin(CliContext& c) {
  const CliArgs& a = c.args;
  // The default, index 2, solves for the margin.
  const CliSolve solve = SolveChoice(a, kMarginSolve, kMarginInputs, 2);
  MarginTerms t;
  t.cost = MoneyOf(a, "cost");
  t.price = MoneyOf(a, "price");
  t.margin = OptionalRate(a, "margin").value_or(0);
  t = SolveMargin(static_cast<MarginSolveFor>(solve.index), t);
  const MarginFigures f = MarginDerivedFigures(t);

  CliReport r;
  r.Money("cost", u"Cost", t.cost);
  r.Money("sellingPrice", u"Selling Price", t.price);
  r.Percent("grossMargin", u"Gross Margin", t.margin);
  r.Percent("markup", u"Markup", f.markup);
  r.Money("grossProfit", u"Gross Profit", f.profit);
  return r;
}

// Each entry pairs a subcommand's name, summary, usage, help text and option table with the
// function that runs it. Its 0 for positionals means any word given without an option is refused.
constexpr CliCommand kBusinessCommands[] = {
    {"convert", "a nominal rate and its effective rate (Rate Conversion)",
     "--nominal RATE [--compounds N|continuous] [options]",
     "Converts a yearly nominal rate compounded a number of times a year (or continuously)\n"
     "into its effective rate (the default), or back with --solve nominal, and finds the\n"
     "nominal rate at another compounding that gives the same effective rate.",
     kConvertOptions, 0, false, RunConvert},
    {"change", "percent change, and growth compounded over periods (Percent Change)",
     "--old AMOUNT --new AMOUNT [--periods N] [options]",
     "Solves new = old x (1 + change)^periods for the change per period (the default), the\n"
     "old value, the new value or the number of periods; over one period the change is the\n"
     "plain percent change.",
     kChangeOptions, 0, false, RunChange},
    {"breakeven", "the quantity that covers the costs, or any of its inputs (Breakeven)",
     "--fixed AMOUNT --variable AMOUNT --price AMOUNT [options]",
     "Solves profit = quantity x (price - variable cost) - fixed costs for the quantity (the\n"
     "default; with no --profit, the breakeven point), the fixed costs, the variable cost,\n"
     "the price or the profit, and shows the contribution per unit and the sales revenue.",
     kBreakevenOptions, 0, false, RunBreakeven},
    {"margin", "gross margin and markup from cost and price (Profit Margin)",
     "--cost AMOUNT --price AMOUNT [options]",
     "Solves margin = (price - cost) / price for the margin (the default), the cost or the\n"
     "price, and shows the markup and the gross profit.",
     kMarginOptions, 0, false, RunMargin},
};

}  // namespace

// The span views the static table, so it stays valid for the life of the program.
std::span<const CliCommand> BusinessCommands() {
  return kBusinessCommands;
}

}  // namespace numora
