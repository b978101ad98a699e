#include "core/finance/BusinessCalc.h"

#include <cmath>

#include "core/Error.h"
#include "core/FloatFaults.h"

namespace numora {

namespace {

[[noreturn]] void Refuse(const char* why) {
  throw EMathError(why);
}

template <class F>
Extended Checked(F&& f) {
  return CheckFinite(FloatChecked(f));
}

// Money from an amount in ten-thousandths, rounded half to even; beyond range, a fault.
template <class F>
Currency MoneyOfRaw(F&& f) {
  return Currency::FromRaw(RoundToInt64(Checked(f)));
}

Extended Raw(Currency c) {
  return static_cast<Extended>(c.Raw());
}

// --- Interest conversion ---

void CheckCompounds(int compounds) {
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
  if (t.oldValue.Raw() == 0) {
    Refuse("Old value cannot be zero: a change from zero has no percentage");
  }
}

// The growth new / old, which compounding needs positive.
Extended Ratio(const ChangeTerms& t) {
  CheckOld(t);
  if ((t.oldValue.Raw() < 0) != (t.newValue.Raw() < 0) || t.newValue.Raw() == 0) {
    Refuse("Old and new values must both be positive or both negative");
  }
  return Raw(t.newValue) / Raw(t.oldValue);
}

// (1 + change)^periods, through logarithms so that small changes keep their digits.
Extended Growth(Extended change, Extended periods) {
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
  if (compounds == kContinuous) return Checked([&] { return std::expm1(nominal); });
  const Extended m = compounds;
  return Checked([&] { return std::expm1(m * std::log1p(nominal / m)); });
}

Extended NominalFromEffective(Extended effective, int compounds) {
  CheckCompounds(compounds);
  CheckEffective(effective);
  if (compounds == kContinuous) return Checked([&] { return std::log1p(effective); });
  const Extended m = compounds;
  return Checked([&] { return m * std::expm1(std::log1p(effective) / m); });
}

Extended EquivalentNominal(Extended nominal, int from, int to) {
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
      if (t.newValue.Raw() == 0) {
        Refuse("New value cannot be zero: the old value would be zero too");
      }
      solved.oldValue = MoneyOfRaw([&] { return Raw(t.newValue) / Growth(t.change, t.periods); });
      break;
    case ChangeSolveFor::NewValue:
      CheckOld(t);
      CheckChange(t.change);
      CheckPeriods(t.periods);
      solved.newValue = MoneyOfRaw([&] { return Raw(t.oldValue) * Growth(t.change, t.periods); });
      break;
    case ChangeSolveFor::Change: {
      const Extended ratio = Ratio(t);
      CheckPeriods(t.periods);
      solved.change = Checked([&] { return std::expm1(std::log(ratio) / t.periods); });
      break;
    }
    case ChangeSolveFor::Periods: {
      const Extended ratio = Ratio(t);
      CheckChange(t.change);
      if (t.change == 0) Refuse("A percent change of zero never reaches another value");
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
  f.amount = Currency::FromRaw(RoundToInt64(Raw(t.newValue) - Raw(t.oldValue)));
  if (t.oldValue.Raw() != 0) f.totalChange = Raw(t.newValue) / Raw(t.oldValue) - 1;
  return f;
}

BreakevenTerms SolveBreakeven(BreakevenSolveFor what, const BreakevenTerms& t) {
  BreakevenTerms solved = t;
  // What each unit adds towards the fixed costs, and what the units must bring in.
  const Extended unit = Raw(t.price) - Raw(t.variableCost);
  const Extended needed = Raw(t.fixedCosts) + Raw(t.profit);
  switch (what) {
    case BreakevenSolveFor::FixedCosts:
      CheckQuantity(t.quantity);
      solved.fixedCosts = MoneyOfRaw([&] { return t.quantity * unit - Raw(t.profit); });
      break;
    case BreakevenSolveFor::VariableCost: {
      const Extended q = PerUnitQuantity(t);
      solved.variableCost = MoneyOfRaw([&] { return Raw(t.price) - needed / q; });
      break;
    }
    case BreakevenSolveFor::Price: {
      const Extended q = PerUnitQuantity(t);
      solved.price = MoneyOfRaw([&] { return Raw(t.variableCost) + needed / q; });
      break;
    }
    case BreakevenSolveFor::Profit:
      CheckQuantity(t.quantity);
      solved.profit = MoneyOfRaw([&] { return t.quantity * unit - Raw(t.fixedCosts); });
      break;
    case BreakevenSolveFor::Quantity: {
      if (unit == 0) {
        Refuse("Price per unit equals variable cost per unit: no quantity breaks even");
      }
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
  f.contribution = Currency::FromRaw(RoundToInt64(Raw(t.price) - Raw(t.variableCost)));
  const Extended revenue = t.quantity * Raw(t.price) / 10000;
  if (!BeyondMoneyRange(static_cast<double>(revenue))) f.revenue = Currency::FromValue(revenue);
  return f;
}

MarginTerms SolveMargin(MarginSolveFor what, const MarginTerms& t) {
  MarginTerms solved = t;
  switch (what) {
    case MarginSolveFor::Cost:
      CheckMargin(t.margin);
      solved.cost = MoneyOfRaw([&] { return Raw(t.price) * (1 - t.margin); });
      break;
    case MarginSolveFor::Price:
      CheckMargin(t.margin);
      solved.price = MoneyOfRaw([&] { return Raw(t.cost) / (1 - t.margin); });
      break;
    case MarginSolveFor::Margin:
      if (t.price.Raw() == 0) Refuse("Selling price cannot be zero: the margin is a share of it");
      solved.margin = (Raw(t.price) - Raw(t.cost)) / Raw(t.price);
      break;
  }
  return solved;
}

MarginFigures MarginDerivedFigures(const MarginTerms& t) {
  MarginFigures f;
  f.profit = Currency::FromRaw(RoundToInt64(Raw(t.price) - Raw(t.cost)));
  if (t.cost.Raw() != 0) f.markup = (Raw(t.price) - Raw(t.cost)) / Raw(t.cost);
  return f;
}

}  // namespace numora
