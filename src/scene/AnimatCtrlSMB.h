#pragma once
// The state behaviour animation controllers may carry for this system; it has no behaviour.
namespace Qolibs {

class AnimatCtrlSMB {};

}  // namespace Qolibs
