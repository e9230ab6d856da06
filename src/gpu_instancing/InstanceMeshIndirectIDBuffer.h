#pragma once
// The dense list of live ids that the GPU keeps as a compacted id list, and the upload records
// that keep the GPU copy equal to it. Slots 0 .. InstanceCount() - 1 hold distinct live ids; a
// removal moves the last id into the freed slot, so the list stays dense at the price of two
// upload records. Every slot gets at most one upload record per batch: a slot that changes again
// in the batch rewrites its queued record, also a slot past the live count, which keeps the
// batch and place of its last record for that purpose.
//
// The batch numbers come from the owning delta queue, which drains this list in the same upload
// loop as its own records; no change may come between the partial uploads of one drain.
//
// Ownership: owns its lists. Thread: no lock; the engine's caller serialises.
#include <cstdint>
#include <memory>

#include "engine/gpu/ComputeBuffer.h"
#include "engine/render/CommandBuffer.h"
#include "gpu_instancing/GpuRecords.h"
#include "gpu_instancing/SimpleList.h"

namespace GPUInstance {

class InstanceMeshIndirectIDBuffer {
public:
    // One slot of the live list: the id it holds (0: empty) and where its last upload record went.
    struct IndirectIDData {
        std::int64_t _frame = 0;
        std::int32_t instance_id = 0;
        std::int32_t _delta_index = 0;
        bool Initialized() const { return instance_id != 0; }
    };
    // The slot of a live id; a zeroed entry is an id that is not live.
    struct IndirectIDIndex {
        std::int32_t _index = 0;
        bool _init = false;
    };

    InstanceMeshIndirectIDBuffer(int InitialMaxInstanceCount, int MaxDeltaCount);

    // Makes the id live (a live id only refreshes its slot's record) in batch `frame`.
    void TryAddInstanceID(const std::int32_t& id, const std::int64_t& frame);
    void RemoveInstanceID(const std::int32_t& id, const std::int64_t& frame);
    bool IsLive(std::int32_t id) const;

    // Records the write of the next slice of upload records into `buffer` from element 0 and
    // returns its size; 0 when nothing waits.
    int UpdateComputeBuffer(const std::shared_ptr<engine::ComputeBuffer>& buffer, engine::CommandBuffer& cmd);
    int CurrentDeltaCount() const;
    int InstanceCount() const { return _indirect_id_buffer.Count(); }
    int MaxDeltaCount() const { return mMaxDeltaCount; }
    // The live list; its first InstanceCount() slots are the live ids.
    const SimpleList<IndirectIDData>& LiveList() const { return _indirect_id_buffer; }

    void Dispose();

private:
    void ReserveMap(std::int32_t id);
    // Queues `record` for its slot, rewriting the slot's record of this batch when it has one.
    void Queue(const IndirectIDDelta& record, const std::int64_t& frame);

    SimpleList<IndirectIDData> _indirect_id_buffer;
    SimpleList<IndirectIDIndex> _indirect_id_map;  // by id, over its whole storage
    SimpleList<IndirectIDDelta> _delta_buffer;
    int _delta_offset = 0;
    int mMaxDeltaCount = 0;
};

}  // namespace GPUInstance
