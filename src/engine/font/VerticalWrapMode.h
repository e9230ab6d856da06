#pragma once
// Whether lines that do not fit the rectangle's height are dropped, or run past it.
namespace engine {

enum class VerticalWrapMode { Truncate = 0, Overflow = 1 };

}  // namespace engine
