#include <gtest/gtest.h>

#include <cmath>

#include "core/finance/LoanSchedule.h"
#include "tests/support/CoreTestSupport.h"

namespace numora {
namespace {

using Kind = Schedule::CellKind;
using enum PaymentTiming;

class LoanScheduleTest : public RegionalSettingsTest {};

// The schedule's own arithmetic must reproduce the closed-form annuity: with the exact level
// payment the balance ends at the future value, for both timings.
TEST_F(LoanScheduleTest, ExactPaymentRepaysTheLoanForBothTimings) {
  struct Case {
    double pv, rate;
    int n;
    PaymentTiming timing;
  } cases[] = {{1000, 0.01, 12, EndOfPeriod},
               {1000, 0.01, 12, StartOfPeriod},
               {250000, 0.005, 360, EndOfPeriod},
               {5000, 0.35, 7, StartOfPeriod},
               {1000, 0.0, 10, EndOfPeriod}};
  for (const auto& c : cases) {
    const double L = std::pow(1 + c.rate, c.n);
    const double pmt =
        c.rate == 0 ? c.pv / c.n
                    : c.pv * L / ((1 + c.rate * static_cast<int>(c.timing)) * (L - 1) / c.rate);
    const Schedule s = LoanSchedule({pmt, c.rate, c.pv, c.n, c.timing});
    SCOPED_TRACE(testing::Message() << "pv " << c.pv << " rate " << c.rate << " n " << c.n
                                    << " timing " << static_cast<int>(c.timing));
    ASSERT_EQ(s.RowCount(), c.n + 2);
    const int total = c.n + 1;
    EXPECT_EQ(s.Number(total, 5), 0.0);
    // Total interest is what was paid beyond the amount borrowed.
    EXPECT_NEAR(s.Number(total, 3), pmt * c.n - c.pv, 1e-6 * c.pv);
    EXPECT_NEAR(s.Number(total, 1), -pmt * c.n, 1e-9 * c.pv);
    EXPECT_DOUBLE_EQ(s.Number(c.n, 2), s.Number(total, 1));
    EXPECT_DOUBLE_EQ(s.Number(c.n, 4), s.Number(total, 3));
    // Each period's balance follows from the previous one; only the last payment settles.
    for (int row = 1; row <= c.n; ++row) {
      const double before = s.Number(row - 1, 5);
      const double interest = s.Number(row, 3);
      EXPECT_NEAR(before + interest + s.Number(row, 1), s.Number(row, 5), 1e-9 * c.pv)
          << "row " << row;
      EXPECT_NEAR(s.Number(row, 1), -pmt, 1e-9 * c.pv) << "row " << row;
    }
  }
}

TEST_F(LoanScheduleTest, PaymentAtStartIsSubtractedBeforeInterest) {
  const Schedule start = LoanSchedule({87.9691, 0.01, 1000, 12, StartOfPeriod});
  EXPECT_NEAR(start.Number(1, 3), (1000 - 87.9691) * 0.01, 1e-12);
  const Schedule end = LoanSchedule({88.8488, 0.01, 1000, 12, EndOfPeriod});
  EXPECT_NEAR(end.Number(1, 3), 10.0, 1e-12);
  EXPECT_NEAR(end.Number(1, 5), 1000 + 10 - 88.8488, 1e-9);
}

TEST_F(LoanScheduleTest, LayoutOfRowsAndCells) {
  const Schedule s = LoanSchedule({88.8488, 0.01, 1000, 12, EndOfPeriod});
  ASSERT_EQ(s.ColumnCount(), 6);
  EXPECT_EQ(s.Headers(), (std::vector<String>{u"Period", u"Payment", u"Cum. Payment", u"Interest",
                                              u"Cum. Interest", u"Balance"}));
  EXPECT_EQ(s.RowCount(), 14);  // opening, 12 periods, total
  EXPECT_EQ(s.CellText(0, 0, 2), u"Opening");
  EXPECT_EQ(s.CellText(0, 5, 2), u"1,000.00");
  for (int c = 1; c <= 4; ++c) EXPECT_EQ(s.Kind(0, c), Kind::Empty) << c;
  EXPECT_EQ(s.CellText(1, 0, 2), u"1");
  EXPECT_EQ(s.CellText(12, 0, 2), u"12");
  EXPECT_EQ(s.CellText(1, 1, 2), u"-88.85");
  EXPECT_EQ(s.CellText(12, 2, 2), u"-1,066.19");
  EXPECT_EQ(s.CellText(13, 0, 2), u"Total");
  EXPECT_EQ(s.CellText(13, 1, 2), u"-1,066.19");
  EXPECT_EQ(s.CellText(13, 2, 2), u"");
  EXPECT_EQ(s.CellText(13, 3, 2), u"66.19");
  EXPECT_EQ(s.CellText(13, 4, 2), u"");
  // The payment was rounded up: the last one is that much less, and nothing is left owing.
  EXPECT_EQ(s.CellText(12, 1, 4), u"-88.8487");
  EXPECT_EQ(s.CellText(13, 5, 4), u"0.0000");
}

// A lender's last payment is the balance plus its interest: whatever rounding left in the
// payment, every schedule ends at the future value, and a loan repaid early by it ends there.
TEST_F(LoanScheduleTest, LastPaymentSettlesTheLoan) {
  const auto terms = [](double payment, double rate, double pv, int n, PaymentTiming timing) {
    return LoanRepaymentTerms(LoanScheduleTerms{payment, rate, pv, n, timing});
  };
  struct Case {
    const char* name;
    LoanRepaymentTerms terms;
    int periodsRun;
    double last, before;  // the last payment and the one before it
  } cases[] = {
      {"start values", terms(88.85, 0.01, 1000, 12, EndOfPeriod), 12, 88.8346, 88.85},
      {"paid at the start", terms(87.97, 0.01, 1000, 12, StartOfPeriod), 12, 87.9586, 87.97},
      {"mortgage", terms(2212.24, 0.065 / 12, 350000, 360, EndOfPeriod), 360, 2210.1186, 2212.24},
      // The payment rounded up by 0.0002 repays the loan two periods early.
      {"100,000 periods", terms(15.82, 0.00001, 1000000, 100000, EndOfPeriod), 99998, 15.3461,
       15.82},
      {"closing balance",
       [&] {
         LoanRepaymentTerms t = terms(80, 0.01, 1000, 12, EndOfPeriod);
         t.futureValue = 100.5;
         return t;
       }(),
       12, 91.7248, 80},
      {"lower payment",
       [&] {
         LoanRepaymentTerms t = terms(88.85, 0.01, 1000, 12, EndOfPeriod);
         t.extras.oneOff = {{2, 200}, {5, 50}};
         t.extras.effect = ExtraEffect::LowerPayment;
         return t;
       }(),
       12, 60.3119, 60.30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const LoanRepaymentTerms& t = c.terms;
    const Schedule s = LoanSchedule(t);
    const int x = t.extras.Any() ? 1 : 0;
    ASSERT_EQ(s.RowCount(), c.periodsRun + 2);
    const int total = c.periodsRun + 1;
    EXPECT_EQ(s.Number(c.periodsRun, 5 + x), t.futureValue);
    EXPECT_EQ(s.Number(total, 5 + x), t.futureValue);
    EXPECT_NEAR(-s.Number(c.periodsRun, 1), c.last, 5e-5);
    EXPECT_DOUBLE_EQ(-s.Number(c.periodsRun - 1, 1), c.before);
    // The total row adds up the rows, and what was paid is what was borrowed, the interest
    // and the closing balance.
    double paid = 0, interest = 0;
    for (int row = 1; row <= c.periodsRun; ++row) {
      paid -= s.Number(row, 1) + (x ? s.Number(row, 2) : 0);
      interest += s.Number(row, 3 + x);
      EXPECT_GE(s.Number(row, 5 + x), 0.0) << "row " << row;
    }
    // Sums of 100,000 doubles agree to well within a cent.
    EXPECT_NEAR(-s.Number(total, 1) - (x ? s.Number(total, 2) : 0), paid, 1e-4);
    EXPECT_NEAR(s.Number(total, 3 + x), interest, 1e-4);
    EXPECT_NEAR(paid, t.presentValue + interest - t.futureValue, 1e-4);
    const LoanScheduleTotals sums = LoanScheduleSums(t);
    EXPECT_EQ(sums.periodsRun, c.periodsRun);
    EXPECT_EQ(sums.lastPayment, -s.Number(c.periodsRun, 1));
    EXPECT_EQ(sums.paymentBefore, c.before);
    EXPECT_EQ(sums.closingBalance, t.futureValue);
  }
}

TEST_F(LoanScheduleTest, NoPeriodsLeavesOpeningAndTotal) {
  for (int n : {0, -5}) {
    const Schedule s = LoanSchedule({10, 0.01, 1000, n, EndOfPeriod});
    ASSERT_EQ(s.RowCount(), 2) << n;
    EXPECT_EQ(s.CellText(1, 0, 2), u"Total");
    EXPECT_EQ(s.CellText(1, 5, 2), u"1,000.00");
  }
}

TEST_F(LoanScheduleTest, DecimalPlacesApplyWhenFormatted) {
  const Schedule s = LoanSchedule({1234567.891, 0.0, 1234567.891, 1, EndOfPeriod});
  EXPECT_EQ(s.CellText(1, 1, 0), u"-1,234,568");
  EXPECT_EQ(s.CellText(1, 1, 3), u"-1,234,567.891");
  EXPECT_EQ(s.CellText(1, 0, 3), u"1");  // periods are whole numbers at any setting
}

TEST_F(LoanScheduleTest, TabTextHasHeaderTabsAndCarriageReturns) {
  const Schedule s = LoanSchedule({1010, 0.01, 1000, 1, EndOfPeriod});
  EXPECT_EQ(s.ToTabText(2),
            u"Period\tPayment\tCum. Payment\tInterest\tCum. Interest\tBalance\r\n"
            u"Opening\t\t\t\t\t1,000.00\r\n"
            u"1\t-1,010.00\t-1,010.00\t10.00\t10.00\t0.00\r\n"
            u"Total\t-1,010.00\t\t10.00\t\t0.00\r\n");
}

TEST(Schedule, CellsKeepTheirKindAndValue) {
  Schedule s({u"A", u"B", u"C"});
  for (int i = 0; i < 3; ++i) s.AddRow();
  s.SetText(0, 0, u"x");
  s.SetText(2, 2, u"y");
  s.SetInteger(1, 1, -42);
  s.SetMoney(1, 2, 2.5);
  EXPECT_EQ(s.Text(0, 0), u"x");
  EXPECT_EQ(s.Text(2, 2), u"y");
  EXPECT_EQ(s.Text(1, 1), u"");
  EXPECT_EQ(s.Number(1, 1), -42);
  EXPECT_EQ(s.Number(0, 0), 0);
  EXPECT_EQ(s.Kind(1, 2), Kind::Money);
  EXPECT_EQ(s.Kind(2, 1), Kind::Empty);
  s.Clear();
  EXPECT_EQ(s.RowCount(), 0);
  EXPECT_EQ(s.ToTabText(2), u"A\tB\tC\r\n");
}

// An amount money cannot hold shows as a mark, in the grid and in the copied text alike, never
// as exponent notation cut off in its cell.
TEST(Schedule, AmountsBeyondTheMoneyRangeShowTheOverflowMark) {
  Schedule s({u"A", u"B"});
  const double amounts[] = {999999999999999.0, -1e300, HUGE_VAL, std::nan("")};
  for (double a : amounts) {
    const int row = s.AddRow();
    s.SetMoney(row, 0, a);
    s.SetMoney(row, 1, 922337203685477.0);
  }
  for (int row = 0; row < s.RowCount(); ++row) {
    EXPECT_EQ(s.CellText(row, 0, 2), Schedule::kOverflowMark) << row;
    EXPECT_EQ(s.CellText(row, 1, 2), u"922,337,203,685,477.00") << row;
  }
  EXPECT_EQ(s.ToTabText(0).substr(0, 35), u"A\tB\r\nOverflow\t922,337,203,685,477\r\n");
}

}  // namespace
}  // namespace numora
