#pragma once
// The kinds of tween an interface tween entry makes, numbered as editor data stores them.
namespace Qolibs {

enum class TweenType { Position = 0, Scale = 1, Rotation = 2, Color = 3, Alpha = 4, Offset = 5, Circle = 6 };

}  // namespace Qolibs
