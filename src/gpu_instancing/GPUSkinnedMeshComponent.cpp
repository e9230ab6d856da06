/*
 * Maps the skinned component's fields for content loading, keeps its controller and the asset it
 * came from in step, and readies controllers before use. PrepareControllers makes three passes: it
 * copies the objects, then merges equal controllers, then initialises the distinct ones and
 * measures them. The merge rewrites each component's anim, so components may share one controller
 * afterwards.
 */
#include "gpu_instancing/GPUSkinnedMeshComponent.h"

#include <algorithm>
#include <unordered_map>

#include "engine/assets/FieldTable.h"
#include "engine/assets/TemplateAssets.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

namespace GPUInstance {

using GPUAnimation::AnimationController;

namespace {
// Controllers are the same when baked from the same animator.
struct SameController {
    // Compares the controllers themselves, not their addresses, so two separately loaded but equal
    // ones meet in the map. Both pointers must be non-null.
    bool operator()(const AnimationController* a, const AnimationController* b) const { return *a == *b; }
};
// Must give equal controllers equal hashes, or the map would keep both as distinct.
struct ControllerHash {
    std::size_t operator()(const AnimationController* c) const { return c->HashCode(); }
};
}  // namespace

const engine::FieldTable<GPUSkinnedMeshComponent::GPUSkinnedMesh>& GPUSkinnedMeshComponent::GPUSkinnedMesh::Fields() {
    static const auto table = engine::FieldTable<GPUSkinnedMesh>().ReferenceList("skins", &GPUSkinnedMesh::skins);
    return table;
}

const engine::FieldTable<GPUSkinnedMeshComponent>& GPUSkinnedMeshComponent::Fields() {
    // "anim" goes through the accessor pair rather than a plain field, so loading the asset also
    // sets the controller.
    static const auto table = engine::FieldTable<GPUSkinnedMeshComponent>()
                                  .RecordList("lods", &GPUSkinnedMeshComponent::lods, GPUSkinnedMesh::Fields())
                                  .Property("anim", &GPUSkinnedMeshComponent::animAsset, &GPUSkinnedMeshComponent::SetAnimAsset)
                                  .Value("LOD_Radius_Ratios", &GPUSkinnedMeshComponent::LOD_Radius_Ratios);
    return table;
}

std::shared_ptr<GPUAnimation::AnimationControllerAsset> GPUSkinnedMeshComponent::animAsset() const {
    // Compared by value, so the asset is still reported after PrepareControllers has swapped anim
    // for an equal controller.
    if (!mAnimAsset || !anim || !(*mAnimAsset->controller() == *anim)) return nullptr;
    return mAnimAsset;
}

void GPUSkinnedMeshComponent::SetAnimAsset(std::shared_ptr<GPUAnimation::AnimationControllerAsset> asset) {
    mAnimAsset = std::move(asset);
    // Reads the member because the parameter has been moved from; a null asset clears the
    // controller too.
    anim = mAnimAsset ? mAnimAsset->controller() : nullptr;
}

std::optional<std::vector<std::shared_ptr<AnimationController>>> GPUSkinnedMeshComponent::PrepareControllers(
    const std::vector<GPUSkinnedMeshComponent*>* list, int& max_skeleton_depth, int& max_skeleton_bone_count) {
    // Set before the null check, so the caller reads 0 for both even when there is no result.
    max_skeleton_depth = 0;
    max_skeleton_bone_count = 0;
    if (list == nullptr) return std::nullopt;

    engine::GameObject* holder = engine::GameObject::Create(kHolderName);
    for (GPUSkinnedMeshComponent* component : *list) {
        if (component == nullptr || component->IsDestroyed()) continue;
        engine::GameObject* clone = engine::Object::Instantiate(component->gameObject(), &holder->transform());
        if (clone != nullptr) clone->SetActive(false);
    }

    std::vector<std::shared_ptr<AnimationController>> distinct;
    std::unordered_map<const AnimationController*, std::shared_ptr<AnimationController>, ControllerHash, SameController> seen;
    for (GPUSkinnedMeshComponent* component : *list) {
        if (component == nullptr || component->IsDestroyed() || !component->anim) continue;
        // emplace leaves an existing entry alone, so the first of equal controllers stays. The
        // mapped shared_ptr keeps the raw key pointer valid.
        const auto [first, added] = seen.emplace(component->anim.get(), component->anim);
        if (added) {
            distinct.push_back(component->anim);
        } else {
            // With controllers A, B equal to A, and C, the second component now holds A and the
            // distinct list is A, C.
            component->anim = first->second;
        }
    }

    for (const auto& controller : distinct) {
        // Done before the depth and bone count are read; a controller that is already initialised
        // is not initialised again.
        if (!controller->IsIntialized()) controller->Initialize();
        max_skeleton_depth = std::max(max_skeleton_depth, controller->BoneHierarchyDepth());
        max_skeleton_bone_count = std::max(max_skeleton_bone_count, controller->BoneCount());
    }
    return distinct;
}

}  // namespace GPUInstance
