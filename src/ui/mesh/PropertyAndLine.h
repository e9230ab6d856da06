#pragma once
// Which of a radar chart's layers draws last, and so covers the other.
#include <cstdint>

namespace Qolibs {

enum class PropertyAndLine : std::int32_t { LineOnTop = 0, PropertyOnTop = 1 };

}  // namespace Qolibs
