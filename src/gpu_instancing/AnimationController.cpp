/*
 * Checks a baked skeleton and its clips, then builds the tables used for lookups. Initialize
 * gathers the name maps, subtrees and resolved clips in local variables and stores them only after
 * every check has passed, so a thrown Error leaves the controller as it was. Each clip turns its
 * indices into shared bone animations, which is also what marks it as initialised and allows
 * SetGPUAnimID.
 */
#include "gpu_instancing/AnimationController.h"

#include <algorithm>
#include <functional>

#include "engine/text/TextForm.h"
#include "gpu_instancing/Errors.h"

namespace GPUAnimation {

using GPUInstance::Error;

namespace {
std::string Quoted(const std::string& name) { return std::string("[").append(name).append("]"); }
std::string Number(std::int64_t value) { return engine::TextForm::Of(value); }
}  // namespace

void Animation::SetGPUAnimID(int id) {
    if (!IsInitialized()) throw Error("Error, animation is not initialized. Cannot set id");
    GPUAnimationID = id;
}

void Animation::InitializeBoneAnimationsArray(const AnimationController& parent) {
    std::vector<std::shared_ptr<BoneAnimation>> resolved;
    for (std::int32_t index : animations_indices) {
        // With four bone animations the valid indices are 0 to 3, so -1 and 4 both throw. Nothing
        // has been stored at that point.
        if (index < 0 || static_cast<std::size_t>(index) >= parent.bone_animations.size())
            throw Error(std::string("Error, animation ").append(Quoted(name)).append(" names bone animation ").append(Number(index))
                            .append(" outside the controller's ").append(Number(static_cast<std::int64_t>(parent.bone_animations.size())))
                            .append(" bone animations"));
        resolved.push_back(parent.bone_animations[static_cast<std::size_t>(index)]);
    }
    // Assigning the vector sets the optional even when the vector is empty, so a clip without
    // indices still counts as initialised.
    boneAnimations = std::move(resolved);
}

std::string Animation::ToString(const AnimationController& parent) const {
    std::string out = name.empty() ? "NULL_NAME" : name;
    out.append("\n");
    for (std::size_t i = 0; i < animations_indices.size(); ++i) {
        // A clip with more indices than the controller has bone names prints empty brackets for
        // the surplus ones.
        out.append("[").append(i < parent.bone_names.size() ? parent.bone_names[i] : "").append("], group index: ");
        out.append(Number(animations_indices[i])).append("\n");
        // Before initialisation only names and indices are printed. Afterwards boneAnimations runs
        // parallel to animations_indices, so the same i fits both.
        if (boneAnimations && (*boneAnimations)[i]) out.append((*boneAnimations)[i]->ToString());
        out.append("\n");
    }
    return out;
}

void AnimationController::CheckShape() const {
    // Parents {-1, 0, 0, 1} pass, while {-1, 2, 0} fails at bone 1 because 2 >= 1. Requiring
    // smaller parent indices also guarantees that the walk up the ancestors in Initialize ends.
    for (std::size_t i = 0; i < bone_parents.size(); ++i) {
        // A parent below -1 on bone 0 is the root check's to report.
        if (bone_parents[i] >= static_cast<std::int32_t>(i) || (i > 0 && bone_parents[i] < kNoBoneParentID))
            throw Error("Error, AnimController bones are not properly formatted. Parents should come before children in bones array.");
    }
    if (!bone_parents.empty() && bone_parents[kRootBoneID] != kNoBoneParentID)
        throw Error("Error, expected root bone in animation controller. Animation controller has not been properly formatted.");
    if (!BoneLODLevels) throw Error("Error, no bone LODS found");
    // Surplus detail levels are accepted; only too few are an error.
    if (BoneLODLevels->size() < bone_parents.size())
        throw Error(std::string("Error, controller ").append(Quoted(name)).append(" has ").append(Number(static_cast<std::int64_t>(BoneLODLevels->size())))
                        .append(" bone LODS for ").append(Number(BoneCount())).append(" bones"));
}

void AnimationController::Initialize() {
    CheckShape();
    std::map<std::string, std::int32_t> bones;
    for (std::size_t i = 0; i < bone_names.size(); ++i) {
        if (!bones.emplace(bone_names[i], static_cast<std::int32_t>(i)).second)
            throw Error(std::string("Error, duplicate bone name ").append(Quoted(bone_names[i])).append(" in animation controller ").append(Quoted(name)));
    }
    std::map<std::string, std::shared_ptr<Animation>> clips;
    for (const auto& clip : animations) {
        if (!clips.emplace(clip->name, clip).second)
            throw Error(std::string("Error, duplicate animation name ").append(Quoted(clip->name)).append(" in animation controller ").append(Quoted(name)));
    }
    std::vector<std::vector<std::int32_t>> subtrees(bone_parents.size());
    // Stays at INT_MIN for a skeleton without bones.
    int depth = INT_MIN;
    for (std::size_t b = 0; b < bone_parents.size(); ++b) {
        subtrees[b].reserve(bone_parents.size());
        subtrees[b].push_back(static_cast<std::int32_t>(b));
    }
    // Each bone adds itself to all its ancestors, and going through bones in ascending order keeps
    // every list sorted. Parents {-1, 0, 1, 0} give {0, 1, 2, 3}, {1, 2}, {2} and {3}, with a
    // depth of 3 from the chain 2, 1, 0.
    for (std::size_t j = 0; j < bone_parents.size(); ++j) {
        int chain = 1;
        for (std::int32_t p = bone_parents[j]; p != kNoBoneParentID; p = bone_parents[static_cast<std::size_t>(p)], ++chain)
            subtrees[static_cast<std::size_t>(p)].push_back(static_cast<std::int32_t>(j));
        depth = std::max(depth, chain);
    }
    // Resolve every clip before changing anything, so that a bad index leaves the controller as it was.
    std::vector<Animation> resolved;
    for (const auto& clip : animations) {
        Animation copy = *clip;
        copy.InitializeBoneAnimationsArray(*this);
        resolved.push_back(std::move(copy));
    }
    // The clips are updated in place, so other holders of the same shared pointers see the result
    // too.
    for (std::size_t i = 0; i < animations.size(); ++i) animations[i]->boneAnimations = std::move(resolved[i].boneAnimations);
    namedBones = std::move(bones);
    namedAnimations = std::move(clips);
    mBoneHierarchyDepth = depth;
    _boneChildren = std::move(subtrees);
}

// Hashes only the field that equality compares, so equal controllers get equal hashes.
std::size_t AnimationController::HashCode() const { return animator_controller.empty() ? 0 : std::hash<std::string>{}(animator_controller); }

}  // namespace GPUAnimation
