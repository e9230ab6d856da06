#pragma once
// One baked skeleton with its clips. Bones come in order, parents before children, bone 0 the
// root; each clip names one bone animation per bone by index into the controller's shared list.
// Initialize checks that shape (and what the bake cannot be trusted with: unique bone and clip
// names, indices inside the list, a detail level per bone), then builds the name maps and each
// bone's subtree list. A controller counts as initialised once the subtree lists exist.
//
// Two controllers are equal when baked from the same engine animator controller, named by its
// asset path (two without one are equal too).
//
// Ownership: the controller owns its bone animations; a clip shares them. Thread: main thread only.
#include <climits>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gpu_instancing/BoneAnimation.h"

namespace GPUAnimation {

class AnimationController;

class Animation {
public:
    // Engine only, once the controller is initialised.
    void SetGPUAnimID(int id);
    // boneAnimations[i] = parent's bone_animations[animations_indices[i]].
    void InitializeBoneAnimationsArray(const AnimationController& parent);
    bool IsInitialized() const { return boneAnimations.has_value(); }
    std::string ToString(const AnimationController& parent) const;

    int GPUAnimationID = 0;
    std::string name;
    std::vector<std::int32_t> animations_indices;
    std::optional<std::vector<std::shared_ptr<BoneAnimation>>> boneAnimations;
};

class AnimationController {
public:
    static constexpr std::int32_t kNoBoneParentID = -1;
    static constexpr std::int32_t kRootBoneID = 0;

    void Initialize();
    int BoneCount() const { return static_cast<int>(bone_parents.size()); }
    bool IsIntialized() const { return _boneChildren.has_value(); }
    int BoneHierarchyDepth() const { return mBoneHierarchyDepth; }
    // Each bone followed by its whole subtree in bone order.
    const std::optional<std::vector<std::vector<std::int32_t>>>& BoneChildren() const { return _boneChildren; }

    bool operator==(const AnimationController& other) const { return animator_controller == other.animator_controller; }
    std::size_t HashCode() const;

    std::string animator_controller;
    std::string name;
    std::vector<std::shared_ptr<Animation>> animations;
    std::vector<std::int32_t> bone_parents;
    std::vector<std::string> bone_names;
    std::vector<std::shared_ptr<BoneAnimation>> bone_animations;
    std::optional<std::vector<std::int32_t>> BoneLODLevels;
    std::map<std::string, std::int32_t> namedBones;
    std::map<std::string, std::shared_ptr<Animation>> namedAnimations;

private:
    void CheckShape() const;

    int mBoneHierarchyDepth = INT_MIN;
    std::optional<std::vector<std::vector<std::int32_t>>> _boneChildren;
};

}  // namespace GPUAnimation

template <>
struct std::hash<GPUAnimation::AnimationController> {
    std::size_t operator()(const GPUAnimation::AnimationController& controller) const noexcept { return controller.HashCode(); }
};
