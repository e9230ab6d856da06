#pragma once

namespace Qolibs {

// Registers the output camera and the light direction for the scripts, at the top level
// (GraphicBlit, FixedDirection). Safe to call more than once.
void RegisterRenderLua();

}  // namespace Qolibs
