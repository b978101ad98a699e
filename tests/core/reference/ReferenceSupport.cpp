/*
 * Provides the 50-digit helpers, the sweep settings read from the environment, the random drawing
 * and the sweep runner that the reference tests share. Sweep builds a fresh Draw for case k from
 * seed + k, so the case number and seed in a failure message reproduce that one case on its own,
 * whatever the case count.
 */
#include <cmath>
#include <cstdlib>
#include <iomanip>
#include <iostream>

#include "tests/core/reference/Reference.h"

namespace numora::reference {

// A negative n inverts the positive power, and n = 0 gives 1. For n = 5 (binary 101), result takes
// x, then x^4, giving x^5.
Big Power(Big x, std::int64_t n) {
  if (n < 0) return 1 / Power(x, -n);
  Big result = 1;
  while (n > 0) {
    if (n & 1) result *= x;
    x *= x;
    n >>= 1;
  }
  return result;
}

Big GrowthOver(const Big& r, const Big& t) {
  return exp(t * log1p(r));
}

namespace {

// An unset or empty variable gives the default; text strtoull cannot parse gives 0.
std::uint64_t FromEnvironment(const char* name, std::uint64_t otherwise) {
  const char* text = std::getenv(name);
  if (!text || !*text) return otherwise;
  return std::strtoull(text, nullptr, 10);
}

}  // namespace

std::uint64_t SweepCases(std::uint64_t ordinary) {
  return FromEnvironment("NUMORA_SWEEP_CASES", ordinary);
}

std::uint64_t SweepSeed() {
  return FromEnvironment("NUMORA_SWEEP_SEED", 49);
}

// Uniform in the logarithm, so from 1e-4 to 1e12 each decade is equally likely.
double Draw::Magnitude(double lo, double hi) {
  return std::exp(Uniform(std::log(lo), std::log(hi)));
}

// One draw in five is negative, kept above -1 so that 1 + r stays positive for log1p and Power.
double Draw::Rate() {
  if (Chance(0.2)) return -Magnitude(1e-12, 0.999999);
  return Magnitude(1e-12, 1e4);
}

void Sweep(const char* figure, std::uint64_t ordinary,
           const std::function<std::string(Draw&)>& one) {
  const std::uint64_t cases = SweepCases(ordinary), seed = SweepSeed();
  std::uint64_t outside = 0;
  const auto start = std::chrono::steady_clock::now();
  for (std::uint64_t k = 0; k < cases; ++k) {
    Draw draw(seed + k);
    const std::string fault = one(draw);
    if (fault.empty()) continue;
    // Every fault is counted, but only the first five are reported.
    if (++outside <= 5)
      ADD_FAILURE() << figure << ", case " << k << " of seed " << seed << ": " << fault;
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::cout << "sweep " << figure << ": " << cases << " cases, " << outside
            << " outside tolerance, " << std::fixed << std::setprecision(1) << seconds << " s\n";
  EXPECT_EQ(outside, 0u) << figure;
}

std::string Within(const char* what, long double found, const Big& expected, const Big& scale,
                   double tolerance) {
  const Big error = abs(Big(found) - expected);
  // The sign of scale is ignored.
  if (error <= tolerance * abs(scale)) return "";
  std::ostringstream s;
  s << std::setprecision(21) << what << " " << found << ", reference "
    << expected.str(21, std::ios_base::scientific) << ", error " << ToDouble(error / abs(scale))
    << " of " << scale.str(6, std::ios_base::scientific) << " (tolerance " << tolerance << ")";
  return s.str();
}

}  // namespace numora::reference
