// The character light turned with a model: its start, its bounded pace against the target's yaw,
// following the character light object, the reset on destroy, and the last of the three writers
// of the direction standing.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/render/Graphics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/support/LogRecorder.h"
#include "engine/support/SceneFixture.h"
#include "render/CharLightSetting.h"
#include "render/FixedDirection.h"
#include "render/LightRotate.h"

namespace Qolibs {
namespace {

using engine::Graphics;
using engine::Vector3;
using engine::Vector4;

// Angles become the forward axis turned by them, with w at 0: angles of zero give (0, 0, 1, 0). A
// pitch of 550 is the same turn as 190.
Vector4 Direction(const Vector3& euler) {
    const Vector3 f = engine::Quaternion::Euler(euler) * Vector3(0, 0, 1);
    return {f.x, f.y, f.z, 0};
}

// Compares directions and not angles, so different angles for the same turn agree. The tolerance
// absorbs rounding in the rotation, while w has to be exactly 0.
void ExpectDirection(const Vector3& euler, const std::string& what) {
    const Vector4 written = Graphics::GetGlobalVector("_ROLE_LightDir");
    const Vector4 expected = Direction(euler);
    EXPECT_NEAR(written.x, expected.x, 1e-5f) << what;
    EXPECT_NEAR(written.y, expected.y, 1e-5f) << what;
    EXPECT_NEAR(written.z, expected.z, 1e-5f) << what;
    EXPECT_EQ(written.w, 0) << what;
}

class LightRotateTest : public engine::testing::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        // The globals outlive a test, so they are cleared before Bind, which writes the direction
        // at once. Clearing them afterwards would wipe the value the creation test reads.
        Graphics::ResetGlobals();
        model = engine::GameObject::Create("model");
        light = LightRotate::Bind(model);
    }
    void TearDown() override {
        Graphics::ResetGlobals();
        SceneFixture::TearDown();
    }
    // Sets an absolute yaw and doesn't add to the present one.
    void Turn(float yaw) { model->transform().SetLocalEulerAngles({0, yaw, 0}); }
    engine::GameObject* model = nullptr;
    LightRotate* light = nullptr;
};

TEST_F(LightRotateTest, CreationWritesLightDirAndStartsSixtyDegreesOffWithoutTurning) {
    // Binding again returns the component already there, so callers may repeat it without two of
    // them writing the same global.
    EXPECT_EQ(LightRotate::Bind(model), light);
    EXPECT_EQ(model->GetComponents<LightRotate>().size(), 1u);
    ExpectDirection({550, 36, 0}, "creation writes LightDir");
    // 36 from LightDir plus the starting 60. The global still holds yaw 36 at this point, and the
    // 96 reaches it only with the first frame.
    EXPECT_FLOAT_EQ(light->AfterRotateLightDir.y, 96);
    EXPECT_FLOAT_EQ(light->LightRotateOffset, 0);

    Turn(40);
    RunFrames(5);
    EXPECT_FLOAT_EQ(light->AfterRotateLightDir.y, 96) << "a step of 0 never turns";
    ExpectDirection({550, 96, 0}, "each frame writes the current angles");
}

TEST_F(LightRotateTest, TheLightTurnsAgainstItsTargetOneStepAFrame) {
    // "lightTurn" is the whole turn expected of the light, opposite in sign to the model's, and
    // "frames" is how long that takes at one degree a frame.
    struct Case {
        const char* what;
        float from;
        float to;
        float lightTurn;
        int frames;
    } cases[] = {
        {"+10 moves the light -1 a frame", 0, 10, -10, 10},
        {"350 to 10 counts as +20", 350, 10, -20, 20},
        {"-10 moves it +1 a frame", 30, 20, 10, 10},
    };
    for (const Case& c : cases) {
        // The starting yaw has to be set before SetInitLightDir, which takes the present yaw as
        // its base. In the other order the jump from the previous case would count as a turn.
        Turn(c.from);
        light->SetInitLightDir(0);
        light->LightRotateOffset = 1;
        light->YawOffset = 0;
        const float start = light->AfterRotateLightDir.y;
        Turn(c.to);
        RunFrames(1);
        // One frame gives one step, however large the model's turn was.
        EXPECT_FLOAT_EQ(light->AfterRotateLightDir.y, start + (c.lightTurn > 0 ? 1 : -1)) << c.what;
        RunFrames(c.frames - 1);
        EXPECT_FLOAT_EQ(light->AfterRotateLightDir.y, start + c.lightTurn) << c.what;
        // Two further frames show that the light stops at the full turn and neither overshoots nor
        // drifts.
        RunFrames(2);
        EXPECT_FLOAT_EQ(light->AfterRotateLightDir.y, start + c.lightTurn) << c.what << ": then it stays";
    }
}

TEST_F(LightRotateTest, ASetTargetIsTrackedInPlaceOfItsOwnObject) {
    auto* viewer = engine::GameObject::Create("viewer");
    viewer->transform().SetLocalEulerAngles({0, 100, 0});
    // The second argument is the new offset from LightDir's yaw: 36 + 5 = 41. The viewer's yaw of
    // 100 becomes the base, so it isn't itself worked off as a turn.
    light->SetTargetTrans(&viewer->transform(), 5);
    EXPECT_EQ(light->GetTargetTrans(), &viewer->transform());
    EXPECT_FLOAT_EQ(light->LastYaw, 100);
    EXPECT_FLOAT_EQ(light->AfterRotateLightDir.y, 41);
    light->LightRotateOffset = 2;
    Turn(90);
    RunFrames(1);
    EXPECT_FLOAT_EQ(light->AfterRotateLightDir.y, 41) << "its own object's turn is not tracked";
    // Four degrees at a step of 2 take two frames, and the light moves against them: 41 - 4 = 37.
    viewer->transform().SetLocalEulerAngles({0, 104, 0});
    RunFrames(2);
    EXPECT_FLOAT_EQ(light->AfterRotateLightDir.y, 37);
}

TEST_F(LightRotateTest, SlavedItTakesTheCharacterLightsAnglesAndLogsThemEveryFrame) {
    engine::testing::LogRecorder log;
    light->SetChaLightDirSwitch = true;
    // The switch is on before the object exists. The light keeps looking, so one created later is
    // still picked up, as the next frames show.
    RunFrames(2);
    EXPECT_EQ(log.Count(engine::LogType::Error), 0u) << "nothing logged until found";

    auto* character = engine::GameObject::Create(LightRotate::kCharacterLightName);
    character->transform().SetEulerAngles({30, -45, 0});
    RunFrames(3);
    EXPECT_EQ(light->LightDirTrans.get(), &character->transform());
    EXPECT_NEAR(light->AfterRotateLightDir.x, 30, 1e-3f);
    // Set as -45 but read back from the transform as 315.
    EXPECT_NEAR(light->AfterRotateLightDir.y, 315, 1e-3f) << "angles in 0 .. 360";
    ExpectDirection(light->AfterRotateLightDir, "its angles are written");
    const auto errors = log.Texts(engine::LogType::Error);
    ASSERT_EQ(errors.size(), 3u) << "one line a frame";
    // A search that may only match at position 0, used as a "starts with" check.
    EXPECT_EQ(errors.front().rfind("e = ", 0), 0u) << errors.front();
}

TEST_F(LightRotateTest, DestroyingItWritesLightDirBack) {
    light->LightRotateOffset = 1;
    Turn(30);
    RunFrames(3);
    // Three frames at a step of 1 take 96 to 93, well short of the full 30.
    ExpectDirection({550, 93, 0}, "turned");
    engine::Object::Destroy(light);
    // Destroy takes effect with the frame, so one has to run before the global can be read. It
    // goes back to LightDir's own yaw of 36, not to the starting 96.
    RunFrames(1);
    ExpectDirection({550, 36, 0}, "reset on destroy");
}

TEST_F(LightRotateTest, OfTheThreeWritersInOneFrameTheLastOneStands) {
    auto* camera = engine::GameObject::Create("camera");
    auto* fixed = FixedDirection::Bind(camera);
    fixed->TurnState = 1;
    CharLightSetting setting;
    setting.CharLightFollowCamera = false;
    setting.CharLightDir = {10, 20, 0};

    // Recording starts and the list is emptied just before the frame, so writes made while the
    // objects were being bound aren't counted.
    Graphics::SetRecordGlobalVectorWrites(true);
    Graphics::ClearGlobalVectorWrites();
    RunFrames(1);
    // The asset writes only when it is applied, and coming after the frame makes it the third
    // write.
    setting.ApplyTo();
    std::vector<Vector4> writes;
    for (const auto& write : Graphics::globalVectorWrites()) {
        if (write.name == "_ROLE_LightDir") writes.push_back(write.value);
    }
    ASSERT_EQ(writes.size(), 3u) << "the camera's, the model's and the asset's";
    const Vector4 fromCamera = Direction({-22, 223, 0});
    const Vector4 fromModel = Direction({550, 96, 0});
    // A tolerance is needed because the expected directions are computed separately.
    auto near = [](const Vector4& a, const Vector4& b) {
        return std::abs(a.x - b.x) < 1e-5f && std::abs(a.y - b.y) < 1e-5f && std::abs(a.z - b.z) < 1e-5f;
    };
    // The order of the two components within a frame isn't relied on, so either is accepted. Only
    // the asset's place as the last one is fixed.
    EXPECT_TRUE((near(writes[0], fromCamera) && near(writes[1], fromModel)) ||
                (near(writes[0], fromModel) && near(writes[1], fromCamera)))
        << "both direction components wrote in the frame";
    ExpectDirection({10, 20, 0}, "the last writer's direction stands");

    // Without another ApplyTo the two components write again and replace the asset's direction, so
    // a setting meant to last has to be applied after them each frame.
    RunFrames(1);
    // Not filtered by name, unlike above, so this also needs the frame's last recorded write to be
    // the light direction.
    const Vector4 last = Graphics::globalVectorWrites().back().value;
    EXPECT_EQ(Graphics::GetGlobalVector("_ROLE_LightDir"), last) << "next frame, again the last write";
    EXPECT_FALSE(near(last, Direction({10, 20, 0})));
}

}  // namespace
}  // namespace Qolibs
