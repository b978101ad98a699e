/*
 * Tests the money, rate and period functions of the financials module. Each money result is a
 * Currency compared by its raw ten-thousandths, so rounding is checked exactly. Argument checks
 * are tested for the order they run in and their messages, read through MessageOf, which catches
 * only EMathError. Further tests cover quotients whose growth term leaves the extended range, and
 * declining-balance depreciation stopping at salvage. Every group is a table of lambdas run in one
 * loop, and what names the failing case.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "core/Error.h"
#include "core/finance/OrvKitFinancials.h"
#include "tests/core/finance/FinanceTestSupport.h"

namespace numora {
namespace {

using enum PaymentTiming;

// Takes a raw count of ten-thousandths, so Money(5) is 0.0005.
Currency Money(std::int64_t raw) {
  return Currency::FromRaw(raw);
}
// Whole and fractional money from a decimal literal, e.g. M(1126.8250).
Currency M(long double value) {
  // Rounds through FromValue, half to even.
  return Currency::FromValue(value);
}

// Worked cases: SimpleInterest(1, 0.5, Money(5)) is 0.00025, a raw 2.5 that rounds to the even 2.
// With a zero rate the payment is -(1000 - 500) / 10 = -50, so -500000 raw. A present value of
// -(-1200 + 200) = 1000 gives 10000000 raw. A future value of -(1000 - 1200) = 200 gives 2000000
// raw. The rounded payment -88.8488 brings back 1000.0001, and it leaves a residual of raw 1.
TEST(Financials, MoneyResults) {
  struct Case {
    const char* what;
    std::function<Currency()> f;
    std::int64_t raw;
  } cases[] = {
      {"SimpleFutureValue", [] { return SimpleFutureValue(12, 0.01L, M(1000)); }, 11200000},
      {"SimplePresentValue", [] { return SimplePresentValue(12, 0.01L, M(1120)); }, 10000000},
      {"SimpleInterest 2.5 -> 2", [] { return SimpleInterest(1, 0.5L, Money(5)); }, 2},
      {"SimpleInterest 3.5 -> 4", [] { return SimpleInterest(1, 0.5L, Money(7)); }, 4},
      {"SimpleInterest -2.5 -> -2", [] { return SimpleInterest(1, 0.5L, Money(-5)); }, -2},
      {"CompoundFutureValue", [] { return CompoundFutureValue(12, 0.01L, M(1000)); }, 11268250},
      {"CompoundPresentValue", [] { return CompoundPresentValue(12, 0.01L, M(1126.825L)); },
       10000000},
      {"CompoundFutureValue n=0", [] { return CompoundFutureValue(0, -1, M(5)); }, 50000},
      {"AnnuityPayment", [] { return AnnuityPayment(0.01, 12, M(1000), {}, EndOfPeriod); },
       -888488},
      {"AnnuityPayment due", [] { return AnnuityPayment(0.01, 12, M(1000), {}, StartOfPeriod); },
       -879691},
      {"AnnuityPayment n=0", [] { return AnnuityPayment(0.01, 0, M(1000), {}, EndOfPeriod); }, 0},
      {"AnnuityPayment n<0", [] { return AnnuityPayment(0.01, -3, M(1000), {}, EndOfPeriod); }, 0},
      {"AnnuityPayment zero rate",
       [] { return AnnuityPayment(1e-14, 12, M(1000), {}, EndOfPeriod); }, -833333},
      {"AnnuityPayment with FV",
       [] { return AnnuityPayment(0, 10, M(1000), M(-500), EndOfPeriod); }, -500000},
      {"AnnuityPresentValue",
       [] { return AnnuityPresentValue(0.01, 12, Money(-888488), {}, EndOfPeriod); }, 10000001},
      {"AnnuityPresentValue zero rate",
       [] { return AnnuityPresentValue(0, 12, M(-100), M(200), EndOfPeriod); }, 10000000},
      {"AnnuityFutureValue",
       [] { return AnnuityFutureValue(0.01, 12, Money(-888488), M(1000), EndOfPeriod); }, 1},
      {"AnnuityFutureValue savings",
       [] { return AnnuityFutureValue(0.01, 24, M(-100), M(-1000), EndOfPeriod); }, 39670811},
      {"AnnuityFutureValue zero rate",
       [] { return AnnuityFutureValue(0, 12, M(-100), M(1000), EndOfPeriod); }, 2000000},
  };
  // Equality on Raw, so a result off by one ten-thousandth fails.
  for (const auto& c : cases) EXPECT_EQ(c.f().Raw(), c.raw) << c.what;
}

// SimpleRate(12, 1120, 1000) is (1120 / 1000 - 1) / 12 = 0.01. EffectiveAnnualRate(0.12, 12) is
// 1.01^12 - 1 = 0.126825...
TEST(Financials, RatesAndPeriods) {
  EXPECT_NEAR(static_cast<double>(SimpleRate(12, M(1120), M(1000))), 0.01, 1e-18);
  EXPECT_EQ(SimplePeriods(0.01L, M(1120), M(1000)), 12);
  EXPECT_EQ(SimplePeriods(-0.01L, M(880), M(1000)), 12);  // a negative rate is accepted
  // The future value 1126.825 was rounded to four decimals, so the rate falls just below 1 %.
  EXPECT_NEAR(static_cast<double>(CompoundRate(12, M(1126.825L), M(1000))), 0.00999999774933338,
              1e-17);
  // Over one period the rate is -500 / 1000 - 1 = -1.5; a negative ratio is accepted when n is 1.
  EXPECT_NEAR(static_cast<double>(CompoundRate(1, M(-500), M(1000))), -1.5, 1e-18);
  EXPECT_EQ(CompoundPeriods(0.01L, M(1126.825L), M(1000)), 12);
  EXPECT_NEAR(static_cast<double>(EffectiveAnnualRate(0.12L, 12)), 0.12682503013196972, 1e-17);
  // The payment -88.8488 is rounded, so the exact period count lands just below 12, while
  // AnnuityPeriods gives the whole 12.
  EXPECT_NEAR(AnnuityPeriodsExact(0.01, Money(-888488), M(1000), {}, EndOfPeriod), 11.9999983758508,
              1e-12);
  EXPECT_EQ(AnnuityPeriods(0.01, Money(-888488), M(1000), {}, EndOfPeriod), 12);
  EXPECT_EQ(AnnuityPeriods(0.01, Money(-879691), M(1000), {}, StartOfPeriod), 12);
  // At a zero rate the count is 1200 / 100 = 12.
  EXPECT_EQ(AnnuityPeriodsExact(0, M(-100), M(1200), {}, EndOfPeriod), 12);
}

// Cases marked "first" pass two bad arguments, showing which check is reported first, for example
// a zero period before a zero present value. A case that raises no EMathError yields "", which
// fails the comparison.
TEST(Financials, ChecksInOrderWithTheirMessages) {
  const std::string rateNotPositive = "Rate cannot be <= 0";
  const std::string pvZero = "Present Value cannot be 0";
  const std::string periodZero = "Period cannot be 0";
  struct Case {
    const char* what;
    std::function<void()> f;
    std::string message;
  } cases[] = {
      {"SimplePresentValue r=0", [] { SimplePresentValue(12, 0, M(1)); }, rateNotPositive},
      {"SimplePresentValue r<0", [] { SimplePresentValue(12, -0.01L, M(1)); }, rateNotPositive},
      {"SimpleRate n=0 first", [] { SimpleRate(0, M(1), {}); }, periodZero},
      {"SimpleRate pv=0", [] { SimpleRate(12, M(1), {}); }, pvZero},
      {"SimplePeriods r=0 first", [] { SimplePeriods(0, M(1), {}); }, "Rate cannot be 0"},
      {"SimplePeriods pv=0", [] { SimplePeriods(0.01L, M(1), {}); }, pvZero},
      {"CompoundRate n=0 first", [] { CompoundRate(0, M(1), {}); }, periodZero},
      {"CompoundRate pv=0", [] { CompoundRate(12, M(1), {}); }, pvZero},
      {"CompoundRate negative ratio", [] { CompoundRate(12, M(-1), M(1)); }, "Invalid XtoY"},
      {"CompoundPeriods r<0 first", [] { CompoundPeriods(-0.01L, M(1), {}); }, rateNotPositive},
      {"CompoundPeriods pv=0", [] { CompoundPeriods(0.01L, M(1), {}); }, pvZero},
      {"CompoundPeriods opposite signs", [] { CompoundPeriods(0.01L, M(-1000), M(1000)); },
       "Value must be > 0"},
      {"EffectiveAnnualRate m=0", [] { EffectiveAnnualRate(0.12L, 0); }, "Division by Zero"},
      {"AnnuityPeriods opposite log", [] { AnnuityPeriods(0.01, M(-1), M(1000), {}, EndOfPeriod); },
       "Value must be > 0"},
      // Faults the functions leave to the arithmetic.
      {"CompoundPresentValue r=-1", [] { CompoundPresentValue(12, -1, M(1000)); },
       "Floating point division by zero"},
      {"AnnuityPeriodsExact zero payment",
       [] { AnnuityPeriodsExact(0, {}, M(1000), {}, EndOfPeriod); },
       "Floating point division by zero"},
      {"CompoundFutureValue overflow", [] { CompoundFutureValue(100000, 1, M(1)); },
       "Floating point overflow"},
      {"SimpleInterest beyond money", [] { SimpleInterest(1, 1e20L, M(1)); },
       "Invalid floating point operation"},
      {"SimpleFutureValue beyond money",
       [] { SimpleFutureValue(1, 0.5L, Money(std::numeric_limits<std::int64_t>::max() - 10)); },
       "Invalid floating point operation"},
      {"SimplePeriods beyond 32 bits", [] { SimplePeriods(1e-12L, M(2), M(1)); },
       "Invalid floating point operation"},
      {"Depreciation life=0", [] { DecliningBalanceDepreciation(0, 0, M(1), {}, 2); },
       "Floating point division by zero"},
  };
  // Compares the whole message text, not just the exception type.
  for (const auto& c : cases) EXPECT_EQ(MessageOf(c.f), c.message) << c.what;
}

TEST(Financials, QuotientsByAGrowthBeyondRange) {
  constexpr std::uint32_t kMaxPeriods = std::numeric_limits<std::uint32_t>::max();
  // 1.5^100000 is past the extended range; what is divided by it is 0, or the perpetuity the
  // annuity comes down to (the same as where the growth still fits, 20000 periods).
  struct Value {
    // The perpetuity values: a payment of 100 at 50 % gives 100 / 0.5 = 200, and 300 when due,
    // after × 1.5. The payment on 1000 is -1000 × 0.5 = -500, or -500 / 1.5 = -333.3333 when due;
    // the future values 7 and 5 vanish.
    const char* what;
    std::function<Currency()> f;
    std::int64_t raw;
  } values[] = {
      {"CompoundPresentValue", [] { return CompoundPresentValue(100000, 0.5L, M(1000)); }, 0},
      {"CompoundPresentValue past 32-bit powers",
       [] { return CompoundPresentValue(kMaxPeriods, 0.01L, M(1000)); }, 0},
      {"AnnuityPresentValue",
       [] { return AnnuityPresentValue(0.5, 100000, M(-100), M(7), EndOfPeriod); }, 2000000},
      {"AnnuityPresentValue due",
       [] { return AnnuityPresentValue(0.5, 100000, M(-100), M(7), StartOfPeriod); }, 3000000},
      {"AnnuityPayment", [] { return AnnuityPayment(0.5, 100000, M(1000), M(5), EndOfPeriod); },
       -5000000},
      {"AnnuityPayment in range",
       [] { return AnnuityPayment(0.5, 20000, M(1000), M(5), EndOfPeriod); }, -5000000},
      {"AnnuityPayment due",
       [] { return AnnuityPayment(0.5, 100000, M(1000), M(5), StartOfPeriod); }, -3333333},
  };
  // Raw equality again, so the limits must be exact to the ten-thousandth.
  for (const auto& c : values) EXPECT_EQ(c.f().Raw(), c.raw) << c.what;

  // A growth that vanishes leaves a quotient that truly overflows.
  struct Fault {
    // Here the growth goes to 0 (rate below 0, or growth in the numerator), so the quotient itself
    // overflows, and a rate of -1 divides by an exact zero.
    const char* what;
    std::function<void()> f;
    std::string message;
  } faults[] = {
      {"CompoundPresentValue r<0", [] { CompoundPresentValue(100000, -0.5L, M(1)); },
       "Floating point overflow"},
      {"CompoundPresentValue r<0 past 32-bit powers",
       [] { CompoundPresentValue(kMaxPeriods, -0.01L, M(1)); }, "Floating point overflow"},
      {"AnnuityPresentValue r<0",
       [] { AnnuityPresentValue(-0.5, 100000, M(-1), M(1), EndOfPeriod); },
       "Floating point overflow"},
      {"AnnuityFutureValue", [] { AnnuityFutureValue(0.5, 100000, M(1), M(1), EndOfPeriod); },
       "Floating point overflow"},
      {"CompoundPresentValue r=-1", [] { CompoundPresentValue(100000, -1, M(1)); },
       "Floating point division by zero"},
  };
  // Each fault is checked by the message of the EMathError it raises.
  for (const auto& c : faults) EXPECT_EQ(MessageOf(c.f), c.message) << c.what;
}

// A factor of 2 over 5 periods is 40 %: 4000, then 40 % of 6000 = 2400, of 3600 = 1440, of 2160 =
// 864. A full 518.40 in period 5 would take 1296 below 1000, so the charge is 296. Period 0 and
// every period after the life charge 0.
TEST(Financials, DecliningBalanceStopsAtSalvage) {
  const std::int64_t expected[] = {0, 4000, 2400, 1440, 864, 296, 0, 0};
  for (int k = 0; k < 8; ++k) {
    EXPECT_EQ(DecliningBalanceDepreciation(5, k, M(10000), M(1000), 2), M(expected[k]))
        << "period " << k;
  }
  // A period far past the life also gives 0.
  EXPECT_EQ(DecliningBalanceDepreciation(5, 2000000000, M(10000), M(1000), 2), M(0));
  // 150 % over 10 periods: 10000 x 0.15, then 8500 x 0.15.
  EXPECT_EQ(DecliningBalanceDepreciation(10, 2, M(10000), {}, 1.5), M(1275));
  // A factor above the life writes the asset down to salvage at once.
  EXPECT_EQ(DecliningBalanceDepreciation(1, 1, M(10000), M(1000), 2), M(9000));
}

}  // namespace
}  // namespace numora
