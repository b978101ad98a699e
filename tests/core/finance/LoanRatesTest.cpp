#include <gtest/gtest.h>

#include <cmath>

#include "core/Error.h"
#include "core/dates/OrvKitDateTime.h"
#include "core/finance/LoanCalc.h"
#include "core/finance/LoanSchedule.h"
#include "core/finance/PageFigures.h"
#include "core/finance/ScheduleChart.h"
#include "tests/support/CoreTestSupport.h"

namespace numora {
namespace {

using enum PaymentTiming;

class LoanRatesTest : public RegionalSettingsTest {
 protected:
  // 1,000 over 12 periods at 1 % a period (12 % a year), paid at the end: 88.85 as shown.
  static LoanRepaymentTerms Loan(double payment = 88.85) {
    LoanRepaymentTerms t(LoanScheduleTerms{payment, 0.01, 1000, 12, EndOfPeriod});
    t.rates.baseYearlyRate = 0.12;
    return t;
  }
  static RateChange Change(int period, double yearly, int periodsPerYear = 12) {
    return {period, yearly, yearly / periodsPerYear};
  }
};

// Columns of the schedule without extras or dates: period, payment, cum. payment, interest,
// cum. interest, balance, yearly rate.
TEST_F(LoanRatesTest, OneRateChangeRecomputesThePaymentAsWorkedByHand) {
  LoanRepaymentTerms t = Loan();
  t.roundToCent = true;
  t.rates.changes = {Change(7, 0.24)};
  const Schedule s = LoanSchedule(t);
  ASSERT_EQ(s.ColumnCount(), 7);
  EXPECT_EQ(s.Headers()[6], u"Yearly Rate %");
  struct Row {
    double interest, payment, balance, yearly;
  } rows[] = {
      {10.00, 88.85, 921.15, 12},  // 1000.00 x 1 % = 10.00; 1000.00 + 10.00 - 88.85
      {9.21, 88.85, 841.51, 12},   // 921.15 x 1 % = 9.2115
      {8.42, 88.85, 761.08, 12},   // 841.51 x 1 % = 8.4151
      {7.61, 88.85, 679.84, 12},   // 761.08 x 1 % = 7.6108
      {6.80, 88.85, 597.79, 12},   // 679.84 x 1 % = 6.7984
      {5.98, 88.85, 514.92, 12},   // 597.79 x 1 % = 5.9779
      // From period 7, 24 % a year is 2 % a period: 514.92 over the 6 periods left is
      // 514.92 x 0.02 / (1 - 1.02^-6) = 91.9265, rounded to 91.93.
      {10.30, 91.93, 433.29, 24},  // 514.92 x 2 % = 10.2984
      {8.67, 91.93, 350.03, 24},   // 433.29 x 2 % = 8.6658
      {7.00, 91.93, 265.10, 24},   // 350.03 x 2 % = 7.0006
      {5.30, 91.93, 178.47, 24},   // 265.10 x 2 % = 5.302
      {3.57, 91.93, 90.11, 24},    // 178.47 x 2 % = 3.5694
      {1.80, 91.91, 0.00, 24},     // 90.11 x 2 % = 1.8022; the last pays 90.11 + 1.80
  };
  ASSERT_EQ(s.RowCount(), 14);
  for (int p = 1; p <= 12; ++p) {
    SCOPED_TRACE(p);
    const Row& r = rows[p - 1];
    EXPECT_DOUBLE_EQ(s.Number(p, 3), r.interest);
    EXPECT_DOUBLE_EQ(s.Number(p, 1), -r.payment);
    EXPECT_NEAR(s.Number(p, 5), r.balance, 1e-9);
    EXPECT_DOUBLE_EQ(s.Number(p, 6), r.yearly);
  }
  EXPECT_EQ(s.CellText(7, 6, 2), u"24.00");
  EXPECT_EQ(s.CellText(13, 3, 2), u"84.66");  // the interest column's sum
}

// Without rounding to the cent the balance at the change is the annuity's balance, and the
// new payment is the annuity that repays it over the periods left, as its field shows it.
TEST_F(LoanRatesTest, BalanceAtTheChangeIsTheAnnuityBalanceAndTheNewPaymentRepaysIt) {
  struct Case {
    PaymentTiming timing;
    int k;
    double yearly;
  } cases[] = {{EndOfPeriod, 7, 0.24},
               {StartOfPeriod, 7, 0.24},
               {EndOfPeriod, 2, 0.03},
               {EndOfPeriod, 12, 0.5},
               {StartOfPeriod, 1, 0.06}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "timing " << static_cast<int>(c.timing) << " from " << c.k
                                    << " at " << c.yearly);
    LoanRepaymentTerms t = Loan(c.timing == StartOfPeriod ? 87.97 : 88.85);
    t.timing = c.timing;
    t.rates.changes = {Change(c.k, c.yearly)};
    const Schedule s = LoanSchedule(t);
    const double pmt = t.payment, r = 0.01, pv = 1000;
    const int before = c.k - 1;
    const double growth = std::pow(1 + r, before);
    const double due = c.timing == StartOfPeriod ? 1 + r : 1;
    const double balance = pv * growth - pmt * due * (growth - 1) / r;
    EXPECT_NEAR(s.Number(before, 5), balance, 1e-9);
    const double r2 = c.yearly / 12;
    const int m = 12 - before;
    const double exact =
        balance * r2 / ((c.timing == StartOfPeriod ? 1 + r2 : 1) * (1 - std::pow(1 + r2, -m)));
    const double shown = std::round(exact * 100) / 100;
    if (m > 1) {
      EXPECT_DOUBLE_EQ(-s.Number(c.k, 1), shown);
    }
    EXPECT_EQ(s.RowCount(), 14);
    EXPECT_NEAR(s.Number(12, 5), 0, 1e-9);
    // The last payment settles no more than the rounding of the new payment left over.
    EXPECT_NEAR(-s.Number(12, 1), shown, 0.005 * m * 1.5);
  }
}

// The payment stays and the loan runs until it is repaid, walked here period by period.
TEST_F(LoanRatesTest, TermFollowsTheRateAsAPeriodByPeriodWalk) {
  struct Case {
    int k;
    double yearly;
  } cases[] = {{4, 0.18}, {4, 0.06}, {1, 0.15}, {12, 0.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "from " << c.k << " at " << c.yearly);
    LoanRepaymentTerms t = Loan();
    t.rates.effect = RateChangeEffect::TermFollows;
    t.rates.changes = {Change(c.k, c.yearly)};
    const Schedule s = LoanSchedule(t);
    double b = 1000;
    int p = 0;
    for (;;) {
      ++p;
      const double r = p >= c.k ? c.yearly / 12 : 0.01;
      const double interest = b * r;
      ASSERT_NEAR(s.Number(p, 3), interest, 1e-9) << p;
      if (b + interest - 88.85 <= 0.01 * p) {
        EXPECT_NEAR(-s.Number(p, 1), b + interest, 1e-9);
        b = 0;
        break;
      }
      b += interest - 88.85;
      ASSERT_DOUBLE_EQ(s.Number(p, 1), -88.85) << p;
      ASSERT_NEAR(s.Number(p, 5), b, 1e-9) << p;
    }
    EXPECT_EQ(s.RowCount(), p + 2);
    EXPECT_EQ(s.CellText(p + 1, 0, 2), u"Total");
    EXPECT_NEAR(s.Number(p + 1, 5), 0, 1e-9);
    if (c.yearly > 0.12) {
      EXPECT_GT(p, 12);
    } else {
      EXPECT_LE(p, 12);
    }
  }
}

TEST_F(LoanRatesTest, TermFollowingAPaymentThatNoLongerCoversTheInterestSaysSo) {
  LoanRepaymentTerms t = Loan();
  t.rates.effect = RateChangeEffect::TermFollows;
  t.rates.changes = {Change(6, 2.4)};  // 20 % a period: about 118 on a balance of 590
  const LoanScheduleTotals totals = LoanScheduleSums(t);
  EXPECT_TRUE(totals.balanceGrows);
  EXPECT_EQ(totals.periodsRun, 12);  // settled in its last period, as without a change
  EXPECT_DOUBLE_EQ(totals.closingBalance, 0);
  t.rates.effect = RateChangeEffect::PaymentFollows;
  EXPECT_FALSE(LoanScheduleSums(t).balanceGrows);
}

TEST_F(LoanRatesTest, InterestOnlyPeriodsKeepTheBalanceThenRepay) {
  for (const PaymentTiming timing : {EndOfPeriod, StartOfPeriod}) {
    SCOPED_TRACE(static_cast<int>(timing));
    LoanRepaymentTerms t = Loan();
    t.timing = timing;
    t.rates.interestOnly = 3;
    const Schedule s = LoanSchedule(t);
    ASSERT_EQ(s.ColumnCount(), 6);  // no change of rate: no rate column
    for (int p = 1; p <= 3; ++p) {
      EXPECT_NEAR(s.Number(p, 5), 1000, 1e-9) << p;
      // Paid at the start, the payment is taken before the interest: 1,000 / 1.01 x 1 %.
      EXPECT_NEAR(s.Number(p, 3), timing == EndOfPeriod ? 10 : 10 / 1.01, 1e-9) << p;
      EXPECT_NEAR(s.Number(p, 1), -s.Number(p, 3), 1e-9) << p;
    }
    // Then 1,000 is repaid over the 9 periods left.
    const double exact =
        1000 * 0.01 / ((timing == StartOfPeriod ? 1.01 : 1) * (1 - std::pow(1.01, -9)));
    EXPECT_DOUBLE_EQ(-s.Number(4, 1), std::round(exact * 100) / 100);
    EXPECT_EQ(s.RowCount(), 14);
    EXPECT_NEAR(s.Number(12, 5), 0, 1e-9);
  }
  // With the term following, the level payment resumes and the loan runs longer.
  LoanRepaymentTerms t = Loan();
  t.rates.interestOnly = 3;
  t.rates.effect = RateChangeEffect::TermFollows;
  const LoanScheduleTotals totals = LoanScheduleSums(t);
  EXPECT_EQ(totals.periodsRun, 15);
  EXPECT_DOUBLE_EQ(totals.closingBalance, 0);
}

TEST_F(LoanRatesTest, NothingChangedLeavesTheScheduleAsItWas) {
  const Schedule plain = LoanSchedule(Loan());
  LoanRepaymentTerms t = Loan();
  t.rates.effect = RateChangeEffect::TermFollows;
  EXPECT_EQ(LoanSchedule(t).Fingerprint(), plain.Fingerprint());
  EXPECT_EQ(LoanSchedule(LoanScheduleTerms{88.85, 0.01, 1000, 12, EndOfPeriod}).Fingerprint(),
            plain.Fingerprint());
}

TEST_F(LoanRatesTest, ChangesAreKeptInOrderAndRefusedOutsideTheLoanOrTwice) {
  const std::vector<RateChange> ordered =
      OrderedRateChanges({Change(9, 0.05), Change(3, 0.04), Change(6, 0.07)}, 12);
  ASSERT_EQ(ordered.size(), 3u);
  EXPECT_EQ(ordered[0].period, 3);
  EXPECT_EQ(ordered[2].period, 9);
  const auto refusal = [](std::vector<RateChange> changes) {
    try {
      OrderedRateChanges(std::move(changes), 12);
    } catch (const Error& e) {
      return std::string(e.what());
    }
    return std::string();
  };
  EXPECT_EQ(refusal({Change(3, 0.04), Change(3, 0.05)}), "Period 3 is listed twice");
  EXPECT_EQ(refusal({Change(13, 0.04)}), "'13' is not a period from 1 to 12");
  EXPECT_EQ(refusal({Change(0, 0.04)}), "'0' is not a period from 1 to 12");
  EXPECT_EQ(ReadRateChangePeriod(u" 12 ", 12), 12);
  EXPECT_THROW(ReadRateChangePeriod(u"13", 12), EConvertError);
  EXPECT_DOUBLE_EQ(ReadRateChangeRate(u"5.25 %"), 0.0525);
  EXPECT_DOUBLE_EQ(ReadRateChangeRate(u"0"), 0);
  EXPECT_THROW(ReadRateChangeRate(u"-1"), Error);
  EXPECT_THROW(ReadRateChangeRate(u"five"), EConvertError);
  EXPECT_THROW(ReadRateChangeRate(u""), EConvertError);
}

TEST_F(LoanRatesTest, PaymentDatesFollowTheMonthEndRule) {
  const auto ymd = [](int y, int m, int d) { return YMDToDate(y, m, d); };
  struct Case {
    DateValue first;
    int perYear;
    int period;
    DateValue expected;
  } cases[] = {
      {ymd(2027, 1, 31), 12, 2, ymd(2027, 2, 28)},
      {ymd(2028, 1, 31), 12, 2, ymd(2028, 2, 29)},
      {ymd(2027, 1, 31), 12, 3, ymd(2027, 3, 31)},  // the month end, not the 28th
      {ymd(2027, 1, 30), 12, 2, ymd(2027, 2, 28)},
      {ymd(2027, 1, 30), 12, 3, ymd(2027, 3, 30)},  // each date counted from the first
      {ymd(2027, 2, 28), 12, 2, ymd(2027, 3, 31)},  // 28 February ends its month
      {ymd(2027, 8, 31), 4, 3, ymd(2028, 2, 29)},
      {ymd(2027, 8, 31), 2, 2, ymd(2028, 2, 29)},
      {ymd(2027, 3, 15), 1, 3, ymd(2029, 3, 15)},
      {ymd(2027, 12, 29), 52, 2, ymd(2028, 1, 5)},
      {ymd(2027, 12, 29), 26, 3, ymd(2028, 1, 26)},
      {ymd(2027, 1, 31), 12, 1, ymd(2027, 1, 31)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << ToUtf8(DateToText(c.first)) << " " << c.perYear << "/yr #" << c.period);
    EXPECT_EQ(PaymentDates(c.first, c.perYear).At(c.period), c.expected);
  }
  for (int perYear : {3, 6, 24, 360}) {
    EXPECT_THROW(
        {
          try {
            PaymentDates(ymd(2027, 1, 31), perYear);
          } catch (const Error& e) {
            EXPECT_STREQ(e.what(), PaymentDates::kUnsupportedMessage);
            throw;
          }
        },
        Error);
  }
  EXPECT_THROW(PaymentDates(ymd(9999, 1, 31), 12).At(13), Error);
}

TEST_F(LoanRatesTest, DatedScheduleCarriesTheDateAfterThePeriod) {
  LoanRepaymentTerms t = Loan();
  t.firstPayment = YMDToDate(2027, 1, 31);
  t.extras.oneOff = {{2, 100}};
  const Schedule s = LoanSchedule(t);
  EXPECT_EQ(s.Headers(),
            (std::vector<String>{u"Period", u"Date", u"Payment", u"Extra", u"Cum. Payment",
                                 u"Interest", u"Cum. Interest", u"Balance"}));
  EXPECT_EQ(s.Kind(0, 1), Schedule::CellKind::Empty);
  EXPECT_EQ(s.Number(2, 1), YMDToDate(2027, 2, 28));
  EXPECT_EQ(s.Kind(s.RowCount() - 1, 1), Schedule::CellKind::Empty);
  // The figures are those of the schedule without dates.
  LoanRepaymentTerms undated = t;
  undated.firstPayment.reset();
  const Schedule u = LoanSchedule(undated);
  ASSERT_EQ(u.RowCount(), s.RowCount());
  for (int row = 0; row < u.RowCount(); ++row) EXPECT_EQ(u.Number(row, 6), s.Number(row, 7));
}

// Every feature at once: the years add up to the schedule's Total row to the cent.
TEST_F(LoanRatesTest, CalendarYearTotalsAddUpToTheScheduleTotal) {
  struct Case {
    const char* name;
    bool cent;
    PaymentTiming timing;
    RateChangeEffect effect;
    int perYear;
  } cases[] = {{"monthly", false, EndOfPeriod, RateChangeEffect::PaymentFollows, 12},
               {"cent, start", true, StartOfPeriod, RateChangeEffect::TermFollows, 12},
               {"weekly", false, EndOfPeriod, RateChangeEffect::TermFollows, 52},
               {"quarterly", true, EndOfPeriod, RateChangeEffect::PaymentFollows, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int n = c.perYear * 5;
    // 6 % a year compounded monthly, apart from the payments.
    const double r = static_cast<double>(PeriodicRate(0.06, c.perYear, 12));
    LoanRepaymentTerms t(LoanScheduleTerms{0, r, 20000, n, c.timing});
    t.payment = 20000 * r / (1 - std::pow(1 + r, -n));
    t.roundToCent = c.cent;
    t.rates.effect = c.effect;
    t.rates.interestOnly = 2;
    t.rates.baseYearlyRate = 0.06;
    t.rates.changes = {{n / 3, 0.08, static_cast<double>(PeriodicRate(0.08, c.perYear, 12))},
                       {n / 2, 0.05, static_cast<double>(PeriodicRate(0.05, c.perYear, 12))}};
    t.extras.amount = 50;
    t.extras.every = 3;
    t.extras.oneOff = {{5, 1000}};
    t.firstPayment = YMDToDate(2027, 11, 30);
    t.periodsPerYear = c.perYear;

    const Schedule years = LoanYearSchedule(t);
    const Schedule periods = LoanSchedule(t);
    ASSERT_GE(years.RowCount(), 6);
    EXPECT_EQ(years.CellText(0, 0, 2), u"2027");
    const int total = years.RowCount() - 1;
    EXPECT_EQ(years.CellText(total, 0, 2), u"Total");
    const int pTotal = periods.RowCount() - 1;
    // Payments, interest and extras against the schedule's Total row.
    const std::pair<int, int> pairs[] = {{1, 2}, {3, 5}, {4, 3}};
    for (auto [yc, pc] : pairs) {
      double sum = 0;
      for (int row = 0; row < total; ++row) sum += years.Number(row, yc);
      EXPECT_EQ(years.CellText(total, yc, 2), periods.CellText(pTotal, pc, 2)) << yc;
      EXPECT_NEAR(sum, periods.Number(pTotal, pc), 0.005) << yc;
    }
    double principal = 0;
    for (int row = 0; row < total; ++row) principal += years.Number(row, 2);
    EXPECT_NEAR(principal, 20000, 0.005);
    EXPECT_NEAR(years.Number(total, 2), 20000, 0.005);
    EXPECT_EQ(years.Number(total - 1, 5), periods.Number(pTotal - 1, 7));
    // The first year holds the payments dated in it.
    double first = 0;
    for (int row = 1; row < pTotal && DateYear(periods.Number(row, 1)) == 2027; ++row)
      first += periods.Number(row, 5);
    EXPECT_NEAR(years.Number(0, 3), first, 1e-9);
  }
}

// The chart finds its columns by name, whatever a dated schedule with changes puts between them.
TEST_F(LoanRatesTest, ChartReadsTheDatesAndTheRateSteps) {
  LoanRepaymentTerms t = Loan();
  t.rates.changes = {Change(7, 0.24)};
  t.firstPayment = YMDToDate(2027, 1, 31);
  t.extras.oneOff = {{3, 100}};
  const Schedule s = LoanSchedule(t);
  const ScheduleChart chart = ChartOfSchedule(ScheduleChartKind::Loan, s, 12);
  ASSERT_EQ(chart.balance.size(), 13u);
  ASSERT_EQ(chart.dates.size(), 13u);
  EXPECT_EQ(chart.dates[2], YMDToDate(2027, 2, 28));
  ASSERT_EQ(chart.rates.size(), 13u);
  EXPECT_EQ(chart.rates[0], 12);
  EXPECT_EQ(chart.rates[6], 12);
  EXPECT_EQ(chart.rates[7], 24);
  EXPECT_EQ(chart.partNames, (std::vector<String>{u"Principal", u"Interest", u"Extra"}));
  // Principal and interest make up each payment, the extra is apart.
  EXPECT_EQ(chart.parts[0][6] + chart.parts[1][6], Currency::FromValue(-s.Number(7, 2)));
  EXPECT_EQ(chart.parts[2][2], Currency::FromValue(100));
  EXPECT_NE(chart.BalanceTip(2, 2).find(u"28/02/2027"), String::npos);
}

// 200,000 at 6 % a year over 360 months pays 1,199.10. The balance after 60 payments,
// 186,108.79, at 7.5 % over the 300 left needs 1,375.33; at 1,199.10 it takes until period
// 624, which pays 44.50. At 12 % the interest of 1,861.09 outgrows the payment, and period 360
// settles 1,431,081.56 (each figure walked apart in a plain loop).
TEST_F(LoanRatesTest, PaymentStepsAndTheTermReachedAreTheSchedules) {
  struct Case {
    const char* name;
    double yearly;
    RateChangeEffect effect;
    int interestOnly;
    std::vector<std::pair<int, double>> steps;
    int periodsRun;
    double lastPayment;
    int growsFrom;
  } cases[] = {
      {"payment follows",
       0.075,
       RateChangeEffect::PaymentFollows,
       0,
       {{1, 1199.10}, {61, 1375.33}},
       360,
       1373.15,
       0},
      {"term follows", 0.075, RateChangeEffect::TermFollows, 0, {{1, 1199.10}}, 624, 44.50, 0},
      {"balloon", 0.12, RateChangeEffect::TermFollows, 0, {{1, 1199.10}}, 360, 1431081.56, 61},
      // 1,000.00 of interest a period first, then 200,000 over the 348 periods left.
      {"interest only",
       0.075,
       RateChangeEffect::PaymentFollows,
       12,
       {{1, 1000}, {13, 1214.01}, {61, 1392.43}},
       360,
       1388.76,
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoanRepaymentTerms t(LoanScheduleTerms{1199.10, 0.005, 200000, 360, EndOfPeriod});
    t.rates.baseYearlyRate = 0.06;
    t.rates.effect = c.effect;
    t.rates.interestOnly = c.interestOnly;
    t.rates.changes = {Change(61, c.yearly)};
    const LoanPaymentPlan plan = LoanPaymentSteps(t);
    ASSERT_EQ(plan.steps.size(), c.steps.size());
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
      EXPECT_EQ(plan.steps[i].period, c.steps[i].first) << i;
      EXPECT_NEAR(plan.steps[i].payment, c.steps[i].second, 0.005) << i;
    }
    EXPECT_EQ(plan.periodsRun, c.periodsRun);
    EXPECT_NEAR(plan.lastPayment, c.lastPayment, 0.005);
    EXPECT_EQ(plan.growsFrom, c.growsFrom);
    if (c.growsFrom) {
      EXPECT_DOUBLE_EQ(plan.growsAtRate, c.yearly);
    }
    // Every period but the last pays the step in force.
    const Schedule s = LoanSchedule(t);
    ASSERT_EQ(s.RowCount(), plan.periodsRun + 2);
    std::size_t step = 0;
    for (int p = 1; p < plan.periodsRun; ++p) {
      if (step + 1 < plan.steps.size() && plan.steps[step + 1].period == p) ++step;
      ASSERT_DOUBLE_EQ(-s.Number(p, 1), plan.steps[step].payment) << p;
    }
  }
}

TEST_F(LoanRatesTest, APageLoanSaysWhenTheTermCannotFollow) {
  LoanTerms t;
  t.presentValue = 200000;
  t.payment = 1199.10;
  t.rate = 0.005;
  t.periods = 360;
  t.rates.baseYearlyRate = 0.06;
  t.rates.effect = RateChangeEffect::TermFollows;
  t.rates.changes = {Change(61, 0.12)};
  const LoanFigures f = LoanDerivedFigures(t, 2);
  ASSERT_TRUE(f.plan);
  EXPECT_TRUE(f.termCannotFollow);
  EXPECT_EQ(ToUtf8(PaymentStepsText(*f.plan, 2)), "1,199.10 from period 1");
  EXPECT_EQ(ToUtf8(TermCannotFollowText(*f.plan, 2)),
            "At 12.00% from period 61 the payment does not cover the interest, so the term "
            "cannot follow the rate: the balance grows until period 360, which pays a balloon "
            "of 1,431,081.56");
  // Followed by the payment, the same change repays the loan.
  t.rates.effect = RateChangeEffect::PaymentFollows;
  const LoanFigures paid = LoanDerivedFigures(t, 2);
  EXPECT_FALSE(paid.termCannotFollow);
  EXPECT_EQ(ToUtf8(PaymentStepsText(*paid.plan, 2)),
            "1,199.10 from period 1, 1,960.14 from period 61");
  // Without changes there is nothing to say.
  t.rates.changes.clear();
  EXPECT_FALSE(LoanDerivedFigures(t, 2).plan);
}

}  // namespace
}  // namespace numora
