/*
 * Maintains a dense array of live ids, a map from id to slot, and a queue of slot writes that
 * repeats the same changes on the GPU copy. Adding appends at the live count and removing fills
 * the hole from the end; both stamp the slot with the batch number and the place of its queued
 * record. The stamp is how a later change in that batch finds the record to rewrite. After the
 * last slice empties the queue, changes must arrive with a new batch number, or old stamps would
 * point at records that are gone.
 */
#include "gpu_instancing/InstanceMeshIndirectIDBuffer.h"

#include <algorithm>
#include <span>

namespace GPUInstance {

InstanceMeshIndirectIDBuffer::InstanceMeshIndirectIDBuffer(int InitialMaxInstanceCount, int MaxDeltaCount)
    : _indirect_id_buffer(InitialMaxInstanceCount),
      _indirect_id_map(InitialMaxInstanceCount),
      _delta_buffer(MaxDeltaCount),
      mMaxDeltaCount(MaxDeltaCount) {}

bool InstanceMeshIndirectIDBuffer::IsLive(std::int32_t id) const {
    return id > 0 && id < _indirect_id_map.Capacity() && _indirect_id_map[id]._init;
}

void InstanceMeshIndirectIDBuffer::ReserveMap(std::int32_t id) {
    if (id >= _indirect_id_map.Capacity()) _indirect_id_map.Resize(2 * id + 1);
}

void InstanceMeshIndirectIDBuffer::TryAddInstanceID(const std::int32_t& id, const std::int64_t& frame) {
    if (id <= 0) throw Error("Error, trying to add invalid id from indirect id");
    if (frame <= 0) throw Error("Error, invalid frame used for add indirect id");
    ReserveMap(id);
    IndirectIDIndex& entry = _indirect_id_map[id];
    if (!entry._init) {
        const int k = _indirect_id_buffer.Count();
        if (k < _indirect_id_buffer.Capacity()) {
            const IndirectIDData& spare = _indirect_id_buffer[k];
            if (spare.Initialized()) throw Error("Error, trying to overwrite existing value in add indirect id");
            // The slot just past the live count was vacated in this batch, so a record for it is
            // already queued and is taken over. With ids 7 and 8 live from before, removing 8 and
            // adding 9 in one batch leaves a single record, {9, 1}.
            if (spare._frame == frame) {
                const int record = spare._delta_index;
                _indirect_id_buffer.Add({frame, id, record});
                _delta_buffer[record] = {id, k};
                entry = {k, true};
                return;
            }
        }
        // The record's place is the queue's count before the next line appends it, so these two
        // lines must keep their order.
        _indirect_id_buffer.Add({frame, id, _delta_buffer.Count()});
        _delta_buffer.Add({id, k});
        entry = {k, true};
        return;
    }
    const int k = entry._index;
    const IndirectIDData& slot = _indirect_id_buffer[k];
    if (slot.instance_id != id) throw Error("Error, incorrect id found in indirectID add id");
    if (slot._frame != frame) return;
    IndirectIDDelta& record = _delta_buffer[slot._delta_index];
    if (record.indirect_index != k) throw Error("Error, overwritten index should be equal in try add instance id indirect id");
    record = {id, k};
}

void InstanceMeshIndirectIDBuffer::RemoveInstanceID(const std::int32_t& id, const std::int64_t& frame) {
    if (frame <= 0) throw Error("Error, invalid frame used for remove indirect id");
    if (id <= 0) throw Error("Error, trying to remove invalid id from indirect id");
    ReserveMap(id);
    if (_indirect_id_buffer.Count() <= 0) throw Error("Error, indirect id buffer count corrupted");
    if (!_indirect_id_map[id]._init) throw Error("Error, index is not initialized for remove instance id indirect id");
    const int k = _indirect_id_map[id]._index;
    const int last = _indirect_id_buffer.Count() - 1;
    if (!_indirect_id_buffer[k].Initialized()) throw Error("Error, expected input indirect instance id to exists for deletion!");
    if (_indirect_id_buffer[k].instance_id != id) throw Error("Error, incorrect id found in indirectID remove id");

    // With 4, 5, 6 in slots 0 to 2, removing 5 puts 6 in slot 1, empties slot 2 and queues {6, 1}
    // and {0, 2}. If id is itself last, moved equals id and both steps hit one slot, so the
    // clearing writes must come second: the map entry ends zeroed and the slot's single record
    // ends as {0, last}.
    const std::int32_t moved = _indirect_id_buffer[last].instance_id;
    _indirect_id_buffer[k].instance_id = moved;
    _indirect_id_buffer[last].instance_id = 0;
    _indirect_id_buffer.SetCount(last);
    _indirect_id_map[moved] = {k, true};
    _indirect_id_map[id] = {};
    Queue({moved, k}, frame);
    Queue({0, last}, frame);
}

void InstanceMeshIndirectIDBuffer::Queue(const IndirectIDDelta& record, const std::int64_t& frame) {
    IndirectIDData& slot = _indirect_id_buffer[record.indirect_index];
    if (slot._frame == frame) {
        IndirectIDDelta& queued = _delta_buffer[slot._delta_index];
        if (queued.indirect_index != record.indirect_index) throw Error("Error, corrupted delta index in remove instance id indirect id");
        queued = record;
        return;
    }
    slot._frame = frame;
    slot._delta_index = _delta_buffer.Add(record);
}

int InstanceMeshIndirectIDBuffer::CurrentDeltaCount() const {
    return std::min(mMaxDeltaCount, _delta_buffer.Count() - _delta_offset);
}

int InstanceMeshIndirectIDBuffer::UpdateComputeBuffer(const std::shared_ptr<engine::ComputeBuffer>& buffer, engine::CommandBuffer& cmd) {
    const int n = CurrentDeltaCount();
    if (n <= 0) return 0;
    cmd.SetComputeBufferData(buffer, std::span<const IndirectIDDelta>(_delta_buffer.Array()), _delta_offset, 0, n);
    // With a limit of 100 and 250 records queued, calls return 100, 100, 50 and then 0. Exactly
    // 100 remaining records end the drain here, since the comparison is strict.
    if (_delta_buffer.Count() - _delta_offset > mMaxDeltaCount) {
        _delta_offset += mMaxDeltaCount;
    } else {
        _delta_buffer.SetCount(0);
        _delta_offset = 0;
    }
    return n;
}

void InstanceMeshIndirectIDBuffer::Dispose() {
    _indirect_id_buffer = {};
    _indirect_id_map = {};
    _delta_buffer = {};
    _delta_offset = 0;
}

}  // namespace GPUInstance
