// The showcase tool on injected keys: an orbit of equal one-frame steps whatever the time scale,
// keys ignored while it runs, slow motion and its end, the return to the resting pose on unscaled
// time, the target marker, and a scene without a scene camera.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/assets/ParticleSystem.h"
#include "engine/input/Input.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Debug.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/support/ExpectNear.h"
#include "engine/support/LogRecorder.h"
#include "engine/support/SceneFixture.h"
#include "scene/CameraMgr.h"
#include "tools/preview/MVShowHelp.h"

namespace {

using engine::Input;
using engine::KeyCode;
using engine::Time;
using engine::Vector3;

// Drives the showcase component frame by frame through injected key presses and reads the outcome
// from the camera, the time scale and the component's own public fields. SetUp registers a scene
// camera with the camera manager, places a resting object and brings up the component that uses
// both. A test then presses a key and counts frames: isLookUp holds during the orbit, isWait
// follows it, and the move to the resting pose comes last. The camera manager is shared state, so
// it is cleared both before and after each test.
class ShowcaseTest : public engine::testing::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        Qolibs::CameraMgr::Ins()->Clear();
        auto* eye = engine::GameObject::Create("eye");
        eye->transform().SetPosition({0, 2, -10});
        camera = eye->AddComponent<engine::Camera>();
        Qolibs::CameraMgr::Ins()->SetSceneCamera(camera);
        rest = engine::GameObject::Create("rest");
        rest->transform().SetPosition({3, 4, 5});
        rest->transform().SetEulerAngles({10, 20, 0});
        auto* tool = engine::GameObject::Create("showcase");
        // The object stays inactive until _tempobj is set, so the component never becomes active
        // without its resting object.
        tool->SetActive(false);
        showcase = tool->AddComponent<MVShowHelp>();
        showcase->_tempobj = engine::Weak<engine::GameObject>(rest);
        tool->SetActive(true);
        RunFrames(1);
    }
    void TearDown() override {
        Qolibs::CameraMgr::Ins()->Clear();
        SceneFixture::TearDown();
    }
    static void Press(KeyCode key) {
        // The key is held for exactly one frame. Each call therefore costs a frame, which the
        // frame counts in the tests have to include.
        Input::SetKey(key, true);
        RunFrames(1);
        Input::SetKey(key, false);
    }
    // The camera's angle about the world up axis around the origin, where the target stands.
    float Heading() const {
        const Vector3 p = camera->transform().position();
        // Height plays no part, and zero degrees lies along +z. The starting position (0, 2, -10)
        // gives atan2(0, -10), which is 180 degrees.
        return std::atan2(p.x, p.z) * 180 / 3.14159265f;
    }

    engine::Camera* camera = nullptr;
    engine::GameObject* rest = nullptr;
    MVShowHelp* showcase = nullptr;
};

TEST_F(ShowcaseTest, AnOrbitTakesItsFramesWhileTheTimeScaleHoldsAtZeroAndIgnoresTheKeys) {
    // At this speed the orbit goes one degree a frame, so a full turn takes 360 frames.
    showcase->rotationSpeed = 2;
    showcase->timeSet = 0;
    const float start = Heading();
    Press(KeyCode::F1);  // the first step is taken in this frame
    EXPECT_TRUE(showcase->isLookUp);
    EXPECT_EQ(Time::timeScale(), 0);
    // The remainder folds the jump of atan2 at 180 degrees. One step from 180 gives a heading of
    // -179, the difference is -359, and the remainder by 360 is 1.
    EXPECT_NEAR(std::remainder(Heading() - start, 360.0f), 1, 1e-3f);
    // The camera looks at the target.
    engine::testing::ExpectNear(camera->transform().forward(), (Vector3{} - camera->transform().position()).normalized());
    RunFrames(100);
    // One step from the key press and 100 from these frames.
    EXPECT_NEAR(std::remainder(Heading() - start, 360.0f), 101, 1e-2f);
    Press(KeyCode::F2);  // not read during an orbit
    Press(KeyCode::F1);
    // Had F2 been read, the scale would have changed to its slow-motion value.
    EXPECT_EQ(Time::timeScale(), 0);
    // The 103 frames already run are the first press, the 100 after it and the two ignored
    // presses. The 257 here bring the count to 360.
    RunFrames(360 - 103);  // the last step
    EXPECT_TRUE(showcase->isLookUp);
    RunFrames(1);  // a frame after it
    EXPECT_FALSE(showcase->isLookUp);
    EXPECT_TRUE(showcase->isWait);
    // A whole turn of 360 degrees folds to 0, so the camera is back where it started.
    EXPECT_NEAR(std::remainder(Heading() - start, 360.0f), 0, 1e-2f);
    engine::testing::ExpectNear(camera->transform().position(), {0, 2, -10}, 1e-2f);

    // The return move: one second of unscaled time to the resting pose, then time runs again.
    RunFrames(1);
    EXPECT_FALSE(showcase->isWait);
    // The scale is still zero as the move begins, so progress over the next 60 frames can't come
    // from scaled time.
    EXPECT_EQ(Time::timeScale(), 0);
    RunFrames(60);
    engine::testing::ExpectNear(camera->transform().position(), {3, 4, 5});
    engine::testing::ExpectNear(camera->transform().eulerAngles(), {10, 20, 0});
    EXPECT_EQ(Time::timeScale(), 1);
}

TEST_F(ShowcaseTest, SlowMotionReachesEveryAnimatorAndEffectAndEndsWithTheOrbit) {
    auto* actor = engine::GameObject::Create("actor");
    auto* animator = actor->AddComponent<engine::Animator>();
    auto* effect = actor->AddComponent<engine::ParticleSystem>();
    // Recording starts before the key press, so the list compared below covers the whole orbit.
    engine::testing::LogRecorder log;
    Press(KeyCode::F2);
    EXPECT_EQ(Time::timeScale(), 0.1f);
    EXPECT_EQ(animator->speed(), 0.1f);
    EXPECT_EQ(effect->simulationSpeed(), 0.1f);
    // The press took the first step, and these 179 complete the 180.
    RunFrames(179);  // the last of 180 steps
    EXPECT_TRUE(showcase->isLookUp);
    RunFrames(1);
    EXPECT_FALSE(showcase->isLookUp);
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_EQ(animator->speed(), 1);
    EXPECT_EQ(effect->simulationSpeed(), 1);
    // The whole list is compared, so an extra line of this type anywhere in the orbit, including
    // the frame that restores the speed, would fail.
    EXPECT_EQ(log.Texts(engine::LogType::Log),
              (std::vector<std::string>{" main.simulationSpeed 1;;", " main.simulationSpeed 0.1;;"}));
    // Without the rotation flag the return move keeps the orbit's end rotation.
    showcase->isNeedReturnCameraRotation = false;
    const Vector3 turned = camera->transform().eulerAngles();
    // The return takes 61 frames in the orbit test above, one to leave the wait and 60 to move, so
    // this leaves one to spare.
    RunFrames(62);
    engine::testing::ExpectNear(camera->transform().position(), {3, 4, 5});
    engine::testing::ExpectNear(camera->transform().eulerAngles(), turned);
}

TEST_F(ShowcaseTest, F1RestartsEveryEffectAndAnimator) {
    auto* actor = engine::GameObject::Create("actor");
    auto* animator = actor->AddComponent<engine::Animator>();
    auto* effect = actor->AddComponent<engine::ParticleSystem>();
    effect->Play();
    RunFrames(30);
    // Thirty frames are about half a second, far enough in for a restart to show up in the time.
    ASSERT_GT(effect->time(), 0.4f);
    Press(KeyCode::F1);
    EXPECT_TRUE(effect->isPlaying());
    // One frame is about 0.0167 seconds, just under this limit.
    EXPECT_LT(effect->time(), 0.02f);  // from the start again, at most a frame ago
    EXPECT_TRUE(animator->enabled());
    EXPECT_EQ(showcase->_particleSystemsList.size(), 1u);
    EXPECT_EQ(showcase->_animatorList.size(), 1u);
}

TEST_F(ShowcaseTest, F5MakesOneTargetMarkerOnTheInterfaceLayerAtTheAim) {
    auto* aim = engine::GameObject::Create("aim");
    aim->transform().SetPosition({1, 2, 3});
    showcase->AimTran = engine::Weak<engine::Transform>(&aim->transform());
    Press(KeyCode::F5);
    // The second press must reuse the first marker, which the count below proves.
    Press(KeyCode::F5);
    std::vector<engine::GameObject*> markers;
    // Only root objects are searched, so a marker parented to something else would not be counted.
    for (engine::GameObject* root : engine::Scene::RootObjects()) {
        if (root->name() == "targetObj") markers.push_back(root);
    }
    ASSERT_EQ(markers.size(), 1u);
    EXPECT_EQ(markers[0]->layer(), engine::LayerMask::NameToLayer("UI"));
    const auto* filter = markers[0]->GetComponent<engine::MeshFilter>();
    ASSERT_NE(filter, nullptr);
    ASSERT_NE(filter->sharedMesh(), nullptr);
    EXPECT_EQ(filter->sharedMesh()->name(), "Sphere") << "the marker is a sphere";
    EXPECT_NE(markers[0]->GetComponent<engine::MeshRenderer>(), nullptr);
    EXPECT_NE(markers[0]->GetComponent<engine::SphereCollider>(), nullptr);
    engine::testing::ExpectNear(markers[0]->transform().position(), {1, 2, 3});
    // The component has to keep the marker's transform as its target, not the aim's.
    EXPECT_EQ(showcase->targetTran.get(), &markers[0]->transform());
}

TEST_F(ShowcaseTest, WithoutASceneCameraTheOrbitEndsAtOnceWithOneWarning) {
    // Takes away the camera that SetUp registered. The camera object itself lives on, so the last
    // check can show that it was not moved.
    Qolibs::CameraMgr::Ins()->Clear();
    auto* actor = engine::GameObject::Create("actor");
    auto* animator = actor->AddComponent<engine::Animator>();
    engine::testing::LogRecorder log;
    Press(KeyCode::F2);
    EXPECT_FALSE(showcase->isLookUp);
    EXPECT_FALSE(showcase->isWait);
    // F2 would otherwise leave 0.1 here and on the animator. Press runs a single frame, so both
    // must be back at 1 within it.
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_EQ(animator->speed(), 1);
    EXPECT_EQ(log.Count(engine::LogType::Warning), 1u);
    engine::testing::ExpectNear(camera->transform().position(), {0, 2, -10});
}

}  // namespace
