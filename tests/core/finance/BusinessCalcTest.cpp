#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "core/finance/BusinessCalc.h"
#include "tests/core/finance/FinanceTestSupport.h"

namespace numora {
namespace {

Extended Money(Extended value) {
  return value;
}

double D(Extended x) {
  return static_cast<double>(x);
}

// Amounts are kept unrounded: equal to the last bits of an 80-bit value.
void ExpectAmount(Extended found, Extended expected) {
  EXPECT_NEAR(D(found), D(expected), 1e-15 * std::max(1.0, std::fabs(D(expected))));
}

// --- Worked examples, one table per worksheet. A row's tolerance is half a unit of the last
// digit its source gives.

TEST(BusinessCalc, InterestConversionExamples) {
  struct Case {
    const char* source;
    Extended nominal;
    int compounds;
    Extended effective;
    double tolerance;
  } cases[] = {
      // atozmath.com/Financial/EffectIntRate.aspx, example 1: 10 % monthly is 10.47 % a year.
      {"atozmath", 0.10L, 12, 0.1047L, 5e-5},
      // homeworksource.com/p/1100980: 8.5 % effective is 0.08185 compounded monthly.
      {"homeworksource", 0.08185L, 12, 0.085L, 1e-5},
      // Hand calculation: e^0.1 - 1 = 0.105170918075648.
      {"continuous", 0.10L, kContinuous, 0.105170918075648L, 1e-14},
      // Hand calculation: 1.03^2 - 1 = 0.0609 exactly.
      {"twice a year", 0.06L, 2, 0.0609L, 1e-15},
      // Hand calculation: once a year the two rates are one.
      {"yearly", 0.07L, 1, 0.07L, 1e-15},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    ConversionTerms t{c.nominal, c.compounds, 0};
    EXPECT_NEAR(D(SolveConversion(ConversionSolveFor::Effective, t).effective), D(c.effective),
                c.tolerance);
    t.effective = c.effective;
    EXPECT_NEAR(D(SolveConversion(ConversionSolveFor::Nominal, t).nominal), D(c.nominal),
                c.tolerance * 1.1);
  }
}

TEST(BusinessCalc, EquivalentRateForAnotherCompounding) {
  struct Case {
    int from, to;
    Extended expected;
  } cases[] = {
      // Hand calculation: 4 x (1.005^3 - 1) = 4 x 0.015075125 = 0.0603005.
      {12, 4, 0.0603005L},
      // Hand calculation: 2 x (1.005^6 - 1) = 2 x 0.030377509393765 = 0.06075501878753.
      {12, 2, 0.06075501878753L},
      // Hand calculation: ln(1.005^12) = 12 ln 1.005 = 12 x 0.004987541511039 = 0.059850498132468.
      {12, kContinuous, 0.059850498132468L},
      {12, 12, 0.06L},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.to);
    EXPECT_NEAR(D(EquivalentNominal(0.06L, c.from, c.to)), D(c.expected), 1e-12);
  }
}

TEST(BusinessCalc, PercentChangeExamples) {
  // Hand calculations: new = old x (1 + change)^periods.
  struct Case {
    const char* name;
    ChangeSolveFor what;
    ChangeTerms terms;
    Extended expected;  // the solved field, money in units
  } cases[] = {
      // 150 / 100 - 1 = 0.5
      {"plain change", ChangeSolveFor::Change, {Money(100), Money(150), 0, 1}, 0.5L},
      // 150 / 200 - 1 = -0.25
      {"a fall", ChangeSolveFor::Change, {Money(200), Money(150), 0, 1}, -0.25L},
      // 1.5^(1/3) - 1 = 0.144714242553332
      {"growth per period",
       ChangeSolveFor::Change,
       {Money(100), Money(150), 0, 3},
       0.144714242553332L},
      // ln 2 / ln 1.06 = 11.8956610459419 (doubling at 6 %)
      {"periods", ChangeSolveFor::Periods, {Money(100), Money(200), 0.06L, 0}, 11.8956610459419L},
      // 1000 / 1.05^2 = 907.029478458049887
      {"old value",
       ChangeSolveFor::OldValue,
       {Money(0), Money(1000), 0.05L, 2},
       907.029478458049887L},
      // 250 x 1.1^3 = 332.75
      {"new value", ChangeSolveFor::NewValue, {Money(250), Money(0), 0.1L, 3}, 332.75L},
      // A change is measured against the size of the old value: -80 -> -100 is -25 %,
      // -100 -> -150 is -50 %, and over two periods 1 - 0.5^(1/2) a period.
      {"negative values", ChangeSolveFor::Change, {Money(-80), Money(-100), 0, 1}, -0.25L},
      {"a fall below zero", ChangeSolveFor::Change, {Money(-100), Money(-150), 0, 1}, -0.5L},
      {"negative, compounded",
       ChangeSolveFor::Change,
       {Money(-100), Money(-150), 0, 2},
       -0.292893218813452476L},
      {"negative old value", ChangeSolveFor::OldValue, {0, Money(-150), -0.5L, 1}, -100},
      {"negative new value", ChangeSolveFor::NewValue, {Money(-100), 0, -0.5L, 1}, -150},
      {"negative to positive", ChangeSolveFor::Change, {Money(-100), Money(50), 0, 1}, 1.5L},
      // Fractions of a cent keep their digits: 0.00012 -> 0.00018 is +50 %, 0.00004 -> 0.00008
      // +100 %.
      {"fractions of a cent", ChangeSolveFor::Change, {0.00012L, 0.00018L, 0, 1}, 0.5L},
      {"below a hundredth of a cent", ChangeSolveFor::Change, {0.00004L, 0.00008L, 0, 1}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ChangeTerms s = SolveChange(c.what, c.terms);
    switch (c.what) {
      case ChangeSolveFor::OldValue:
        ExpectAmount(s.oldValue, c.expected);
        break;
      case ChangeSolveFor::NewValue:
        ExpectAmount(s.newValue, c.expected);
        break;
      case ChangeSolveFor::Change:
        EXPECT_NEAR(D(s.change), D(c.expected), 1e-14);
        // The total change has the sign of the amount of change.
        EXPECT_EQ(ChangeDerivedFigures(s).totalChange.value() < 0,
                  ChangeDerivedFigures(s).amount < 0);
        break;
      case ChangeSolveFor::Periods:
        EXPECT_NEAR(D(s.periods), D(c.expected), 1e-12);
        break;
    }
  }
  const ChangeFigures f = ChangeDerivedFigures({Money(100), Money(150), 0, 3});
  EXPECT_EQ(f.amount, Money(50));
  EXPECT_NEAR(D(*f.totalChange), 0.5, 1e-15);
  const ChangeFigures fall = ChangeDerivedFigures({Money(-100), Money(-150), 0, 1});
  EXPECT_EQ(fall.amount, -50);
  EXPECT_EQ(fall.totalChange, -0.5L);
}

TEST(BusinessCalc, BreakevenExamples) {
  struct Case {
    const char* source;
    BreakevenSolveFor what;
    BreakevenTerms terms;
    Extended expected;
  } cases[] = {
      // krismotion.com/tool/ecommerce-break-even-point-calculator: 10,000 / (50 - 30) = 500.
      {"krismotion", BreakevenSolveFor::Quantity, {Money(10000), Money(30), Money(50), {}, 0}, 500},
      // Hand calculations below: profit = quantity x (price - variable) - fixed.
      // (1,000 + 500) / (25 - 15) = 150
      {"quantity for a profit",
       BreakevenSolveFor::Quantity,
       {Money(1000), Money(15), Money(25), Money(500), 0},
       150},
      // 15 + (1,000 + 500) / 150 = 25
      {"price", BreakevenSolveFor::Price, {Money(1000), Money(15), {}, Money(500), 150}, 25},
      // 25 - (1,000 + 500) / 150 = 15
      {"variable cost",
       BreakevenSolveFor::VariableCost,
       {Money(1000), {}, Money(25), Money(500), 150},
       15},
      // 120 x 10 - 1,000 = 200; a loss below breakeven: 80 x 10 - 1,000 = -200
      {"profit", BreakevenSolveFor::Profit, {Money(1000), Money(15), Money(25), {}, 120}, 200},
      {"loss", BreakevenSolveFor::Profit, {Money(1000), Money(15), Money(25), {}, 80}, -200},
      // 150 x 10 - 500 = 1,000
      {"fixed costs",
       BreakevenSolveFor::FixedCosts,
       {{}, Money(15), Money(25), Money(500), 150},
       1000},
      // 100 / 3 = 33.33333... a unit, unrounded
      {"price unrounded",
       BreakevenSolveFor::Price,
       {Money(100), {}, {}, {}, 3},
       33.3333333333333333L},
      // 0.0003 / 2 = 0.00015 a unit: a fraction of a cent is kept
      {"a fraction of a cent", BreakevenSolveFor::Price, {0.0003L, {}, {}, {}, 2}, 0.00015L},
      // 1,000 / (0.0125 - 0.00125) = 88,888.888...: the cost is not cut to 0.0012
      {"per-unit fractions of a cent",
       BreakevenSolveFor::Quantity,
       {Money(1000), 0.00125L, 0.0125L, {}, 0},
       88888.8888888888889L},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    const BreakevenTerms s = SolveBreakeven(c.what, c.terms);
    switch (c.what) {
      case BreakevenSolveFor::FixedCosts:
        ExpectAmount(s.fixedCosts, c.expected);
        break;
      case BreakevenSolveFor::VariableCost:
        ExpectAmount(s.variableCost, c.expected);
        break;
      case BreakevenSolveFor::Price:
        ExpectAmount(s.price, c.expected);
        break;
      case BreakevenSolveFor::Profit:
        ExpectAmount(s.profit, c.expected);
        break;
      case BreakevenSolveFor::Quantity:
        EXPECT_NEAR(D(s.quantity), D(c.expected), 1e-12 * std::max(1.0, D(c.expected)));
        break;
    }
  }
  const BreakevenFigures f = BreakevenDerivedFigures({Money(1000), Money(15), Money(25), {}, 150});
  EXPECT_EQ(f.contribution, Money(10));
  EXPECT_EQ(f.revenue, Money(3750));
  EXPECT_EQ(BreakevenDerivedFigures({{}, {}, Money(900000000000), {}, 1e6L}).revenue, std::nullopt);
}

TEST(BusinessCalc, ProfitMarginExamples) {
  struct Case {
    const char* source;
    MarginSolveFor what;
    MarginTerms terms;
    Extended expected;
    std::optional<Extended> markup;
  } cases[] = {
      // calcreal.com/math/markup-calculator: cost 40, price 60: margin 33.33 %, markup 50 %.
      {"calcreal", MarginSolveFor::Margin, {Money(40), Money(60), 0}, 1.0L / 3, 0.5L},
      // Hand calculations: margin = (price - cost) / price, markup = (price - cost) / cost.
      // 100 / (1 - 0.2) = 125; markup 25 / 100
      {"price", MarginSolveFor::Price, {Money(100), {}, 0.2L}, 125, 0.25L},
      // 125 x (1 - 0.2) = 100
      {"cost", MarginSolveFor::Cost, {{}, Money(125), 0.2L}, 100, 0.25L},
      // Selling at a loss: (90 - 100) / 90 = -0.1111...; markup -10 %
      {"loss", MarginSolveFor::Margin, {Money(100), Money(90), 0}, -1.0L / 9, -0.1L},
      // A free item has a margin of 100 % and no markup.
      {"no cost", MarginSolveFor::Margin, {{}, Money(10), 0}, 1, std::nullopt},
      // 0.0005 x 0.5 = 0.00025: a fraction of a cent is kept
      {"a fraction of a cent", MarginSolveFor::Cost, {{}, 0.0005L, 0.5L}, 0.00025L, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    const MarginTerms s = SolveMargin(c.what, c.terms);
    switch (c.what) {
      case MarginSolveFor::Cost:
        ExpectAmount(s.cost, c.expected);
        break;
      case MarginSolveFor::Price:
        ExpectAmount(s.price, c.expected);
        break;
      case MarginSolveFor::Margin:
        EXPECT_NEAR(D(s.margin), D(c.expected), 1e-15);
        break;
    }
    const MarginFigures f = MarginDerivedFigures(s);
    EXPECT_EQ(f.profit, s.price - s.cost);
    ASSERT_EQ(f.markup.has_value(), c.markup.has_value());
    if (c.markup) {
      EXPECT_NEAR(D(*f.markup), D(*c.markup), 1e-15);
    }
  }
}

// --- Round trips: from typed values, the one field that is not money is solved; solving each
// field back from the others then gives what was typed (money exactly, the rest to 1e-10).

TEST(BusinessCalc, InterestConversionRoundTrips) {
  for (const int m : {1, 2, 4, 12, 52, 360, 365, kContinuous}) {
    for (const Extended nominal : {0.0L, 0.0001L, 0.06L, 0.25L, 3.0L, -0.05L}) {
      SCOPED_TRACE(::testing::Message() << m << " " << D(nominal));
      const ConversionTerms t = SolveConversion(ConversionSolveFor::Effective, {nominal, m, 0});
      EXPECT_NEAR(D(SolveConversion(ConversionSolveFor::Nominal, {0, m, t.effective}).nominal),
                  D(nominal), 1e-10);
      EXPECT_NEAR(D(EquivalentNominal(EquivalentNominal(nominal, m, 7), 7, m)), D(nominal), 1e-10);
    }
  }
}

TEST(BusinessCalc, PercentChangeRoundTrips) {
  const ChangeTerms typed[] = {{Money(100), Money(150), 0, 3},
                               {Money(1234.5678L), Money(987.65L), 0, 1},
                               {Money(0.01L), Money(1e9L), 0, 40},
                               {Money(-80), Money(-100), 0, 2.5L},
                               {Money(500), Money(500.0001L), 0, 365}};
  for (const ChangeTerms& typedTerms : typed) {
    SCOPED_TRACE(D(typedTerms.oldValue));
    const ChangeTerms t = SolveChange(ChangeSolveFor::Change, typedTerms);
    ExpectAmount(SolveChange(ChangeSolveFor::OldValue, t).oldValue, t.oldValue);
    ExpectAmount(SolveChange(ChangeSolveFor::NewValue, t).newValue, t.newValue);
    EXPECT_NEAR(D(SolveChange(ChangeSolveFor::Periods, t).periods), D(t.periods),
                1e-10 * std::max(1.0, D(t.periods)));
  }
}

TEST(BusinessCalc, BreakevenRoundTrips) {
  const BreakevenTerms typed[] = {
      {Money(10000), Money(30), Money(50), {}, 0},
      {Money(1000), Money(4), Money(7), Money(250), 0},
      {Money(123456.78L), Money(0.3333L), Money(1.9999L), Money(-500), 0},
      {Money(0), Money(10), Money(12.5L), Money(99.99L), 0},
      {Money(5000), Money(20), Money(15), Money(-6000), 0}};
  for (const BreakevenTerms& typedTerms : typed) {
    SCOPED_TRACE(D(typedTerms.fixedCosts));
    const BreakevenTerms t = SolveBreakeven(BreakevenSolveFor::Quantity, typedTerms);
    ExpectAmount(SolveBreakeven(BreakevenSolveFor::FixedCosts, t).fixedCosts, t.fixedCosts);
    ExpectAmount(SolveBreakeven(BreakevenSolveFor::VariableCost, t).variableCost, t.variableCost);
    ExpectAmount(SolveBreakeven(BreakevenSolveFor::Price, t).price, t.price);
    ExpectAmount(SolveBreakeven(BreakevenSolveFor::Profit, t).profit, t.profit);
    EXPECT_NEAR(D(SolveBreakeven(BreakevenSolveFor::Quantity, t).quantity), D(t.quantity), 1e-10);
  }
}

TEST(BusinessCalc, ProfitMarginRoundTrips) {
  const MarginTerms typed[] = {{Money(40), Money(60), 0},
                               {Money(99.99L), Money(100), 0},
                               {Money(123456789.1234L), Money(987654321.9876L), 0},
                               {Money(100), Money(37.5L), 0},
                               {Money(-20), Money(5), 0}};
  for (const MarginTerms& typedTerms : typed) {
    SCOPED_TRACE(D(typedTerms.cost));
    const MarginTerms t = SolveMargin(MarginSolveFor::Margin, typedTerms);
    if (t.margin < 1) {
      ExpectAmount(SolveMargin(MarginSolveFor::Cost, t).cost, t.cost);
      ExpectAmount(SolveMargin(MarginSolveFor::Price, t).price, t.price);
    }
    EXPECT_NEAR(D(SolveMargin(MarginSolveFor::Margin, t).margin), D(t.margin), 1e-10);
  }
}

// --- Refusals: each says why.

TEST(BusinessCalc, RefusalsSayWhy) {
  struct Case {
    std::function<void()> solve;
    const char* message;
  } cases[] = {
      {[] { EffectiveFromNominal(0.05L, 366); },
       "Compounding periods per year must be from 1 to 365"},
      {[] { EquivalentNominal(0.05L, 12, -1); },
       "Compounding periods per year must be from 1 to 365"},
      {[] { EffectiveFromNominal(-12, 12); },
       "A nominal rate of -100% or less per compounding period leaves nothing to compound"},
      {[] { NominalFromEffective(-1, 4); },
       "An effective rate of -100% or less leaves nothing to compound"},
      {[] {
         SolveChange(ChangeSolveFor::Change, {Money(0), Money(10), 0, 1});
       },
       "Old value cannot be zero: a change from zero has no percentage"},
      {[] {
         SolveChange(ChangeSolveFor::NewValue, {Money(0), Money(10), 0.1L, 1});
       },
       "Old value cannot be zero: a change from zero has no percentage"},
      {[] {
         SolveChange(ChangeSolveFor::Change, {Money(10), Money(-10), 0, 1});
       },
       "The new value falls 100% or more below the old value: no percent change reaches it"},
      {[] {
         SolveChange(ChangeSolveFor::Change, {Money(-10), Money(-20), 0, 1});
       },
       "The new value falls 100% or more below the old value: no percent change reaches it"},
      {[] {
         SolveChange(ChangeSolveFor::OldValue, {0, Money(-10), 1.5L, 1});
       },
       "No negative old value grows by this change to a negative new value"},
      {[] {
         SolveChange(ChangeSolveFor::Change, {Money(10), Money(20), 0, -2});
       },
       "Number of periods cannot be negative"},
      {[] {
         SolveChange(ChangeSolveFor::NewValue, {Money(10), Money(0), 0.1L, 0});
       },
       "Number of periods cannot be zero"},
      {[] {
         SolveChange(ChangeSolveFor::OldValue, {Money(0), Money(10), -1, 1});
       },
       "Percent change must be above -100%"},
      {[] {
         SolveChange(ChangeSolveFor::OldValue, {Money(0), Money(0), 0.1L, 1});
       },
       "New value cannot be zero: the old value would be zero too"},
      {[] {
         SolveChange(ChangeSolveFor::Periods, {Money(10), Money(20), 0, 0});
       },
       "A percent change of zero never reaches another value"},
      {[] {
         SolveChange(ChangeSolveFor::Periods, {Money(20), Money(10), 0.05L, 0});
       },
       "The new value lies the other way from the percent change: no number of periods "
       "reaches it"},
      {[] {
         SolveBreakeven(BreakevenSolveFor::Quantity, {Money(100), Money(5), Money(5), {}, 0});
       },
       "Price per unit equals variable cost per unit: no quantity breaks even"},
      {[] {
         SolveBreakeven(BreakevenSolveFor::Quantity, {Money(100), Money(6), Money(5), {}, 0});
       },
       "No quantity sold gives this profit at this price and cost"},
      {[] {
         SolveBreakeven(BreakevenSolveFor::Price, {Money(100), Money(6), {}, {}, 0});
       },
       "Quantity cannot be zero: a per-unit amount needs units to spread over"},
      {[] {
         SolveBreakeven(BreakevenSolveFor::Profit, {Money(100), Money(6), Money(9), {}, -1});
       },
       "Quantity cannot be negative"},
      {[] {
         SolveMargin(MarginSolveFor::Price, {Money(10), {}, 1});
       },
       "Margin must be less than 100%: the cost would be zero or less"},
      {[] {
         SolveMargin(MarginSolveFor::Cost, {{}, Money(10), 1.5L});
       },
       "Margin must be less than 100%: the cost would be zero or less"},
      {[] {
         SolveMargin(MarginSolveFor::Margin, {Money(10), {}, 0});
       },
       "Selling price cannot be zero: the margin is a share of it"},
      // Beyond the range of money: the platform's fault, not a wrong amount.
      {[] {
         SolveMargin(MarginSolveFor::Price, {Money(900000000000000), {}, 0.9L});
       },
       "Invalid floating point operation"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MessageOf(c.solve), c.message);
  }
}

}  // namespace
}  // namespace numora
