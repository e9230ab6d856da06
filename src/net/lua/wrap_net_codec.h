#pragma once

namespace Qolibs {

// Qolibs.Protocol for the scripts; idempotent.
void RegisterNetCodecLua();

}  // namespace Qolibs
