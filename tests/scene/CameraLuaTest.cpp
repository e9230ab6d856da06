// The output camera, the light direction and the scene-view components as the scripts reach
// them: by their top-level names and member names, over real frames.
#include <gtest/gtest.h>

#include "SceneScriptFixture.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/player/Player.h"
#include "engine/runtime/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UiTemplateTypes.h"
#include "scene/CameraMgr.h"
#include "scene/view/ShakeObject.h"
#include "scene/view/SceneToUIComponent.h"

namespace {

// Scripts in a test share one Lua state: globals such as cam or light set in one Run are read by
// later Run and Eval calls, while a local ends with its chunk. The registry, texture pool,
// graphics globals and shader registry are process-wide, so both SetUp and TearDown reset them.
class CameraLuaTest : public qotest::SceneScriptFixture {
protected:
    void SetUp() override {
        SceneScriptFixture::SetUp();
        engine::Screen::SetSize(1280, 720);
        // With a fixed step the elapsed time depends on the frame count alone, so the frame totals
        // asserted below repeat from run to run.
        engine::Player::SetFixedStep(true);
        engine::Player::Reset();
        engine::RenderTexture::ResetTemporaryPool();
        engine::Graphics::ResetGlobals();
        // LightWrites reads this record, so recording must be on before a test runs frames.
        engine::Graphics::SetRecordGlobalVectorWrites(true);
        engine::Shader::RegisterNamed("Hidden/VornekFX/CopyFrameBuffer");
        Qolibs::CameraMgr::Ins()->Clear();
        engine::UiTemplateTypes::Register();
        Run(R"(
            Mgr = Qolibs.CameraMgr.Ins
            function NewCamera(name)
                local go = Engine.GameObject(name)
                Qolibs.GoUtil.AddComponent(go, "Camera")
                return go:GetComponent("Camera")
            end
        )");
    }
    void TearDown() override {
        // The registry outlives the test, so it lets go of the test's cameras before the base
        // fixture tears down.
        Qolibs::CameraMgr::Ins()->Clear();
        SceneScriptFixture::TearDown();
        engine::Shader::ResetRegistry();
        engine::RenderTexture::ResetTemporaryPool();
        engine::Graphics::ResetGlobals();
    }
    static void Frames(int count) {
        for (int i = 0; i < count; ++i) engine::Player::RunFrame();
    }
    // Counts writes to any global vector, not just the light's, so a test clears the record right
    // before the frames it measures.
    static std::size_t LightWrites() { return engine::Graphics::globalVectorWrites().size(); }
};

TEST_F(CameraLuaTest, FixedDirectionReturnsFollowsAndIsSetThroughTheRegistry) {
    Run(R"(
        cam = NewCamera("scene")
        Mgr:SetDefSceneCamera(cam)
        light = FixedDirection.Bind(cam.gameObject)
    )");
    EXPECT_EQ(Eval<float>("light.LightDir.y"), 411);
    EXPECT_EQ(Eval<float>("light.RotateLightDir.y"), 223);
    EXPECT_EQ(Eval<int>("light.TurnState"), 0);
    EXPECT_EQ(Eval<float>("light.LightRotateOffset"), 1);
    // Drops whatever was written during binding, so the count starts at zero. The turn from 411 to
    // 51 is 360 degrees, hence 360 frames.
    engine::Graphics::ClearGlobalVectorWrites();
    Frames(360);
    EXPECT_EQ(LightWrites(), 360u) << "411 back to 51, one degree and one write a frame";
    // Once the turn has arrived the writes stop, so three more frames leave the total at 360.
    Frames(3);
    EXPECT_EQ(LightWrites(), 360u);

    Run("Mgr:SetCameraFixed(1)");
    EXPECT_EQ(Eval<int>("light.TurnState"), 1);
    // This frame runs in the new state before the record is cleared, so it is not among the ten
    // counted below.
    Frames(1);
    Run("cam.transform.eulerAngles = Engine.Vector3(0, 10, 0)");
    engine::Graphics::ClearGlobalVectorWrites();
    Frames(10);
    // The camera turns once and then stays still, yet following writes the direction on all ten
    // frames.
    EXPECT_EQ(LightWrites(), 10u);
    const engine::Vector4 dir = engine::Graphics::GetGlobalVector("_ROLE_LightDir");
    // The yaw of 233 is the 223 read from RotateLightDir.y plus the camera's own yaw of 10.
    const engine::Vector3 expected = engine::Quaternion::Euler({-22, 233, 0}) * engine::Vector3(0, 0, 1);
    EXPECT_NEAR(dir.x, expected.x, 1e-4f);
    EXPECT_NEAR(dir.z, expected.z, 1e-4f);

    Run("light.LightRotateOffset = 5; light.TurnState = 9; light.LightDir = Engine.Vector3(0, 90, 0)");
    EXPECT_EQ(Eval<float>("light.LightRotateOffset"), 5);
    EXPECT_EQ(Eval<float>("light.LightDir.y"), 90);
}

TEST_F(CameraLuaTest, TheOutputCameraIsDrivenByItsFourMembers) {
    Run(R"(
        def = NewCamera("default")
        Mgr:SetDefSceneCamera(def)
        level = NewCamera("level")
        Mgr:SetSceneCamera(level)
        Mgr:SetRenderCamera(level)
        blit = Mgr.m_graphicBlit
        blit:setResolution(640, 360, Engine.RenderTextureFormat.ARGBHalf)
    )");
    // SetRenderCamera on the registry has created the resolution camera by now; the blit reached
    // through m_graphicBlit works on the same state.
    EXPECT_TRUE(Eval<bool>("Mgr:IsGraphicBlitCamera()"));
    EXPECT_EQ(Eval<std::string>("level.targetTexture.name"), "FactoryTempTexture");
    EXPECT_EQ(engine::RenderTexture::TemporaryHeldCount(), 1);
    Run("blit:setRenderCamera(def)");
    EXPECT_FALSE(Eval<bool>("def.targetTexture ~= nil")) << "the live render camera stays bound";
    // A repeated init must not leave a second temporary texture held: the count stays at one.
    Run("blit:init()");
    EXPECT_EQ(engine::RenderTexture::TemporaryHeldCount(), 1);
    // Resetting has two effects to check: the texture goes back to the pool, and the level camera
    // no longer points at it.
    Run("blit:resetCamera()");
    EXPECT_EQ(engine::RenderTexture::TemporaryHeldCount(), 0);
    EXPECT_FALSE(Eval<bool>("level.targetTexture ~= nil"));
}

TEST_F(CameraLuaTest, ComponentsAnswerByTheirMemberNames) {
    Run(R"(
        local go = Engine.GameObject("shaken")
        go.transform.localPosition = Engine.Vector3(0, 3, 1)
        shake = Qolibs.GoUtil.AddComponent(go, "ShakeObject")
        shake.m_shakeTime = 0.05
        shake:SetShakeValXOnly(2)
    )");
    Frames(1);
    Run("shake:StartUp()");
    Frames(1);
    EXPECT_TRUE(Eval<bool>("shake.m_beShaking"));
    // The object's local y of 3 turns up in mTempV3, while the 2 given to SetShakeValXOnly ends up
    // in the x of m_shakedegree.
    EXPECT_EQ(Eval<float>("shake.mTempV3.y"), 3);
    EXPECT_EQ(Eval<float>("shake.m_shakedegree.x"), 2);
    // These frames outlast the shake time of 0.05, so the flag must fall without any call to stop
    // the shake.
    Frames(5);
    EXPECT_FALSE(Eval<bool>("shake.m_beShaking"));

    Run(R"(
        cam = NewCamera("to ui")
        view = Qolibs.GoUtil.AddComponent(cam.gameObject, "SceneToUIComponent")
        local imageObject = Engine.GameObject("image")
        Qolibs.GoUtil.AddComponent(imageObject, "RawImage")
        image = imageObject:GetComponent("RawImage")
        view:SetRTImg(image)
    )");
    EXPECT_TRUE(Eval<bool>("cam.targetTexture ~= nil"));
    // The Lua global image still refers to the destroyed component, so the next call passes a
    // stale reference, not nil.
    engine::Object::DestroyImmediate(engine::GameObject::Find("image"));
    Run("view:SetRTImg(image)");
    EXPECT_FALSE(Eval<bool>("cam.targetTexture ~= nil")) << "a destroyed image sends the camera to the screen";
}

}  // namespace
