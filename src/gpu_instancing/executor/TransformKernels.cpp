// The draw pass's matrices: object-to-world depth by depth, and the skinned groups' bone matrices.
#include <cstdint>
#include <optional>

#include "engine/math/Matrix4x4.h"
#include "gpu_instancing/GpuRecords.h"
#include "gpu_instancing/InstancePacking.h"
#include "gpu_instancing/executor/InstanceMeshProgram.h"
#include "gpu_instancing/executor/KernelTables.h"
#include "gpu_instancing/executor/Kernels.h"

namespace GPUInstance::executor {

using engine::Matrix4x4;
using Matrix = GPUInstanceBoneMatrix4x4;

namespace {

// What one object-to-world dispatch works on. `lists` holds one run of `perDepth` ids per depth,
// and `depth` picks the run this dispatch handles.
struct ObjectToWorldTables {
    Table<instance_data> transforms;
    Table<std::int32_t> lists;
    Table<Matrix> matrices;
    std::int64_t depth, perDepth;
};

// Gives nullopt when one of the three buffers is not bound, and CalcObjectToWorld then writes
// nothing.
std::optional<ObjectToWorldTables> ResolveObjectToWorld(const KernelContext& k) {
    const auto transforms = Bound<instance_data>(k, "transformBuffer");
    const auto lists = Bound<std::int32_t>(k, "hierarchyDepthBuffer");
    const auto matrices = Bound<Matrix>(k, "object2WorldBuffer");
    if (!transforms || !lists || !matrices) return std::nullopt;
    return ObjectToWorldTables{*transforms, *lists, *matrices, Count(k, "object2WorldDepth"), Count(k, "HIERARCHY_BUFFER_LEN")};
}

}  // namespace

void CalcObjectToWorld(const KernelContext& k) {
    auto& resolved = ResolvedPerDispatch<ResolveObjectToWorld>(k);
    if (!resolved) return;
    auto& [transforms, lists, matrices, depth, perDepth] = *resolved;
    ForEachThread(k, perDepth, [&](std::int64_t i) {
        // With 1000 slots per depth, slot 5 of depth 2 is entry 2005. An id of 0 marks an empty
        // slot, which is skipped.
        const std::int32_t id = lists.Get(depth * perDepth + i);
        if (id <= 0 || !transforms.Has(id)) return;
        const instance_data r = transforms.Get(id);
        // This local matrix stays the world matrix for depth 0 and for a record without a usable
        // parent.
        Matrix4x4 world = Matrix4x4::TRS(r.position, r.rotation, r.scale);
        // The parent's matrix is final: its depth ran before this one.
        if (depth > 0 && r.parentID > 0 && transforms.Has(r.parentID))
            world = static_cast<Matrix4x4>(matrices.Get(ObjectToWorldIndex(r.parentID))) * world;
        matrices.Set(ObjectToWorldIndex(id), Matrix(world));
        // The whole inverse is rewritten here, including the float in which
        // SelectRenderedInstances leaves its chosen group. Culling therefore has to run after this
        // kernel, or its choice would be lost.
        matrices.Set(WorldToObjectIndex(id), Matrix(world.inverse()));
    });
}

// Reads the world matrices CalcObjectToWorld leaves, so the bones' depths must be done first.
void CalculateBoneMatrices(const KernelContext& k) {
    const auto transforms = Bound<instance_data>(k, "transformBuffer");
    const auto matrices = Bound<Matrix>(k, "object2WorldBuffer");
    const auto live = Bound<std::int32_t>(k, "indirectInstanceIDBuffer");
    const auto poses = Bound<Matrix>(k, "groupBindPosesBuffer");
    auto bones = Bound<Matrix>(k, "boneMatricesBuffer");
    if (!transforms || !matrices || !live || !poses || !bones) return;
    const std::int64_t perSkeleton = Count(k, "SKELETON_BONE_COUNT");
    ForEachThread(k, Count(k, "instanceCount"), [&](std::int64_t i) {
        const std::int32_t id = live->Get(i);
        if (id <= 0 || !transforms->Has(id)) return;
        const instance_data r = transforms->Get(id);
        const std::int64_t bone = InstancePacking::BoneIndex(r.data2), group = InstancePacking::BoneType(r.data2);
        // A skeletonID below the bone count would put the target index below zero, and a bone at
        // or past it would land in the next skeleton's range.
        if (!IsBone(r.data1) || r.skeletonID < perSkeleton || perSkeleton == 0 || bone >= perSkeleton || group < 1) return;
        // Skeleton s's bones from s - B, group g's bind pose from (g - 1) x B.
        const Matrix4x4 pose = static_cast<Matrix4x4>(poses->Get((group - 1) * perSkeleton + bone));
        // With 32 bones, skeletonID 64, bone 5 and group 3, pose 69 is read and bone matrix 37
        // written. The bind pose applies first, then the bone's world matrix.
        bones->Set(r.skeletonID - perSkeleton + bone, Matrix(static_cast<Matrix4x4>(matrices->Get(ObjectToWorldIndex(id))) * pose));
    });
}

}  // namespace GPUInstance::executor
