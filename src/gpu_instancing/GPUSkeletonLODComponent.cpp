/*
 * Maps the component's fields for content loading and turns its five bone lists into one detail
 * level per bone. The lists are checked first, then each bone walks up its parents and looks for
 * itself or an ancestor in the lists, from level 0 on. The result runs parallel to the skeleton
 * passed in.
 */
#include "gpu_instancing/GPUSkeletonLODComponent.h"

#include <algorithm>
#include <unordered_set>

#include "engine/assets/FieldTable.h"
#include "engine/scene/Transform.h"

namespace GPUAnimation {

const engine::FieldTable<SkeletonLODDescription>& SkeletonLODDescription::Fields() {
    static const auto table = engine::FieldTable<SkeletonLODDescription>()
                                  .Value("Lowest_Detail_LOD_For_Animation", &SkeletonLODDescription::Lowest_Detail_LOD_For_Animation)
                                  .ReferenceList("Bones", &SkeletonLODDescription::Bones);
    return table;
}

const engine::FieldTable<GPUSkeletonLODComponent>& GPUSkeletonLODComponent::Fields() {
    static const auto table = engine::FieldTable<GPUSkeletonLODComponent>().RecordList(
        "SkeletonLOD", &GPUSkeletonLODComponent::SkeletonLOD, SkeletonLODDescription::Fields());
    return table;
}

GPUSkeletonLODComponent::GPUSkeletonLODComponent() {
    // A new component thus passes the length check below, and with no bones listed every bone gets
    // level 4.
    for (int level = 0; level < kLODCount; ++level) SkeletonLOD.push_back({level, {}});
}

std::optional<std::vector<int>> GPUSkeletonLODComponent::VerifyAndRetrieveBoneLODS(const std::vector<engine::Transform*>& skeleton,
                                                                                   std::string& error) const {
    // Must come first, since the search below indexes the list by level up to kLODCount.
    if (SkeletonLOD.size() != kLODCount) {
        error = std::string("Error, the SkeletonLOD array from GPUSkeletonLODComponent MUST have a length equal to the number of LODS: [")
                    .append(std::to_string(kLODCount))
                    .append("]");
        return std::nullopt;
    }
    const std::unordered_set<const engine::Transform*> bones(skeleton.begin(), skeleton.end());
    for (const auto& description : SkeletonLOD) {
        for (const auto& listed : description.Bones) {
            const engine::Transform* bone = listed.get();
            if (bone && !bones.contains(bone)) {
                error = std::string("Error, the bone [").append(bone->name()).append("] does not belong to the skeleton!");
                return std::nullopt;
            }
        }
    }
    std::vector<int> levels;
    for (const engine::Transform* bone : skeleton) {
        std::unordered_set<const engine::Transform*> chain;
        // A parent outside the skeleton is left out of the chain, but the walk goes on past it to
        // the root.
        for (const engine::Transform* t = bone; t; t = t->parent())
            if (bones.contains(t)) chain.insert(t);
        int level = kLODCount - 1;
        // The lowest level wins, even over the bone's own entry: with the hips listed at 0 and a
        // hand below them at 3, the hand gets 0.
        for (int d = 0; d < kLODCount; ++d) {
            const auto& listed = SkeletonLOD[static_cast<std::size_t>(d)].Bones;
            if (std::any_of(listed.begin(), listed.end(), [&](const engine::Weak<engine::Transform>& t) { return t && chain.contains(t.get()); })) {
                level = d;
                break;
            }
        }
        levels.push_back(level);
    }
    // Clears a message left in the caller's string by an earlier failed call.
    error.clear();
    return levels;
}

}  // namespace GPUAnimation
