// The character controller's moves: stopped by what is solid, sliding once, falling to the ground.
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/scene/GameObject.h"
#include "engine/support/SceneFixture.h"

namespace engine::testing {
namespace {

constexpr float kNear = 2e-3f;

class CharacterControllerTest : public SceneFixture {
protected:
    static CharacterController* Controller(const Vector3& position) {
        GameObject* object = GameObject::Create("hero");
        object->transform().SetPosition(position);
        return object->AddComponent<CharacterController>();  // radius 0.5, height 2, skin 0.08
    }
    static BoxCollider* Wall(const Vector3& position, const Vector3& size) {
        GameObject* object = GameObject::Create("wall");
        object->transform().SetPosition(position);
        BoxCollider* box = object->AddComponent<BoxCollider>();
        box->SetSize(size);
        return box;
    }
};

TEST_F(CharacterControllerTest, MoveStopsAtAWallByTheSkinWidthAndSlidesAlongIt) {
    Wall({3, 0, 0}, {1, 10, 10});  // its face at x = 2.5
    CharacterController* hero = Controller({0, 0, 0});

    hero->Move({1, 0, 0});
    EXPECT_NEAR(hero->transform().position().x, 1, kNear);
    hero->Move({5, 0, 0});
    EXPECT_NEAR(hero->transform().position().x, 2.5f - 0.5f - hero->skinWidth(), kNear);
    EXPECT_FALSE(hero->isGrounded());

    // Into the wall at 45 degrees: the part along the wall is kept.
    hero->Move({1, 0, 1});
    EXPECT_NEAR(hero->transform().position().x, 1.92f, kNear);
    EXPECT_NEAR(hero->transform().position().z, 1, kNear);
}

TEST_F(CharacterControllerTest, TriggersDoNotStopIt) {
    Wall({3, 0, 0}, {1, 10, 10})->SetIsTrigger(true);
    CharacterController* hero = Controller({0, 0, 0});
    hero->Move({5, 0, 0});
    EXPECT_NEAR(hero->transform().position().x, 5, kNear);
}

TEST_F(CharacterControllerTest, SimpleMoveFallsUnderGravityAndLandsOnTheGround) {
    Wall({0, -0.5f, 0}, {100, 1, 100});  // its top at y = 0
    CharacterController* hero = Controller({0, 3, 0});
    hero->SetCenter({0, 1, 0});  // feet at the object's origin

    int frames = 0;
    while (!hero->isGrounded() && frames < 300) {
        RunFrames(1);
        hero->SimpleMove({3, 7, 0});  // the vertical part is ignored
        ++frames;
    }
    ASSERT_TRUE(hero->isGrounded());
    // A fall of 3 under 9.81 takes about 0.78 s.
    EXPECT_NEAR(frames / 60.0, 0.78, 0.05);
    EXPECT_NEAR(hero->transform().position().y, hero->skinWidth(), kNear);
    EXPECT_NEAR(hero->transform().position().x, frames * 3 / 60.0f, 0.01f);
    // Standing, it stays grounded frame after frame.
    for (int i = 0; i < 5; ++i) {
        RunFrames(1);
        EXPECT_TRUE(hero->SimpleMove({0, 0, 0}));
    }
}

}  // namespace
}  // namespace engine::testing
