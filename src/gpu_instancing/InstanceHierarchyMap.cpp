/*
 * Keeps a forest of instances as one dense list of ids per depth, and queues each changed list
 * slot as a delta for the GPU. SetParent checks a move completely, shifts the instance between
 * depth lists, updates the child lists of both parents and then pulls the descendants along;
 * Delete first detaches the children through SetParent. Append and Remove are where list slots
 * change, and both report to Record. Three links must agree at all times: an instance's record
 * names its slot, a slot names its pending delta, and a delta names its slot. UpdateComputeBuffer
 * sends deltas from the front of the queue and repairs those links for the rest.
 */
#include "gpu_instancing/InstanceHierarchyMap.h"

#include <algorithm>

#include "gpu_instancing/DirtyFlags.h"
#include "gpu_instancing/SimpleListExtension.h"

namespace GPUInstance {

namespace {
constexpr const char* kCorrupted = "Error, corrupted instance hierarchy index data";
constexpr const char* kTooDeep = "Error, encountered invalid depth for child in instance hierarchy";
// Lists whose storage is no larger go back to the pool when emptied.
constexpr int kPooledListCapacity = 15;
std::size_t At(int i) { return static_cast<std::size_t>(i); }
}  // namespace

// The set wins when it exists, because AddChild empties the plain list on switching to it.
int ChildList::Count() const {
    if (children_set) return static_cast<int>(children_set->size());
    return children ? children->Count() : 0;
}

// Returns a copy, so callers may change the child list while they loop over the result.
std::vector<std::int32_t> ChildList::Walk() const {
    if (children_set) return {children_set->begin(), children_set->end()};
    std::vector<std::int32_t> out;
    if (children)
        for (int i = 0; i < children->Count(); ++i) out.push_back((*children)[i]);
    return out;
}

// Back to front, for loops that detach each child as they go.
std::vector<std::int32_t> ChildList::DeletionSafeWalk() const {
    auto out = Walk();
    std::reverse(out.begin(), out.end());
    return out;
}

InstanceHierarchyMap::InstanceHierarchyMap(int kInitialMaxInstanceCount, int maxDeltaCount, int maxDepth, int thread_group_count)
    : mMaxDepth(maxDepth), mMaxDeltaCount(maxDeltaCount), mThreadGroupCount(thread_group_count),
      mMaxInstancesPerDepth(kInitialMaxInstanceCount), mDeltaBuffer(maxDeltaCount) {
    // The test for a positive group count comes first because the remainders divide by it. With
    // groups of 64, a count of 1024 passes and 1000 is refused.
    if (thread_group_count <= 0 || kInitialMaxInstanceCount % thread_group_count != 0 || maxDeltaCount % thread_group_count != 0)
        throw Error("Error, hierarchy instance counts should be divisible by thread group count");
    mMap.resize(At(kInitialMaxInstanceCount));
    mIndexData.resize(At(maxDepth) * At(kInitialMaxInstanceCount));
    mDepthCount.assign(At(maxDepth), 0);
    mChildArray.resize(At(kInitialMaxInstanceCount));
    mArrayPool = std::make_unique<AsynchPool<SimpleList<std::int32_t>>>(kInitialMaxInstanceCount);
}

// One row per depth in a flat array: with 1000 slots per depth, depth 2 slot 5 is element 2005.
// The row width is mMaxInstancesPerDepth, so a change of capacity moves the slots of every depth
// but 0.
index_data& InstanceHierarchyMap::Slot(int depth, int slot) { return mIndexData[At(depth) * At(mMaxInstancesPerDepth) + At(slot)]; }

// The span covers the whole row, including the empty slots behind the depth's count. It dangles
// once try_resize replaces the array.
std::span<const index_data> InstanceHierarchyMap::DepthList(int depth) const {
    if (depth < 0 || depth >= mMaxDepth) throw std::out_of_range("InstanceHierarchyMap: no such depth");
    return std::span<const index_data>(mIndexData).subspan(At(depth) * At(mMaxInstancesPerDepth), At(mMaxInstancesPerDepth));
}

// Repeating the current parent is ignored here, whereas the overload below throws on it. The range
// test guards the lookup, since a new id may lie beyond the capacity until try_resize has run.
void InstanceHierarchyMap::SetParent(const instance_delta& data) {
    if ((data.DirtyFlags & DirtyFlag::ParentID) == 0) return;
    if (data.id > 0 && data.id < mMaxInstancesPerDepth) {
        const auto& current = mMap[At(data.id)];
        if (current.initialized && current.parent == data.parentID) return;
    }
    SetParent(data.id, data.parentID);
}

void InstanceHierarchyMap::SetParent(std::int32_t x, std::int32_t p) {
    if (x <= 0) throw Error("Error, invalid child id used!");
    if (p < -1) throw Error("Error, invalid new parent id used");
    // Must precede every lookup of x. Room is made for the child only; a parent id beyond the
    // resulting capacity is refused.
    try_resize(x);
    if (x >= mMaxInstancesPerDepth || p >= mMaxInstancesPerDepth) throw Error("Error, input hierarchy id is too big.");
    const hierarchy_data old = mMap[At(x)];
    if (old.initialized && p == old.parent) throw Error("Error, tried to change the parent to the same parent. wHy ThOuGh?");
    int newDepth = 0;
    if (IsParent(p)) {
        if (!mMap[At(p)].initialized)
            throw Error("Error, tried to parent a child to an unitialized parent! Make sure the parent instance exists before attaching to it!");
        newDepth = mMap[At(p)].depth + 1;
    }
    // Last point of refusal before the lists are edited.
    CheckReparent(x, p, newDepth);

    int slot = old.index_map_id;
    // Moving between two parents on the same depth keeps the slot, so only the CPU-side links
    // change and no delta is queued.
    const bool depthChanges = newDepth != old.depth;
    if (depthChanges && old.initialized && mDepthCount[At(old.depth)] > 0) Remove(x, old.depth, old.index_map_id);
    if (depthChanges || !old.initialized) slot = Append(x, newDepth);
    if (IsParent(old.parent)) RemoveChild(old.parent, x);
    if (IsParent(p)) AddChild(p, x);
    mMap[At(x)] = {p, slot, newDepth, true};
    // Runs after x has settled, as the descendants' depths follow from its new one.
    if (depthChanges) MoveChildren(x, newDepth);
}

// Everything that can refuse a re-parenting once the parent is known, so that a refusal changes
// nothing: the depth of x itself, a cycle, and the depth its deepest descendant would reach.
void InstanceHierarchyMap::CheckReparent(std::int32_t x, std::int32_t p, int newDepth) const {
    if (newDepth >= mMaxDepth) throw Error("Error, tried to set a parent child relationship that exceeds maximum allowed hierarchy depth!");
    // Walks from the new parent up to its root. With 3 under 2 under 1, putting 1 under 3 visits
    // 3, 2, 1 and is refused; p equal to x fails on the first step. The walk ends because each
    // earlier link passed this same test.
    for (std::int32_t a = p; IsParent(a); a = mMap[At(a)].parent) {
        if (a == x) throw Error("Error, tried to parent an instance to itself or to one of its descendants!");
    }
    // With a maximum depth of 4 and x going to depth 2, one level of descendants reaches depth 3
    // and fits; two levels would reach 4 and are refused.
    if (mChildArray[At(x)].Count() > 0 && newDepth + SubtreeHeight(x, 0) >= mMaxDepth) throw Error(kTooDeep);
}

// Levels below x on its longest downward chain.
int InstanceHierarchyMap::SubtreeHeight(std::int32_t x, int level) const {
    // Bounds the recursion should the child links ever form a loop.
    if (level > mMaxDepth) throw Error(kTooDeep);
    int height = 0;
    for (std::int32_t child : mChildArray[At(x)].Walk()) height = std::max(height, 1 + SubtreeHeight(child, level + 1));
    return height;
}

// Takes the first free slot, keeping slots 0 to count - 1 filled without gaps. The row cannot
// overflow: an instance holds one slot, and ids run from 1 to capacity - 1. The caller must store
// the returned slot in mMap.
int InstanceHierarchyMap::Append(std::int32_t x, int depth) {
    const int slot = mDepthCount[At(depth)];
    auto& target = Slot(depth, slot);
    if (target.instance_id > 0) throw Error(kCorrupted);
    target.instance_id = x;
    Record(depth, slot);
    ++mDepthCount[At(depth)];
    return slot;
}

// Fills the gap with the last entry. Removing 5 from 5, 8, 9 leaves 9, 8 and an empty third slot,
// points the record of 9 at slot 0 and records slots 0 and 2. Removing the last entry records one
// slot. The record of x is left for the caller to overwrite.
void InstanceHierarchyMap::Remove(std::int32_t x, int depth, int slot) {
    const int last = mDepthCount[At(depth)] - 1;
    if (last < 0 || Slot(depth, slot).instance_id != x || Slot(depth, last).instance_id <= 0) throw Error(kCorrupted);
    if (slot > last) throw Error("Error, corrupted instance hierarchy index data len");
    if (slot != last) {
        const std::int32_t moved = Slot(depth, last).instance_id;
        Slot(depth, slot).instance_id = moved;
        mMap[At(moved)].index_map_id = slot;
        Record(depth, slot);
    }
    Slot(depth, last).instance_id = 0;
    Record(depth, last);
    --mDepthCount[At(depth)];
}

// Queues at most one delta per slot. If one is already waiting, its id is patched in place, so
// only the slot's latest content is uploaded however often it changed.
void InstanceHierarchyMap::Record(int depth, int slot) {
    auto& target = Slot(depth, slot);
    if (target.in_delta_buffer) {
        auto& delta = mDeltaBuffer[target.delta_buffer_index];
        if (delta.dirty == 0) throw Error("Error, hierarchy delta should be initialized.");
        if (delta.index != slot || delta.depth != depth) throw Error("Error, tried to overwrite a different delta index in hierachy delta buffer");
        delta.instance_id = target.instance_id;
        return;
    }
    target.delta_buffer_index = mDeltaBuffer.Add({slot, depth, target.instance_id, 1});
    target.in_delta_buffer = true;
}

void InstanceHierarchyMap::MoveChildren(std::int32_t x, int depth) {
    if (mChildArray[At(x)].Count() == 0) return;
    const int childDepth = depth + 1;
    if (childDepth >= mMaxDepth) throw Error(kTooDeep);
    for (std::int32_t c : mChildArray[At(x)].Walk()) {
        if (!IsParent(c)) throw Error("Error, child instance id for depth update is corrupted!");
        // Read afresh for each child: siblings share a depth list, so removing one may have moved
        // a later one to another slot.
        const hierarchy_data old = mMap[At(c)];
        if (old.depth == childDepth) throw Error("Error, invalid update for children depth. The depth should be different");
        if (!old.initialized || mDepthCount[At(old.depth)] == 0) throw Error("Error, invalid update state for children depth update routine.");
        Remove(c, old.depth, old.index_map_id);
        // Parent and child lists stay as they are; only slot and depth change.
        mMap[At(c)] = {old.parent, Append(c, childDepth), childDepth, true};
        MoveChildren(c, childDepth);
    }
}

// Starts with a pooled list and switches to a set at kUseMapLookup children. The emptied list
// stays in place, since RemoveChild takes its presence as the sign that the parent has children.
// There is no switch back until the last child leaves.
void InstanceHierarchyMap::AddChild(std::int32_t parent, std::int32_t child) {
    auto& list = mChildArray[At(parent)];
    if (!list.children) list.children = mArrayPool->Get();
    if (list.children_set) {
        list.children_set->insert(child);
        return;
    }
    list.children->Add(child);
    if (list.children->Count() >= ChildList::kUseMapLookup) {
        list.children_set.emplace();
        for (int i = 0; i < list.children->Count(); ++i) list.children_set->insert((*list.children)[i]);
        list.children->Clear();
    }
}

void InstanceHierarchyMap::RemoveChild(std::int32_t parent, std::int32_t child) {
    auto& list = mChildArray[At(parent)];
    if (!list.children) throw Error("Error, tried to remove a child from a parent instance with no children in mesh instance hierarchy!");
    const bool removed = list.children_set ? list.children_set->erase(child) > 0 : SimpleListExtension::RemoveSwapReverseSearch(*list.children, child);
    if (!removed)
        throw Error(
            "Error tried to remove a child from a parent, but the parent did not have the same child instance to remove in entity hierarchy!");
    if (list.Count() > 0) return;
    // Small storage is reused through the pool; larger storage is released by the reset below, so
    // the pool does not hoard it.
    if (list.children->Capacity() <= kPooledListCapacity) {
        list.children->Clear();
        mArrayPool->Add(std::move(*list.children));
    }
    list = ChildList{};
}

void InstanceHierarchyMap::Delete(std::int32_t x) {
    if (x <= 0) throw Error("Error, invalid child id used!");
    if (x >= mMaxInstancesPerDepth) throw Error("Error, input hierarchy id is too big or doesn't exist.");
    const hierarchy_data data = mMap[At(x)];
    if (!data.initialized) throw Error("Error, tried to unparent an uninitialized instance!");
    if (mDepthCount[At(data.depth)] == 0) throw Error("Error, there should be elements in the heirarchy to delete!");
    if (mChildArray[At(x)].Count() > 0) {
        // Each child becomes a root and brings its subtree along. The copy in data stays right
        // meanwhile: the moved instances leave lists deeper than that of x, and its own list can
        // only grow at the end.
        for (std::int32_t child : mChildArray[At(x)].DeletionSafeWalk()) SetParent(child, 0);
        if (mChildArray[At(x)].Initialized()) throw Error("Error, child array should have been cleared for deleting instance in hierarchy!");
    }
    if (IsParent(data.parent)) RemoveChild(data.parent, x);
    Remove(x, data.depth, data.index_map_id);
    // Clears the initialized flag, so the id can be given to a new instance through SetParent.
    mMap[At(x)] = {};
}

void InstanceHierarchyMap::try_resize(std::int32_t id) {
    if (id > kMaxIds) throw Error("100 million entities is too many");
    if (id < mMaxInstancesPerDepth) return;
    const int group = mThreadGroupCount;
    // Doubles the id, adding at most 500,000, then rounds to a multiple of the thread group that
    // is above the id. For id 1000 and groups of 64: 2000 / 64 is 31, and 31 * 64 + 64 gives 2048.
    const int capacity = (id + std::min(id, 500'000)) / group * group + group;
    std::vector<index_data> slots(At(mMaxDepth) * At(capacity));
    // A wider row changes flat positions, so a plain resize would scramble the lists: going from
    // 1000 to 2048, depth 1 slot 3 moves from element 1003 to 2051.
    const auto moveSlot = [&](int d, int i) { slots[At(d) * At(capacity) + At(i)] = Slot(d, i); };
    for (int d = 0; d < mMaxDepth; ++d)
        for (int i = 0; i < mDepthCount[At(d)]; ++i) moveSlot(d, i);
    // A slot emptied since the last upload still owns its pending delta: without its bookkeeping a
    // later change would queue a second delta for it.
    for (int k = 0; k < mDeltaBuffer.Count(); ++k) moveSlot(mDeltaBuffer[k].depth, mDeltaBuffer[k].index);
    mIndexData = std::move(slots);
    // These two are indexed by id alone, so growing them in place keeps every entry valid.
    mMap.resize(At(capacity));
    mChildArray.resize(At(capacity));
    auto pool = std::make_unique<AsynchPool<SimpleList<std::int32_t>>>(capacity);
    while (mArrayPool->Count() > 0) pool->Add(mArrayPool->Get());
    mArrayPool = std::move(pool);
    // Set last, because Slot computes the old positions from it during the move.
    mMaxInstancesPerDepth = capacity;
}

int InstanceHierarchyMap::CurrentDeltaCount() const { return std::min(mMaxDeltaCount, mDeltaBuffer.Count()); }

int InstanceHierarchyMap::UpdateComputeBuffer(const std::shared_ptr<engine::ComputeBuffer>& buffer, engine::CommandBuffer& cmd) {
    const int n = CurrentDeltaCount();
    if (n <= 0) return 0;
    cmd.SetComputeBufferData(buffer, std::span<const hierarchy_delta>(mDeltaBuffer.Array()), 0, 0, n);
    DropUploaded(n);
    return n;
}

// Links of the sent deltas are cleared first, while those entries are still intact. The rest then
// shift to the front: with 5 queued and 2 sent, entries 2, 3, 4 become 0, 1, 2. Each slot must
// learn its delta's new index, or Record would look at another slot's delta and throw.
void InstanceHierarchyMap::DropUploaded(int uploaded) {
    ResetDirty(0, uploaded);
    const int rest = mDeltaBuffer.Count() - uploaded;
    for (int i = 0; i < rest; ++i) {
        mDeltaBuffer[i] = mDeltaBuffer[uploaded + i];
        Slot(mDeltaBuffer[i].depth, mDeltaBuffer[i].index).delta_buffer_index = i;
    }
    mDeltaBuffer.SetCount(rest);
}

// Unlinks slots from their deltas, so the next change to such a slot queues a new one.
void InstanceHierarchyMap::ResetDirty(int start_index, int stop_index) {
    for (int i = start_index; i < stop_index; ++i) {
        const auto& delta = mDeltaBuffer[i];
        if (delta.dirty == 0) throw Error("Error, hierarchy reset dirty delta should be initialized!");
        auto& slot = Slot(delta.depth, delta.index);
        slot.delta_buffer_index = 0;
        slot.in_delta_buffer = false;
    }
}

void InstanceHierarchyMap::GetChildren(std::int32_t instance_id, std::vector<std::int32_t>& children, bool recursive) const {
    GetChildren(instance_id, children, recursive, 0);
}

// Adds to the vector without clearing it, each child followed directly by its own descendants: if
// 1 has children 2 and 3, and 2 has 4, the order is 2, 4, 3. An id outside the capacity throws
// std::out_of_range from at().
void InstanceHierarchyMap::GetChildren(std::int32_t x, std::vector<std::int32_t>& children, bool recursive, int level) const {
    if (level > mMaxDepth) throw Error("Error, exceeded max depth limit on hierarchy get_children function");
    for (std::int32_t child : mChildArray.at(At(x)).Walk()) {
        children.push_back(child);
        if (recursive) GetChildren(child, children, true, level + 1);
    }
}

// Adds the nearest parent first and the root last; a root itself adds nothing.
void InstanceHierarchyMap::GetParents(std::int32_t x, std::vector<std::int32_t>& parents, bool recursive, int count) const {
    if (x <= 0 || x >= mMaxInstancesPerDepth || !mMap[At(x)].initialized) throw Error("Error, input id does not exist");
    const std::int32_t parent = mMap[At(x)].parent;
    if (!IsParent(parent)) return;
    parents.push_back(parent);
    if (!recursive) return;
    if (count > mMaxDepth) throw Error("Error, infinite loop encountered in instance hierarchy GetParents()");
    GetParents(parent, parents, true, count + 1);
}

}  // namespace GPUInstance
