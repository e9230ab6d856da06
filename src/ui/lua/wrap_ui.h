#pragma once

namespace Qolibs {

// Registers the interface classes the scripts reach by name. Safe to call more than once.
void RegisterUiLua();

}  // namespace Qolibs
