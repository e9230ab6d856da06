// The interface root's scaling by aspect ratio, and the notch height the platform reports.
#include <gtest/gtest.h>

#include "../FakeProviders.h"
#include "../LogCapture.h"
#include "core/launch/DeviceInfoMgr.h"
#include "core/launch/ScreenRatioMgr.h"
#include "engine/runtime/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

namespace {

// Builds the small part of the scene the scaling code works on: an interface root under the launch
// object, with a scaler whose reference is 1920 by 1080.
class ScreenAndNotchTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::GameObject* launch = engine::GameObject::Create("GameLaunch");
        engine::GameObject* root = engine::GameObject::Create("[UI_ROOT]");
        root->transform().SetParent(&launch->transform());
        root->AddComponent<engine::RectTransform>()->SetSizeDelta({1920, 1080});
        scaler = root->AddComponent<engine::CanvasScaler>();
        scaler->SetReferenceResolution({1920, 1080});
    }
    void TearDown() override {
        engine::Scene::DestroyAll();
        // The screen size is process-wide, so the reference size is put back for the tests that
        // follow.
        engine::Screen::SetSize(1920, 1080);
    }
    qotest::LogCapture logs;
    qotest::FakePlatform platform;
    engine::CanvasScaler* scaler = nullptr;
};

TEST_F(ScreenAndNotchTest, AdaptationMatchesHeightFromTheReferenceRatioUp) {
    Qolibs::ScreenRatioMgr mgr;
    // The reference ratio is 1920/1080, about 1.78. 2400x1080 gives 2.22 and matches height (1),
    // as does the exact reference ratio; 1600x1200 gives 1.33 and matches width (0).
    const struct {
        int width, height;
        float match;
    } cases[] = {{1920, 1080, 1.0f}, {2400, 1080, 1.0f}, {1600, 1200, 0.0f}};
    for (const auto& c : cases) {
        engine::Screen::SetSize(c.width, c.height);
        mgr.Adaptation();
        EXPECT_EQ(scaler->matchWidthOrHeight(), c.match) << c.width << "x" << c.height;
    }
}

TEST_F(ScreenAndNotchTest, TheNotchIsScaledToInterfaceUnitsAndTallDevicesOfTheOtherClassGet70) {
    // The platform's reply has single-quoted keys and values here and bare ones further down, and
    // both forms must parse.
    platform.notchInfo = [] { return std::string("{'hasNotch':'1','notchHeight':'90'}"); };
    EXPECT_EQ(Qolibs::DeviceInfoMgr::GetNotchHeigt(), 90) << "without metrics the height stays in pixels";
    platform.realMetrics = [] { return std::string("{widthPixels:3840}"); };
    // 90 pixels * 1920 / 3840 = 45. The log check below finds this scaled value, not the raw 90.
    EXPECT_EQ(Qolibs::DeviceInfoMgr::GetNotchHeigt(), 45) << "1920 interface units over 3840 pixels";
    EXPECT_EQ(logs.Count(engine::LogType::Log, "App Info ==> 设备刘海高度： 45"), 1);

    // In portrait with hasNotch 2 the answer is the fixed 70, whatever height was reported;
    // neither the 90 pixels nor the scaled 45 comes back.
    engine::Screen::SetSize(1080, 2400);
    platform.notchInfo = [] { return std::string("{hasNotch:2,notchHeight:90}"); };
    EXPECT_EQ(Qolibs::DeviceInfoMgr::GetNotchHeigt(), 70);
    platform.notchInfo = nullptr;
    // No notch reply is available any more, so the 70 comes from state kept by the call before.
    // The order of these checks therefore matters, and the pixel and scaling checks have to run
    // ahead of them.
    EXPECT_EQ(Qolibs::DeviceInfoMgr::GetNotchHeigt(), 70) << "the device class is remembered for the process";
}

}  // namespace
