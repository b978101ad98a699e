#pragma once

// The business worksheets: interest conversion, percent change and growth, breakeven and
// profit margin. Each solves one of its values from the others; values that cannot give an
// answer are refused with an EMathError saying why. Every value is kept at full precision:
// per-unit prices and costs are often fractions of a cent, and only the fields that show a
// figure round it. Rates are fractions (0.06 for 6 %).

#include <optional>

#include "core/Types.h"
#include "core/finance/Currency.h"

namespace numora {

// --- Interest conversion ---------------------------------------------------------------------

// Compounding periods per year: 1 to 365, or continuous.
inline constexpr int kContinuous = 0;
inline constexpr int kMaxCompounds = 365;

enum class ConversionSolveFor { Effective = 0, Nominal = 1 };

struct ConversionTerms {
  Extended nominal = 0;  // yearly rate, compounded `compounds` times a year
  int compounds = 12;
  Extended effective = 0;  // the yearly rate compounded once
};

Extended EffectiveFromNominal(Extended nominal, int compounds);
Extended NominalFromEffective(Extended effective, int compounds);
// The nominal rate compounded `to` times a year that gives the same effective rate.
Extended EquivalentNominal(Extended nominal, int from, int to);

ConversionTerms SolveConversion(ConversionSolveFor what, const ConversionTerms& terms);

// --- Percent change and growth ---------------------------------------------------------------

enum class ChangeSolveFor { OldValue = 0, NewValue = 1, Change = 2, Periods = 3 };

// new = old x (1 + change)^periods: with one period the change is the plain percent change,
// with more it is the compound growth per period.
struct ChangeTerms {
  Extended oldValue = 0;
  Extended newValue = 0;
  Extended change = 0;  // per period
  Extended periods = 1;
};

ChangeTerms SolveChange(ChangeSolveFor what, const ChangeTerms& terms);

struct ChangeFigures {
  Extended amount = 0;  // new - old
  // (new - old) / |old|: a change measured against the size of the old value, so that -100
  // to -150 is -50 %; none when old is zero.
  std::optional<Extended> totalChange;
};

ChangeFigures ChangeDerivedFigures(const ChangeTerms& terms);

// --- Breakeven -------------------------------------------------------------------------------

enum class BreakevenSolveFor {
  FixedCosts = 0,
  VariableCost = 1,
  Price = 2,
  Profit = 3,
  Quantity = 4
};

// profit = quantity x (price - variable cost) - fixed costs
struct BreakevenTerms {
  Extended fixedCosts = 0;
  Extended variableCost = 0;  // per unit
  Extended price = 0;         // per unit
  Extended profit = 0;
  Extended quantity = 0;
};

BreakevenTerms SolveBreakeven(BreakevenSolveFor what, const BreakevenTerms& terms);

struct BreakevenFigures {
  Extended contribution = 0;        // price - variable cost, per unit
  std::optional<Extended> revenue;  // quantity x price; none beyond the range of money
};

BreakevenFigures BreakevenDerivedFigures(const BreakevenTerms& terms);

// --- Profit margin ---------------------------------------------------------------------------

enum class MarginSolveFor { Cost = 0, Price = 1, Margin = 2 };

// margin = (price - cost) / price
struct MarginTerms {
  Extended cost = 0;
  Extended price = 0;
  Extended margin = 0;
};

MarginTerms SolveMargin(MarginSolveFor what, const MarginTerms& terms);

struct MarginFigures {
  Extended profit = 0;             // price - cost
  std::optional<Extended> markup;  // (price - cost) / cost; none when the cost is zero
};

MarginFigures MarginDerivedFigures(const MarginTerms& terms);

}  // namespace numora
