/*
 * Combines global and per-slot glow settings and writes the result into the materials of one
 * renderer. Entry i of glowMasks belongs to material slot i, so the list must be as long as the
 * renderer's material list before the write loop indexes it; FitMasks restores that. Awake finds
 * the renderer, fits the list and does the first write. After that each setter that ends in
 * Changed, and both global setters, run the full UpdateMaskInfo again, so several changes in a row
 * cost a full pass each.
 */
#include "render/GlowRenderer.h"

#include <string>
#include <utility>

#include "engine/assets/FieldTable.h"
#include "engine/assets/TemplateAssets.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Debug.h"
#include "engine/scene/GameObject.h"
#include "render/GlowMaskProperties.h"

namespace Qolibs {

// An entry without a live owner, such as one not yet fitted by FitMasks, just keeps the stored
// value.
void GlowRenderer::TextureInfo::Changed() const {
    if (GlowRenderer* owner = pGlowMaskComponent.get()) owner->UpdateMaskInfo();
}

// The link is replaced before Changed, so the new owner's materials are rewritten and not the
// former one's; with null nothing is written.
void GlowRenderer::TextureInfo::SetGlowMaskComponent(GlowRenderer* owner) {
    pGlowMaskComponent = owner;
    Changed();
}

void GlowRenderer::TextureInfo::SetGlowTint(const engine::Color& tint) {
    pGlowTint = tint;
    Changed();
}

void GlowRenderer::TextureInfo::SetGlowStrength(float strength) {
    pGlowStrength = strength;
    Changed();
}

// The stored texture is used as the mask only while pUseMainTexture is false; until then it waits
// in the entry.
void GlowRenderer::TextureInfo::SetTexture(std::shared_ptr<engine::Texture> texture) {
    pTexture = std::move(texture);
    Changed();
}

void GlowRenderer::TextureInfo::SetUseMainTexture(bool use) {
    pUseMainTexture = use;
    Changed();
}

void GlowRenderer::TextureInfo::SetUseMainTextureTilingOffset(bool use) {
    pUseMainTextureTilingOffset = use;
    Changed();
}

void GlowRenderer::TextureInfo::SetUseMainTextureDissolve(bool use) {
    pUseMainTextureDissolve = use;
    Changed();
}

// Tiling and offset take effect only while pUseMainTextureTilingOffset is false.
void GlowRenderer::TextureInfo::SetTiling(const engine::Vector2& tiling) {
    pTiling = tiling;
    Changed();
}

void GlowRenderer::TextureInfo::SetOffset(const engine::Vector2& offset) {
    pOffset = offset;
    Changed();
}

void GlowRenderer::TextureInfo::SetAffectAllInstancesOfMaterial(bool affectAll) {
    // Which material an entry writes is chosen while authoring; a running game keeps it.
    if (!engine::Application::isPlaying()) pAffectAllInstancesOfMaterial = affectAll;
}

// gGlowTint and gGlowStrength are public: assigning them directly skips the rewrite that these
// setters do.
void GlowRenderer::SetGlowTint(const engine::Color& tint) {
    gGlowTint = tint;
    UpdateMaskInfo();
}

void GlowRenderer::SetGlowStrength(float strength) {
    gGlowStrength = strength;
    UpdateMaskInfo();
}

// Going from 2 entries to 4 slots keeps the first two and appends two with default settings; going
// from 4 to 2 drops the last two with their settings. The owner is set on all of them because
// appended entries start without one.
void GlowRenderer::FitMasks(std::size_t slots) {
    glowMasks.resize(slots);
    for (TextureInfo& mask : glowMasks) mask.pGlowMaskComponent = this;
}

void GlowRenderer::Awake() {
    rend = gameObject()->GetComponent<engine::Renderer>();
    if (!rend) {
        engine::Debug::LogWarning(gameObject()->name() + " : 找不到渲染对象");
        SetEnabled(false);
        return;
    }
    // Fitting comes before the first UpdateMaskInfo, which would otherwise log its count warning
    // for a list that was simply never filled.
    FitMasks(rend->sharedMaterials().size());
    UpdateMaskInfo();
}

void GlowRenderer::UpdateMaskInfo() {
    engine::Renderer* renderer = rend.get();
    // Reached when a setter runs before Awake or once the renderer is gone; the settings stay
    // stored.
    if (renderer == nullptr) return;
    const std::size_t slots = renderer->sharedMaterials().size();
    if (slots != glowMasks.size()) {
        engine::Debug::LogWarning(gameObject()->name() +
                                  " : Glow masks count doesn't fit materials count. If you change material count on "
                                  "this renderer in realtime, be sure to update glow masks accordingly.");
        FitMasks(slots);
    }
    for (std::size_t i = 0; i < slots; ++i) {
        // The reference stays valid because the list is not resized inside this loop.
        const TextureInfo& mask = glowMasks[i];
        const engine::MaterialPtr material =
            mask.pAffectAllInstancesOfMaterial ? renderer->sharedMaterials()[i] : renderer->materials()[i];
        // An empty slot is skipped, but its entry still counts, so later slots keep their own
        // entries.
        if (!engine::IsAlive(material)) continue;
        material->SetColor(glow::kColor, mask.pGlowTint * gGlowTint);
        // The strengths multiply: a global 0.5 and an entry's 3 write 1.5, and a global 0 writes 0
        // for every slot.
        material->SetFloat(glow::kStrength, gGlowStrength * mask.pGlowStrength);
        material->SetTexture(glow::kMask,
                             mask.pUseMainTexture ? material->GetTexture(glow::kMainTexture) : mask.pTexture);
        glow::PlaceMask(*material, mask.pUseMainTextureTilingOffset, mask.pTiling, mask.pOffset);
        // A material without the dissolve texture property gets 0 even when the entry asks for
        // dissolve.
        const bool dissolve = mask.pUseMainTextureDissolve && material->HasProperty(glow::kDissolveTexture);
        material->SetFloat(glow::kDissolve, dissolve ? 1.0f : 0.0f);
    }
}

const engine::FieldTable<GlowRenderer::TextureInfo>& GlowRenderer::TextureInfo::Fields() {
    using T = TextureInfo;
    // The owner link is left out; FitMasks sets it in Awake.
    static const auto table = engine::FieldTable<T>()
                                  .Value("pGlowTint", &T::pGlowTint)
                                  .Value("pGlowStrength", &T::pGlowStrength)
                                  .Value("pTexture", &T::pTexture)
                                  .Value("pUseMainTexture", &T::pUseMainTexture)
                                  .Value("pUseMainTextureTilingOffset", &T::pUseMainTextureTilingOffset)
                                  .Value("pUseMainTextureDissolve", &T::pUseMainTextureDissolve)
                                  .Value("pTiling", &T::pTiling)
                                  .Value("pOffset", &T::pOffset)
                                  .Value("pAffectAllInstancesOfMaterial", &T::pAffectAllInstancesOfMaterial);
    return table;
}

const engine::FieldTable<GlowRenderer>& GlowRenderer::Fields() {
    using G = GlowRenderer;
    static const auto table = engine::FieldTable<G>()
                                  .Value("gGlowTint", &G::gGlowTint)
                                  .Value("gGlowStrength", &G::gGlowStrength)
                                  .RecordList("glowMasks", &G::glowMasks, TextureInfo::Fields());
    return table;
}

}  // namespace Qolibs
