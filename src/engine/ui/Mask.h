#pragma once
// A stencil mask: the graphic on its object writes its shape into the stencil, and the maskable
// graphics below draw only inside it. With showMaskGraphic off the shape itself writes no colour.
// Main thread only.
#include <memory>

#include "engine/scene/MonoBehaviour.h"
#include "engine/ui/IMaterialModifier.h"

namespace engine {

template <class>
class FieldTable;

class Graphic;

class Mask final : public MonoBehaviour, public IMaterialModifier {
public:
    // The fields templates set, write back and copy.
    static const FieldTable<Mask>& Fields();
    bool showMaskGraphic() const { return mShowMaskGraphic; }
    void SetShowMaskGraphic(bool show);
    Graphic* graphic() const;
    // Enabled and with a graphic to mask with.
    bool MaskEnabled() const;

    std::shared_ptr<Material> GetModifiedMaterial(const std::shared_ptr<Material>& baseMaterial) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // The graphic and every maskable graphic below rebuild their materials.
    void NotifyStencilStateChanged();

    bool mShowMaskGraphic = true;
    std::shared_ptr<Material> mMaskMaterial;
};

}  // namespace engine
