// The upload pass: every kernel applies the deltas of its queue below the pass's count parameter.
#include <cstdint>
#include <vector>

#include "gpu_instancing/DirtyFlags.h"
#include "gpu_instancing/GpuRecords.h"
#include "gpu_instancing/InstanceMeshPropertyPaths.h"
#include "gpu_instancing/Truncate.h"
#include "gpu_instancing/executor/KernelTables.h"
#include "gpu_instancing/executor/Kernels.h"

namespace GPUInstance::executor {
namespace {

bool Flagged(std::int32_t flags, std::int32_t flag) { return (flags & flag) != 0; }

// Shared by the two id-list kernels. Each delta overwrites one slot with an id; in the live
// instance list an id of 0 empties the slot, because the draw kernels skip ids of 0 or less.
void ApplyIndirectIDs(const KernelContext& k, const char* list, const char* deltas, const char* countName) {
    auto ids = Bound<std::int32_t>(k, list);
    const auto changes = Bound<IndirectIDDelta>(k, deltas);
    if (!ids || !changes) return;
    ForEachThread(k, Count(k, countName), [&](std::int64_t i) {
        const IndirectIDDelta change = changes->Get(i);
        ids->Set(change.indirect_index, change.instance_id);
    });
}

// A path record's floats: PATH_COUNT points of 5 floats after the 4 header floats.
std::int64_t PathStride(const KernelContext& k) {
    // With a PATH_COUNT of 4 a record is 4 * 5 + 4 = 24 floats, so its last float is at offset 23.
    return Count(k, "PATH_COUNT") * InstanceMeshPropertyPaths::kPathPointFloatStride + InstanceMeshPropertyPaths::NumPathArgs;
}

}  // namespace

// Resets the per-group instance counts, then merges the queued deltas into the instance records.
// The reset happens even when DELTA_COUNT is 0; SelectRenderedInstances only adds to these counts,
// so without it they would grow from pass to pass and throw off the prefix sum built from them.
void UpdateBuffers(const KernelContext& k) {
    auto transforms = Bound<instance_data>(k, "transformBuffer");
    auto args = Bound<std::uint32_t>(k, "argsBuffer");
    const auto deltas = Bound<instance_delta>(k, "deltaBuffer");
    if (!transforms || !args || !deltas) return;
    // The draw pass counts each group's visible instances afresh.
    ForEachThread(k, maxMeshTypes, [&](std::int64_t g) { args->Set(g * kIndirectArgCountPerGroup + 1, 0u); });
    ForEachThread(k, Count(k, "DELTA_COUNT"), [&](std::int64_t i) {
        const instance_delta d = deltas->Get(i);
        // Record 0 stands for no instance, so a delta naming it, or an id outside the buffer, is
        // dropped.
        if (d.id <= 0 || !transforms->Has(d.id)) return;
        // Starts from the stored record so that fields whose flag is not raised keep their values:
        // a delta flagged only Position moves the instance and leaves its rotation, scale and ids
        // alone.
        instance_data r = transforms->Get(d.id);
        const std::int32_t flags = d.DirtyFlags;
        if (Flagged(flags, DirtyFlag::Position)) r.position = d.position;
        if (Flagged(flags, DirtyFlag::Rotation)) r.rotation = d.rotation;
        if (Flagged(flags, DirtyFlag::Scale)) r.scale = d.scale;
        if (Flagged(flags, DirtyFlag::GroupID)) r.groupID = d.groupID;
        if (Flagged(flags, DirtyFlag::Data1)) r.data1 = d.data1;
        if (Flagged(flags, DirtyFlag::ParentID)) r.parentID = d.parentID;
        if (Flagged(flags, DirtyFlag::propertyID)) r.propertyID = d.propertyID;
        if (Flagged(flags, DirtyFlag::SkeletonID)) r.skeletonID = d.skeletonID;
        if (Flagged(flags, DirtyFlag::data2)) r.data2 = d.data2;
        transforms->Set(d.id, r);
    });
}

// Places instance ids in the per-depth lists that CalcObjectToWorld walks. The delta buffer is
// written as well as read, since each applied record is put back with its mark cleared.
void UpdateHierarchy(const KernelContext& k) {
    auto deltas = Bound<hierarchy_delta>(k, "hierarchyDeltaBuffer");
    auto lists = Bound<std::int32_t>(k, "hierarchyDepthBuffer");
    if (!deltas || !lists) return;
    // The pass has no count of its own: a record is applied once and marked spent, so the spare
    // threads of the last group skip what earlier passes left in the buffer.
    const std::int64_t perDepth = Count(k, "HIERARCHY_BUFFER_LEN");
    ForEachThread(k, deltas->size(), [&](std::int64_t i) {
        hierarchy_delta d = deltas->Get(i);
        if (d.dirty != 1) return;
        // The index is held below `perDepth` because a larger one would spill into the next depth:
        // with 1000 slots per depth, depth 1 and index 1000 would give entry 2000, the first slot
        // of depth 2. The depth is widened before the multiplication so that the product is formed
        // in 64 bits.
        if (d.index >= 0 && d.index < perDepth && d.depth >= 0) lists->Set(std::int64_t{d.depth} * perDepth + d.index, d.instance_id);
        // A record whose index or depth was refused is marked spent too, so it is not tried again
        // in later passes.
        d.dirty = 0;
        deltas->Set(i, d);
    });
}

// Edits the live list whose first `instanceCount` entries the culling, compaction and bone kernels
// walk.
void IndirectIDUpdate(const KernelContext& k) {
    ApplyIndirectIDs(k, "indirectInstanceIDBuffer", "indirectInstanceIDDeltaBuffer", "INDIRECT_ID_DELTA_COUNT");
}

void IndirectPropertyIDUpdate(const KernelContext& k) {
    ApplyIndirectIDs(k, "indirectPropertyIDBuffer", "indirectPropertyIDDeltaBuffer", "INDIRECT_PROPERTY_ID_DELTA_COUNT");
}

// Copies whole sets of bind poses, one set per group, to the place where CalculateBoneMatrices
// looks them up.
void UpdateGroupBindPosesBuffer(const KernelContext& k) {
    auto poses = Bound<GPUInstanceBoneMatrix4x4>(k, "groupBindPosesBuffer");
    const auto deltas = Bound<float>(k, "groupBindPosesDeltaBuffer");
    if (!poses || !deltas) return;
    const std::int64_t bones = Count(k, "SKELETON_BONE_COUNT");
    // An entry is one float for the group followed by the matrices of all its bones back to back,
    // so entry i starts at i * stride.
    const std::int64_t stride = GPUInstanceBoneMatrix4x4::kFloatStride * bones + 1;
    ForEachThread(k, Count(k, "BIND_POSE_DELTA_COUNT"), [&](std::int64_t i) {
        const std::int64_t entry = i * stride;
        // The group id + 0.1; a cancelled entry names group 0.
        const std::int64_t group = TruncateToInt64(deltas->Get(entry));
        // Checking the entry's last float before the loop means a set that runs past the buffer is
        // skipped whole rather than half applied.
        if (group < 1 || !deltas->Has(entry + stride - 1)) return;
        for (std::int64_t b = 0; b < bones; ++b) {
            GPUInstanceBoneMatrix4x4 pose;
            for (std::size_t f = 0; f < pose.m.size(); ++f)
                pose.m[f] = deltas->Get(entry + 1 + b * GPUInstanceBoneMatrix4x4::kFloatStride + static_cast<std::int64_t>(f));
            // With 32 bones, bone 5 of group 3 goes to (3 - 1) * 32 + 5 = 69.
            // CalculateBoneMatrices uses the same formula, so the two must change together.
            poses->Set((group - 1) * bones + b, pose);
        }
    });
}

// Merges property deltas the way UpdateBuffers merges instance deltas: read the record, replace
// the flagged fields, write it back. Property id 0 means no record and is skipped.
void UpdatePropertyBuffers(const KernelContext& k) {
    auto records = Bound<instance_properties>(k, "propertyBuffer");
    const auto deltas = Bound<instance_properties_delta>(k, "propertyDeltaBuffer");
    if (!records || !deltas) return;
    ForEachThread(k, Count(k, "PROPERTY_DELTA_COUNT"), [&](std::int64_t i) {
        const instance_properties_delta d = deltas->Get(i);
        if (d.propertyID <= 0 || !records->Has(d.propertyID)) return;
        instance_properties r = records->Get(d.propertyID);
        const std::int32_t flags = d.DirtyFlags;
        if (Flagged(flags, DirtyFlag::props_Offset)) r.offset = d.offset;
        if (Flagged(flags, DirtyFlag::props_Tiling)) r.tiling = d.tiling;
        if (Flagged(flags, DirtyFlag::props_InstanceId)) r.instance_id = d.instance_id;
        if (Flagged(flags, DirtyFlag::props_Color)) r.color = d.color;
        if (Flagged(flags, DirtyFlag::props_InstanceTicks)) r.instanceTicks = d.instanceTicks;
        if (Flagged(flags, DirtyFlag::props_AnimationID)) r.animationID = d.animationID;
        if (Flagged(flags, DirtyFlag::props_PathID)) r.pathID = d.pathID;
        if (Flagged(flags, DirtyFlag::props_Extra)) r.extra = d.extra;
        if (Flagged(flags, DirtyFlag::props_pad2)) r.pad2 = d.pad2;
        // A new start on the path restarts the path clock kept in pad2.
        if (Flagged(flags, DirtyFlag::props_pathInstanceTicks)) {
            r.pathInstanceTicks = d.pathInstanceTicks;
            // Must stay after the pad2 assignment above: a delta that raises both flags has to end
            // with the clock at 0, not at `d.pad2`.
            r.pad2 = 0;
        }
        records->Set(d.propertyID, r);
    });
}

// Replaces whole path records. The two delta buffers run in parallel: entry i of the id buffer
// names the path whose new floats are record i of the other.
void UpdatePathsBuffer(const KernelContext& k) {
    auto paths = Bound<float>(k, "pathsBuffer");
    const auto records = Bound<float>(k, "pathsDeltaBuffer");
    const auto ids = Bound<std::int32_t>(k, "pathsDeltaIDBuffer");
    if (!paths || !records || !ids) return;
    const std::int64_t stride = PathStride(k);
    ForEachThread(k, Count(k, "PATH_DELTA_COUNT"), [&](std::int64_t i) {
        const std::int32_t id = ids->Get(i);
        // Path p's record is record p - 1.
        const std::int64_t to = (std::int64_t{id} - 1) * stride, from = i * stride;
        // With a stride of 24, id 3 in delta 1 copies floats 24 to 47 onto 48 to 71. Both last
        // floats are checked first, so a path is never left partly overwritten.
        if (id < 1 || !paths->Has(to + stride - 1) || !records->Has(from + stride - 1)) return;
        for (std::int64_t f = 0; f < stride; ++f) paths->Set(to + f, records->Get(from + f));
    });
}

}  // namespace GPUInstance::executor
