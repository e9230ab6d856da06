#pragma once
// Glow settings for every material slot of the renderer on its own object: one TextureInfo entry
// a slot says which texture masks the glow (the material's main texture or its own), with which
// tint, strength and tiling, and whether it writes the shared material or this renderer's own
// instance. UpdateMaskInfo writes every entry into its material ("_GLOW_Color" as the entry's
// tint times the global tint, "_GLOW_Strength", "_GLOW_GlowMask" with its scale and offset,
// "_GLOW_Dissolve"); it runs at creation, when a setting changes through the properties, or on
// request, never by itself each frame. At creation the entries are fitted to the renderer's
// material count without a warning; a count that changes later is fitted with the long warning.
// Without a renderer the component warns and disables itself. Template fields: "gGlowTint",
// "gGlowStrength", "glowMasks" (records of the TextureInfo fields). Main thread only.
#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/Weak.h"

namespace engine {
template <class>
class FieldTable;
}  // namespace engine

namespace Qolibs {

class GlowRenderer final : public engine::MonoBehaviour {
public:
    // One slot's glow. Setting a property stores it and rewrites the owner's materials, except
    // affectAllInstancesOfMaterial, which only changes outside play (an authoring choice) and
    // rewrites nothing.
    class TextureInfo {
    public:
        GlowRenderer* glowMaskComponent() const { return pGlowMaskComponent.get(); }
        void SetGlowMaskComponent(GlowRenderer* owner);
        const engine::Color& glowTint() const { return pGlowTint; }
        void SetGlowTint(const engine::Color& tint);
        float glowStrength() const { return pGlowStrength; }
        void SetGlowStrength(float strength);
        const std::shared_ptr<engine::Texture>& texture() const { return pTexture; }
        void SetTexture(std::shared_ptr<engine::Texture> texture);
        bool useMainTexture() const { return pUseMainTexture; }
        void SetUseMainTexture(bool use);
        bool useMainTextureTilingOffset() const { return pUseMainTextureTilingOffset; }
        void SetUseMainTextureTilingOffset(bool use);
        bool useMainTextureDissolve() const { return pUseMainTextureDissolve; }
        void SetUseMainTextureDissolve(bool use);
        const engine::Vector2& tiling() const { return pTiling; }
        void SetTiling(const engine::Vector2& tiling);
        const engine::Vector2& offset() const { return pOffset; }
        void SetOffset(const engine::Vector2& offset);
        bool affectAllInstancesOfMaterial() const { return pAffectAllInstancesOfMaterial; }
        void SetAffectAllInstancesOfMaterial(bool affectAll);

        static const engine::FieldTable<TextureInfo>& Fields();

    private:
        friend class GlowRenderer;
        // Rewrites the owner's materials; the last thing a setter does, since the owner may
        // refit its entries (this one among them).
        void Changed() const;

        engine::Weak<GlowRenderer> pGlowMaskComponent;
        engine::Color pGlowTint{1, 1, 1, 1};
        float pGlowStrength = 1;
        std::shared_ptr<engine::Texture> pTexture;
        bool pUseMainTexture = true;
        bool pUseMainTextureTilingOffset = true;
        bool pUseMainTextureDissolve = true;
        engine::Vector2 pTiling{1, 1};
        engine::Vector2 pOffset{1, 1};
        bool pAffectAllInstancesOfMaterial = true;
    };

    engine::Color gGlowTint{1, 1, 1, 1};
    float gGlowStrength = 1;
    std::vector<TextureInfo> glowMasks;
    engine::Weak<engine::Renderer> rend;

    const engine::Color& GlowTint() const { return gGlowTint; }
    void SetGlowTint(const engine::Color& tint);
    float GlowStrength() const { return gGlowStrength; }
    void SetGlowStrength(float strength);

    void UpdateMaskInfo();

    static const engine::FieldTable<GlowRenderer>& Fields();

protected:
    void Awake() override;

private:
    // One entry a material slot, the existing ones kept in order, every one owned by this.
    void FitMasks(std::size_t slots);
};

}  // namespace Qolibs
