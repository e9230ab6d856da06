#pragma once
// The front end of GPU instancing: owns one instance mesh engine and puts every operation that
// touches its state behind one re-entrant lock, so instance records, skeleton ids and paths may be
// changed from any thread while the frame runs on the main thread. It hands out and takes back
// instance and property ids, checks records before they reach the engine, registers whole mesh
// components as LOD sets of mesh types, and hands out skeleton ids.
//
// Records: a record is checked whole before any id is drawn, so a refused record keeps nothing.
// Initialising marks every field dirty, so the next Append uploads the record whole (also a
// record deleted and initialised again). Deleting a record the engine never received (initialised,
// never appended) returns its ids without an engine call.
//
// Life: constructed without an engine; Initialize stores a new engine before setting it up, so a
// failed set-up leaves a stored engine that is not initialised (its operations raise its own
// errors) and the instancer cannot be initialised again; Dispose disposes the engine and keeps it.
// Operations that need an engine raise "Error, mesh instancer is not initialized" without one.
//
// Ownership: owns the engine (shared with callers that ask for it); records, components and paths
// belong to the caller, which keeps them while the instancer writes into them. Thread: the locked
// operations from any thread (the engine itself refuses mesh-type, animation-table and frame calls
// off the thread that initialised it); the unlocked accessors belong to that main thread.
#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <stdexcept>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/ShadowCastingMode.h"
#include "gpu_instancing/AnimationController.h"
#include "gpu_instancing/ComputeContract.h"
#include "gpu_instancing/DirtyFlags.h"
#include "gpu_instancing/Errors.h"
#include "gpu_instancing/GPUMeshComponent.h"
#include "gpu_instancing/GPUSkinnedMeshComponent.h"
#include "gpu_instancing/InstanceData.h"
#include "gpu_instancing/MeshType.h"
#include "gpu_instancing/Path.h"
#include "gpu_instancing/TextureAnimationLibrary.h"
#include "gpu_instancing/engine/InstanceMesh.h"

namespace GPUInstance {

class MeshInstancer {
public:
    static constexpr int MaxLODLevel = 4;
    static constexpr int NumLODLevels = 5;
    static constexpr int MaxMeshTypes = 4096;
    static constexpr int NULL_ID = 0;

    using MeshTypeList = std::vector<std::shared_ptr<MeshType>>;
    using Points = std::span<const engine::Vector3>;
    using Times = std::span<const float>;

    MeshInstancer() = default;
    MeshInstancer(const MeshInstancer&) = delete;
    MeshInstancer& operator=(const MeshInstancer&) = delete;

    // Unlocked accessors; all but mesh and Initialized need an engine.
    const std::shared_ptr<instancemesh>& mesh() const { return _mesh; }
    void set_mesh(std::shared_ptr<instancemesh> engine) { _mesh = std::move(engine); }
    bool Initialized() const { return _mesh != nullptr; }
    const std::shared_ptr<MeshType>& Default() const;
    engine::Camera* FrustumCamera() const;
    void set_FrustumCamera(engine::Camera* camera);
    FrustumDistanceCullingType DistanceCullingType() const;
    void set_DistanceCullingType(FrustumDistanceCullingType type);
    float UniformCullingDistance() const;
    void set_UniformCullingDistance(float distance);
    std::uint64_t Ticks() const;
    int PathCount() const;
    int SkeletonBoneCount() const;
    int NumMeshTypesAllocated() const;

    // Locked counters.
    int NumInstancesAllocated() const;
    int NumInstancesAllocatedForMeshType(const MeshType& type) const;
    int NumSkeletonsAllocated() const;
    int NumPathsAllocated() const;
    int NumPropertiesAllocated() const;

    // Hands the first two counts to the engine in its own order: deltas first.
    void Initialize(int InitialInstanceBufferCount, int deltaBufferCount, int initialSkeletonCount,
                    std::shared_ptr<engine::Mesh> override_mesh, std::shared_ptr<engine::Material> override_material,
                    int max_parent_depth, int num_skeleton_bones, int pathCount, int InitialPropertyBufferSize,
                    int PropertyBufferMaxDeltaCount, int InitialPathBufferSize, int PathDeltaBufferSize);
    void Update(float deltaTime);
    void Dispose();

    // Gives the record its ids and group; a negative parentID becomes 0 (no parent).
    template <IInstanceMeshData R>
    void Initialize(R& data);
    // Each record's parentID is an index into the set (negative: no parent) and becomes the id
    // that record receives.
    template <IInstanceMeshData R>
    void InitializeSet(std::span<R> data);
    // Queues the record's flagged fields and clears its flags; a record without flags is left be.
    template <IInstanceMeshData R>
    void Append(R& data);
    template <IInstanceMeshData R>
    void AppendMany(std::span<R> data);
    // Queues the deletion and takes the ids back; the record gets id 0 and parentID 0 and may be
    // initialised again. Its propertyID is kept.
    template <IInstanceMeshData R>
    void Delete(R& data);
    // Last to first; a bone record may carry its skeleton's property id.
    template <IInstanceMeshData R>
    void DeleteMany(std::span<R> data);

    std::shared_ptr<MeshType> AddNewMeshType(std::shared_ptr<engine::Mesh> mesh, std::shared_ptr<engine::Material> material,
                                             engine::ShadowCastingMode mode, bool receive_shadows);
    // Registers each level's renderer and joins the five levels into one LOD set; an absent level
    // repeats the next lower one. The result is the component's MeshTypes.
    MeshTypeList AddGPUMeshType(GPUMeshComponent& c, bool ignore_already_added_mesh_types, bool override_shadows,
                                engine::ShadowCastingMode shadow_mode, bool receive_shadows);
    // Per level one mesh type per skin; each skin's five levels form one LOD set.
    std::vector<MeshTypeList> AddGPUSkinnedMeshType(GPUSkinnedMeshComponent& c, bool ignore_already_added_mesh_types,
                                                    bool override_shadows, engine::ShadowCastingMode shadow_mode,
                                                    bool receive_shadows);
    std::shared_ptr<MeshType> GetMeshType(const std::shared_ptr<engine::Mesh>& mesh,
                                          const std::shared_ptr<engine::Material>& material) const;
    void DeleteMeshType(const std::shared_ptr<MeshType>& type);

    void SetAllAnimations(std::span<const std::shared_ptr<GPUAnimation::AnimationController>> all_controller);
    void SetAllTextureAnimations(const TextureAnimationLibrary& tlib);

    void AllocateNewPath(Path& p, Points path, Times path_t, Points path_up, int start_index);
    void UpdatePath(const Path& p, Points path, Times path_t, Points path_up, int start_index);
    void DeletePath(Path& p);
    std::int32_t AllocateNewPathID();

    std::int32_t GetNewSkeletonID();
    void ReleaseSkeletonID(std::int32_t skeleton_id);

private:
    using Lock = std::lock_guard<std::recursive_mutex>;

    // The engine, or "Error, mesh instancer is not initialized".
    instancemesh& Engine() const;
    // The engine when it is set up: its id sources exist only then.
    instancemesh& LiveEngine() const;
    std::shared_ptr<MeshType> MeshTypeFor(const std::shared_ptr<engine::Mesh>& mesh,
                                          const std::shared_ptr<engine::Material>& material,
                                          const engine::Renderer& renderer, bool ignore_already_added_mesh_types,
                                          bool override_shadows, engine::ShadowCastingMode shadow_mode,
                                          bool receive_shadows);

    template <IInstanceMeshData R>
    static void RequireMeshType(const R& data) {
        if (data.mesh_type() == nullptr) throw Error("Error, must have a non-null mesh type for instance");
    }
    template <IInstanceMeshData R>
    static void AssignIDs(instancemesh& engine, R& data) {
        data.id = engine.IDs().GetNewID();
        data.propertyID = data.HasProperties() ? engine.PropertyIDs().GetNewID() : 0;
        data.gpu_initialized = true;
        data.groupID = data.mesh_type()->groupID();
        data.DirtyFlags = DirtyFlag::All;
    }
    template <IInstanceMeshData R>
    static void RequireDeletable(const R& data, bool boneMayCarryProperty);
    template <IInstanceMeshData R>
    static void Remove(instancemesh& engine, R& data);

    std::shared_ptr<instancemesh> _mesh;
    mutable std::recursive_mutex _instance_lock;
};

template <IInstanceMeshData R>
void MeshInstancer::Initialize(R& data) {
    const Lock lock(_instance_lock);
    instancemesh& engine = LiveEngine();
    if (data.gpu_initialized) throw Error("Error, input data already initialized.");
    RequireMeshType(data);
    AssignIDs(engine, data);
    if (data.parentID < 0) data.parentID = 0;
}

template <IInstanceMeshData R>
void MeshInstancer::InitializeSet(std::span<R> data) {
    const Lock lock(_instance_lock);
    instancemesh& engine = LiveEngine();
    const auto count = static_cast<std::int64_t>(data.size());
    for (const R& record : data) {
        if (record.gpu_initialized) throw Error("Error, no entries in InitiazeSet should already be initialized.");
        RequireMeshType(record);
        if (record.parentID >= count) throw std::out_of_range("Error, parent index outside the set");
    }
    for (R& record : data) AssignIDs(engine, record);
    for (R& record : data)
        record.parentID = record.parentID < 0 ? 0 : data[static_cast<std::size_t>(record.parentID)].id;
}

template <IInstanceMeshData R>
void MeshInstancer::Append(R& data) {
    const Lock lock(_instance_lock);
    if (data.DirtyFlags == 0) return;
    if (!data.gpu_initialized) throw Error("Error, cannot update uninitialized data");
    Engine().Set(data);
    data.DirtyFlags = 0;
}

template <IInstanceMeshData R>
void MeshInstancer::AppendMany(std::span<R> data) {
    const Lock lock(_instance_lock);
    instancemesh* engine = nullptr;
    for (R& record : data) {
        if (record.DirtyFlags == 0) continue;
        if (!record.gpu_initialized) throw Error("Error, data object not initialized.");
        if (engine == nullptr) engine = &Engine();
        engine->Set(record);
        record.DirtyFlags = 0;
    }
}

template <IInstanceMeshData R>
void MeshInstancer::RequireDeletable(const R& data, bool boneMayCarryProperty) {
    if (data.id == 0) throw Error("Error, input id to delete is 0 (NULL)");
    if (data.id < 0) throw Error("No negative ids");
    if (!data.gpu_initialized) throw Error("Error, not initialized");
    if (data.mesh_type() == nullptr || data.groupID == 0)
        throw Error("Error, input instance data does not have an assigned mesh type!");
    if (data.HasProperties() && data.propertyID == 0) throw Error("Error, input propertyID is invalid");
    if ((data.HasProperties() || boneMayCarryProperty) && data.propertyID < 0)
        throw Error("Error, input propertyID is negative.");
    if (!data.HasProperties() && data.propertyID != 0 && !(boneMayCarryProperty && data.IsBone()))
        throw Error("Error, input propertyID is invalid");
}

template <IInstanceMeshData R>
void MeshInstancer::Remove(instancemesh& engine, R& data) {
    // A record the engine never received has nothing queued to undo: only its ids go back.
    if (engine.delta_buffer().IndirectIDBuffer().IsLive(data.id)) engine.Delete(data);
    engine.IDs().ReleaseID(data.id);
    if (data.HasProperties()) engine.PropertyIDs().ReleaseID(data.propertyID);
    data.id = NULL_ID;
    data.gpu_initialized = false;
    data.parentID = 0;
}

template <IInstanceMeshData R>
void MeshInstancer::Delete(R& data) {
    const Lock lock(_instance_lock);
    RequireDeletable(data, false);
    Remove(LiveEngine(), data);
}

template <IInstanceMeshData R>
void MeshInstancer::DeleteMany(std::span<R> data) {
    const Lock lock(_instance_lock);
    for (auto record = data.rbegin(); record != data.rend(); ++record) {
        RequireDeletable(*record, true);
        Remove(LiveEngine(), *record);
    }
}

}  // namespace GPUInstance
