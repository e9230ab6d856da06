#pragma once

namespace Qolibs {

// Qolibs.TransQuick (its one instance as Ins) and Qolibs.MathUtil. Safe to call more than once.
void RegisterTransQuickLua();

}  // namespace Qolibs
