/*
 * Gives the masking graphic a stencil variant of its material that marks its shape with one bit,
 * picked by the number of enabled masks above it. The variant is held in mMaskMaterial until
 * another replaces it or the mask turns off. Turning on or off also makes the maskable graphics
 * below recalculate, because their depth changes.
 */
#include "engine/ui/Mask.h"

#include "engine/runtime/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/MaskableGraphic.h"
#include "engine/ui/StencilMaterial.h"
#include "engine/assets/FieldTable.h"

namespace engine {
namespace {
// The stencil buffer has eight bits, one per nested mask.
constexpr int kMaxDepth = 8;
}  // namespace

void Mask::SetShowMaskGraphic(bool show) {
    if (mShowMaskGraphic == show) return;
    mShowMaskGraphic = show;
    // Only the colour mask depends on the flag, so the graphics below need no rebuild.
    if (Graphic* own = graphic()) own->SetMaterialDirty();
}

Graphic* Mask::graphic() const { return gameObject()->GetComponent<Graphic>(); }

bool Mask::MaskEnabled() const { return isActiveAndEnabled() && graphic() != nullptr; }

std::shared_ptr<Material> Mask::GetModifiedMaterial(const std::shared_ptr<Material>& baseMaterial) {
    if (!MaskEnabled()) return baseMaterial;
    const auto* own = dynamic_cast<const MaskableGraphic*>(graphic());
    const int depth = own ? own->stencilDepth() : 0;
    // Depths 0 to 7 use bits 1 to 128. Depth 8 would need 256, which eight bits cannot hold, so
    // the material stays unmasked.
    if (depth >= kMaxDepth) {
        Debug::LogWarning("Attempting to use a stencil mask with depth > 8 on " + name());
        return baseMaterial;
    }
    const int bit = 1 << depth;
    const int colorMask = mShowMaskGraphic ? ColorWriteAll : ColorWriteNone;
    const std::shared_ptr<Material> previous = mMaskMaterial;
    if (depth == 0) {
        mMaskMaterial = StencilMaterial::Add(baseMaterial, 1, StencilOp::Replace, CompareFunction::Always, colorMask);
    } else {
        // Draws only where all enclosing masks have drawn, then adds its own bit. At depth 2 the
        // bit is 4: pixels whose low bits equal 3 pass and become 7.
        mMaskMaterial = StencilMaterial::Add(baseMaterial, bit | (bit - 1), StencilOp::Replace, CompareFunction::Equal,
                                             colorMask, bit - 1, bit | (bit - 1));
    }
    // Released last, so a variant that is used again stays held throughout.
    StencilMaterial::Remove(previous);
    return mMaskMaterial;
}

void Mask::OnEnable() { NotifyStencilStateChanged(); }

void Mask::OnDisable() {
    NotifyStencilStateChanged();
    StencilMaterial::Remove(mMaskMaterial);
    mMaskMaterial = nullptr;
}

void Mask::NotifyStencilStateChanged() {
    if (Graphic* own = graphic()) own->SetMaterialDirty();
    for (MaskableGraphic* below : gameObject()->GetComponentsInChildren<MaskableGraphic>()) below->RecalculateMasking();
}

const FieldTable<Mask>& Mask::Fields() {
    static const auto table =
        FieldTable<Mask>().Property("showMaskGraphic", &Mask::showMaskGraphic, &Mask::SetShowMaskGraphic);
    return table;
}

}  // namespace engine
