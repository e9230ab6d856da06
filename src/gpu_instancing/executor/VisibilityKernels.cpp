// The draw pass's visibility: culling and LOD choice, the prefix sum of the per-group counts and
// the compaction of the visible ids per group.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"
#include "gpu_instancing/GpuRecords.h"
#include "gpu_instancing/GroupTables.h"
#include "gpu_instancing/Truncate.h"
#include "gpu_instancing/executor/InstanceMeshProgram.h"
#include "gpu_instancing/executor/KernelTables.h"
#include "gpu_instancing/executor/Kernels.h"

namespace GPUInstance::executor {
namespace {

using engine::Vector3;
using Matrix = GPUInstanceBoneMatrix4x4;

// Words NumLODLevels on of a LOD block hold the levels' ratios x 100,000.
constexpr float kLodRatioScale = static_cast<float>(LODRatio2Uint(1.0f));
constexpr std::size_t kFrustumPlanes = 6;
// The prefix sum works in blocks of 16 groups, 4 blocks to a run, 64 runs in all.
constexpr std::int64_t kBlock = 16;
constexpr std::int64_t kBlocksPerRun = 4;
constexpr std::int64_t kRun = kBlock * kBlocksPerRun;
constexpr std::int64_t kBlocks = maxMeshTypes / kBlock;
constexpr std::int64_t kRuns = maxMeshTypes / kRun;
// How many threads ahead compaction asks for a chosen group: enough to cover a memory read.
constexpr std::int64_t kPrefetchAhead = 32;

std::int64_t InstanceCountWord(std::int64_t group) { return ArgsIntOffset(static_cast<std::int32_t>(group)) + 1; }
// The float of "object2WorldBuffer" that carries an instance's culling choice: the two kernels
// that pass it on touch that one float, not the whole inverse around it.
std::int64_t ChosenGroupFloat(std::int32_t id) { return WorldToObjectIndex(id) * Matrix::kFloatStride + kChosenGroupFloat; }

Vector3 Translation(const Matrix& m) { return {m.m[3], m.m[7], m.m[11]}; }
float LargestScale(const Matrix& m) {
    const auto column = [&](int c) { return Vector3(m.m[static_cast<std::size_t>(c)], m.m[static_cast<std::size_t>(4 + c)], m.m[static_cast<std::size_t>(8 + c)]).magnitude(); };
    return std::max({column(0), column(1), column(2)});
}

// The camera and rules of one draw pass, read once per thread group.
struct Culling {
    explicit Culling(const KernelContext& k, const Table<Vector3>& frustum)
        : type(static_cast<FrustumDistanceCullingType>(k.Int("CULLING_TYPE"))),
          cullRatio(k.Float("RADIUS_CULL_RATIO")),
          quality(k.Float("LOD_QUALITY")),
          uniformDistance(k.Float("UNIFORM_CAMERA_DISTANCE")) {
        const engine::Vector4 position = k.Vector("globalCameraPosition");
        camera = {position.x, position.y, position.z};
        for (std::size_t e = 0; e < record.size(); ++e) record[e] = frustum.Get(static_cast<std::int64_t>(e));
    }

    FrustumDistanceCullingType type;
    float cullRatio, quality, uniformDistance;
    Vector3 camera;
    std::array<Vector3, frustum_count> record{};  // each plane's point, then its inward normal
};

// The group that draws the instance, 0 when it is culled or its level is empty.
std::int64_t ChooseGroup(const Culling& culling, const instance_data& r, const Matrix& world, const Table<std::uint32_t>& lods) {
    const std::int64_t group = GroupOf(r.groupID);
    if (IsInvisible(r.data1) || group <= 0 || group >= maxMeshTypes) return 0;
    const std::int64_t block = groupLODIndex(static_cast<std::int32_t>(group));
    if (culling.type == FrustumDistanceCullingType::None) return GroupOf(static_cast<std::int32_t>(lods.Get(block)));

    const Vector3 centre = Translation(world);
    const float radius = InstancePacking::Radius(r.data1) * LargestScale(world);
    for (std::size_t plane = 0; plane < kFrustumPlanes; ++plane) {
        if (Vector3::Dot(centre - culling.record[2 * plane], culling.record[2 * plane + 1]) < -radius) return 0;
    }
    const float distance =
        culling.type == FrustumDistanceCullingType::UNIFORM_DISTANCE ? culling.uniformDistance : Vector3::Distance(centre, culling.camera);
    const float size = distance > 0 ? radius / distance : std::numeric_limits<float>::infinity();
    if (size < culling.cullRatio) return 0;
    int level = NumLODLevels - 1;
    for (int i = 0; i < NumLODLevels; ++i) {
        if (size / culling.quality >= static_cast<float>(lods.Get(block + NumLODLevels + i)) / kLodRatioScale) {
            level = i;
            break;
        }
    }
    return GroupOf(static_cast<std::int32_t>(lods.Get(block + level)));
}

// Adds groupData[from] to each of `count` entries from `first` on, `step` apart.
void AddTo(Table<std::int32_t>& sums, std::int64_t from, std::int64_t first, std::int64_t count, std::int64_t step) {
    const std::int32_t offset = sums.Get(from);
    for (std::int64_t n = 0; n < count; ++n) sums.Set(first + n * step, sums.Get(first + n * step) + offset);
}

std::int64_t BlockLast(std::int64_t block) { return block * kBlock + kBlock - 1; }

struct SelectTables {
    Table<instance_data> transforms;
    Table<std::uint32_t> args;
    Table<Matrix> matrices;
    Table<float> floats;
    Table<std::int32_t> live;
    Table<std::uint32_t> lods;
    Culling culling;
    std::int64_t instanceCount;
};

std::optional<SelectTables> ResolveSelect(const KernelContext& k) {
    const auto transforms = Bound<instance_data>(k, "transformBuffer");
    const auto args = Bound<std::uint32_t>(k, "argsBuffer");
    const auto groupData = Bound<std::int32_t>(k, "groupDataBuffer");
    const auto frustum = Bound<Vector3>(k, "cameraFrustumBuffer");
    const auto matrices = Bound<Matrix>(k, "object2WorldBuffer");
    const auto floats = Bound<float>(k, "object2WorldBuffer");
    const auto live = Bound<std::int32_t>(k, "indirectInstanceIDBuffer");
    const auto lods = Bound<std::uint32_t>(k, "groupLODBuffer");
    if (!transforms || !args || !groupData || !frustum || !matrices || !floats || !live || !lods) return std::nullopt;
    return SelectTables{*transforms, *args, *matrices, *floats, *live, *lods, Culling(k, *frustum), Count(k, "instanceCount")};
}

}  // namespace

void SelectRenderedInstances(const KernelContext& k) {
    auto& resolved = ResolvedPerDispatch<ResolveSelect>(k);
    if (!resolved) return;
    auto& [transforms, args, matrices, floats, live, lods, culling, instanceCount] = *resolved;
    ForEachThread(k, instanceCount, [&](std::int64_t i) {
        const std::int32_t id = live.Get(i);
        if (id <= 0 || !transforms.Has(id)) return;
        const std::int64_t chosen = ChooseGroup(culling, transforms.Get(id), matrices.Get(ObjectToWorldIndex(id)), lods);
        if (chosen > 0) args.Set(InstanceCountWord(chosen), args.Get(InstanceCountWord(chosen)) + 1);
        floats.Set(ChosenGroupFloat(id), static_cast<float>(chosen));
    });
}

// The exclusive prefix sum: groupData[g] = the counts of the groups below g. Loading group g - 1's
// count into slot g turns it into an inclusive sum done in place: within blocks (CSum1), across
// the blocks of a run (CSum2), across runs (CSum3), then spread back to the block ends (CSum4) and
// to every slot (CSum5). Each step reads only what no other thread of it writes.
void CSum1(const KernelContext& k) {
    auto sums = Bound<std::int32_t>(k, "groupDataBuffer");
    const auto args = Bound<std::uint32_t>(k, "argsBuffer");
    if (!sums || !args) return;
    ForEachThread(k, kBlocks, [&](std::int64_t block) {
        std::int32_t running = 0;
        for (std::int64_t g = block * kBlock; g < (block + 1) * kBlock; ++g) {
            running += g > 0 ? static_cast<std::int32_t>(args->Get(InstanceCountWord(g - 1))) : 0;
            sums->Set(g, running);
        }
    });
}

void CSum2(const KernelContext& k) {
    auto sums = Bound<std::int32_t>(k, "groupDataBuffer");
    if (!sums) return;
    ForEachThread(k, kRuns, [&](std::int64_t run) {
        for (std::int64_t b = run * kBlocksPerRun + 1; b < (run + 1) * kBlocksPerRun; ++b) AddTo(*sums, BlockLast(b - 1), BlockLast(b), 1, 1);
    });
}

void CSum3(const KernelContext& k) {
    auto sums = Bound<std::int32_t>(k, "groupDataBuffer");
    if (!sums) return;
    ForEachThread(k, 1, [&](std::int64_t) {
        for (std::int64_t run = 1; run < kRuns; ++run) AddTo(*sums, run * kRun - 1, run * kRun + kRun - 1, 1, 1);
    });
}

void CSum4(const KernelContext& k) {
    auto sums = Bound<std::int32_t>(k, "groupDataBuffer");
    if (!sums) return;
    ForEachThread(k, kRuns, [&](std::int64_t run) {
        if (run > 0) AddTo(*sums, run * kRun - 1, BlockLast(run * kBlocksPerRun), kBlocksPerRun - 1, kBlock);
    });
}

void CSum5(const KernelContext& k) {
    auto sums = Bound<std::int32_t>(k, "groupDataBuffer");
    if (!sums) return;
    ForEachThread(k, kBlocks, [&](std::int64_t block) {
        if (block > 0) AddTo(*sums, block * kBlock - 1, block * kBlock, kBlock - 1, 1);
    });
}

namespace {

struct PrepareTables {
    Table<instance_data> transforms;
    Table<std::int32_t> cursors;
    Table<float> floats;
    Table<std::int32_t> drawn;
    Table<std::int32_t> live;
    std::int64_t instanceCount;
};

std::optional<PrepareTables> ResolvePrepare(const KernelContext& k) {
    const auto transforms = Bound<instance_data>(k, "transformBuffer");
    const auto args = Bound<std::uint32_t>(k, "argsBuffer");
    const auto cursors = Bound<std::int32_t>(k, "groupDataBuffer");
    const auto floats = Bound<float>(k, "object2WorldBuffer");
    const auto drawn = Bound<std::int32_t>(k, "instanceIDBuffer");
    const auto live = Bound<std::int32_t>(k, "indirectInstanceIDBuffer");
    if (!transforms || !args || !cursors || !floats || !drawn || !live) return std::nullopt;
    return PrepareTables{*transforms, *cursors, *floats, *drawn, *live, Count(k, "instanceCount")};
}

}  // namespace

void PrepareRenderedInstances(const KernelContext& k) {
    auto& resolved = ResolvedPerDispatch<ResolvePrepare>(k);
    if (!resolved) return;
    auto& [transforms, cursors, floats, drawn, live, instanceCount] = *resolved;
    ForEachThread(k, instanceCount, [&](std::int64_t i) {
        // Each chosen group is one float of its own 128 bytes, reached through the live list: the
        // loop spent most of its time waiting on each from memory, so it asks for one further on.
        floats.Prefetch(ChosenGroupFloat(live.Get(i + kPrefetchAhead)));
        const std::int32_t id = live.Get(i);
        if (id <= 0 || !transforms.Has(id)) return;
        const std::int64_t group = TruncateToInt64(floats.Get(ChosenGroupFloat(id)));
        if (group <= 0 || group >= maxMeshTypes) return;
        // Each group's cursor starts at its first slot and ends at the next group's.
        const std::int32_t slot = cursors.Get(group);
        cursors.Set(group, slot + 1);
        drawn.Set(slot, id);
    });
}

}  // namespace GPUInstance::executor
