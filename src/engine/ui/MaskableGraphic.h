#pragma once
// A graphic that masks affect: inside enabled Masks it renders with a shared stencil variant of
// its material (stencil value 2^depth - 1 for depth enclosing masks, compared for equality), and
// the canvas update culls it when it lies wholly outside the RectMask2Ds around it. Main thread
// only.
#include "engine/ui/Graphic.h"
#include "engine/ui/IMaterialModifier.h"

namespace engine {

template <class>
class FieldTable;

class MaskableGraphic : public Graphic, public IMaterialModifier {
public:
    // The fields templates set, write back and copy.
    static const FieldTable<MaskableGraphic>& Fields();
    bool maskable() const { return mMaskable; }
    void SetMaskable(bool maskable);

    // The enabled Masks on the parents, up to the root canvas.
    int stencilDepth() const;
    // The masking state around it changed (a mask came, went or moved): the material is rebuilt.
    void RecalculateMasking();

    std::shared_ptr<Material> GetModifiedMaterial(const std::shared_ptr<Material>& baseMaterial) override;

protected:
    void OnDisable() override;
    void OnTransformParentChanged() override;
    void OnCanvasHierarchyChanged() override;

private:
    void ReleaseMaskMaterial();

    bool mMaskable = true;
    std::shared_ptr<Material> mMaskMaterial;
};

}  // namespace engine
