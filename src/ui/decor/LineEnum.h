#pragma once
// How UIDrawLineComponent draws: straight lines or elbows (horizontal, vertical, horizontal).
namespace Qolibs {

enum class LineEnum { Line = 0, BrokenLine = 1 };

}  // namespace Qolibs
