// The debug console's store, its one instance and its installation by the launch.
#include "core/log/DebugView.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "../LogCapture.h"
#include "../ScratchGame.h"
#include "core/log/DebugPanel.h"
#include "core/log/Debuger.h"
#include "core/launch/Game.h"
#include "core/script/LuaModule.h"
#include "engine/runtime/Clock.h"
#include "engine/player/Player.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

namespace {

using engine::LogType;
using Qolibs::DebugView;
using Qolibs::LogLevel;

class DebugViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Player::SetFixedStep(true);
    }
    void TearDown() override { engine::Scene::DestroyAll(); }

    // No frame is run, so the view has its store but not yet a window; AddLog works without one.
    static DebugView* MakeView() { return engine::GameObject::Create("console")->AddComponent<DebugView>(); }

    // A level without lines has no list at all, so null counts as 0 here.
    static std::size_t SizeOf(const DebugView& view, LogLevel level) {
        const auto* lines = view.GetLogLst(level);
        return lines == nullptr ? 0 : lines->size();
    }

    qotest::LogCapture logs;
};

// The lists settle at 501 lines for a level and 1001 for All. With 1002 warnings the Warning list
// keeps numbers 501 to 1001, while All drops only number 0.
TEST_F(DebugViewTest, ListsAreCappedOneLineAboveTheirLimitDroppingTheOldest) {
    const struct {
        LogLevel level;
        int added;
        std::size_t own;
        std::size_t all;
    } cases[] = {
        {LogLevel::Warning, 501, 501, 501},
        {LogLevel::Warning, 502, 501, 502},
        {LogLevel::Warning, 1002, 501, 1001},
        {LogLevel::All, 502, 501, 501},  // a line of level All is held to the smaller cap
    };
    for (const auto& c : cases) {
        DebugView* view = MakeView();
        for (int i = 0; i < c.added; ++i) view->AddLog(std::to_string(i), "", c.level);
        // A line of level All goes into that list once, not twice, which is why 502 such lines
        // leave 501 and not 1001.
        EXPECT_EQ(SizeOf(*view, c.level), c.own) << c.added;
        EXPECT_EQ(SizeOf(*view, LogLevel::All), c.all) << c.added;
        // Messages are numbered from 0, so the oldest one left is added - own: 502 - 501 gives
        // "1".
        EXPECT_EQ(view->GetLogLst(c.level)->front().Message, std::to_string(c.added - c.own)) << c.added;
        EXPECT_EQ(view->GetLogLst(c.level)->back().Message, std::to_string(c.added - 1)) << c.added;
        engine::Object::DestroyImmediate(view->gameObject());
    }
}

// Assert and values outside the enum, such as the 9, fall back to Info; exceptions count as
// errors.
TEST_F(DebugViewTest, EngineLogTypesMapToLevelsAndEveryLineAlsoJoinsAll) {
    const struct {
        LogType type;
        LogLevel level;
    } cases[] = {
        {LogType::Error, LogLevel::Error},   {LogType::Assert, LogLevel::Info}, {LogType::Warning, LogLevel::Warning},
        {LogType::Log, LogLevel::Info},      {LogType::Exception, LogLevel::Error},
        {static_cast<LogType>(9), LogLevel::Info},
    };
    for (const auto& c : cases) {
        DebugView* view = MakeView();
        view->HandleLog("m", "trace", c.type);
        // Stops the test on a missing list, since the next line dereferences the pointer.
        ASSERT_EQ(SizeOf(*view, c.level), 1u) << static_cast<int>(c.type);
        const DebugView::Log& line = view->GetLogLst(c.level)->front();
        EXPECT_EQ(line.Type, c.level);
        EXPECT_EQ(line.StackTrace, "trace");
        EXPECT_EQ(SizeOf(*view, LogLevel::All), 1u);
        engine::Object::DestroyImmediate(view->gameObject());
    }
}

TEST_F(DebugViewTest, ClearingRemovesEveryListUntilTheNextLine) {
    DebugView* view = MakeView();
    view->AddLog("a", "", LogLevel::Debug);
    view->ClearLog();
    EXPECT_EQ(view->GetLogLst(LogLevel::Debug), nullptr);
    EXPECT_EQ(view->GetLogLst(LogLevel::All), nullptr);
    view->AddLog("b", "", LogLevel::Trace);
    // Only the levels that get a new line come back: Trace and All have lists again, while Debug
    // stays null.
    EXPECT_EQ(view->GetLogLst(LogLevel::Debug), nullptr);
    EXPECT_EQ(SizeOf(*view, LogLevel::Trace), 1u);
}

TEST_F(DebugViewTest, LinesAreStampedWithTheLocalTimeToTheTenThousandthOfASecond) {
    // Copied into a string because the pointer from getenv may no longer be valid after setenv.
    std::optional<std::string> zone;
    if (const char* current = std::getenv("TZ")) zone = current;
    setenv("TZ", "UTC", 1);
    // Makes the C library read the changed TZ; the same is needed after it is restored.
    tzset();
    using namespace std::chrono;
    // The fraction is cut, not rounded: 123456 microseconds are 1234.56 ten-thousandths and appear
    // as 1234.
    engine::WallClock::Set(sys_days{year{2026} / 12 / 29} + hours{13} + minutes{4} + seconds{5} + microseconds{123456});
    DebugView* view = MakeView();
    view->AddLog("stamped", "", LogLevel::Info);
    // The time is taken when the line is added, so the real clock can return before the check.
    engine::WallClock::UseReal();
    if (zone) {
        setenv("TZ", zone->c_str(), 1);
    } else {
        // A variable that was unset must be unset again, since an empty TZ does not mean the same
        // as none.
        unsetenv("TZ");
    }
    tzset();
    EXPECT_EQ(view->GetLogLst(LogLevel::Info)->front().TimeStr, "13:04:05:1234");
}

TEST_F(DebugViewTest, TheFirstLiveInstanceStaysAndIsWhatDebugerInitFinds) {
    // Asking with no instance set up returns null and also logs an error, which the counts below
    // take into account.
    EXPECT_EQ(DebugView::GetInstance(), nullptr);
    EXPECT_EQ(logs.Count(LogType::Error, "App Error ==> DebugView instance is not setup ! please setup first !"), 1);

    DebugView* first = MakeView();
    DebugView::SetupInstance(first);
    // The second view is refused with an error, and the first stays the instance.
    DebugView::SetupInstance(MakeView());
    EXPECT_EQ(logs.Count(LogType::Error, "App Error ==> ins is setup already !"), 1);
    EXPECT_EQ(DebugView::GetInstance(), first);
    Qolibs::Debuger::Init();
    // Still one: Init found the live instance and added no error of its own.
    EXPECT_EQ(logs.Count(LogType::Error, "not setup"), 1);

    // Once the first is gone, its place is free again.
    engine::Object::DestroyImmediate(first->gameObject());
    Qolibs::Debuger::Init();
    // With the instance destroyed Init logs the error again, so the static pointer must not
    // outlive its view.
    EXPECT_EQ(logs.Count(LogType::Error, "not setup"), 2);
    DebugView* second = MakeView();
    DebugView::SetupInstance(second);
    EXPECT_EQ(DebugView::GetInstance(), second);
}

TEST_F(DebugViewTest, StartMakesTheConsoleWindowOnAnInactiveChild) {
    DebugView* view = MakeView();
    EXPECT_EQ(view->Panel(), nullptr);
    // The panel is made in the first frame and not when the component is added, so code that needs
    // it has to wait that long.
    engine::Player::RunFrame();
    ASSERT_NE(view->Panel(), nullptr);
    engine::GameObject* child = view->Panel()->gameObject();
    EXPECT_EQ(child->name(), "DebugPanel");
    EXPECT_EQ(child->transform().parent(), &view->transform());
    // The window starts hidden; activating this child is what shows it.
    EXPECT_FALSE(child->activeSelf());
}

TEST_F(DebugViewTest, AnUnresolvedExceptionIsLoggedWithItsSender) {
    MakeView()->OnUnresolvedExceptionHandler("AppDomain", "System.Exception: boom");
    EXPECT_EQ(logs.Count(LogType::Error, "App Error ==> sender:AppDomain\nExceptionObject:System.Exception: boom"), 1);
}

TEST_F(DebugViewTest, TheLaunchInstallsTheConsoleOnTheLaunchObject) {
    qotest::ScratchGame scratch;
    // The launch runs a Lua main, so a minimal script is packaged before the game component
    // starts.
    scratch.Packaged("LuaScripts/Main.lua", "function main() end");
    engine::GameObject::Create("GameLaunch");
    engine::GameObject* launch = engine::GameObject::Create("[LAUNCH]");
    launch->AddComponent<Qolibs::Game>();
    engine::Player::RunFrame();
    // The Lua module is shared by the whole process. It is shut down ahead of the checks because a
    // failed ASSERT returns at once and would leave it open.
    Qolibs::LuaModule::Instance().Reset();
    Qolibs::LuaModule::Instance().Close();

    ASSERT_NE(launch->GetComponent<DebugView>(), nullptr);
    EXPECT_EQ(DebugView::GetInstance(), launch->GetComponent<DebugView>());
    Qolibs::Debuger::Init();
    // Init finds the console that the launch set up, without any SetupInstance call in the test.
    EXPECT_EQ(logs.Count(LogType::Error, "not setup"), 0);
}

}  // namespace
