#pragma once

namespace Qolibs {

// Qolibs.GoUtil and Qolibs.UTF8StringUtil. Safe to call more than once.
void RegisterGoUtilLua();

}  // namespace Qolibs
