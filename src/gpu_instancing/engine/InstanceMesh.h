#pragma once
// The instance mesh engine: the compute program "GPUInstance/instancemesh", every GPU table of the
// compute contract, the one command buffer "InstanceMeshCMDBuffer" that carries all GPU work, the
// delta queues, the hierarchy and the registry of mesh types. Instances name their mesh type by
// group id (1 to 4095); each mesh type draws with its own copy of its material.
//
// Set-up rounds every capacity to whole thread groups with one spare. A failure after the id
// sources exist disposes what was made, so the engine is then simply not initialised. Every
// operation but construction asserts that the engine is initialised ("Error, not initialized.");
// all but Set and Delete also assert the thread that ran Initialize. Tables grow before each
// frame's uploads: the instance and property tables when the highest queued id reaches their
// count, the bind-pose, bone and path tables by the highest group, skeleton and path id handed
// out (each block's place follows its id, not the number in use).
//
// The frame (Update): clock step, growth, one parameter pass with the changed group tables, upload
// passes of at most each queue's delta capacity until one finds nothing, the draw pass, then one
// indirect draw per mesh type whose LOD set has instances, in registration order. Every
// submission goes to the asynchronous compute queue with urgent priority; growth runs at once.
//
// Ownership: owns its buffers, program clone, queues and registry; mesh types are shared with the
// callers, which keep them past Dispose. Thread: the thread that ran Initialize; Set and Delete
// take no lock and callers serialise them against Update (the front end's lock).
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <queue>
#include <set>
#include <span>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/gpu/ComputeBuffer.h"
#include "engine/gpu/ComputeShader.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/render/CommandBuffer.h"
#include "engine/render/ShadowCastingMode.h"
#include "engine/scene/Weak.h"
#include "gpu_instancing/AnimationController.h"
#include "gpu_instancing/ComputeContract.h"
#include "gpu_instancing/DirtyFlags.h"
#include "gpu_instancing/FrustumRecord.h"
#include "gpu_instancing/GpuRecords.h"
#include "gpu_instancing/GroupBindPosesDeltaBuffer.h"
#include "gpu_instancing/GroupTables.h"
#include "gpu_instancing/InstanceData.h"
#include "gpu_instancing/InstanceHierarchyMap.h"
#include "gpu_instancing/InstanceIDGenerator.h"
#include "gpu_instancing/InstanceMeshDeltaBuffer.h"
#include "gpu_instancing/InstanceMeshPropertyPaths.h"
#include "gpu_instancing/MeshType.h"
#include "gpu_instancing/MeshTypeKey.h"
#include "gpu_instancing/SkeletonIDMap.h"
#include "gpu_instancing/TextureAnimationLibrary.h"
#include "gpu_instancing/engine/StopWatchTimer.h"

namespace GPUInstance {

// The kernel indices of the program, all -1 until set-up.
struct InstanceMeshKernels {
    std::int32_t updateKernalID = -1, csum1KernalID = -1, csum2KernalID = -1, csum3KernalID = -1, csum4KernalID = -1,
                 csum5KernalID = -1, motionKernalID = -1, calcObjectToWorldKernel = -1, updateHierarchyKernel = -1,
                 CopyToInstanceBuffersKernel = -1, CopyFromInstanceBuffersKernel = -1, CopyToSkeletonBufferKernel = -1,
                 CopyFromSkeletonBufferKernel = -1, CopyToHierarchyBufferKernel = -1, CopyFromHierarchyBufferKernel = -1,
                 IndirectIDUpdateKernel = -1, UpdateGroupBindPosesBufferKernel = -1, CopyToBindPoseBufferKernel = -1,
                 CopyFromBindPoseBufferKernel = -1, SelectRenderedInstancesKernel = -1, PrepareRenderedInstancesKernel = -1,
                 CalculateBoneMatricesKernel = -1, UpdatePropertyBuffersKernel = -1, IndirectPropertyIDUpdateKernel = -1,
                 CopyToPropertyBuffersKernel = -1, CopyFromPropertyBuffersKernel = -1, PropertySimulationKernel = -1,
                 CopyToPathsBufferKernel = -1, CopyFromPathsBufferKernel = -1, UpdatePathsBufferKernel = -1;
};

// How a record's owner reaches the engine: queue a change or the deletion of one instance.
template <typename R>
class InstanceMeshSet {
public:
    virtual ~InstanceMeshSet() = default;
    virtual void Set(const R& data) = 0;
    virtual void Delete(const R& data) = 0;
};

class instancemesh final : public InstanceMeshSet<InstanceData<InstanceProperties>>,
                           public InstanceMeshSet<InstanceData<BoneProperties>> {
public:
    static constexpr int MaxMeshTypes = maxMeshTypes;
    static constexpr int MaxMeshTypeGroupID = maxMeshTypes;
    static constexpr int kMaxGroupUploads = 32;  // groups uploaded one by one; beyond, whole tables
    static constexpr std::uint64_t kHourOfTicks = 36'000'000;

    instancemesh();
    ~instancemesh() override;
    instancemesh(const instancemesh&) = delete;
    instancemesh& operator=(const instancemesh&) = delete;

    void Initialize(int maxDeltaCount, int InitialMaxInstanceCount, int InitialMaxSkeletonCount,
                    std::shared_ptr<engine::Mesh> override_mesh, std::shared_ptr<engine::Material> override_material,
                    int MaxParentDepth, int NumSkeletonBones, int pathCount, int InitialPropertyBufferSize,
                    int PropertyBufferMaxDeltaCount, int InitialPathBufferSize, int PathDeltaBufferSize);

    std::shared_ptr<MeshType> AddInstancedMesh(std::shared_ptr<engine::Mesh> mesh, std::shared_ptr<engine::Material> mat,
                                               engine::ShadowCastingMode mode, bool receive_shadows);
    // Joins five registered mesh types into one LOD set: every member gets the same block. Every
    // ratio is checked before any block is written.
    void AddInstanceLOD(const std::shared_ptr<MeshType>& lod0, const std::shared_ptr<MeshType>& lod1,
                        const std::shared_ptr<MeshType>& lod2, const std::shared_ptr<MeshType>& lod3,
                        const std::shared_ptr<MeshType>& lod4, std::span<const float> lod_ratios);
    void InitializeAnimationsBuffer(std::span<const std::shared_ptr<GPUAnimation::AnimationController>> all_controllers);
    // A library without a table is refused and the installed table kept.
    void InitializeTextureAnimationsBuffer(const TextureAnimationLibrary& lib);
    // Deleting lod0 of a LOD set gives the other members fresh blocks of their own.
    void DeleteMeshType(const std::shared_ptr<MeshType>& type);
    bool ContainsType(const std::shared_ptr<engine::Mesh>& mesh, const std::shared_ptr<engine::Material>& material) const;
    std::shared_ptr<MeshType> GetMeshType(const std::shared_ptr<engine::Mesh>& mesh,
                                          const std::shared_ptr<engine::Material>& material) const;
    bool ContrainsController(const GPUAnimation::AnimationController& c) const;

    // Any record type: queue its change (the hierarchy follows a ParentID flag), or its deletion
    // (its children become roots).
    template <IInstanceMeshData R>
    void Set(const R& data);
    template <IInstanceMeshData R>
    void Delete(const R& data);
    void Set(const InstanceData<InstanceProperties>& data) override { Set<InstanceData<InstanceProperties>>(data); }
    void Delete(const InstanceData<InstanceProperties>& data) override { Delete<InstanceData<InstanceProperties>>(data); }
    void Set(const InstanceData<BoneProperties>& data) override { Set<InstanceData<BoneProperties>>(data); }
    void Delete(const InstanceData<BoneProperties>& data) override { Delete<InstanceData<BoneProperties>>(data); }

    void Dispose();

    // The frame step; dt is not used (all time comes from the engine's stopwatch).
    void Update(float dt);

    // Room for n entries of a growing table: doubling up to half a million, then half a million
    // more at a time, always whole thread groups with at least one spare.
    static std::int64_t next(std::int64_t n);

    // The steps of set-up and frame, in call order; public for the front end and the tests.
    void try_resize_compute_buffers();
    void computeshader_UpdateInitialize(float deltaTime, std::uint64_t deltaTicks);
    bool computeshader_UpdateDataTask(bool force_dispatch);
    void build_instancemesh_update_command_buffer(int delta_count, int hierarchy_delta_count, int indirect_id_delta_count,
                                                  int pose_delta_count, int property_delta_count,
                                                  int property_indirect_id_delta_count, int paths_delta_count);
    void computeshader_RunDrawComputeTask();
    void build_instancemesh_compute_command_buffer();
    void execute_command_buffer();
    void DrawIndirect();
    bool ShouldRender(std::uint16_t groupID) const;
    static void camfrustum(const engine::Camera& cam, FrustumRecord& frustum, bool DEBUG);

    // Culling settings the frame sends.
    engine::Weak<engine::Camera> FrustumCamera;
    FrustumDistanceCullingType DistanceCullingType = FrustumDistanceCullingType::EUCLIDEAN_DISTANCE;
    float UniformCameraDistance = 0;
    float cull_radius_distance_LOD_range = 0.00125f;

    bool Initialized() const { return mInitialized; }
    int MaxDeltaCount() const { return mMaxDeltaCount; }
    int NumSkeletonBones() const { return mNumSkeletonBones; }
    int MaxHierarchyDepth() const { return mMaxHierarchyDepth; }
    int BindPoseDeltaNumFloats() const { return 16 * mNumSkeletonBones + 1; }
    int MeshTypeCount() const { return static_cast<int>(mOrder.size()); }
    int MeshTypeCountRemaining() const;
    const std::shared_ptr<MeshType>& Default() const { return mDefault; }
    // Clock of the engine (ticks of 1/10,000 s since set-up; kept through Dispose) and the
    // latest frame's step.
    std::uint64_t Ticks() const { return mTicks; }
    std::uint64_t DeltaTicks() const { return mDeltaTicks; }

    const InstanceMeshKernels& kernels() const { return mKernels; }
    const std::shared_ptr<engine::ComputeShader>& instancemeshShader() const { return mShader; }
    // The GPU table of that contract name; nullptr when it does not exist.
    std::shared_ptr<engine::ComputeBuffer> Buffer(std::string_view name) const;
    const engine::CommandBuffer& cmd() const { return mCmd; }
    std::span<const std::uint32_t> args() const { return mArgs; }
    std::span<const std::uint32_t> groupLOD() const { return mGroupLOD; }
    const FrustumRecord& frustumArr() const { return mFrustum; }
    const std::set<std::uint16_t>& pending_group_updates() const { return mPendingGroups; }
    const std::set<std::uint16_t>& pending_lod_group_updates() const { return mPendingLODGroups; }

    // The queues and id sources the front end draws from (valid while initialised).
    InstanceMeshDeltaBuffer<instance_delta>& delta_buffer() { return *mDeltas; }
    InstanceMeshDeltaBuffer<instance_properties_delta>& property_delta_buffer() { return *mPropertyDeltas; }
    InstanceHierarchyMap& hierarchy() { return *mHierarchy; }
    SkeletonIDMap& skeletons() { return mSkeletons; }
    InstanceMeshPropertyPaths& paths() { return *mPaths; }
    InstanceIDGenerator& IDs() { return *mIDs; }
    InstanceIDGenerator& PropertyIDs() { return *mPropertyIDs; }
    InstanceIDGenerator& GroupIDS() { return *mGroupIDs; }

private:
    using BufferPtr = std::shared_ptr<engine::ComputeBuffer>;

    void RequireInitialized() const;
    void RequireUsable() const;
    void SetUp(int maxDeltaCount, int C, int S, std::shared_ptr<engine::Mesh> mesh, std::shared_ptr<engine::Material> material,
               int pathCount, int P, int PD, int PB, int QD);
    void LookUpKernels();
    // Creates the table at `count` elements and binds it to every kernel that uses it.
    BufferPtr MakeBuffer(std::string_view name, std::int64_t count);
    void Bind(std::string_view name, const BufferPtr& buffer);
    void BindToMaterials(std::string_view name, bool skinnedOnly);
    void QueueGroup(std::uint16_t group);
    void WriteGroupTables(std::uint16_t group, const DrawArguments& args, const GroupLODBlock& block);
    void RecordGroupUpload(std::uint16_t group);
    void RecordLODUpload(std::uint16_t group);
    void UploadWholeTables(bool args);
    void UploadGroupTables();
    void DispatchUpload(int kernel, int count);
    void Dispatch(int kernel, std::int64_t groups);
    // Replaces the tables by ones of `newCounts` elements, their first `oldCounts` kept, through
    // their resize buffers and the kernel pair.
    void Grow(std::span<const std::string_view> tables, std::span<const std::int64_t> newCounts, int copyFrom, int copyTo,
              std::int64_t groups);
    void GrowInstances(std::int64_t n);
    void GrowHierarchy();
    void GrowProperties(std::int64_t n);
    std::shared_ptr<MeshType> Find(const MeshTypeKey& key) const;
    void FreshLODBlocksOfSet(std::uint16_t lod0, const GroupLODBlock& block);

    std::shared_ptr<engine::ComputeShader> mShader;
    std::map<std::string, BufferPtr, std::less<>> mBuffers;
    InstanceMeshKernels mKernels;
    std::optional<InstanceMeshDeltaBuffer<instance_delta>> mDeltas;
    std::optional<InstanceMeshDeltaBuffer<instance_properties_delta>> mPropertyDeltas;
    SkeletonIDMap mSkeletons;
    std::optional<InstanceHierarchyMap> mHierarchy;
    std::optional<InstanceMeshPropertyPaths> mPaths;
    std::optional<GroupBindPosesDeltaBuffer> mBindPoses;
    std::unordered_map<MeshTypeKey, std::shared_ptr<MeshType>> mMeshTypes;
    std::vector<std::shared_ptr<MeshType>> mOrder;  // registration order: the draw order
    std::vector<std::shared_ptr<GPUAnimation::AnimationController>> mControllers;
    std::set<std::uint16_t> mPendingGroups;
    std::set<std::uint16_t> mPendingLODGroups;
    std::queue<std::uint16_t> mPendingGroupQueue;
    std::queue<std::uint16_t> mPendingLODGroupQueue;
    FrustumRecord mFrustum{};
    std::vector<std::uint32_t> mArgs;
    std::vector<std::uint32_t> mGroupLOD;
    int mNumSkeletonBones = 32;
    int mMaxDeltaCount = 0;
    int mMaxHierarchyDepth = 12;
    std::shared_ptr<MeshType> mDefault;
    std::uint64_t mTicks = 0;
    std::uint64_t mDeltaTicks = 0;
    StopWatchTimer _ticks_stopwatch;
    engine::CommandBuffer mCmd;
    bool mInitialized = false;
    std::optional<InstanceIDGenerator> mIDs;
    std::optional<InstanceIDGenerator> mPropertyIDs;
    std::optional<InstanceIDGenerator> mGroupIDs;
    std::optional<std::thread::id> _main_thread;
    // The highest ids queued since set-up: the instance and property tables must reach them.
    std::int32_t mHighestInstanceID = 0;
    std::int32_t mHighestPropertyID = 0;
};

template <IInstanceMeshData R>
void instancemesh::Set(const R& data) {
    RequireInitialized();
    instance_delta delta;
    delta.position = data.position;
    delta.rotation = data.rotation;
    delta.scale = data.scale;
    delta.id = data.id;
    delta.groupID = data.groupID;
    delta.data1 = data.data1;
    delta.parentID = data.parentID;
    delta.propertyID = data.propertyID;
    delta.skeletonID = data.skeletonID;
    delta.DirtyFlags = data.DirtyFlags;
    delta.data2 = data.data2;
    mDeltas->UpdateInstance(delta, false, 0);
    mHighestInstanceID = std::max(mHighestInstanceID, delta.id);
    mHierarchy->SetParent(delta);
    if (!data.HasProperties()) return;
    instance_properties_delta props;
    props.offset = data.props_offset();
    props.tiling = data.props_tiling();
    props.instance_id = data.id;
    props.color = data.props_color();
    props.instanceTicks = data.props_instanceTicks();
    props.animationID = data.props_animationID();
    props.pathID = data.props_pathID();
    props.extra = data.props_extra();
    props.propertyID = data.propertyID;
    props.DirtyFlags = data.DirtyFlags;
    props.pathInstanceTicks = data.props_pathInstanceTicks();
    props.pad2 = data.props_pad2();
    mPropertyDeltas->UpdateInstance(props, false, 0);
    mHighestPropertyID = std::max(mHighestPropertyID, props.propertyID);
}

template <IInstanceMeshData R>
void instancemesh::Delete(const R& data) {
    RequireInitialized();
    instance_delta deletion;
    deletion.rotation = engine::Quaternion(0, 0, 0, 0);  // every field zero, so applying it clears the slot
    deletion.id = data.id;
    deletion.DirtyFlags = DirtyFlag::All;
    mDeltas->UpdateInstance(deletion, true, data.groupID);
    mHierarchy->Delete(data.id);
    if (!data.HasProperties()) return;
    instance_properties_delta props;
    props.propertyID = data.propertyID;
    props.DirtyFlags = DirtyFlag::All;
    mPropertyDeltas->UpdateInstance(props, true, 0);
}

}  // namespace GPUInstance
