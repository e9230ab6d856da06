// Growth of the instance mesh engine's GPU tables: each table that must hold more is copied into
// a resize buffer, replaced by a larger zero-filled one and copied back, at once, outside the
// asynchronous queue. A table that would pass the storage-block limit is refused before anything
// changes, on every device: a GPU binds no more of a storage block than the limit, so the
// kernels would silently see a truncated table.
#include <algorithm>
#include <string>

#include "engine/render/Graphics.h"
#include "gpu_instancing/Errors.h"
#include "gpu_instancing/engine/InstanceMesh.h"

namespace GPUInstance {
namespace {

// Up to this size next doubles; above it, next adds this amount.
constexpr std::int64_t kDoublingLimit = 500'000;
// The bytes one storage block binds on the OpenGL device (the driver's GL_MAX_SHADER_STORAGE_BLOCK_SIZE).
constexpr std::int64_t kStorageBlockLimit = 134'217'728;

// Puts "Resize" before the last six characters, so "transformBuffer" becomes
// "transformResizeBuffer". The table name must end in "Buffer"; this is not checked here.
std::string ResizeName(std::string_view table) {
    std::string name(table);
    name.insert(name.size() - std::string_view("Buffer").size(), "Resize");
    return name;
}

// The copy dispatches divide the old size by the thread group size, so a remainder would leave the
// last elements uncopied.
void RequireWholeGroups(std::int64_t oldCount, std::int64_t newCount) {
    if (oldCount % kThreadGroupX != 0 || newCount % kThreadGroupX != 0)
        throw Error("Error, GPU table sizes must be multiples of the thread group size");
}

}  // namespace

// Rounds the sum down to whole groups and then adds one group, so the result is always above the
// sum. For 1,000 that is the first multiple of the group size above 2,000, for 600,000 the first
// above 1,100,000; 0 gives a single group.
std::int64_t instancemesh::next(std::int64_t n) {
    return (std::min(n, kDoublingLimit) + n) / kThreadGroupX * kThreadGroupX + kThreadGroupX;
}

// tables and newCounts are read in pairs, and groups is derived from the old size, for the copy
// out and the copy back alike. MakeBuffer rebinds the new tables to the kernels only, so callers
// must rebind any table that materials read too.
void instancemesh::Grow(std::span<const std::string_view> tables, std::span<const std::int64_t> newCounts, int copyFrom,
                        int copyTo, std::int64_t groups) {
    // All sizes are checked before the first table is touched, so a refusal leaves the whole set
    // as it was. Exactly 134,217,728 bytes still pass: at a stride of 64 that is 2,097,152
    // elements, and one more is refused.
    for (std::size_t i = 0; i < tables.size(); ++i) {
        const std::int64_t bytes = newCounts[i] * Buffer(tables[i])->stride();
        if (bytes > kStorageBlockLimit)
            throw Error(std::string("Error, the GPU table ").append(tables[i]).append(" would hold ").append(std::to_string(bytes))
                            .append(" bytes, past the storage-block limit of 134,217,728 bytes"));
    }
    mCmd.SetAsyncCompute(false);
    std::vector<BufferPtr> resize;
    for (const std::string_view table : tables) {
        const BufferPtr old = Buffer(table);
        auto saved = std::make_shared<engine::ComputeBuffer>(old->count(), old->stride(), old->type());
        const std::string name = ResizeName(table);
        mBuffers[name] = saved;
        Bind(name, saved);
        resize.push_back(saved);
    }
    Dispatch(copyFrom, groups);
    // The copy out must be submitted before MakeBuffer replaces the tables, or there would be
    // nothing left to copy back.
    engine::Graphics::ExecuteCommandBuffer(mCmd);
    mCmd.Clear();
    for (std::size_t i = 0; i < tables.size(); ++i) MakeBuffer(tables[i], newCounts[i]);
    Dispatch(copyTo, groups);
    engine::Graphics::ExecuteCommandBuffer(mCmd);
    mCmd.Clear();
    // Restores the asynchronous mark, which the rest of the frame relies on.
    mCmd.SetAsyncCompute(true);
    for (const std::string_view table : tables) {
        const auto saved = mBuffers.find(ResizeName(table));
        saved->second->Release();
        mBuffers.erase(saved);
    }
}

// Runs each frame before the uploads. Tables already large enough are left alone, so a frame
// without new highest ids normally changes nothing.
void instancemesh::try_resize_compute_buffers() {
    RequireInitialized();
    const std::int64_t B = mNumSkeletonBones;
    // Group g's bind poses start at (g - 1) x B, skeleton s's bones at s - B, path p's record at
    // p - 1: each table must reach the block of the highest id handed out.
    const std::int64_t poses = std::int64_t{mGroupIDs->MaxAllocatedID()} * B;
    // With 32 bones and highest group 5, that group's poses fill entries 128 to 159, so the table
    // needs 160 entries; a smaller one grows to next(160).
    if (const auto table = Buffer("groupBindPosesBuffer"); table->count() < poses) {
        const std::int64_t count = next(poses);
        RequireWholeGroups(table->count(), count);
        const std::string_view names[] = {"groupBindPosesBuffer"};
        const std::int64_t counts[] = {count};
        Grow(names, counts, mKernels.CopyFromBindPoseBufferKernel, mKernels.CopyToBindPoseBufferKernel, table->count() / kThreadGroupX);
    }
    const std::int64_t bones = mSkeletons.MaxGeneratedID();
    if (const auto table = Buffer("boneMatricesBuffer"); table->count() < bones) {
        // Computed in skeletons and then multiplied by the bone count, so the table ends on a
        // whole skeleton.
        const std::int64_t count = next(bones / B) * B;
        RequireWholeGroups(table->count(), count);
        const std::string_view names[] = {"boneMatricesBuffer"};
        const std::int64_t counts[] = {count};
        Grow(names, counts, mKernels.CopyFromSkeletonBufferKernel, mKernels.CopyToSkeletonBufferKernel, table->count() / kThreadGroupX);
        // Skinned materials hold their own binding to this table and would otherwise keep pointing
        // at the replaced one.
        BindToMaterials(kMaterialSkinnedBuffer, true);
    }
    // Instance ids index the table directly, so id 1,000 needs 1,001 entries; hence <= here and
    // for the properties, where the other tables compare a required size with <.
    if (Buffer("transformBuffer")->count() <= mHighestInstanceID) GrowInstances(next(mHighestInstanceID));
    GrowHierarchy();
    if (Buffer("propertyBuffer")->count() <= mHighestPropertyID) GrowProperties(next(mHighestPropertyID));
    const std::int64_t stride = mPaths->PathFloatStride();
    const std::int64_t pathFloats = std::int64_t{mPaths->PathIDs().MaxAllocatedID()} * stride;
    if (const auto table = Buffer("pathsBuffer"); table->count() < pathFloats) {
        const std::int64_t count = next(mPaths->PathIDs().MaxAllocatedID()) * stride;
        RequireWholeGroups(table->count(), count);
        const std::string_view names[] = {"pathsBuffer"};
        const std::int64_t counts[] = {count};
        Grow(names, counts, mKernels.CopyFromPathsBufferKernel, mKernels.CopyToPathsBufferKernel, table->count() / kThreadGroupX);
    }
}

// The four tables grow together because one kernel pair copies them all with a single group count.
// That count is right only while their sizes agree, with object2WorldBuffer holding two elements
// per instance.
void instancemesh::GrowInstances(std::int64_t n) {
    const std::int64_t old = Buffer("transformBuffer")->count();
    if (Buffer("object2WorldBuffer")->count() != 2 * old || Buffer("instanceIDBuffer")->count() != old ||
        Buffer("indirectInstanceIDBuffer")->count() != old)
        throw Error("Error, the instance tables disagree in size");
    RequireWholeGroups(old, n);
    const std::string_view names[] = {"transformBuffer", "object2WorldBuffer", "instanceIDBuffer", "indirectInstanceIDBuffer"};
    const std::int64_t counts[] = {n, 2 * n, n, n};
    Grow(names, counts, mKernels.CopyFromInstanceBuffersKernel, mKernels.CopyToInstanceBuffersKernel, old / kThreadGroupX);
    for (const std::string_view name : {"instanceIDBuffer", "transformBuffer", "object2WorldBuffer"}) BindToMaterials(name, false);
}

// The target size comes from the hierarchy map and not from a highest id. Every depth has an equal
// share: with 12 depths, going from 128 to 256 entries each takes the table from 1,536 to 3,072.
void instancemesh::GrowHierarchy() {
    const auto table = Buffer("hierarchyDepthBuffer");
    const int depths = mHierarchy->MaxDepth();
    if (table->count() % depths != 0) throw Error("Error, the hierarchy table does not divide by its depths");
    const std::int64_t oldPerDepth = table->count() / depths;
    const std::int64_t newPerDepth = mHierarchy->MaxInstancesPerDepth();
    if (oldPerDepth == newPerDepth) return;
    RequireWholeGroups(oldPerDepth, newPerDepth);
    // Both shares are recorded ahead of Grow, so they go out with its first submission.
    mCmd.SetComputeIntParam(mShader, "hierarchyOldResizeInstanceCountPerDepth", static_cast<int>(oldPerDepth));
    mCmd.SetComputeIntParam(mShader, "hierarchyNewResizeInstanceCountPerDepth", static_cast<int>(newPerDepth));
    const std::string_view names[] = {"hierarchyDepthBuffer"};
    const std::int64_t counts[] = {newPerDepth * depths};
    // The group count covers the old share of one depth, not the whole table.
    Grow(names, counts, mKernels.CopyFromHierarchyBufferKernel, mKernels.CopyToHierarchyBufferKernel, oldPerDepth / kThreadGroupX);
}

// Both property tables grow in step because they share a kernel pair; only propertyBuffer is
// rebound to the materials afterwards.
void instancemesh::GrowProperties(std::int64_t n) {
    const std::int64_t old = Buffer("propertyBuffer")->count();
    if (Buffer("indirectPropertyIDBuffer")->count() != old) throw Error("Error, the property tables disagree in size");
    RequireWholeGroups(old, n);
    const std::string_view names[] = {"propertyBuffer", "indirectPropertyIDBuffer"};
    const std::int64_t counts[] = {n, n};
    Grow(names, counts, mKernels.CopyFromPropertyBuffersKernel, mKernels.CopyToPropertyBuffersKernel, old / kThreadGroupX);
    BindToMaterials("propertyBuffer", false);
}

}  // namespace GPUInstance
