#pragma once
// A crowd service on one scene component: each group draws one mesh with one material (a quad
// by default), optionally as a flip-book made from sprites, through an instance mesh engine of
// its own (its MeshInstancer, path arrays and texture animation library). Instances are
// camera-facing billboards standing still: each follows a two-point path that does not move and
// faces the group's culling camera, the component's renderCamera (taken from the scene's main
// camera on waking when content left it unset). Every frame each group's engine runs, in group
// order; on destruction every engine is disposed (the tables stay).
//
// Ids: groups 1, 2, 3 ... in creation order; instances 0, 1, 2 ... over all groups (the crowd's
// own, not the engine ids inside the records). A group's id list holds its live instances in
// creation order; deleting an instance removes it there and releases its path, so paths and
// ids are reused and a long-lived crowd does not grow. GetInstance returns the record as it was
// created: updates reach the engine from a changed copy.
//
// Errors of the instancer, the path arrays and the engine reach the caller as GPUInstance::Error.
// Ownership: owns its engines, path arrays, libraries and records. Thread: main thread only (the
// instancers lock their own operations).
#include <concepts>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/Weak.h"
#include "gpu_instancing/MeshType.h"
#include "gpu_instancing/Path.h"
#include "gpu_instancing/TextureAnimationLibrary.h"
#include "gpu_instancing/crowd/InstanceConfig.h"
#include "gpu_instancing/crowd/MeshGroupBuilder.h"

namespace engine {
template <class>
class FieldTable;
}

namespace GPUInstance {
class MeshInstancer;
class PathArrayHelper;
}  // namespace GPUInstance

namespace GPUInstanceManager {

class MeshInstanceManager final : public engine::MonoBehaviour {
public:
    using MeshGroupBuilder = GPUInstanceManager::MeshGroupBuilder;

    static constexpr std::int32_t INITIAL_CAPACITY = 1000;

    static const engine::FieldTable<MeshInstanceManager>& Fields();

    MeshInstanceManager();
    ~MeshInstanceManager() override;

    // A group of the builder's mesh (a new quad without one) and material, with path arrays; with
    // texture animation, one flip-book of the sprites (or of the whole texture), which the
    // builder's set-up may change first. A flip-book group with neither is refused before
    // anything is made. The built config is kept as the group's config.
    std::int32_t CreateMeshGroup(const MeshGroupBuilder& builder);
    // A group without paths or flip-book (it can hold only CreateInstanceBase's instances). The
    // capacity sizes nothing.
    std::int32_t CreateInstanceGroup(std::shared_ptr<engine::Mesh> mesh, std::shared_ptr<engine::Material> material,
                                     std::int32_t initialCapacity);

    // A billboard at config.position with the config's scale and colour, visible, on the group's
    // first flip-book (none without one), at the config's animation time or a random one in
    // [0, 1] s, at its speed or 1. A failure after the path was taken releases it.
    std::int32_t CreateInstance(std::int32_t groupId, const InstanceConfig& config);
    // The same, then the config's own SetProperties applied on the engine (the stored record
    // stays as CreateInstance made it). Chosen for a config of a derived type.
    template <std::derived_from<InstanceConfig> T>
    std::int32_t CreateInstance(std::int32_t groupId, const T& config) {
        const std::int32_t id = CreateInstance(groupId, static_cast<const InstanceConfig&>(config));
        UpdateInstance(id, config);
        return id;
    }
    // An instance exactly as config.SetProperties writes it, without a path.
    std::int32_t CreateInstanceBase(std::int32_t groupId, const InstanceConfig& config);

    // Uploads a copy of the stored record changed by config.SetProperties; an unknown id does
    // nothing.
    void UpdateInstance(std::int32_t instanceId, const InstanceConfig& config);
    // Makes the group hold one instance per config: deletes its newest instances beyond the
    // configs (newest first), updates the others in order and creates the missing ones. A group
    // that never had an instance list does nothing.
    void UpdateInstances(std::int32_t groupId, std::span<const InstanceConfig> configs);
    // Unknown ids do nothing.
    void DeleteInstance(std::int32_t instanceId);
    void DeleteInstances(std::span<const std::int32_t> instanceIds);

    std::optional<CrowdInstance> GetInstance(std::int32_t instanceId) const;
    GPUInstance::MeshInstancer* GetInstancer(std::int32_t groupId) const;
    const InstanceConfig* GetGroupConfig(std::int32_t groupId) const;
    // The group's live instance ids, in creation order (empty for an unknown group).
    std::span<const std::int32_t> GetGroupInstanceIds(std::int32_t groupId) const;
    std::int32_t GetNextGroupId() const;
    // The first group, in group order, drawing the record's mesh type; -1 when none does.
    std::int32_t GetGroupIdFromInstance(const CrowdInstance& instance) const;
    // Copies of the known records by group, in the order given; unknown ids are skipped.
    std::map<std::int32_t, std::vector<CrowdInstance>> GroupInstancesByType(std::span<const std::int32_t> instanceIds) const;
    // One frame per sprite: its rectangle as offset and tiling in its texture, colour white.
    static GPUInstance::TextureUVAnimation MakeGPUTextureAnim(std::span<const std::shared_ptr<engine::Sprite>> sprites);

    engine::Weak<engine::Camera> renderCamera;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    GPUInstance::MeshInstancer& Instancer(std::int32_t groupId) const;
    GPUInstance::PathArrayHelper& PathHelper(std::int32_t groupId) const;
    std::int32_t FirstAnimationId(std::int32_t groupId) const;
    // Drops a deleted instance's record, its place in its group's list and its path.
    void Forget(std::int32_t instanceId);

    std::map<std::int32_t, std::unique_ptr<GPUInstance::MeshInstancer>> meshInstancers;
    std::map<std::int32_t, std::shared_ptr<GPUInstance::MeshType>> meshTypes;
    std::map<std::int32_t, CrowdInstance> instances;
    std::int32_t nextInstanceId = 0;
    std::map<std::int32_t, GPUInstance::TextureAnimationLibrary> textureAnimLibs;
    std::map<std::int32_t, std::unique_ptr<GPUInstance::PathArrayHelper>> pathHelpers;
    std::map<std::int32_t, std::vector<std::int32_t>> groupInstanceIds;
    std::map<std::int32_t, InstanceConfig> groupConfigs;
    std::map<std::int32_t, GPUInstance::Path> instancePaths;  // the path each instance holds
};

}  // namespace GPUInstanceManager
