// The preview camera control, frame by frame with the keys and mouse a designer would use.
#include "tools/skilleditor/SkillEditorCameraMove.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/support/ExpectNear.h"
#include "engine/support/SceneFixture.h"

namespace SkillEditor {
namespace {

using engine::Input;
using engine::KeyCode;
using engine::Transform;
using engine::Vector3;
using engine::testing::ExpectNear;

// Puts one control and one camera into a fresh scene for each test. The camera sits at the origin
// when it is handed over, and the speed factor keeps its default unless a test sets it.
class SkillEditorCameraMoveTest : public engine::testing::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        mover = engine::GameObject::Create("[CAMERA_CTRL]")->AddComponent<SkillEditorCameraMove>();
        camera = &engine::GameObject::Create("camera")->transform();
        mover->SetCameraTrans(camera);
    }

    // One frame with these keys held, released again afterwards.
    void FrameHolding(std::initializer_list<KeyCode> keys) {
        // The keys go down before the frame and come up after it, so the control sees them for
        // exactly one update and the next frame starts without them.
        for (KeyCode key : keys) Input::SetKey(key, true);
        RunFrames(1);
        for (KeyCode key : keys) Input::SetKey(key, false);
    }

    // Unlike FrameHolding, the button state stays after the frame. A drag is a run of calls with
    // held true, and a call with held false ends it.
    void MouseFrame(bool held, Vector3 position) {
        Input::SetMouseButton(0, held);
        Input::SetMousePosition(position);
        RunFrames(1);
    }

    SkillEditorCameraMove* mover = nullptr;
    Transform* camera = nullptr;
};

// Holding both keys of a pair must act as the first alone: Q over E, W over S, A over D. Keys of
// different pairs add up, as W with D does. Shift raises the vertical step from 0.03 to 0.15 and
// the horizontal one from 0.05 to 0.15.
TEST_F(SkillEditorCameraMoveTest, OpposingKeysResolveToTheFirstOfEachPairAndMoveAlongTheCamerasAxes) {
    struct Case {
        std::vector<KeyCode> keys;
        bool shift;
        // Given in the camera's own axes: x to its right, y up, z forward.
        Vector3 step;
    };
    const Case cases[] = {
        {{KeyCode::Q, KeyCode::E}, false, {0, -0.03f, 0}},
        {{KeyCode::E}, false, {0, 0.03f, 0}},
        {{KeyCode::Q}, true, {0, -0.15f, 0}},
        {{KeyCode::W, KeyCode::S}, false, {0, 0, 0.05f}},
        {{KeyCode::S}, true, {0, 0, -0.15f}},
        {{KeyCode::A, KeyCode::D}, false, {-0.05f, 0, 0}},
        {{KeyCode::D}, true, {0.15f, 0, 0}},
        {{KeyCode::W, KeyCode::D}, false, {0.05f, 0, 0.05f}},
    };
    // The camera faces +X, so its own forward is world +X and its right world -Z.
    camera->SetLocalEulerAngles({0, 90, 0});
    for (const Case& c : cases) {
        // Back to the origin, so the position after the frame is the step of this case alone.
        camera->SetPosition({});
        std::vector<KeyCode> held = c.keys;
        // Shift joins the held keys so that it is released with them and does not speed up the
        // next case.
        if (c.shift) held.push_back(KeyCode::LeftShift);
        for (KeyCode key : held) Input::SetKey(key, true);
        RunFrames(1);
        for (KeyCode key : held) Input::SetKey(key, false);
        // Turns the step into world axes for a camera facing +X: forward z becomes world x, and
        // right x becomes minus world z. W with D, (0.05, 0, 0.05), therefore lands at (0.05, 0,
        // -0.05).
        ExpectNear(camera->position(), {c.step.z, c.step.y, -c.step.x}, 1e-5f);
    }
    // The camera still stands where the last case, W with D, left it.
    RunFrames(1);
    ExpectNear(camera->position(), {0.05f, 0, -0.05f}, 1e-5f);  // no key, no move
}

TEST_F(SkillEditorCameraMoveTest, ShiftAtTheTopSpeedFactorMovesOnePointTwoAFrameAndTheSphereHoldsTheCamera) {
    mover->mOffsetK = 8;
    camera->SetLocalEulerAngles({0, 90, 0});
    FrameHolding({KeyCode::W, KeyCode::LeftShift});
    // Eight times the 0.15 that a shifted step covers at the default factor.
    ExpectNear(camera->position(), {1.2f, 0, 0}, 1e-5f);

    // A step of 1.2 from 49.5 would reach 50.7, so the camera must stop at the sphere's radius of
    // 50 around the origin.
    camera->SetPosition({49.5f, 0, 0});
    FrameHolding({KeyCode::W, KeyCode::LeftShift});
    ExpectNear(camera->position(), {50, 0, 0}, 1e-4f);
    camera->SetPosition({30, 40, 0});  // on the sphere, then straight up out of it
    FrameHolding({KeyCode::E, KeyCode::LeftShift});
    // Only the distance from the origin is checked. Where on the sphere the camera ends up is left
    // open.
    EXPECT_NEAR(camera->position().magnitude(), 50, 1e-3f);
}

// A turn upwards adds 0.3 and a turn downwards takes 0.1, however large the delta is: 25 counts
// like 1, and -40 like -1. The result is held between 0.1 and 8, so 7.9 gives 8 instead of 8.2,
// and 0.15 gives 0.1 instead of 0.05.
TEST_F(SkillEditorCameraMoveTest, TheWheelStepsTheSpeedFactorOnceAFrameWithinItsBounds) {
    struct Case {
        float start;
        float wheel;
        float after;
    };
    const Case cases[] = {
        {1, 1, 1.3f}, {1, 25, 1.3f}, {7.9f, 1, 8}, {1, -1, 0.9f}, {1, -40, 0.9f}, {0.15f, -1, 0.1f}, {2, 0, 2},
    };
    for (const Case& c : cases) {
        mover->mOffsetK = c.start;
        Input::SetMouseScrollDelta({0, c.wheel});
        RunFrames(1);
        EXPECT_FLOAT_EQ(mover->mOffsetK, c.after) << c.start << " wheel " << c.wheel;
    }
    RunFrames(1);
    EXPECT_FLOAT_EQ(mover->mOffsetK, 2) << "the wheel turn lasts one frame";
}

TEST_F(SkillEditorCameraMoveTest, VerticalKeysReaimAtTheTargetAndHorizontalKeysDoNot) {
    Transform& target = engine::GameObject::Create("target")->transform();
    target.SetPosition({0, 0, 5});
    mover->SetLookTarget(&target);
    FrameHolding({KeyCode::E});
    ExpectNear(camera->position(), {0, 0.03f, 0}, 1e-5f);
    // The camera looks at a point 1.1 above the target. From its new height of 0.03 to that point
    // at z 5, the direction is (0, 1.07, 5) before normalising.
    ExpectNear(camera->forward(), (Vector3{0, 1.1f - 0.03f, 5}).normalized(), 1e-5f);

    // W changes the camera's position, so aiming again would give another rotation. Exact equality
    // shows that the rotation was left alone.
    const engine::Quaternion aimed = camera->rotation();
    FrameHolding({KeyCode::W});
    EXPECT_EQ(camera->rotation(), aimed);
}

// The turn is 80 degrees a second times the speed factor: 80 / 60, about 1.33 degrees, in one
// frame at factor 1, and 240 / 60 = 4 degrees at factor 3. C turns the other way, and Z wins when
// both are held.
TEST_F(SkillEditorCameraMoveTest, ZAndCOrbitAboutTheTargetsUpAxisOnUnscaledTime) {
    Transform& target = engine::GameObject::Create("target")->transform();
    target.SetPosition({0, 0, 10});
    mover->SetLookTarget(&target);
    struct Case {
        std::vector<KeyCode> keys;
        float speed;
        float degrees;  // one frame of 1/60 s
    };
    const Case cases[] = {
        {{KeyCode::Z}, 1, 80.0f / 60}, {{KeyCode::C}, 1, -80.0f / 60}, {{KeyCode::Z, KeyCode::C}, 1, 80.0f / 60},
        {{KeyCode::Z}, 3, 240.0f / 60},
    };
    // With a time scale of 0 the scaled frame time is 0 too, so a control that used it would not
    // turn at all.
    engine::Time::SetTimeScale(0);  // the editor's pause
    for (const Case& c : cases) {
        // Each case starts ten units behind the target and facing it, since the previous case
        // moved and turned the camera.
        camera->SetPosition({0, 0, 0});
        camera->SetRotation({});
        mover->mOffsetK = c.speed;
        for (KeyCode key : c.keys) Input::SetKey(key, true);
        RunFrames(1);
        for (KeyCode key : c.keys) Input::SetKey(key, false);
        const engine::Quaternion turn = engine::Quaternion::AngleAxis(c.degrees, {0, 1, 0});
        // The offset from the target, (0, 0, -10), is rotated and added to the target's position
        // again, so the distance stays 10.
        ExpectNear(camera->position(), Vector3{0, 0, 10} + turn * Vector3{0, 0, -10}, 1e-4f);
        // The view turns by the same angle as the offset, which keeps the target straight ahead.
        ExpectNear(camera->forward(), turn * Vector3{0, 0, 1}, 1e-5f);
    }
    // Without a target there is nothing to orbit.
    mover->SetLookTarget(nullptr);
    camera->SetPosition({0, 0, 0});
    FrameHolding({KeyCode::Z});
    ExpectNear(camera->position(), {0, 0, 0});
}

TEST_F(SkillEditorCameraMoveTest, ADragTurnsEveryModelWithThePitchClampedAndRollCleared) {
    Transform& first = engine::GameObject::Create("first")->transform();
    Transform& second = engine::GameObject::Create("second")->transform();
    // The models start with different angles. The 10 degrees of yaw show whose angles a drag
    // begins with, and the 7 of roll must vanish.
    first.SetLocalEulerAngles({0, 10, 7});
    mover->AddMoveTrans(&first);
    mover->AddMoveTrans(&second);

    // The press frame starts the drag and reads the angles of the model added first. The second
    // model, without any yaw, does not count.
    MouseFrame(true, {100, 100, 0});
    EXPECT_TRUE(mover->mCanDrag);
    ExpectNear(mover->mEAngles, {0, 10, 0});
    MouseFrame(true, {200, 200, 0});  // +100 px: yaw +5, pitch -4
    ExpectNear(mover->mEAngles, {-4, 15, 0});
    // Both models receive the same absolute rotation, although they began at different angles.
    for (Transform* model : {&first, &second}) {
        ExpectNear(model->localRotation() * Vector3::forward(), engine::Quaternion::Euler({-4, 15, 0}) * Vector3::forward());
    }
    // Another 400 px up takes 16 degrees off the pitch at 0.04 a pixel. From -4 that would be -20,
    // so the lower bound of -15 holds.
    MouseFrame(true, {200, 600, 0});
    EXPECT_FLOAT_EQ(mover->mEAngles.x, -15);
    // Going down 2600 px adds 104 degrees, far beyond the upper bound of 25.
    MouseFrame(true, {200, -2000, 0});
    EXPECT_FLOAT_EQ(mover->mEAngles.x, 25);
    MouseFrame(false, {200, 0, 0});
    EXPECT_FALSE(mover->mCanDrag);
    // The pointer moves 700 px sideways with the button up. At 0.05 degrees a pixel a live drag
    // would have added 35 to the yaw.
    MouseFrame(false, {900, 900, 0});
    EXPECT_FLOAT_EQ(mover->mEAngles.y, 15) << "no drag without the button";
}

// Euler angles read back as 0 to 360. If 355 were taken as it is, the clamp to -15..25 would throw
// the model to 25 degrees, so the value has to become -5 first.
TEST_F(SkillEditorCameraMoveTest, AModelPitchedDownKeepsItsPitchWhenADragStarts) {
    Transform& model = engine::GameObject::Create("model")->transform();
    model.SetLocalRotation(engine::Quaternion::Euler({-5, 0, 0}));  // reads back as 355
    mover->AddMoveTrans(&model);
    MouseFrame(true, {0, 0, 0});
    // The pointer does not move between the two frames, so applying the drag must leave the
    // model's pose as it was.
    MouseFrame(true, {0, 0, 0});
    EXPECT_NEAR(mover->mEAngles.x, -5, 1e-3f);
    ExpectNear(model.forward(), engine::Quaternion::Euler({-5, 0, 0}) * Vector3::forward());
}

TEST_F(SkillEditorCameraMoveTest, WithoutModelsNoDragStartsAndWithoutACameraTheKeysMoveNothing) {
    MouseFrame(true, {0, 0, 0});
    EXPECT_FALSE(mover->mCanDrag);
    // Lets go of the button, so the frame that holds it further down is a fresh press for the
    // second control.
    MouseFrame(false, {0, 0, 0});

    SkillEditorCameraMove* bare = engine::GameObject::Create("bare")->AddComponent<SkillEditorCameraMove>();
    Transform& model = engine::GameObject::Create("model")->transform();
    bare->AddMoveTrans(&model);
    bare->SetLookTarget(&model);
    // Move, vertical re-aim and orbit are all requested at once from a control that has a look
    // target but no camera.
    FrameHolding({KeyCode::W, KeyCode::E, KeyCode::Z});
    MouseFrame(true, {0, 0, 0});
    // 100 px sideways at 0.05 degrees a pixel gives the yaw of 5.
    MouseFrame(true, {100, 0, 0});
    EXPECT_NEAR(bare->mEAngles.y, 5, 1e-4f) << "drags still turn the models";
}

TEST_F(SkillEditorCameraMoveTest, ResetGivesEveryModelThePoseOfTheLastAddedAndTheCameraItsOwn) {
    camera->SetLocalPosition({1, 2, 3});
    // Handing the camera over again records its present pose, (1, 2, 3), as the one to return to.
    // The pose recorded in SetUp was the origin.
    mover->SetCameraTrans(camera);
    Transform& first = engine::GameObject::Create("first")->transform();
    Transform& second = engine::GameObject::Create("second")->transform();
    first.SetLocalPosition({5, 0, 0});
    second.SetLocalPosition({0, 0, 7});
    second.SetLocalEulerAngles({0, 45, 0});
    // The pose for a reset is taken at the moment of adding. Moving the second model to (1, 1, 1)
    // afterwards does not change the recorded (0, 0, 7).
    mover->AddMoveTrans(&first);
    mover->AddMoveTrans(&second);
    camera->SetLocalPosition({9, 9, 9});
    second.SetLocalPosition({1, 1, 1});

    Input::SetKey(KeyCode::LeftControl, true);
    RunFrames(1);
    ExpectNear(first.localPosition(), {5, 0, 0});  // Control alone resets nothing
    // Control is still held from the frame before, so this frame has both halves of the
    // combination.
    Input::SetMouseButton(1, true);
    RunFrames(1);
    // The first model was added at (5, 0, 0) but goes to the second's recorded position and
    // rotation: there is one recorded pose for all models, and the last one added sets it.
    for (Transform* model : {&first, &second}) {
        ExpectNear(model->localPosition(), {0, 0, 7});
        ExpectNear(model->forward(), engine::Quaternion::Euler({0, 45, 0}) * Vector3::forward());
    }
    ExpectNear(camera->localPosition(), {1, 2, 3});
}

}  // namespace
}  // namespace SkillEditor
