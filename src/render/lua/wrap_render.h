#pragma once

namespace Qolibs {

// Registers the output camera, the light direction and the post-process chain for the scripts, at
// the top level (GraphicBlit, FixedDirection, PostProcessing; the chain's effect manager under
// VornekFX), the lighting services (Qolibs.LightMgr, Qolibs.QualitySettingsUtil), the character
// light's data type, the homing volleys (QoEffect, see wrap_homing.h), and the factory entries of
// the camera, lighting and scenery components templates place (GetDepthTex, RoleOcclusionOutline,
// BokehDepthOfField, FakeDofCtr, Light, Skybox, GlobalIllum, CharLightController,
// SenceShaderKeyManager, LightRotate, ShadowCamera, ShaderCollection, ReflectionTexture,
// WaterRippleCamera, ScreenDoorController). Safe to call more than once.
void RegisterRenderLua();

}  // namespace Qolibs
