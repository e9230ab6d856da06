#pragma once
// When a tween player starts its list on its own, numbered as editor data stores it.
namespace Qolibs {

enum class TweenTriggerType { None = 0, OnStart = 1, OnEnable = 2 };

}  // namespace Qolibs
