/*
 * Queues bind poses as fixed-size runs of floats in one flat list and hands them to a command
 * buffer in slices. AddPose appends a run and remembers where it starts; RemovePose uses that
 * position to blank a run that is still queued, and both write through WriteEntry.
 * UpdateComputeBuffer moves _delta_offset one slice forward per call and, with the last slice,
 * empties the list and the position map together, since the positions mean nothing without the
 * list.
 */
#include "gpu_instancing/GroupBindPosesDeltaBuffer.h"

#include <algorithm>

#include "gpu_instancing/Errors.h"
#include "gpu_instancing/GpuRecords.h"

namespace GPUInstance {

namespace {
// Truncating a stored group float gives the id back: group 7 is written as 7.1, a cancelled entry
// as 0.1, which truncates to 0, the id AddPose refuses.
constexpr float kGroupFraction = 0.1f;
}  // namespace

GroupBindPosesDeltaBuffer::GroupBindPosesDeltaBuffer(const int& DeltaBufferCount, const int& float_stride, const int& NumSkeletonBones)
    : _delta_buffer(DeltaBufferCount * float_stride),
      mMaxDeltaPoses(DeltaBufferCount),
      mNumSkeletonBones(NumSkeletonBones),
      mDeltaStride(float_stride) {}

void GroupBindPosesDeltaBuffer::AddPose(std::int32_t group_id, std::span<const engine::Matrix4x4> bind_pose) {
    // The four checks come before the first change, so a refused pose leaves the queue and both
    // lookups as they were.
    if (group_id == 0) throw Error("Error, input NULL ID for add pose");
    if (static_cast<int>(bind_pose.size()) > mNumSkeletonBones) throw Error("Error, input bind pose has too many bones");
    if (group_id > kMaxGroupID) throw Error("Error, group id too big");
    if (_current_poses.contains(group_id)) throw Error("Error, tried to add the same group id twice");
    _current_poses.insert(group_id);
    // A float index, not an entry number: with a stride of 33 the second entry starts at 33.
    const int at = _delta_buffer.Count();
    _group_id_to_delta_index[group_id] = at;
    for (int i = 0; i < mDeltaStride; ++i) _delta_buffer.Add(0.0f);
    WriteEntry(at, static_cast<float>(group_id) + kGroupFraction, bind_pose, true);
}

void GroupBindPosesDeltaBuffer::RemovePose(std::int32_t group_id) {
    if (_current_poses.erase(group_id) == 0) throw Error("Error, failed to remove pose!");
    const auto queued = _group_id_to_delta_index.find(group_id);
    if (queued == _group_id_to_delta_index.end()) return;
    WriteEntry(queued->second, kGroupFraction, {}, false);
    _group_id_to_delta_index.erase(queued);
}

// Fills each bone slot whatever the pose's length, so a cancelled entry keeps nothing of its old
// matrices. The stride must hold the group float plus all bones, or the last bones run into the
// next entry.
void GroupBindPosesDeltaBuffer::WriteEntry(int at, float group, std::span<const engine::Matrix4x4> pose, bool padWithIdentity) {
    _delta_buffer[at] = group;
    const GPUInstanceBoneMatrix4x4 identity = GPUInstanceBoneMatrix4x4(engine::Matrix4x4::identity());
    const GPUInstanceBoneMatrix4x4 zero{};
    for (int b = 0; b < mNumSkeletonBones; ++b) {
        const GPUInstanceBoneMatrix4x4 bone = b < static_cast<int>(pose.size()) ? GPUInstanceBoneMatrix4x4(pose[static_cast<std::size_t>(b)])
                                              : padWithIdentity                  ? identity
                                                                                 : zero;
        for (int i = 0; i < GPUInstanceBoneMatrix4x4::kFloatStride; ++i)
            _delta_buffer[at + 1 + b * GPUInstanceBoneMatrix4x4::kFloatStride + i] = bone.m[static_cast<std::size_t>(i)];
    }
}

int GroupBindPosesDeltaBuffer::CurrentDeltaCount() const {
    if (mDeltaStride <= 0) return 0;  // disposed
    if (_delta_buffer.Count() % mDeltaStride != 0) throw Error("Error, bind pose delta buffer corrupted");
    // With a maximum of 4 and 10 queued entries, successive uploads start at entries 0, 4 and 8
    // and return 4, 4 and 2.
    return std::min(mMaxDeltaPoses, _delta_buffer.Count() / mDeltaStride - _delta_offset);
}

int GroupBindPosesDeltaBuffer::UpdateComputeBuffer(const std::shared_ptr<engine::ComputeBuffer>& cBuffer, engine::CommandBuffer& cmd) {
    if (mDeltaStride <= 0) return 0;  // disposed
    if (_delta_buffer.Count() % mDeltaStride != 0) throw Error("Error, bind pose buffer corrupted");
    const int n = CurrentDeltaCount();
    if (n <= 0) return 0;
    cmd.SetComputeBufferData(cBuffer, std::span<const float>(_delta_buffer.Array()), mDeltaStride * _delta_offset, 0, n * mDeltaStride);
    if (_delta_buffer.Count() / mDeltaStride - _delta_offset > mMaxDeltaPoses) {
        _delta_offset += mMaxDeltaPoses;
    } else {
        _delta_offset = 0;
        _delta_buffer.SetCount(0);
        _group_id_to_delta_index.clear();
    }
    return n;
}

void GroupBindPosesDeltaBuffer::Dispose() {
    _delta_buffer = {};
    _current_poses.clear();
    _group_id_to_delta_index.clear();
    // A zero stride makes later count and upload calls return 0 before they divide by it.
    mDeltaStride = 0;
    mMaxDeltaPoses = 0;
    mNumSkeletonBones = 0;
    _delta_offset = 0;
}

}  // namespace GPUInstance
