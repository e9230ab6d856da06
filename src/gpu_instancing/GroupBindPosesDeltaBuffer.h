#pragma once
// The queue of the bind poses of skinned groups on their way into "groupBindPosesDeltaBuffer".
// An entry is DeltaStride floats: the group id + 0.1, then NumSkeletonBones row-major 4x4
// matrices, the bones past the given pose as identities. Removing a group whose entry still
// waits cancels the entry in place (0.1 and zeros), so the GPU skips it; a pose already uploaded
// stays in the GPU table until the group's next pose overwrites it. At most MaxDeltaPoses
// entries go up per upload call; the group map is kept until the queue is drained.
//
// Ownership: owns its lists. Thread: no lock; the engine's caller serialises, and no change may
// come between the partial uploads of one drain.
#include <cstdint>
#include <memory>
#include <span>
#include <unordered_map>
#include <unordered_set>

#include "engine/gpu/ComputeBuffer.h"
#include "engine/math/Matrix4x4.h"
#include "engine/render/CommandBuffer.h"
#include "gpu_instancing/SimpleList.h"

namespace GPUInstance {

class GroupBindPosesDeltaBuffer {
public:
    static constexpr std::int32_t kMaxGroupID = 65534;

    GroupBindPosesDeltaBuffer(const int& DeltaBufferCount, const int& float_stride, const int& NumSkeletonBones);

    void AddPose(std::int32_t group_id, std::span<const engine::Matrix4x4> bind_pose);
    void RemovePose(std::int32_t group_id);

    // Records the write of the next slice of entries into `cBuffer` from element 0 and returns
    // how many entries it holds.
    int UpdateComputeBuffer(const std::shared_ptr<engine::ComputeBuffer>& cBuffer, engine::CommandBuffer& cmd);
    int CurrentDeltaCount() const;
    int MaxDeltaPoses() const { return mMaxDeltaPoses; }
    int NumSkeletonBones() const { return mNumSkeletonBones; }
    int DeltaStride() const { return mDeltaStride; }

    void Dispose();

private:
    // Writes the group float and the bones of one entry at float `at`.
    void WriteEntry(int at, float group, std::span<const engine::Matrix4x4> pose, bool padWithIdentity);

    SimpleList<float> _delta_buffer;
    std::unordered_set<std::int32_t> _current_poses;
    std::unordered_map<std::int32_t, std::int32_t> _group_id_to_delta_index;
    int mMaxDeltaPoses = 0;
    int mNumSkeletonBones = 0;
    int mDeltaStride = 0;
    int _delta_offset = 0;
};

}  // namespace GPUInstance
