#pragma once
// Glow settings for a list of materials named directly, not through a renderer: each TextureInfo
// entry gives its material a glow tint ("_GLOW_Color") and a mask texture ("_GLOW_GlowMask") with
// the material's main-texture scale and offset or its own. UpdateMaskInfo writes every entry that
// has a material; it runs at creation, when an entry's material is set, when another setting
// changes while the game plays, or on request. Disabling the component blacks the glow out (colour
// (0, 0, 0, 1), no mask); enabling it again restores nothing until UpdateMaskInfo runs. Template
// field: "glowMasks" (records of the TextureInfo fields). Main thread only.
#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/Weak.h"

namespace engine {
template <class>
class FieldTable;
}  // namespace engine

namespace Qolibs {

class GlowGlobal final : public engine::MonoBehaviour {
public:
    // One material's glow. Setting the material rewrites the owner's materials at once; the other
    // settings do so only while the game plays.
    class TextureInfo {
    public:
        GlowGlobal* glowMaskComponent() const { return pGlowMaskComponent.get(); }
        void SetGlowMaskComponent(GlowGlobal* owner) { pGlowMaskComponent = owner; }
        const std::shared_ptr<engine::Material>& material() const { return pMaterial; }
        void SetMaterial(std::shared_ptr<engine::Material> material);
        const engine::Color& glowTint() const { return pGlowTint; }
        void SetGlowTint(const engine::Color& tint);
        const std::shared_ptr<engine::Texture>& texture() const { return pTexture; }
        void SetTexture(std::shared_ptr<engine::Texture> texture);
        bool useMainTextureTilingOffset() const { return pUseMainTextureTilingOffset; }
        void SetUseMainTextureTilingOffset(bool use);
        const engine::Vector2& tiling() const { return pTiling; }
        void SetTiling(const engine::Vector2& tiling);
        const engine::Vector2& offset() const { return pOffset; }
        void SetOffset(const engine::Vector2& offset);

        static const engine::FieldTable<TextureInfo>& Fields();

    private:
        friend class GlowGlobal;
        void Changed() const;
        void ChangedWhilePlaying() const;

        engine::Weak<GlowGlobal> pGlowMaskComponent;
        std::shared_ptr<engine::Material> pMaterial;
        engine::Color pGlowTint{1, 1, 1, 1};
        std::shared_ptr<engine::Texture> pTexture;
        bool pUseMainTextureTilingOffset = true;
        engine::Vector2 pTiling{1, 1};
        engine::Vector2 pOffset{1, 1};
    };

    std::vector<TextureInfo> glowMasks;

    void UpdateMaskInfo();

    static const engine::FieldTable<GlowGlobal>& Fields();

protected:
    void Awake() override;
    void OnDisable() override;
};

}  // namespace Qolibs
