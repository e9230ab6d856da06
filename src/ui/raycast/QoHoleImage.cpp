/*
 * Swaps an image's material for a stencil variant that draws where the surrounding masks do not,
 * and gives the variant back when it is replaced or the image is disabled.
 */
#include "ui/raycast/QoHoleImage.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Mask.h"
#include "engine/ui/StencilMaterial.h"

namespace Qolibs {

std::shared_ptr<engine::Material> QoHoleImage::GetModifiedMaterial(const std::shared_ptr<engine::Material>& baseMaterial) {
    const std::shared_ptr<engine::Material> previous = std::move(mHoleMaterial);
    mHoleMaterial = nullptr;
    std::shared_ptr<engine::Material> result = baseMaterial;
    const int depth = maskable() ? stencilDepth() : 0;
    const auto* ownMask = gameObject()->GetComponent<engine::Mask>();
    if (depth > 0 && (ownMask == nullptr || !ownMask->MaskEnabled())) {
        // One bit for each level of masking: depth 2 gives (1 << 2) - 1 = 3.
        const int value = (1 << depth) - 1;
        mHoleMaterial = engine::StencilMaterial::Add(baseMaterial, value, engine::StencilOp::Keep,
                                                     engine::CompareFunction::NotEqual, engine::ColorWriteAll, value, 0);
        result = mHoleMaterial;
    }
    // Released only after the new variant has been added, so one is held throughout a change
    // between variants.
    engine::StencilMaterial::Remove(previous);
    return result;
}

void QoHoleImage::OnDisable() {
    Image::OnDisable();
    engine::StencilMaterial::Remove(mHoleMaterial);
    mHoleMaterial = nullptr;
}

}  // namespace Qolibs
