#pragma once
// The way a navigation move points.
namespace engine {

enum class MoveDirection { Left = 0, Up = 1, Right = 2, Down = 3, None = 4 };

}  // namespace engine
