#pragma once
// Which button of the long-press number stepper is repeating.
namespace Qolibs {

enum class StepperBtnType : int { None = 0, Add = 1, Minus = 2 };

}  // namespace Qolibs
