// The value tweeners and the transform shortcuts: each value type, relative ends, the two ways
// of turning, paths at one speed from where the transform stands, and single-axis writes.
#include <algorithm>
#include <memory>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "TweenFixture.h"
#include "engine/tween/PathTweener.h"
#include "engine/tween/TransformTweens.h"

namespace engine::testing {
namespace {

// Checks how start, end and progress are combined for each kind of value, and how the transform
// shortcuts write their result back. The tweens here are linear, so the expected numbers are plain
// fractions of the way between start and end. Starts are read when a tween first plays, which lets
// a test place the transform or set a tween relative after making it. Where several tweens work on
// one transform, they either write different axes or rely on the one made later writing last.
class TweenerTest : public TweenFixture {};

TEST_F(TweenerTest, WholeNumbersStepThroughEveryValueToTheEnd) {
    int count = 3;
    std::vector<int> shown;
    Tweens::To([&] { return count; },
               [&](const int& v) {
                   count = v;
                   shown.push_back(v);
               },
               10, 1.0f);
    RunFrames(70);
    EXPECT_EQ(count, 10);
    // Seven units over about 60 updates leave no whole number out. Values repeat in the list, so
    // the set shows that each one appeared and the sort check that none went backward.
    EXPECT_EQ(std::set<int>(shown.begin(), shown.end()), (std::set<int>{3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
}

TEST_F(TweenerTest, VectorsAndColoursMoveEveryComponent) {
    Vector2 point{10, 20};
    Color colour;  // white
    Tweener<Vector2>::To([&] { return point; }, [&](const Vector2& v) { point = v; }, {30, 0}, 1.0f);
    // Naming the value type lets the end be given as a braced list. From white, half way to (0,
    // 0.5, 1, 0) is (0.5, 0.75, 1, 0.5), so every channel, alpha included, moves on its own.
    Tweener<Color>::To([&] { return colour; }, [&](const Color& v) { colour = v; }, {0, 0.5f, 1, 0}, 1.0f);
    RunFrames(30);
    EXPECT_NEAR(point.x, 20, kTolerance);
    EXPECT_NEAR(point.y, 10, kTolerance);
    EXPECT_NEAR(colour.r, 0.5f, kTolerance);
    EXPECT_NEAR(colour.g, 0.75f, kTolerance);
    EXPECT_NEAR(colour.b, 1, kTolerance);
    EXPECT_NEAR(colour.a, 0.5f, kTolerance);
}

TEST_F(TweenerTest, ARelativeEndIsAnOffsetFromTheStart) {
    value = 3;
    // The end becomes 3 + 5 = 8. In the move below each component is an offset: (1, 2, 3) and (10,
    // 0, -3) give (11, 2, 0).
    FloatTo(5, 0.5f)->SetRelative();
    target->SetLocalPosition({1, 2, 3});
    TransformTweens::LocalMove(target, {10, 0, -3}, 0.5f)->SetRelative();
    RunFrames(40);
    EXPECT_FLOAT_EQ(value, 8);
    EXPECT_EQ(target->localPosition(), (Vector3{11, 2, 0}));
}

TEST_F(TweenerTest, RotationsTurnTheShortestWayOrBeyondAWholeTurn) {
    struct Case {
        float from, to;
        RotateMode mode;
        float end;
    };
    // Shortest brings the difference to at most half a turn and adds it to the start: -170 - 170 =
    // -340 becomes +20, so the turn ends at 190. From 0 to 450 leaves 90. Beyond360 goes to the
    // given angle, whole turns included.
    const Case cases[] = {
        {170, -170, RotateMode::Shortest, 190},  // across 180 rather than back through 0
        {10, 350, RotateMode::Shortest, -10},   {0, 270, RotateMode::Shortest, -90},
        {0, -180, RotateMode::Shortest, -180},  // half a turn keeps the asked direction
        {0, 180, RotateMode::Shortest, 180},    {0, 450, RotateMode::Shortest, 90},
        {0, 450, RotateMode::Beyond360, 450},   {10, -350, RotateMode::Beyond360, -350},
    };
    for (const Case& c : cases) {
        target->SetLocalEulerAngles({c.from, 0, c.from});
        TransformTweens::LocalRotate(target, {c.to, 0, c.to}, 0.5f, c.mode);
        RunFrames(31);
        // The end is compared as written, 190 and not -170, so the transform has to return its
        // Euler angles without wrapping them.
        EXPECT_FLOAT_EQ(target->localEulerAngles().x, c.end) << c.from << " to " << c.to;
        EXPECT_FLOAT_EQ(target->localEulerAngles().z, c.end) << c.from << " to " << c.to;
    }
}

TEST_F(TweenerTest, APathRunsAtOneSpeedThroughItsPointsFromWhereTheTransformStands) {
    // From (-10, 0, 0): 40 along x, 10 along y, 20 along z; 70 units in 1.4 s.
    auto path = TransformTweens::LocalPath(target, {{30, 0, 0}, {30, 10, 0}, {30, 10, 20}}, 1.4f);
    target->SetLocalPosition({-10, 0, 0});  // read when the tween starts, not when it is made
    struct Stop {
        int frames;  // since the previous stop
        Vector3 at;
    };
    // The speed is 70 / 1.4 = 50 units a second over the whole path, not an equal time for each
    // stretch. After 45 units the 40 along x are done and 5 of y are covered; after 60 units, 10
    // of z.
    const Stop stops[] = {
        {30, {15, 0, 0}},    // 0.5 s: 25 units
        {24, {30, 5, 0}},    // 0.9 s: 45 units
        {18, {30, 10, 10}},  // 1.2 s: 60 units
        {20, {30, 10, 20}},
    };
    for (const Stop& stop : stops) {
        RunFrames(stop.frames);
        const Vector3 at = target->localPosition();
        EXPECT_NEAR(at.x, stop.at.x, 0.01f);
        EXPECT_NEAR(at.y, stop.at.y, 0.01f);
        EXPECT_NEAR(at.z, stop.at.z, 0.01f);
    }
    // The three given points and the start, which is put in front of them once the tween begins.
    // The points can still be read after the tween has ended.
    EXPECT_EQ(path->points().size(), 4u);
    EXPECT_FALSE(path->IsActive());
}

TEST_F(TweenerTest, IncrementalPathLoopsCarryOnFromTheLastEnd) {
    // The second loop is shifted by what the first one covered, (10, 10, 0), and so runs through
    // (20, 10, 0) to (20, 20, 0).
    TransformTweens::LocalPath(target, {{10, 0, 0}, {10, 10, 0}}, 0.5f)->SetLoops(2, LoopType::Incremental);
    RunFrames(45);  // half-way through the second loop: 10 units on from (10, 10, 0)
    EXPECT_NEAR(target->localPosition().x, 20, 0.01f);
    EXPECT_NEAR(target->localPosition().y, 10, 0.01f);
    RunFrames(20);
    EXPECT_EQ(target->localPosition(), (Vector3{20, 20, 0}));
}

TEST_F(TweenerTest, AnAxisTweenWritesOnlyItsAxis) {
    target->SetLocalPosition({10, 20, 5});
    // The two moves run at once on one position. If either wrote the whole vector, it would undo
    // the other's axis, and z could lose its 5.
    TransformTweens::LocalMoveX(target, 50, 1.0f);
    TransformTweens::LocalMoveY(target, 0, 0.5f);
    TransformTweens::ScaleY(target, 3, 1.0f);
    TransformTweens::ScaleZ(target, 2, 1.0f);
    RunFrames(30);
    EXPECT_NEAR(target->localPosition().x, 30, kTolerance);
    EXPECT_FLOAT_EQ(target->localPosition().y, 0);
    RunFrames(40);
    EXPECT_EQ(target->localPosition(), (Vector3{50, 0, 5}));
    EXPECT_EQ(target->localScale(), (Vector3{1, 3, 2}));
}

TEST_F(TweenerTest, WholeVectorShortcutsMoveAndScaleTheTransform) {
    TransformTweens::LocalMove(target, {4, 8, 12}, 1.0f);
    TransformTweens::Scale(target, {3, 3, 3}, 1.0f);
    // The move of all three axes also writes z in each frame, toward 12. The single-axis tween is
    // advanced after it and overwrites that, so z ends at 0 while x and y follow the first one.
    // ScaleX below holds x at 1 against the scale in the same way.
    TransformTweens::LocalMoveZ(target, 0, 1.0f);  // made later: z is its own
    TransformTweens::ScaleX(target, 1, 1.0f);
    RunFrames(30);
    EXPECT_NEAR(target->localPosition().x, 2, kTolerance);
    EXPECT_NEAR(target->localScale().y, 2, kTolerance);
    RunFrames(40);
    EXPECT_EQ(target->localPosition(), (Vector3{4, 8, 0}));
    EXPECT_EQ(target->localScale(), (Vector3{1, 3, 3}));
}

}  // namespace
}  // namespace engine::testing
