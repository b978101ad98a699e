#include <gtest/gtest.h>

#include <cmath>

#include "core/Error.h"
#include "core/finance/OrvKitFinancials.h"
#include "tests/core/finance/FinanceTestSupport.h"

namespace numora {
namespace {

using enum PaymentTiming;

Currency M(long double value) {
  return Currency::FromValue(value);
}

// Plain bisection on [0, 2 guess] for a gap that falls as the rate rises, down to neighbouring
// doubles: at these rates the plain formula holds every digit a double can.
double ReferenceBisection(std::int32_t n, PaymentTiming t, Currency pmt, Currency pv, Currency fv,
                          double guess) {
  double lo = 0, hi = 2 * guess;
  for (double mid = hi / 2; mid > lo && mid < hi; mid = lo + (hi - lo) / 2) {
    const Extended growth = std::pow(1.0L + mid, static_cast<Extended>(n));
    const Extended gap =
        -(pv.Raw() * growth + pmt.Raw() * (1.0L + mid * static_cast<int>(t)) * (growth - 1) / mid) -
        fv.Raw();
    (gap >= 0 ? lo : hi) = mid;
  }
  return lo;
}

TEST(AnnuityRate, LoanAtOnePercentConverges) {
  const double rate = AnnuityRate(12, EndOfPeriod, M(-88.8488L), M(1000), {}, 0.1);
  EXPECT_NEAR(rate, 0.01, 1e-7);
  EXPECT_NEAR(rate, ReferenceBisection(12, EndOfPeriod, M(-88.8488L), M(1000), {}, 0.1),
              1e-15 * rate);
}

TEST(AnnuityRate, RootInsideTheBracketToTheLastDigits) {
  struct Case {
    std::int32_t n;
    PaymentTiming t;
    double rate, guess;
  } cases[] = {{12, EndOfPeriod, 0.01, 0.1},
               {360, EndOfPeriod, 0.005, 0.1},
               {60, StartOfPeriod, 0.15, 0.1},
               {24, EndOfPeriod, 0.02, 0.05},
               {1200, StartOfPeriod, 0.001, 0.1}};
  for (const auto& c : cases) {
    const Currency pmt = AnnuityPayment(c.rate, c.n, M(250000), M(-1000), c.t);
    const double reference = ReferenceBisection(c.n, c.t, pmt, M(250000), M(-1000), c.guess);
    EXPECT_NEAR(AnnuityRate(c.n, c.t, pmt, M(250000), M(-1000), c.guess), reference,
                4e-16 * reference)
        << c.n << " periods at " << c.rate;
  }
}

// Rates whose digits an absolute stop on the balance loses: tiny ones, where the balance hardly
// depends on the rate, and huge ones. The rates are those of the amounts to 50 digits.
TEST(AnnuityRate, FourteenDigitsAtEveryMagnitude) {
  struct Case {
    std::int32_t n;
    PaymentTiming t;
    long double pmt, pv, fv;
    double rate;
  } cases[] = {
      {360, EndOfPeriod, -277.78L, 100000, 0, 4.432121210509622766528568e-8},
      {360, StartOfPeriod, -277.78L, 100000, 0, 4.456812760154121473562742e-8},
      {12, EndOfPeriod, -100000000000.5417L, 1200000000000, 0, 8.333846153833420797672628e-13},
      {3, EndOfPeriod, -10000, 1, 0, 9999.99999999000299940007},
      {100000, EndOfPeriod, -1, 99999.9999L, 0, 1.999980001533331334331118e-14},
  };
  for (const auto& c : cases) {
    const double found = AnnuityRate(c.n, c.t, M(c.pmt), M(c.pv), M(c.fv), 0.1);
    EXPECT_NEAR(found, c.rate, 1e-14 * c.rate) << c.n << " periods of " << c.pmt;
  }
}

// Loans built from a rate, inside and outside the first bracket: the rate found reproduces the
// payment the loan was built with.
TEST(AnnuityRate, FindsTheRateOfLoansAnywhereAboveMinusOneHundredPercent) {
  const double rates[] = {-0.5, -0.05, -0.001, 0.01, 0.35, 1.5, 40};
  const std::int32_t terms[] = {3, 12, 120};
  for (const double rate : rates) {
    for (const std::int32_t n : terms) {
      for (const PaymentTiming t : {EndOfPeriod, StartOfPeriod}) {
        const Currency pmt = AnnuityPayment(rate, n, M(1000), {}, t);
        if (pmt.Raw() == 0) continue;  // a payment too small for money carries no rate
        const double found = AnnuityRate(n, t, pmt, M(1000), {}, 0.1);
        EXPECT_EQ(AnnuityPayment(found, n, M(1000), {}, t), pmt)
            << "rate " << rate << " n " << n << " t " << static_cast<int>(t) << " found " << found;
        if (std::fabs(pmt.Raw()) > 10000) {
          EXPECT_NEAR(found, rate, 1e-4 * (1 + rate));
        }
      }
    }
  }
}

TEST(AnnuityRate, SavingsPlanWhoseGapRisesWithTheRate) {
  // Paying in 1000 now and 100 a period grows to 3967.0811 after 24 periods at 1 %.
  EXPECT_NEAR(AnnuityRate(24, EndOfPeriod, M(-100), M(-1000), M(3967.0811L), 0.1), 0.01, 1e-8);
  // Getting back less than was paid in takes a negative rate.
  EXPECT_NEAR(AnnuityRate(24, EndOfPeriod, M(-100), M(-1000), M(2000), 0.1), -0.0375260157199,
              1e-12);
}

// Received now and at the end, paid in between: two rates can solve the flows, here both within
// one step of the outward search.
TEST(AnnuityRate, FlowsWithTwoRatesCloseTogether) {
  struct Case {
    std::int32_t n;
    PaymentTiming t;
    std::int64_t pmt, pv, fv;
  } cases[] = {{17, EndOfPeriod, -183896228, 1432007970, 1694559422},
               {318, StartOfPeriod, -40425051, 7085356493, 5773732935},
               {24, EndOfPeriod, -269432208, 3435966851, 3073861086}};
  for (const auto& c : cases) {
    const Currency pmt = Currency::FromRaw(c.pmt), pv = Currency::FromRaw(c.pv),
                   fv = Currency::FromRaw(c.fv);
    const double found = AnnuityRate(c.n, c.t, pmt, pv, fv, 0.1);
    EXPECT_EQ(AnnuityPayment(found, c.n, pv, fv, c.t), pmt) << c.n << " found " << found;
  }
}

TEST(AnnuityRate, NoRateRaisesRateCannotBeFound) {
  struct Case {
    std::int32_t n;
    Currency pmt, pv, fv;
  } cases[] = {
      {12, M(100), M(1000), {}},    // everything received, nothing paid
      {12, M(-100), M(-1000), {}},  // everything paid, nothing received
      {12, {}, {}, M(1000)},        // a future value out of nothing
      {0, M(-100), M(1000), {}},    // no periods to balance the present value
      {12, {}, M(1000), {}},        // borrowed, never repaid
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MessageOf([&] { AnnuityRate(c.n, EndOfPeriod, c.pmt, c.pv, c.fv, 0.1); }),
              "Rate cannot be found")
        << c.n << " " << c.pmt.Raw() << " " << c.pv.Raw() << " " << c.fv.Raw();
  }
}

TEST(AnnuityRate, OtherGuesses) {
  const Currency pmt = AnnuityPayment(0.35, 12, M(1000), {}, EndOfPeriod);
  for (const double guess : {0.5, -0.3, 1e-9, 1e6}) {
    EXPECT_NEAR(AnnuityRate(12, EndOfPeriod, pmt, M(1000), {}, guess), 0.35, 1e-6) << guess;
  }
  EXPECT_THROW(AnnuityRate(12, EndOfPeriod, pmt, M(1000), {}, 0), EInvalidOp);
}

}  // namespace
}  // namespace numora
