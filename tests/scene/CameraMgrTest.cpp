// The camera registry: the UI camera, the default and current scene cameras with the activation
// they switch, and the culling-mask layer operations.
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/support/SceneFixture.h"
#include "scene/CameraMgr.h"

namespace Qolibs {
namespace {

// The registry is a single object that outlives each test, so a camera left in it would carry over
// into the next one. Clear runs once the scene is up, to start empty, and again before the scene
// is torn down.
class CameraMgrTest : public engine::testing::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        CameraMgr::Ins()->Clear();
    }
    void TearDown() override {
        CameraMgr::Ins()->Clear();
        SceneFixture::TearDown();
    }
    static engine::Camera* MakeCamera(const char* name) {
        return engine::GameObject::Create(name)->AddComponent<engine::Camera>();
    }
    static bool Active(engine::Camera* camera) { return camera->gameObject()->activeSelf(); }
    // Bound when the fixture object is built, before SetUp runs. It stays usable because Ins()
    // returns the same object before and after Clear.
    CameraMgr& mgr = *CameraMgr::Ins();
};

TEST_F(CameraMgrTest, TheRegistryIsOneObjectAndStoresEachCameraWithItsTransform) {
    EXPECT_EQ(CameraMgr::Ins(), &mgr);
    engine::Camera* ui = MakeCamera("ui");
    mgr.SetUICamera(ui);
    EXPECT_EQ(mgr.GetUICamera(), ui);
    // The transform is kept in a field of its own beside the camera, so both must be written by
    // the same setter.
    EXPECT_EQ(mgr.m_uiCameraTrans.get(), &ui->transform());
    engine::Object::DestroyImmediate(ui->gameObject());
    EXPECT_EQ(mgr.GetUICamera(), nullptr) << "a destroyed camera reads as none";
}

TEST_F(CameraMgrTest, TheDefaultBecomesCurrentOnlyWhenNoLiveCameraIs) {
    engine::Camera* first = MakeCamera("first");
    // Switched off first, so the active state checked below can only come from SetDefSceneCamera.
    first->gameObject()->SetActive(false);
    mgr.SetDefSceneCamera(first);
    EXPECT_EQ(mgr.GetSceneCamera(), first);
    EXPECT_EQ(mgr.GetSceneCameraTrans(), &first->transform());
    EXPECT_TRUE(Active(first)) << "with no current camera the default is activated";

    mgr.SetDefSceneCamera(first);
    EXPECT_TRUE(Active(first)) << "the camera already current toggles nothing";

    engine::Camera* level = MakeCamera("level");
    // Taking over as current has two effects: the camera replaced goes off and the new one comes
    // on.
    mgr.SetSceneCamera(level);
    EXPECT_EQ(mgr.GetSceneCamera(), level);
    EXPECT_FALSE(Active(first));
    EXPECT_TRUE(Active(level));

    engine::Camera* second = MakeCamera("second");
    // The default and the current camera are separate slots. Here the default changes to second
    // while level stays current, and second, which was created active, has to be switched off.
    mgr.SetDefSceneCamera(second);
    EXPECT_EQ(mgr.GetDefSceneCamera(), second);
    EXPECT_EQ(mgr.GetSceneCamera(), level);
    EXPECT_FALSE(Active(second)) << "another camera is current: the default stays off";

    // No frame runs between the destruction and the next call, so the registry has to notice the
    // dead camera by itself when the default is set again.
    engine::Object::DestroyImmediate(level->gameObject());
    mgr.SetDefSceneCamera(second);
    EXPECT_EQ(mgr.GetSceneCamera(), second) << "a destroyed current camera counts as none";
    EXPECT_TRUE(Active(second));
}

TEST_F(CameraMgrTest, SettingNoneOrADeadCameraBringsTheDefaultBack) {
    engine::Camera* def = MakeCamera("default");
    mgr.SetDefSceneCamera(def);
    engine::Camera* level = MakeCamera("level");
    mgr.SetSceneCamera(level);
    // None is passed while level is still alive. The current slot falls back to the default
    // instead of becoming empty.
    mgr.SetSceneCamera(nullptr);
    EXPECT_EQ(mgr.GetSceneCamera(), def);
    EXPECT_TRUE(Active(def));
    // Making the default current again keeps it showing.
    mgr.SetSceneCamera(def);
    EXPECT_EQ(mgr.GetSceneCamera(), def);
    EXPECT_TRUE(Active(def));
}

TEST_F(CameraMgrTest, CullingMaskOperationsTakeTheLayerModulo32) {
    engine::Camera* camera = MakeCamera("cam");
    camera->SetCullingMask(0);
    // 33 modulo 32 is 1, and 1 shifted left by 1 is 0b10.
    CameraMgr::AddCullingMask(camera, 33);
    EXPECT_EQ(camera->cullingMask(), 0b10) << "33 addresses layer 1";
    CameraMgr::AddCullingMask(camera, 31);
    // Layer 31 is the sign bit of an int. The expected value is written as unsigned, bit 31 plus
    // the earlier bit 1, and then cast to the mask's signed type.
    EXPECT_EQ(camera->cullingMask(), static_cast<int>(0x80000002u));
    CameraMgr::RemoveCullingMask(camera, 1);
    EXPECT_EQ(camera->cullingMask(), static_cast<int>(0x80000000u));
    // Unlike the add above, this replaces the mask: bit 31 was still set and is gone afterwards,
    // leaving 1 shifted left by 4, which is 16.
    CameraMgr::SetCullingMask(camera, 4);
    EXPECT_EQ(camera->cullingMask(), 0b10000) << "every other layer is cleared";
    CameraMgr::AddCullingMask(nullptr, 3);  // no camera: nothing happens
}

}  // namespace
}  // namespace Qolibs
