#pragma once
// Whether lines break when they reach the rectangle's width, or run past it.
namespace engine {

enum class HorizontalWrapMode { Wrap = 0, Overflow = 1 };

}  // namespace engine
