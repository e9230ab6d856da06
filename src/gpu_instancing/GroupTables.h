#pragma once
// The per-group tables the CPU writes: each group's five draw-argument words in "argsBuffer" and
// its LOD block in "groupLODBuffer". A group is the GPU identity of one mesh type, 1 to 4095; every
// table has maxMeshTypes slots and slot 0 stays empty. Plain values; any thread.
#include <array>
#include <cstdint>

#include "gpu_instancing/ComputeContract.h"
#include "gpu_instancing/Truncate.h"

namespace GPUInstance {

// One group's indirect draw arguments; the kernels write the instance count, the CPU writes 0.
struct DrawArguments {
    std::uint32_t indexCountPerInstance = 0;  // index count of the mesh's sub-mesh
    std::uint32_t instanceCount = 0;
    std::uint32_t startIndex = 0;
    std::uint32_t baseVertex = 0;
    std::uint32_t startInstance = 0;  // always 0
};
static_assert(sizeof(DrawArguments) == kIndirectArgCountPerGroup * 4);

// The first argument word of a group, and its first byte (20 per group).
constexpr std::int32_t ArgsIntOffset(std::int32_t group) { return kIndirectArgCountPerGroup * group; }

inline constexpr int groupLODStride = 10;
// Words 0-4: the group drawn at each LOD level (0 = none); words 5-9: each level's ratio x 100,000.
using GroupLODBlock = std::array<std::uint32_t, groupLODStride>;
constexpr std::int32_t groupLODIndex(std::int32_t group) { return groupLODStride * group; }

// A ratio of 1.0 is 100,000, truncated.
constexpr std::uint32_t LODRatio2Uint(float ratio) { return TruncateToUint32Bits(static_cast<double>(ratio) * 100000.0); }

// A newly registered group draws itself at every level, the first with ratio 1. A deleted group's
// block is all zero.
constexpr GroupLODBlock NewGroupLODBlock(std::uint16_t group) {
    GroupLODBlock block{};
    for (int level = 0; level < NumLODLevels; ++level) block[level] = group;
    block[NumLODLevels] = LODRatio2Uint(1.0f);
    return block;
}

}  // namespace GPUInstance
