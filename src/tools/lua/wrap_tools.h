#pragma once

namespace Qolibs {

// Registers the tools library's types the scripts reach by name. Safe to call more than once.
void RegisterToolsLua();

}  // namespace Qolibs
