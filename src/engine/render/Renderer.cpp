/*
 * Manages one material array that serves as both the shared and the instanced view, with
 * mInstanced telling which it is at the moment. Setting shared materials clears the flag, so the
 * next read of materials() copies again.
 */
#include "engine/render/Renderer.h"
#include "engine/assets/FieldTable.h"
#include "engine/assets/TemplateAssets.h"

namespace engine {

void Renderer::SetSharedMaterials(std::vector<MaterialPtr> materials) {
    mShared = std::move(materials);
    mInstanced = false;
}

const std::vector<MaterialPtr>& Renderer::materials() {
    if (!mInstanced) {
        for (auto& material : mShared) {
            // The copy takes the original's slot, so one material listed in two slots becomes two
            // separate instances.
            if (IsAlive(material)) material = Material::CopyOf(*material);
        }
        mInstanced = true;
    }
    return mShared;
}

void Renderer::SetMaterials(std::vector<MaterialPtr> materials) {
    mShared = std::move(materials);
    // With the flag set, materials() returns these very objects instead of copying them.
    mInstanced = true;
}

MaterialPtr Renderer::material() {
    const auto& own = materials();
    return own.empty() ? nullptr : own.front();
}

const FieldTable<Renderer>& Renderer::Fields() {
    static const auto table = FieldTable<Renderer>()
                                  .Property("enabled", &Renderer::enabled, &Renderer::SetEnabled)
                                  .Property("shadowCastingMode", &Renderer::shadowCastingMode, &Renderer::SetShadowCastingMode)
                                  .Property("receiveShadows", &Renderer::receiveShadows, &Renderer::SetReceiveShadows)
                                  .Property("sharedMaterials", &Renderer::sharedMaterials, &Renderer::SetSharedMaterials);
    return table;
}

}  // namespace engine
