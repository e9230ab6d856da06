/*
 * Pins down the conventions that the math types share: which way rotations turn, the order in
 * which they combine, and how values at the edge of a range are read. The rotation tests come
 * first, and the matrix tests build on them by using Quaternion::Euler to make their input and
 * expected values. Rotations are mostly judged by where they carry a vector or by the angle
 * between them, since different Euler angles can describe one rotation. Colour channels,
 * rectangles and rays follow with small cases of their own. No state passes between the tests.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/math/Color32.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"
#include "engine/support/ExpectNear.h"

namespace engine {
namespace {

using testing::ExpectNear;

// A positive turn about y takes +z to +x, about x takes +z down to -y, and about z takes +x to +y.
TEST(QuaternionTest, EachAxisTurnsTheWayTheEngineDoes) {
    ExpectNear(Quaternion::Euler({0, 90, 0}) * Vector3::forward(), {1, 0, 0});
    ExpectNear(Quaternion::Euler({90, 0, 0}) * Vector3::forward(), {0, -1, 0});
    ExpectNear(Quaternion::Euler({0, 0, 90}) * Vector3::right(), {0, 1, 0});
}

TEST(QuaternionTest, EulerTurnsAboutZThenXThenY) {
    // The rightmost factor acts on the vector first, so this product rolls by 50, then pitches by
    // 40, then yaws by 30.
    const Quaternion composed =
        Quaternion::Euler({0, 30, 0}) * Quaternion::Euler({40, 0, 0}) * Quaternion::Euler({0, 0, 50});
    // Lies on no axis and has three different components, so a swapped order or sign would move it
    // elsewhere.
    const Vector3 probe{0.3f, -0.5f, 0.8f};
    ExpectNear(Quaternion::Euler({40, 30, 50}) * probe, composed * probe);
}

// Angles come back wrapped, -10 as 350 and 370 as 10. The -0.00001 row guards the open upper end:
// adding 360 to so small a negative rounds to 360 exactly in float, which must read as 0.
TEST(QuaternionTest, EulerAnglesReadBackInZeroTo360) {
    struct Case {
        Vector3 in;
        Vector3 out;
    } cases[] = {
        {{10, 20, 30}, {10, 20, 30}},   {{-10, 370, -90}, {350, 10, 270}}, {{0, 0, 0}, {0, 0, 0}},
        {{0, -0.00001f, 0}, {0, 0, 0}}, {{45, 180, 0}, {45, 180, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.in.x << " " << c.in.y << " " << c.in.z);
        const Vector3 read = Quaternion::Euler(c.in).eulerAngles();
        ExpectNear(read, c.out, 1e-3f);
        for (float angle : {read.x, read.y, read.z}) {
            EXPECT_GE(angle, 0.0f);
            EXPECT_LT(angle, 360.0f);
        }
    }
}

// At +90 the yaw read is yaw minus roll: 30 and 20 give 10, and 0 and 45 give -45, read as 315. At
// -90 it is their sum: 30 and 20 give 50.
TEST(QuaternionTest, EulerAnglesAtAStraightUpOrDownPitchPutTheWholeTurnInYaw) {
    // Pitched ±90°, yaw and roll turn about one axis: roll reads 0 and yaw the turn they make together.
    struct Case {
        Quaternion rotation;
        Vector3 out;
    } cases[] = {
        {Quaternion::Euler({90, 0, 0}), {90, 0, 0}},
        {Quaternion::Euler({90, 30, 20}), {90, 10, 0}},
        {Quaternion::Euler({90, 50, 40}), {90, 10, 0}},
        {Quaternion::Euler({90, 0, 45}), {90, 315, 0}},
        {Quaternion::Euler({450, 180, 0}), {90, 180, 0}},
        {Quaternion::Euler({-90, 30, 20}), {270, 50, 0}},
        {Quaternion::Euler({270, 100, 100}), {270, 200, 0}},
        {Quaternion::AngleAxis(90, Vector3::right()), {90, 0, 0}},
        {Quaternion::AngleAxis(35, Vector3::up()) * Quaternion::AngleAxis(-90, Vector3::right()), {270, 35, 0}},
    };
    for (const Case& c : cases) {
        const Quaternion& q = c.rotation;
        SCOPED_TRACE(::testing::Message() << q.x << " " << q.y << " " << q.z << " " << q.w);
        const Vector3 read = q.eulerAngles();
        // Pitch and roll must be exact here, as the pole is a case of its own; only yaw is
        // computed and gets a tolerance.
        EXPECT_EQ(read.x, c.out.x);
        EXPECT_NEAR(read.y, c.out.y, 1e-3f);
        EXPECT_EQ(read.z, 0);
        const Vector3 probe{0.3f, -0.5f, 0.8f};
        // The angles read may differ from those put in, so what counts is that they rebuild the
        // same rotation.
        ExpectNear(Quaternion::Euler(read) * probe, q * probe);
    }
}

TEST(QuaternionTest, AngleAxisOfAZeroAxisIsNoTurn) {
    EXPECT_EQ(Quaternion::AngleAxis(45, {}), Quaternion::identity());
    // An axis of length 5 still turns by 60 degrees, so only its direction matters.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), Quaternion::AngleAxis(60, {0, 0, 5})), 60, 1e-3);
}

// (1, 0, 0) is scaled to (2, 0, 0), turned to (0, 2, 0) and moved to (10, 2, 0). MultiplyVector
// leaves out the move, and the inverse undoes all three steps.
TEST(Matrix4x4Test, TrsScalesThenTurnsThenMoves) {
    const Matrix4x4 m = Matrix4x4::TRS({10, 0, 0}, Quaternion::Euler({0, 0, 90}), {2, 2, 2});
    ExpectNear(m.MultiplyPoint3x4({1, 0, 0}), {10, 2, 0});
    ExpectNear(m.MultiplyVector({1, 0, 0}), {0, 2, 0});
    ExpectNear(m.inverse().MultiplyPoint3x4({10, 2, 0}), {1, 0, 0});
    // Indices are row, then column: the translation sits in the fourth column.
    EXPECT_FLOAT_EQ(m(0, 3), 10);
}

TEST(Matrix4x4Test, ATrsMatrixGivesBackItsColumnsRotationAndScale) {
    struct Case {
        Vector3 position;
        Vector3 degrees;
        Vector3 scale;
    };
    for (const Case& c : {Case{{10, -2, 3}, {0, 0, 90}, {2, 2, 2}}, Case{{0, 1, 0}, {30, 45, 60}, {1, 3, 0.5f}},
                          Case{{-4, 0, 7}, {0, 180, 0}, {0.25f, 1, 1}}}) {
        const Quaternion rotation = Quaternion::Euler(c.degrees);
        const Matrix4x4 m = Matrix4x4::TRS(c.position, rotation, c.scale);
        const Vector4 translation = m.GetColumn(3);
        ExpectNear({translation.x, translation.y, translation.z}, c.position);
        EXPECT_FLOAT_EQ(translation.w, 1);
        const Vector4 x = m.GetColumn(0);
        // The first column is the turned x axis, as long as the x scale.
        ExpectNear({x.x, x.y, x.z}, rotation * Vector3(c.scale.x, 0, 0));
        ExpectNear(m.lossyScale(), c.scale);
        EXPECT_LT(Quaternion::Angle(m.rotation(), rotation), 0.05f);
    }
}

// A channel is clamped to 0..1, multiplied by 255 and rounded, so 0.2 gives 51. NaN has to end as
// 0.
TEST(Color32Test, ChannelsClampScaleAndRoundHalfToEven) {
    struct Case {
        float in;
        int out;
    } cases[] = {
        {0, 0},
        {1, 255},
        {-1, 0},
        {2, 255},
        {std::numeric_limits<float>::quiet_NaN(), 0},
        // Both products are exact ties: 2.5 goes down to 2, 3.5 up to 4.
        {2.5f / 255.0f, 2},
        {3.5f / 255.0f, 4},
        {0.2f, 51},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        // The same value goes into all four channels, so alpha is held to the same rule as the
        // colours.
        const Color32 converted = Color32::From({c.in, c.in, c.in, c.in});
        EXPECT_EQ(converted, (Color32{static_cast<std::uint8_t>(c.out), static_cast<std::uint8_t>(c.out),
                                      static_cast<std::uint8_t>(c.out), static_cast<std::uint8_t>(c.out)}));
    }
}

// From x 10 a width of -4 reaches back to 6, so the edges are 6 and 10. The lower edge counts as
// inside and the upper does not, and rectangles that merely touch at x = 10 do not overlap.
TEST(RectTest, NegativeSizesStillGiveOrderedEdges) {
    const Rect r{10, 20, -4, 6};
    EXPECT_EQ(r.min(), (Vector2{6, 20}));
    EXPECT_EQ(r.max(), (Vector2{10, 26}));
    EXPECT_EQ(r.center(), (Vector2{8, 23}));
    EXPECT_TRUE(r.Contains({6, 20}));
    EXPECT_FALSE(r.Contains({10, 20}));
    EXPECT_TRUE(r.Overlaps(Rect::MinMaxRect(9, 25, 12, 30)));
    EXPECT_FALSE(r.Overlaps(Rect::MinMaxRect(10, 20, 12, 30)));
}

TEST(RayTest, DirectionIsUnit) {
    const Ray ray({1, 0, 0}, {0, 0, 10});
    // The direction given is 10 long; were it kept so, the point would lie at z = 30.
    ExpectNear(ray.GetPoint(3), {1, 0, 3});
}

}  // namespace
}  // namespace engine
