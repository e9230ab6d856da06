/*
 * Runs crowds of billboard instances in groups, each group with its own engine and mesh type, and
 * keeps a copy of every instance's record under its id. CreateMeshGroup sets up the engine, the
 * path helper and any flip-book; CreateInstance then needs that helper to give an instance its
 * path before queueing its record. Updates and deletions start from the stored record and find its
 * group by comparing mesh type pointers. Update drives all the engines, and OnDestroy disposes of
 * them.
 */
#include "gpu_instancing/crowd/MeshInstanceManager.h"

#include <algorithm>
#include <set>
#include <string>

#include "engine/assets/FieldTable.h"
#include "engine/render/ShadowCastingMode.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Time.h"
#include "gpu_instancing/BaseMeshLibrary.h"
#include "gpu_instancing/Errors.h"
#include "gpu_instancing/frontend/MeshInstancer.h"
#include "gpu_instancing/frontend/PathArrayHelper.h"

namespace GPUInstanceManager {

using GPUInstance::Error;
using GPUInstance::MeshInstancer;
using GPUInstance::PathArrayHelper;

namespace {

// Every group's engine starts small and grows with its crowd.
constexpr int kInstances = 128, kDeltas = 10240, kSkeletons = 128, kParentDepth = 1, kSkeletonBones = 32;
// kPathPoints sizes both the engine's paths and each path built in CreateInstance, so the two stay
// equal.
constexpr int kPathPoints = 2, kProperties = 128, kPropertyDeltas = 10240, kPaths = 128, kPathDeltas = 1280;
constexpr int kPathHelperCapacity = 128;
// A billboard's path: two points, a second to run, its points weighted as they stand.
constexpr float kPathSeconds = 1.0f, kPathAverageWeight = 0.5f;

std::string GroupNotFound(std::int32_t groupId) {
    return std::string("Group ").append(std::to_string(groupId)).append(" not found");
}

}  // namespace

const engine::FieldTable<MeshInstanceManager>& MeshInstanceManager::Fields() {
    static const auto table = engine::FieldTable<MeshInstanceManager>().Reference("renderCamera", &MeshInstanceManager::renderCamera);
    return table;
}

MeshInstanceManager::MeshInstanceManager() = default;
// Defined here, where the engine and path helper types are complete, as destroying the owned
// objects requires.
MeshInstanceManager::~MeshInstanceManager() = default;

void MeshInstanceManager::Awake() {
    // A camera set beforehand wins over the main camera. A group's engine is given the camera when
    // the group is created, so a later change here is not passed on to existing groups.
    if (!renderCamera) renderCamera = engine::Camera::main();
}

void MeshInstanceManager::Update() {
    for (auto& [group, instancer] : meshInstancers) instancer->Update(engine::Time::deltaTime());
}

void MeshInstanceManager::OnDestroy() {
    for (auto& [group, instancer] : meshInstancers) instancer->Dispose();
}

// The unnamed capacity is ignored: every engine starts at the sizes fixed above.
std::int32_t MeshInstanceManager::CreateInstanceGroup(std::shared_ptr<engine::Mesh> mesh, std::shared_ptr<engine::Material> material,
                                                      std::int32_t) {
    const std::int32_t group = GetNextGroupId();
    auto instancer = std::make_unique<MeshInstancer>();
    std::shared_ptr<GPUInstance::MeshType> type;
    try {
        instancer->Initialize(kInstances, kDeltas, kSkeletons, mesh, nullptr, kParentDepth, kSkeletonBones, kPathPoints, kProperties,
                              kPropertyDeltas, kPaths, kPathDeltas);
        instancer->set_FrustumCamera(renderCamera.get());
        type = instancer->AddNewMeshType(mesh, material, engine::ShadowCastingMode::Off, false);
    } catch (...) {
        // A refused group leaves no engine behind.
        instancer->Dispose();
        throw;
    }
    // The maps are filled only after the engine has accepted the mesh type, so a refused group
    // uses up no number and the next group gets it.
    meshTypes[group] = std::move(type);
    meshInstancers[group] = std::move(instancer);
    // Gives the new group an empty id list, without which UpdateInstances would take the group for
    // an unknown one and return.
    groupInstanceIds.try_emplace(group);
    return group;
}

std::int32_t MeshInstanceManager::CreateMeshGroup(const MeshGroupBuilder& builder) {
    InstanceConfig config = builder.Build();
    const bool animated = config.isTextureAnimation.value_or(false);
    // A flip-book without frames cannot be installed, nor can instances start on it.
    if (animated && config.sprites.empty() && !config.texture) throw Error("Error, texture animation group needs sprites or a texture");

    const std::int32_t group = CreateInstanceGroup(config.mesh ? config.mesh : GPUInstance::BaseMeshLibrary::CreatePlane(),
                                                   config.material, config.initialCapacity);
    MeshInstancer& instancer = Instancer(group);
    pathHelpers[group] = std::make_unique<PathArrayHelper>(instancer, kPathHelperCapacity);
    // Keeps the builder's settings as given; a frame made from the texture below is not added to
    // them.
    groupConfigs[group] = config;
    if (!animated) return group;

    std::vector<std::shared_ptr<engine::Sprite>> frames = config.sprites;
    // With a texture but no sprites, the flip-book is one frame over the whole texture: 256 by 128
    // pixels gives the rectangle 0, 0, 256, 128.
    if (frames.empty()) {
        const auto& texture = *config.texture;
        frames.push_back(engine::Sprite::Create(config.texture, engine::Rect{0, 0, static_cast<float>(texture.width()),
                                                                             static_cast<float>(texture.height())},
                                                {0.5f, 0.5f}));
    }
    GPUInstance::TextureUVAnimation animation = MakeGPUTextureAnim(frames);
    // Runs before the library packs the frames, because the block's length is taken from the frame
    // list at that point. An id set by the function is overwritten: the only block of the library
    // starts at float 1, so the id is 1.
    if (config.customAnimationFunc) config.customAnimationFunc(animation);
    const auto& library = textureAnimLibs.insert_or_assign(group, GPUInstance::TextureAnimationLibrary({animation})).first->second;
    instancer.SetAllTextureAnimations(library);
    return group;
}

std::int32_t MeshInstanceManager::CreateInstance(std::int32_t groupId, const InstanceConfig& config) {
    MeshInstancer& instancer = Instancer(groupId);
    // Throws for a group made by CreateInstanceGroup alone, which has no path helper. Both lookups
    // come before InitializePath, so a refusal here takes no path.
    PathArrayHelper& paths = PathHelper(groupId);
    GPUInstance::Path path(kPathPoints, GPUInstance::PathFlags{.look_at_camera = config.lookAtCamera}, kPathSeconds, kPathAverageWeight);
    paths.InitializePath(path);
    try {
        paths.SetPathStaticPosition(path, config.position, engine::Vector3(0, 1, 0));
        paths.UpdatePath(path);

        // A plain config of its own, so a caller's override of SetProperties is not used on
        // creation, and rotation, visibility and animation id are set here instead of being read
        // from `config`.
        InstanceConfig billboard;
        billboard.position = config.position;
        billboard.scale = config.scale;
        billboard.color = config.color;
        // Unset on purpose: the look-at path sets the rotation on the GPU.
        billboard.rotation = engine::Quaternion(0, 0, 0, 0);
        billboard.isVisible = true;
        billboard.animationId = FirstAnimationId(groupId);
        // A random offset spreads instances created together over the animation, so they do not
        // change frames in step.
        billboard.animationSeconds = config.animationSeconds ? *config.animationSeconds : engine::Random::Range(0.0f, 1.0f);
        billboard.lookAtCamera = config.lookAtCamera;
        billboard.isTextureAnimation = config.isTextureAnimation;
        billboard.animationSpeed = config.animationSpeed.value_or(1.0f);
        const std::int32_t id = CreateInstanceBase(groupId, billboard);

        // Stored only once queued, so a refused upload leaves no record naming a released path.
        CrowdInstance record = instances.at(id);
        const float startTime = 0;
        // The path goes in before Append, so the queued record and the one stored after it both
        // name the path. This is the record's second upload; CreateInstanceBase queued it without
        // a path.
        record.SetPath(path, instancer, 1.0f, startTime);
        instancer.Append(record);
        instances.insert_or_assign(id, record);
        instancePaths[id] = path;
        groupInstanceIds[groupId].push_back(id);
        return id;
    } catch (...) {
        paths.DeletePath(path);
        throw;
    }
}

// Makes and queues a record without a path, and leaves adding the id to the group's list to
// CreateInstance. The counter moves on even if a later step throws, so ids can have gaps.
std::int32_t MeshInstanceManager::CreateInstanceBase(std::int32_t groupId, const InstanceConfig& config) {
    MeshInstancer& instancer = Instancer(groupId);
    const std::int32_t id = nextInstanceId++;
    CrowdInstance record(*meshTypes.at(groupId), true);
    config.SetProperties(record);
    instancer.Initialize(record);
    instancer.Append(record);
    // Stored last, so the copy carries whatever Initialize and Append wrote into the record;
    // deletion later works from this copy.
    instances.insert_or_assign(id, record);
    return id;
}

void MeshInstanceManager::UpdateInstance(std::int32_t instanceId, const InstanceConfig& config) {
    const auto found = instances.find(instanceId);
    // An unknown instance id is ignored, whereas an unknown group id throws in Instancer.
    if (found == instances.end()) return;
    CrowdInstance changed = found->second;
    config.SetProperties(changed);
    // SetProperties marks nothing as changed, and an override may write other fields, so
    // everything is flagged for upload.
    changed.DirtyFlags = GPUInstance::DirtyFlag::All;
    Instancer(GetGroupIdFromInstance(changed)).Append(changed);
}

// Makes the group match the list by position. With 5 instances and 3 configs the two newest are
// deleted and three updated; with 3 instances and 5 configs three are updated and two created.
void MeshInstanceManager::UpdateInstances(std::int32_t groupId, std::span<const InstanceConfig> configs) {
    const auto found = groupInstanceIds.find(groupId);
    if (found == groupInstanceIds.end()) return;
    std::vector<std::int32_t>& ids = found->second;
    while (ids.size() > configs.size()) {
        const std::int32_t newest = ids.back();
        // Taken off the list first, so the loop ends even for an id without a record, which
        // DeleteInstance ignores.
        ids.pop_back();
        DeleteInstance(newest);
    }
    for (std::size_t k = 0; k < configs.size(); ++k) {
        // `ids` is the same list that CreateInstance appends to, so its size is read anew each
        // time. From 3 ids, k = 3 creates the fourth and k = 4 the fifth.
        if (k < ids.size()) UpdateInstance(ids[k], configs[k]);
        else CreateInstance(groupId, configs[k]);
    }
}

void MeshInstanceManager::DeleteInstance(std::int32_t instanceId) {
    const auto found = instances.find(instanceId);
    if (found == instances.end()) return;
    // The engine gets a copy, because Forget still needs the stored record's mesh type to find the
    // group. Forget comes after the deletion, so the path is released only once the instance using
    // it has been deleted.
    CrowdInstance record = found->second;
    Instancer(GetGroupIdFromInstance(record)).Delete(record);
    Forget(instanceId);
}

void MeshInstanceManager::DeleteInstances(std::span<const std::int32_t> instanceIds) {
    // An id given twice is deleted once: a second deletion would hand its engine ids back twice.
    std::vector<std::int32_t> once;
    std::set<std::int32_t> seen;
    for (const std::int32_t id : instanceIds)
        if (seen.insert(id).second) once.push_back(id);
    // One call per group, on copies of the records. Ids without a record drop out in the grouping,
    // and Forget ignores them too.
    for (auto& [group, records] : GroupInstancesByType(once)) Instancer(group).DeleteMany(std::span<CrowdInstance>(records));
    for (const std::int32_t id : once) Forget(id);
}

// Clears the manager's own entries and gives the path back; callers delete the instance from its
// engine first.
void MeshInstanceManager::Forget(std::int32_t instanceId) {
    const auto found = instances.find(instanceId);
    if (found == instances.end()) return;
    const std::int32_t group = GetGroupIdFromInstance(found->second);
    const auto ids = groupInstanceIds.find(group);
    if (ids != groupInstanceIds.end()) std::erase(ids->second, instanceId);
    const auto path = instancePaths.find(instanceId);
    // An instance made by CreateInstanceBase alone has no path. The helper is looked up only
    // inside this branch, since PathHelper throws for a group without one.
    if (path != instancePaths.end()) {
        PathHelper(group).DeletePath(path->second);
        instancePaths.erase(path);
    }
    instances.erase(found);
}

std::optional<CrowdInstance> MeshInstanceManager::GetInstance(std::int32_t instanceId) const {
    const auto found = instances.find(instanceId);
    if (found == instances.end()) return std::nullopt;
    return found->second;
}

MeshInstancer* MeshInstanceManager::GetInstancer(std::int32_t groupId) const {
    const auto found = meshInstancers.find(groupId);
    return found == meshInstancers.end() ? nullptr : found->second.get();
}

const InstanceConfig* MeshInstanceManager::GetGroupConfig(std::int32_t groupId) const {
    const auto found = groupConfigs.find(groupId);
    return found == groupConfigs.end() ? nullptr : &found->second;
}

// A view of the live list, not a copy: creating or deleting instances of the group can invalidate
// it, so a caller that does so while looping needs its own copy.
std::span<const std::int32_t> MeshInstanceManager::GetGroupInstanceIds(std::int32_t groupId) const {
    const auto found = groupInstanceIds.find(groupId);
    if (found == groupInstanceIds.end()) return {};
    return found->second;
}

// The count plus one is free only while no group is ever erased. With groups 1, 2 and 3, erasing
// group 1 would make the next number 3 again.
std::int32_t MeshInstanceManager::GetNextGroupId() const { return static_cast<std::int32_t>(meshInstancers.size()) + 1; }

// Each group stores the mesh type its own engine returned, so the pointer identifies the group.
// The search is linear in the number of groups. No match gives -1, which Instancer refuses, as
// group numbers start at 1.
std::int32_t MeshInstanceManager::GetGroupIdFromInstance(const CrowdInstance& instance) const {
    for (const auto& [group, type] : meshTypes)
        if (type.get() == instance.mesh_type()) return group;
    return -1;
}

std::map<std::int32_t, std::vector<CrowdInstance>> MeshInstanceManager::GroupInstancesByType(
    std::span<const std::int32_t> instanceIds) const {
    std::map<std::int32_t, std::vector<CrowdInstance>> byGroup;
    for (const std::int32_t id : instanceIds) {
        const auto found = instances.find(id);
        if (found != instances.end()) byGroup[GetGroupIdFromInstance(found->second)].push_back(found->second);
    }
    return byGroup;
}

GPUInstance::TextureUVAnimation MeshInstanceManager::MakeGPUTextureAnim(std::span<const std::shared_ptr<engine::Sprite>> sprites) {
    std::vector<GPUInstance::TextureUVAnimation::Frame> frames;
    for (const auto& sprite : sprites) {
        const engine::Rect uv = sprite->uvRect();
        GPUInstance::TextureUVAnimation::Frame frame;
        frame.offset[0] = uv.x;
        frame.offset[1] = uv.y;
        frame.tiling[0] = uv.width;
        frame.tiling[1] = uv.height;
        // Opaque white is set explicitly, because a frame's default colour is all zeros.
        std::fill(std::begin(frame.Color), std::end(frame.Color), 1.0f);
        frames.push_back(frame);
    }
    // The id stays 0 until TextureAnimationLibrary writes the block's start into its own copy.
    return GPUInstance::TextureUVAnimation(std::move(frames), 0);
}

GPUInstance::MeshInstancer& MeshInstanceManager::Instancer(std::int32_t groupId) const {
    MeshInstancer* instancer = GetInstancer(groupId);
    if (!instancer) throw Error(GroupNotFound(groupId));
    return *instancer;
}

GPUInstance::PathArrayHelper& MeshInstanceManager::PathHelper(std::int32_t groupId) const {
    const auto found = pathHelpers.find(groupId);
    if (found == pathHelpers.end()) throw Error(std::string("Group ").append(std::to_string(groupId)).append(" has no paths"));
    return *found->second;
}

// Gives 0, the id for no texture animation, when the group has no flip-book. The id is read from
// the library's copy, since the animation passed to its constructor is not updated.
std::int32_t MeshInstanceManager::FirstAnimationId(std::int32_t groupId) const {
    const auto found = textureAnimLibs.find(groupId);
    if (found == textureAnimLibs.end() || found->second.Animations().empty()) return 0;
    return found->second.Animations().front().animation_id;
}

}  // namespace GPUInstanceManager
