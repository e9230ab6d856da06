#pragma once
// An image that draws only outside the area of the masks around it: inside them it renders with
// a stencil variant of its material that passes where the stencil is not the masks' value
// (reference = read mask = 2^depth - 1, not-equal, keep, write mask 0), the reverse of a normal
// masked image. Outside any mask, or carrying an enabled mask itself, it draws as a plain image.
// It holds one variant at a time and releases the previous one. Main thread only.
#include <memory>

#include "engine/ui/Image.h"

namespace Qolibs {

class QoHoleImage final : public engine::Image {
public:
    std::shared_ptr<engine::Material> GetModifiedMaterial(const std::shared_ptr<engine::Material>& baseMaterial) override;

protected:
    void OnDisable() override;

private:
    std::shared_ptr<engine::Material> mHoleMaterial;
};

}  // namespace Qolibs
