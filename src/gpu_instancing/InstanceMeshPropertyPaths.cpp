/*
 * Packs paths into fixed-size float records and queues them beside a parallel list of their ids,
 * where entry i of the id list owns the floats from i times the stride. A per-id index remembers
 * the batch and entry in which an id was last queued, so a second change in a batch overwrites its
 * record. Allocating with data, updating and deleting all go through QueueRecord; reserving a bare
 * id queues nothing. The upload sends matching slices of both lists and moves the batch number on
 * once nothing waits.
 */
#include "gpu_instancing/InstanceMeshPropertyPaths.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "gpu_instancing/Errors.h"
#include "gpu_instancing/Pathing.h"

namespace GPUInstance {
namespace {

// Stands in wherever a point has no up vector of its own, including the padding behind a path's
// end.
const float kUpPacked = Pathing::PackDirection({0, 1, 0});

// Every entry a record reads must lie in its array, checked before anything is queued.
void RequireEntries(std::size_t size, int start_index, int points, const char* array) {
    if (points <= 0) return;
    // The sign test must come first, because a negative start would wrap to a huge value in the
    // cast. With 10 entries and 3 points, start 7 passes and start 8 is refused (11 > 10).
    if (start_index < 0 || static_cast<std::size_t>(start_index) + static_cast<std::size_t>(points) > size)
        throw std::out_of_range(std::string("path table: ").append(array).append(" holds too few points"));
}

}  // namespace

InstanceMeshPropertyPaths::InstanceMeshPropertyPaths(int pathCount, int maxDeltaCount) {
    if (pathCount < 2 || pathCount > 64)
        throw Error("Error invalid path size specified. Path must be between 2 and 64 points!");
    mPathCount = pathCount;
    mMaxDeltaCount = maxDeltaCount;
    // Holds pathCount zero points, as many as a record can read, so a deletion passes
    // QueueRecord's range check whatever the length of the path.
    kNullPath.assign(static_cast<std::size_t>(pathCount), engine::Vector3{});
}

std::int32_t InstanceMeshPropertyPaths::AllocateNewPathID() {
    const std::int32_t id = mPathIDs.GetNewID();
    ++mNumPathAllocated;
    // The index entry must exist before it is read below. The maximum batch number set there
    // matches no running batch, so the id's first update appends a record.
    ReserveIndex(id);
    // A record queued in this batch (the id's previous path was deleted in it) keeps its place,
    // so the next update rewrites it instead of sending two records of one path.
    if (DeltaIndex& index = mPathDeltaIndices[id]; index._frame != mFrameCount)
        index = {std::numeric_limits<std::int64_t>::max(), id - 1};
    return id;
}

void InstanceMeshPropertyPaths::AllocateNewPath(Path& p, Points path, Times path_t, Points path_up, int start_index) {
    RequireTimesAndUps(p, path_t, path_up);
    p.path_id = mPathIDs.GetNewID();
    // A fresh id may have no index entry yet, so the existence check is switched off here.
    QueueRecord(p, path, path_t, path_up, start_index, false);
    ++mNumPathAllocated;
}

void InstanceMeshPropertyPaths::UpdatePath(const Path& p, Points path, Times path_t, Points path_up, int start_index) {
    RequireTimesAndUps(p, path_t, path_up);
    RequireAllocatedRange(p);
    QueueRecord(p, path, path_t, path_up, start_index, true);
}

void InstanceMeshPropertyPaths::DeletePath(Path& p) {
    RequireAllocatedRange(p);
    // Queued before the id is released, since QueueRecord refuses an id that is not in use. The
    // record keeps p's flags and length, but its positions are all zero.
    QueueRecord(p, kNullPath, {}, {}, 0, true);
    mPathIDs.ReleaseID(p.path_id);
    --mNumPathAllocated;
    p.path_id = 0;
}

int InstanceMeshPropertyPaths::CurrentDeltaCount() const {
    return std::min(mMaxDeltaCount, mPathIDDeltaBuffer.Count() - mDeltaOffset);
}

int InstanceMeshPropertyPaths::UpdateComputeBuffers(const std::shared_ptr<engine::ComputeBuffer>& bufferDelta,
                                                     const std::shared_ptr<engine::ComputeBuffer>& bufferDeltaIds,
                                                     engine::CommandBuffer& cmd) {
    const int stride = PathFloatStride();
    const int queued = mPathIDDeltaBuffer.Count();
    if (mDeltaBuffer.Count() != queued * stride || mDeltaBuffer.Count() % stride != 0)
        throw Error("Error, path update buffer corrupted!");
    const int n = CurrentDeltaCount();
    if (n <= 0) {
        ++mFrameCount;
        return 0;
    }
    cmd.SetComputeBufferData(bufferDeltaIds, std::span<const std::int32_t>(mPathIDDeltaBuffer.Array()), mDeltaOffset, 0, n);
    // Offsets and counts are in records for the ids but in floats here: were the stride 14, record
    // 3 would start at float 42.
    cmd.SetComputeBufferData(bufferDelta, std::span<const float>(mDeltaBuffer.Array()), mDeltaOffset * stride, 0, n * stride);
    if (queued - mDeltaOffset > mMaxDeltaCount) {
        mDeltaOffset += mMaxDeltaCount;
        return n;
    }
    mDeltaBuffer.Clear();
    mPathIDDeltaBuffer.Clear();
    mDeltaOffset = 0;
    // The stamps of the uploaded records must stop matching, or the next change of such an id
    // would be written to an entry that the cleared lists no longer hold.
    ++mFrameCount;
    return n;
}

void InstanceMeshPropertyPaths::Dispose() {
    mPathIDs = InstanceIDGenerator();
    mDeltaBuffer = {};
    mPathIDDeltaBuffer = {};
    mPathDeltaIndices = {};
    kNullPath.clear();
    mPathCount = 0;
    mMaxDeltaCount = 0;
    mDeltaOffset = 0;
}

void InstanceMeshPropertyPaths::RequireTimesAndUps(const Path& p, Times path_t, Points path_up) const {
    // Where the arrays may be left out, WriteRecord fills in time 0 and the packed up direction.
    if (!p.use_constants() && (path_t.empty() || path_up.empty())) throw Error("Error, required parameters path_up and path_t");
}

void InstanceMeshPropertyPaths::RequireAllocatedRange(const Path& p) const {
    // Checks bounds only; a released id within them passes here and is refused later by
    // QueueRecord.
    if (p.path_id <= 0 || p.path_id > mPathIDs.MaxAllocatedID()) throw Error("Error, input an invalid path id");
}

void InstanceMeshPropertyPaths::QueueRecord(const Path& p, Points path, Times path_t, Points path_up, int start_index,
                                            bool requireExisting) {
    const std::int32_t id = p.path_id;
    if (id < 1) throw Error("Error, tried to update with invalid id! All paths must have a non NULL positive id.");
    if (requireExisting && (!IndexOf(id).Initialized() || !mPathIDs.IsInUse(id)))
        throw Error("Error, input path id does not exist!");
    // Only entries that fit the record are read, so a path of 10 points in a table of 8 needs just
    // 8 entries from start_index.
    const int points = std::min(p.Length(), mPathCount);
    RequireEntries(path.size(), start_index, points, "path");
    if (!path_t.empty()) RequireEntries(path_t.size(), start_index, points, "path_t");
    if (!path_up.empty()) RequireEntries(path_up.size(), start_index, points, "path_up");
    // Growing the index may move its storage, so this comes before the reference to the entry is
    // taken.
    ReserveIndex(id);

    const int stride = PathFloatStride();
    DeltaIndex& index = mPathDeltaIndices[id];
    if (index._frame != mFrameCount) {
        index = {mFrameCount, mPathIDDeltaBuffer.Count()};
        mPathIDDeltaBuffer.Add(id);
        const int at = mDeltaBuffer.Count();
        // The whole record is appended before its address is taken, as each Add may move the
        // list's storage.
        for (int i = 0; i < stride; ++i) mDeltaBuffer.Add(0.0f);
        WriteRecord(&mDeltaBuffer[at], p, path, path_t, path_up, start_index);
        return;
    }
    if (mPathIDDeltaBuffer[index._index] != id) throw Error("Error, ids misaligned in path delta buffer");
    WriteRecord(&mDeltaBuffer[index._index * stride], p, path, path_t, path_up, start_index);
}

void InstanceMeshPropertyPaths::WriteRecord(float* record, const Path& p, Points path, Times path_t, Points path_up,
                                            int start_index) const {
    record[Flags] = p.Flags2Float();
    record[CompletionTime] = p.RawPathCompletionTime();
    record[AvgWeight] = p.AvgWeight;
    record[Length] = p.LengthFloat();
    const int length = p.Length();
    // Every point of the record is written, so rewriting a queued record with a shorter path
    // leaves no old points behind. For length 3 in a table of 5, points 0 to 2 come from the
    // arrays and points 3 and 4 get position 0, time 1 and the default up.
    for (int k = 0; k < mPathCount; ++k) {
        float* point = record + NumPathArgs + k * kPathPointFloatStride;
        if (k < length) {
            const auto entry = static_cast<std::size_t>(start_index + k);
            const engine::Vector3& at = path[entry];
            point[0] = at.x;
            point[1] = at.y;
            point[2] = at.z;
            point[3] = path_t.empty() ? 0.0f : path_t[entry];
            point[4] = path_up.empty() ? kUpPacked : Pathing::PackDirection(path_up[entry]);
        } else {
            point[0] = point[1] = point[2] = 0.0f;
            point[3] = 1.0f;
            point[4] = kUpPacked;
        }
    }
}

void InstanceMeshPropertyPaths::ReserveIndex(std::int32_t id) {
    if (id > kMaxPathID) throw Error("Delta Buffer size too large! 100 million is too many");
    // Ids start at 1, so twice the id always leaves room for it: id 8 at capacity 8 asks for 16.
    if (id >= mPathDeltaIndices.Capacity()) mPathDeltaIndices.Resize(2 * id);
}

InstanceMeshPropertyPaths::DeltaIndex InstanceMeshPropertyPaths::IndexOf(std::int32_t id) const {
    // An id beyond the index reads as a blank entry, so looking one up never grows the storage.
    return id < mPathDeltaIndices.Capacity() ? mPathDeltaIndices[id] : DeltaIndex{};
}

}  // namespace GPUInstance
