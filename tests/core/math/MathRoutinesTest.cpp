/*
 * Tests OrvKitMath's Extended-precision helpers: the zero and sign tests, tolerant equality, XtoY,
 * IntegerPower and the logarithms. The last tests check the message and exception type each one
 * raises on input it cannot handle. The zero tests treat any magnitude up to the smallest denormal
 * double as zero. The error cases wrap each call in a callable and compare MessageOf's result with
 * the expected text.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "core/Error.h"
#include "core/math/OrvKitMath.h"
#include "tests/core/finance/FinanceTestSupport.h"

namespace numora {
namespace {

TEST(MathRoutines, ZeroToleranceIsTheSmallestDouble) {
  const Extended denormMin = std::numeric_limits<double>::denorm_min();  // 4.94e-324
  // The tolerance is inclusive: denorm_min counts as zero, while 1e-323, about twice it, does not.
  EXPECT_TRUE(FloatIsZero(denormMin));
  EXPECT_TRUE(FloatIsZero(-0.0L));
  EXPECT_FALSE(FloatIsZero(1e-323L));
  EXPECT_TRUE(FloatIsNotZero(-1e-323L));
  EXPECT_TRUE(FloatIsPositive(1e-323L));
  EXPECT_FALSE(FloatIsPositive(denormMin));
  EXPECT_TRUE(FloatIsNegative(-1e-323L));
  EXPECT_FALSE(FloatIsNegative(0.0L));
}

TEST(MathRoutines, SameFloatValueIsAbsoluteAtZeroAndRelativeElsewhere) {
  struct Case {
    double a, b;
    // With zero on one side the limit is absolute (1e-13 passes, 1.1e-13 fails); 1e-20 and 2e-20
    // differ because both are nonzero and a factor of two apart.
    bool same;
  } cases[] = {{0, 1e-13, true},         {0, 1.1e-13, false},
               {1e-14, 0, true},         {1e6, 1e6 + 5e-8, true},
               {1e6, 1e6 + 2e-7, false}, {-1e6, -1e6 - 5e-8, true},
               {1e-20, 2e-20, false},    {1, 1, true}};
  for (const auto& c : cases) EXPECT_EQ(SameFloatValue(c.a, c.b), c.same) << c.a << " " << c.b;
  EXPECT_TRUE(SameFloatValue(1.0L, 1.0L + 5e-16L));
  EXPECT_FALSE(SameFloatValue(1.0L, 1.0L + 2e-15L));
  EXPECT_TRUE(SameFloatValue(0.0L, 1e-15L));
}

TEST(MathRoutines, XtoYValues) {
  struct Case {
    // 0^0 gives 1, and a negative base is allowed whenever the exponent is integral, even beyond
    // 32 bits, with the sign taken from its parity.
    Extended x, y, expected;
  } cases[] = {
      {0, 0, 1},
      {0, 2.5L, 0},
      {-2, 3, -8},
      {-2, 2, 4},
      {2, -2, 0.25L},
      {4, 0.5L, 2},
      {1.01L, 12, 1.126825030131969720661201L},
      {1.01L, 0.5L, 1.004987562112088995L},
      {-1, 1e10L, 1},  // integral beyond 32 bits, even
      {-1, 1e10L + 1, -1},
      {2, -1e10L, 0},  // the exponent leaves the range towards zero: underflow, no error
      {0.5L, 1e10L, 0},
      {7, 1e-4000L, 1},  // a power below the zero tolerance counts as zero
  };
  for (const auto& c : cases) {
    const Extended got = XtoY(c.x, c.y);
    // The tolerance is relative, so cases expecting 0 or an exact power must match exactly.
    EXPECT_NEAR(static_cast<double>(got), static_cast<double>(c.expected),
                1e-18 * std::fabs(static_cast<double>(c.expected)))
        << static_cast<double>(c.x) << " ^ " << static_cast<double>(c.y);
  }
}

TEST(MathRoutines, IntegerPowerEdges) {
  EXPECT_EQ(IntegerPower(-1, 7), -1);
  EXPECT_EQ(IntegerPower(-1, -8), 1);
  EXPECT_EQ(IntegerPower(0, 3), 0);
  EXPECT_EQ(IntegerPower(5, 0), 1);
  EXPECT_EQ(IntegerPower(3, 5), 243);
  EXPECT_EQ(IntegerPower(2, -3), 0.125L);
  // 2^16400 overflows but its reciprocal is a representable (denormal) value.
  const Extended tiny = IntegerPower(2, -16400);
  EXPECT_GT(tiny, 0);
  // ldexp builds 2^-16400 exactly, so the result must be bit-identical.
  EXPECT_EQ(tiny, std::ldexp(1.0L, -16400));
  // |N| of the most negative exponent is taken whole.
  EXPECT_EQ(IntegerPower(2, std::numeric_limits<std::int32_t>::min()), 0);
  // The exponent's magnitude 2^31 is even, so -1 raised to it is +1.
  EXPECT_EQ(IntegerPower(-1, std::numeric_limits<std::int32_t>::min()), 1);
}

TEST(MathRoutines, LogarithmsAreAccurateNearOne) {
  EXPECT_EQ(LogBase(8, 2), 3);
  const Extended eps = std::ldexp(1.0L, -60);  // exact in extended precision
  // log2(1+ε)/ε tends to 1/ln 2 ≈ 1.4426950408889634, which only holds if the tiny argument is not
  // lost.
  EXPECT_NEAR(static_cast<double>(Log2Accurate(1 + eps) / eps), 1.4426950408889634, 1e-15);
  // Inverse of the XtoY case 1.01^12.
  EXPECT_NEAR(static_cast<double>(LogBase(1.126825030131969720661201L, 1.01L)), 12, 1e-15);
  // A tolerance of 0 requires exactly 10 for a power of two.
  EXPECT_NEAR(static_cast<double>(Log2Accurate(1024)), 10, 0);
}

TEST(MathRoutines, ErrorsCarryTheirMessages) {
  const std::string zeroNeg = "Cannot Raise 0 to a Negative Power";
  const std::string notPositive = "Value must be > 0";
  struct Case {
    const char* what;
    std::function<void()> f;
    std::string message;
  } cases[] = {
      {"XtoY(0,-1)", [] { XtoY(0, -1); }, zeroNeg},
      {"XtoY(0,-0.5)", [] { XtoY(0, -0.5L); }, zeroNeg},
      {"XtoY(-8,1/3)", [] { XtoY(-8, 1.0L / 3); }, "Invalid XtoY"},
      {"IntegerPower(0,-1)", [] { IntegerPower(0, -1); }, zeroNeg},
      {"Log2Accurate(0)", [] { Log2Accurate(0); }, notPositive},
      {"Log2Accurate(-1)", [] { Log2Accurate(-1); }, notPositive},
      {"LogBase(-8,2)", [] { LogBase(-8, 2); }, notPositive},
      {"LogBase(8,0)", [] { LogBase(8, 0); }, notPositive},
      {"LogBase(8,1)", [] { LogBase(8, 1); }, "Floating point division by zero"},
      {"LogBase(1,1)", [] { LogBase(1, 1); }, "Invalid floating point operation"},
      {"XtoY(2,20000)", [] { XtoY(2, 20000); }, "Floating point overflow"},
      {"XtoY(2,1e10)", [] { XtoY(2, 1e10L); }, "Floating point overflow"},
      {"XtoY(-2,1e10+1)", [] { XtoY(-2, 1e10L + 1); }, "Floating point overflow"},
      {"IntegerPower(0.5,-20000)", [] { IntegerPower(0.5L, -20000); }, "Floating point overflow"},
      {"Log2Accurate(inf)", [] { Log2Accurate(std::numeric_limits<Extended>::infinity()); },
       "Floating point overflow"},
      {"XtoY(NaN,2)", [] { XtoY(std::numeric_limits<Extended>::quiet_NaN(), 2); },
       "Invalid floating point operation"},
  };
  // Each case's callable goes to MessageOf, and the resulting text is compared.
  for (const auto& c : cases) EXPECT_EQ(MessageOf(c.f), c.message) << c.what;
}

TEST(MathRoutines, FloatFaultTypes) {
  // Beyond the messages, the faults have their own exception classes.
  EXPECT_THROW(XtoY(2, 20000), EOverflow);
  EXPECT_THROW(LogBase(8, 1), EZeroDivide);
  EXPECT_THROW(LogBase(1, 1), EInvalidOp);
}

}  // namespace
}  // namespace numora
