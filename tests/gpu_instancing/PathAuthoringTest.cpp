// Authoring a path on the CPU: point times from arc length (plain and averaged), plain and banked
// ups, the control points of averaged paths, where an instance on a path stands, and the debug
// drawing of a path. Every array is placed inside a larger one with sentinels around the path's
// block, so a read or write outside the path shows (and exact-size arrays let the address
// sanitizer see a read past a one-point path).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/runtime/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/support/SceneFixture.h"
#include "gpu_instancing/BaseMaterialLibrary.h"
#include "gpu_instancing/BaseMeshLibrary.h"
#include "gpu_instancing/ExpectError.h"
#include "gpu_instancing/ExpectNear.h"
#include "gpu_instancing/InstanceData.h"
#include "gpu_instancing/Path.h"
#include "gpu_instancing/Pathing.h"

namespace GPUInstance {
namespace {

using checks::ExpectError;
using checks::ExpectNear;
using engine::Quaternion;
using engine::Vector3;
using Points = std::vector<Vector3>;
using Times = std::vector<float>;

// The value lies outside the coordinates and times used in these tests, so an entry that still
// equals it was not written.
constexpr float kSentinel = -77;
const Vector3 kSentinelPoint{kSentinel, kSentinel, kSentinel};

// `points` placed at `start` in an array with sentinels before and after.
Points Placed(const Points& points, int start, int after = 2) {
    Points all(static_cast<std::size_t>(start), kSentinelPoint);
    all.insert(all.end(), points.begin(), points.end());
    all.insert(all.end(), static_cast<std::size_t>(after), kSentinelPoint);
    return all;
}

// Every path takes 10 seconds. Point times are fractions of the path from 0 to 1, so this matters
// just where an instance is moved along it.
Path MakePath(int length, PathFlags flags, float avg_weight = 0.5f) { return Path(length, flags, 10, avg_weight); }

// The arrays of one path at start index 3 (times at 5), as the authoring functions fill them.
struct Authored {
    // The two starts differ so that a function which used the point index for the times, or the
    // reverse, would hit a sentinel.
    static constexpr int kStart = 3, kTimeStart = 5;
    Points points, ups;
    Times times;
    Points tmp;
    Times tmp2;

    // Members are initialised in the order they are declared, so points must stay first: ups and
    // times take their sizes from it. For n points it has n + 5 entries, and the four extra times
    // keep index 5 + n, the sentinel after the block, inside the array. The scratch arrays have
    // exactly n entries and are used from index 0.
    explicit Authored(const Points& path)
        : points(Placed(path, kStart)),
          ups(points.size(), kSentinelPoint),
          times(points.size() + 4, kSentinel),
          tmp(path.size(), kSentinelPoint),
          tmp2(path.size(), kSentinel) {}

    Times TimesAt(int first, int count) const {
        return Times(times.begin() + first, times.begin() + first + count);
    }
    // This looks at the ups alone and compares exactly; entries inside the block are skipped, as
    // the callers check those.
    void ExpectUntouchedAround(int count, const char* why) const {
        for (int k = 0; k < static_cast<int>(ups.size()); ++k) {
            const bool inside = k >= kStart && k < kStart + count;
            EXPECT_TRUE(inside || ups[static_cast<std::size_t>(k)] == kSentinelPoint) << why << ": up " << k;
        }
    }
};

TEST(PathAuthoringTest, PointTimesFollowTheArcLengthOfThePlainOrAveragedPoints) {
    struct Case {
        Points points;
        PathFlags flags;
        float total;
        Times times;
        const char* why;
    };
    const Points square{{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}};
    // Averaging with weight 0.5 moves the square's inner points to (1.5, 0.5) and (1.5, 1.5),
    // while the ends are measured at (0, 0) and (0, 2). The segments are then the root of 1.5 *
    // 1.5 + 0.5 * 0.5, 1, and that root again.
    const float side = std::sqrt(2.5f), all = 2 * std::sqrt(2.5f) + 1;
    // In the averaged loop all four corners move inwards, to a square of side 1 with a perimeter
    // of 4, hence the even quarters. A loop's last time stays below 1 because the closing segment
    // follows it.
    const std::vector<Case> cases{
        {{{0, 0, 0}, {1, 0, 0}, {3, 0, 0}}, {}, 3, {0, 1.0f / 3, 1}, "an open straight path"},
        {{{0, 0, 0}, {1, 0, 0}, {3, 0, 0}}, {.loop = true}, 6, {0, 1.0f / 6, 0.5f}, "the loop counts its closing segment"},
        {square, {.avg_path = true}, all, {0, side / all, (side + 1) / all, 1}, "averaged, the open ends stay"},
        {square, {.loop = true, .avg_path = true}, 4, {0, 0.25f, 0.5f, 0.75f}, "an averaged loop averages its ends too"},
    };
    for (const Case& c : cases) {
        const Path p = MakePath(static_cast<int>(c.points.size()), c.flags);
        const int n = static_cast<int>(c.points.size());
        Authored a(c.points);
        EXPECT_NEAR(Pathing::WeightedSumAndDist(p, a.points, a.tmp, a.tmp2, Authored::kStart), c.total, 1e-5f) << c.why;

        Pathing::CalcPathT(p, a.points, a.times, a.tmp, a.tmp2, Authored::kStart, Authored::kTimeStart);
        const Times byLength = a.TimesAt(Authored::kTimeStart, n);
        for (int k = 0; k < n; ++k) EXPECT_NEAR(byLength[static_cast<std::size_t>(k)], c.times[static_cast<std::size_t>(k)], 1e-6f) << c.why;
        EXPECT_EQ(a.times[Authored::kTimeStart - 1], kSentinel) << c.why;
        EXPECT_EQ(a.times[static_cast<std::size_t>(Authored::kTimeStart + n)], kSentinel) << c.why;

        // A fresh set of arrays, since the first one already holds times. CalcPathUpAndT takes a
        // single start for points, ups and times, so the times are read back at kStart here and
        // not at kTimeStart.
        Authored banked(c.points);
        Pathing::CalcPathUpAndT(p, banked.points, banked.ups, banked.times, banked.tmp, banked.tmp2, 1, Authored::kStart);
        const Times withUps = banked.TimesAt(Authored::kStart, n);
        for (int k = 0; k < n; ++k) EXPECT_NEAR(withUps[static_cast<std::size_t>(k)], c.times[static_cast<std::size_t>(k)], 1e-6f) << c.why << " with ups";
        banked.ExpectUntouchedAround(n, c.why);
    }
}

TEST(PathAuthoringTest, TimesThatCannotBeMeasuredAreRefusedAndConstantMotionHasNone) {
    const Points two{{0, 0, 0}, {1, 0, 0}};
    Authored a(two);
    ExpectError([&] { Pathing::CalcPathT(MakePath(2, {.avg_path = true}), a.points, a.times, a.tmp, a.tmp2, 3, 3); },
                "Error, cannot average paths that only have 2 points!");
    ExpectError([&] { Pathing::CalcPathUpAndT(MakePath(2, {.avg_path = true}), a.points, a.ups, a.times, a.tmp, a.tmp2, 0, 3); },
                "Error, cannot average paths that only have 2 points!");
    // The loop flag does not lift the limit: two points are too few to average on a loop as well.
    ExpectError([&] { Pathing::WeightedSumAndDist(MakePath(2, {.loop = true, .avg_path = true}), a.points, a.tmp, a.tmp2, 3); },
                "Error, cannot average paths that only have 2 points!");

    const std::string invalid = "Error, path time was calculated to be invalid. Please you a well defined path";
    // Three equal points have a length of zero, so no fraction of the way can be formed for them.
    Authored still(Points{{4, 4, 4}, {4, 4, 4}, {4, 4, 4}});
    ExpectError([&] { Pathing::CalcPathT(MakePath(3, {}), still.points, still.times, still.tmp, still.tmp2, 3, 3); }, invalid);
    ExpectError([&] { Pathing::CalcPathUpAndT(MakePath(3, {}), still.points, still.ups, still.times, still.tmp, still.tmp2, 1, 3); },
                invalid);
    // Ups and times are filled point by point in one pass, so a refused path leaves the first up
    // written. A caller that catches the error must not take the block as unchanged.
    EXPECT_EQ(still.ups[3], Pathing::almost_up) << "the up of the failing point is stored before its time is tested";
    EXPECT_EQ(still.ups[4], kSentinelPoint) << "nothing after the failing point";

    const Path constant(4, PathFlags{.use_constants = true}, 0, 0);
    Authored motion(Points{{0, 1, 0}, {1, 0, 0}, {0, 0, 0}, {5, 5, 5}});
    // For constant motion CalcPathT returns without writing, while CalcPathUpAndT below throws.
    // The times hold part of the rotation, so an arc length written there would destroy it.
    Pathing::CalcPathT(constant, motion.points, motion.times, motion.tmp, motion.tmp2, 3, 3);
    for (float t : motion.times) EXPECT_EQ(t, kSentinel) << "a constant-motion block keeps its rotation's w";
    ExpectError([&] { Pathing::CalcPathUpAndT(constant, motion.points, motion.ups, motion.times, motion.tmp, motion.tmp2, 1, 3); },
                "Error, path uses constants!");
}

TEST(PathAuthoringTest, PlainUpsAreVerticalExceptAlongVerticalSegments) {
    struct Case {
        Points points;
        bool loop;
        Points ups;
        const char* why;
    };
    const Vector3 up{0, 1, 0}, back{-1, 0, 0};
    // The segment leaving a point decides its up. A vertical one cannot use the y axis, so the up
    // points back along the run before it, or is almost_up if no run came before. In the loop that
    // closes vertically, the last point climbs after a run along -x and gets {1, 0, 0}; left open,
    // it has no leaving segment and copies the up before.
    const std::vector<Case> cases{
        {{{0, 0, 0}, {1, 0, 0}, {3, 0, 2}}, false, {up, up, up}, "no vertical segment"},
        {{{0, 0, 0}, {0, 1, 0}, {1, 1, 0}}, false, {Pathing::almost_up, up, up}, "setting out vertically"},
        {{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {1, 3, 0}}, false, {up, back, back, back},
         "climbing after a run along +x points back along it, and keeps that up while climbing"},
        {{{0, 0, 0}, {0, 1, 0}, {0, 2, 0}, {1, 2, 0}}, false, {Pathing::almost_up, Pathing::almost_up, up, up},
         "climbing on from a vertical start keeps almost_up"},
        {{{0, 2, 0}, {2, 2, 0}, {2, 0, 0}, {0, 0, 0}}, true, {up, back, up, {1, 0, 0}}, "a loop closing vertically"},
        {{{0, 2, 0}, {2, 2, 0}, {2, 0, 0}, {0, 0, 0}}, false, {up, back, up, up}, "open, the last point takes the up before"},
        {{{0, 0, 0}, {0, 5, 0}}, true, {Pathing::almost_up, Pathing::almost_up}, "a vertical two-point loop"},
        {{{2, 0, 0}}, false, {up}, "one point"},
        {{{2, 0, 0}}, true, {up}, "one point on a loop"},
    };
    for (const Case& c : cases) {
        const int n = static_cast<int>(c.points.size());
        Authored a(c.points);
        Pathing::CalcPathUp(MakePath(n, {.loop = c.loop}), a.points, a.ups, Authored::kStart);
        for (int k = 0; k < n; ++k)
            ExpectNear(a.ups[static_cast<std::size_t>(Authored::kStart + k)], c.ups[static_cast<std::size_t>(k)], 1e-6f,
                       std::string(c.why).append(", point ").append(std::to_string(k)));
        a.ExpectUntouchedAround(n, c.why);
    }
}

TEST(PathAuthoringTest, APathOfOnePointReadsNothingBesideIt) {
    // Exact sizes: a read before or after the point is outside the arrays.
    for (bool loop : {false, true}) {
        const Path p = MakePath(1, {.loop = loop});
        // The arrays have one entry and start at 0, so there is no sentinel to hide a stray read.
        const Points points{{2, 3, 4}};
        Points ups(1, kSentinelPoint), tmp(1);
        Times times(1, kSentinel), tmp2(1);
        Pathing::CalcPathUp(p, points, ups, 0);
        EXPECT_EQ(ups[0], Vector3::up());
        // The sentinel is put back so that the next check sees a new write and not the result of
        // CalcPathUp.
        ups[0] = kSentinelPoint;
        ExpectError([&] { Pathing::CalcPathUpAndT(p, points, ups, times, tmp, tmp2, 1, 0); },
                    "Error, path time was calculated to be invalid. Please you a well defined path");
        EXPECT_EQ(ups[0], Vector3::up()) << "its up is stored before its time is refused";
        // With a single point both neighbours are the point itself, open or looped, and half of it
        // plus two quarters gives it back exactly.
        EXPECT_EQ(Pathing::GetPoint(MakePath(1, {.loop = loop, .avg_path = true}), points, 0, 0), points[0]);
        // One averaged point is measured as length 0 without an error, unlike two points, which
        // are refused.
        EXPECT_EQ(Pathing::WeightedSumAndDist(MakePath(1, {.loop = loop, .avg_path = true}), points, tmp, tmp2, 0), 0);
        EXPECT_EQ(tmp[0], points[0]);
    }
}

TEST(PathAuthoringTest, BankedUpsLeanIntoTurnsByTheModifier) {
    struct Case {
        Points points;
        bool loop;
        float modifier;
        Points ups;
        const char* why;
    };
    const Vector3 up{0, 1, 0};
    // This is the sine and cosine of 45 degrees, the lean of a right-angled corner with modifier
    // 1.
    const float h = std::sqrt(0.5f);
    const Points corner{{0, 0, 0}, {1, 0, 0}, {1, 0, 1}};
    const Points square{{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}};
    // A right angle gives the lean a weight of half the modifier, blending the vertical with the
    // horizontal direction to the inside, (-h, 0, h) for the corner. Modifier 0.5 weighs 0.25, so
    // the blend is (-0.25h, 0.75, 0.25h) before it is normalised. Modifier 5 would weigh 2.5, is
    // held at 1 and leaves the up lying flat. Open ends have no turn and stay vertical; in a loop
    // the ends bank too.
    const std::vector<Case> cases{
        {corner, false, 0, {up, up, up}, "modifier 0 keeps every up vertical"},
        {corner, false, 1, {up, {-0.5f, h, 0.5f}, up}, "a right angle with modifier 1: 45 degrees toward the inside"},
        {corner, false, 0.5f, {up, Vector3(-0.25f * h, 0.75f, 0.25f * h).normalized(), up}, "half the modifier, half the lean"},
        {corner, false, 5, {up, Vector3(-h, 0, h), up}, "the weight stops at 1"},
        {square, true, 1, {{0.5f, h, 0.5f}, {-0.5f, h, 0.5f}, {-0.5f, h, -0.5f}, {0.5f, h, -0.5f}}, "every corner of a loop"},
        {{{0, 0, 0}, {0, 2, 0}, {1, 2, 0}}, false, 1, {Pathing::almost_up, up, up}, "setting out vertically"},
        {{{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {1, 2, 1}, {2, 2, 1}}, false, 1, {up, {-0.5f, h, 0.5f}, {-0.5f, h, 0.5f}, up, up},
         "a climb keeps the up before it"},
    };
    for (const Case& c : cases) {
        const int n = static_cast<int>(c.points.size());
        Authored a(c.points);
        // The times are computed along with the ups although this test does not check them, so
        // each case needs points with a length above zero.
        Pathing::CalcPathUpAndT(MakePath(n, {.loop = c.loop}), a.points, a.ups, a.times, a.tmp, a.tmp2, c.modifier, Authored::kStart);
        for (int k = 0; k < static_cast<int>(c.ups.size()); ++k)
            ExpectNear(a.ups[static_cast<std::size_t>(Authored::kStart + k)], c.ups[static_cast<std::size_t>(k)], 1e-6f,
                       std::string(c.why).append(", point ").append(std::to_string(k)));
        a.ExpectUntouchedAround(n, c.why);
    }
}

TEST(PathAuthoringTest, ControlPointsAverageWithTheirNeighboursAndOpenEndsCountThemselves) {
    // The path starts at index 2, while the index given to GetPoint counts within the path: index
    // 0 is entry 2. At an open start, a neighbour read straight from the array would be a
    // sentinel.
    const Points points = Placed({{0, 0, 0}, {4, 0, 0}, {4, 8, 0}, {0, 8, 0}}, 2);
    struct Case {
        PathFlags flags;
        int index;
        Vector3 want;
        const char* why;
    };
    // Weight 0.5: a quarter of each neighbour.
    const std::vector<Case> cases{
        {{}, 2, {4, 8, 0}, "not averaged: the point itself"},
        {{.avg_path = true}, 1, {3, 2, 0}, "an inner point"},
        {{.avg_path = true}, 0, {1, 0, 0}, "an open start: its own point for the missing neighbour"},
        {{.avg_path = true}, 3, {1, 8, 0}, "an open end likewise"},
        {{.loop = true, .avg_path = true}, 0, {1, 2, 0}, "a loop's start has the last point before it"},
        {{.loop = true, .avg_path = true}, 3, {1, 6, 0}, "a loop's end has the first point after it"},
    };
    // Exact comparison is possible because halves and quarters of these coordinates have exact
    // float values. The inner point, for example, is 0.5 * (4, 0) + 0.25 * (0, 0) + 0.25 * (4, 8)
    // = (3, 2).
    for (const Case& c : cases) EXPECT_EQ(Pathing::GetPoint(MakePath(4, c.flags), points, c.index, 2), c.want) << c.why;
}

// What the evaluation for an instance reads of the front end.
struct FrontEnd {
    // It takes the instancer's place in SetPath and CalculatePathPositionDirection, which need no
    // more here than the tick count and the camera. Tests set the fields directly, so time moves
    // without frames; 10000 ticks are one second.
    std::uint64_t ticks = 0;
    engine::Camera* camera = nullptr;
    std::uint64_t Ticks() const { return ticks; }
    engine::Camera* FrustumCamera() const { return camera; }
};

class InstanceOnPathTest : public engine::testing::SceneFixture {
protected:
    // The drawn lines and the shader registry are global and outlive the fixture, so they are
    // emptied here or the next test would find them.
    void TearDown() override {
        engine::Debug::ClearDrawnLines();
        SceneFixture::TearDown();
        engine::Shader::ResetRegistry();
    }
    // The declaration order matters: type is built from material and record from type, so each
    // must come after the one it uses.
    const std::shared_ptr<engine::Material> material = BaseMaterialLibrary::CreateDefault();
    MeshType type{BaseMeshLibrary::CreateDefault(), material, 3, MeshTypeData(45, 3, material), engine::ShadowCastingMode::On, true};
    InstanceData<InstanceProperties> record{type, true};
    FrontEnd m;
    Vector3 position, direction, up;
};

TEST_F(InstanceOnPathTest, ConstantMotionCountsFromTheInstancesStartTick) {
    Path p(4, PathFlags{.use_constants = true}, 0, 0);
    p.path_id = 1;
    const Quaternion start = Quaternion::AngleAxis(90, {0, 1, 0});
    // The block holds the velocity in its second entry, x, y and z of the start rotation in the
    // third and the start position in the fourth. The first is zero, so the rotation stays as it
    // started.
    const Points block = Placed({{0, 0, 0}, {1, 0, 0}, {start.x, start.y, start.z}, {5, 6, 7}}, 4);
    Times times(block.size(), 0);
    // The rotation's w belongs to the third entry of the block, index 4 + 2.
    times[6] = start.w;
    m.ticks = 30000;
    // SetPath takes the start tick from m, so the ticks must be set before it. The later 50000
    // then means 20000 ticks, 2 seconds, and x = 5 + 2 = 7; counted from tick 0 it would be 10.
    record.SetPath(p, m, 1, 0);
    m.ticks = 50000;
    // The ups are passed empty: constant motion takes its up from the rotation, and the block has
    // none to read.
    Pathing::CalculatePathPositionDirection(p, block, record, m, position, direction, up, {}, times, 4);
    ExpectNear(position, {7, 6, 7}, 1e-5f, "x0 + (2, 0, 0) two seconds after the start tick");
    // A quarter turn about y carries forward, +z, to +x.
    ExpectNear(direction, {1, 0, 0}, 1e-6f, "facing the start rotation's forward");
    ExpectNear(up, {0, 1, 0}, 1e-6f, "");
}

TEST_F(InstanceOnPathTest, APolylineInstanceStandsAtItsPathTimeAndALookAtPathFacesTheCamera) {
    const Points points = Placed({{0, 0, 0}, {10, 0, 0}, {10, 0, 10}}, 2);
    const Points ups = Placed({{0, 1, 0}, {0, 1, 0}, {0, 1, 0}}, 2);
    const Times times{kSentinel, kSentinel, 0, 0.5f, 1, kSentinel};
    Path p(3, PathFlags{}, 10, 0);
    p.path_id = 1;
    m.ticks = 10000;
    record.SetPath(p, m, 2, 0);
    m.ticks = 25000;  // 1.5 s at speed 2: 3 s of 10
    Pathing::CalculatePathPositionDirection(p, points, record, m, position, direction, up, ups, times, 2);
    // Path time 0.3 lies between the point times 0 and 0.5, at 0.6 of the first segment, hence x =
    // 6.
    ExpectNear(position, {6, 0, 0}, 1e-4f, "three tenths of the way");
    ExpectNear(direction, {1, 0, 0}, 1e-6f, "along the first segment");

    // The flag is changed on the path after the record was attached. The record keeps its start
    // tick and speed, and the evaluation reads the flag from the path it is given.
    p.set_look_at_camera(true);
    ExpectError([&] { Pathing::CalculatePathPositionDirection(p, points, record, m, position, direction, up, ups, times, 2); },
                "Error, the look at camera is null!");
    auto* holder = engine::GameObject::Create("camera");
    m.camera = holder->AddComponent<engine::Camera>();
    holder->transform().SetRotation(Quaternion::Euler({20, 30, 0}));
    // From the start tick this is 3.5 seconds, doubled by the speed. Path time 0.7 is 0.4 of the
    // way from 0.5 to 1, hence z = 4.
    m.ticks = 45000;  // 7 s of 10: on the second segment
    Pathing::CalculatePathPositionDirection(p, points, record, m, position, direction, up, ups, times, 2);
    ExpectNear(position, {10, 0, 4}, 1e-4f, "a look-at path still moves along its points");
    ExpectNear(direction, -holder->transform().forward(), 1e-6f, "facing the camera");
    ExpectNear(up, holder->transform().up(), 1e-6f, "upright as the camera");

    p.set_yaw_only(true);
    Pathing::CalculatePathPositionDirection(p, points, record, m, position, direction, up, ups, times, 2);
    const Vector3 facing = -holder->transform().forward();
    // The facing direction is flattened onto the ground plane and normalised again, since dropping
    // y shortens it.
    ExpectNear(direction, Vector3(facing.x, 0, facing.z).normalized(), 1e-6f, "yaw only turns about y alone");
    ExpectNear(up, {0, 1, 0}, 1e-6f, "yaw only");
}

TEST_F(InstanceOnPathTest, DebugDrawingDrawsDirectionUpAndRightAtEachSample) {
    const Points points = Placed({{0, 0, 0}, {4, 0, 0}, {4, 0, 4}}, 1);
    const Points ups = Placed({{0, 1, 0}, {0, 1, 0}, {0, 1, 0}}, 1);
    const Times times{kSentinel, 0, 0.5f, 1, kSentinel, kSentinel};
    const Path p(3, PathFlags{}, 10, 0);
    // The list of lines is shared, so it is cleared first and the checks count just what this test
    // draws.
    engine::Debug::ClearDrawnLines();
    Pathing::DebugDrawPath(p, points, ups, times, 1, 0, 1);
    EXPECT_TRUE(engine::Debug::drawnLines().empty()) << "no samples, no lines";

    Pathing::DebugDrawPath(p, points, ups, times, 1, 4, 2);
    const auto& lines = engine::Debug::drawnLines();
    ASSERT_EQ(lines.size(), 12u);
    // Sample i is taken at i / 4 of the path, so the four stand at 0, 0.25, 0.5 and 0.75 and the
    // end point itself is not drawn.
    const Vector3 starts[4] = {{0, 0, 0}, {2, 0, 0}, {4, 0, 0}, {4, 0, 2}};
    // The third sample falls exactly on the corner and still has the direction of the segment that
    // ends there; the turn shows from the next sample on.
    const Vector3 directions[4] = {{1, 0, 0}, {1, 0, 0}, {1, 0, 0}, {0, 0, 1}};
    for (int i = 0; i < 4; ++i) {
        // Up comes first in the cross product; swapping the two would turn right into left. For
        // direction +x the result is (0, 0, -1).
        const Vector3 right = Vector3::Cross({0, 1, 0}, directions[i]);
        const struct {
            Vector3 axis;
            engine::Color color;
        } drawn[3] = {{directions[i], {0, 0, 1, 1}}, {{0, 1, 0}, {0, 1, 0, 1}}, {right, {1, 0, 0, 1}}};
        for (int j = 0; j < 3; ++j) {
            const engine::DebugLine& line = lines[static_cast<std::size_t>(3 * i + j)];
            const std::string why = std::string("sample ").append(std::to_string(i)).append(", line ").append(std::to_string(j));
            ExpectNear(line.start, starts[i], 1e-5f, why);
            // The axes have unit length and the last argument of the call was 2, so every line is
            // twice its axis.
            ExpectNear(line.end - line.start, drawn[j].axis * 2, 1e-5f, why);
            EXPECT_EQ(line.color, drawn[j].color) << why;
        }
    }
}

}  // namespace
}  // namespace GPUInstance
