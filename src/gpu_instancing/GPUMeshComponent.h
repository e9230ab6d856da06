#pragma once
// Describes a rigid instanced object placed as content: the mesh renderer of each detail level
// (level 0 first, at most five) and each level's radius ratio. The front end fills MeshTypes, one
// mesh type per level, when it registers the component; until then the component is not
// initialised. Main thread only, like the scene.
#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/Weak.h"
#include "gpu_instancing/MeshType.h"

namespace engine {
template <class>
class FieldTable;
}

namespace GPUInstance {

class GPUMeshComponent : public engine::MonoBehaviour {
public:
    static constexpr int kMaxLODs = 5;
    static constexpr std::array<float, kMaxLODs> kDefaultRadiusRatios = {0.1f, 0.08f, 0.06f, 0.045f, 0.03f};

    static const engine::FieldTable<GPUMeshComponent>& Fields();

    bool Initialized() const { return MeshTypes.has_value(); }

    std::vector<engine::Weak<engine::MeshRenderer>> lods;
    std::array<float, kMaxLODs> LOD_Radius_Ratios = kDefaultRadiusRatios;
    // Shared with the engine, which keeps each registered mesh type.
    std::optional<std::vector<std::shared_ptr<MeshType>>> MeshTypes;
};

}  // namespace GPUInstance
