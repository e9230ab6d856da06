// The path arrays of one instancer: their blocks by path id and the growth of their storage, the
// constant-motion and standing blocks, the computed times and ups, the path table fed from the
// blocks, and instances on the real executor standing where the helper says they stand.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/runtime/Clock.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "gpu_instancing/ExpectError.h"
#include "gpu_instancing/ExpectNear.h"
#include "gpu_instancing/MeshInstancerFixture.h"
#include "gpu_instancing/Path.h"
#include "gpu_instancing/Pathing.h"
#include "gpu_instancing/frontend/PathArrayHelper.h"

namespace GPUInstance {
namespace {

using checks::ExpectError;
using checks::ExpectNear;
using engine::Quaternion;
using engine::Vector3;

// Each test starts with an initialised instancer whose blocks hold four points and a helper made
// for two paths. Block k begins at index 4 * k and ids begin at 1, so path 1 owns entries 4 to 7
// and entries 0 to 3 belong to no path.
class PathArrayHelperTest : public checks::MeshInstancerFixture {
protected:
    static constexpr int kPathCount = 4;

    void SetUp() override {
        MeshInstancerFixture::SetUp();
        checks::EngineSizes sizes;
        sizes.pathPoints = kPathCount;
        Init(sizes);
        // The helper takes an initialised instancer, so it is built here after Init and not as a
        // plain member; the optional delays it until then.
        helper.emplace(instancer, 2);
    }

    // The path has no block yet: InitializePath must give it an id before Place or
    // StartIndexOfPath can use it.
    static Path NewPath(int length, PathFlags flags = {}, float seconds = 10) { return Path(length, flags, seconds, 0.5f); }
    // Writes the points into the path's block.
    void Place(const Path& p, const std::vector<Vector3>& points) {
        // The path needs its id by now, since StartIndexOfPath throws for id 0. The loop below
        // does not limit the points to the block, so a list of more than four would run into the
        // next path's entries.
        const int start = helper->StartIndexOfPath(p);
        for (std::size_t k = 0; k < points.size(); ++k) helper->path[start + static_cast<int>(k)] = points[k];
    }
    void AddCamera() {
        auto* holder = engine::GameObject::Create("camera");
        holder->transform().SetPosition({0, 2, -20});
        holder->transform().SetRotation(Quaternion::Euler({10, 25, 0}));
        instancer.set_FrustumCamera(holder->AddComponent<engine::Camera>());
    }
    // One frame of `seconds` on the engine's stopwatch.
    void Frame(double seconds) {
        // The clock moves before Update and by the same amount as the delta passed in, so time
        // read from the clock and time taken from the argument agree within the frame.
        engine::MonotonicClock::Advance(seconds);
        instancer.Update(static_cast<float>(seconds));
    }

    std::optional<PathArrayHelper> helper;
};

TEST(PathArrayHelperSetUpTest, TheInstancerMustBeInitialisedAndTheCapacityPositive) {
    // This instancer is never initialised. The capacity of 4 would be accepted, so the error can
    // come from the instancer alone.
    MeshInstancer m;
    ExpectError([&] { PathArrayHelper(m, 4); }, "Error, mesh instancer should be initialized");
}

TEST_F(PathArrayHelperTest, TheListsHoldTheCapacityInBlocksAndRefuseNoCapacity) {
    for (int capacity : {0, -3}) ExpectError([&] { PathArrayHelper(instancer, capacity); }, "Invalid input. Capacity must be positive");
    // The constructor's capacity counts paths while the lists count entries: 2 paths * 4 points =
    // 8.
    EXPECT_EQ(helper->path.Capacity(), 2 * kPathCount);
    EXPECT_EQ(helper->path_up.Capacity(), 2 * kPathCount);
    EXPECT_EQ(helper->path_t.Capacity(), 2 * kPathCount);
    EXPECT_EQ(helper->path.Count(), 0) << "used through their storage";
}

TEST_F(PathArrayHelperTest, AFreshBlockByPathIdIsResetAndTheListsGrowToTwiceTheNeed) {
    Path first = NewPath(2);
    helper->InitializePath(first);
    EXPECT_EQ(first.path_id, 1);
    // Block 1 ends at (1 + 1) * 4 = 8, exactly the first capacity, so nothing grows.
    EXPECT_EQ(helper->path.Capacity(), 2 * kPathCount) << "block 1 fits the first storage";
    Place(first, {{5, 5, 5}, {6, 6, 6}});

    Path second = NewPath(2);
    helper->InitializePath(second);
    ASSERT_EQ(second.path_id, 2);
    // Block 2 ends at (2 + 1) * 4 = 12, past the 8 entries, and the lists grow to 2 * 12 = 24.
    EXPECT_EQ(helper->path.Capacity(), 2 * 3 * kPathCount) << "block 2 grows every list to twice its end";
    EXPECT_EQ(helper->path_up.Capacity(), 2 * 3 * kPathCount);
    EXPECT_EQ(helper->path_t.Capacity(), 2 * 3 * kPathCount);
    EXPECT_EQ(helper->path[4], (Vector3{5, 5, 5})) << "growth keeps the blocks";
    // Block 2 is filled with values no reset would give. The checks further down then prove that
    // InitializePath resets a reused block, which storage that happened to be fresh could not
    // show.
    for (int k = 8; k < 12; ++k) {
        helper->path[k] = {9, 9, 9};
        helper->path_up[k] = {1, 0, 0};
        helper->path_t[k] = 7;
    }
    helper->DeletePath(second);
    EXPECT_EQ(helper->path[8], (Vector3{9, 9, 9})) << "a deleted path's block keeps its values";

    Path again = NewPath(3);
    helper->InitializePath(again);
    ASSERT_EQ(again.path_id, 2) << "the id is drawn again";
    EXPECT_EQ(helper->StartIndexOfPath(again), 8);
    // The reset covers the whole block although the path has three points: time k is k / (4 - 1),
    // spread over the block's length and not the path's.
    const float times[kPathCount] = {0, 1.0f / 3, 2.0f / 3, 1};
    for (int k = 0; k < kPathCount; ++k) {
        EXPECT_EQ(helper->path[8 + k], Vector3()) << k;
        EXPECT_EQ(helper->path_up[8 + k], Vector3::up()) << k;
        EXPECT_FLOAT_EQ(helper->path_t[8 + k], times[k]) << k;
    }
    EXPECT_EQ(helper->path[4], (Vector3{5, 5, 5})) << "the block before is not touched";

    // Ids 3, 4 and 5 follow. Block 5 ends at 6 * 4 = 24, the present capacity, while block 6 ends
    // at 28 and brings 56.
    for (int id = 3; id <= 5; ++id) {
        Path p = NewPath(4);
        helper->InitializePath(p);
    }
    EXPECT_EQ(helper->path.Capacity(), 2 * 3 * kPathCount) << "block 5 still fits";
    Path sixth = NewPath(1);
    helper->InitializePath(sixth);
    EXPECT_EQ(helper->path.Capacity(), 2 * 7 * kPathCount);
    // The paths of the loop went out of scope without DeletePath and still count: first, again,
    // those three and sixth make 6. An id comes back through DeletePath, not through the Path
    // object's end.
    EXPECT_EQ(instancer.NumPathsAllocated(), 6);
}

TEST_F(PathArrayHelperTest, OnlyANewPathOfOneToPathCountPointsGetsABlock) {
    struct Case {
        std::int32_t id;
        int length;
        const char* why;
    };
    // Each case breaks one condition and keeps the other, so a check that tested just the id or
    // just the length would let one of them through.
    for (const Case& c : {Case{3, 2, "already has an id"}, Case{0, 0, "no points"}, Case{0, kPathCount + 1, "more points than a block"}}) {
        Path p = NewPath(2);
        p.SetLength(c.length);
        p.path_id = c.id;
        ExpectError([&] { helper->InitializePath(p); }, "Error, input path object is invalid!");
        EXPECT_EQ(p.path_id, c.id) << c.why;
    }
    EXPECT_EQ(instancer.NumPathsAllocated(), 0) << "no id drawn";
    // Ids start at 1, so both 0, the mark of a path without a block, and a negative id have no
    // start index.
    for (std::int32_t id : {0, -2}) {
        Path p = NewPath(2);
        p.path_id = id;
        ExpectError([&] { helper->StartIndexOfPath(p); }, "Error, invalid path object");
    }
}

// A block is only as long as PathCount and only as far as the lists reach: a path grown past
// PathCount after it got its block, or one whose id these lists never gave out, is refused by
// every operation that reads or writes the block, before anything is touched.
TEST_F(PathArrayHelperTest, APathOutsideItsBlockIsRefusedByEveryBlockOperation) {
    Path grown = NewPath(3);
    helper->InitializePath(grown);
    // The path was accepted with 3 points and now claims 7. From index 4 that would reach entry
    // 10, past its own block and past the 8 entries of the lists.
    grown.SetLength(kPathCount + 3);
    Path foreign = NewPath(3);
    // Block 50 would start at entry 200, far beyond the storage, though the length of 3 is fine.
    foreign.path_id = 50;
    // A copy, not a reference: the comparison after the loop needs the times as they were before
    // the refused calls.
    const std::vector<float> before(helper->path_t.Array().begin(), helper->path_t.Array().end());
    for (Path* p : {&grown, &foreign}) {
        ExpectError([&] { helper->AutoCalcPathT(*p); }, "Error, input path object is invalid!");
        ExpectError([&] { helper->AutoCalcPathUp(*p); }, "Error, input path object is invalid!");
        ExpectError([&] { helper->AutoCalcPathUpAndT(*p, 1); }, "Error, input path object is invalid!");
        ExpectError([&] { helper->UpdatePath(*p); }, "Error, input path object is invalid!");
    }
    EXPECT_EQ(before, std::vector<float>(helper->path_t.Array().begin(), helper->path_t.Array().end()));
}

TEST_F(PathArrayHelperTest, ConstantAndStandingBlocksRefuseTheWrongKindOfPath) {
    Path constant(4, instancer, PathFlags{.use_constants = true}, 0, 0);
    helper->InitializePath(constant);
    const Quaternion start = Quaternion::AngleAxis(30, {0, 0, 1});
    helper->SetPathConstants(constant, {0, 1, 0}, {2, 0, 0}, start, {7, 8, 9});
    const int s = helper->StartIndexOfPath(constant);
    EXPECT_EQ(helper->path[s], (Vector3{0, 1, 0}));
    EXPECT_EQ(helper->path[s + 1], (Vector3{2, 0, 0}));
    // The start rotation is split over two lists: x, y and z go in the third point and w in the
    // time of the same entry. This is why a constant-motion block's times must not be recomputed
    // from arc length.
    EXPECT_EQ(helper->path[s + 2], (Vector3{start.x, start.y, start.z}));
    EXPECT_EQ(helper->path_t[s + 2], start.w);
    EXPECT_EQ(helper->path[s + 3], (Vector3{7, 8, 9}));
    ExpectError([&] { helper->SetPathStaticPosition(constant, {1, 1, 1}, Vector3::up()); },
                "Error, static position path can only be used for non-moving billboards");

    Path standing = NewPath(2, {.look_at_camera = true});
    helper->InitializePath(standing);
    // Both points of a standing path get the same position, so its length is zero and gives no
    // times; the call writes the times 0 and 1 itself.
    helper->SetPathStaticPosition(standing, {3, 0, 4}, {0, 0, 1});
    const int b = helper->StartIndexOfPath(standing);
    for (int k = 0; k < 2; ++k) {
        EXPECT_EQ(helper->path[b + k], (Vector3{3, 0, 4}));
        EXPECT_EQ(helper->path_up[b + k], (Vector3{0, 0, 1}));
        EXPECT_EQ(helper->path_t[b + k], static_cast<float>(k));
    }
    ExpectError([&] { helper->SetPathConstants(standing, {}, {}, Quaternion(), {}); }, "Error, input path must toggle use_constants flag!");
}

TEST_F(PathArrayHelperTest, TimesAndUpsAreComputedInTheBlock) {
    Path p = NewPath(3, {.loop = true});
    helper->InitializePath(p);
    Place(p, {{0, 0, 0}, {1, 0, 0}, {3, 0, 0}});
    const int s = helper->StartIndexOfPath(p);
    // Repeating the call shows that the result depends on the points and not on times or scratch
    // values left by the round before.
    for (int round = 0; round < 3; ++round) helper->AutoCalcPathT(p);
    // The loop has segments of 1, 2 and a closing 3, together 6. Point 1 lies at 1 / 6 and point 2
    // at 3 / 6.
    EXPECT_FLOAT_EQ(helper->path_t[s + 1], 1.0f / 6);
    EXPECT_FLOAT_EQ(helper->path_t[s + 2], 0.5f);
    EXPECT_FLOAT_EQ(helper->path_t[s + 3], 3.0f / 3) << "the entry past the path keeps its reset time";

    Place(p, {{0, 0, 0}, {0, 2, 0}, {1, 2, 0}});
    helper->AutoCalcPathUp(p);
    EXPECT_EQ(helper->path_up[s], Pathing::almost_up);

    Place(p, {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}});
    // With the loop off the length is 1 + 1 = 2 and the corner's time is 1 / 2. The closing
    // segment of a loop would add the square root of 2 and move it.
    p.set_loop(false);
    helper->AutoCalcPathUpAndT(p, 1);
    ExpectNear(helper->path_up[s + 1], {-0.5f, 0.70710678f, 0.5f}, 1e-6f, "banked at the right angle");
    EXPECT_FLOAT_EQ(helper->path_t[s + 1], 0.5f);

    Path averaged = NewPath(2, {.avg_path = true});
    helper->InitializePath(averaged);
    ExpectError([&] { helper->AutoCalcPathT(averaged); }, "Error, cannot average paths that only have 2 points!");
    ExpectError([&] { helper->AutoCalcPathUpAndT(averaged, 1); }, "Error, cannot average paths that only have 2 points!");
}

TEST_F(PathArrayHelperTest, ALookAtPathGoesToTheTableOnlyWithACamera) {
    Path p = NewPath(2, {.look_at_camera = true});
    helper->InitializePath(p);
    // Placing the standing path needs no camera; the check comes when the path goes to the table.
    helper->SetPathStaticPosition(p, {1, 2, 3}, Vector3::up());
    ExpectError([&] { helper->UpdatePath(p); }, "Error, tried to look at a null camera!");
    AddCamera();
    helper->UpdatePath(p);
    // The buffer is read after a frame, since the instancer sends its pending data to the GPU in
    // Update.
    Frame(0.02);
    // A record has 4 leading floats and 5 for each point, 24 in all here. Point k starts at 4 + 5
    // * k, so record[9 + 2] is the z of point 1. Records count from path_id - 1, while the
    // helper's blocks count from path_id.
    const int stride = kPathCount * 5 + 4;
    const std::vector<float> record = instancer.mesh()->Buffer("pathsBuffer")->GetData<float>((p.path_id - 1) * stride, stride);
    EXPECT_FLOAT_EQ(record[4], 1) << "the block's first point reached the GPU";
    EXPECT_FLOAT_EQ(record[9 + 2], 3);
    helper->DeletePath(p);
    EXPECT_EQ(p.path_id, 0);
    EXPECT_EQ(instancer.NumPathsAllocated(), 0);
}

TEST_F(PathArrayHelperTest, AnInstanceOnTheExecutorStandsWhereTheHelperSays) {
    AddCamera();
    struct Case {
        PathFlags flags;
        float speed;
        const char* why;
    };
    // The loop case runs at speed 2.5 on a 3 second path, so its second lap begins after 1.2
    // seconds and the steps below also cover the wrap.
    for (const Case& c : {Case{{}, 1, "an open path"}, Case{{.loop = true, .smoothing = true}, 2.5f, "a smooth loop"},
                          Case{{.avg_path = true, .yaw_only = true}, 0.7f, "averaged, yaw only"},
                          Case{{.look_at_camera = true}, 1, "facing the camera"}}) {
        Path p = NewPath(4, c.flags, 3);
        helper->InitializePath(p);
        Place(p, {{0, 0, 0}, {4, 1, 0}, {6, 1, 5}, {2, 3, 8}});
        helper->AutoCalcPathUpAndT(p, 0.8f);
        // The order matters: the id comes before the points, the points before the ups and times
        // computed from them, and the table is fed last, when the block is complete.
        helper->UpdatePath(p);
        // Time passes before the instance starts, so its start tick is not zero and an evaluation
        // that ignored it would disagree.
        Frame(0.5);
        Record r(Type(), true);
        instancer.Initialize(r);
        r.SetPath(p, instancer, c.speed, 0);
        instancer.Append(r);
        for (double seconds : {0.016, 0.017, 0.25, 0.4, 1.3, 0.033}) {
            Frame(seconds);
            Vector3 position, direction, up;
            helper->CalculatePathPositionDirection(p, r, position, direction, up);
            const instance_data gpu = Uploaded(r.id);
            const std::string why = std::string(c.why).append(" at tick ").append(std::to_string(instancer.Ticks()));
            ExpectNear(gpu.position, position, 1e-5f, why);
            // Forward and up together fix the whole rotation, so these two comparisons leave no
            // free turn about either axis.
            ExpectNear(gpu.rotation * Vector3::forward(), direction, 1e-5f, why);
            ExpectNear(gpu.rotation * Vector3::up(), up, 1e-5f, why);
        }
        // The instance goes before the path it follows, and both are given back before the next
        // case.
        instancer.Delete(r);
        helper->DeletePath(p);
    }
}

TEST_F(PathArrayHelperTest, AConstantMotionInstanceOnTheExecutorMovesAsTheHelperSays) {
    Frame(0.25);
    Path p(4, instancer, PathFlags{.use_constants = true}, 0, 0);
    helper->InitializePath(p);
    helper->SetPathConstants(p, {0, 0.5f, 0}, {1, 0, 0}, Quaternion::AngleAxis(90, {0, 1, 0}), {3, 3, 3});
    helper->UpdatePath(p);
    Record r(Type(), true);
    instancer.Initialize(r);
    r.SetPath(p, instancer, 1, 0);
    instancer.Append(r);
    // The frames add up to 2 seconds after SetPath, so x is 3 + 1 * 2 = 5. Counting the first 0.25
    // seconds as well would give 5.25.
    for (double seconds : {0.5, 0.5, 1.0}) Frame(seconds);
    Vector3 position, direction, up;
    helper->CalculatePathPositionDirection(p, r, position, direction, up);
    ExpectNear(position, {5, 3, 3}, 1e-4f, "x0 + (2, 0, 0) two seconds after the start");
    ExpectNear(Uploaded(r.id).position, position, 1e-5f, "the GPU agrees");
    ExpectNear(Uploaded(r.id).rotation * Vector3::forward(), direction, 1e-5f, "the GPU agrees");
}

}  // namespace
}  // namespace GPUInstance
