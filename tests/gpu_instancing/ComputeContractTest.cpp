// What the CPU fixes for the compute program: capacity rounding, the buffer table's strides and
// counts, the kernels in lookup order with their bindings and dispatch sizes, the per-group
// tables and the frustum record.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "gpu_instancing/ComputeContract.h"
#include "gpu_instancing/FrustumRecord.h"
#include "gpu_instancing/GroupTables.h"

namespace GPUInstance {
namespace {

using engine::Vector3;

// Pins what the CPU hands to the compute program against values written out by hand, so a changed
// size, order or name fails here by itself. The tests read the shared tables from Buffers(),
// Kernels() and GlobalParameters(), and work out their counts and dispatch sizes from chosen
// inputs. The last two check the per-group words and the frustum planes against small worked
// cases. Each test stands alone and none creates an engine, so their order doesn't matter.
TEST(ComputeContractTest, CapacitiesRoundToWholeThreadGroupsWithOneSpare) {
    // An exact multiple still moves up to the next 64: 63 gives 64, but 64 gives 128 and 128 gives
    // 192. Zero and negative requests get one whole group of 64.
    for (const auto& [n, expect] : std::vector<std::pair<int, int>>{{-5, 64}, {0, 64}, {1, 64}, {63, 64}, {64, 128}, {100, 128}, {128, 192}})
        EXPECT_EQ(RoundCapacity(n), expect) << n;
}

TEST(ComputeContractTest, TheBufferTableGivesEveryStrideAndSetUpCount) {
    Capacities c;
    c.instances = 128;
    c.skeletons = 64;
    c.properties = 192;
    c.paths = 64;
    c.deltas = 256;
    c.propertyDeltas = 320;
    c.pathDeltas = 64;
    c.skeletonBones = 32;
    c.hierarchyDepth = 4;
    c.instancesPerDepth = 128;
    c.pathFloatStride = 14;
    struct Case {
        const char* name;
        int stride;
        std::int64_t count;
        // In the rows below, every upload table (those with Delta in the name) and every fixed
        // per-group table is false.
        bool grows;
    };
    // Rows stand in the order of Buffers(), because the loop pairs them by index. The per-group
    // tables hold 4096 groups: 20480 draw arguments are five words a group and 40960 LOD words are
    // ten, the same steps ArgsIntOffset and groupLODIndex take in the group test. 128 * (16 * 32 +
    // 1) is 513 words for each of 128 slots.
    const std::vector<Case> cases = {
        {"transformBuffer", 64, 128, true},        {"object2WorldBuffer", 64, 256, true},
        {"instanceIDBuffer", 4, 128, true},        {"indirectInstanceIDBuffer", 4, 128, true},
        {"deltaBuffer", 72, 256, false},           {"indirectInstanceIDDeltaBuffer", 8, 256, false},
        {"argsBuffer", 4, 20480, false},           {"groupDataBuffer", 4, 4096, false},
        {"groupCountStripesBuffer", 4, 16 * 4096, false},
        {"groupLODBuffer", 4, 40960, false},       {"cameraFrustumBuffer", 12, 12, false},
        {"animationsBuffer", 4, 1, true},          {"animToBoneAnimMapBuffer", 4, 1, true},
        {"textureAnimationsBuffer", 4, 1, true},   {"hierarchyDeltaBuffer", 16, 256, false},
        {"hierarchyDepthBuffer", 4, 512, true},    {"groupBindPosesBuffer", 64, 128 * 32, true},
        {"groupBindPosesDeltaBuffer", 4, 128 * (16 * 32 + 1), false},
        {"boneMatricesBuffer", 64, 64 * 32, true}, {"propertyBuffer", 48, 192, true},
        {"propertyDeltaBuffer", 56, 320, false},   {"indirectPropertyIDBuffer", 4, 192, true},
        {"indirectPropertyIDDeltaBuffer", 8, 320, false},
        {"pathsBuffer", 4, 64 * 14, true},         {"pathsDeltaBuffer", 4, 64 * 14, false},
        {"pathsDeltaIDBuffer", 4, 64, false},
    };
    // Fatal, since the loop indexes Buffers() by the length of this list.
    ASSERT_EQ(Buffers().size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const BufferInfo& spec = Buffers()[i];
        EXPECT_EQ(spec.name, cases[i].name);
        EXPECT_EQ(spec.stride, cases[i].stride) << spec.name;
        EXPECT_EQ(spec.count(c), cases[i].count) << spec.name;
        EXPECT_EQ(spec.grows, cases[i].grows) << spec.name;
        EXPECT_EQ(spec.kind, spec.name == "argsBuffer" ? BufferKind::IndirectArguments : BufferKind::Structured) << spec.name;
    }
    EXPECT_EQ(FindBuffer("propertyDeltaBuffer")->stride, 56);
    // An unknown name gives null, and the binding checks here and in the kernel test rely on that
    // to catch a misspelt buffer.
    EXPECT_EQ(FindBuffer("noSuchBuffer"), nullptr);
    // The instanced material reads tables the engine creates.
    for (std::string_view name : kMaterialBuffers) EXPECT_NE(FindBuffer(name), nullptr) << name;
    EXPECT_NE(FindBuffer(kMaterialSkinnedBuffer), nullptr);
}

TEST(ComputeContractTest, KernelsComeInLookupOrderAndBindOnlyKnownBuffers) {
    const std::vector<std::string> names = {
        "UpdateBuffers", "MotionUpdate", "CalcObjectToWorld", "UpdateHierarchy", "CopyToInstanceBuffers",
        "CopyFromInstanceBuffers", "CopyToSkeletonBuffer", "CopyFromSkeletonBuffer", "CopyToHierarchyBuffer",
        "CopyFromHierarchyBuffer", "CSum1", "CSum2", "CSum3", "CSum4", "CSum5", "IndirectIDUpdate",
        "UpdateGroupBindPosesBuffer", "CopyToBindPoseBuffer", "CopyFromBindPoseBuffer", "PrepareRenderedInstances",
        "SelectRenderedInstances", "CalculateBoneMatrices", "UpdatePropertyBuffers", "IndirectPropertyIDUpdate",
        "CopyToPropertyBuffers", "CopyFromPropertyBuffers", "PropertySimulation", "CopyToPathsBuffer",
        "CopyFromPathsBuffer", "UpdatePathsBuffer"};
    ASSERT_EQ(Kernels().size(), names.size());
    const std::string resize = "ResizeBuffer";
    for (std::size_t i = 0; i < names.size(); ++i) {
        const KernelInfo& kernel = Kernels()[i];
        EXPECT_EQ(kernel.name, names[i]);
        // The set drops repeats, so a smaller size means the kernel lists a buffer twice.
        std::set<std::string_view> distinct(kernel.buffers.begin(), kernel.buffers.end());
        EXPECT_EQ(distinct.size(), kernel.buffers.size()) << kernel.name;
        for (std::string_view bound : kernel.buffers) {
            // An owned copy, because the name may be rewritten: "propertyResizeBuffer" loses its
            // last 12 characters and gains "Buffer", giving "propertyBuffer".
            std::string name(bound);
            // A resize buffer exists only while its table grows, with the table's element.
            if (name.ends_with(resize)) name = name.substr(0, name.size() - resize.size()) + "Buffer";
            EXPECT_NE(FindBuffer(name), nullptr) << kernel.name << " binds " << bound;
        }
        // This holds both ways: a Copy kernel outside the growth phase fails, and so does a growth
        // kernel with another name.
        EXPECT_EQ(kernel.phase == KernelPhase::Growth, kernel.name.starts_with("Copy")) << kernel.name;
    }
    // Index 4 is CopyToInstanceBuffers, and eight bindings fit its four tables and their four
    // resize buffers.
    EXPECT_EQ(Kernels()[4].buffers.size(), 8u);
}

TEST(ComputeContractTest, DispatchSizesFollowEachKernelsRule) {
    // Both returns must have the same type for the lambda's return type to be deduced, hence the
    // explicit int64_t on -1. ADD_FAILURE can be used here because, unlike FAIL, it doesn't return
    // from the function.
    const auto groups = [](std::string_view name, std::int64_t n) {
        for (const KernelInfo& kernel : Kernels())
            if (kernel.name == name) return ThreadGroups(kernel, n);
        ADD_FAILURE() << "no kernel " << name;
        return std::int64_t{-1};
    };
    struct Case {
        const char* kernel;
        std::int64_t n, groups;
    };
    // The rows separate the rules. UpdateBuffers rounds 5000 / 64 up to 79 but doesn't go below 64
    // groups. UpdatePathsBuffer needs one group for 64 and two for 65, while PropertySimulation
    // already takes two for 64. CSum1 and CSum5 stay at 4 and CSum2 at 1 whatever n is.
    for (const Case& c : std::vector<Case>{{"UpdateBuffers", 0, 64},
                                           {"UpdateBuffers", 4096, 64},
                                           {"UpdateBuffers", 5000, 79},
                                           {"UpdateHierarchy", 0, 1},
                                           {"UpdatePathsBuffer", 64, 1},
                                           {"UpdatePathsBuffer", 65, 2},
                                           {"CalcObjectToWorld", 130, 3},
                                           {"SelectRenderedInstances", 0, 1},
                                           {"PropertySimulation", 64, 2},
                                           {"MotionUpdate", 127, 2},
                                           {"CopyFromInstanceBuffers", 192, 3},
                                           {"CSum1", 999, 4},
                                           {"CSum2", 999, 1},
                                           {"CSum5", 0, 4}})
        EXPECT_EQ(groups(c.kernel, c.n), c.groups) << c.kernel << " n=" << c.n;
    for (const KernelInfo& kernel : Kernels())
        EXPECT_EQ(kernel.onlyWithSkeletons, kernel.name == "MotionUpdate" || kernel.name == "CalculateBoneMatrices") << kernel.name;
}

TEST(ComputeContractTest, EveryGlobalParameterHasOneEntry) {
    std::set<std::string_view> names;
    for (const ParameterInfo& p : GlobalParameters()) EXPECT_TRUE(names.insert(p.name).second) << p.name;
    EXPECT_EQ(names.size(), 26u);
    // An unknown name yields a default entry rather than a failure.
    const auto find = [](std::string_view name) {
        for (const ParameterInfo& p : GlobalParameters())
            if (p.name == name) return p;
        return ParameterInfo{};
    };
    EXPECT_EQ(find("TICKS_SECONDS").type, ParameterType::Float);
    EXPECT_EQ(find("globalCameraUp").type, ParameterType::Float4);
    EXPECT_EQ(find("PATH_DELTA_COUNT").set, ParameterSet::EachUploadPass);
    EXPECT_EQ(find("object2WorldDepth").set, ParameterSet::BeforeEachDepth);
    EXPECT_EQ(find("PATH_COUNT").set, ParameterSet::AtSetUp);
    EXPECT_EQ(static_cast<int>(FrustumDistanceCullingType::UNIFORM_DISTANCE), 2);
}

// The block is ten words: five group ids, here all the group itself, then five ratios with only
// the first nonzero. Group 3 therefore starts at word 30.
TEST(GroupTablesTest, ANewGroupDrawsItselfAtEveryLevelWithTheFirstAtFullRatio) {
    EXPECT_EQ(NewGroupLODBlock(7), (GroupLODBlock{7, 7, 7, 7, 7, 100000, 0, 0, 0, 0}));
    EXPECT_EQ(groupLODIndex(3), 30);
    EXPECT_EQ(ArgsIntOffset(3), 15);
    // Ratios are scaled by 100000 and cut off, not rounded: 0.123456 gives 12345. NaN has to be
    // caught before the cast, since converting it to an integer is undefined in C++.
    for (const auto& [ratio, expect] : std::vector<std::pair<float, std::uint32_t>>{
             {1.0f, 100000}, {0.5f, 50000}, {0.123456f, 12345}, {0.0f, 0}, {std::nanf(""), 0}})
        EXPECT_EQ(LODRatio2Uint(ratio), expect) << ratio;
}

TEST(FrustumRecordTest, PlanesFaceInwardThroughTheirCorners) {
    // With a 90 degree field of view and the near plane at 1, the near rectangle is 1 high each
    // way from its centre, and 2 wide at aspect 2. Around (1, 2, 4) its corners are x -1 or 3 and
    // y 1 or 3.
    FrustumCamera camera;
    camera.position = {1, 2, 3};
    camera.nearClip = 1;
    camera.farClip = 10;
    camera.fieldOfView = 90;
    camera.aspect = 2;
    const FrustumRecord record = MakeFrustumRecord(camera);
    const auto near = [](const Vector3& a, const Vector3& b) {
        return std::fabs(a.x - b.x) < 1e-4f && std::fabs(a.y - b.y) < 1e-4f && std::fabs(a.z - b.z) < 1e-4f;
    };
    // The left plane runs from the eye along (-2, 0, 1), so its inward normal is (1, 0, 2) divided
    // by the square root of 5. The top edge rises along (0, 1, 1), giving (0, -1, 1) over the
    // square root of 2.
    const float s5 = 1 / std::sqrt(5.0f), s2 = 1 / std::sqrt(2.0f);
    const std::vector<Vector3> expect = {
        {1, 2, 4},   {0, 0, 1},      {1, 2, 13}, {0, 0, -1},     // near centre, far centre
        {-1, 1, 4},  {s5, 0, 2 * s5},                             // left: near bottom-left
        {3, 3, 4},   {-s5, 0, 2 * s5},                            // right: near top-right
        {-1, 3, 4},  {0, -s2, s2},                                // top: near top-left
        {3, 1, 4},   {0, s2, s2},                                 // bottom: near bottom-right
    };
    for (int i = 0; i < frustum_count; ++i)
        EXPECT_TRUE(near(record[i], expect[i])) << "element " << i << ": " << record[i].x << ", " << record[i].y << ", " << record[i].z;

    // Signed distance from a plane: element 2 * plane is a point on it and the next its normal, so
    // positive means inside.
    const auto side = [&](int plane, const Vector3& q) { return Vector3::Dot(q - record[2 * plane], record[2 * plane + 1]); };
    for (int plane = 0; plane < 6; ++plane) EXPECT_GT(side(plane, {1, 2, 8}), 0) << plane;
    struct Outside {
        Vector3 point;
        int plane;
    };
    // Each point is tested only against the plane it crosses. For (-20, 2, 8) the left plane gives
    // (-19 + 8) / sqrt(5), which is below zero.
    for (const Outside& o : std::vector<Outside>{{{1, 2, 3.5f}, 0}, {{1, 2, 14}, 1}, {{-20, 2, 8}, 2}, {{20, 2, 8}, 3},
                                                 {{1, 20, 8}, 4}, {{1, -20, 8}, 5}})
        EXPECT_LT(side(o.plane, o.point), 0) << o.plane;
}

}  // namespace
}  // namespace GPUInstance
