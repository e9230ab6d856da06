// The client's providers as it installs them: every launch interface but the toast filled, and
// the quit list in the libraries' building order.
#include "app/LaunchScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../core/LogCapture.h"
#include "core/launch/ILaunchScreen.h"
#include "core/launch/IOtherSetting.h"
#include "core/launch/IPlatformServices.h"
#include "core/launch/IResourceSigns.h"
#include "core/launch/IScreenResolution.h"
#include "core/launch/IToast.h"
#include "core/launch/IUiServices.h"
#include "core/launch/IUpdateChecks.h"
#include "core/launch/QuitTeardown.h"

namespace {

using Names = std::vector<std::string>;

TEST(LaunchProvidersTest, EveryProviderIsInstalledAndQuitStopsInBuildingOrder) {
    qotest::LogCapture logs;
    Qolibs::ForgetMissingProviders();
    qoclient::InstallLaunchProviders();
    qoclient::InstallLaunchProviders();  // installing again keeps one step each, in place

    EXPECT_NE(Qolibs::IPlatformServices::Installed(), nullptr);
    EXPECT_NE(Qolibs::IUpdateChecks::Installed(), nullptr);
    EXPECT_NE(Qolibs::IOtherSetting::Installed(), nullptr);
    EXPECT_NE(Qolibs::ILaunchScreen::Installed(), nullptr);
    EXPECT_NE(Qolibs::IScreenResolution::Installed(), nullptr);
    EXPECT_NE(Qolibs::IResourceSigns::Installed(), nullptr);
    EXPECT_NE(Qolibs::IUiServices::Installed(), nullptr);
    EXPECT_NE(Qolibs::IToast::Installed(), nullptr);
    EXPECT_EQ(logs.Count(engine::LogType::Log, "QO_launch: no "), 0);

    // The thread runner first, as its tasks reach every library; then each library's steps.
    EXPECT_EQ(Qolibs::QuitTeardown::Instance().Names(),
              (Names{"thread runner", "object pools", "thread component", "zip flow", "downloads",
                     "loose-file update", "game-server connection", "desktop speech worker",
                     "cloud storage transfers", "click listeners"}));
}

}  // namespace
