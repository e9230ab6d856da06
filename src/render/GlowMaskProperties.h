#pragma once
// The material properties the glow shaders read, and the placement of the glow mask that both
// glow components write the same way. Main thread only.
#include "engine/math/Vector2.h"
#include "engine/render/Material.h"

namespace Qolibs::glow {

inline constexpr const char* kColor = "_GLOW_Color";
inline constexpr const char* kStrength = "_GLOW_Strength";
inline constexpr const char* kMask = "_GLOW_GlowMask";
inline constexpr const char* kDissolve = "_GLOW_Dissolve";
inline constexpr const char* kMainTexture = "_MainTex";
inline constexpr const char* kDissolveTexture = "_DissolveTex";

// The mask's scale and offset: those of the material's main texture, or the given ones.
inline void PlaceMask(engine::Material& material, bool useMainTextureTilingOffset, const engine::Vector2& tiling,
                      const engine::Vector2& offset) {
    material.SetTextureScale(kMask, useMainTextureTilingOffset ? material.GetTextureScale(kMainTexture) : tiling);
    material.SetTextureOffset(kMask, useMainTextureTilingOffset ? material.GetTextureOffset(kMainTexture) : offset);
}

}  // namespace Qolibs::glow
