#pragma once
// The baking side's choice of detail level per bone: five descriptions, one per level 0 to 4,
// each naming bones. A bone takes the first level whose bones include it or one of its ancestors,
// and level 4 when none does; the description's place decides the level, not its stored number.
// Main thread only, like the scene.
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/Transform.h"
#include "engine/scene/Weak.h"

namespace engine {
template <class>
class FieldTable;
}

namespace GPUAnimation {

struct SkeletonLODDescription {
    static const engine::FieldTable<SkeletonLODDescription>& Fields();

    int Lowest_Detail_LOD_For_Animation = 0;
    std::vector<engine::Weak<engine::Transform>> Bones;  // empty entries and destroyed bones are ignored
};

class GPUSkeletonLODComponent : public engine::MonoBehaviour {
public:
    static constexpr int kLODCount = 5;

    // The descriptions with their bones, which templates name as paths.
    static const engine::FieldTable<GPUSkeletonLODComponent>& Fields();

    GPUSkeletonLODComponent();

    // `skeleton`: the bone transforms in bone order. One level per bone, or none with `error` set.
    std::optional<std::vector<int>> VerifyAndRetrieveBoneLODS(const std::vector<engine::Transform*>& skeleton, std::string& error) const;

    std::vector<SkeletonLODDescription> SkeletonLOD;
};

}  // namespace GPUAnimation
