// The registry's resolution camera and render textures, the projection-camera rule, and the
// registry members beyond the scene cameras: UI projection, removal, stand-out, light state.
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/runtime/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/support/ExpectNear.h"
#include "engine/support/SceneFixture.h"
#include "render/FixedDirection.h"
#include "render/GraphicBlit.h"
#include "scene/CameraMgr.h"

namespace Qolibs {
namespace {

using engine::Camera;
using engine::RenderTexture;
using engine::Vector2;
using engine::Vector3;

// The default camera is registered and current when a test starts. Level() makes a second camera
// current, which most tests need because the registry treats a level camera differently from the
// default one.
class CameraMgrResolutionTest : public engine::testing::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        engine::Screen::SetSize(1600, 900);
        RenderTexture::ResetTemporaryPool();
        CameraMgr::Ins()->Clear();
        def = MakeCamera("default");
        mgr.SetDefSceneCamera(def);
    }
    void TearDown() override {
        CameraMgr::Ins()->Clear();
        // The cameras may still hold temporary textures as targets, so the objects go before the
        // pool is reset.
        engine::Scene::DestroyAll();
        RenderTexture::ResetTemporaryPool();
        SceneFixture::TearDown();
    }
    static Camera* MakeCamera(const char* name) { return engine::GameObject::Create(name)->AddComponent<Camera>(); }
    // The position and angles differ from the default camera's, so a placement copied from the
    // wrong camera would show. Making this camera current also deactivates the default camera's
    // object.
    Camera* Level() {
        Camera* level = MakeCamera("level");
        level->transform().SetPosition({3, 4, 5});
        level->transform().SetEulerAngles({10, 20, 0});
        mgr.SetSceneCamera(level);
        return level;
    }
    CameraMgr& mgr = *CameraMgr::Ins();
    Camera* def = nullptr;
};

TEST_F(CameraMgrResolutionTest, TheResolutionCameraIsCreatedAtItsCameraBoundAndResetWithNoTargetLeft) {
    Camera* level = Level();
    EXPECT_FALSE(mgr.IsGraphicBlitCamera());
    // Without an argument the current scene camera, here the level one, becomes the render camera.
    mgr.SetRenderCamera();
    ASSERT_TRUE(mgr.IsGraphicBlitCamera());
    Camera* output = mgr.m_graphicBlitCamera.get();
    EXPECT_EQ(output->gameObject()->name(), "[RESOLUTION_CAMERA]");
    EXPECT_EQ(output->transform().parent(), &level->transform());
    engine::testing::ExpectNear(output->transform().localPosition(), {0, 0, 0});
    engine::testing::ExpectNear(output->transform().position(), {3, 4, 5});
    // With an empty culling mask the resolution camera draws no scene layer itself; the level
    // camera draws the scene into the render target instead.
    EXPECT_EQ(output->cullingMask(), 0);
    EXPECT_EQ(mgr.m_graphicBlit->renderCamera(), level);
    EXPECT_EQ(level->targetTexture(), mgr.m_graphicBlit->renderTarget());
    EXPECT_EQ(mgr.GetToScreenSceneCamera(), output) << "projections go through the resolution camera";

    mgr.SetResolution(800, 450);
    // The target is read again after SetResolution because the size change may have replaced it.
    // The cast is needed because depth and format belong to RenderTexture, not to the base type
    // the camera returns.
    auto target = std::dynamic_pointer_cast<RenderTexture>(level->targetTexture());
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->width(), 800);
    EXPECT_EQ(target->height(), 450);
    EXPECT_EQ(target->format(), engine::RenderTextureFormat::Default);
    EXPECT_EQ(mgr.GetSceneRes(), Vector2(800, 450));

    Camera* other = MakeCamera("other");
    // Two things part ways here: the resolution camera's transform follows the new camera, while
    // the blit keeps its binding to level until it is reset.
    mgr.SetRenderCamera(other);
    EXPECT_EQ(output->transform().parent(), &other->transform()) << "moved to the camera";
    EXPECT_EQ(mgr.m_graphicBlit->renderCamera(), level) << "but the live render camera stays bound";
    EXPECT_EQ(other->targetTexture(), nullptr);

    mgr.ResetRenderCamera();
    EXPECT_FALSE(mgr.IsGraphicBlitCamera());
    EXPECT_EQ(level->targetTexture(), nullptr);
    EXPECT_EQ(RenderTexture::TemporaryHeldCount(), 0);
    // The resolution camera's object is looked for after a frame, which gives a deferred
    // destruction time to take place.
    RunFrames(1);
    EXPECT_EQ(engine::GameObject::Find("[RESOLUTION_CAMERA]"), nullptr);
    mgr.ResetRenderCamera();  // nothing left to reset
}

TEST_F(CameraMgrResolutionTest, SetResolutionOnlyRescalesForASceneCameraOfItsOwn) {
    // The first read stores the screen size, so the later change to 1280 × 720 does not show.
    EXPECT_EQ(mgr.GetSceneRes(), Vector2(1600, 900)) << "the screen once read";
    engine::Screen::SetSize(1280, 720);
    EXPECT_EQ(mgr.GetSceneRes(), Vector2(1600, 900)) << "and kept";

    mgr.SetResolution(640, 360);
    EXPECT_FALSE(mgr.IsGraphicBlitCamera()) << "the default camera is current, no resolution camera: nothing";
    EXPECT_EQ(mgr.GetSceneRes(), Vector2(1600, 900));

    Camera* level = Level();
    // With a level camera current, SetResolution creates the resolution camera itself; no call to
    // SetRenderCamera comes first.
    mgr.SetResolution(640, 360);
    ASSERT_TRUE(mgr.IsGraphicBlitCamera());
    const auto target = level->targetTexture();
    EXPECT_EQ(target->width(), 640);

    // Passing null makes the default camera current again. The resolution camera still exists, yet
    // the next SetResolution must change neither the stored size nor the level's target.
    mgr.SetSceneCamera(nullptr);
    mgr.SetResolution(320, 180);
    EXPECT_EQ(mgr.GetSceneRes(), Vector2(640, 360)) << "unchanged with the default current";
    EXPECT_EQ(level->targetTexture(), target) << "and the target too";
    Camera* output = mgr.m_graphicBlitCamera.get();
    EXPECT_EQ(output->transform().parent(), nullptr) << "the resolution camera is only detached";
    // Detached and kept across scene loads, the resolution camera does not depend on the level
    // camera's object any more.
    EXPECT_TRUE(output->gameObject()->IsDontDestroyOnLoad());
}

TEST_F(CameraMgrResolutionTest, TheProjectionCameraIsTheDefaultOnlyWhileItsOwnObjectIsActive) {
    Camera* level = Level();
    EXPECT_EQ(mgr.GetToScreenSceneCamera(), level) << "the default was deactivated by the switch";
    // The level camera is still the current one, but the default takes over projections as soon as
    // its own object is active.
    def->gameObject()->SetActive(true);
    EXPECT_EQ(mgr.GetToScreenSceneCamera(), def);
    auto* parent = engine::GameObject::Create("parent");
    def->transform().SetParent(&parent->transform());
    // This makes the default inactive in the hierarchy while its own flag stays true, which
    // separates the two possible checks.
    parent->SetActive(false);
    EXPECT_EQ(mgr.GetToScreenSceneCamera(), def) << "its own flag counts, not the hierarchy's";
}

TEST_F(CameraMgrResolutionTest, TextureCameraTargetsAreMadeOnDemandAndTheScreenTargetIsReplacedCleanly) {
    Camera* textureCamera = MakeCamera("texture");
    mgr.SetTextureCamera(textureCamera);
    mgr.SetCameraTextureScreen();
    const auto first = textureCamera->targetTexture();
    auto firstTarget = std::dynamic_pointer_cast<RenderTexture>(first);
    ASSERT_NE(firstTarget, nullptr);
    EXPECT_EQ(first->width(), 1600);
    EXPECT_EQ(firstTarget->depth(), 16);
    EXPECT_EQ(firstTarget->format(), engine::RenderTextureFormat::ARGB32);
    mgr.SetCameraTextureScreen();
    EXPECT_NE(textureCamera->targetTexture(), first);
    // The test still holds a pointer to the texture, so the C++ object exists; IsAlive tells
    // whether the engine has destroyed it.
    EXPECT_FALSE(engine::IsAlive(first)) << "the one made last time is released when replaced";

    // The registry did not make this texture and somebody else may be using it, so replacing it as
    // a target must not destroy it.
    auto elsewhere = std::make_shared<RenderTexture>(64, 64, 0);
    textureCamera->SetTargetTexture(elsewhere);
    mgr.SetCameraTextureScreen();
    EXPECT_TRUE(engine::IsAlive(elsewhere)) << "a texture from elsewhere is left alone";

    mgr.SetTextureCameraTSize(300, 200);
    EXPECT_EQ(textureCamera->targetTexture()->width(), 300);
    EXPECT_EQ(textureCamera->targetTexture()->height(), 200);
    mgr.ResetTextureCameraTSize();
    EXPECT_EQ(textureCamera->targetTexture()->width(), 300);

    Camera* plain = MakeCamera("plain");
    const auto made = mgr.GetCameraRenderTextture(plain, 128, 64);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->width(), 128);
    EXPECT_EQ(plain->targetTexture(), made);
    // The second call asks for 16 × 16 but gets the 128 × 64 texture made before: the size matters
    // just when the camera has no target yet.
    EXPECT_EQ(mgr.GetCameraRenderTextture(plain, 16, 16), made) << "an existing target whatever its size";
}

TEST_F(CameraMgrResolutionTest, UIProjectionAddressesTheSecondCameraOnlyForTwo) {
    Camera* first = MakeCamera("ui");
    Camera* second = MakeCamera("ui2");
    mgr.SetUICamera(first);
    mgr.SetUICamera2(second);
    // Number 2 addresses the second camera; 0, 1 and 3 all address the first. The orthographic
    // size becomes 3.75 when the state is true and 60 when it is false, and the order of the cases
    // makes that value change for the camera on its next turn.
    struct Case {
        bool state;
        int num;
        Camera* addressed;
        float size;
    } cases[] = {{true, 2, second, 3.75f}, {false, 2, second, 60}, {true, 0, first, 3.75f},
                 {false, 3, first, 60},    {true, 1, first, 3.75f}};
    for (const Case& c : cases) {
        // Starting from 30 shows that the call writes the field of view of 60 in both states.
        c.addressed->SetFieldOfView(30);
        mgr.SetUICameraProjetion(c.state, c.num);
        EXPECT_EQ(c.addressed->orthographic(), c.state) << c.num;
        EXPECT_FLOAT_EQ(c.addressed->orthographicSize(), c.size) << c.num;
        EXPECT_FLOAT_EQ(c.addressed->fieldOfView(), 60) << c.num;
    }
    EXPECT_EQ(mgr.GetUICamera2(), second);
}

TEST_F(CameraMgrResolutionTest, RemovingTheSceneCameraFallsBackAndPutsTheCurrentUnderTheRoot) {
    auto* root = engine::GameObject::Create("root");
    root->transform().SetPosition({0, 10, 0});
    mgr.SetCameraRoot(&root->transform());
    def->transform().SetPosition({1, 2, 3});
    // The default is already current, so nothing is destroyed. It is reparented with its world
    // position kept: under a root at height 10 its local y becomes -8.
    mgr.RemoveSceneCamera();
    EXPECT_EQ(mgr.GetSceneCamera(), def);
    EXPECT_EQ(def->transform().parent(), &root->transform()) << "the default is only put back";
    engine::testing::ExpectNear(def->transform().position(), {1, 2, 3});

    Camera* level = Level();
    mgr.RemoveSceneCamera();
    EXPECT_EQ(mgr.GetSceneCamera(), def);
    // Level() had switched the default off, so falling back to it has to switch it on again.
    EXPECT_TRUE(def->gameObject()->activeSelf());
    // As with the resolution camera, the object is looked for after a frame, so that a deferred
    // destruction is done.
    RunFrames(1);
    EXPECT_TRUE(level == nullptr || engine::GameObject::Find("level") == nullptr) << "the level camera is destroyed";
}

TEST_F(CameraMgrResolutionTest, StandOutTakesTheScenePlacementAndTheLightStateNeedsAFixedDirection) {
    Camera* level = Level();
    Camera* standOut = MakeCamera("standOut");
    mgr.SetStandOutCamera(standOut);
    mgr.StandOut2SceneTrans();
    engine::testing::ExpectNear(standOut->transform().position(), {3, 4, 5});
    engine::testing::ExpectNear(standOut->transform().eulerAngles(), level->transform().eulerAngles());
    EXPECT_EQ(mgr.GetStandOutCamera(), standOut);

    mgr.SetCameraFixed(2);  // no light on the camera: nothing
    FixedDirection* light = FixedDirection::Bind(level->gameObject());
    mgr.SetCameraFixed(2);
    EXPECT_EQ(light->TurnState, 2);
    // The registry is not told of this, so it still refers to the level camera. The light bound to
    // the default next shows that SetCameraFixed does not fall back to another camera.
    engine::Object::DestroyImmediate(level->gameObject());
    FixedDirection* onDefault = FixedDirection::Bind(def->gameObject());
    mgr.SetCameraFixed(1);
    EXPECT_EQ(onDefault->TurnState, 0) << "a destroyed scene camera is no camera";

    // The current scene camera is still the destroyed one, so this call has to pass without
    // touching it; the same call takes effect once the default is registered.
    mgr.SetSceneCameraFieldOfView(33);
    mgr.SetSceneCamera(def);
    mgr.SetSceneCameraFieldOfView(33);
    EXPECT_FLOAT_EQ(def->fieldOfView(), 33);
    // Visibility is the active flag of the camera's object, not a setting of the camera component.
    mgr.SetSceneCameraVisible(false);
    EXPECT_FALSE(def->gameObject()->activeSelf());
}

}  // namespace
}  // namespace Qolibs
