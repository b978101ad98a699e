#pragma once

// A second, plain implementation of each figure in 50 digits, and the seeded sweeps that compare
// the core with it. Each sweep tries a few thousand cases in the ordinary run;
// NUMORA_SWEEP_CASES and NUMORA_SWEEP_SEED (scripts/sweep) run it as long as wanted.

#include <gtest/gtest.h>

#include <boost/multiprecision/cpp_bin_float.hpp>
#include <chrono>
#include <cstdint>
#include <functional>
#include <random>
#include <sstream>
#include <string>

namespace numora::reference {

using Big = boost::multiprecision::cpp_bin_float_50;

// x^n by squaring: exact to the last of the 50 digits for any whole n.
Big Power(Big x, std::int64_t n);
// (1 + r)^t for a real t, from the logarithm.
Big GrowthOver(const Big& r, const Big& t);

std::uint64_t SweepCases(std::uint64_t ordinary);
std::uint64_t SweepSeed();

class Draw {
 public:
  explicit Draw(std::uint64_t seed) : fGen(seed) {}
  double Uniform(double lo, double hi) {
    return std::uniform_real_distribution<double>(lo, hi)(fGen);
  }
  // Spread evenly over the magnitudes from lo to hi (both > 0).
  double Magnitude(double lo, double hi);
  std::int64_t Int(std::int64_t lo, std::int64_t hi) {
    return std::uniform_int_distribution<std::int64_t>(lo, hi)(fGen);
  }
  bool Chance(double p) { return Uniform(0, 1) < p; }
  double Sign() { return Chance(0.5) ? 1 : -1; }
  // A rate a period: from 1e-12 to 1e4, or negative above -100 %.
  double Rate();

 private:
  std::mt19937_64 fGen;
};

// Runs `one` for each case of a sweep (case k drawing from seed + k) and fails the test with
// the first few cases outside tolerance, each describing its inputs, the value found and the
// reference's. Prints the figure, the cases tried, those outside and the time taken.
// `one` returns "" when the case is within tolerance.
void Sweep(const char* figure, std::uint64_t ordinary,
           const std::function<std::string(Draw&)>& one);

inline double ToDouble(const Big& x) {
  return x.convert_to<double>();
}

// |found - expected| <= tolerance x scale, with its figures for the report when not.
std::string Within(const char* what, long double found, const Big& expected, const Big& scale,
                   double tolerance);

}  // namespace numora::reference
