#pragma once
// Float-to-int conversions for layout counts and indices: out-of-range values stop at the int
// limits and NaN gives 0, so that a degenerate size can never turn into an undefined conversion.
#include <cmath>
#include <limits>

namespace Qolibs {

inline int SaturatingInt(double value) {
    if (std::isnan(value)) return 0;
    if (value >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (value <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}
inline int FloorToInt(double value) { return SaturatingInt(std::floor(value)); }
inline int CeilToInt(double value) { return SaturatingInt(std::ceil(value)); }

}  // namespace Qolibs
