// The drag-to-rotate turntable seen from above: a press on its start collider, a drag over the
// floor, the return at the curve's speed, the lock, the sector events, and a tap at rest.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/support/SceneFixture.h"
#include "scene/view/RecruitDrag.h"

namespace {

using engine::GameObject;
using engine::Input;
using engine::Vector3;
using Qolibs::RecruitDrag;

// Looks straight down on a floor whose top is at y 0, with a handle 3 units along +Z and a
// separate table that the drag turns. The tests move the mouse and button, run frames, then read
// the state, the angles and the event counters. A full round goes from ready through dragging and
// returning to locked, and SetCanDrag(true) allows the next one.
class RecruitDragTest : public engine::testing::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        GameObject* eye = GameObject::Create("eye");
        eye->transform().SetPosition({0, 10, 0});
        eye->transform().SetRotation(engine::Quaternion::Euler({90, 0, 0}));
        camera = eye->AddComponent<engine::Camera>();

        GameObject* floor = GameObject::Create("floor");
        floor->SetLayer(engine::LayerMask::NameToLayer("Drag_floor"));
        // The box is 0.1 thick and centred at -0.05, which puts its top face at y 0, the height
        // PointAtAngle() aims at.
        floor->transform().SetPosition({0, -0.05f, 0});
        floor->AddComponent<engine::BoxCollider>()->SetSize({100, 0.1f, 100});

        GameObject* handle = GameObject::Create("handle");
        handle->SetLayer(engine::LayerMask::NameToLayer("Ground"));
        handle->transform().SetPosition({0, 0.5f, 3});
        handle->AddComponent<engine::BoxCollider>();

        table = GameObject::Create("table");
        drag = GameObject::Create("turntable")->AddComponent<RecruitDrag>();
        drag->m_RotateTran = &table->transform();
        drag->m_DragTran = &handle->transform();
        drag->SetRaycastCamera(camera);
        // The curve is flat at 10 from time 0 to 10, so the return speed does not vary.
        drag->m_ResertSpeedCurve = engine::AnimationCurve::Linear(0, 10, 10, 10);
        drag->m_StartEvent = [this] { ++starts; };
        drag->m_ResetEvent = [this] { ++resets; };
        drag->m_DragEvent = [this](int sector) { sectors.push_back(sector); };
    }

    // The pointer over the floor point at `degrees` about the table (positive turns +Z to +X).
    void PointAtAngle(float degrees, float radius = 3) {
        const float rad = degrees * std::numbers::pi_v<float> / 180;
        // Angle 0 lies on +Z, where the handle is, so x takes the sine and z the cosine: 90
        // degrees at radius 4 gives (4, 0, 0).
        Input::SetMousePosition(camera->WorldToScreenPoint({radius * std::sin(rad), 0, radius * std::cos(rad)}));
    }
    void PressHandle() {
        Input::SetMousePosition(camera->WorldToScreenPoint({0, 1, 3}));
        Input::SetMouseButton(0, true);
        RunFrames(1);
    }
    void Release() {
        Input::SetMouseButton(0, false);
        RunFrames(1);
    }
    // Frames until the table is back, at most `limit`.
    void ReturnHome(int limit = 40) {
        // The limit keeps a return that never finishes from hanging the test; the state check
        // after the call then reports it.
        for (int i = 0; i < limit && drag->dragState == RecruitDrag::kReturning; ++i) RunFrames(1);
    }

    engine::Camera* camera = nullptr;
    GameObject* table = nullptr;
    RecruitDrag* drag = nullptr;
    int starts = 0;
    int resets = 0;
    std::vector<int> sectors;
};

TEST_F(RecruitDragTest, ADragTurnsReturnsAndLocksUntilCanDrag) {
    PressHandle();
    EXPECT_EQ(drag->dragState, RecruitDrag::kDragging);
    EXPECT_EQ(starts, 1);
    // The drag began at the handle, angle 0, so pointing at 45 asks for a turn of 45.
    PointAtAngle(45);
    RunFrames(1);
    EXPECT_NEAR(drag->endAngle, 45, 0.5f);
    EXPECT_NEAR(table->transform().localEulerAngles().y, 45, 0.5f);
    Release();
    EXPECT_EQ(drag->dragState, RecruitDrag::kReturning);
    ReturnHome();
    EXPECT_EQ(drag->dragState, RecruitDrag::kLocked);
    // Compared exactly: the arrival must leave the rest angle itself, not a value close to it.
    EXPECT_EQ(drag->endAngle, 0);
    EXPECT_EQ(resets, 1);

    PressHandle();
    EXPECT_EQ(starts, 1) << "locked: a press does nothing";
    Release();
    drag->SetCanDrag(true);
    PressHandle();
    EXPECT_EQ(starts, 2);
    EXPECT_EQ(drag->dragState, RecruitDrag::kDragging);
}

TEST_F(RecruitDragTest, EachSectorRaisesItsIndexOnceNearItsBoundary) {
    PressHandle();
    // The sweep takes 26 frames of 5 degrees, yet three events are expected, so further frames
    // inside a sector must not repeat its index.
    for (float angle = -5; angle >= -130; angle -= 5) {
        PointAtAngle(angle);
        RunFrames(1);
    }
    EXPECT_NEAR(drag->endAngle, -130, 0.5f);
    EXPECT_EQ(sectors, (std::vector<int>{0, 1, 2}));
}

TEST_F(RecruitDragTest, APressBesideTheHandleRecordsTheFloorPointOnly) {
    // The point (4, 0, 0) is on the floor and well clear of the handle at z 3.
    PointAtAngle(90, 4);
    Input::SetMouseButton(0, true);
    RunFrames(1);
    EXPECT_EQ(drag->dragState, RecruitDrag::kReady);
    EXPECT_EQ(starts, 0);
    EXPECT_NEAR(drag->startPos.x, 4, 0.05f);
    EXPECT_NEAR(drag->startPos.z, 0, 0.05f);
}

TEST_F(RecruitDragTest, ATapAtTheRestAngleArrivesAtOnce) {
    // The pointer does not move between press and release, so there is no angle to undo and one
    // more frame is enough, without ReturnHome().
    PressHandle();
    Release();
    RunFrames(1);
    EXPECT_EQ(drag->dragState, RecruitDrag::kLocked);
    EXPECT_EQ(drag->endAngle, drag->startAngle);
    EXPECT_EQ(resets, 1);
}

TEST_F(RecruitDragTest, AFrameWithoutItsCurveDoesNothing) {
    // The press below is on the handle, so the unset curve alone keeps the state at ready.
    drag->m_ResertSpeedCurve.reset();
    PressHandle();
    EXPECT_EQ(drag->dragState, RecruitDrag::kReady);
    EXPECT_EQ(starts, 0);
}

}  // namespace
