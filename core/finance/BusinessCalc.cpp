/*
 * Solves the interest conversion, percent change, breakeven and profit margin forms. Each Solve
 * function copies the terms, fills in the one field its enum names, and returns the copy. Inputs
 * are refused first with EMathError messages for the user. Each calculation then runs through
 * Checked, which applies FloatChecked and CheckFinite; money results also go through Money, which
 * throws EInvalidOp past the range of money. The Derived functions work from complete terms and
 * leave a figure at its default where its denominator is zero.
 */
#include "core/finance/BusinessCalc.h"

#include <cmath>

#include "core/Error.h"
#include "core/FloatFaults.h"

namespace numora {

namespace {

// Marked noreturn, so the lambdas that call it on one branch need no return value after it.
[[noreturn]] void Refuse(const char* why) {
  throw EMathError(why);
}

template <class F>
Extended Checked(F&& f) {
  return CheckFinite(FloatChecked(f));
}

// A money figure, unrounded; beyond the range of money, a fault.
template <class F>
Extended Money(F&& f) {
  const Extended value = Checked(f);
  if (BeyondMoneyRange(static_cast<double>(value))) throw EInvalidOp();
  // Adding 0 turns -0 into +0 under the default rounding; the value is otherwise unchanged.
  return value + 0;  // no negative zero
}

// --- Interest conversion ---

void CheckCompounds(int compounds) {
  // kContinuous is accepted on its own, outside the range 1 to kMaxCompounds.
  if (compounds != kContinuous && (compounds < 1 || compounds > kMaxCompounds)) {
    Refuse("Compounding periods per year must be from 1 to 365");
  }
}

void CheckNominal(Extended nominal, int compounds) {
  // Continuous compounding takes any rate; a period's rate of -100 % or less leaves nothing.
  if (compounds != kContinuous && nominal / compounds <= -1) {
    Refuse("A nominal rate of -100% or less per compounding period leaves nothing to compound");
  }
}

void CheckEffective(Extended effective) {
  if (effective <= -1) Refuse("An effective rate of -100% or less leaves nothing to compound");
}

// --- Percent change ---

void CheckPeriods(Extended periods) {
  if (periods < 0) Refuse("Number of periods cannot be negative");
  if (periods == 0) Refuse("Number of periods cannot be zero");
}

void CheckChange(Extended change) {
  if (change <= -1) Refuse("Percent change must be above -100%");
}

void CheckOld(const ChangeTerms& t) {
  if (t.oldValue == 0) {
    Refuse("Old value cannot be zero: a change from zero has no percentage");
  }
}

// The growth 1 + (new - old) / |old| that compounding needs positive: a change is measured
// against the size of the old value, so -100 to -150 is a fall of 50 %.
Extended Ratio(const ChangeTerms& t) {
  CheckOld(t);
  // For old 100 and new 150 the growth is 1.5. For old -100 and new -150 it is 2 - 1.5 = 0.5, a
  // fall of 50 %; for old -100 and new 50 it is 2.5.
  const Extended growth = t.oldValue > 0 ? t.newValue / t.oldValue : 2 - t.newValue / t.oldValue;
  if (growth <= 0) {
    Refuse("The new value falls 100% or more below the old value: no percent change reaches it");
  }
  return growth;
}

// The value `growth` makes of `old`: old + |old| x (growth - 1).
Extended Grown(Extended old, Extended growth) {
  // This reverses Ratio: old -100 with growth 0.5 gives -100 × 1.5 = -150.
  return old > 0 ? old * growth : old * (2 - growth);
}

// (1 + change)^periods, through logarithms so that small changes keep their digits.
Extended Growth(Extended change, Extended periods) {
  // Change 0.1 over 2 periods gives exp(2 log1p(0.1)) = 1.21. Callers refuse a change of -1 or
  // less first, so log1p has its domain.
  return Checked([&] { return std::exp(periods * std::log1p(change)); });
}

// --- Breakeven ---

void CheckQuantity(Extended quantity) {
  if (quantity < 0) Refuse("Quantity cannot be negative");
}

Extended PerUnitQuantity(const BreakevenTerms& t) {
  CheckQuantity(t.quantity);
  if (t.quantity == 0) {
    Refuse("Quantity cannot be zero: a per-unit amount needs units to spread over");
  }
  return t.quantity;
}

// --- Profit margin ---

void CheckMargin(Extended margin) {
  if (margin >= 1) Refuse("Margin must be less than 100%: the cost would be zero or less");
}

}  // namespace

Extended EffectiveFromNominal(Extended nominal, int compounds) {
  CheckCompounds(compounds);
  CheckNominal(nominal, compounds);
  // Continuous compounding gives e^nominal - 1.
  if (compounds == kContinuous) return Checked([&] { return std::expm1(nominal); });
  const Extended m = compounds;
  // (1 + nominal/m)^m - 1. For example, 12 % compounded monthly gives 1.01^12 - 1 ≈ 12.68 %.
  return Checked([&] { return std::expm1(m * std::log1p(nominal / m)); });
}

Extended NominalFromEffective(Extended effective, int compounds) {
  CheckCompounds(compounds);
  CheckEffective(effective);
  if (compounds == kContinuous) return Checked([&] { return std::log1p(effective); });
  const Extended m = compounds;
  // The inverse, m((1 + effective)^(1/m) - 1): 12.68 % effective with m = 12 gives back 12 %.
  return Checked([&] { return m * std::expm1(std::log1p(effective) / m); });
}

Extended EquivalentNominal(Extended nominal, int from, int to) {
  // The target count is checked before converting, so a bad target is reported even where the
  // source rate would also be refused.
  CheckCompounds(to);
  return NominalFromEffective(EffectiveFromNominal(nominal, from), to);
}

ConversionTerms SolveConversion(ConversionSolveFor what, const ConversionTerms& terms) {
  ConversionTerms solved = terms;
  switch (what) {
    case ConversionSolveFor::Effective:
      solved.effective = EffectiveFromNominal(terms.nominal, terms.compounds);
      break;
    case ConversionSolveFor::Nominal:
      solved.nominal = NominalFromEffective(terms.effective, terms.compounds);
      break;
  }
  return solved;
}

ChangeTerms SolveChange(ChangeSolveFor what, const ChangeTerms& t) {
  ChangeTerms solved = t;
  switch (what) {
    case ChangeSolveFor::OldValue:
      CheckChange(t.change);
      CheckPeriods(t.periods);
      if (t.newValue == 0) {
        Refuse("New value cannot be zero: the old value would be zero too");
      }
      // A positive new value comes from a positive old one; a negative one from a negative old
      // one, which no growth of 200 % or more leaves below zero.
      solved.oldValue = Money([&] {
        const Extended growth = Growth(t.change, t.periods);
        if (t.newValue > 0) return t.newValue / growth;
        if (growth >= 2) {
          Refuse("No negative old value grows by this change to a negative new value");
        }
        // New = old × (2 - growth), so old = new / (2 - growth). New -150 with a change of -50 %
        // over 1 period gives -150 / 1.5 = -100.
        return t.newValue / (2 - growth);
      });
      break;
    case ChangeSolveFor::NewValue:
      CheckOld(t);
      CheckChange(t.change);
      CheckPeriods(t.periods);
      solved.newValue = Money([&] { return Grown(t.oldValue, Growth(t.change, t.periods)); });
      break;
    case ChangeSolveFor::Change: {
      const Extended ratio = Ratio(t);
      CheckPeriods(t.periods);
      // ratio^(1/periods) - 1: a ratio of 1.21 over 2 periods gives 10 %.
      solved.change = Checked([&] { return std::expm1(std::log(ratio) / t.periods); });
      break;
    }
    case ChangeSolveFor::Periods: {
      const Extended ratio = Ratio(t);
      CheckChange(t.change);
      if (t.change == 0) Refuse("A percent change of zero never reaches another value");
      // A ratio of 1.21 at 10 % gives 2 periods. A ratio of 1 gives 0 periods, which is accepted.
      const Extended periods = Checked([&] { return std::log(ratio) / std::log1p(t.change); });
      if (periods < 0) {
        Refuse(
            "The new value lies the other way from the percent change: no number of periods "
            "reaches it");
      }
      solved.periods = periods;
      break;
    }
  }
  return solved;
}

ChangeFigures ChangeDerivedFigures(const ChangeTerms& t) {
  ChangeFigures f;
  f.amount = Money([&] { return t.newValue - t.oldValue; });
  // The total change keeps its default when the old value is zero.
  if (t.oldValue != 0) f.totalChange = (t.newValue - t.oldValue) / std::fabs(t.oldValue);
  return f;
}

BreakevenTerms SolveBreakeven(BreakevenSolveFor what, const BreakevenTerms& t) {
  BreakevenTerms solved = t;
  // What each unit adds towards the fixed costs, and what the units must bring in.
  const Extended unit = t.price - t.variableCost;
  const Extended needed = t.fixedCosts + t.profit;
  switch (what) {
    case BreakevenSolveFor::FixedCosts:
      CheckQuantity(t.quantity);
      // Fixed costs = quantity × contribution - profit; 20 units at 10 with cost 5 and no profit
      // gives 100.
      solved.fixedCosts = Money([&] { return t.quantity * unit - t.profit; });
      break;
    case BreakevenSolveFor::VariableCost: {
      const Extended q = PerUnitQuantity(t);
      // Price 10, fixed costs 100, no profit and 20 units give a variable cost of 10 - 100/20 = 5.
      solved.variableCost = Money([&] { return t.price - needed / q; });
      break;
    }
    case BreakevenSolveFor::Price: {
      const Extended q = PerUnitQuantity(t);
      solved.price = Money([&] { return t.variableCost + needed / q; });
      break;
    }
    case BreakevenSolveFor::Profit:
      CheckQuantity(t.quantity);
      solved.profit = Money([&] { return t.quantity * unit - t.fixedCosts; });
      break;
    case BreakevenSolveFor::Quantity: {
      if (unit == 0) {
        Refuse("Price per unit equals variable cost per unit: no quantity breaks even");
      }
      // Fixed costs 100, no profit, price 10 and cost 5 give 20 units. A negative contribution
      // with a positive need gives a negative quantity, which is refused.
      const Extended q = Checked([&] { return needed / unit; });
      if (q < 0) Refuse("No quantity sold gives this profit at this price and cost");
      solved.quantity = q + 0;  // no negative zero
      break;
    }
  }
  return solved;
}

BreakevenFigures BreakevenDerivedFigures(const BreakevenTerms& t) {
  BreakevenFigures f;
  f.contribution = Money([&] { return t.price - t.variableCost; });
  // Unlike the contribution, a revenue that is not finite or is beyond money range raises no
  // fault; the figure keeps its default.
  const Extended revenue = t.quantity * t.price;
  if (std::isfinite(revenue) && !BeyondMoneyRange(static_cast<double>(revenue)))
    f.revenue = revenue + 0;
  return f;
}

MarginTerms SolveMargin(MarginSolveFor what, const MarginTerms& t) {
  MarginTerms solved = t;
  switch (what) {
    case MarginSolveFor::Cost:
      CheckMargin(t.margin);
      solved.cost = Money([&] { return t.price * (1 - t.margin); });
      break;
    case MarginSolveFor::Price:
      CheckMargin(t.margin);
      // A margin of 1 or more is refused above, so the divisor is always positive: cost 60 at a 40
      // % margin gives a price of 100.
      solved.price = Money([&] { return t.cost / (1 - t.margin); });
      break;
    case MarginSolveFor::Margin:
      if (t.price == 0) Refuse("Selling price cannot be zero: the margin is a share of it");
      // A share of the price, not passed through Checked or Money: price 100 and cost 60 give 0.4.
      solved.margin = (t.price - t.cost) / t.price;
      break;
  }
  return solved;
}

MarginFigures MarginDerivedFigures(const MarginTerms& t) {
  MarginFigures f;
  f.profit = Money([&] { return t.price - t.cost; });
  // The markup is a share of the cost: price 100 and cost 60 give 40/60 ≈ 0.667. It is left at its
  // default when the cost is zero.
  if (t.cost != 0) f.markup = (t.price - t.cost) / t.cost;
  return f;
}

}  // namespace numora
