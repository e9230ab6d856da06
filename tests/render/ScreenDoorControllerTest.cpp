// Occluder fading against Bullet colliders: the distance mode with its box rule, the fade mode's
// steps down and up through its two tables, destroyed and renderer-less objects, the trigger
// contact, and the debug ray.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/runtime/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/support/SceneFixture.h"
#include "render/ScreenDoorController.h"

namespace Qolibs {
namespace {

using engine::GameObject;
using engine::Vector3;
using S = ScreenDoorController;

// Places walls with box colliders in front of a camera and reads the transparency and keyword that
// the controller leaves on their materials. Walls are moved, destroyed or given no renderer
// between frames, and the controller's last hit object and two fade tables are checked along with
// the materials. A test stays in distance mode unless it clears IsDistance, which selects the
// stepwise fade. The static SetTranparency is also called directly, without a ray.
class ScreenDoorControllerTest : public engine::testing::SceneFixture {
protected:
    // Drawn debug lines are kept outside the scene, so they are cleared for the ray test to count
    // from zero. The camera stays at the origin and looks along +z, the axis on which Wall places
    // things.
    void SetUp() override {
        SceneFixture::SetUp();
        engine::Debug::ClearDrawnLines();
        auto* camera = GameObject::Create("camera");
        door = camera->AddComponent<S>();
    }
    // A unit-deep wall across the ray whose near face is `distance` ahead of the camera.
    static GameObject* Wall(const std::string& name, float distance, bool withRenderer = true) {
        auto* wall = GameObject::Create(name);
        // The position is the box's centre, half its depth beyond the near face: a distance of 1
        // gives a centre at z = 1.5 and a box from z = 1 to 2.
        wall->transform().SetPosition({0, 0, distance + 0.5f});
        wall->AddComponent<engine::BoxCollider>()->SetSize({4, 4, 1});
        // Without a renderer the wall is a bare collider, which the ray can hit but which has no
        // material. Own and its callers must not be used on it.
        if (withRenderer) {
            wall->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(
                std::make_shared<engine::Material>(std::make_shared<engine::Shader>("wall", "")));
        }
        return wall;
    }
    // Reads the renderer's own material and not the shared one, because that is where the fade is
    // written.
    static std::shared_ptr<engine::Material> Own(GameObject* go) {
        return go->GetComponent<engine::MeshRenderer>()->material();
    }
    static float Transparency(GameObject* go) { return Own(go)->GetFloat(S::kTransparency); }
    static bool Keyword(GameObject* go) { return Own(go)->IsKeywordEnabled(S::kKeyword); }
    // Finds an entry by object identity, so two walls with the same name are not confused.
    static bool Tracked(const std::vector<S::Fading>& table, const GameObject* go) {
        for (const auto& entry : table) {
            if (entry.go.get() == go) return true;
        }
        return false;
    }
    S* door = nullptr;
};

// Transparency is the hit distance over the ray's length of 2: a wall 0.5 ahead gives 0.25, and
// one at 1.9 gives 0.95, still with the keyword on.
TEST_F(ScreenDoorControllerTest, DistanceModeFadesByHowNearTheWallIs) {
    const struct {
        float distance;
        float transparency;
        bool keyword;
    } cases[] = {{1.0f, 0.5f, true}, {0.5f, 0.25f, true}, {1.9f, 0.95f, true}};
    for (const auto& c : cases) {
        GameObject* wall = Wall("wall", c.distance);
        RunFrames(1);
        EXPECT_NEAR(Transparency(wall), c.transparency, 1e-4f) << c.distance;
        EXPECT_EQ(Keyword(wall), c.keyword) << c.distance;
        EXPECT_EQ(door->LastHitGO.get(), wall);
        // Removed at once because the next wall may be farther off: the one at 0.5 would otherwise
        // stop the ray before it reached the one at 1.9.
        engine::Object::DestroyImmediate(wall);
    }
    GameObject* wall = Wall("wall", 1.0f);
    RunFrames(1);
    // Called between frames, so the values read next are its own work and not that of the ray.
    S::SetTranparency(wall, 1);
    EXPECT_FLOAT_EQ(Transparency(wall), 1);
    EXPECT_FALSE(Keyword(wall)) << "opaque again: the keyword off";
}

TEST_F(ScreenDoorControllerTest, DistanceModeRestoresTheLastWallWhenAnotherComesFirst) {
    GameObject* first = Wall("first", 1.5f);
    RunFrames(1);
    EXPECT_NEAR(Transparency(first), 0.75f, 1e-4f);
    // The box is 4 wide, so at x = 10 it spans 8 to 12 and is clear of the ray along x = 0.
    first->transform().SetPosition({10, 0, 0});
    GameObject* second = Wall("second", 1.0f);
    // A single frame has to do both jobs: restore the first wall and fade the second to 1 / 2 =
    // 0.5.
    RunFrames(1);
    EXPECT_FLOAT_EQ(Transparency(first), 1) << "one object at a time";
    EXPECT_FALSE(Keyword(first));
    EXPECT_NEAR(Transparency(second), 0.5f, 1e-4f);
    EXPECT_EQ(door->LastHitGO.get(), second);
}

// The camera starts outside so that the wall is already the last hit object when the camera enters
// its box. The wall is then followed by way of that reference.
TEST_F(ScreenDoorControllerTest, ABoxHoldingTheCameraKeepsTheWallSeeThroughUntilTheCameraLeaves) {
    GameObject* wall = Wall("wall", 1.0f);
    RunFrames(1);
    EXPECT_NEAR(Transparency(wall), 0.5f, 1e-4f);
    // The box runs from z = 1 to 2, so this is its middle. Distance over ray length no longer sets
    // the value, and the wall goes fully see-through.
    door->transform().SetPosition({0, 0, 1.5f});  // inside the box: the ray starts within it
    RunFrames(1);
    EXPECT_FLOAT_EQ(Transparency(wall), 0);
    EXPECT_TRUE(Keyword(wall));
    RunFrames(2);
    EXPECT_FLOAT_EQ(Transparency(wall), 0) << "held while inside";
    door->transform().SetPosition({0, 0, 2.5f});  // past the wall, nothing ahead
    RunFrames(1);
    EXPECT_FLOAT_EQ(Transparency(wall), 1);
    EXPECT_FALSE(Keyword(wall));
    // The reference has to go along with the effect, or the wall would still count as the current
    // one after it has been restored.
    EXPECT_EQ(door->LastHitGO.get(), nullptr) << "forgotten once outside";
}

// A step is 0.05 a frame, so the whole way takes 1 / 0.05 = 20 frames in either direction. The
// first loop starts counting at 1 because the frame before it has already taken a step.
TEST_F(ScreenDoorControllerTest, FadeModeStepsDownToZeroAndBackUpToExactlyOne) {
    door->IsDistance = false;
    GameObject* wall = Wall("wall", 1.0f);
    RunFrames(1);
    EXPECT_NEAR(Transparency(wall), 0.95f, 1e-5f) << "the first visible step";
    int frames = 1;
    // The limit of 40 keeps a fade that stalls from looping for ever; the frame count then fails
    // below.
    while (Transparency(wall) > 0 && frames < 40) {
        RunFrames(1);
        ++frames;
        EXPECT_GE(Transparency(wall), 0);
    }
    EXPECT_EQ(frames, 20);
    RunFrames(3);
    EXPECT_FLOAT_EQ(Transparency(wall), 0) << "held at 0, never below";
    // A wall that has reached 0 stays in the fade-out table for as long as it is hit.
    EXPECT_TRUE(Tracked(door->fadeOutTable(), wall));
    EXPECT_FALSE(Tracked(door->fadeInTable(), wall));

    wall->transform().SetPosition({10, 0, 0});  // out of the way
    frames = 0;
    while (Transparency(wall) < 1 && frames < 40) {
        RunFrames(1);
        ++frames;
        // Frame 20 is left out because on it the wall reaches 1 and is dropped from the table.
        if (frames < 20) {
            EXPECT_TRUE(Tracked(door->fadeInTable(), wall)) << frames;
        }
    }
    EXPECT_EQ(frames, 20);
    // Compared exactly, since twenty additions of 0.05 in floating point can end beside 1. A value
    // just under it would keep the wall in the fade-in table.
    EXPECT_EQ(Transparency(wall), 1.0f) << "exactly opaque";
    EXPECT_FALSE(Keyword(wall));
    EXPECT_FALSE(Tracked(door->fadeInTable(), wall));
    EXPECT_FALSE(Tracked(door->fadeOutTable(), wall)) << "it leaves the tables";
}

// Ten frames down give 0.5, four up give 0.7, and one down again gives 0.65. A fade that restarted
// from opaque on the second hit would show 0.95.
TEST_F(ScreenDoorControllerTest, FadeModeTurnsBackWithTheCurrentValueWhenHitAgain) {
    door->IsDistance = false;
    GameObject* wall = Wall("wall", 1.0f);
    RunFrames(10);
    wall->transform().SetPosition({10, 0, 0});
    RunFrames(4);
    EXPECT_NEAR(Transparency(wall), 0.7f, 1e-4f);
    EXPECT_TRUE(Tracked(door->fadeInTable(), wall));
    wall->transform().SetPosition({0, 0, 1.5f});
    RunFrames(1);
    EXPECT_NEAR(Transparency(wall), 0.65f, 1e-4f) << "down again from where it stood";
    EXPECT_TRUE(Tracked(door->fadeOutTable(), wall));
    EXPECT_FALSE(Tracked(door->fadeInTable(), wall)) << "in one table at a time";
}

// Covers entries whose object cannot be faded or no longer exists. A bare collider is tracked like
// any other wall, and destroyed objects have to leave whichever table holds them.
TEST_F(ScreenDoorControllerTest, DestroyedAndRendererLessObjectsWhileFading) {
    door->IsDistance = false;
    GameObject* bare = Wall("bare", 1.0f, false);
    RunFrames(3);
    EXPECT_TRUE(Tracked(door->fadeOutTable(), bare)) << "tracked without a renderer";
    EXPECT_EQ(bare->GetComponent<engine::Renderer>(), nullptr) << "and left unchanged";

    engine::Object::Destroy(bare);
    RunFrames(1);
    EXPECT_TRUE(door->fadeOutTable().empty()) << "dropped once destroyed";
    EXPECT_TRUE(door->fadeInTable().empty());

    GameObject* wall = Wall("wall", 1.0f);
    RunFrames(3);
    wall->transform().SetPosition({10, 0, 0});
    RunFrames(1);
    // The wall went down to 0.85 and back up to 0.9, so it is still on its way. Unless it is in
    // the table now, an empty table later would prove nothing.
    ASSERT_TRUE(Tracked(door->fadeInTable(), wall));
    engine::Object::Destroy(wall);
    RunFrames(2);
    EXPECT_TRUE(door->fadeInTable().empty()) << "dropped while fading in too";
}

// Checks that the fade reaches a renderer that is not a MeshRenderer and covers its whole material
// list, not just the first entry.
TEST_F(ScreenDoorControllerTest, ASkinnedRendererFadesEveryOwnMaterial) {
    auto* skin = GameObject::Create("skin");
    auto* renderer = skin->AddComponent<engine::SkinnedMeshRenderer>();
    const auto shader = std::make_shared<engine::Shader>("skin", "");
    const std::vector<std::shared_ptr<engine::Material>> authored{std::make_shared<engine::Material>(shader),
                                                                  std::make_shared<engine::Material>(shader)};
    renderer->SetSharedMaterials(authored);
    S::SetTranparency(skin, 0.3f);
    // The renderer hands out its own copies here, while the authored list kept above still points
    // to the shared materials.
    for (const auto& material : renderer->materials()) {
        EXPECT_FLOAT_EQ(material->GetFloat(S::kTransparency), 0.3f);
        EXPECT_TRUE(material->IsKeywordEnabled(S::kKeyword));
    }
    ASSERT_EQ(renderer->materials().size(), 2u);
    for (const auto& shared : authored) {
        EXPECT_FALSE(shared->IsKeywordEnabled(S::kKeyword)) << "the authored ones untouched";
    }
}

TEST_F(ScreenDoorControllerTest, ATriggerTouchingTheCameraTurnsSeeThrough) {
    door->gameObject()->AddComponent<engine::BoxCollider>()->SetSize({0.5f, 0.5f, 0.5f});
    // The camera needs a body to take part in trigger contacts, and a kinematic one is not moved
    // by the simulation.
    door->gameObject()->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    door->CameraCollideLayers = 0;  // the ray sees nothing: only the contact acts
    // A distance of -0.5 centres the volume on the camera: it spans z = -0.5 to 0.5 and encloses
    // the camera's box of -0.25 to 0.25.
    GameObject* volume = Wall("volume", -0.5f);
    volume->GetComponent<engine::BoxCollider>()->SetIsTrigger(true);
    // One physics step is run by hand and no frame, so the change can come only from the contact.
    engine::PhysicsWorld::Instance().FixedStep();
    EXPECT_FLOAT_EQ(Transparency(volume), 0);
}

TEST_F(ScreenDoorControllerTest, TheDebugRayIsDrawnRedForTwoSecondsWhenAsked) {
    // A first frame with the switch off shows that nothing is drawn by default.
    RunFrames(1);
    EXPECT_TRUE(engine::Debug::drawnLines().empty());
    door->IsDrawLine = true;
    // Moving the camera off the origin shows that the line follows it: from (1, 0, 0) along +z for
    // the ray's length of 2.
    door->transform().SetPosition({1, 0, 0});
    RunFrames(1);
    ASSERT_EQ(engine::Debug::drawnLines().size(), 1u);
    const engine::DebugLine& line = engine::Debug::drawnLines()[0];
    EXPECT_EQ(line.start, Vector3(1, 0, 0));
    EXPECT_EQ(line.end, Vector3(1, 0, 2));
    EXPECT_EQ(line.color, (engine::Color{1, 0, 0, 1}));
    EXPECT_FLOAT_EQ(line.duration, 2);
}

}  // namespace
}  // namespace Qolibs
