#pragma once

namespace Qolibs {

// Registers the output camera and the light direction for the scripts, at the top level
// (GraphicBlit, FixedDirection), and the factory entries of the camera components templates
// place (GetDepthTex, RoleOcclusionOutline). Safe to call more than once.
void RegisterRenderLua();

}  // namespace Qolibs
