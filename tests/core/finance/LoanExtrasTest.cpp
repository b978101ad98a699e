#include <gtest/gtest.h>

#include <cmath>

#include "core/Error.h"
#include "core/finance/LoanCalc.h"
#include "core/finance/LoanSchedule.h"
#include "core/finance/PageFigures.h"
#include "tests/support/CoreTestSupport.h"

namespace numora {
namespace {

using enum PaymentTiming;

class LoanExtrasTest : public RegionalSettingsTest {};

// 200,000.00 at 6 % a year, paid monthly over 30 years: 1,199.10 a month.
LoanRepaymentTerms Mortgage() {
  LoanRepaymentTerms t;
  t.payment = 1199.10;
  t.rate = 0.005;
  t.presentValue = 200000;
  t.periods = 360;
  return t;
}

double Cents(double x) {
  return std::round(x * 100) / 100;
}

// With a fixed extra every period the loan is a level annuity of payment + extra, so the
// closed-form balance B(k) = PV L^k - P' (L^k - 1) / r tells when it is repaid and what the
// last period costs, independently of the schedule's walk.
TEST_F(LoanExtrasTest, MonthlyExtraRepaysSoonerWithLessInterestAsTheClosedFormSays) {
  struct Case {
    double extra;
    PaymentTiming timing;
    int periods;  // from the closed form
  } cases[] = {{100, EndOfPeriod, 295}, {500, EndOfPeriod, 179}, {100, StartOfPeriod, 292}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "extra " << c.extra << " timing " << static_cast<int>(c.timing));
    LoanRepaymentTerms t = Mortgage();
    t.timing = c.timing;
    const LoanScheduleTotals without = LoanScheduleSums(t);
    t.extras.amount = c.extra;
    const double r = t.rate;
    const double level = t.payment + c.extra;
    const bool start = c.timing == StartOfPeriod;
    // Balance after k periods, the payment of period k+1 made at its start when `start`.
    const auto balance = [&](int k) {
      const double L = std::pow(1 + r, k);
      return t.presentValue * L - level * (L - 1) / r * (start ? 1 + r : 1);
    };
    int k = 1;
    while (balance(k) > 0) ++k;
    ASSERT_EQ(k, c.periods);
    const double lastOwed = start ? balance(k - 1) : balance(k - 1) * (1 + r);
    const double totalPaid = level * (k - 1) + lastOwed;

    const LoanScheduleTotals with = LoanScheduleSums(t);
    EXPECT_EQ(with.periodsRun, k);
    EXPECT_NEAR(with.paid + with.extraPaid, totalPaid, 1e-6);
    EXPECT_NEAR(with.interest, totalPaid - t.presentValue, 1e-6);
    EXPECT_EQ(with.closingBalance, 0.0);
    EXPECT_LT(with.interest, without.interest);

    // Paid at the start, this payment repays the loan a little early even without extras.
    const LoanSavings saved = LoanExtrasSavings(t);
    EXPECT_EQ(saved.periods, without.periodsRun - k);
    EXPECT_EQ(without.periodsRun, c.timing == StartOfPeriod ? 356 : 360);
    EXPECT_NEAR(saved.interest, without.interest - with.interest, 1e-9);

    // The schedule lists the same: "Extra" after "Payment", the last period's balance 0.
    const Schedule s = LoanSchedule(t);
    ASSERT_EQ(s.ColumnCount(), 7);
    EXPECT_EQ(s.Headers()[2], u"Extra");
    ASSERT_EQ(s.RowCount(), k + 2);
    EXPECT_DOUBLE_EQ(s.Number(1, 2), -c.extra);
    EXPECT_EQ(s.Number(k, 6), 0.0);
    EXPECT_NEAR(-s.Number(k + 1, 1) - s.Number(k + 1, 2), totalPaid, 1e-6);
    EXPECT_NEAR(s.Number(k + 1, 4), with.interest, 1e-9);
  }
}

// Extras that are not every period: each period is recomputed by hand from the one before.
TEST_F(LoanExtrasTest, SparseExtrasMatchAPeriodByPeriodRecomputation) {
  struct Case {
    double amount;
    int every, from;
    std::vector<OneOffExtra> oneOff;
  } cases[] = {{250, 3, 12, {}}, {0, 1, 1, {{60, 20000}, {120, 15000.55}}}, {50, 12, 1, {{7, 1}}}};
  for (const Case& c : cases) {
    LoanRepaymentTerms t = Mortgage();
    t.extras.amount = c.amount;
    t.extras.every = c.every;
    t.extras.from = c.from;
    t.extras.oneOff = c.oneOff;
    SCOPED_TRACE(testing::Message() << c.amount << " every " << c.every << " from " << c.from);
    double b = t.presentValue;
    double interest = 0;
    int k = 0;
    while (b > 0 && k < t.periods) {
      ++k;
      double extra = (k >= c.from && (k - c.from) % c.every == 0) ? c.amount : 0;
      for (const OneOffExtra& e : c.oneOff) extra += e.period == k ? e.amount : 0;
      interest += b * t.rate;
      b *= 1 + t.rate;
      const double pay = std::min(t.payment, b);
      b = b - pay - std::min(extra, b - pay);
    }
    const LoanScheduleTotals found = LoanScheduleSums(t);
    EXPECT_EQ(found.periodsRun, k);
    EXPECT_NEAR(found.interest, interest, 1e-6);
    EXPECT_NEAR(found.closingBalance, b, 1e-6);
    EXPECT_LT(k, 360);
  }
}

// A one-off extra of the whole balance (or more) pays the loan off at its period.
TEST_F(LoanExtrasTest, OneOffExtraOfTheBalanceEndsTheScheduleThere) {
  struct Case {
    PaymentTiming timing;
    int period;
    double factor;  // of what is owed beyond the payment
  } cases[] = {{EndOfPeriod, 12, 1}, {StartOfPeriod, 24, 1}, {EndOfPeriod, 100, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "period " << c.period << " x" << c.factor);
    LoanRepaymentTerms t = Mortgage();
    t.timing = c.timing;
    const double before = LoanSchedule(t).Number(c.period - 1, 5);
    const double owed = c.timing == StartOfPeriod ? before : before * (1 + t.rate);
    const double rest = owed - t.payment;
    // The balance as the field shows it, to the cent, is what a borrower types.
    t.extras.oneOff = {{c.period, Cents(rest * c.factor)}};
    const Schedule s = LoanSchedule(t);
    ASSERT_EQ(s.RowCount(), c.period + 2);            // opening, the periods, total
    EXPECT_NEAR(s.Number(c.period, 2), -rest, 1e-6);  // never more than is owed
    EXPECT_EQ(s.Number(c.period, 6), 0.0);
    EXPECT_EQ(s.Text(c.period + 1, 0), u"Total");
    LoanRepaymentTerms without = t;
    without.extras = LoanExtras();
    EXPECT_EQ(LoanExtrasSavings(t).periods, LoanScheduleSums(without).periodsRun - c.period);
  }
}

// "Lower payment" keeps the term and charges the payment that repays the rest over it.
TEST_F(LoanExtrasTest, LowerPaymentKeepsTheTermAndRecomputesThePayment) {
  LoanRepaymentTerms t = Mortgage();
  t.extras.effect = ExtraEffect::LowerPayment;
  t.extras.oneOff = {{60, 20000}};
  const Schedule s = LoanSchedule(t);
  ASSERT_EQ(s.RowCount(), 362);
  const double after = s.Number(60, 6);
  const double lower = RecomputedPayment(after, t.rate, 300, false, 0, 2);
  EXPECT_DOUBLE_EQ(s.Number(60, 1), -1199.10);
  EXPECT_DOUBLE_EQ(s.Number(61, 1), -lower);
  EXPECT_LT(lower, 1199.10);
  EXPECT_EQ(s.Number(360, 6), 0.0);  // the last payment takes the rounding of the new one
  const LoanSavings saved = LoanExtrasSavings(t);
  EXPECT_EQ(saved.periods, 0);
  EXPECT_GT(saved.interest, 0);
}

// The last period pays what is owed as its payment; an extra due then counts only for what the
// payment cannot cover, so Extras Paid and the interest saved hold only extras really paid.
TEST_F(LoanExtrasTest, LastPaymentSettlesWithoutAnExtraItCovers) {
  LoanTerms loan;
  loan.presentValue = 1000000;
  loan.rate = 0.001;
  loan.periods = 60;
  loan = SolveLoan(LoanSolveFor::Payment, loan);
  loan.extras.amount = 250;
  loan.extras.from = 15;
  LoanRepaymentTerms t = ScheduleTermsOf(loan, 2);
  const Schedule s = LoanSchedule(t);
  ASSERT_EQ(s.RowCount(), 62);
  EXPECT_EQ(s.Number(60, 2), 0.0);
  EXPECT_NEAR(s.Number(60, 1), -s.Number(59, 6) * 1.001, 1e-9);  // all that is owed
  EXPECT_GT(-s.Number(60, 1), 250.0);
  const LoanScheduleTotals with = LoanScheduleSums(t);
  EXPECT_DOUBLE_EQ(with.extraPaid, 45 * 250.0);
  // Every amount paid, less what was borrowed, is the interest, with and without the extras.
  t.extras = LoanExtras();
  const LoanScheduleTotals without = LoanScheduleSums(t);
  EXPECT_NEAR(with.paid + with.extraPaid - 1000000, with.interest, 1e-6);
  EXPECT_NEAR(without.paid - 1000000, without.interest, 1e-6);
  t.extras = loan.extras;
  EXPECT_NEAR(LoanExtrasSavings(t).interest, without.interest - with.interest, 1e-9);

  // Where the payment cannot cover what is owed, the extra pays the rest.
  t.extras = LoanExtras();
  t.payment = 17000;
  t.extras.oneOff = {{60, 100000}};
  const Schedule short_ = LoanSchedule(t);
  const double owed = -short_.Number(60, 1) - short_.Number(60, 2);
  EXPECT_DOUBLE_EQ(short_.Number(60, 1), -17000.0);
  EXPECT_GT(owed, 17000.0);
  EXPECT_EQ(short_.Number(60, 6), 0.0);
}

// Payments at the start and a lower payment after a one-off: the last payment, at the start of
// the last period, repays the balance, so that period charges no interest. Worked by hand in
// exact fractions: 705.10 for four periods, 403.66 after the 10,000.00, 403.96 to end.
TEST_F(LoanExtrasTest, LowerPaymentAtTheStartWorkedByHand) {
  LoanRepaymentTerms t;
  t.presentValue = 25000;
  t.rate = 0.02;
  t.periods = 60;
  t.timing = StartOfPeriod;
  t.payment = 705.10;
  t.extras.effect = ExtraEffect::LowerPayment;
  t.extras.oneOff = {{5, 10000}};
  const LoanScheduleTotals totals = LoanScheduleSums(t);
  EXPECT_NEAR(totals.interest, 10727.0988132165, 1e-8);
  EXPECT_NEAR(totals.lastPayment, 403.9588132165, 1e-8);
  EXPECT_DOUBLE_EQ(totals.paymentBefore, 403.66);
  EXPECT_EQ(LoanSchedule(t).Number(60, 4), 0.0);
}

TEST_F(LoanExtrasTest, EquivalentPeriodicRateOfCompoundingApartFromPayments) {
  // A mortgage at 5 % compounded half-yearly, paid monthly.
  EXPECT_NEAR(static_cast<double>(PeriodicRate(0.05L, 12, 2)), 0.0041239154651442, 1e-15);
  EXPECT_NEAR(static_cast<double>(NominalRate(PeriodicRate(0.05L, 12, 2), 12, 2)), 0.05, 1e-15);
  // Compounding as often as paying is the plain division, to the last bit.
  EXPECT_EQ(PeriodicRate(0.12L, 12, 12), 0.12L / 12);
  EXPECT_EQ(NominalRate(0.01L, 12, 12), 0.01L * 12);
  // Compounding daily, paid yearly: the effective yearly rate.
  EXPECT_NEAR(static_cast<double>(PeriodicRate(0.1L, 1, 365)), std::pow(1 + 0.1 / 365, 365) - 1,
              1e-12);
}

// Every interest a whole cent, the balance ending at exactly the future value and the total
// row the sum of the payments to the cent.
TEST_F(LoanExtrasTest, ScheduleRoundedToTheCentEndsExactlyAndAddsUp) {
  struct Case {
    double pv, payment, rate, fv;
    int n;
    PaymentTiming timing;
    double last;  // the last payment
  } cases[] = {{1000, 88.85, 0.01, 0, 12, EndOfPeriod, 88.84},
               {1000, 87.97, 0.01, 0, 12, StartOfPeriod, 87.96},
               {200000, 1199.10, 0.005, 0, 360, EndOfPeriod, 1200.14},
               {1000, 80.00, 0.01, 100.5, 12, EndOfPeriod, 91.72}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.pv << " at " << c.rate << " over " << c.n);
    LoanRepaymentTerms t(LoanScheduleTerms{c.payment, c.rate, c.pv, c.n, c.timing});
    t.roundToCent = true;
    t.futureValue = c.fv;
    const Schedule s = LoanSchedule(t);
    ASSERT_EQ(s.RowCount(), c.n + 2);
    double paid = 0, interest = 0;
    for (int row = 1; row <= c.n; ++row) {
      paid += s.Number(row, 1);
      interest += s.Number(row, 3);
      EXPECT_DOUBLE_EQ(s.Number(row, 3), Cents(s.Number(row, 3))) << "row " << row;
      if (row < c.n) {
        EXPECT_DOUBLE_EQ(s.Number(row, 1), -c.payment) << "row " << row;
      }
      if (c.timing == EndOfPeriod && row < c.n) {
        EXPECT_DOUBLE_EQ(s.Number(row, 3), Cents(s.Number(row - 1, 5) * c.rate));
      }
    }
    EXPECT_DOUBLE_EQ(s.Number(c.n, 1), -c.last);
    EXPECT_DOUBLE_EQ(s.Number(c.n, 5), c.fv);
    EXPECT_DOUBLE_EQ(s.Number(c.n + 1, 5), c.fv);
    EXPECT_DOUBLE_EQ(Cents(paid), s.Number(c.n + 1, 1));
    EXPECT_DOUBLE_EQ(Cents(interest), s.Number(c.n + 1, 3));
    // What was paid is what was borrowed, the interest and the closing balance, to the cent.
    EXPECT_DOUBLE_EQ(Cents(-paid), Cents(c.pv + interest - c.fv));
  }
  // Off, the amounts keep their fractions of a cent, and the last payment still settles.
  const LoanScheduleTerms plain{88.85, 0.01, 1000, 12, EndOfPeriod};
  EXPECT_EQ(LoanSchedule(LoanRepaymentTerms(plain)).ToTabText(6), LoanSchedule(plain).ToTabText(6));
  EXPECT_NE(LoanSchedule(plain).Number(3, 3), Cents(LoanSchedule(plain).Number(3, 3)));
  EXPECT_EQ(LoanSchedule(plain).Number(12, 5), 0.0);
}

TEST_F(LoanExtrasTest, TypedExtrasAreReadOrRefused) {
  EXPECT_EQ(ReadExtraAmount(u""), 0);
  EXPECT_EQ(ReadExtraAmount(u" 1,000.50 "), 1000.5);
  struct Refused {
    const char16_t* text;
    const char* message;
  } refused[] = {{u"-5", "An extra payment cannot be negative"},
                 {u"(5)", "An extra payment cannot be negative"},
                 {u"abc", "'abc' is not a valid extra payment"},
                 {u"12x", "'12x' is not a valid extra payment"}};
  for (const Refused& r : refused) {
    try {
      ReadExtraAmount(r.text);
      ADD_FAILURE() << r.message;
    } catch (const Error& e) {
      EXPECT_STREQ(e.what(), r.message);
    }
  }
  EXPECT_EQ(ReadExtraPeriod(u"12", 360), 12);
  EXPECT_THROW(ReadExtraPeriod(u"0", 360), EConvertError);
  EXPECT_THROW(ReadExtraPeriod(u"361", 360), EConvertError);
  EXPECT_THROW(ReadExtraPeriod(u"1.5", 360), EConvertError);
}

// The page's figures follow the schedule, extras and rounding included.
TEST_F(LoanExtrasTest, DerivedFiguresTakeTheExtrasAndTheRounding) {
  LoanTerms t;
  t.presentValue = 1000;
  t.payment = 88.8488;
  t.rate = 0.01;
  t.periods = 12;
  const LoanFigures plain = LoanDerivedFigures(t, 2);
  EXPECT_FALSE(plain.savings);
  // Eleven payments of 88.85 and a last one that settles: 88.83.
  ASSERT_TRUE(plain.lastPayment);
  EXPECT_NEAR(static_cast<double>(*plain.lastPayment), 88.8346, 1e-4);
  EXPECT_DOUBLE_EQ(static_cast<double>(plain.paymentBefore), 88.85);
  t.roundToCent = true;
  t.extras.oneOff = {{6, 200}};
  const LoanFigures f = LoanDerivedFigures(t, 2);
  ASSERT_TRUE(f.savings && f.interest && plain.interest);
  EXPECT_EQ(f.savings->periods, 2);
  EXPECT_GT(f.savings->interest, 0);
  EXPECT_NEAR(static_cast<double>(*plain.interest - *f.interest), f.savings->interest, 0.05);
  ASSERT_TRUE(f.lastPayment);
  EXPECT_LT(*f.lastPayment, 88.85);
}

}  // namespace
}  // namespace numora
