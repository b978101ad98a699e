/*
 * Checks the scenario layer end to end. ScenarioInputs keeps values by key as text and reads them
 * back as numbers or integers, and SolveScenario turns one set into loan or investment figures, or
 * a message when they do not solve. ScenarioList names, caps and renames scenarios.
 * CompareScenarios lays the figures side by side, with a caption column, one column per scenario,
 * differences against A and a cheapest marker, and ComparisonLogLine condenses that into one line.
 * Loan builds inputs the way the page stores them, with rates as percentages.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Error.h"
#include "core/finance/LoanCalc.h"
#include "core/finance/ScenarioCompare.h"
#include "core/finance/Scenarios.h"
#include "core/text/OrvKitConvert.h"
#include "tests/support/CoreTestSupport.h"

namespace numora {
namespace {

namespace key = scenario_key;

// A loan as the page keeps it: rates as the percentages its fields hold.
ScenarioInputs Loan(Extended pv, Extended ratePA, std::int64_t years, int solve = 0) {
  ScenarioInputs in;
  // In these tests solve 0 finds the payment, 2 the rate, 3 the periods, and 9 names no choice.
  in.SetInteger(key::kSolve, solve);
  in.SetInteger(key::kTiming, 1);
  in.SetNumber(key::kPV, pv);
  // The 100 payment is only filled in. When the periods are solved it is too small to repay the
  // loan, which some tests rely on.
  in.SetNumber(key::kPayment, 100);
  in.SetNumber(key::kFV, 0);
  in.SetNumber(key::kRatePA, ratePA);
  in.SetNumber(key::kRate, ratePA / 12);
  in.SetInteger(key::kPeriods, years * 12);
  in.SetInteger(key::kPeriodsPA, 12);
  in.SetInteger(key::kCompoundsPA, 12);
  return in;
}

class ScenariosTest : public RegionalSettingsTest {};

TEST_F(ScenariosTest, InputsKeepEveryValueExactlyAndKeysTheyDoNotKnow) {
  ScenarioInputs in;
  // A rate with no short decimal form must compare exactly after a round trip, which shows values
  // are kept in full rather than as rounded text.
  const Extended rate = static_cast<Extended>(6.5L) / 12;  // no short decimal holds it
  in.SetNumber(key::kRate, rate);
  in.SetNumber(key::kPV, 0.1L);
  in.SetInteger(key::kPeriods, 360);
  in.Set("RateChanges", u"13:5.5;25:6");  // a later version's input
  // Setting a key again replaces its entry, which is why four entries remain: Rate, PV, Periods
  // and RateChanges.
  in.SetNumber(key::kPV, -1234.5678L);    // set again: in place, not twice

  EXPECT_EQ(in.Number(key::kRate), rate);
  EXPECT_EQ(in.Number(key::kPV), -1234.5678L);
  EXPECT_EQ(in.Integer(key::kPeriods), 360);
  EXPECT_EQ(in.Number(key::kFV, 7), 7);  // missing: the fallback
  ASSERT_EQ(in.Entries().size(), 4u);
  EXPECT_EQ(in.Text("RateChanges"), u"13:5.5;25:6");
  in.SetNumber(key::kFV, 200000);
  EXPECT_EQ(in.Text(key::kFV), u"200000");  // plain digits, for a reader of the file
  in.SetNumber(key::kFV, 1e300L);
  EXPECT_EQ(in.Number(key::kFV), 1e300L);

  // Text that does not parse as a number throws an Error naming both the key and the kept text.
  in.Set(key::kPV, u"12abc");
  try {
    in.Number(key::kPV);
    FAIL() << "read an unreadable value";
  } catch (const Error& e) {
    EXPECT_STREQ(e.what(), "The kept value of PV cannot be read: \"12abc\"");
  }
}

TEST_F(ScenariosTest, SolvesAsThePageDoesForEveryChoice) {
  // 200,000 over 30 years at 6.5 %: each choice solves the value the others imply.
  const ScenarioFigures byPayment = SolveScenario(ScenarioKind::Loan, Loan(200000, 6.5, 30), 2);
  ASSERT_TRUE(byPayment.Solved()) << ToUtf8(byPayment.message);
  // The solved payment compares exactly at 1264.14, so it comes back rounded to cents.
  EXPECT_EQ(byPayment.payment, 1264.14L);
  EXPECT_EQ(byPayment.periods, 360);

  // The figures are those of the page's own routine for the same terms.
  LoanTerms terms;
  terms.presentValue = 200000;
  terms.payment = byPayment.solved.Number(key::kPayment);
  terms.rate = static_cast<double>(static_cast<Extended>(6.5L) / 12 / 100);
  terms.periods = 360;
  const LoanFigures page = LoanDerivedFigures(terms, 2);
  ASSERT_TRUE(page.interest && byPayment.interest);
  EXPECT_EQ(*byPayment.interest, *page.interest);
  EXPECT_NEAR(static_cast<double>(byPayment.totalPaid - *byPayment.interest), 200000, 1e-6);
  ASSERT_TRUE(byPayment.apr);
  // (1 + 0.065/12)^12 - 1 = 0.066972, the nominal 6.5 % compounded monthly.
  EXPECT_NEAR(static_cast<double>(*byPayment.apr), 0.066972, 1e-6);

  // The helper's one year gives 12 periods, but solving for the periods replaces that with 360.
  ScenarioInputs periods = Loan(200000, 6.5, 1, 3);
  periods.SetNumber(key::kPayment, byPayment.solved.Number(key::kPayment));
  const ScenarioFigures byPeriods = SolveScenario(ScenarioKind::Loan, periods, 2);
  EXPECT_EQ(byPeriods.periods, 360) << ToUtf8(byPeriods.message);

  ScenarioInputs rate = Loan(200000, 1, 30, 2);
  rate.SetNumber(key::kPayment, 1264.136046985927L);
  const ScenarioFigures byRate = SolveScenario(ScenarioKind::Loan, rate, 2);
  ASSERT_TRUE(byRate.Solved()) << ToUtf8(byRate.message);
  // The payment goes in as money, to four decimals.
  EXPECT_NEAR(static_cast<double>(byRate.solved.Number(key::kRatePA)), 6.5, 1e-5);

  // A savings plan: 100 at the start of each of 12 months at 1 % grows to 1,280.93.
  ScenarioInputs plan;
  plan.SetInteger(key::kTiming, 0);
  plan.SetNumber(key::kPayment, 100);
  plan.SetNumber(key::kRate, 1);
  plan.SetNumber(key::kRatePA, 12);
  const ScenarioFigures saved = SolveScenario(ScenarioKind::Investment, plan, 2);
  ASSERT_TRUE(saved.Solved()) << ToUtf8(saved.message);
  EXPECT_NEAR(static_cast<double>(saved.futureValue), 1280.9328, 1e-4);
  EXPECT_EQ(saved.totalPaid, 1200);
  EXPECT_NEAR(static_cast<double>(*saved.interest), 80.9328, 1e-4);
}

TEST_F(ScenariosTest, InputsThatNoLongerSolveGiveTheirMessage) {
  struct Case {
    const char* what;
    ScenarioInputs inputs;
    std::string message;
  };
  // A month's interest on 200,000 at 6.5 % is 200000 x 0.065 / 12 = 1,083.33, so a payment of 100
  // never repays the loan.
  ScenarioInputs tooSmall = Loan(200000, 6.5, 30, 3);  // 100 a month never repays it
  ScenarioInputs unreadable = Loan(200000, 6.5, 30);
  unreadable.Set(key::kPV, u"2e");
  ScenarioInputs badChoice = Loan(200000, 6.5, 30, 9);
  for (const Case& c :
       {Case{"payment below the interest", tooSmall, "Value must be > 0"},
        Case{"unreadable value", unreadable, "The kept value of PV cannot be read: \"2e\""},
        Case{"unknown choice", badChoice, "The kept value of SolveFor cannot be read"}}) {
    const ScenarioFigures f = SolveScenario(ScenarioKind::Loan, c.inputs, 2);
    EXPECT_EQ(ToUtf8(f.message), c.message) << c.what;
    // Inputs that fail to solve also give a schedule with no rows.
    EXPECT_TRUE(ScenarioSchedule(ScenarioKind::Loan, c.inputs, 2).RowCount() == 0) << c.what;
  }
}

TEST_F(ScenariosTest, NamesLettersUpToSixAndRefusesTheSeventh) {
  ScenarioList list;
  // Names run A, B, C. Removing B leaves C at index 1, and the next Add takes the first free
  // letter, B, at the end of the list.
  for (int i = 0; i < 3; ++i) list.Add(Loan(1000, 12, 1));
  list.Remove(1);
  EXPECT_EQ(list.Items()[1].name, u"C");
  EXPECT_EQ(list.Add(Loan(1000, 12, 1)), 2);
  EXPECT_EQ(list.Items()[2].name, u"B");  // the first free letter
  // Renaming trims surrounding whitespace. A name already in use, or one that is blank after
  // trimming, throws.
  list.Rename(0, u"  15 years\n ");
  EXPECT_EQ(list.Items()[0].name, u"15 years");
  EXPECT_THROW(list.Rename(1, u"B"), Error);
  EXPECT_THROW(list.Rename(1, u"   "), Error);
  while (list.Count() < ScenarioList::kMaxScenarios) list.Add(Loan(1000, 12, 1));
  try {
    list.Add(Loan(1000, 12, 1));
    FAIL() << "kept a seventh";
  } catch (const Error& e) {
    EXPECT_NE(std::string(e.what()).find("At most 6 scenarios"), std::string::npos);
  }
  EXPECT_EQ(list.Count(), 6);
}

TEST_F(ScenariosTest, ComparesSideBySideWithDifferencesAndTheCheapest) {
  ScenarioList list;
  list.Add(Loan(200000, 6.5, 30));
  list.Add(Loan(200000, 6, 15));
  list.Add(Loan(200000, 6.5, 30, 3));  // cannot repay with 100 a month
  const ScenarioComparison c = CompareScenarios(ScenarioKind::Loan, list.Items(), 2);
  const Schedule& t = c.table;
  ASSERT_EQ(t.ColumnCount(), 4);
  auto row = [&t](const String& caption) {
    for (int r = 0; r < t.RowCount(); ++r)
      if (t.Text(r, 0) == caption) return r;
    ADD_FAILURE() << "no row " << ToUtf8(caption);
    return 0;
  };
  // Column 0 holds the captions and columns 1 to 3 hold scenarios A to C. 0.541667 % is 6.5 / 12.
  EXPECT_EQ(t.CellText(row(u"Rate Per Annum"), 2, 2), u"6.00%");
  EXPECT_EQ(t.CellText(row(u"Rate Per Period"), 1, 2), u"0.541667%");
  EXPECT_EQ(t.CellText(row(u"Payment"), 1, 2), u"1,264.14");
  EXPECT_EQ(t.CellText(row(u"Payment"), 2, 2), u"1,687.71");
  // The failed scenario shows its message in the Payment row and blanks in rows that depend on its
  // figures.
  EXPECT_EQ(t.CellText(row(u"Payment"), 3, 2), u"Value must be > 0");
  EXPECT_EQ(t.CellText(row(u"Total Interest"), 3, 2), u"");

  // Differences are those of the figures shown.
  const int interest = row(u"Total Interest");
  // Differences are taken from the rounded values on show, so a displayed difference always
  // matches the displayed figures. The 15-year loan has 180 periods against 360, hence -180.
  const Extended a = ShownValue(*c.figures[0].interest, 2);
  const Extended b = ShownValue(*c.figures[1].interest, 2);
  EXPECT_EQ(t.Number(row(u"Total Interest vs. A"), 2), static_cast<double>(b - a));
  EXPECT_EQ(t.CellText(row(u"Total Interest vs. A"), 2, 2), FloatToGroupedText(b - a, 2, false));
  EXPECT_LT(t.Number(interest, 2), t.Number(interest, 1));
  EXPECT_EQ(t.CellText(row(u"Number of Periods vs. A"), 2, 2), u"-180");
  EXPECT_EQ(t.CellText(row(u"Total Paid vs. A"), 3, 2), u"");

  // Only B is marked; the failed scenario C takes no part.
  EXPECT_EQ(c.cheapest, (std::vector<bool>{false, true, false}));
  EXPECT_EQ(t.CellText(c.cheapestRow, 2, 2), u"Cheapest");

  const String line = ComparisonLogLine(ScenarioKind::Loan, list.Items(), c, 2);
  EXPECT_EQ(line.substr(0, 32), u"Compare Loans: A Pay: 1,264.14 N");
  EXPECT_NE(line.find(u"; C (Value must be > 0); Cheapest: B"), String::npos) << ToUtf8(line);
}

TEST_F(ScenariosTest, ExtrasShowOnlyWhenAScenarioHasThem) {
  ScenarioList list;
  list.Add(Loan(200000, 6.5, 30));
  auto rows = [](const ScenarioComparison& c) {
    std::vector<String> captions;
    for (int r = 0; r < c.table.RowCount(); ++r) captions.push_back(c.table.Text(r, 0));
    return captions;
  };
  const auto plain = rows(CompareScenarios(ScenarioKind::Loan, list.Items(), 2));
  // Extra-payment rows appear only once some scenario holds extras. One-off extras are kept as
  // "period:amount" pairs split by semicolons.
  EXPECT_EQ(std::count(plain.begin(), plain.end(), u"Extra Payment"), 0);

  ScenarioInputs extra = Loan(200000, 6.5, 30);
  extra.SetNumber(key::kExtraAmount, 200);
  extra.Set(key::kOneOff, u"12:5000;24:2500.5");
  list.Add(extra);
  const ScenarioComparison c = CompareScenarios(ScenarioKind::Loan, list.Items(), 2);
  const auto captions = rows(c);
  const auto oneOff = std::find(captions.begin(), captions.end(), u"One-off Extras");
  ASSERT_NE(oneOff, captions.end());
  EXPECT_EQ(c.table.Text(static_cast<int>(oneOff - captions.begin()), 2),
            u"5,000.00 at 12, 2,500.50 at 24");
  // Paying more each month repays sooner and costs less.
  EXPECT_LT(c.figures[1].totalPaid, c.figures[0].totalPaid);
  EXPECT_EQ(c.cheapest, (std::vector<bool>{false, true}));
}

// 200,000 at 6 % over 360 months, 7.5 % from period 61: as the Loans page's own figures.
TEST_F(ScenariosTest, RateChangesShowThePaymentsAfterThemAndTheTermReached) {
  ScenarioList list;
  ScenarioInputs in = Loan(200000, 6, 30);
  // Rate changes are given as fractions here, unlike the percentage fields.
  in.Set(key::kRateChanges, u"61:0.075");
  list.Add(in);
  // Each Add keeps the inputs as they stood, so only the second and third scenarios carry rate
  // effect 1, and only the third has 12 %.
  in.SetInteger(key::kRateEffect, 1);
  list.Add(in);
  in.Set(key::kRateChanges, u"61:0.12");
  list.Add(in);
  const ScenarioComparison c = CompareScenarios(ScenarioKind::Loan, list.Items(), 2);
  const Schedule& t = c.table;
  auto row = [&t](const String& caption) {
    for (int r = 0; r < t.RowCount(); ++r)
      if (t.Text(r, 0) == caption) return r;
    ADD_FAILURE() << "no row " << ToUtf8(caption);
    return 0;
  };
  struct Expected {
    const char* payments;
    const char* term;
    const char* last;
  } expected[] = {{"1,199.10; 1,375.33 from 61", "360", "1,373.15"},
                  {"1,199.10", "624", "44.50"},
                  {"1,199.10", "360", "1,431,081.56"}};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const Expected& e = expected[i];
    EXPECT_EQ(ToUtf8(t.CellText(row(u"Payment"), i + 1, 2)), "1,199.10");
    EXPECT_EQ(ToUtf8(t.CellText(row(u"Payments After Changes"), i + 1, 2)), e.payments);
    EXPECT_EQ(ToUtf8(t.CellText(row(u"Number of Periods"), i + 1, 2)), "360");
    EXPECT_EQ(ToUtf8(t.CellText(row(u"Term Reached"), i + 1, 2)), e.term);
    EXPECT_EQ(ToUtf8(t.CellText(row(u"Last Payment"), i + 1, 2)), e.last);
  }
}

}  // namespace
}  // namespace numora
