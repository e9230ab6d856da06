// The launch sequence end to end over a scratch game folder, with fake providers recording what
// the progress screen, the step reports and the alert box would receive.
#include "core/launch/Game.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "../FakeProviders.h"
#include "../LogCapture.h"
#include "../ScratchGame.h"
#include "../WaitFor.h"
#include "core/launch/LaunchProvider.h"
#include "core/runtime/LoopBehaviour.h"
#include "core/script/LuaModule.h"
#include "core/runtime/ThreadMgr.h"
#include "engine/runtime/Application.h"
#include "engine/player/Player.h"
#include "engine/runtime/Screen.h"
#include "engine/render/Shader.h"
#include "engine/runtime/Switches.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace {

namespace fs = std::filesystem;
using Qolibs::Game;

class GameTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Player::SetFixedStep(true);

        Qolibs::ForgetMissingProviders();
        screen.showStep = [this](int index, const std::string& sub) { shown.push_back(std::to_string(index) + sub); };
        platform.reportStep = [this](Qolibs::CLIENT_REPORT_STEP step) { reported.push_back(static_cast<int>(step)); };
        screen.openAlert = [this](const Qolibs::AlertRequest& alert) { alerts.push_back(alert); };
    }

    void TearDown() override {
        engine::Scene::DestroyAll();
        Qolibs::LuaModule::Instance().Reset();
        Qolibs::LuaModule::Instance().Close();
    }

    void WriteMain(const std::string& source) { scratch.Packaged("LuaScripts/Main.lua", source); }

    Game* Launch() {
        engine::GameObject* gameLaunch = engine::GameObject::Create("GameLaunch");
        (void)gameLaunch;
        Game* game = engine::GameObject::Create("[LAUNCH]")->AddComponent<Game>();
        engine::Player::RunFrame();  // Start runs the whole launch
        return game;
    }

    qotest::LogCapture logs;
    qotest::ScratchGame scratch;
    qotest::FakePlatform platform;
    qotest::FakeScreen screen;
    const fs::path& root = scratch.root;
    std::vector<std::string> shown;
    std::vector<int> reported;
    std::vector<Qolibs::AlertRequest> alerts;
};

TEST_F(GameTest, AFirstStartRunsEveryStepInOrderAndHandsOverToMain) {
    WriteMain("function main() Qolibs.Debuger.Log('main ran') end");
    Game* game = Launch();
    ASSERT_EQ(Game::Instance(), game);
    EXPECT_TRUE(Game::IsRunning());
    EXPECT_EQ(shown, (std::vector<std::string>{"1", "2", "2.1", "2.2", "2.3", "2.4", "2.5", "2.6", "2.7", "2.8",
                                               "2.9", "2.10", "3", "4", "5", "6", "7", "7.1", "7.2"}));
    EXPECT_EQ(reported, (std::vector<int>{0, 1, 2, 3, 4, 5, 12}));
    EXPECT_EQ(logs.Count(engine::LogType::Log, "App Info ==> main ran"), 1);
    EXPECT_EQ(logs.Count(engine::LogType::Log, "App Info ==> streamingAssetsPath："), 1);
    EXPECT_EQ(logs.Count(engine::LogType::Log, "App Info ==> persistentWriteResPath："), 1);
    EXPECT_NE(Qolibs::LoopBehaviour::Instance(), nullptr);
    EXPECT_FALSE(engine::Analytics::enabled());
    EXPECT_FALSE(engine::PerformanceReporting::enabled());
    EXPECT_EQ(engine::Screen::sleepTimeout(), engine::SleepTimeout::NeverSleep);
    EXPECT_FALSE(engine::Screen::autorotateToPortrait());
    EXPECT_EQ(engine::Application::targetFrameRate(), 60);
    EXPECT_EQ(engine::Threading::MainThreadPriority(), engine::ThreadPriority::AboveNormal);
    EXPECT_FALSE(engine::Shader::HasGlobal("_LightmapPowForMobile")) << "desktop players set no mobile lightmap value";
}

TEST_F(GameTest, AnErrorInMainIsLoggedAndConfirmClearsAndRunsTheLuaStartAgain) {
    WriteMain("function main()\n"
              "  runs = (runs or 0) + 1\n"
              "  if runs == 1 then error('main failed') end\n"
              "  Qolibs.Debuger.Log('main ran ' .. runs)\n"
              "end");
    Launch();
    EXPECT_EQ(logs.Count(engine::LogType::Error, "QO_"), 1);
    EXPECT_EQ(logs.Count(engine::LogType::Error, "main failed"), 1);
    EXPECT_EQ(logs.Count(engine::LogType::Error, "stack traceback"), 1);
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].title, "Notification");
    EXPECT_EQ(alerts[0].text, "Initialization Error. Clearing resources...");
    EXPECT_EQ(alerts[0].cancelText, "Cancel");
    EXPECT_EQ(alerts[0].confirmText, "Confirm");

    scratch.Persistent("stale.txt", "left by an interrupted update");
    alerts[0].onConfirm();
    EXPECT_FALSE(fs::exists(root / "data/GameRes/stale.txt")) << "Confirm clears the resource folders";
    EXPECT_TRUE(fs::is_directory(root / "data/GameRes"));
    EXPECT_EQ(logs.Count(engine::LogType::Log, "main ran 2"), 1);
    EXPECT_EQ(std::count(shown.begin(), shown.end(), "7"), 2);
}

TEST_F(GameTest, AMissingMainIsReportedWithItsPackagedPath) {
    Launch();
    EXPECT_EQ(logs.Count(engine::LogType::Error, "QO_Not exist Lua: " + (root / "game").string() + "/LuaScripts/Main.lua"), 1);
}

TEST_F(GameTest, ALaterRollBackFinishDoesNotStartMainTwice) {
    WriteMain("function main() Qolibs.Debuger.Log('main ran') end");
    std::function<void()> finish;
    qotest::FakeUpdateChecks checks;
    checks.checkStartUpMatchSign = [&](std::function<void()> done) { finish = std::move(done); };
    Launch();
    EXPECT_EQ(logs.Count(engine::LogType::Log, "main ran"), 0) << "the roll-back has not finished";
    finish();
    finish();
    EXPECT_EQ(logs.Count(engine::LogType::Log, "main ran"), 1);
}

TEST_F(GameTest, ResetGameRunsTheScriptsAgainOneSecondLaterInANewEnvironment) {
    WriteMain("starts = (starts or 0) + 1\nfunction main() Qolibs.Debuger.Log('start ' .. starts) end");
    Game* game = Launch();
    game->ResetGame();
    game->ResetGame();
    for (int i = 0; i < 59; ++i) engine::Player::RunFrame();
    EXPECT_EQ(logs.Count(engine::LogType::Log, "start 1"), 1);
    for (int i = 0; i < 3; ++i) engine::Player::RunFrame();
    EXPECT_EQ(logs.Count(engine::LogType::Log, "start 1"), 3) << "each reset runs after its own second, in a fresh environment";
}

TEST_F(GameTest, LowMemoryReachesTheScriptsSdkTable) {
    WriteMain("sdk = { onLowMemory = function(text) Qolibs.Debuger.Log('low memory [' .. text .. ']') end }\nfunction main() end");
    platform.luaSdkTable = [] { return Qolibs::LuaModule::Instance().GetLuaTable("sdk"); };
    Launch();
    engine::Application::lowMemory().Invoke();
    EXPECT_EQ(logs.Count(engine::LogType::Log, "low memory []"), 1);
}

TEST_F(GameTest, QuitTearsDownOnlyWhatRuns) {
    WriteMain("function main() end");
    Launch();
    engine::Player::Shutdown();
    EXPECT_FALSE(Game::IsRunning());
    EXPECT_FALSE(Qolibs::LuaModule::Instance().HasEnv());
    EXPECT_EQ(logs.Count(engine::LogType::Log, "=======================Application Quit======================="), 1);
}

TEST_F(GameTest, EachMissingProviderIsLoggedByNameOnceAndItsCallsAreSkipped) {
    WriteMain("function main() end");
    Launch();
    engine::Scene::DestroyAll();
    Launch();
    bool loaded = true;
    Game::Instance()->OtherSetting("", [&](bool ok) { loaded = ok; });
    EXPECT_FALSE(loaded) << "without an asset set-up the scripts hear a failure";
    const std::string missing = "QO_launch: no ";
    for (const char* name : {"update checks", "asset set-up (OtherSetting)", "toast", "screen resolution",
                             "resource signs", "interface services"}) {
        EXPECT_EQ(logs.Count(engine::LogType::Log, missing + name + " provider is installed"), 1) << name;
    }
    EXPECT_EQ(logs.Count(engine::LogType::Log, missing), 6) << "the installed providers are not reported";
    EXPECT_EQ(std::count(reported.begin(), reported.end(), 12), 2) << "both launches reached the Lua start";
}

TEST_F(GameTest, QuitWaitsForTheBackgroundWorkerToEndItsRun) {
    WriteMain("function main() end");
    Launch();
    std::atomic<bool> started{false}, ended{false};
    Qolibs::ThreadMgr::Instance()->StartRun(
        Qolibs::ThreadMgr::RunCall([&](std::stop_token stop) {
            started = true;
            while (!stop.stop_requested()) std::this_thread::yield();
            // Work that takes a while to notice the stop, as a list parse does.
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            ended = true;
        }),
        [] {});
    ASSERT_TRUE(qotest::WaitFor([&] { return started.load(); }));
    engine::Player::Shutdown();
    EXPECT_TRUE(ended) << "the quit returned while the worker still ran";
    EXPECT_TRUE(Qolibs::ThreadMgr::Instance()->IsIdle());
}

}  // namespace
