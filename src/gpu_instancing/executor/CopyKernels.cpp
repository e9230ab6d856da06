// Growth. Each thread moves one slot of the old count (the resize buffer's size): element i of a
// one-element table, elements 2i and 2i + 1 of the object-to-world table, slot i of every depth
// list. Copying is byte for byte, so one routine serves every element type.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "gpu_instancing/executor/KernelTables.h"
#include "gpu_instancing/executor/Kernels.h"

namespace GPUInstance::executor {
namespace {

enum class Way { FromTable, ToTable };

struct Pair {
    std::string_view table;
    std::string_view resize;
};

// Copies elements [i * per, (i + 1) * per) between the two buffers, inside both.
void CopySlot(engine::ComputeBuffer& table, engine::ComputeBuffer& resize, Way way, std::int64_t i, std::int64_t per) {
    engine::ComputeBuffer& from = way == Way::FromTable ? table : resize;
    engine::ComputeBuffer& to = way == Way::FromTable ? resize : table;
    const auto stride = static_cast<std::int64_t>(table.stride());
    const std::int64_t first = i * per * stride;
    const std::int64_t bytes = std::min<std::int64_t>(
        {per * stride, static_cast<std::int64_t>(from.bytes().size()) - first, static_cast<std::int64_t>(to.bytes().size()) - first});
    if (bytes <= 0 || resize.stride() != table.stride()) return;
    std::memcpy(to.bytes().data() + first, from.bytes().data() + first, static_cast<std::size_t>(bytes));
}

// The first pair's resize buffer gives the slot count; every other pair copies its share per slot.
template <std::size_t N>
void CopyTables(const KernelContext& k, const Pair (&pairs)[N], Way way) {
    engine::ComputeBuffer* tables[N];
    engine::ComputeBuffer* resizes[N];
    for (std::size_t p = 0; p < N; ++p) {
        tables[p] = k.Buffer(pairs[p].table);
        resizes[p] = k.Buffer(pairs[p].resize);
        if (tables[p] == nullptr || resizes[p] == nullptr) return;
    }
    const std::int64_t slots = resizes[0]->count();
    if (slots == 0) return;
    ForEachThread(k, slots, [&](std::int64_t i) {
        for (std::size_t p = 0; p < N; ++p) CopySlot(*tables[p], *resizes[p], way, i, resizes[p]->count() / slots);
    });
}

constexpr Pair kInstanceTables[] = {{"transformBuffer", "transformResizeBuffer"},
                                    {"object2WorldBuffer", "object2WorldResizeBuffer"},
                                    {"instanceIDBuffer", "instanceIDResizeBuffer"},
                                    {"indirectInstanceIDBuffer", "indirectInstanceIDResizeBuffer"}};
constexpr Pair kSkeletonTables[] = {{"boneMatricesBuffer", "boneMatricesResizeBuffer"}};
constexpr Pair kBindPoseTables[] = {{"groupBindPosesBuffer", "groupBindPosesResizeBuffer"}};
constexpr Pair kPropertyTables[] = {{"propertyBuffer", "propertyResizeBuffer"},
                                    {"indirectPropertyIDBuffer", "indirectPropertyIDResizeBuffer"}};
constexpr Pair kPathTables[] = {{"pathsBuffer", "pathsResizeBuffer"}};

// The depth lists keep their layout of HIERARCHY_DEPTH lists: slot i of depth d is element
// d x per-depth count + i, with the old count in the resize buffer and the new one in the table.
void CopyDepthLists(const KernelContext& k, Way way) {
    auto table = Bound<std::int32_t>(k, "hierarchyDepthBuffer");
    auto resize = Bound<std::int32_t>(k, "hierarchyDepthResizeBuffer");
    if (!table || !resize) return;
    const std::int64_t depths = Count(k, "HIERARCHY_DEPTH");
    const std::int64_t oldPerDepth = Count(k, "hierarchyOldResizeInstanceCountPerDepth");
    const std::int64_t newPerDepth = way == Way::ToTable ? Count(k, "hierarchyNewResizeInstanceCountPerDepth") : oldPerDepth;
    ForEachThread(k, oldPerDepth, [&](std::int64_t i) {
        for (std::int64_t d = 0; d < depths; ++d) {
            if (way == Way::FromTable) resize->Set(d * oldPerDepth + i, table->Get(d * oldPerDepth + i));
            else table->Set(d * newPerDepth + i, resize->Get(d * oldPerDepth + i));
        }
    });
}

}  // namespace

void CopyFromInstanceBuffers(const KernelContext& k) { CopyTables(k, kInstanceTables, Way::FromTable); }
void CopyToInstanceBuffers(const KernelContext& k) { CopyTables(k, kInstanceTables, Way::ToTable); }
void CopyFromSkeletonBuffer(const KernelContext& k) { CopyTables(k, kSkeletonTables, Way::FromTable); }
void CopyToSkeletonBuffer(const KernelContext& k) { CopyTables(k, kSkeletonTables, Way::ToTable); }
void CopyFromHierarchyBuffer(const KernelContext& k) { CopyDepthLists(k, Way::FromTable); }
void CopyToHierarchyBuffer(const KernelContext& k) { CopyDepthLists(k, Way::ToTable); }
void CopyFromBindPoseBuffer(const KernelContext& k) { CopyTables(k, kBindPoseTables, Way::FromTable); }
void CopyToBindPoseBuffer(const KernelContext& k) { CopyTables(k, kBindPoseTables, Way::ToTable); }
void CopyFromPropertyBuffers(const KernelContext& k) { CopyTables(k, kPropertyTables, Way::FromTable); }
void CopyToPropertyBuffers(const KernelContext& k) { CopyTables(k, kPropertyTables, Way::ToTable); }
void CopyFromPathsBuffer(const KernelContext& k) { CopyTables(k, kPathTables, Way::FromTable); }
void CopyToPathsBuffer(const KernelContext& k) { CopyTables(k, kPathTables, Way::ToTable); }

}  // namespace GPUInstance::executor
