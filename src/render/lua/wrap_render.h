#pragma once

namespace Qolibs {

// Registers the output camera, the light direction and the post-process chain for the scripts, at
// the top level (GraphicBlit, FixedDirection, PostProcessing; the chain's effect manager under
// VornekFX), and the factory entries of the camera components templates place (GetDepthTex,
// RoleOcclusionOutline, BokehDepthOfField, FakeDofCtr), with the homing volleys (QoEffect, see
// wrap_homing.h). Safe to call more than once.
void RegisterRenderLua();

}  // namespace Qolibs
