#pragma once
// The scroll axis of a recycling scroller.
#include <cstdint>

namespace Qolibs {

enum class ViewDirection : std::int32_t { Horizontal = 0, Vertical = 1 };

}  // namespace Qolibs
