// The rendering resolution at a fixed height, keeping the screen's aspect ratio.
#include <gtest/gtest.h>

#include "core/launch/IScreenResolution.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Screen.h"
#include "scene/ScreenResolutionUtil.h"

namespace {

// Sets a screen size, asks ScreenResolutionUtil for a height, and checks both the size the screen
// ends up with and the resolution the utility records. Screen, platform and record are all static,
// so TearDown puts them back for the next test. The aspect ratio is read from the current screen,
// which a call itself resizes, so the size must be set again before each call.
class ScreenResolutionUtilTest : public ::testing::Test {
protected:
    void TearDown() override {
        engine::Screen::SetSize(1920, 1080);
        engine::Screen::SetResolutions({{1920, 1080, 60}});
        engine::Application::Configure({});
        ScreenResolutionUtil::Reset();
    }
    static void OnPlatform(engine::RuntimePlatform platform) {
        engine::ApplicationConfig config;
        config.platform = platform;
        engine::Application::Configure(config);
    }
};

TEST_F(ScreenResolutionUtilTest, PhonesLowerTheHeightByLevelAndOtherPlatformsOnlyRecord) {
    // Levels 1 and 2 have heights of their own, and the other two, 7 and 0, share 675. Widths
    // follow 2400/1080: 560 gives 1244.4, cut to 1244, and 675 gives exactly 1500.
    const struct {
        int level, height, width;
    } levels[] = {{2, 600, 1333}, {1, 560, 1244}, {7, 675, 1500}, {0, 675, 1500}};
    for (const auto platform : {engine::RuntimePlatform::Android, engine::RuntimePlatform::IOS}) {
        OnPlatform(platform);
        for (const auto& l : levels) {
            // Without this reset the cut widths would feed the next ratio: 1333x600, then
            // 1244x560, then 1244/560·675 = 1499 instead of 1500.
            engine::Screen::SetSize(2400, 1080);
            ScreenResolutionUtil::SetResolutionLv(l.level);
            EXPECT_EQ(engine::Screen::width(), l.width) << l.level;
            EXPECT_EQ(engine::Screen::height(), l.height) << l.level;
        }
    }
    engine::Screen::SetSize(2400, 1080);
    ScreenResolutionUtil::SetResolutionLv(2);
    // The record keeps the fraction that the screen's whole-number width loses.
    EXPECT_EQ(ScreenResolutionUtil::GetCurResolution().x, 2400.0f / 1080.0f * 600.0f);
    EXPECT_FLOAT_EQ(ScreenResolutionUtil::GetCurResolution().x, 1333.3334f);
    EXPECT_EQ(ScreenResolutionUtil::GetCurResolution().y, 600.0f);

    OnPlatform(engine::RuntimePlatform::Desktop);
    engine::Screen::SetSize(1600, 900);
    // On desktop the level is ignored: the screen keeps its size, and that size is what gets
    // recorded.
    ScreenResolutionUtil::SetResolutionLv(2);
    EXPECT_EQ(engine::Screen::width(), 1600);
    EXPECT_EQ(engine::Screen::height(), 900);
    EXPECT_EQ(ScreenResolutionUtil::GetCurResolution(), (engine::Vector2{1600, 900}));
    EXPECT_EQ(ScreenResolutionUtil::GetResolutionWidth(), 1600.0f);
    EXPECT_EQ(ScreenResolutionUtil::GetResolutionHeight(), 900.0f);
}

TEST_F(ScreenResolutionUtilTest, BeforeAnyChoiceTheFirstListedResolutionOrNothing) {
    ScreenResolutionUtil::Reset();
    engine::Screen::SetResolutions({});
    EXPECT_EQ(ScreenResolutionUtil::GetCurResolution(), (engine::Vector2{0, 0}));
    engine::Screen::SetResolutions({{1280, 720, 60}, {1920, 1080, 60}});
    EXPECT_EQ(ScreenResolutionUtil::GetCurResolution(), (engine::Vector2{1280, 720}));
    // The first listed entry was stored when it was read, so emptying the list no longer matters.
    // The earlier (0, 0) was not stored, or 1280x720 could not have replaced it.
    engine::Screen::SetResolutions({});
    EXPECT_EQ(ScreenResolutionUtil::GetCurResolution(), (engine::Vector2{1280, 720}));
}

TEST_F(ScreenResolutionUtilTest, AScreenWithoutHeightGivesWidthZero) {
    // A height of 0 leaves no ratio to compute; the width becomes 0 while the requested height is
    // still applied and recorded.
    engine::Screen::SetSize(2400, 0);
    ScreenResolutionUtil::SetResolutionLv01(600);
    EXPECT_EQ(ScreenResolutionUtil::GetCurResolution(), (engine::Vector2{0, 600}));
    EXPECT_EQ(engine::Screen::width(), 0);
    EXPECT_EQ(engine::Screen::height(), 600);
}

TEST_F(ScreenResolutionUtilTest, KeepsTheAspectRatioAndCutsTheWidthTowardsZero) {
    struct Case {
        int screenWidth, screenHeight, ySize, width;
        float recordedWidth;
    };
    // The second row raises the height above the screen's own: 1000/700·1080 = 1542.86, where
    // rounding would give 1543 and cutting gives 1542.
    const Case cases[] = {
        {2400, 1080, 600, 1333, 1333.3334f},
        {1000, 700, 1080, 1542, 1542.8572f},
        {1920, 1080, 1080, 1920, 1920.0f},
    };
    for (const Case& c : cases) {
        engine::Screen::SetSize(c.screenWidth, c.screenHeight);
        ScreenResolutionUtil::SetResolutionLv01(c.ySize);
        EXPECT_EQ(engine::Screen::width(), c.width) << c.screenWidth << "x" << c.screenHeight;
        EXPECT_EQ(engine::Screen::height(), c.ySize);
        EXPECT_EQ(engine::Screen::fullScreenMode(), engine::FullScreenMode::FullScreenWindow);
        EXPECT_FLOAT_EQ(ScreenResolutionUtil::GetCurResolution().x, c.recordedWidth);
        EXPECT_FLOAT_EQ(ScreenResolutionUtil::GetCurResolution().y, static_cast<float>(c.ySize));
    }
}

TEST_F(ScreenResolutionUtilTest, TheLaunchReachesItThroughItsProvider) {
    // The provider must be installed before Installed() is used. Through it, 540 gives
    // 2400/1080·540 = 1200.
    ScreenResolutionUtil::InstallForCore();
    engine::Screen::SetSize(2400, 1080);
    ASSERT_NE(Qolibs::IScreenResolution::Installed(), nullptr);
    Qolibs::IScreenResolution::Installed()->SetResolutionLv01(540);
    EXPECT_EQ(engine::Screen::width(), 1200);
    EXPECT_EQ(engine::Screen::height(), 540);
}

}  // namespace
