#pragma once

namespace Qolibs {

// Qolibs.SDKManager, Qolibs.WebUtil, Qolibs.WebInterfaceUtil and Qolibs.HttpRequest for the
// scripts; idempotent.
void RegisterPlatformLua();
void RegisterWebLua();

}  // namespace Qolibs
