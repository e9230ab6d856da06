#pragma once
// The engine's path table: allocates path ids, packs each changed path into one fixed-size float
// record and queues the records for upload into "pathsBuffer" in batches of at most MaxDeltaCount.
// A path changed several times within one batch sends only its last state: its queued record is
// rewritten in place, also when the path was deleted and its id drawn again in the same batch.
//
// A record is PathFloatStride() = PathCount x 5 + 4 floats: the flags + 0.1, the raw completion
// time, the averaging weight, the point count + 0.1, then for each of PathCount points x, y, z,
// time and packed up direction. Points from the path's Length on are (0, 0, 0) with time 1 and up
// (0, 1, 0). Point arrays are passed with a start index (point k is entry start_index + k); an
// empty time array gives time 0 and an empty up array up (0, 1, 0).
//
// Uploads are recorded into the engine's command buffer: the ids of a batch into "pathsDeltaIDBuffer"
// and its records into "pathsDeltaBuffer", both from element 0.
//
// Thread: no lock of its own; the front end calls it under its lock, and the upload runs in the
// engine's frame under the same lock.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/gpu/ComputeBuffer.h"
#include "engine/math/Vector3.h"
#include "engine/render/CommandBuffer.h"
#include "gpu_instancing/InstanceIDGenerator.h"
#include "gpu_instancing/Path.h"
#include "gpu_instancing/SimpleList.h"

namespace GPUInstance {

class InstanceMeshPropertyPaths {
public:
    enum PathArgs : int { Flags = 0, CompletionTime = 1, AvgWeight = 2, Length = 3, NumPathArgs = 4 };
    static constexpr int kPathPointFloatStride = 5;
    static constexpr std::int64_t kInitialFrameCount = 1;
    static constexpr std::int32_t kMaxPathID = 100000000;

    // Where a path's record waits: the batch it was queued in (0 = never) and its place.
    struct DeltaIndex {
        std::int64_t _frame = 0;
        std::int32_t _index = 0;
        bool Initialized() const { return _frame > 0; }
    };

    using Points = std::span<const engine::Vector3>;
    using Times = std::span<const float>;

    // PathCount from 2 to 64.
    InstanceMeshPropertyPaths(int pathCount, int maxDeltaCount);

    int PathFloatStride() const { return mPathCount * kPathPointFloatStride + NumPathArgs; }
    int PathCount() const { return mPathCount; }
    int MaxDeltaCount() const { return mMaxDeltaCount; }
    int NumPathAllocated() const { return mNumPathAllocated; }
    const InstanceIDGenerator& PathIDs() const { return mPathIDs; }

    // A new id whose first update queues a record.
    std::int32_t AllocateNewPathID();
    // Draws an id into p.path_id and queues its record. Times and ups are required unless the
    // path is a constant-motion path.
    void AllocateNewPath(Path& p, Points path, Times path_t, Points path_up, int start_index);
    // Queues the record of an allocated path.
    void UpdatePath(const Path& p, Points path, Times path_t, Points path_up, int start_index);
    // Queues a record whose points all lie at the origin, releases the id and clears p.path_id.
    void DeletePath(Path& p);

    // Records the next upload would send.
    int CurrentDeltaCount() const;
    // Records the upload of the next batch (at most MaxDeltaCount records) into `cmd` and returns
    // its size. The batch counter moves on only once the queue is drained, so a frame calls this
    // until it returns 0.
    int UpdateComputeBuffers(const std::shared_ptr<engine::ComputeBuffer>& bufferDelta,
                             const std::shared_ptr<engine::ComputeBuffer>& bufferDeltaIds, engine::CommandBuffer& cmd);

    void Dispose();

private:
    void RequireTimesAndUps(const Path& p, Times path_t, Points path_up) const;
    void RequireAllocatedRange(const Path& p) const;
    void QueueRecord(const Path& p, Points path, Times path_t, Points path_up, int start_index, bool requireExisting);
    void WriteRecord(float* record, const Path& p, Points path, Times path_t, Points path_up, int start_index) const;
    void ReserveIndex(std::int32_t id);
    DeltaIndex IndexOf(std::int32_t id) const;

    InstanceIDGenerator mPathIDs;
    SimpleList<float> mDeltaBuffer;
    SimpleList<std::int32_t> mPathIDDeltaBuffer;
    SimpleList<DeltaIndex> mPathDeltaIndices;  // by path id, over its whole storage
    std::int64_t mFrameCount = kInitialFrameCount;
    std::vector<engine::Vector3> kNullPath;
    int mPathCount = 0;
    int mMaxDeltaCount = 0;
    int mDeltaOffset = 0;
    int mNumPathAllocated = 0;
};

}  // namespace GPUInstance
