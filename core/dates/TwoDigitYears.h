#pragma once

namespace numora {

// A cut-off that slides with the clock: two digits read as the year within 50 years of today.
// The process-wide date options start with it.
inline constexpr int kSlidingCutOff = 0;

// The first year two digits stand for: `cutOff` itself, or this year less 49 for
// kSlidingCutOff.
int CutOffYear(int cutOff);

}  // namespace numora
