#pragma once
// Parent-child relations of instances, kept as one dense id list per depth so that the GPU can
// resolve transforms depth by depth with exactly as many threads as a depth holds. Every list
// slot that changes is recorded as one pending hierarchy_delta (a slot changed twice before an
// upload keeps one delta carrying its latest id); the owner's upload records them into its
// command buffer.
//
// Invariants: an instance x in the hierarchy sits in slot Data(x).index_map_id of depth
// Data(x).depth; each depth list is dense from slot 0; a child's depth is its parent's plus one;
// x is among its parent's children once; each slot has at most one pending delta. Every failure
// is checked before the change it guards (re-parenting refuses cycles and subtrees that would
// reach MaxDepth up front), except that the map grows for an id before the other checks.
//
// Ownership: the map owns its lists. Thread: one thread at a time (the engine's caller
// serialises); only the pool of spare child lists locks. Changing the hierarchy while a partial
// upload left deltas pending is not supported: drain first.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <unordered_set>
#include <vector>

#include "engine/gpu/ComputeBuffer.h"
#include "engine/render/CommandBuffer.h"
#include "gpu_instancing/AsynchPool.h"
#include "gpu_instancing/GpuRecords.h"
#include "gpu_instancing/SimpleList.h"

namespace GPUInstance {

struct hierarchy_data {
    std::int32_t parent = 0;  // 0 or -1: none
    std::int32_t index_map_id = 0;
    std::int32_t depth = 0;
    bool initialized = false;  // in a depth list; an all-zero record is an instance outside the hierarchy
};

struct index_data {
    std::int32_t instance_id = 0;  // 0: empty slot
    std::int32_t delta_buffer_index = 0;
    bool in_delta_buffer = false;
};

// The children of one instance: a list while there are few, a hash set from the 32nd on (kept
// from then on, also when the count drops).
struct ChildList {
    static constexpr int kUseMapLookup = 32;

    std::optional<SimpleList<std::int32_t>> children;
    std::optional<std::unordered_set<std::int32_t>> children_set;

    bool Initialized() const { return children.has_value(); }
    int Count() const;
    // The children in walk order (set members, else list slots from 0).
    std::vector<std::int32_t> Walk() const;
    // The children in an order in which each may be removed while walking (list slots from last).
    std::vector<std::int32_t> DeletionSafeWalk() const;
};

class InstanceHierarchyMap {
public:
    static constexpr std::int32_t kMaxIds = 100'000'000;

    // Both counts must be multiples of thread_group_count.
    InstanceHierarchyMap(int kInitialMaxInstanceCount, int maxDeltaCount, int maxDepth, int thread_group_count);

    // Acts only when the delta's flags carry ParentID. An instance already in the hierarchy under
    // the same parent value is left as it is (re-uploads carry every flag).
    void SetParent(const instance_delta& data);
    void SetParent(std::int32_t instance_id, std::int32_t new_parent);
    // Removes the instance; its children become roots (their subtrees move up).
    void Delete(std::int32_t instance_id);

    int NumInstancesAtDepth(int depth) const { return mDepthCount.at(static_cast<std::size_t>(depth)); }
    int MaxDepth() const { return mMaxDepth; }
    int MaxDeltaCount() const { return mMaxDeltaCount; }
    int MaxInstancesPerDepth() const { return mMaxInstancesPerDepth; }
    int NumHierarchyIndices() const { return mMaxDepth * mMaxInstancesPerDepth; }
    // Slots of depth `depth`, all MaxInstancesPerDepth of them.
    std::span<const index_data> DepthList(int depth) const;

    // Pending deltas of the next upload (at most MaxDeltaCount).
    int CurrentDeltaCount() const;
    // Records the write of the next upload's deltas into `buffer` from element 0 and returns
    // their number; their slots are no longer pending and the rest keep their order. A frame calls
    // this until it returns 0.
    int UpdateComputeBuffer(const std::shared_ptr<engine::ComputeBuffer>& buffer, engine::CommandBuffer& cmd);

    // Appended to the caller's list; recursive adds each child's descendants after it. An id
    // outside the map raises std::out_of_range.
    void GetChildren(std::int32_t instance_id, std::vector<std::int32_t>& children, bool recursive) const;
    // The parent, and when recursive its ancestors up to the root.
    void GetParents(std::int32_t instance_id, std::vector<std::int32_t>& parents, bool recursive, int count = 0) const;
    // An id outside the map raises std::out_of_range.
    const hierarchy_data& GetHierarchyData(std::int32_t instance_id) const { return mMap.at(static_cast<std::size_t>(instance_id)); }

private:
    static bool IsParent(std::int32_t id) { return id != 0 && id != -1; }
    index_data& Slot(int depth, int slot);
    void try_resize(std::int32_t required_minimum_id);
    void CheckReparent(std::int32_t x, std::int32_t p, int newDepth) const;
    int SubtreeHeight(std::int32_t x, int level) const;
    int Append(std::int32_t x, int depth);
    void Remove(std::int32_t x, int depth, int slot);
    void Record(int depth, int slot);
    void MoveChildren(std::int32_t x, int depth);
    void AddChild(std::int32_t parent, std::int32_t child);
    void RemoveChild(std::int32_t parent, std::int32_t child);
    void GetChildren(std::int32_t instance_id, std::vector<std::int32_t>& children, bool recursive, int level) const;
    void ResetDirty(int start_index, int stop_index);
    void DropUploaded(int uploaded);

    const int mMaxDepth;
    const int mMaxDeltaCount;
    const int mThreadGroupCount;
    int mMaxInstancesPerDepth;
    std::vector<hierarchy_data> mMap;
    std::vector<index_data> mIndexData;
    std::vector<int> mDepthCount;
    std::vector<ChildList> mChildArray;
    std::unique_ptr<AsynchPool<SimpleList<std::int32_t>>> mArrayPool;
    SimpleList<hierarchy_delta> mDeltaBuffer;
};

}  // namespace GPUInstance
