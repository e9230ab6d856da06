#pragma once
// Opens the navigation module (the shared library that alone links Recast and Detour) on the first
// mesh build, found as every engine module is (native/EngineModule.h). Main thread.
#include <string>

#include "engine/nav/NavigationInterface.h"

namespace engine::navigation {

// The module's build entry point, or nullptr with the reason in error when the module cannot be
// opened or lacks it. The module stays open for the life of the process.
BuildMesh* BuildEntry(std::string& error);

}  // namespace engine::navigation
