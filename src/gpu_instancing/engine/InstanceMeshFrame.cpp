// The frame of the instance mesh engine: clock, parameter pass, upload passes, draw pass, draws.
#include <algorithm>
#include <string>

#include "engine/render/Graphics.h"
#include "engine/runtime/Debug.h"
#include "engine/runtime/Switches.h"
#include "engine/scene/Transform.h"
#include "gpu_instancing/Errors.h"
#include "gpu_instancing/engine/InstanceMesh.h"
#include "gpu_instancing/engine/Ticks.h"

namespace GPUInstance {
namespace {

// Sets w to 0 for whatever vector it is given; the camera position goes through it as well, so w
// does not tell a point from a direction.
engine::Vector4 Direction(const engine::Vector3& v) { return {v.x, v.y, v.z, 0}; }

// Live count padded to whole thread groups with one spare.
int Padded(int n) { return static_cast<int>(RoundCapacity(n)); }

}  // namespace

// Runs one frame in a fixed order. Growth comes before the uploads so that a change queued for a
// new highest id finds a slot in its table, and the draw pass comes last so that it works on fully
// uploaded tables. dt is handed on but read nowhere; the stopwatch starts with the first frame if
// it is not already running.
void instancemesh::Update(float dt) {
    RequireUsable();
    if (!_ticks_stopwatch.IsRunning()) _ticks_stopwatch.Start();
    mDeltaTicks = GPUInstance::Ticks::CalcDeltaTicks(mTicks, _ticks_stopwatch);
    // The clock moves on before the parameter pass, so TICKS_SECONDS already includes the step
    // sent as DELTA_TICKS.
    mTicks += mDeltaTicks;
    try_resize_compute_buffers();
    computeshader_UpdateInitialize(dt, mDeltaTicks);
    // The first pass is forced and submits work even with empty queues; the loop after it repeats
    // while a pass still found something. A queue holding 2,500 changes that gives up 1,000 per
    // pass takes three passes, and a fourth finds nothing and ends the loop.
    bool uploaded = computeshader_UpdateDataTask(true);
    while (uploaded) uploaded = computeshader_UpdateDataTask(false);
    computeshader_RunDrawComputeTask();
}

void instancemesh::camfrustum(const engine::Camera& cam, FrustumRecord& frustum, bool) {
    const engine::Transform& t = cam.transform();
    // The qualified name is needed here: inside the class, plain FrustumCamera means the weak
    // camera member and not this type.
    GPUInstance::FrustumCamera view;
    view.position = t.position();
    view.forward = t.forward();
    view.up = t.up();
    view.right = t.right();
    view.nearClip = cam.nearClipPlane();
    view.farClip = cam.farClipPlane();
    view.fieldOfView = cam.fieldOfView();
    view.aspect = cam.aspect();
    frustum = MakeFrustumRecord(view);
}

// Records the frame's parameters and the changed group tables in one command buffer and submits
// them ahead of the upload passes. Without a live camera the frustum and the camera vectors are
// not sent again, and CULLING_TYPE goes out as 0 whatever DistanceCullingType holds.
void instancemesh::computeshader_UpdateInitialize(float, std::uint64_t deltaTicks) {
    RequireInitialized();
    // At 10,000 ticks a second an hour is 36,000,000 ticks. A longer step is only reported, not
    // shortened: the full value is still sent below.
    if (deltaTicks > kHourOfTicks)
        engine::Debug::LogWarning("Warning, delta tick approached an entire hour with an update. Please invoke instancemesh.Update() every frame!");
    const engine::Camera* camera = FrustumCamera.get();
    if (camera != nullptr) {
        camfrustum(*camera, mFrustum, false);
        mCmd.SetComputeBufferData(Buffer("cameraFrustumBuffer"), std::span<const engine::Vector3>(mFrustum), 0, 0, frustum_count);
        const engine::Transform& t = camera->transform();
        mCmd.SetComputeVectorParam(mShader, "globalCameraPosition", Direction(t.position()));
        mCmd.SetComputeVectorParam(mShader, "globalCameraForward", Direction(t.forward()));
        mCmd.SetComputeVectorParam(mShader, "globalCameraUp", Direction(t.up()));
        mCmd.SetComputeVectorParam(mShader, "globalCameraRight", Direction(t.right()));
    }
    // The inverse of the LOD bias scales both ratios below: a bias of 2 gives 0.5, which turns the
    // default cull range of 0.00125 into 0.000625.
    const float lodQuality = 1.0f / engine::QualitySettings::lodBias();
    mCmd.SetComputeIntParam(mShader, "DELTA_TICKS", static_cast<int>(deltaTicks));
    // The product is formed in double and narrowed only at the end, so a large tick count loses no
    // precision before the conversion to seconds; 25,000 ticks become 2.5.
    mCmd.SetComputeFloatParam(mShader, "TICKS_SECONDS", static_cast<float>(static_cast<double>(mTicks) * GPUInstance::Ticks::SecondsPerTick));
    mCmd.SetComputeFloatParam(mShader, "RADIUS_CULL_RATIO", lodQuality * cull_radius_distance_LOD_range);
    mCmd.SetComputeFloatParam(mShader, "LOD_QUALITY", lodQuality);
    mCmd.SetComputeIntParam(mShader, "CULLING_TYPE", camera != nullptr ? static_cast<int>(DistanceCullingType) : 0);
    mCmd.SetComputeFloatParam(mShader, "UNIFORM_CAMERA_DISTANCE", UniformCameraDistance);
    UploadGroupTables();
    execute_command_buffer();
}

// Source and destination offsets are the same, because mArgs mirrors the GPU table entry for
// entry; the two layouts must stay identical.
void instancemesh::RecordGroupUpload(std::uint16_t group) {
    mCmd.SetComputeBufferData(Buffer("argsBuffer"), std::span<const std::uint32_t>(mArgs), ArgsIntOffset(group),
                              ArgsIntOffset(group), kIndirectArgCountPerGroup);
}

void instancemesh::RecordLODUpload(std::uint16_t group) {
    mCmd.SetComputeBufferData(Buffer("groupLODBuffer"), std::span<const std::uint32_t>(mGroupLOD), groupLODIndex(group),
                              groupLODIndex(group), groupLODStride);
}

// With args false only the LOD table is sent, for the case where blocks changed but no draw
// arguments did.
void instancemesh::UploadWholeTables(bool args) {
    if (args)
        mCmd.SetComputeBufferData(Buffer("argsBuffer"), std::span<const std::uint32_t>(mArgs), 0, 0, static_cast<int>(mArgs.size()));
    mCmd.SetComputeBufferData(Buffer("groupLODBuffer"), std::span<const std::uint32_t>(mGroupLOD), 0, 0,
                              static_cast<int>(mGroupLOD.size()));
}

// Sends the changed groups in two rounds: first those whose arguments changed, with their LOD
// blocks, then those where only the block changed. Each group in mPendingGroups must also be in
// mPendingLODGroups. With 3 groups in the first set and 40 in the second, three are sent singly,
// and the 37 left over exceed 32, so the whole LOD table follows.
void instancemesh::UploadGroupTables() {
    const auto pending = static_cast<int>(mPendingGroups.size());
    if (pending > kMaxGroupUploads) {
        UploadWholeTables(true);
        mPendingGroups.clear();
        // The whole LOD table has just been recorded, so clearing this set as well keeps the
        // second round from sending blocks twice.
        mPendingLODGroups.clear();
    } else if (pending > 0) {
        // The ids are copied to a queue first because the loop erases from the set, and erasing
        // the current element would invalidate the iterator of a range loop.
        for (const std::uint16_t group : mPendingGroups) mPendingGroupQueue.push(group);
        while (!mPendingGroupQueue.empty()) {
            const std::uint16_t group = mPendingGroupQueue.front();
            mPendingGroupQueue.pop();
            RecordGroupUpload(group);
            RecordLODUpload(group);
            if (mPendingLODGroups.erase(group) == 0)
                throw Error("Internal Error, group ids in pending_group_ids should always exist on pending_lod_group_updates!");
            if (mPendingGroups.erase(group) == 0) throw Error("Internal Error, groupID should exist in pending group update set!");
        }
    }
    // Counted only now, after the first round has removed the groups whose blocks it already
    // recorded.
    const auto lods = static_cast<int>(mPendingLODGroups.size());
    if (lods > kMaxGroupUploads) {
        UploadWholeTables(false);
        mPendingLODGroups.clear();
    } else if (lods > 0) {
        for (const std::uint16_t group : mPendingLODGroups) mPendingLODGroupQueue.push(group);
        while (!mPendingLODGroupQueue.empty()) {
            const std::uint16_t group = mPendingLODGroupQueue.front();
            mPendingLODGroupQueue.pop();
            RecordLODUpload(group);
            if (mPendingLODGroups.erase(group) == 0)
                throw Error("Internal Error, the temp pending_lod_group_updates_queue should be 1:1 with the pending_lod_group_updates set");
        }
    }
}

// Submits what has been recorded and leaves the buffer empty and marked for asynchronous compute,
// the state in which the next recording step expects it and to which Grow also returns it.
void instancemesh::execute_command_buffer() {
    engine::Graphics::ExecuteCommandBufferAsync(mCmd, engine::ComputeQueueType::Urgent);
    mCmd.Clear();
    mCmd.SetAsyncCompute(true);
}

// Records one upload pass and returns whether it was submitted. The counts are recorded before the
// queues are asked to write their entries. A pass that finds nothing and is not forced submits
// nothing; its parameters stay in the buffer and travel with the draw pass.
bool instancemesh::computeshader_UpdateDataTask(bool force_dispatch) {
    mCmd.SetComputeIntParam(mShader, "DELTA_COUNT", mDeltas->CurrentDeltaCount());
    // Growth has already run this frame, so each depth of the hierarchy table has exactly this
    // many entries.
    mCmd.SetComputeIntParam(mShader, "HIERARCHY_BUFFER_LEN", mHierarchy->MaxInstancesPerDepth());
    mCmd.SetComputeIntParam(mShader, "INDIRECT_ID_DELTA_COUNT", mDeltas->CurrentIndirectIDDeltaCount());
    mCmd.SetComputeIntParam(mShader, "BIND_POSE_DELTA_COUNT", mBindPoses->CurrentDeltaCount());
    mCmd.SetComputeIntParam(mShader, "PROPERTY_DELTA_COUNT", mPropertyDeltas->CurrentDeltaCount());
    mCmd.SetComputeIntParam(mShader, "INDIRECT_PROPERTY_ID_DELTA_COUNT", mPropertyDeltas->CurrentIndirectIDDeltaCount());
    mCmd.SetComputeIntParam(mShader, "PATH_DELTA_COUNT", mPaths->CurrentDeltaCount());
    const int deltas = mDeltas->UpdateComputeBuffer(Buffer("deltaBuffer"), mCmd);
    const int properties = mPropertyDeltas->UpdateComputeBuffer(Buffer("propertyDeltaBuffer"), mCmd);
    const int indirect = mDeltas->UpdateIndirectIDComputeBuffer(Buffer("indirectInstanceIDDeltaBuffer"), mCmd);
    const int propertyIndirect = mPropertyDeltas->UpdateIndirectIDComputeBuffer(Buffer("indirectPropertyIDDeltaBuffer"), mCmd);
    const int hierarchy = mHierarchy->UpdateComputeBuffer(Buffer("hierarchyDeltaBuffer"), mCmd);
    const int poses = mBindPoses->UpdateComputeBuffer(Buffer("groupBindPosesDeltaBuffer"), mCmd);
    const int paths = mPaths->UpdateComputeBuffers(Buffer("pathsDeltaBuffer"), Buffer("pathsDeltaIDBuffer"), mCmd);
    const bool any = deltas + properties + indirect + propertyIndirect + hierarchy + poses + paths > 0;
    if (!any && !force_dispatch) return false;
    build_instancemesh_update_command_buffer(deltas, hierarchy, indirect, poses, properties, propertyIndirect, paths);
    execute_command_buffer();
    return true;
}

void instancemesh::Dispatch(int kernel, std::int64_t groups) { mCmd.DispatchCompute(mShader, kernel, static_cast<int>(groups)); }

// Rounds up, so a last, partly filled group still runs: with groups of G threads, 1 to G changes
// take one group and G + 1 take two. A count of zero records nothing.
void instancemesh::DispatchUpload(int kernel, int count) {
    if (count > 0) Dispatch(kernel, (count + kThreadGroupX - 1) / kThreadGroupX);
}

void instancemesh::build_instancemesh_update_command_buffer(int delta_count, int hierarchy_delta_count, int indirect_id_delta_count,
                                                            int pose_delta_count, int property_delta_count,
                                                            int property_indirect_id_delta_count, int paths_delta_count) {
    // Does not go through DispatchUpload, since it must cover at least maxMeshTypes threads even
    // without changes. In a forced pass with empty queues it is the one dispatch recorded.
    Dispatch(mKernels.updateKernalID, (std::max(delta_count, maxMeshTypes) + kThreadGroupX - 1) / kThreadGroupX);
    DispatchUpload(mKernels.UpdatePropertyBuffersKernel, property_delta_count);
    DispatchUpload(mKernels.IndirectIDUpdateKernel, indirect_id_delta_count);
    DispatchUpload(mKernels.IndirectPropertyIDUpdateKernel, property_indirect_id_delta_count);
    DispatchUpload(mKernels.updateHierarchyKernel, hierarchy_delta_count);
    DispatchUpload(mKernels.UpdateGroupBindPosesBufferKernel, pose_delta_count);
    DispatchUpload(mKernels.UpdatePathsBufferKernel, paths_delta_count);
}

// The indirect draws take their arguments from argsBuffer on the GPU, so the compute work is
// submitted before they are issued.
void instancemesh::computeshader_RunDrawComputeTask() {
    build_instancemesh_compute_command_buffer();
    execute_command_buffer();
    DrawIndirect();
}

// Records the draw pass. The shader gets the exact live counts, while the dispatches use the
// padded ones, which divide by the thread group size without remainder.
void instancemesh::build_instancemesh_compute_command_buffer() {
    const int n = mDeltas->IndirectBufferInstanceCount();
    const int np = mPropertyDeltas->IndirectBufferInstanceCount();
    const int N = Padded(n);
    const int NP = Padded(np);
    // One flag governs both the motion and the bone matrix dispatch, so the two run together or
    // not at all.
    const bool skeletons = mSkeletons.NumSkeletonInstances() > 0;
    mCmd.SetComputeIntParam(mShader, "instanceCount", n);
    mCmd.SetComputeIntParam(mShader, "PROPERTY_COUNT", np);
    // Calls the recorder at once between the two sample marks, which is why the lambdas passed in
    // may capture locals by reference.
    const auto labelled = [this](const char* label, auto&& record) {
        mCmd.BeginSample(label);
        record();
        mCmd.EndSample(label);
    };
    // Without a live property record every thread of the simulation would stand idle.
    if (np > 0)
        labelled("PropertySimulation", [&] { Dispatch(mKernels.PropertySimulationKernel, NP / kThreadGroupX); });
    if (skeletons) labelled("MotionKernel", [&] { Dispatch(mKernels.motionKernalID, N / kThreadGroupX); });
    labelled("Obj2World", [&] {
        // Goes from the roots downwards, so parents are handled before their children. An instance
        // needs a parent one depth above it, so the first empty depth ends the loop: counts of
        // 100, 20 and 0 give two dispatches.
        for (int depth = 0; depth < mHierarchy->MaxDepth(); ++depth) {
            const int count = mHierarchy->NumInstancesAtDepth(depth);
            if (count == 0) break;
            mCmd.SetComputeIntParam(mShader, "object2WorldDepth", depth);
            Dispatch(mKernels.calcObjectToWorldKernel, (count + kThreadGroupX - 1) / kThreadGroupX);
        }
    });
    labelled("SelectRenderInstances", [&] { Dispatch(mKernels.SelectRenderedInstancesKernel, N / kThreadGroupX); });
    labelled("csum", [&] {
        // These five steps have fixed group counts, independent of the number of instances, and
        // run between selection and preparation.
        Dispatch(mKernels.csum1KernalID, 4);
        Dispatch(mKernels.csum2KernalID, 1);
        Dispatch(mKernels.csum3KernalID, 1);
        Dispatch(mKernels.csum4KernalID, 1);
        Dispatch(mKernels.csum5KernalID, 4);
    });
    labelled("PrepareRenderInstances", [&] { Dispatch(mKernels.PrepareRenderedInstancesKernel, N / kThreadGroupX); });
    if (skeletons) labelled("CalcBoneMats", [&] { Dispatch(mKernels.CalculateBoneMatricesKernel, N / kThreadGroupX); });
}

// Tests the whole LOD set and not just the group itself, because instances registered under one
// member may be drawn with the mesh of another. The low 16 bits of each entry hold a group id; 0
// marks an empty level, as ids start at 1.
bool instancemesh::ShouldRender(std::uint16_t groupID) const {
    const auto block = static_cast<std::size_t>(groupLODIndex(groupID));
    for (std::size_t i = 0; i < static_cast<std::size_t>(NumLODLevels); ++i) {
        const auto h = static_cast<std::uint16_t>(mGroupLOD[block + i] & 0xFFFF);
        if (h != 0 && mDeltas->NumInstancesForGroup(h) > 0) return true;
    }
    return false;
}

// All types share one argument buffer and differ in the byte offset of their block. The number of
// instances drawn is read there by the GPU; ShouldRender only skips types whose LOD set has no
// instances at all.
void instancemesh::DrawIndirect() {
    const auto args = Buffer("argsBuffer");
    for (const auto& type : mOrder) {
        const std::uint16_t g = type->groupID();
        if (!ShouldRender(g)) continue;
        engine::Graphics::DrawMeshInstancedIndirect(type->shared_mesh(), 0, type->mData().InstancedMaterial, type->bounds(), args,
                                                   type->mData().argsByteOffset(), type->castShadows(), type->receiveShadows(), 0,
                                                   nullptr, engine::LightProbeUsage::BlendProbes);
    }
}

}  // namespace GPUInstance
