#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/TempDir.h"
#include "core/launch/Game.h"
#include "core/runtime/CoroutineMgr.h"
#include "engine/player/Player.h"
#include "engine/runtime/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/support/LogRecorder.h"
#include "net/web/WebReportUtil.h"

namespace {

using Qolibs::WebReportUtil;

TEST(WebReportUtil, URLEncodeKeepsOnlyTheUnreservedCharacters) {
    struct Case {
        const char* text;
        const char* encoded;
    } cases[] = {
        {"AZaz09-._~", "AZaz09-._~"},
        {"&devOS=1&version=1.2", "%26devOS%3D1%26version%3D1.2"},
        {"a b+c/d", "a%20b%2Bc%2Fd"},
        {"玩家", "%E7%8E%A9%E5%AE%B6"},
        {"#1 SMP", "%231%20SMP"},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WebReportUtil::URLEncode(c.text), c.encoded) << c.text;
        EXPECT_EQ(WebReportUtil::URLDecode(c.encoded), c.text) << c.encoded;
    }
    EXPECT_EQ(WebReportUtil::URLDecode("100%"), "100%") << "a malformed escape leaves the text as it is";
    EXPECT_EQ(WebReportUtil::URLDecode("%zz%41"), "%zz%41");
}

TEST(WebReportUtil, WithoutGameInformationNothingIsSentOrLogged) {
    // A data folder of its own: an earlier test of the same process may have left the application
    // pointing at one it has removed, where the log file cannot be made.
    qotest::TempDir dir;
    engine::ApplicationConfig config;
    config.dataPath = dir.File("data");
    std::filesystem::create_directories(config.dataPath);
    engine::Application::Configure(config);
    engine::Player::SetFixedStep(true);
    Qolibs::CoroutineMgr::Instance().Init(engine::GameObject::Create("[LAUNCH]"));
    Qolibs::Game::SetIsRunning(true);
    engine::testing::LogRecorder log;
    WebReportUtil::ReportStep(Qolibs::CLIENT_REPORT_STEP::INIT_SPLASH);
    WebReportUtil::ReportSplashLog();
    for (int frame = 0; frame < 5; ++frame) engine::Player::RunFrame();
    EXPECT_EQ(log.Count(engine::LogType::Log) + log.Count(engine::LogType::Warning) + log.Count(engine::LogType::Error), 0u)
        << "the desktop has no game or SDK information";
    Qolibs::Game::SetIsRunning(false);
    engine::Scene::DestroyAll();
}

}  // namespace
