/*
 * Counts the enabled masks around the graphic and, if there are any, swaps its material for a
 * stencil variant that draws only where they all have drawn. The depth is not stored but counted
 * anew at each rebuild, so a change of parent, canvas or mask only has to mark the material dirty.
 * The variant is held in mMaskMaterial until it is replaced or the graphic turns off.
 */
#include "engine/ui/MaskableGraphic.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasUpdateRegistry.h"
#include "engine/ui/Mask.h"
#include "engine/ui/StencilMaterial.h"
#include "engine/assets/FieldTable.h"

namespace engine {

void MaskableGraphic::SetMaskable(bool maskable) {
    if (mMaskable == maskable) return;
    mMaskable = maskable;
    // Whether the clips around it cull it changes with it.
    CanvasUpdateRegistry::Instance().MarkDrawOrderDirty(transform());
    // The flag also decides whether the stencil depth counts, so the material has to be rebuilt.
    SetMaterialDirty();
}

int MaskableGraphic::stencilDepth() const {
    int depth = 0;
    // Starts at the parent, so a Mask on the graphic's own object is not counted. Mask relies on
    // this to get its bit index from 0.
    for (const Transform* node = transform().parent(); node != nullptr; node = node->parent()) {
        const GameObject* object = node->gameObject();
        const auto* mask = object->GetComponent<Mask>();
        if (mask != nullptr && mask->MaskEnabled()) ++depth;
        const auto* canvas = object->GetComponent<Canvas>();
        // Tested after the mask count, so a Mask on the root canvas itself still counts.
        if (canvas != nullptr && canvas->isActiveAndEnabled() && canvas->isRootCanvas()) break;
    }
    return depth;
}

void MaskableGraphic::RecalculateMasking() { SetMaterialDirty(); }

std::shared_ptr<Material> MaskableGraphic::GetModifiedMaterial(const std::shared_ptr<Material>& baseMaterial) {
    const std::shared_ptr<Material> previous = mMaskMaterial;
    // Cleared first, so that if no variant is needed now, none is left held once the previous one
    // is released.
    mMaskMaterial = nullptr;
    std::shared_ptr<Material> result = baseMaterial;
    // The masking graphic itself takes its material from its Mask.
    const auto* ownMask = gameObject()->GetComponent<Mask>();
    const int depth = mMaskable ? stencilDepth() : 0;
    if (depth > 0 && (ownMask == nullptr || !ownMask->MaskEnabled())) {
        // Two enclosing masks give (1 << 2) - 1 = 3, the value left where both shapes overlap.
        // Keep and the write mask of 0 leave the stencil as it was for the graphics drawn next.
        const int value = (1 << depth) - 1;
        mMaskMaterial =
            StencilMaterial::Add(baseMaterial, value, StencilOp::Keep, CompareFunction::Equal, ColorWriteAll, value, 0);
        result = mMaskMaterial;
    }
    // Released after the new one is taken, so that an unchanged variant is not torn down and rebuilt.
    StencilMaterial::Remove(previous);
    return result;
}

void MaskableGraphic::ReleaseMaskMaterial() {
    StencilMaterial::Remove(mMaskMaterial);
    // Cleared so that a later rebuild does not release the same variant twice.
    mMaskMaterial = nullptr;
}

void MaskableGraphic::OnDisable() {
    Graphic::OnDisable();
    ReleaseMaskMaterial();
}

void MaskableGraphic::OnTransformParentChanged() {
    Graphic::OnTransformParentChanged();
    // The new parents may hold a different number of masks.
    RecalculateMasking();
}

void MaskableGraphic::OnCanvasHierarchyChanged() {
    Graphic::OnCanvasHierarchyChanged();
    RecalculateMasking();
}

const FieldTable<MaskableGraphic>& MaskableGraphic::Fields() {
    static const auto table = FieldTable<MaskableGraphic>()
                                  .Property("color", &Graphic::color, &Graphic::SetColor)
                                  .Property("raycastTarget", &Graphic::raycastTarget, &Graphic::SetRaycastTarget)
                                  .Property("maskable", &MaskableGraphic::maskable, &MaskableGraphic::SetMaskable);
    return table;
}

}  // namespace engine
