// The transform toolbox against known placements and against glm's own matrices.
#include "scene/TransQuick.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/euler_angles.hpp>

#include "engine/player/Player.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/support/ExpectNear.h"
#include "engine/ui/RectTransform.h"
#include "scene/MathUtil.h"

namespace {

using engine::Transform;
using engine::Vector3;
using engine::testing::ExpectNear;
using Qolibs::MathUtil;
using Qolibs::TransQuick;

// Checks the transform helpers and the ellipse and cone tests by placing objects, calling one
// helper and comparing the resulting placement. Objects are made through the scene and cleared
// after each test, while the toolbox itself is a single instance that outlives them all. What that
// instance remembers, its smoothing velocities, thus carries over from test to test and must be
// reset by a test that relies on it. Several tests chain calls on one transform, so each
// expectation starts from the one before.
class TransQuickTest : public ::testing::Test {
protected:
    void TearDown() override { engine::Scene::DestroyAll(); }

    // The returned reference belongs to the scene and is good only until TearDown destroys
    // everything.
    static Transform& Make(const char* name, const Vector3& position = {}) {
        Transform& t = engine::GameObject::Create(name)->transform();
        t.SetPosition(position);
        return t;
    }
    // A null parent leaves the rectangle loose, which is the case the centre calculation has to
    // reject.
    static engine::RectTransform& MakeRect(const char* name, Transform* parent) {
        auto* rect = engine::GameObject::Create(name)->AddComponent<engine::RectTransform>();
        if (parent) rect->SetParent(parent);
        return *rect;
    }

    TransQuick& q = TransQuick::Ins();
};

TEST_F(TransQuickTest, DisplacementOffsetStepsSnapsAndStops) {
    // The target 1 away along +X; each row starts where the previous one left the object.
    struct Case {
        float speed;
        float expectedX;
        bool arrived;
    };
    // The count says how many of the two steps a row uses. In the last row 0 goes to 1.5, nearer
    // the target than before, so it stays there and reports false; the step back would reach 0,
    // which is 1 away instead of 0.5, so it snaps to 1.
    const struct {
        Vector3 start;
        Case steps[2];
        int count;
    } walks[] = {
        {{0, 0, 0}, {{0.9f, 1, true}}, 1},                       // 0.1 short: within the snap radius
        {{0, 0, 0}, {{3, 1, true}}, 1},                          // 2 beyond, further than before
        {{0, 0, 0}, {{1.5f, 1.5f, false}, {1.5f, 1, true}}, 2},  // 0.5 beyond, then back
    };
    const Vector3 target{1, 0, 0};
    for (const auto& walk : walks) {
        Transform& t = Make("walker", walk.start);
        for (int i = 0; i < walk.count; ++i) {
            EXPECT_EQ(q.DisplacementOffset(t, target, walk.steps[i].speed), walk.steps[i].arrived)
                << walk.steps[i].speed << " step " << i;
            ExpectNear(t.position(), {walk.steps[i].expectedX, 0, 0});
        }
    }
    // Starting on the target counts as arrived at once, whatever the speed, and must not move the
    // object.
    Transform& there = Make("there", target);
    EXPECT_TRUE(q.DisplacementOffset(there, target, 5));
    EXPECT_EQ(there.position(), target);
}

TEST_F(TransQuickTest, MoveTowardsLandsOnTheTargetOrStepsAlongTheLine) {
    Transform& t = Make("mover", {0, 0, 0});
    q.MoveTowardsPos01(t, {3, 4, 0}, 100);
    EXPECT_EQ(t.position(), (Vector3{3, 4, 0}));
    // The distance is 5, so a step of 2.5 stops halfway, at (1.5, 2, 0).
    q.MoveTowardsPos01(t, {0, 0, 0}, 2.5f);
    ExpectNear(t.position(), {1.5f, 2, 0});
    // A negative step moves away from the target.
    q.MoveTowardsPosZero(t, -2.5f);
    ExpectNear(t.position(), {3, 4, 0});
    Transform& parent = Make("parent", {10, 0, 0});
    // Passing false keeps the local position (3, 4, 0), so the world position jumps with the
    // parent. The local step of 5 then covers exactly the length of (3, 4, 0) and ends on the
    // parent.
    t.SetParent(&parent, false);
    q.MoveTowardsLPosZero(t, 5);
    EXPECT_EQ(t.localPosition(), (Vector3{0, 0, 0}));
    ExpectNear(t.position(), {10, 0, 0});
}

TEST_F(TransQuickTest, OffsetsAndLerpsClampOrOvershootAsEachSays) {
    Transform& src = Make("src", {10, 3, 0});
    Transform& t = Make("t", {5, 5, 5});
    q.PosOffsetForward(t, src, 2);
    ExpectNear(t.position(), {0, 3, 2});

    q.Pos(t, 0, 0, 0);
    // The fraction is clamped to 0..1 here: 2 lands on the target and -1 below leaves the position
    // alone. The X01 and XZ01 calls further down do not clamp.
    q.Pos_Lerp(t, 4, 8, 0, 2);
    EXPECT_EQ(t.position(), (Vector3{4, 8, 0}));
    q.Pos_Lerp(t, 0, 0, 0, -1);
    EXPECT_EQ(t.position(), (Vector3{4, 8, 0}));

    q.PosOffsetX01(t, 6, 2);  // 2 towards 6 twice over: 8
    EXPECT_EQ(t.position(), (Vector3{8, 8, 0}));
    // Each axis goes twice its own difference: x from 8 by 2 * 2 to 12, z from 0 by 2 * 1 to 2.
    // The y is kept.
    q.PosOffsetXZ01(t, 10, 1, 2);
    EXPECT_EQ(t.position(), (Vector3{12, 8, 2}));
    // With a source transform, y and z are taken over from it and x is its 10 plus 1, so nothing
    // of the old position remains.
    q.PosOffsetX01(t, src, 1);
    EXPECT_EQ(t.position(), (Vector3{11, 3, 0}));
}

TEST_F(TransQuickTest, OrbitPointsTurnTheBackwardOffsetByYawAndPitchOnly) {
    // The offset being turned is (0, 0, -5), the radius straight back from the centre. Yaw is the
    // first angle and pitch the second, not the x, y, z order of the Euler setters.
    const struct {
        float ax, ay, az;
        Vector3 expected;
    } cases[] = {
        {0, 0, 45, {0, 0, -5}},   // the third angle has no effect
        {90, 0, 0, {-5, 0, 0}},   // yaw swings it about the vertical
        {0, 90, 0, {0, 5, 0}},    // pitch lifts it
    };
    for (const auto& c : cases) ExpectNear(q.GetCenterRadiusPos(c.ax, c.ay, c.az, 5, 0, 0, 0), c.expected);
    // The centre is added after turning: -5 + 1 gives x -4, and y and z are the centre's own.
    ExpectNear(q.GetCenterRadiusPos(90, 0, 0, 5, 1, 2, 3), {-4, 2, 3});
    Transform& t = Make("orbiter", {10, 0, 0});
    // One call goes a tenth of the way from (10, 0, 0) to the orbit point (0, 0, -5).
    q.LerpCenterRadiusPos(t, 0, 0, 0, 5, 0, 0, 0);
    ExpectNear(t.position(), {9, 0, -0.5f});
}

TEST_F(TransQuickTest, BezierTakesEndsAndWeightsTheMiddle) {
    const Vector3 s{0, 0, 0}, c{4, 8, 0}, e{8, 0, 4};
    EXPECT_EQ(TransQuick::Bezier2(s, c, e, 0), s);
    EXPECT_EQ(TransQuick::Bezier2(s, c, e, 1), e);
    ExpectNear(TransQuick::Bezier2(s, c, e, 0.5f), s * 0.25f + c * 0.5f + e * 0.25f);
    // The weights are (1 - t)^2, 2t(1 - t) and t^2, which for t = 2 are 1, -4 and 4.
    ExpectNear(TransQuick::Bezier2(s, c, e, 2), s * 1 + c * -4 + e * 4);  // not clamped
}

TEST_F(TransQuickTest, RectangleCentreAllowsForAnOffCentrePivot) {
    Transform& holder = Make("holder", {10, 0, 0});
    // Scale and turn on the parent make the pivot correction pass through both; with a plain
    // parent an untransformed offset would go unnoticed.
    holder.SetLocalScale({2, 2, 2});
    holder.SetLocalEulerAngles({0, 0, 90});
    engine::RectTransform& rect = MakeRect("rect", &holder);
    q.SizeDelta(rect, 100, 50);
    q.UIPos(rect, 7, 3);
    for (const engine::Vector2 pivot : {engine::Vector2{0, 0}, {0.5f, 0.5f}, {1, 0.25f}}) {
        q.Pivot(rect, pivot.x, pivot.y);
        const auto corners = rect.GetWorldCorners();
        // Corners 0 and 2 are opposite, so their midpoint is the centre wherever the pivot lies.
        // The tolerance is wider because the rectangle measures 200 by 100 in world units.
        ExpectNear(q.RTransCenterV3(rect), (corners[0] + corners[2]) * 0.5f, 1e-2f);
    }
    engine::RectTransform& loose = MakeRect("loose", nullptr);
    EXPECT_THROW(q.RTransCenterV3(loose), std::invalid_argument);
}

TEST_F(TransQuickTest, OffsetsMoveOneCornerEach) {
    Transform& holder = Make("holder");
    engine::RectTransform& rect = MakeRect("rect", &holder);
    // With the anchors stretched over the parent, the size delta is offsetMax - offsetMin: -30 -
    // 10 = -40 and -40 - 20 = -60.
    q.Anchor(rect, 0, 0, 1, 1);
    q.Offset(rect, 10, 20, -30, -40);
    EXPECT_EQ(rect.offsetMin(), (engine::Vector2{10, 20}));
    EXPECT_EQ(rect.offsetMax(), (engine::Vector2{-30, -40}));
    EXPECT_EQ(rect.sizeDelta(), (engine::Vector2{-40, -60}));
}

TEST_F(TransQuickTest, SetParentOrgResetsTheLocalPlacementUnderTheParent) {
    Transform& parent = Make("parent", {1, 2, 3});
    parent.SetLocalEulerAngles({0, 90, 0});
    parent.SetLocalScale({3, 3, 3});
    Transform& t = Make("t", {9, 9, 9});
    // Scale and rotation start away from their defaults so that a reset that skips one of them
    // shows.
    t.SetLocalScale({5, 5, 5});
    t.SetLocalEulerAngles({10, 20, 30});
    q.SetParentOrg(t, parent);
    EXPECT_EQ(t.parent(), &parent);
    EXPECT_EQ(t.localPosition(), (Vector3{0, 0, 0}));
    EXPECT_EQ(t.localScale(), (Vector3{1, 1, 1}));
    ExpectNear(t.position(), {1, 2, 3});
    // With no local rotation left, the object faces where the parent's yaw of 90 points it, along
    // +X.
    ExpectNear(t.forward(), {1, 0, 0});
}

TEST_F(TransQuickTest, LookAtAndRotateMatchGlmsMatrices) {
    Transform& t = Make("t", {1, 2, 3});
    q.LookAt(t, 4, -2, 7);
    // glm's left-handed view matrix inverts to the placement: columns right, up, forward.
    const glm::mat4 placed = glm::inverse(glm::lookAtLH(glm::vec3(1, 2, 3), glm::vec3(4, -2, 7), glm::vec3(0, 1, 0)));
    ExpectNear(t.right(), Vector3(glm::vec3(placed[0])));
    ExpectNear(t.up(), Vector3(glm::vec3(placed[1])));
    ExpectNear(t.forward(), Vector3(glm::vec3(placed[2])));

    Transform& r = Make("r");
    q.SetLRotation(r, 30, 40, 50);
    q.Rotate(r, 10, -20, 70);
    // glm takes yaw first here, hence the swapped arguments; the product applies roll, then pitch,
    // then yaw.
    const auto euler = [](float x, float y, float z) {
        return glm::eulerAngleYXZ(glm::radians(y), glm::radians(x), glm::radians(z));
    };
    // The second rotation stands on the right, so Rotate turns about the object's own axes. With
    // the factors swapped it would describe a turn about the parent's axes.
    const glm::mat4 expected = euler(30, 40, 50) * euler(10, -20, 70);
    ExpectNear(r.forward(), Vector3(glm::vec3(expected[2])));
    ExpectNear(r.up(), Vector3(glm::vec3(expected[1])));
}

TEST_F(TransQuickTest, RotationsCompareAsNumbersAndRawQuaternionsStayUnnormalised) {
    Transform& a = Make("a");
    Transform& b = Make("b");
    // 359.99 and 0 are almost the same direction, but the angles are compared without wrapping
    // round, so they differ. The 0.05 below is within the tolerance.
    q.SetRotation(a, 0, 359.99f, 0);
    q.SetRotation(b, 0, 0, 0);
    EXPECT_FALSE(q.IsPosAndRotationEqual(a, b));
    q.SetRotation(a, 0, 0.05f, 0);
    EXPECT_TRUE(q.IsPosAndRotationEqual(a, b));
    EXPECT_NEAR(q.GetRotationY(a), 0.05f, 1e-3f);
    q.SetLRotation(a, engine::Quaternion{0, 0, 0, 2});
    EXPECT_EQ(a.localRotation(), (engine::Quaternion{0, 0, 0, 2}));
}

TEST_F(TransQuickTest, EllipseIsStrictAndPlacesOnItsEdge) {
    // The arguments are the centre, the half-axes and the point. A point exactly 4 along x, or 2
    // along y in the next line, lies on the edge and counts as outside.
    EXPECT_FALSE(MathUtil::IsInOval(0, 0, 4, 2, 4, 0));
    EXPECT_FALSE(MathUtil::IsInOval(1, 1, 4, 2, 1, 3));
    EXPECT_TRUE(MathUtil::IsInOval(1, 1, 4, 2, 3.9f, 1));
    Transform& holder = Make("holder");
    engine::RectTransform& rect = MakeRect("rect", &holder);
    for (const float angle : {0.0f, 30.0f, 90.0f, 200.0f}) {
        MathUtil::UIPosOval(1, 1, 4, 2, angle, rect);
        const engine::Vector2 p = rect.anchoredPosition();
        // The ellipse equation about the centre (1, 1): squared offsets over 4 * 4 and 2 * 2 add
        // up to 1 on the edge.
        const float onEdge = (p.x - 1) * (p.x - 1) / 16 + (p.y - 1) * (p.y - 1) / 4;
        EXPECT_NEAR(onEdge, 1, 1e-4f) << angle;
    }
    // The equation alone would pass with the angle measured from another axis; this pins 90
    // degrees to the top, y = 1 + 2.
    MathUtil::UIPosOval(1, 1, 4, 2, 90, rect);
    EXPECT_NEAR(rect.anchoredPosition().x, 1, 1e-4f);
    EXPECT_NEAR(rect.anchoredPosition().y, 3, 1e-4f);
}

TEST_F(TransQuickTest, UmbrellaTakesHalfTheOpeningAndTheRadiusStrictly) {
    Transform& attacker = Make("attacker", {0, 0, 0});
    Transform& target = Make("target", {0, 0, 0});
    // At one position the angle counts as 90 degrees.
    EXPECT_FALSE(MathUtil::isInUmbrella(target, attacker, 180, 1));
    EXPECT_TRUE(MathUtil::isInUmbrella(target, attacker, 181, 1));
    // The radius is strict too: a distance of 0 is not below a radius of 0.
    EXPECT_FALSE(MathUtil::isInUmbrella(target, attacker, 181, 0));
    target.SetPosition({1, 0, 1});  // 45 degrees off, distance sqrt(2)
    // Half of 91 is 45.5 and takes in the 45 degrees; half of 89 is 44.5 and doesn't. The radius
    // 1.4 below falls just short of 1.414.
    EXPECT_TRUE(MathUtil::isInUmbrella(target, attacker, 91, 2));
    EXPECT_FALSE(MathUtil::isInUmbrella(target, attacker, 89, 2));
    EXPECT_FALSE(MathUtil::isInUmbrella(target, attacker, 91, 1.4f));
    // Dead ahead in every direction and at every distance: never lost to rounding of the cosine.
    for (int yaw = 0; yaw < 360; yaw += 7) {
        for (int pitch = -80; pitch <= 80; pitch += 20) {
            attacker.SetEulerAngles({static_cast<float>(pitch), static_cast<float>(yaw), 0});
            for (const float distance : {0.3f, 1.7f, 13.0f}) {
                target.SetPosition(attacker.forward() * distance);
                // The opening of 1 leaves half a degree. A cosine rounded just above 1 would make
                // acos return NaN, and a comparison with NaN is false, so the target dead ahead
                // would be missed.
                ASSERT_TRUE(MathUtil::isInUmbrella(target, attacker, 1, 20)) << yaw << " " << pitch << " " << distance;
            }
        }
    }
}

TEST_F(TransQuickTest, SmoothDampKeepsItsVelocityInTheInstance) {
    // Smoothing steps by the frame's scaled time: one fixed frame of 1/60 s.
    engine::Player::SetFixedStep(true);
    // A frame has to run before the time step is above zero; the assertion stops the test early if
    // it isn't.
    engine::Player::RunFrame();
    ASSERT_GT(engine::Time::deltaTime(), 0);
    // The instance is shared, so a velocity left by earlier smoothing would otherwise feed into
    // this result.
    q.currentVelocity = 0;
    const float first = q.Float_SmoothDamp(0, 10, 0.3f);
    const float velocity = q.currentVelocity;
    EXPECT_GT(velocity, 0);
    // This call continues from the velocity the first one stored, so the stored value must change
    // again.
    q.Float_SmoothDamp(first, 10, 0.3f);
    EXPECT_NE(q.currentVelocity, velocity);
    q.Ve3Velocity = {};
    const Vector3 v = q.Vector3_SmoothDamp({0, 0, 0}, {0, 0, 10}, 0.3f);
    EXPECT_GT(v.z, 0);
    EXPECT_GT(q.Ve3Velocity.z, 0);
}

}  // namespace
