#pragma once
// What the CPU side fixes for the compute program "GPUInstance/instancemesh" and the instanced
// material: the constants, the capacity rounding, and one table each of the GPU buffers (names,
// element strides, counts at set-up), the program's global parameters and its 30 kernels (in the
// order they are looked up, the buffers each binds, how each is dispatched). The engine, the CPU
// executor and any GPU port read these tables instead of restating them. Immutable; any thread.
#include <cstdint>
#include <string_view>
#include <vector>

namespace GPUInstance {

inline constexpr std::string_view kComputeProgramName = "GPUInstance/instancemesh";

inline constexpr int kThreadGroupX = 64;             // threads per group of every kernel
inline constexpr int kIndirectArgCountPerGroup = 5;  // draw-argument words per group
inline constexpr int maxMeshTypes = 4096;            // slots of every per-group table (slot 0 unused)
// Rows of "groupCountStripesBuffer", in which the GL device's draw pass counts each group's visible
// instances: a row per thread group modulo this, so that the driver's threads seldom take turns
// at one word (the CPU executor counts in the draw arguments and leaves the rows alone).
inline constexpr int kGroupCountStripes = 16;
inline constexpr int NumLODLevels = 5;
inline constexpr int frustum_count = 12;             // 3-float elements of the frustum record
inline constexpr std::int32_t NULL_ID = 0;
inline constexpr std::int32_t INVALID_ID = -1;

// Every capacity is a whole number of thread groups with one spare: max(64, n / 64 * 64 + 64).
constexpr std::int64_t RoundCapacity(std::int64_t n) {
    const std::int64_t rounded = n / kThreadGroupX * kThreadGroupX + kThreadGroupX;
    return rounded > kThreadGroupX ? rounded : kThreadGroupX;
}

// The values of "CULLING_TYPE".
enum class FrustumDistanceCullingType : std::int32_t { None = 0, EUCLIDEAN_DISTANCE = 1, UNIFORM_DISTANCE = 2 };

// The sizes the buffer counts derive from, each already rounded where the engine rounds it.
struct Capacities {
    int instances = 0;             // C
    int skeletons = 0;             // S
    int properties = 0;            // P
    int paths = 0;                 // PB
    int deltas = 0;                // D
    int propertyDeltas = 0;        // PD
    int pathDeltas = 0;            // QD
    int skeletonBones = 0;         // B
    int hierarchyDepth = 0;        // H
    int instancesPerDepth = 0;     // K
    int pathFloatStride = 0;       // L
};

enum class BufferKind { Structured, IndirectArguments };

struct BufferInfo {
    std::string_view name;
    int stride = 0;  // bytes per element
    BufferKind kind = BufferKind::Structured;
    std::int64_t (*count)(const Capacities&) = nullptr;  // elements at set-up
    bool grows = false;
};
// Every buffer the engine creates at set-up, zero-filled.
const std::vector<BufferInfo>& Buffers();
// The buffer of that name; nullptr for an unknown one.
const BufferInfo* FindBuffer(std::string_view name);

enum class ParameterType { Int, Float, Float4 };
enum class ParameterSet { AtSetUp, EachFrame, EachUploadPass, EachDrawPass, BeforeEachDepth, HierarchyGrowth };
struct ParameterInfo {
    std::string_view name;
    ParameterType type = ParameterType::Int;
    ParameterSet set = ParameterSet::AtSetUp;
};
const std::vector<ParameterInfo>& GlobalParameters();

enum class KernelPhase { Upload, Draw, Growth };
// How a kernel's one-dimensional dispatch is sized from its n (see ThreadGroups).
enum class Dispatch {
    AtLeastEveryGroup,  // ceil(max(n, 4096) / 64): every group's slot is visited even with no delta
    PerItem,            // ceil(n / 64), at least 1 (deltas, instances at one depth)
    RoundedLive,        // RoundCapacity(n) / 64 for a live count
    OldCount,           // n / 64 for the old element count of a growing table
    Fixed,              // KernelInfo::fixedGroups
};
struct KernelInfo {
    std::string_view name;
    std::vector<std::string_view> buffers;
    KernelPhase phase = KernelPhase::Upload;
    Dispatch dispatch = Dispatch::PerItem;
    int fixedGroups = 0;
    bool onlyWithSkeletons = false;  // dispatched only while a skeleton instance exists
};
// The kernels in the order they are looked up by name at set-up.
const std::vector<KernelInfo>& Kernels();

// Thread groups of one dispatch of `kernel` for n items.
std::int64_t ThreadGroups(const KernelInfo& kernel, std::int64_t n);

// The names the instanced material of every mesh type reads.
inline constexpr std::string_view kMaterialBuffers[] = {"instanceIDBuffer", "groupDataBuffer", "transformBuffer",
                                                        "object2WorldBuffer", "propertyBuffer"};
inline constexpr std::string_view kMaterialSkinnedBuffer = "boneMatricesBuffer";
inline constexpr std::string_view kMaterialGroupID = "groupID";

}  // namespace GPUInstance
