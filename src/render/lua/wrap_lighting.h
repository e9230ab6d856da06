#pragma once

namespace Qolibs {

// Registers the lighting services for the scripts: "Qolibs.LightMgr" (Instance and its two
// members) and "Qolibs.QualitySettingsUtil" (its twelve static members). Registration time only.
void RegisterLightingLua();

}  // namespace Qolibs
