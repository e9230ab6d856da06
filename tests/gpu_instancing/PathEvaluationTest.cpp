// The path mathematics the CPU and the path kernel share: segment lookup, point and up
// interpolation, the path clock, evaluation by time, constant motion and the quaternion helpers.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "engine/math/Quaternion.h"
#include "gpu_instancing/ExpectError.h"
#include "gpu_instancing/Path.h"
#include "gpu_instancing/Pathing.h"

namespace GPUInstance {
namespace {

using checks::ExpectError;
using engine::Quaternion;
using engine::Vector3;
using engine::Vector4;
using Points = std::vector<Vector3>;
using Times = std::vector<float>;

// Checks the axes separately, so a failing vector reports every axis that is off. The tolerance is
// absolute, and a failed check does not stop the calling test.
void ExpectNear(const Vector3& got, const Vector3& want, float tolerance, const std::string& why) {
    EXPECT_NEAR(got.x, want.x, tolerance) << why;
    EXPECT_NEAR(got.y, want.y, tolerance) << why;
    EXPECT_NEAR(got.z, want.z, tolerance) << why;
}

TEST(PathEvaluationTest, TheSegmentIsTheLastPointStrictlyBeforeTheTimeAndAnEmptySegmentGivesZero) {
    // The index counts from the start point given to CalcIndexAndT, which is 1 here. The 9 in
    // front lies before that start and must not be read. Traced for 0.6: the last of 0, 0.25, 0.5,
    // 1 before it is 0.5, so the index is 2 and t = (0.6 - 0.5) / (1 - 0.5) = 0.2. After the last
    // point the segment runs to time 1: (0.8 - 0.6) / (1 - 0.6) = 0.5.
    struct Case {
        Times times;
        float global;
        int index;
        float t;
        const char* why;
    };
    for (const Case& c : std::vector<Case>{{{9, 0, 0.25f, 0.5f, 1}, 0.1f, 0, 0.4f, "inside the first segment"},
                                           {{9, 0, 0.25f, 0.5f, 1}, 0.25f, 0, 1, "on a point: the segment before it"},
                                           {{9, 0, 0.25f, 0.5f, 1}, 0.6f, 2, 0.2f, "a later segment"},
                                           {{9, 0, 0.25f, 0.5f, 1}, 0, 0, 0, "no point before"},
                                           {{9, 0, 0.2f, 0.4f, 0.6f}, 0.8f, 3, 0.5f, "after the last point, toward 1"},
                                           {{9, 0, 0, 0.5f, 1}, 0, 0, 0, "two first points at one time"}}) {
        Path p(4, PathFlags{}, 10, 0);
        // Both outputs start at -1, a value no case expects, so a result left unwritten fails.
        int index = -1;
        float t = -1;
        Pathing::CalcIndexAndT(p, c.global, c.times, index, t, 1);
        EXPECT_EQ(index, c.index) << c.why;
        EXPECT_NEAR(t, c.t, 1e-6f) << c.why;
    }
}

TEST(PathEvaluationTest, PointsInterpolateStraightOrSmoothAndOpenPathsPassThroughTheirEnds) {
    // The first point lies before the start index 1 passed below and must not affect any result.
    // The other four are the corners of a square with side 2.
    const Points points{{99, 99, 99}, {0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}};
    struct Case {
        int index;
        float t;
        bool loop, average, smoothing;
        Vector3 position, direction;
        const char* why;
    };
    // The Catmull-Rom case weighs four corners by -1, 9, 9, -1 over 16 at t = 0.5: x = (18 + 18) /
    // 16 = 2.25 and y = (18 - 2) / 16 = 1. With the weight 0.6, the averaged loop point comes to
    // 0.6 of itself plus 0.2 of each neighbour: 0.2 * (2, 0) + 0.2 * (0, 2) = (0.4, 0.4). An open
    // path has no neighbour beyond its ends, so those stay exact.
    const std::vector<Case> cases{
        {0, 0.5f, false, false, false, {1, 0, 0}, {1, 0, 0}, "straight"},
        {1, 0.25f, false, false, false, {2, 0.5f, 0}, {0, 1, 0}, "straight, second segment"},
        {3, 0.5f, true, false, false, {0, 1, 0}, {0, -1, 0}, "a loop closes to its first point"},
        {3, 0.5f, false, false, false, {0, 2, 0}, {0, 0, 0}, "an open path ends at its last point"},
        {0, 0, false, true, true, {0, 0, 0}, {0.97014f, 0.24254f, 0}, "averaged and smooth, the first point exactly"},
        {2, 1, false, true, true, {0, 2, 0}, {-0.97014f, 0.24254f, 0}, "averaged and smooth, the last point exactly"},
        {0, 0, true, true, false, {0.4f, 0.4f, 0}, {1, 0, 0}, "a loop averages its first point"},
        {1, 0.5f, true, false, true, {2.25f, 1, 0}, {0, 1, 0}, "Catmull-Rom on a loop"},
    };
    for (const Case& c : cases) {
        Vector3 position, direction;
        Pathing::InterpolatePoints(points, c.index, c.t, position, direction, c.loop, c.average, 0.6f, c.smoothing, 1, 4);
        ExpectNear(position, c.position, 1e-5f, c.why);
        ExpectNear(direction, c.direction, 1e-4f, c.why);
    }
    Vector3 position, direction, up;
    // The last argument is the number of points. One point, or a negative count, leaves no segment
    // to interpolate and is refused.
    ExpectError([&] { Pathing::InterpolatePoints(points, 0, 0, position, direction, false, false, 1, false, 0, 1); },
                "Error, must use atleast 2 points!");
    ExpectError([&] { Pathing::InterpolateUp(0, 0, false, up, Points{{0, 1, 0}}, 0, -1); }, "Error, must use atleast 2 points!");
}

TEST(PathEvaluationTest, UpsBlendFromTheirPackedFormAndTheNextUpWrapsOnlyOnALoop) {
    const Points ups{{0, 1, 0}, {1, 0, 0}, {0, 0, -1}};
    // The wanted ups take the same trip through the packed bytes as the tested ones, so they can
    // be compared exactly instead of within a tolerance.
    const auto packed = [](const Vector3& v) { return Pathing::UnpackDirection(Pathing::PackDirection(v)); };
    struct Case {
        int index;
        float t;
        bool loop;
        Vector3 want;
        const char* why;
    };
    for (const Case& c : {Case{0, 0.5f, false, (packed(ups[0]) + packed(ups[1])).normalized(), "halfway"},
                          Case{2, 0.5f, true, (packed(ups[2]) + packed(ups[0])).normalized(), "a loop wraps"},
                          Case{2, 0.5f, false, packed(ups[2]), "an open path keeps its last up"}}) {
        Vector3 up;
        Pathing::InterpolateUp(c.index, c.t, c.loop, up, ups, 0, 3);
        EXPECT_EQ(up, c.want) << c.why;
        // One float per up, the way a path record stores it. Both functions must unpack and blend
        // alike, or the CPU and the record would orient an instance differently.
        const Times asStored{Pathing::PackDirection(ups[0]), Pathing::PackDirection(ups[1]), Pathing::PackDirection(ups[2])};
        Vector3 fromRecord;
        Pathing::InterpolatePackedUp(c.index, c.t, c.loop, fromRecord, asStored, 0, 3);
        EXPECT_EQ(fromRecord, up) << c.why << ": the path record's ups give the same";
    }
}

TEST(PathEvaluationTest, ThePathTimeAddsTheStartFractionAndWrapsOrRestsAtTheEnd) {
    // A second has 10000 ticks, the start fraction counts ten-thousandths of the path, and speed
    // 10 is normal speed.
    struct Case {
        bool loop;
        float seconds;
        std::uint32_t fraction;
        std::uint64_t start, ticks;
        std::uint32_t speed;
        float want;
        const char* why;
    };
    // Traced for speed 2: 25000 elapsed ticks count as 50000 of the 100000 that 10 s take, which
    // is 0.5. A loop drops whole rounds: 0.75 from the start fraction plus 0.5 elapsed is 1.25, so
    // 0.25. An open path stops one tick short of the end, at 99999 of 100000. In the last case the
    // completion time comes to 0 ticks, which must not be divided by.
    const std::vector<Case> cases{
        {false, 10, 0, 1000, 26000, 10, 0.25f, "2.5 s of 10"},
        {false, 10, 2500, 1000, 1000, 10, 0.25f, "starting a quarter in"},
        {false, 10, 2500, 1000, 26000, 10, 0.5f, "a quarter in, then 2.5 s"},
        {false, 10, 0, 1000, 26000, 20, 0.5f, "speed 2"},
        {false, 10, 0, 0, 150000, 10, 99999.0f / 100000, "an open path rests at the end"},
        {true, 10, 0, 0, 125000, 10, 0.25f, "a loop wraps"},
        {true, 10, 7500, 0, 50000, 10, 0.25f, "a loop wraps its start too"},
        {false, 0.005f, 0, 0, 5000, 10, 0, "no completion ticks: time 0"},
    };
    for (const Case& c : cases) {
        Path p(2, PathFlags{.loop = c.loop}, c.seconds, 0);
        EXPECT_FLOAT_EQ(Pathing::CalculatePathTime(p, c.fraction, c.start, c.ticks, c.speed), c.want) << c.why;
    }
}

TEST(PathEvaluationTest, EvaluationByTimeStaysInsideThePathAndOrientsDirectionAndUp) {
    const Points points{{0, 0, 0}, {1, 0, 0}, {3, 0, 1}};
    const Times times{0, 1.0f / 3, 1};
    const Points ups{{0, 1, 0}, {0, 1, 0}, {0.6f, 0.8f, 0}};
    Path p(3, PathFlags{}, 10, 0);
    Vector3 position, direction, up;
    // Segment lookup takes the last point strictly before the time, so at exactly 0 it would find
    // none. The evaluation moves the ends slightly inward, hence a position a little above 0 here
    // and a little below 3 at time 1.
    Pathing::CalculatePathPositionDirection(p, points, 0, position, direction, up, ups, times, 0);
    EXPECT_GT(position.x, 0) << "just inside the first segment";
    EXPECT_LT(position.x, 1e-5f);
    Pathing::CalculatePathPositionDirection(p, points, 1, position, direction, up, ups, times, 0);
    EXPECT_LT(position.x, 3) << "just inside the last segment";
    EXPECT_NEAR(position.x, 3, 1e-5f);
    // The last up (0.6, 0.8, 0) is not perpendicular to the last segment (2, 0, 1), so this holds
    // only if the up is straightened against the direction.
    EXPECT_NEAR(Vector3::Dot(direction, up), 0, 1e-6f) << "orthonormal";
    EXPECT_NEAR(up.magnitude(), 1, 1e-6f);

    const Path flat(2, PathFlags{.yaw_only = true}, 10, 0);
    // The slope 3 across and 4 up would give the direction (0.6, 0.8, 0); yaw only drops the climb
    // and normalizes what is left.
    const Points climbing{{0, 0, 0}, {3, 4, 0}};
    Pathing::CalculatePathPositionDirection(flat, climbing, 0.5f, position, direction, up, ups, Times{0, 1}, 0);
    ExpectNear(direction, {1, 0, 0}, 1e-6f, "yaw only: horizontal");
    ExpectNear(up, {0, 1, 0}, 1e-6f, "yaw only: vertical up");

    p.set_look_at_camera(true);
    ExpectError([&] { Pathing::CalculatePathPositionDirection(p, points, 0.5f, position, direction, up, ups, times, 0); },
                "Error, function cannot compute look at camera without access to camera");
    const Path constant(4, PathFlags{.use_constants = true}, 0, 0);
    ExpectError([&] { Pathing::CalculatePathPositionDirection(constant, points, 0.5f, position, direction, up, ups, times, 0); },
                "Error, function cannot compute constant motion!");
}

TEST(PathEvaluationTest, ConstantMotionMovesByItsVelocityAndTurnsByItsAngularVelocity) {
    const Quaternion start = Quaternion::AngleAxis(90, {0, 1, 0});
    // The block of a constant motion path holds, in order, the angular velocity, the velocity, the
    // x, y and z of the start rotation, and the start position. The w of the rotation travels in
    // the time of the third point.
    const Points block{{0, 0, 0}, {1, 0, 0}, {start.x, start.y, start.z}, {5, 6, 7}};
    const Times times{0, 0, start.w, 0};
    const Path p(4, PathFlags{.use_constants = true}, 0, 0);
    Vector3 position, direction, up;
    // From tick 30000 to 50000 is 2 s, so x = 5 + 2 * 1 = 7. The ups may be empty, since the
    // rotation supplies the up.
    Pathing::CalcConstantPathPositionAndDirection(p, block, 30000, 50000, position, direction, up, {}, times, 0);
    ExpectNear(position, {7, 6, 7}, 1e-5f, "two seconds after the start tick");
    ExpectNear(direction, {1, 0, 0}, 1e-6f, "facing the start rotation's forward");
    ExpectNear(up, {0, 1, 0}, 1e-6f, "");

    // The angular velocity is in radians per second: pi / 4 over 2 s is a quarter turn, which
    // takes forward z to x. The w of 1 in the times makes the start rotation the identity.
    const Points turning{{0, static_cast<float>(std::numbers::pi) / 4, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}};
    Pathing::CalcConstantPathPositionAndDirection(p, turning, 0, 20000, position, direction, up, {}, Times{0, 0, 1, 0}, 0);
    ExpectNear(direction, {1, 0, 0}, 1e-5f, "a quarter turn about y in two seconds");
}

TEST(PathEvaluationTest, TheQuaternionAndVectorHelpersFollowTheirFormulas) {
    const Vector3 euler{0.3f, -1.1f, 2.0f};
    Vector3 s, c;
    Pathing::sincos(euler, s, c);
    EXPECT_EQ(s, Vector3(std::sin(0.3f), std::sin(-1.1f), std::sin(2.0f)));
    EXPECT_EQ(c, Vector3(std::cos(0.3f), std::cos(-1.1f), std::cos(2.0f)));

    // QuaternionFromEuler takes radians and AngleAxis degrees. Comparing components also fixes the
    // sign, since q and -q are the same rotation but would fail here.
    const Quaternion yaw = Pathing::QuaternionFromEuler({0, static_cast<float>(std::numbers::pi) / 2, 0});
    const Quaternion axis = Quaternion::AngleAxis(90, {0, 1, 0});
    for (int k = 0; k < 4; ++k) EXPECT_NEAR((&yaw.x)[k], (&axis.x)[k], 1e-6f);

    // The two axes are not parallel, so a product taken in the wrong order would differ.
    const Quaternion a = Quaternion::AngleAxis(40, Vector3(1, 2, 3).normalized()), b = Quaternion::AngleAxis(-75, Vector3(0, 1, -1).normalized());
    const Quaternion product = Pathing::MulQuaternion(a, b), engineProduct = a * b;
    for (int k = 0; k < 4; ++k) EXPECT_NEAR((&product.x)[k], (&engineProduct.x)[k], 1e-6f) << "the Hamilton product";

    // The time is small but not zero, and the comparison is exact: a time this short must return
    // the rotation untouched, even at a high angular velocity.
    EXPECT_EQ(Pathing::ApplyAngularVelocity(a, {5, 5, 5}, 0.000009f), a) << "no time, no turn";
    EXPECT_EQ(Pathing::mulv4(Vector4(1, 2, 3, 4), Vector4(-1, 0.5f, 2, 0)), Vector4(-1, 1, 6, 0));
    EXPECT_TRUE(Pathing::fequal(1.0f, 1.000009f));
    EXPECT_FALSE(Pathing::fequal(1.0f, 1.00002f));
}

}  // namespace
}  // namespace GPUInstance
