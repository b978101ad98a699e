#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "core/Types.h"

namespace numora {

// f(x) = sum of c_i e^(t_i x): a present value written in x = -ln(1 + rate), where t_i is
// when flow i falls (in periods or years) and c_i its amount. At whole periods this is a
// polynomial in v = e^x = 1/(1 + rate); the same rules hold for any real times.
struct ExponentialSum {
  std::vector<double> times;      // rising, no two equal
  std::vector<Extended> amounts;  // the first and last not zero
  std::vector<double> roughAmounts;
  // The times count 1/per of x's unit: dated flows count days of a 365-day year, so that their
  // gaps are whole numbers and repeat exactly.
  double per = 1;
  // Times 0, 1, 2, ... from the first: a polynomial in e^x.
  bool consecutive = true;
  // While few gaps between neighbouring times recur: each distinct gap, and for each time after
  // the first the index of its gap from the one before; empty beyond kMaxGaps distinct gaps.
  static constexpr std::size_t kMaxGaps = 64;
  std::vector<double> gaps;
  std::vector<std::uint8_t> gapOf;
  void Reserve(std::size_t n) {
    times.reserve(n);
    amounts.reserve(n);
    roughAmounts.reserve(n);
    gapOf.reserve(n);
  }
  void Add(double time, Extended amount);
};

// What a value is asked for: the sum or the sum of the sizes |c_i| with the same weights (what
// an error of evaluation is judged against), in double, fast, for the search, or in Extended,
// for the last digits and to tell a touch of zero from a near miss.
enum class Sum { Value, Size, FineValue, FineSize };
inline bool IsFine(Sum s) {
  return s == Sum::FineValue || s == Sum::FineSize;
}
inline bool IsSize(Sum s) {
  return s == Sum::Size || s == Sum::FineSize;
}

// f(x) times a positive factor that keeps every weight at most 1, so it never overflows
// however far x goes.
Extended ScaledValue(const ExponentialSum& f, Extended x, Sum what);

// a[0] + a[1] q + ... (or from the end, `backwards`), optionally of |a[k]|, with 0 <= q <= 1.
double PowerSeries(const std::vector<double>& a, double q, bool backwards, bool absolute);
Extended PowerSeries(const std::vector<Extended>& a, Extended q, bool backwards, bool absolute);

// The function the roots are refined on at the last step: the flows' own present value at x,
// scaled by any positive factor. Its roots must be those of f, except perhaps x = 0, where the
// search always looks.
using ValueAt = std::function<Extended(Extended x, Sum what)>;

// Every x at which `value` is zero, rising; a root where the value only touches zero is listed
// once, as are roots closer than rounding can tell apart. Flows that change sign so often that
// the exact search would take too long are scanned instead, which can miss roots close
// together.
std::vector<Extended> ZerosOf(const ExponentialSum& f, const ValueAt& value);

}  // namespace numora
