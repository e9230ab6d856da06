#pragma once
// Describes a skinned instanced object placed as content: the skins of each detail level (level
// 0 first, at most five; skin 0 of a level is the main skin, the others share its skeleton), the
// baked animation controller, named in templates by its ".asset" path, and each level's radius
// ratio. The front end fills MeshTypes, per level one mesh type per skin, when it registers the
// component; until then the component is not initialised.
//
// PrepareControllers readies the controllers of the skinned components about to be used: it
// parks a deactivated copy of each component's object under one holder object, gives components
// whose controllers are equal (baked from the same animator) the first of them, initialises each
// distinct controller and reports the deepest bone hierarchy and the largest bone count among
// them. Main thread only, like the scene.
#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/Weak.h"
#include "gpu_instancing/AnimationController.h"
#include "gpu_instancing/AnimationControllerAsset.h"
#include "gpu_instancing/GPUMeshComponent.h"
#include "gpu_instancing/MeshType.h"

namespace engine {
template <class>
class FieldTable;
}

namespace GPUInstance {

class GPUSkinnedMeshComponent : public engine::MonoBehaviour {
public:
    static constexpr int kMaxLODs = GPUMeshComponent::kMaxLODs;
    static constexpr const char* kHolderName = "GPU SKinned Mesh Components";

    // The skins of one detail level.
    class GPUSkinnedMesh {
    public:
        static const engine::FieldTable<GPUSkinnedMesh>& Fields();
        std::vector<engine::Weak<engine::SkinnedMeshRenderer>> skins;
    };

    static const engine::FieldTable<GPUSkinnedMeshComponent>& Fields();

    // nullptr: no list, no result. Components that are gone or have no controller are passed over.
    static std::optional<std::vector<std::shared_ptr<GPUAnimation::AnimationController>>> PrepareControllers(
        const std::vector<GPUSkinnedMeshComponent*>* list, int& max_skeleton_depth, int& max_skeleton_bone_count);

    bool Initialized() const { return MeshTypes.has_value(); }

    // The controller's asset when the controller is the asset's or equal to it; nullptr otherwise.
    std::shared_ptr<GPUAnimation::AnimationControllerAsset> animAsset() const;
    // Sets the asset and takes its controller as anim.
    void SetAnimAsset(std::shared_ptr<GPUAnimation::AnimationControllerAsset> asset);

    std::vector<GPUSkinnedMesh> lods;
    std::shared_ptr<GPUAnimation::AnimationController> anim;
    std::array<float, kMaxLODs> LOD_Radius_Ratios = GPUMeshComponent::kDefaultRadiusRatios;
    // Shared with the engine, which keeps each registered mesh type.
    std::optional<std::vector<std::vector<std::shared_ptr<MeshType>>>> MeshTypes;

private:
    std::shared_ptr<GPUAnimation::AnimationControllerAsset> mAnimAsset;
};

}  // namespace GPUInstance
