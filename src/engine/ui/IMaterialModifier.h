#pragma once
#include <memory>

namespace engine {

class Material;

// A component that changes the material its graphic renders with, in component order.
class IMaterialModifier {
public:
    virtual ~IMaterialModifier() = default;
    virtual std::shared_ptr<Material> GetModifiedMaterial(const std::shared_ptr<Material>& baseMaterial) = 0;
};

}  // namespace engine
