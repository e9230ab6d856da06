#pragma once

namespace Qolibs {

// Registers the scene utilities the scripts reach by name. Safe to call more than once.
void RegisterSceneLua();

}  // namespace Qolibs
