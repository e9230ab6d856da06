#pragma once

namespace Qolibs {

// Registers the core classes the scripts reach by name. Safe to call more than once.
void RegisterCoreLua();

// One registration function per class family.
void RegisterLoggingLua();
void RegisterPathLua();
void RegisterTickLua();
void RegisterServicesLua();
void RegisterGameLua();
void RegisterDeviceLua();
void RegisterLaunchLua();

}  // namespace Qolibs
