#pragma once
// What a number stepper reports with each change: accepted, or blocked or clamped at a bound.
namespace Qolibs {

enum class ErrorType : int { NOMAL = 0, OVER_MAX = 1, OVER_MIN = 2 };

}  // namespace Qolibs
