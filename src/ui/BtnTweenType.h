#pragma once
// The press feedback of an extended button.
#include <cstdint>

namespace Qolibs {

enum class BtnTweenType : std::int32_t { None = 0, Scale = 1, Darken = 2 };

}  // namespace Qolibs
