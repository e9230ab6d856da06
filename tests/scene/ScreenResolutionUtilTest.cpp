// The rendering resolution at a fixed height, keeping the screen's aspect ratio.
#include <gtest/gtest.h>

#include "core/launch/IScreenResolution.h"
#include "engine/runtime/Screen.h"
#include "scene/ScreenResolutionUtil.h"

namespace {

class ScreenResolutionUtilTest : public ::testing::Test {
protected:
    void TearDown() override { engine::Screen::SetSize(1920, 1080); }
};

TEST_F(ScreenResolutionUtilTest, KeepsTheAspectRatioAndCutsTheWidthTowardsZero) {
    struct Case {
        int screenWidth, screenHeight, ySize, width;
        float recordedWidth;
    };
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
    ScreenResolutionUtil::InstallForCore();
    engine::Screen::SetSize(2400, 1080);
    ASSERT_NE(Qolibs::IScreenResolution::Installed(), nullptr);
    Qolibs::IScreenResolution::Installed()->SetResolutionLv01(540);
    EXPECT_EQ(engine::Screen::width(), 1200);
    EXPECT_EQ(engine::Screen::height(), 540);
}

}  // namespace
