// The character light's direction: returning to rest, following the camera's yaw at a bounded
// pace, and the global vector it writes.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Quaternion.h"
#include "engine/render/Graphics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/support/SceneFixture.h"
#include "render/FixedDirection.h"

namespace Qolibs {
namespace {

using engine::Graphics;
using engine::Vector3;
using engine::Vector4;

// The fixture puts one FixedDirection on a camera object. Tests steer it through TurnState and the
// camera's yaw, then read the angle it keeps and the global vector writes it makes.
class FixedDirectionTest : public engine::testing::SceneFixture {
protected:
    // The globals are reset and recording is switched on before Bind, because creating the
    // component already writes the light direction. The recorded writes are cleared last, so
    // Writes() counts frames alone, while the value written on creation can still be read back.
    void SetUp() override {
        SceneFixture::SetUp();
        Graphics::ResetGlobals();
        Graphics::SetRecordGlobalVectorWrites(true);
        camera = engine::GameObject::Create("camera");
        light = FixedDirection::Bind(camera);
        Graphics::ClearGlobalVectorWrites();
    }
    void TearDown() override {
        Graphics::ResetGlobals();
        SceneFixture::TearDown();
    }
    // Each frame's writes of the light direction.
    std::size_t Writes() const { return Graphics::globalVectorWrites().size(); }
    void Turn(float yaw) { camera->transform().SetEulerAngles({0, yaw, 0}); }
    // Computes independently what the shader global should hold: the forward axis turned by the
    // Euler angles, with w at 0 because it is a direction and not a point.
    static Vector4 Direction(const Vector3& euler) {
        const Vector3 forward = engine::Quaternion::Euler(euler) * Vector3(0, 0, 1);
        return {forward.x, forward.y, forward.z, 0};
    }
    engine::GameObject* camera = nullptr;
    FixedDirection* light = nullptr;
};

TEST_F(FixedDirectionTest, BindAddsOnceAndCreationWritesTheRestingDirection) {
    EXPECT_EQ(FixedDirection::Bind(camera), light);
    EXPECT_EQ(camera->GetComponents<FixedDirection>().size(), 1u);
    const Vector4 written = Graphics::GetGlobalVector("_ROLE_LightDir");
    // The resting yaw starts at 411, which is 51 plus a full turn. The angle is kept unwrapped, as
    // the check on AfterRotateLightDir below shows.
    const Vector4 expected = Direction({-22, 411, 0});
    EXPECT_NEAR(written.x, expected.x, 1e-5f);
    EXPECT_NEAR(written.y, expected.y, 1e-5f);
    EXPECT_NEAR(written.z, expected.z, 1e-5f);
    EXPECT_EQ(written.w, 0);
    EXPECT_FLOAT_EQ(light->AfterRotateLightDir.y, 411);
}

TEST_F(FixedDirectionTest, ReturningFromConstructionTakes360FramesThenStopsWriting) {
    // The yaw falls by one degree a frame: 411 - 359 = 52, and one more frame reaches 51, where it
    // stops.
    RunFrames(359);
    EXPECT_FLOAT_EQ(light->AfterRotateLightDir.y, 52);
    EXPECT_EQ(Writes(), 359u);
    RunFrames(1);
    EXPECT_FLOAT_EQ(light->AfterRotateLightDir.y, 51);
    EXPECT_EQ(Writes(), 360u);
    RunFrames(5);
    EXPECT_EQ(Writes(), 360u) << "at rest nothing is written";
}

TEST_F(FixedDirectionTest, FollowingMovesTheYawAtMostOneStepAFrame) {
    struct Case {
        const char* what;
        float from;
        float to;
        float turned;  // after the frames below
        int frames;
    } cases[] = {
        {"+10 over 10 frames", 0, 10, 10, 10},
        {"350 to 10 counts as +20", 350, 10, 20, 20},
        {"-10 steps down", 30, 20, -10, 10},
    };
    for (const Case& c : cases) {
        Turn(c.from);
        // A frame in state 0 lets the light see the starting yaw, so the jump from the previous
        // case's yaw is not taken as a turn to follow.
        light->TurnState = 0;
        RunFrames(1);
        light->TurnState = 1;
        RunFrames(1);  // restarts from RotateLightDir with the yaw seen at rest
        const float start = light->AfterRotateLightDir.y;
        Turn(c.to);
        // One frame short of the full count, the last degree is still owed. This pins the pace
        // from both sides, neither faster nor slower than one degree a frame.
        RunFrames(c.frames - 1);
        EXPECT_NE(light->AfterRotateLightDir.y, start + c.turned) << c.what << ": not there a frame early";
        RunFrames(1);
        EXPECT_FLOAT_EQ(light->AfterRotateLightDir.y, start + c.turned) << c.what;
        RunFrames(3);
        EXPECT_FLOAT_EQ(light->AfterRotateLightDir.y, start + c.turned) << c.what << ": then it stays";
    }
}

TEST_F(FixedDirectionTest, ANegativeRemainderTakesAFullStepAndIsGivenBackNextFrame) {
    light->TurnState = 2;
    RunFrames(1);
    const float start = light->AfterRotateLightDir.y;
    // An offset of -0.5 is less than one step, yet the yaw moves by -1 and the offset becomes -0.5
    // + 1 = 0.5. The next frame adds that 0.5, ending at start - 0.5 with nothing owed.
    light->YawOffset = -0.5f;
    RunFrames(1);
    EXPECT_FLOAT_EQ(light->AfterRotateLightDir.y, start - 1);
    EXPECT_FLOAT_EQ(light->YawOffset, 0.5f);
    RunFrames(1);
    EXPECT_FLOAT_EQ(light->AfterRotateLightDir.y, start - 0.5f);
    EXPECT_FLOAT_EQ(light->YawOffset, 0);
}

TEST_F(FixedDirectionTest, EachReturnToFollowingRestartsAtRotateLightDirAndOtherStatesFreeze) {
    light->TurnState = 1;
    RunFrames(1);
    EXPECT_FLOAT_EQ(light->AfterRotateLightDir.y, 223);
    Turn(5);
    RunFrames(5);
    EXPECT_FLOAT_EQ(light->AfterRotateLightDir.y, 228);

    // A state other than 0, 1 and 2 holds the angle, even while the camera turns to 90.
    light->TurnState = 7;
    Graphics::ClearGlobalVectorWrites();
    Turn(90);
    RunFrames(3);
    EXPECT_FLOAT_EQ(light->AfterRotateLightDir.y, 228);
    EXPECT_EQ(Writes(), 0u) << "a frozen light writes nothing";

    // Two frames of returning give 228 - 2 = 226. Going back to following then drops that value
    // for 223, and the camera's turn to 90 leaves no offset to catch up.
    light->TurnState = 0;
    RunFrames(2);
    EXPECT_FLOAT_EQ(light->AfterRotateLightDir.y, 226);
    light->TurnState = 2;
    RunFrames(1);
    EXPECT_FLOAT_EQ(light->AfterRotateLightDir.y, 223) << "restarted, not resumed";
    EXPECT_FLOAT_EQ(light->YawOffset, 0);
}

}  // namespace
}  // namespace Qolibs
