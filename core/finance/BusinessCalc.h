#pragma once

// The business worksheets: interest conversion, percent change and growth, breakeven and
// profit margin. Each solves one of its values from the others; values that cannot give an
// answer are refused with an EMathError saying why. Money is rounded to Currency, half to
// even; rates are fractions (0.06 for 6 %) and are not rounded.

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
  Currency oldValue;
  Currency newValue;
  Extended change = 0;  // per period
  Extended periods = 1;
};

ChangeTerms SolveChange(ChangeSolveFor what, const ChangeTerms& terms);

struct ChangeFigures {
  Currency amount;                      // new - old
  std::optional<Extended> totalChange;  // new / old - 1; none when old is zero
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
  Currency fixedCosts;
  Currency variableCost;  // per unit
  Currency price;         // per unit
  Currency profit;
  Extended quantity = 0;
};

BreakevenTerms SolveBreakeven(BreakevenSolveFor what, const BreakevenTerms& terms);

struct BreakevenFigures {
  Currency contribution;            // price - variable cost, per unit
  std::optional<Currency> revenue;  // quantity x price; none beyond the range of money
};

BreakevenFigures BreakevenDerivedFigures(const BreakevenTerms& terms);

// --- Profit margin ---------------------------------------------------------------------------

enum class MarginSolveFor { Cost = 0, Price = 1, Margin = 2 };

// margin = (price - cost) / price
struct MarginTerms {
  Currency cost;
  Currency price;
  Extended margin = 0;
};

MarginTerms SolveMargin(MarginSolveFor what, const MarginTerms& terms);

struct MarginFigures {
  Currency profit;                 // price - cost
  std::optional<Extended> markup;  // (price - cost) / cost; none when the cost is zero
};

MarginFigures MarginDerivedFigures(const MarginTerms& terms);

}  // namespace numora
