/*
 * Pushes stored glow settings into materials, one way: a setter stores its value, then reaches the
 * owner through the entry's weak link, and the owner rewrites its whole list, not just that entry.
 * Awake sets those links, and a setter on an entry without one only stores. The main texture's
 * placement alone is read back from the material, afresh at each write.
 */
#include "render/GlowGlobal.h"

#include <utility>

#include "engine/assets/FieldTable.h"
#include "engine/assets/TemplateAssets.h"
#include "engine/runtime/Application.h"
#include "render/GlowMaskProperties.h"

namespace Qolibs {

void GlowGlobal::TextureInfo::Changed() const {
    if (GlowGlobal* owner = pGlowMaskComponent.get()) owner->UpdateMaskInfo();
}

// Outside play the value is only stored; it reaches the material with the next UpdateMaskInfo.
void GlowGlobal::TextureInfo::ChangedWhilePlaying() const {
    if (engine::Application::isPlaying()) Changed();
}

void GlowGlobal::TextureInfo::SetMaterial(std::shared_ptr<engine::Material> material) {
    pMaterial = std::move(material);
    Changed();
}

void GlowGlobal::TextureInfo::SetGlowTint(const engine::Color& tint) {
    pGlowTint = tint;
    ChangedWhilePlaying();
}

void GlowGlobal::TextureInfo::SetTexture(std::shared_ptr<engine::Texture> texture) {
    pTexture = std::move(texture);
    ChangedWhilePlaying();
}

void GlowGlobal::TextureInfo::SetUseMainTextureTilingOffset(bool use) {
    pUseMainTextureTilingOffset = use;
    ChangedWhilePlaying();
}

// The tiling reaches the material only while pUseMainTextureTilingOffset is false; the same holds
// for the offset.
void GlowGlobal::TextureInfo::SetTiling(const engine::Vector2& tiling) {
    pTiling = tiling;
    ChangedWhilePlaying();
}

void GlowGlobal::TextureInfo::SetOffset(const engine::Vector2& offset) {
    pOffset = offset;
    ChangedWhilePlaying();
}

void GlowGlobal::Awake() {
    // An entry added to glowMasks later has no owner until SetGlowMaskComponent gives it one.
    for (TextureInfo& mask : glowMasks) mask.pGlowMaskComponent = this;
    UpdateMaskInfo();
}

void GlowGlobal::UpdateMaskInfo() {
    // When two entries name the same material, the later one in the list wins.
    for (const TextureInfo& mask : glowMasks) {
        if (!engine::IsAlive(mask.pMaterial)) continue;
        engine::Material& material = *mask.pMaterial;
        material.SetColor(glow::kColor, mask.pGlowTint);
        material.SetTexture(glow::kMask, mask.pTexture);
        glow::PlaceMask(material, mask.pUseMainTextureTilingOffset, mask.pTiling, mask.pOffset);
    }
}

void GlowGlobal::OnDisable() {
    // The entries keep their settings, so UpdateMaskInfo can bring the glow back.
    for (const TextureInfo& mask : glowMasks) {
        if (!engine::IsAlive(mask.pMaterial)) continue;
        mask.pMaterial->SetColor(glow::kColor, {0, 0, 0, 1});
        mask.pMaterial->SetTexture(glow::kMask, nullptr);
    }
}

const engine::FieldTable<GlowGlobal::TextureInfo>& GlowGlobal::TextureInfo::Fields() {
    using T = TextureInfo;
    // The owner link is not a field, which is why Awake has to set it.
    static const auto table = engine::FieldTable<T>()
                                  .Value("pMaterial", &T::pMaterial)
                                  .Value("pGlowTint", &T::pGlowTint)
                                  .Value("pTexture", &T::pTexture)
                                  .Value("pUseMainTextureTilingOffset", &T::pUseMainTextureTilingOffset)
                                  .Value("pTiling", &T::pTiling)
                                  .Value("pOffset", &T::pOffset);
    return table;
}

const engine::FieldTable<GlowGlobal>& GlowGlobal::Fields() {
    static const auto table =
        engine::FieldTable<GlowGlobal>().RecordList("glowMasks", &GlowGlobal::glowMasks, TextureInfo::Fields());
    return table;
}

}  // namespace Qolibs
