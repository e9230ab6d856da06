// The shortcuts that place objects in the world and on the interface: world tweens under a moved
// and turned parent land in world space, and a tween of one axis leaves the others free.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TweenFixture.h"
#include "engine/support/ExpectNear.h"
#include "engine/tween/GraphicTweens.h"
#include "engine/tween/RectTransformTweens.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Image.h"

namespace engine::testing {
namespace {

class PlacementTweensTest : public TweenFixture {};

TEST_F(PlacementTweensTest, WorldTweensUnderATurnedParentLandInWorldSpace) {
    Transform& parent = GameObject::Create("parent")->transform();
    parent.SetPosition({100, 0, 0});
    parent.SetEulerAngles({0, 90, 0});
    target->SetParent(&parent);
    // The child now stands at world (100, 0, 0). If Move wrote its end value as a local position,
    // (1, 2, 3) would land at (103, 2, -1), so the check below tells the two spaces apart.
    target->SetLocalPosition({});
    TransformTweens::Move(target, {1, 2, 3}, 1);
    TransformTweens::Rotate(target, {0, 0, 45}, 1);
    // One frame more than the 60 steps that make up the one-second tweens.
    RunFrames(61);
    ExpectNear(target->position(), {1, 2, 3});
    ExpectNear(target->eulerAngles(), {0, 0, 45});

    target->SetPosition({0, 0, 0});
    // The parent is still moved and turned, so the way-points too must be taken as world
    // positions.
    TransformTweens::Path(target, {{0, 5, 0}, {5, 5, 0}}, 1);
    RunFrames(61);
    ExpectNear(target->position(), {5, 5, 0});
}

TEST_F(PlacementTweensTest, ALookAtTurnsFromWhereTheTransformStandsToFaceThePoint) {
    target->SetPosition({0, 0, -10});
    target->SetRotation(Quaternion::identity());
    // From (0, 0, -10) the point lies along (10, 0, 10), 45 degrees about the up axis from the
    // identity's forward.
    auto look = TransformTweens::LookAt(target, {10, 0, 0}, 1);
    // Half the time is half the angle only with a linear ease.
    look->SetEase(Ease::Linear);
    RunFrames(30);
    // Half a second in: half of the 45 degree turn about the up axis.
    ExpectNear(target->eulerAngles(), {0, 22.5f, 0}, 0.1f);
    RunFrames(32);
    ExpectNear(target->forward(), Vector3{10, 0, 10}.normalized());
    EXPECT_TRUE(look->IsComplete());

    // The end is read when the tween starts: moving the transform first changes it.
    target->SetPosition({10, 0, -10});
    target->SetRotation(Quaternion::identity());
    // Seen from (10, 0, -10) the point is at (0, 5, 5), a look straight ahead and 45 degrees up.
    TransformTweens::LookAt(target, {10, 5, -10 + 5}, 1);
    RunFrames(62);
    ExpectNear(target->forward(), Vector3{0, 5, 5}.normalized());

    // A destroyed transform kills its look.
    auto gone = TransformTweens::LookAt(target, {0, 0, 0}, 1);
    // The pointer in target is dead from here on, so only the tween is asked for its state.
    Object::DestroyImmediate(target->gameObject());
    RunFrames(2);
    EXPECT_FALSE(gone->IsActive());
}

// Each case starts a tween, lets it run half-way, changes the other axes by hand and then lets it
// finish. A tween that wrote back the whole vector it read at the start would undo the change and
// fail the check.
TEST_F(PlacementTweensTest, ATweenOfOneAxisWritesThatAxisOnly) {
    auto* rect = target->gameObject()->AddComponent<RectTransform>();
    struct Case {
        const char* name;
        std::function<void()> start;
        std::function<void()> meddle;
        std::function<void()> check;
    };
    const std::vector<Case> cases = {
        {"world x", [&] { TransformTweens::MoveX(rect, 8, 1); },
         [&] {
             // The tweened x is written back with its current value, so only y and z really
             // change.
             rect->SetPosition({rect->position().x, 4, 4});
         },
         [&] {
             ExpectNear(rect->position(), {8, 4, 4});
         }},
        {"anchored y", [&] { RectTransformTweens::AnchorPosY(rect, 8, 1); },
         [&] {
             rect->SetAnchoredPosition({4, rect->anchoredPosition().y});
         },
         [&] {
             EXPECT_NEAR(rect->anchoredPosition().x, 4, kTolerance);
             EXPECT_NEAR(rect->anchoredPosition().y, 8, kTolerance);
         }},
        {"anchored x", [&] { RectTransformTweens::AnchorPosX(rect, 6, 1); },
         [&] {
             rect->SetAnchoredPosition({rect->anchoredPosition().x, 2});
         },
         [&] {
             EXPECT_NEAR(rect->anchoredPosition().x, 6, kTolerance);
             EXPECT_NEAR(rect->anchoredPosition().y, 2, kTolerance);
         }},
    };
    auto* image = rect->gameObject()->AddComponent<Image>();
    // The cases share one rectangle and each begins where the last one left it. The 61 frames of a
    // case outlast its one-second tween, so no earlier tween is still writing when the next
    // starts.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.start();
        RunFrames(30);
        c.meddle();
        RunFrames(31);
        c.check();
    }
    // A fade keeps the colour's other channels, changed meanwhile.
    image->SetColor({1, 1, 1, 1});
    GraphicTweens::Fade(image, 0.25f, 1);
    RunFrames(30);
    // Red and blue drop to 0 while the running alpha is passed through. A fade that kept the
    // starting colour would bring red back to 1.
    image->SetColor({0, 1, 0, image->color().a});
    RunFrames(31);
    EXPECT_NEAR(image->color().r, 0, kTolerance);
    EXPECT_NEAR(image->color().a, 0.25f, kTolerance);
}

TEST_F(PlacementTweensTest, ADestroyedRectangleEndsItsTweenWithoutCompleting) {
    auto* rect = target->gameObject()->AddComponent<RectTransform>();
    auto tween = RectTransformTweens::SizeDelta(rect, {300, 300}, 1);
    Track(*tween, "size");
    // Ten of the 60 frames, so the tween is cut off well before its end.
    RunFrames(10);
    Object::Destroy(rect->gameObject());
    RunFrames(2);
    EXPECT_FALSE(tween->IsActive());
    // The kill callback must run exactly once and the completion callback not at all, so work that
    // must happen even when the object goes belongs in the former.
    EXPECT_EQ(Count("size.kill"), 1);
    EXPECT_EQ(Count("size.complete"), 0);
}

}  // namespace
}  // namespace engine::testing
