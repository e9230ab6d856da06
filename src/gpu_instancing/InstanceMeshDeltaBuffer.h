#pragma once
// The queue of one kind of delta record between the CPU and its GPU table. Changes of one id
// within a batch merge into one record (the newest values, the union of the flags); an upload
// call hands at most MaxDeltaCount records to the command buffer, and once the queue is drained
// a new batch begins, so no later change merges into an uploaded record. The queue keeps the
// live-id list of its kind (IndirectIDBuffer) in step with every change.
//
// A counting queue keeps the number of live ids of each group: an id counts in its group from
// the change that makes it live until its deletion, and a live id's change that carries GroupID
// with another group moves it there. Deleting an id that is not live is refused before anything
// is queued or counted; every other check also comes before the change it guards.
//
// Ownership: owns its lists. Thread: no lock; the engine's caller serialises, and no change may
// come between the partial uploads of one drain.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/gpu/ComputeBuffer.h"
#include "engine/render/CommandBuffer.h"
#include "gpu_instancing/DirtyFlags.h"
#include "gpu_instancing/Errors.h"
#include "gpu_instancing/GpuRecords.h"
#include "gpu_instancing/InstanceMeshIndirectIDBuffer.h"
#include "gpu_instancing/SimpleList.h"

namespace GPUInstance {

template <InstanceMeshDelta T>
class InstanceMeshDeltaBuffer {
public:
    static constexpr std::int64_t kInitialFrameCount = 1;
    static constexpr std::int32_t kMaxIds = 100'000'000;

    // Where an id's record waits: the batch it was queued in (0 = never) and its slot.
    struct DeltaIndex {
        std::int64_t _frame = 0;
        std::int32_t _index = 0;
    };

    InstanceMeshDeltaBuffer(int InitialMaxInstanceCount, int MaxDeltaCount, int MaxMeshTypes, bool TrackGroupCounts)
        : _delta_buffer(MaxDeltaCount),
          _instance_delta_indices(MaxDeltaCount),
          _track_group_counts(TrackGroupCounts),
          mMaxDeltaCount(MaxDeltaCount),
          mMaxInstanceID(InitialMaxInstanceCount),
          mIndirectIDBuffer(InitialMaxInstanceCount, MaxDeltaCount) {
        if (TrackGroupCounts) {
            _group_instance_count.assign(static_cast<std::size_t>(MaxMeshTypes), 0);
            mLiveGroup.assign(static_cast<std::size_t>(_instance_delta_indices.Capacity()), 0);
        }
    }

    // Queues a change of delta.GetID(), or its deletion (its record should carry All and zeros).
    void UpdateInstance(const T& delta, const bool& instance_deleted, const std::uint16_t& deleted_instance_group_id) {
        const std::int32_t id = delta.GetID();
        if (id <= 0) throw Error("Error, tried to update with invalid id! All instances must have a non NULL positive id.");
        if (id > kMaxIds) throw Error("Delta Buffer size too large! 100 million is too many");
        const bool live = mIndirectIDBuffer.IsLive(id);
        if (instance_deleted) {
            if (_track_group_counts && deleted_instance_group_id == 0) throw Error("Error, type to be deleted is null!");
            if (!live) throw Error("Error, index is not initialized for remove instance id indirect id");
        } else if (_track_group_counts && delta.GetGroupID() >= _group_instance_count.size() && Regroups(delta, live, id)) {
            throw Error("Error, group id outside the counted groups");
        }
        Reserve(id);
        mMaxInstanceID = std::max(mMaxInstanceID, id);

        DeltaIndex& index = _instance_delta_indices[id];
        if (index._frame == _frame_count) {
            T& queued = _delta_buffer[index._index];
            const std::int32_t oldFlags = queued.DirtyFlags;
            queued = delta;
            queued.DirtyFlags = delta.DirtyFlags | oldFlags;
        } else {
            index = {_frame_count, _delta_buffer.Add(delta)};
        }

        if (_track_group_counts) Count(delta, instance_deleted, live, id);
        if (instance_deleted) {
            mIndirectIDBuffer.RemoveInstanceID(id, _frame_count);
        } else {
            mIndirectIDBuffer.TryAddInstanceID(id, _frame_count);
        }
    }

    // Records the write of the next slice (at most MaxDeltaCount records) into `buffer` from
    // element 0 and returns its size. Once the queue is drained the batch number moves on, so a
    // frame calls this until it returns 0.
    int UpdateComputeBuffer(const std::shared_ptr<engine::ComputeBuffer>& buffer, engine::CommandBuffer& cmd) {
        const int n = std::max(CurrentDeltaCount(), 0);
        if (n > 0) {
            cmd.SetComputeBufferData(buffer, std::span<const T>(_delta_buffer.Array()), _delta_offset, 0, n);
            if (_delta_buffer.Count() - _delta_offset > mMaxDeltaCount) {
                _delta_offset += mMaxDeltaCount;
                return n;
            }
            _delta_buffer.SetCount(0);
            _delta_offset = 0;
        }
        ++_frame_count;
        return n;
    }
    int UpdateIndirectIDComputeBuffer(const std::shared_ptr<engine::ComputeBuffer>& buffer, engine::CommandBuffer& cmd) {
        return mIndirectIDBuffer.UpdateComputeBuffer(buffer, cmd);
    }

    int CurrentDeltaCount() const { return std::min(_delta_buffer.Count() - _delta_offset, mMaxDeltaCount); }
    int CurrentIndirectIDDeltaCount() const { return mIndirectIDBuffer.CurrentDeltaCount(); }
    int IndirectBufferInstanceCount() const { return mIndirectIDBuffer.InstanceCount(); }
    int MaxDeltaCount() const { return mMaxDeltaCount; }
    int MaxInstanceID() const { return mMaxInstanceID; }
    std::int64_t FrameCount() const { return _frame_count; }
    // Ids the id index has room for before it grows.
    int IndexLength() const { return _instance_delta_indices.Capacity(); }
    const InstanceMeshIndirectIDBuffer& IndirectIDBuffer() const { return mIndirectIDBuffer; }

    // Live ids of the group; only a counting queue keeps them.
    std::uint32_t NumInstancesForGroup(std::uint16_t groupID) const {
        if (!_track_group_counts) throw Error("Error, this delta buffer does not count instances per group");
        return _group_instance_count.at(groupID);
    }

    void Dispose() {
        mIndirectIDBuffer.Dispose();
        _delta_buffer = {};
        _instance_delta_indices = {};
        _group_instance_count.clear();
        mLiveGroup.clear();
        _frame_count = kInitialFrameCount;
        _delta_offset = 0;
        _track_group_counts = false;
    }

private:
    // Whether the change puts the id into delta's group.
    bool Regroups(const T& delta, bool live, std::int32_t id) const {
        return !live || ((delta.DirtyFlags & DirtyFlag::GroupID) != 0 && mLiveGroup[static_cast<std::size_t>(id)] != delta.GetGroupID());
    }
    void Reserve(std::int32_t id) {
        if (id < _instance_delta_indices.Capacity()) return;
        _instance_delta_indices.Resize(2 * id);
        if (_track_group_counts) mLiveGroup.resize(static_cast<std::size_t>(2 * id), 0);
    }
    void Count(const T& delta, bool deleted, bool live, std::int32_t id) {
        std::uint16_t& group = mLiveGroup[static_cast<std::size_t>(id)];
        if (deleted) {
            --_group_instance_count[group];
            group = 0;
        } else if (Regroups(delta, live, id)) {
            if (live) --_group_instance_count[group];
            group = delta.GetGroupID();
            ++_group_instance_count[group];
        }
    }

    SimpleList<T> _delta_buffer;
    SimpleList<DeltaIndex> _instance_delta_indices;  // by id, over its whole storage
    std::vector<std::uint32_t> _group_instance_count;
    std::vector<std::uint16_t> mLiveGroup;  // by id: the group a live id counts in
    bool _track_group_counts = false;
    std::int64_t _frame_count = kInitialFrameCount;
    int _delta_offset = 0;
    int mMaxDeltaCount = 0;
    std::int32_t mMaxInstanceID = 0;
    InstanceMeshIndirectIDBuffer mIndirectIDBuffer;
};

}  // namespace GPUInstance
