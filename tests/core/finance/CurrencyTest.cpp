/*
 * Checks that Currency stores a value as a raw integer of ten-thousandths, rounds half to even on
 * the way in, and rejects values that are out of range or not finite with EInvalidOp. It also
 * checks that FloatChecked turns each floating point fault flag into its exception and message.
 */
#include <gtest/gtest.h>

#include "core/Error.h"
#include "core/FloatFaults.h"
#include "core/finance/Currency.h"

namespace numora {
namespace {

// Raw is value × 10,000: 0.00025 gives 2.5, which rounds to the even 2; 0.00035 gives 3.5, which
// rounds to 4; -88.84875 gives -888487.5, which rounds to -888488.
TEST(Currency, FromValueRoundsHalfToEven) {
  struct Case {
    Extended value;
    std::int64_t raw;
  } cases[] = {{0.00025L, 2},       {0.00035L, 4},         {-0.00025L, -2}, {1.23456L, 12346},
               {1000.0L, 10000000}, {-88.84875L, -888488}, {0.0L, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(Currency::FromValue(c.value).Raw(), c.raw) << static_cast<double>(c.value);
  }
}

TEST(Currency, OutOfRangeOrNotFiniteIsInvalidOperation) {
  EXPECT_THROW(Currency::FromValue(1e20L), EInvalidOp);
  EXPECT_THROW(Currency::FromValue(std::numeric_limits<Extended>::quiet_NaN()), EInvalidOp);
  EXPECT_THROW(Currency::FromValue(-std::numeric_limits<Extended>::infinity()), EInvalidOp);
  EXPECT_EQ(Currency::FromRaw(12345).Value(), 1.2345L);
}

TEST(FloatFaults, FlagsBecomeTheirExceptions) {
  // These are volatile so that the faulting operations are evaluated at run time and not folded by
  // the compiler.
  volatile Extended zero = 0;
  volatile Extended huge = std::numeric_limits<Extended>::max();
  EXPECT_THROW(FloatChecked([&] { return 1 / zero; }), EZeroDivide);
  EXPECT_THROW(FloatChecked([&] { return huge * huge; }), EOverflow);
  EXPECT_THROW(FloatChecked([&] { return zero / zero; }), EInvalidOp);
  try {
    FloatChecked([&] { return 1 / zero; });
  } catch (const Error& e) {
    EXPECT_STREQ(e.what(), "Floating point division by zero");
  }
  // A fault-free call returns the lambda's result unchanged.
  EXPECT_EQ(FloatChecked([] { return 2.0L; }), 2.0L);
}

}  // namespace
}  // namespace numora
