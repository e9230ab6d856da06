// The scripts' one-call physics and input helpers: which layers each cast reaches by name, the
// union of two names, the device readings as arrays, and the set-up members' exact effects.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/support/SceneFixture.h"
#include "scene/physics/PhysicsInputUtil.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using P = Qolibs::PhysicsInputUtil;
using C = engine::RigidbodyConstraints;

// Calls the static helpers directly and checks each against the engine state it reads or changes.
// Cast tests line up named boxes on different layers along +z and tell from the name of the box
// hit which layers the mask let through. Input set on the engine is read after RunFrames(1), which
// makes it current. The set-up tests pass plain numbers and read them back from the component,
// with values chosen so that swapped arguments would show.
constexpr float kNear = 1e-3f;

class PhysicsInputUtilTest : public engine::testing::SceneFixture {
protected:
    // A unit box on the ray along +z from the origin, its near face at z - 0.5.
    static GameObject* BoxAt(float z, int layer, const char* name = "box") {
        GameObject* object = GameObject::Create(name);
        object->transform().SetPosition({0, 0, z});
        object->SetLayer(layer);
        object->AddComponent<engine::BoxCollider>();
        return object;
    }
    // A miss has no collider; giving it a name lets hits and misses share one string comparison.
    static std::string NameOf(const engine::RaycastHit& hit) {
        return hit.collider() != nullptr ? hit.collider()->gameObject()->name() : "(none)";
    }
};

TEST_F(PhysicsInputUtilTest, LayerNamesPickTheCastMask) {
    // The boxes stand behind one another, so a cast reaches a farther one only if the mask leaves
    // out all those in front. "ignored" at z = 20 is hit only when the other three are masked out.
    BoxAt(5, 0, "default");
    BoxAt(10, 31, "layer31");
    BoxAt(15, engine::LayerMask::NameToLayer("Ground"), "ground");
    BoxAt(20, 2, "ignored");
    const Vector3 origin{0, 0, 0};
    const Vector3 along{0, 0, 1};
    struct Case {
        std::string layer;
        std::string rayByPoint;   // the empty text is no layer: layer 31
        std::string sphereCast;   // the empty text: the default cast layers
    } cases[] = {
        {"", "layer31", "default"},
        {"Default", "default", "default"},
        {"Ground", "ground", "ground"},
        {"not a layer", "layer31", "layer31"},
        {"Ignore Raycast", "ignored", "ignored"},
    };
    // The casts differ only for the empty name: by point it means layer 31, while the sphere and
    // capsule casts take the default layers and stop at the box at z = 5. An unknown name is layer
    // 31 for all of them.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layer);
        EXPECT_EQ(NameOf(P::RaycastByPoint(origin, along, c.layer, 100)), c.rayByPoint);
        EXPECT_EQ(NameOf(P::RaycastSphereCast(origin, 0.2f, along, 100, c.layer)), c.sphereCast);
        EXPECT_EQ(NameOf(P::PhysicsCapsuleCast({0, 0.1f, 0}, {0, -0.1f, 0}, 0.2f, along, 100, c.layer)), c.sphereCast);
    }
    // Shifted as unsigned, because bit 31 is the sign bit of an int; the resulting mask is
    // negative.
    EXPECT_EQ(P::LayerBit("not a layer"), static_cast<int>(1u << 31));
}

TEST_F(PhysicsInputUtilTest, TheCameraCastReadsTheEmptyNameAsDefault) {
    GameObject* eye = GameObject::Create("eye");
    auto* camera = eye->AddComponent<engine::Camera>();
    BoxAt(10, 31, "layer31");
    BoxAt(20, 0, "default");
    // A point on the camera's axis gives the screen position whose ray passes through both boxes.
    // The nearer one, on layer 31, is passed over, as the empty name here means Default.
    const Vector3 centre = camera->WorldToScreenPoint({0, 0, 10});
    EXPECT_EQ(NameOf(P::RaycastByUICamera(*camera, centre, "", 100)), "default");
    // The Default box has its near face at 19.5, beyond the length of 15.
    EXPECT_EQ(NameOf(P::RaycastByUICamera(*camera, centre, "", 15)), "(none)") << "rayLen limits the cast";
    // The overload without a position reads the mouse from Input, where the new position counts
    // from the next frame.
    engine::Input::SetMousePosition(centre);
    RunFrames(1);
    EXPECT_EQ(NameOf(P::RaycastByUICamera(*camera, "Default", 100)), "default") << "the mouse position overload";
}

TEST_F(PhysicsInputUtilTest, SphereCastAllUnitesTwoLayerNames) {
    const int ground = engine::LayerMask::NameToLayer("Ground");
    // The box on this layer stands between the other two and is on neither named layer, so it must
    // be missing from the result.
    const int floor = engine::LayerMask::NameToLayer("Drag_floor");
    const int wall = engine::LayerMask::NameToLayer("AirWall");
    BoxAt(4, ground, "ground");
    BoxAt(8, floor, "floor");
    BoxAt(12, wall, "wall");
    std::vector<std::string> names;
    for (const auto& hit : P::RaycastSphereCastAll({0, 0, 0}, 0.2f, {0, 0, 1}, 100, "Ground", "AirWall"))
        names.push_back(NameOf(hit));
    // The order of the hits is left open, so the names are sorted before they are compared.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"ground", "wall"}));
}

TEST_F(PhysicsInputUtilTest, TheFirstHitIsTheNearestOfAllHits) {
    // Created out of order, so a cast that returned the first box made, at z = 9, would fail. The
    // nearest is the one at z = 3, with its face at 2.5.
    for (float z : {9.0f, 3.0f, 6.0f}) BoxAt(z, 31);
    const auto all = P::RaycastAllByPoint({0, 0, 0}, {0, 0, 1}, "", 100);
    ASSERT_EQ(all.size(), 3u);
    const auto nearest = std::min_element(all.begin(), all.end(), [](auto& a, auto& b) { return a.distance < b.distance; });
    const auto first = P::RaycastByPoint({0, 0, 0}, {0, 0, 1}, "", 100);
    EXPECT_NEAR(first.distance, nearest->distance, kNear);
    EXPECT_NEAR(first.distance, 2.5f, kNear);
    EXPECT_EQ(P::RaycastByPoint({0, 0, 0}, {0, 0, -1}, "", 100).collider(), nullptr);
}

TEST_F(PhysicsInputUtilTest, DeviceReadingsArriveAsNumbersAndArrays) {
    engine::Input::SetMouseButton(0, true);
    engine::Input::SetMousePosition({12, 34, 0});
    // The press and the position become current with this frame; after the next one the button
    // still counts as held but no longer as just pressed.
    RunFrames(1);
    EXPECT_EQ(P::GetMouseButtonDown(0), 1);
    EXPECT_EQ(P::GetMouseButton(0), 1);
    EXPECT_EQ(P::GetMouseButton(1), 0);
    EXPECT_EQ(P::GetMousePosX(), 12);
    EXPECT_EQ(P::GetMousePosY(), 34);
    RunFrames(1);
    EXPECT_EQ(P::GetMouseButtonDown(0), 0) << "the press lasts one frame";
    EXPECT_FALSE(P::HasTouchScreen());
    engine::Input::SetTouch({});
    RunFrames(1);
    EXPECT_TRUE(P::HasTouchScreen());

    P::SetGyro(true);
    P::SetGyroUpdate(0.25f);
    EXPECT_TRUE(engine::Input::gyro().enabled());
    EXPECT_EQ(engine::Input::gyro().updateInterval(), 0.25f);
    // The array holds x, y and z of the attitude quaternion; w, 0.9 here, is left out, and no
    // angles are computed.
    engine::Input::gyro().SetAttitude({0.1f, 0.2f, 0.3f, 0.9f});
    engine::Input::gyro().SetRotationRateUnbiased({1, -2, 3});
    EXPECT_EQ(P::GetGyroAttrbute(), (std::vector<float>{0.1f, 0.2f, 0.3f}));
    EXPECT_EQ(P::GetGyroRotationRateUnbiased(), (std::vector<float>{1, -2, 3}));
}

TEST_F(PhysicsInputUtilTest, SlerpStartsAtTheWorldRotationAndClampsTime) {
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child");
    child->transform().SetParent(&parent->transform());
    // The child has no rotation of its own; its 90 degrees come from the parent. A slerp from the
    // local rotation would start at 0 and give 90 instead of 135 at time 0.5.
    parent->transform().SetRotation(engine::Quaternion::Euler({0, 90, 0}));
    const engine::Quaternion target = engine::Quaternion::Euler({0, 180, 0});
    struct Case {
        float time;
        float yaw;
    } cases[] = {{0, 90}, {0.5f, 135}, {1, 180}, {2, 180}, {-1, 90}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        const auto turned = P::Quaternion_Slerp(child->transform(), target, c.time);
        // Compared by angle, since a quaternion and its negative are the same rotation and their
        // components may differ.
        EXPECT_NEAR(engine::Quaternion::Angle(turned, engine::Quaternion::Euler({0, c.yaw, 0})), 0, 0.05f);
    }
    EXPECT_NEAR(engine::Quaternion::Angle(child->transform().rotation(), engine::Quaternion::Euler({0, 90, 0})), 0,
                0.05f)
        << "the transform is not changed";
}

TEST_F(PhysicsInputUtilTest, PauseKeepsThePlayHeadForUnPause) {
    auto* source = GameObject::Create("audio")->AddComponent<engine::AudioSource>();
    // 44100 * 4 samples at 44100 Hz are four seconds of sound, so the play head at 1.5 s is well
    // inside the clip.
    source->SetClip(engine::AudioClip::Create("clip", 44100 * 4, 1, 44100, false));
    source->Play();
    source->SetTime(1.5f);
    P::PauseAudio(*source);
    EXPECT_FALSE(source->isPlaying());
    // Paused is a state apart from stopped: resuming goes on at 1.5 s and does not start from the
    // beginning.
    EXPECT_TRUE(source->isPaused());
    P::UnPauseAudio(*source);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 1.5f, kNear);
}

TEST_F(PhysicsInputUtilTest, AddCapsuleColliderInfoAlwaysAddsOne) {
    GameObject* go = GameObject::Create("capsules");
    P::AddCapsuleColliderInfo(*go, 0.5f, 2, 0, 1, 0);
    // Calling it again adds a second capsule and leaves the first as it was, unlike
    // ColliderCall::InitCapsuleCollider, which reuses the one it finds. The numbers are radius,
    // height and then the centre.
    P::AddCapsuleColliderInfo(*go, 0.25f, 3, 1, 2, 3);
    const auto capsules = go->GetComponents<engine::CapsuleCollider>();
    ASSERT_EQ(capsules.size(), 2u);
    EXPECT_EQ(capsules[0]->radius(), 0.5f);
    EXPECT_EQ(capsules[1]->radius(), 0.25f);
    EXPECT_EQ(capsules[1]->height(), 3);
    EXPECT_EQ(capsules[1]->center(), (Vector3{1, 2, 3}));
}

TEST_F(PhysicsInputUtilTest, InitRigidbodyReplacesConstraintsOnlyWhenFreezingY) {
    struct Case {
        bool freezeY;
        int expected;
    } cases[] = {
        {false, C::FreezePositionX | C::FreezePositionZ},
        {true, C::FreezePositionY | C::FreezeRotation},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.freezeY);
        auto* body = GameObject::Create("body")->AddComponent<engine::Rigidbody>();
        body->SetConstraints(C::FreezePositionX | C::FreezePositionZ);
        // Gravity and drag are set in both cases; only the constraints depend on freezeY.
        P::InitRigidbody(*body, false, c.freezeY, 0.5f);
        EXPECT_EQ(body->constraints(), c.expected);
        EXPECT_FALSE(body->useGravity());
        EXPECT_EQ(body->drag(), 0.5f);
    }
}

TEST_F(PhysicsInputUtilTest, ColliderAndControllerSetUpWithPlainNumbers) {
    GameObject* go = GameObject::Create("shapes");
    auto* capsule = go->AddComponent<engine::CapsuleCollider>();
    P::InitCapsuleCollider(*capsule, 0.3f, 1.5f, 2, {1, 0, 0});
    EXPECT_EQ(capsule->radius(), 0.3f);
    EXPECT_EQ(capsule->height(), 1.5f);
    EXPECT_EQ(capsule->direction(), 2);
    EXPECT_EQ(capsule->center(), (Vector3{1, 0, 0}));
    auto* sphere = go->AddComponent<engine::SphereCollider>();
    P::InitSphereCollider(*sphere, 2, 0, 1, 0);
    EXPECT_EQ(sphere->radius(), 2);
    EXPECT_EQ(sphere->center(), (Vector3{0, 1, 0}));
    auto* box = go->AddComponent<engine::BoxCollider>();
    // Three numbers for the size, then three for the centre, all different so that a mix-up of the
    // two groups fails.
    P::InitBoxCollider(*box, 1, 2, 3, 4, 5, 6);
    EXPECT_EQ(box->size(), (Vector3{1, 2, 3}));
    EXPECT_EQ(box->center(), (Vector3{4, 5, 6}));

    GameObject* walker = GameObject::Create("walker");
    walker->transform().SetPosition({0, 1, 0});
    auto* controller = walker->AddComponent<engine::CharacterController>();
    // Slope limit, step offset, radius, height, centre. A centre at half the height of 1.8 puts
    // the capsule's bottom at the object's position, y = 1, with no floor beneath it.
    P::InitCharacterController(*controller, 30, 0.2f, 0.4f, 1.8f, {0, 0.9f, 0});
    EXPECT_EQ(controller->slopeLimit(), 30);
    EXPECT_EQ(controller->stepOffset(), 0.2f);
    EXPECT_EQ(controller->radius(), 0.4f);
    EXPECT_EQ(controller->height(), 1.8f);
    EXPECT_EQ(controller->center(), (Vector3{0, 0.9f, 0}));
    // Move takes a displacement, not a speed: the object is 2 units further along x after one
    // call.
    P::CharacterControllerMove(*controller, {2, 0, 0});
    EXPECT_NEAR(walker->transform().position().x, 2, kNear);
    EXPECT_NEAR(walker->transform().position().y, 1, kNear) << "Move applies no gravity";
    RunFrames(1);  // SimpleMove moves over the frame's time
    // The upward 5 would raise the object if it counted; the drop below 1 shows that only gravity
    // acts on the vertical.
    P::CharacterControllerSimpleMove(*controller, {0, 5, 0});
    EXPECT_LT(walker->transform().position().y, 1) << "SimpleMove ignores the vertical speed and falls";
}

TEST_F(PhysicsInputUtilTest, TwoDimensionalBodiesAndLayers) {
    auto* body = GameObject::Create("body2d")->AddComponent<engine::Rigidbody2D>();
    P::SetRigidbody2DVelocity(*body, {3, -1});
    EXPECT_EQ(P::GetRigidbody2DVelocity(*body), (engine::Vector2{3, -1}));
    P::IgnoreLayerCollision2D("Ground", "AirWall", true);
    const int ground = engine::LayerMask::NameToLayer("Ground");
    const int wall = engine::LayerMask::NameToLayer("AirWall");
    EXPECT_TRUE(engine::Physics2D::GetIgnoreLayerCollision(ground, wall));
    // The names are swapped for the second call: the setting belongs to the pair, so either order
    // reaches the same entry.
    P::IgnoreLayerCollision2D("AirWall", "Ground", false);
    EXPECT_FALSE(engine::Physics2D::GetIgnoreLayerCollision(ground, wall));
}

}  // namespace
