#pragma once

#include <vector>

namespace numora {

// Ticks for an axis of data: as NiceTicks but with steps of 2.5 too, and the finest step that
// keeps to `maxTicks`, so that the axis ends at the round values nearest the data rather than
// a whole step beyond (1 to 100 on 0 to 100, not -50 to 150).
std::vector<double> DataAxisTicks(double low, double high, int maxTicks);

}  // namespace numora
