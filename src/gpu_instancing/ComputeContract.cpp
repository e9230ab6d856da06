/*
 * Describes the interface to the compute program as constant tables: which buffers there are and
 * how large they get for given capacities, when each parameter is set, and which buffers and how
 * many thread groups a kernel takes. The tables are tied together by name alone: a kernel lists
 * buffer names, and FindBuffer turns a name into its entry. A renamed buffer must therefore change
 * in both tables, as the compiler does not link them. Nothing here creates a buffer or dispatches
 * a kernel; callers read the tables and do so themselves.
 */
#include "gpu_instancing/ComputeContract.h"

#include <algorithm>

#include "gpu_instancing/GpuRecords.h"

namespace GPUInstance {
namespace {

using C = const Capacities&;
// Serves for 4-byte elements in general, not just integers: the path tables, for instance, count
// their elements through pathFloatStride.
constexpr int kInt = 4;
// Taken from the record type, so the stride of the world, bind pose and bone matrix tables follows
// any change to that type.
constexpr int kMatrix = GPUInstanceBoneMatrix4x4::kByteStride;
// Bind poses are uploaded at most this many per pass, and the pose table starts with room for as many.
constexpr int kBindPoseSlots = 128;

}  // namespace

// The table is built on the first call and constant from then on, so references and pointers into
// it stay valid while the program runs. Sizes are functions of the capacities rather than numbers,
// so one entry serves both the first creation and a later, larger size: the caller evaluates it
// again with the new capacities.
const std::vector<BufferInfo>& Buffers() {
    // Sizes count elements, not bytes; the stride beside them gives the bytes of one element.
    // Products that involve a capacity are computed in 64 bits, since 30,000,000 skeletons x 100
    // bones would already overflow 32. An instance has two elements in object2WorldBuffer. The
    // bind pose delta holds, for each of its 128 slots, 16 words per bone and one more word: with
    // 100 bones that is 128 x 1601 = 204,928 words. The two animation tables and the texture
    // animation table have one element whatever the capacities are, so their real size has to come
    // from elsewhere.
    static const std::vector<BufferInfo> buffers = {
        {"transformBuffer", instance_data::kByteStride, BufferKind::Structured, [](C c) -> std::int64_t { return c.instances; }, true},
        {"object2WorldBuffer", kMatrix, BufferKind::Structured, [](C c) -> std::int64_t { return 2LL * c.instances; }, true},
        {"instanceIDBuffer", kInt, BufferKind::Structured, [](C c) -> std::int64_t { return c.instances; }, true},
        {"indirectInstanceIDBuffer", kInt, BufferKind::Structured, [](C c) -> std::int64_t { return c.instances; }, true},
        {"deltaBuffer", instance_delta::kByteStride, BufferKind::Structured, [](C c) -> std::int64_t { return c.deltas; }, false},
        {"indirectInstanceIDDeltaBuffer", IndirectIDDelta::kByteStride, BufferKind::Structured,
         [](C c) -> std::int64_t { return c.deltas; }, false},
        {"argsBuffer", kInt, BufferKind::IndirectArguments,
         [](C) -> std::int64_t { return maxMeshTypes * kIndirectArgCountPerGroup; }, false},
        {"groupDataBuffer", kInt, BufferKind::Structured, [](C) -> std::int64_t { return maxMeshTypes; }, false},
        {"groupCountStripesBuffer", kInt, BufferKind::Structured,
         [](C) -> std::int64_t { return std::int64_t{kGroupCountStripes} * maxMeshTypes; }, false},
        {"groupLODBuffer", kInt, BufferKind::Structured, [](C) -> std::int64_t { return maxMeshTypes * 10; }, false},
        {"cameraFrustumBuffer", 12, BufferKind::Structured, [](C) -> std::int64_t { return frustum_count; }, false},
        {"animationsBuffer", kInt, BufferKind::Structured, [](C) -> std::int64_t { return 1; }, true},
        {"animToBoneAnimMapBuffer", kInt, BufferKind::Structured, [](C) -> std::int64_t { return 1; }, true},
        {"textureAnimationsBuffer", kInt, BufferKind::Structured, [](C) -> std::int64_t { return 1; }, true},
        {"hierarchyDeltaBuffer", hierarchy_delta::kHierarchyDeltaStride, BufferKind::Structured,
         [](C c) -> std::int64_t { return c.deltas; }, false},
        {"hierarchyDepthBuffer", kInt, BufferKind::Structured,
         [](C c) -> std::int64_t { return std::int64_t{c.hierarchyDepth} * c.instancesPerDepth; }, true},
        {"groupBindPosesBuffer", kMatrix, BufferKind::Structured,
         [](C c) -> std::int64_t { return std::int64_t{kBindPoseSlots} * c.skeletonBones; }, true},
        {"groupBindPosesDeltaBuffer", kInt, BufferKind::Structured,
         [](C c) -> std::int64_t { return kBindPoseSlots * (16LL * c.skeletonBones + 1); }, false},
        {"boneMatricesBuffer", kMatrix, BufferKind::Structured,
         [](C c) -> std::int64_t { return std::int64_t{c.skeletons} * c.skeletonBones; }, true},
        {"propertyBuffer", instance_properties::kByteStride, BufferKind::Structured,
         [](C c) -> std::int64_t { return c.properties; }, true},
        {"propertyDeltaBuffer", instance_properties_delta::kByteStride, BufferKind::Structured,
         [](C c) -> std::int64_t { return c.propertyDeltas; }, false},
        {"indirectPropertyIDBuffer", kInt, BufferKind::Structured, [](C c) -> std::int64_t { return c.properties; }, true},
        {"indirectPropertyIDDeltaBuffer", IndirectIDDelta::kByteStride, BufferKind::Structured,
         [](C c) -> std::int64_t { return c.propertyDeltas; }, false},
        {"pathsBuffer", kInt, BufferKind::Structured,
         [](C c) -> std::int64_t { return std::int64_t{c.paths} * c.pathFloatStride; }, true},
        {"pathsDeltaBuffer", kInt, BufferKind::Structured,
         [](C c) -> std::int64_t { return std::int64_t{c.pathDeltas} * c.pathFloatStride; }, false},
        {"pathsDeltaIDBuffer", kInt, BufferKind::Structured, [](C c) -> std::int64_t { return c.pathDeltas; }, false},
    };
    return buffers;
}

// Compares exact, case-sensitive names one after another. Returns null for a name that is not in
// the table, which includes the "Resize" buffers that the growth kernels list, so callers must
// test the result. The pointer refers into the constant table and is not to be freed.
const BufferInfo* FindBuffer(std::string_view name) {
    const auto& buffers = Buffers();
    const auto found = std::find_if(buffers.begin(), buffers.end(), [&](const BufferInfo& b) { return b.name == name; });
    return found == buffers.end() ? nullptr : &*found;
}

// Each entry pairs a parameter's name with its type and the moment it has to be written. The
// moment matters as much as the type: a value set less often than its entry says would leave
// kernels working with the number from an earlier frame, pass or depth.
const std::vector<ParameterInfo>& GlobalParameters() {
    using T = ParameterType;
    using S = ParameterSet;
    // Grouped by how often the values change, from set-up through frame, upload pass and draw
    // pass. The counts of uploaded deltas belong to the upload pass, because one frame may need
    // several passes with different counts. object2WorldDepth stands apart from the draw pass
    // values since it changes before each depth. The last two entries give the old and new row
    // length while the hierarchy table grows.
    static const std::vector<ParameterInfo> parameters = {
        {"GROUP_COUNT", T::Int, S::AtSetUp},
        {"HIERARCHY_DEPTH", T::Int, S::AtSetUp},
        {"SKELETON_BONE_COUNT", T::Int, S::AtSetUp},
        {"PATH_COUNT", T::Int, S::AtSetUp},
        {"globalCameraPosition", T::Float4, S::EachFrame},
        {"globalCameraForward", T::Float4, S::EachFrame},
        {"globalCameraUp", T::Float4, S::EachFrame},
        {"globalCameraRight", T::Float4, S::EachFrame},
        {"DELTA_TICKS", T::Int, S::EachFrame},
        {"TICKS_SECONDS", T::Float, S::EachFrame},
        {"RADIUS_CULL_RATIO", T::Float, S::EachFrame},
        {"LOD_QUALITY", T::Float, S::EachFrame},
        {"CULLING_TYPE", T::Int, S::EachFrame},
        {"UNIFORM_CAMERA_DISTANCE", T::Float, S::EachFrame},
        {"DELTA_COUNT", T::Int, S::EachUploadPass},
        {"HIERARCHY_BUFFER_LEN", T::Int, S::EachUploadPass},
        {"INDIRECT_ID_DELTA_COUNT", T::Int, S::EachUploadPass},
        {"BIND_POSE_DELTA_COUNT", T::Int, S::EachUploadPass},
        {"PROPERTY_DELTA_COUNT", T::Int, S::EachUploadPass},
        {"INDIRECT_PROPERTY_ID_DELTA_COUNT", T::Int, S::EachUploadPass},
        {"PATH_DELTA_COUNT", T::Int, S::EachUploadPass},
        {"instanceCount", T::Int, S::EachDrawPass},
        {"PROPERTY_COUNT", T::Int, S::EachDrawPass},
        {"object2WorldDepth", T::Int, S::BeforeEachDepth},
        {"hierarchyOldResizeInstanceCountPerDepth", T::Int, S::HierarchyGrowth},
        {"hierarchyNewResizeInstanceCountPerDepth", T::Int, S::HierarchyGrowth},
    };
    return parameters;
}

// Each entry gives a kernel's name, the buffers it needs bound, the phase it belongs to and the
// rule by which ThreadGroups sizes its dispatch. Upload, draw and growth kernels are mixed in the
// list, so the phase tells when a kernel is due, not its position.
const std::vector<KernelInfo>& Kernels() {
    using P = KernelPhase;
    using D = Dispatch;
    // The lists up to pathTables are each shared by a pair of growth kernels, one copying to and
    // one copying from the resize buffers, so both directions bind the same set. A table that is
    // to survive growth must appear here together with its "Resize" counterpart. They have to be
    // declared before the kernel table, which reads them when it is first built.
    static const std::vector<std::string_view> instanceTables = {
        "transformBuffer", "object2WorldBuffer", "instanceIDBuffer", "indirectInstanceIDBuffer",
        "transformResizeBuffer", "object2WorldResizeBuffer", "instanceIDResizeBuffer", "indirectInstanceIDResizeBuffer"};
    static const std::vector<std::string_view> skeletonTables = {"boneMatricesBuffer", "boneMatricesResizeBuffer"};
    static const std::vector<std::string_view> hierarchyTables = {"hierarchyDepthBuffer", "hierarchyDepthResizeBuffer"};
    static const std::vector<std::string_view> bindPoseTables = {"groupBindPosesBuffer", "groupBindPosesResizeBuffer"};
    // Both property tables are copied by the same pair of kernels, so they share one element count
    // when they grow.
    static const std::vector<std::string_view> propertyTables = {"propertyBuffer", "indirectPropertyIDBuffer",
                                                                 "propertyResizeBuffer", "indirectPropertyIDResizeBuffer"};
    static const std::vector<std::string_view> pathTables = {"pathsBuffer", "pathsResizeBuffer"};
    // A kernel's buffer list must name everything it touches, since it is the only record here of
    // what to bind. The five CSum kernels have fixed group counts, 4, 1, 1, 1 and 4, because their
    // work does not follow the number of instances. The growth kernels size their dispatch by the
    // old count, as only the old elements hold anything to copy.
    static const std::vector<KernelInfo> kernels = {
        {"UpdateBuffers",
         {"transformBuffer", "argsBuffer", "deltaBuffer", "groupDataBuffer", "groupCountStripesBuffer"},
         P::Upload, D::AtLeastEveryGroup},
        {"MotionUpdate",
         {"transformBuffer", "animationsBuffer", "animToBoneAnimMapBuffer", "indirectInstanceIDBuffer", "propertyBuffer"},
         P::Draw, D::RoundedLive, 0, true},
        {"CalcObjectToWorld", {"transformBuffer", "hierarchyDepthBuffer", "object2WorldBuffer"}, P::Draw, D::PerItem},
        {"UpdateHierarchy", {"hierarchyDeltaBuffer", "hierarchyDepthBuffer"}, P::Upload, D::PerItem},
        {"CopyToInstanceBuffers", instanceTables, P::Growth, D::OldCount},
        {"CopyFromInstanceBuffers", instanceTables, P::Growth, D::OldCount},
        {"CopyToSkeletonBuffer", skeletonTables, P::Growth, D::OldCount},
        {"CopyFromSkeletonBuffer", skeletonTables, P::Growth, D::OldCount},
        {"CopyToHierarchyBuffer", hierarchyTables, P::Growth, D::OldCount},
        {"CopyFromHierarchyBuffer", hierarchyTables, P::Growth, D::OldCount},
        {"CSum1", {"groupDataBuffer", "argsBuffer", "groupCountStripesBuffer"}, P::Draw, D::Fixed, 4},
        {"CSum2", {"groupDataBuffer"}, P::Draw, D::Fixed, 1},
        {"CSum3", {"groupDataBuffer"}, P::Draw, D::Fixed, 1},
        {"CSum4", {"groupDataBuffer"}, P::Draw, D::Fixed, 1},
        {"CSum5", {"groupDataBuffer"}, P::Draw, D::Fixed, 4},
        {"IndirectIDUpdate", {"indirectInstanceIDBuffer", "indirectInstanceIDDeltaBuffer"}, P::Upload, D::PerItem},
        {"UpdateGroupBindPosesBuffer", {"groupBindPosesBuffer", "groupBindPosesDeltaBuffer"}, P::Upload, D::PerItem},
        {"CopyToBindPoseBuffer", bindPoseTables, P::Growth, D::OldCount},
        {"CopyFromBindPoseBuffer", bindPoseTables, P::Growth, D::OldCount},
        {"PrepareRenderedInstances",
         {"transformBuffer", "argsBuffer", "groupDataBuffer", "object2WorldBuffer", "instanceIDBuffer",
          "indirectInstanceIDBuffer", "groupCountStripesBuffer"},
         P::Draw, D::RoundedLive},
        {"SelectRenderedInstances",
         {"transformBuffer", "argsBuffer", "groupDataBuffer", "cameraFrustumBuffer", "object2WorldBuffer",
          "indirectInstanceIDBuffer", "groupLODBuffer", "groupCountStripesBuffer"},
         P::Draw, D::RoundedLive},
        {"CalculateBoneMatrices",
         {"transformBuffer", "object2WorldBuffer", "indirectInstanceIDBuffer", "groupBindPosesBuffer", "boneMatricesBuffer"},
         P::Draw, D::RoundedLive, 0, true},
        {"UpdatePropertyBuffers", {"propertyBuffer", "propertyDeltaBuffer"}, P::Upload, D::PerItem},
        {"IndirectPropertyIDUpdate", {"indirectPropertyIDBuffer", "indirectPropertyIDDeltaBuffer"}, P::Upload, D::PerItem},
        {"CopyToPropertyBuffers", propertyTables, P::Growth, D::OldCount},
        {"CopyFromPropertyBuffers", propertyTables, P::Growth, D::OldCount},
        {"PropertySimulation",
         {"transformBuffer", "animationsBuffer", "animToBoneAnimMapBuffer", "textureAnimationsBuffer", "propertyBuffer",
          "indirectPropertyIDBuffer", "pathsBuffer"},
         P::Draw, D::RoundedLive},
        {"CopyToPathsBuffer", pathTables, P::Growth, D::OldCount},
        {"CopyFromPathsBuffer", pathTables, P::Growth, D::OldCount},
        {"UpdatePathsBuffer", {"pathsBuffer", "pathsDeltaBuffer", "pathsDeltaIDBuffer"}, P::Upload, D::PerItem},
    };
    return kernels;
}

// What n counts depends on the kernel's rule: uploaded or processed items, live instances or
// properties, or the element count before growth. Kernels with a fixed dispatch ignore it.
std::int64_t ThreadGroups(const KernelInfo& kernel, std::int64_t n) {
    // Rounds up so that a part-filled last group still runs. If kThreadGroupX were 64, 65 items
    // would give (65 + 63) / 64 = 2 groups. Zero items would give 0, which the lower bound raises
    // to 1.
    const auto ceilGroups = [](std::int64_t items) { return std::max<std::int64_t>(1, (items + kThreadGroupX - 1) / kThreadGroupX); };
    switch (kernel.dispatch) {
        // With fewer items than mesh types, the dispatch is still wide enough to give each mesh
        // type a thread of its own.
        case Dispatch::AtLeastEveryGroup: return ceilGroups(std::max<std::int64_t>(n, maxMeshTypes));
        case Dispatch::PerItem: return ceilGroups(n);
        // The division itself cuts off, so RoundCapacity has to return a multiple of kThreadGroupX
        // for the last live items to be covered.
        case Dispatch::RoundedLive: return RoundCapacity(n) / kThreadGroupX;
        // No rounding here: the old count must be a whole number of groups. With a width of 64,
        // 128 elements take exactly 2 groups, while any beyond them would not be copied.
        case Dispatch::OldCount: return n / kThreadGroupX;
        case Dispatch::Fixed: return kernel.fixedGroups;
    }
    // Reached only by a dispatch value that matches none of the cases, which then runs no groups.
    return 0;
}

}  // namespace GPUInstance
