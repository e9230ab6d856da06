#pragma once
// The look of one connector line: grey and double thickness, cyan, or yellow and triple.
#include <cstdint>

namespace Qolibs {

enum class LineState : std::int32_t { LinkEnd = 1, NotLink = 2, LastLink = 3 };

}  // namespace Qolibs
