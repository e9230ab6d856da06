// The executor's matrices and visibility: object-to-world depth by depth, culling and LOD choice,
// the prefix sum of the per-group counts and the compaction of the drawn ids per group.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <random>
#include <set>
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "gpu_instancing/ExecutorFixture.h"
#include "gpu_instancing/FrustumRecord.h"
#include "gpu_instancing/GpuRecords.h"
#include "gpu_instancing/GroupTables.h"

namespace GPUInstance {
namespace {

using engine::Matrix4x4;
using engine::Quaternion;
using engine::Vector3;
using engine::Vector4;
using Matrix = GPUInstanceBoneMatrix4x4;
using Ints = std::vector<std::int32_t>;

// Sets up small scenes in the executor's buffers, runs the kernels and checks matrices, counts,
// chosen groups and drawn ids. The kernels hand results on through shared buffers: selection
// leaves counts in argsBuffer and the chosen group beside the inverse matrix, the sums turn the
// counts into offsets in groupDataBuffer, and the drawn ids end up in instanceIDBuffer. The
// fixture's helpers write the scene and its parameters, which must be in place before Draw runs
// that chain in order. The constant here is the bit of data1 that keeps an instance from being
// drawn.
constexpr std::int32_t kInvisible = 1 << 24;

// Compares with a small absolute tolerance, since matrix products and inverses round differently
// along different paths.
void ExpectNear(const Matrix4x4& got, const Matrix4x4& want, const char* why) {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_NEAR(got(r, c), want(r, c), 1e-5f) << why << " at " << r << ", " << c;
}

class VisibilityKernelsTest : public checks::ExecutorFixture {
protected:
    // Writes the world matrix directly, as for an unrotated instance without a parent, so a
    // visibility test need not run CalcObjectToWorld first. The matrix and the record must agree
    // in position and scale.
    void Place(std::int32_t id, std::int32_t group, const Vector3& position, float scale = 1, std::int32_t data1 = 20) {
        instance_data r;
        r.position = position;
        r.scale = {scale, scale, scale};
        r.groupID = group;
        r.data1 = data1;
        Put("transformBuffer", id, r);
        Put("object2WorldBuffer", ObjectToWorldIndex(id), Matrix(Matrix4x4::TRS(position, {}, r.scale)));
    }
    // Overwrites the list from its start only. Older ids may remain behind a shorter list, and
    // instanceCount is what keeps them out.
    void Live(const Ints& ids) {
        PutAll("indirectInstanceIDBuffer", 0, ids);
        program->SetInt("instanceCount", static_cast<int>(ids.size()));
    }
    // The block is copied into a vector of 32-bit words, the element type in which it is put into
    // the buffer.
    void Lod(std::int32_t group, const GroupLODBlock& block) {
        PutAll("groupLODBuffer", groupLODIndex(group), std::vector<std::uint32_t>(block.begin(), block.end()));
    }
    // A camera at the origin looking down +z.
    void Camera(FrustumDistanceCullingType type, float cullRatio = 0, float uniformDistance = 0) {
        // Fields other than the far plane keep their defaults. The parameters set below stay in
        // force for later draws until they are set again.
        FrustumCamera camera;
        camera.farClip = 500;
        const FrustumRecord record = MakeFrustumRecord(camera);
        PutAll("cameraFrustumBuffer", 0, std::vector<Vector3>(record.begin(), record.end()));
        program->SetVector("globalCameraPosition", Vector4(0, 0, 0, 0));
        program->SetInt("CULLING_TYPE", static_cast<int>(type));
        program->SetFloat("RADIUS_CULL_RATIO", cullRatio);
        program->SetFloat("LOD_QUALITY", 1);
        program->SetFloat("UNIFORM_CAMERA_DISTANCE", uniformDistance);
    }
    // The instance count is word 1 of the group's argument block.
    std::int32_t Count(std::int32_t group) { return static_cast<std::int32_t>(At<std::uint32_t>("argsBuffer", ArgsIntOffset(group) + 1)); }
    // Selection keeps its choice as a float inside the instance's world-to-object matrix; 0 means
    // that no group draws it.
    std::int32_t Chosen(std::int32_t id) { return static_cast<std::int32_t>(At<Matrix>("object2WorldBuffer", WorldToObjectIndex(id)).m[kChosenGroupFloat]); }
    // The order matters: UpdateBuffers, run without deltas, zeroes the counts of the last frame,
    // selection counts anew, the five sums need those counts, and the last kernel needs the sums.
    // A failed ASSERT leaves only this helper, not the calling test.
    void Draw(std::int64_t live) {
        ASSERT_TRUE(Run("UpdateBuffers", 0));
        ASSERT_TRUE(Run("SelectRenderedInstances", live));
        for (const char* sum : {"CSum1", "CSum2", "CSum3", "CSum4", "CSum5"}) ASSERT_TRUE(Run(sum));
        ASSERT_TRUE(Run("PrepareRenderedInstances", live));
    }
    // The ids drawn for group g, where the shader finds them.
    std::multiset<std::int32_t> Drawn(std::int32_t group) {
        // The start of a group's ids is read from the entry before its own, and group 0 starts at
        // 0. This holds after the full chain; straight after the sums, the prefix sum test finds
        // the start of group g in entry g.
        const std::int32_t first = group > 0 ? At<std::int32_t>("groupDataBuffer", group - 1) : 0;
        // The order within a group is left open, so the ids go into a multiset, in which an id
        // drawn twice still shows.
        const Ints ids = Read<std::int32_t>("instanceIDBuffer", first, Count(group));
        return {ids.begin(), ids.end()};
    }
};

TEST_F(VisibilityKernelsTest, ObjectToWorldRunsDepthByDepthFromTheParentsMatrixAndKeepsTheInverse) {
    const Quaternion turn = Quaternion::AngleAxis(90, {0, 1, 0});
    instance_data root, child, grandchild;
    root.position = {1, 2, 3};
    root.rotation = turn;
    root.scale = {2, 2, 2};
    child.position = {0, 0, 1};
    child.scale = {1, 1, 1};
    // A parent is named by its instance id, not by its slot in the depth list: 9 hangs on 6, and 6
    // on 4.
    child.parentID = 4;
    grandchild.position = {0, 1, 0};
    grandchild.rotation = turn;
    grandchild.scale = {1, 0.5f, 1};
    grandchild.parentID = 6;
    Put("transformBuffer", 4, root);
    Put("transformBuffer", 6, child);
    Put("transformBuffer", 9, grandchild);
    const int perDepth = caps.instancesPerDepth;
    // One id in the first slot of each depth's run, so a single thread per pass is enough.
    Put<std::int32_t>("hierarchyDepthBuffer", 0, 4);
    Put<std::int32_t>("hierarchyDepthBuffer", perDepth + 0, 6);
    Put<std::int32_t>("hierarchyDepthBuffer", 2 * perDepth + 0, 9);
    // Depths must run from 0 upwards, because a child multiplies by the world matrix that its
    // parent's pass has just written.
    for (int depth = 0; depth < 3; ++depth) {
        program->SetInt("object2WorldDepth", depth);
        ASSERT_TRUE(Run("CalcObjectToWorld", 1));
    }
    const Matrix4x4 rootWorld = Matrix4x4::TRS(root.position, root.rotation, root.scale);
    // Parent on the left, so the local transform acts first. The root's quarter turn takes the
    // child's offset (0, 0, 1) to (1, 0, 0), its scale doubles that, and the child stands at (3,
    // 2, 3).
    const Matrix4x4 childWorld = rootWorld * Matrix4x4::TRS(child.position, child.rotation, child.scale);
    const Matrix4x4 grandWorld = childWorld * Matrix4x4::TRS(grandchild.position, grandchild.rotation, grandchild.scale);
    for (const auto& [id, world] : std::map<std::int32_t, Matrix4x4>{{4, rootWorld}, {6, childWorld}, {9, grandWorld}}) {
        ExpectNear(static_cast<Matrix4x4>(At<Matrix>("object2WorldBuffer", ObjectToWorldIndex(id))), world, "world");
        ExpectNear(static_cast<Matrix4x4>(At<Matrix>("object2WorldBuffer", WorldToObjectIndex(id))), world.inverse(), "inverse");
    }
    EXPECT_EQ(At<Matrix>("object2WorldBuffer", ObjectToWorldIndex(5)), Matrix()) << "an id in no depth list";
}

TEST_F(VisibilityKernelsTest, ThePrefixSumLeavesEachGroupTheCountsOfTheGroupsBelowIt) {
    // A fixed seed gives the same counts in every run.
    std::mt19937 random(7);
    std::vector<std::uint32_t> counts(maxMeshTypes);
    for (std::int64_t g = 1; g < maxMeshTypes; ++g) {
        // Empty groups are mixed in on purpose, since a group without instances must pass the
        // running total on unchanged. Group 0 is skipped by the loop and keeps a count of 0.
        counts[static_cast<std::size_t>(g)] = random() % 4 == 0 ? 0 : random() % 50;
        Put<std::uint32_t>("argsBuffer", ArgsIntOffset(static_cast<std::int32_t>(g)) + 1, counts[static_cast<std::size_t>(g)]);
    }
    // Stale values, which show whether the sums overwrite the table or add to it.
    PutAll("groupDataBuffer", 0, Ints(maxMeshTypes, -5));
    for (const char* sum : {"CSum1", "CSum2", "CSum3", "CSum4", "CSum5"}) ASSERT_TRUE(Run(sum));
    std::int32_t below = 0;
    for (std::int64_t g = 0; g < maxMeshTypes; ++g) {
        // Exclusive sum: counts of 0, 3 and 5 for groups 0 to 2 give 0, 0 and 3, and group 3 then
        // starts at 8.
        ASSERT_EQ(At<std::int32_t>("groupDataBuffer", g), below) << "group " << g;
        // The counts themselves must survive the sums, because they remain the instance counts of
        // the draw.
        ASSERT_EQ(At<std::uint32_t>("argsBuffer", ArgsIntOffset(static_cast<std::int32_t>(g)) + 1), counts[static_cast<std::size_t>(g)]);
        below += static_cast<std::int32_t>(counts[static_cast<std::size_t>(g)]);
    }
}

TEST_F(VisibilityKernelsTest, WithoutCullingEveryVisibleInstanceDrawsAtLodZeroCompactedPerGroup) {
    Lod(2, NewGroupLODBlock(2));
    // Five group ids come first, one per level, then the five thresholds.
    Lod(5, {7, 5, 5, 5, 5, 100000, 0, 0, 0, 0});  // level 0 drawn by group 7
    Lod(7, NewGroupLODBlock(7));
    Place(1, 5, {0, 0, -100});  // behind, but nothing is culled
    Place(2, 2, {0, 0, 10});
    Place(3, 5, {0, 0, 1e6f});
    Place(4, 2, {0, 0, 10}, 1, 20 | kInvisible);
    Place(8, 2, {0, 0, 20});
    Place(9, 7, {0, 0, 30});
    Place(10, 2, {0, 0, 40});  // not in the live list
    Live({1, 2, 3, 4, 8, 9});
    // With culling off, no camera has to be set.
    program->SetInt("CULLING_TYPE", 0);
    Draw(6);
    // Of the instances in group 2, number 4 is invisible and 10 is not live, which leaves 2 and 8.
    // Group 5 counts nothing because its instances 1 and 3 go to group 7, where 9 joins them.
    EXPECT_EQ(Count(2), 2);
    EXPECT_EQ(Count(5), 0);
    EXPECT_EQ(Count(7), 3);
    EXPECT_EQ(Drawn(2), (std::multiset<std::int32_t>{2, 8}));
    EXPECT_EQ(Drawn(7), (std::multiset<std::int32_t>{1, 3, 9}));
    EXPECT_EQ(Chosen(4), 0) << "an invisible instance is drawn by no group";
    // Place wrote only the object-to-world matrix of 10, so an untouched inverse means that
    // selection never visited it.
    EXPECT_EQ(At<Matrix>("object2WorldBuffer", WorldToObjectIndex(10)), Matrix()) << "a thread beyond the live count";

    Live({2});
    Draw(1);
    EXPECT_EQ(Count(7), 0) << "every frame counts afresh";
    EXPECT_EQ(Drawn(2), (std::multiset<std::int32_t>{2}));
}

TEST_F(VisibilityKernelsTest, TheFrustumAndTheDistanceRulesCullAndPickTheLevel) {
    // Group 3 draws level i with group 10 + i; ratios 0.5, 0.1, 0.05, 0.01, 0.
    Lod(3, {10, 11, 12, 13, 14, 50000, 10000, 5000, 1000, 0});
    struct Case {
        Vector3 position;
        float scale;
        std::int32_t chosen;
        const char* why;
    };
    // The ratios follow from a sphere of radius 1 at scale 1. Scale 4 at distance 15 gives 4 / 15,
    // about 0.27, and so level 1 where scale 1 gets level 2.
    const std::vector<Case> cases{
        {{0, 0, 1.5f}, 1, 10, "near: radius / distance 0.67"},
        {{0, 0, 5}, 1, 11, "0.2 picks level 1"},
        {{0, 0, 15}, 1, 12, "0.067 picks level 2"},
        {{0, 0, 15}, 4, 11, "a larger scale makes a larger sphere"},
        {{0, 0, 50}, 1, 13, "0.02 picks level 3"},
        {{0, 0, 200}, 1, 14, "0.005 falls to level 4"},
        {{0, 0, -10}, 1, 0, "behind the camera"},
        {{0, 0, -0.5f}, 1, 10, "behind the near plane but the sphere reaches into the frustum"},
        {{400, 0, 20}, 1, 0, "far to the right"},
        {{0, 0, 499.5f}, 1, 14, "touching the far plane"},
        {{0, 0, 600}, 1, 0, "beyond the far plane"},
    };
    Camera(FrustumDistanceCullingType::EUCLIDEAN_DISTANCE);
    Ints ids;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        // Ids start at 1, so case i is instance i + 1 throughout this test.
        Place(static_cast<std::int32_t>(i + 1), 3, cases[i].position, cases[i].scale);
        ids.push_back(static_cast<std::int32_t>(i + 1));
    }
    Live(ids);
    Draw(static_cast<std::int64_t>(ids.size()));
    std::map<std::int32_t, int> perGroup;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(Chosen(static_cast<std::int32_t>(i + 1)), cases[i].chosen) << cases[i].why;
        // Culled cases belong to no group. Reading perGroup for a group that nobody chose yields
        // 0, which is then the expected count.
        if (cases[i].chosen > 0) ++perGroup[cases[i].chosen];
    }
    for (std::int32_t g = 10; g <= 14; ++g) EXPECT_EQ(Count(g), perGroup[g]) << "group " << g;
    // An instance is counted under the group that draws it, not under the group it belongs to.
    EXPECT_EQ(Count(3), 0);

    // The same instances against a cut-off ratio and one uniform distance.
    struct Rule {
        FrustumDistanceCullingType type;
        float cullRatio;
        float uniformDistance;
        // Runs parallel to cases, one chosen group for each.
        std::vector<std::int32_t> chosen;
    };
    // The cut-off of 0.03 drops the cases at 0.02 and below and keeps 0.067. With a uniform
    // distance of 5, scale 1 gives 0.2 and group 11 wherever it stands, and scale 4 gives 0.8 and
    // group 10, but the frustum still removes what lies outside it.
    for (const Rule& rule : {Rule{FrustumDistanceCullingType::EUCLIDEAN_DISTANCE, 0.03f, 0, {10, 11, 12, 11, 0, 0, 0, 10, 0, 0, 0}},
                             Rule{FrustumDistanceCullingType::UNIFORM_DISTANCE, 0, 5, {11, 11, 11, 10, 11, 11, 0, 11, 0, 11, 0}}}) {
        Camera(rule.type, rule.cullRatio, rule.uniformDistance);
        Draw(static_cast<std::int64_t>(ids.size()));
        for (std::size_t i = 0; i < cases.size(); ++i)
            EXPECT_EQ(Chosen(static_cast<std::int32_t>(i + 1)), rule.chosen[i]) << cases[i].why << ", culling type " << static_cast<int>(rule.type);
    }
}

// A dispatch resolves its tables and parameters once for all its thread groups: after the tables
// are made anew and larger, as growth does, each kernel must read the new ones in every group.
TEST_F(VisibilityKernelsTest, AfterTheTablesGrowEveryThreadGroupOfEachKernelReadsTheNewOnes) {
    // Fills every table that a frame reads, so it can run again on new buffers. An ASSERT in here
    // ends the lambda only.
    const auto frame = [&](std::int32_t instances) {
        Lod(2, NewGroupLODBlock(2));
        Ints ids;
        for (std::int32_t id = 1; id <= instances; ++id) {
            instance_data r;
            // The depth equals the id, so element 11 of the world matrix, the z translation, tells
            // whose matrix it is.
            r.position = {0, 0, static_cast<float>(id)};
            r.scale = {1, 1, 1};
            r.groupID = 2;
            Put("transformBuffer", id, r);
            Put<std::int32_t>("hierarchyDepthBuffer", id - 1, id);
            ids.push_back(id);
        }
        program->SetInt("object2WorldDepth", 0);
        ASSERT_TRUE(Run("CalcObjectToWorld", instances));
        Live(ids);
        program->SetInt("CULLING_TYPE", 0);
        Draw(instances);
        for (std::int32_t id = 1; id <= instances; ++id)
            ASSERT_EQ(At<Matrix>("object2WorldBuffer", ObjectToWorldIndex(id)).m[11], static_cast<float>(id)) << "the world of " << id;
        EXPECT_EQ(Count(2), instances);
        std::multiset<std::int32_t> all(ids.begin(), ids.end());
        EXPECT_EQ(Drawn(2), all);
    };
    // The small frame comes first so that the kernels have already run on the old tables when the
    // new ones replace them.
    frame(40);
    // The capacities must be raised before MakeBuffers, and 320 leaves room for the 300 instances
    // that follow.
    caps.instances = caps.instancesPerDepth = 320;
    MakeBuffers();
    frame(300);
}

TEST_F(VisibilityKernelsTest, BoneMatricesAreBoneWorldTimesTheGroupsBindPoseInTheSkeletonsBlock) {
    const Matrix4x4 world = Matrix4x4::TRS({1, 2, 3}, Quaternion::AngleAxis(30, {1, 0, 0}), {1, 2, 1});
    const Matrix4x4 pose = Matrix4x4::TRS({0, -1, 0}, Quaternion::AngleAxis(-45, {0, 0, 1}), {1, 1, 1});
    // The skeleton's block starts at skeletonID - kBones, so this skeleton and bone 1 lead to
    // matrix kBones + 1.
    const std::int32_t group = 3, bone = 1, skeleton = 2 * kBones;
    instance_data r;
    // Bits 24 and 25 are both set here, and neither is set in the second record. Being invisible
    // does not stop a bone's matrix from being worked out.
    r.data1 = 20 | kInvisible | 1 << 25;
    r.skeletonID = skeleton;
    // The bone is in the low byte and the group above it: 1 | 3 << 8 is 0x0301.
    r.data2 = bone | group << 8;
    Put("transformBuffer", 6, r);
    Put("object2WorldBuffer", ObjectToWorldIndex(6), Matrix(world));
    Put("groupBindPosesBuffer", (group - 1) * kBones + bone, Matrix(pose));
    instance_data notBone = r;
    notBone.data1 = 20;
    Put("transformBuffer", 7, notBone);
    Put("object2WorldBuffer", ObjectToWorldIndex(7), Matrix(world));
    Live({6, 7});
    ASSERT_TRUE(Run("CalculateBoneMatrices", 2));
    // The bind pose stands on the right because it acts first, before the bone's world matrix.
    ExpectNear(static_cast<Matrix4x4>(At<Matrix>("boneMatricesBuffer", skeleton - kBones + bone)), world * pose, "bone 1 of skeleton 2B");
    for (std::int64_t m = 0; m < Buffer("boneMatricesBuffer").count(); ++m) {
        if (m == skeleton - kBones + bone) continue;
        ASSERT_EQ(At<Matrix>("boneMatricesBuffer", m), Matrix()) << "matrix " << m;
    }
}

}  // namespace
}  // namespace GPUInstance
