// Serial numbers, the budget stopwatch, routines hosted for non-components, delayed calls and
// the language service.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../LogCapture.h"
#include "core/runtime/CodeTimeChecker.h"
#include "core/runtime/CoroutineMgr.h"
#include "core/launch/LanguageMgr.h"
#include "core/log/NetworkProfilerNotifier.h"
#include "core/runtime/SnMgr.h"
#include "core/runtime/TimeTool.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Clock.h"
#include "engine/player/Player.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace {

TEST(SnMgrTest, CountsFromOneAndWraps) {
    Qolibs::SnMgr sn;
    EXPECT_EQ(sn.GetSn(), 1u);
    EXPECT_EQ(sn.GetSn(), 2u);
    EXPECT_EQ(sn.GetSn(), 3u);
    sn.DisposeSn(2);
    EXPECT_EQ(sn.GetSn(), 4u) << "disposed numbers are not reused";
}

TEST(CodeTimeCheckerTest, ReportsOnlyStrictlyMoreThanTheBudget) {
    engine::MonotonicClock::UseVirtual(true);
    Qolibs::CodeTimeChecker checker;
    EXPECT_FALSE(checker.CheckTime(0.0f)) << "a stopped stopwatch has no elapsed time";
    checker.StartTime();
    engine::MonotonicClock::Advance(0.015);
    EXPECT_FALSE(checker.CheckTime(0.02f));
    EXPECT_FALSE(checker.CheckTimeWithLog(0.02f, true, "{0}", {}));
    engine::MonotonicClock::Advance(0.01);
    EXPECT_TRUE(checker.CheckTime(0.02f));
    checker.StartTime();
    EXPECT_FALSE(checker.CheckTime(0.02f)) << "StartTime resets to zero";
    engine::MonotonicClock::UseVirtual(false);
}

class HostedRoutinesTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Player::SetFixedStep(true); }
    void TearDown() override { engine::Scene::DestroyAll(); }
    qotest::LogCapture logs;
};

engine::Routine CountFrames(int& frames) {
    for (;;) {
        ++frames;
        co_await engine::NextFrame{};
    }
}

TEST_F(HostedRoutinesTest, CoroutineMgrRunsStopsAndRefusesBeforeInit) {
    Qolibs::CoroutineMgr& mgr = Qolibs::CoroutineMgr::Instance();
    int frames = 0;
    EXPECT_FALSE(mgr.StartCoroutine(CountFrames(frames)).IsRunning()) << "no host before Init";
    EXPECT_EQ(logs.Count(engine::LogType::Error, "CoroutineMgr instance is not setup !"), 1);
    mgr.StopCoroutine({});  // a routine never started: nothing happens

    mgr.Init(engine::GameObject::Create("[LAUNCH]"));
    engine::RoutineHandle handle = mgr.StartCoroutine(CountFrames(frames));
    engine::Player::RunFrame();
    engine::Player::RunFrame();
    const int counted = frames;
    EXPECT_GE(counted, 2);
    mgr.StopCoroutine(handle);
    engine::Player::RunFrame();
    EXPECT_EQ(frames, counted);
}

TEST_F(HostedRoutinesTest, DelayCallWaitsGameTimeAndToleratesANullCallback) {
    engine::GameObject::Create("[LAUNCH]");
    std::vector<std::string> received;
    ZmTools::TimeTool::delayCall(0.05f, [&](const engine::LuaArgs& datas) {
        received.push_back(std::get<std::string>(datas.at(0)));
    }, {std::string("payload")});
    ZmTools::TimeTool::delayCall(0.05f, nullptr, {});
    for (int i = 0; i < 2; ++i) engine::Player::RunFrame();
    EXPECT_TRUE(received.empty()) << "1/30 s of game time is not yet 0.05 s";
    for (int i = 0; i < 3; ++i) engine::Player::RunFrame();
    EXPECT_EQ(received, std::vector<std::string>{"payload"});
}

TEST_F(HostedRoutinesTest, TimeToolNeedsAHostObject) {
    EXPECT_EQ(ZmTools::TimeTool::Instance(), nullptr);
    engine::GameObject::Create("[SCamera]");
    EXPECT_NE(ZmTools::TimeTool::Instance(), nullptr);
}

TEST_F(HostedRoutinesTest, TimeToolGoesToTheMainCameraThenLaunchThenSCamera) {
    enum class Eye { None, Main, Untagged, Disabled };
    const struct {
        Eye eye;
        bool launch;
        const char* host;
    } cases[] = {
        {Eye::Main, true, "Eye"},          {Eye::Untagged, true, "[LAUNCH]"}, {Eye::Disabled, true, "[LAUNCH]"},
        {Eye::None, true, "[LAUNCH]"},     {Eye::Main, false, "Eye"},         {Eye::None, false, "[SCamera]"},
    };
    for (const auto& c : cases) {
        engine::GameObject::Create("[SCamera]");
        if (c.launch) engine::GameObject::Create("[LAUNCH]");
        if (c.eye != Eye::None) {
            engine::GameObject* eye = engine::GameObject::Create("Eye");
            if (c.eye != Eye::Untagged) eye->SetTag("MainCamera");
            eye->AddComponent<engine::Camera>()->SetEnabled(c.eye != Eye::Disabled);
        }
        ZmTools::TimeTool* tool = ZmTools::TimeTool::Instance();
        ASSERT_NE(tool, nullptr);
        EXPECT_EQ(tool->gameObject()->name(), c.host) << static_cast<int>(c.eye) << " " << c.launch;
        EXPECT_EQ(ZmTools::TimeTool::Instance(), tool) << "the instance is kept";
        engine::Scene::DestroyAll();
    }
}

TEST(LanguageMgrTest, ListenersRunFirstListenerFirstAndOnlyOnAChange) {
    Qolibs::LanguageMgr mgr;
    std::vector<std::string> calls;
    mgr.AddFirstUpdateEvent([&](const std::string& from, const std::string& to) { calls.push_back("first " + from + ">" + to); });
    auto one = mgr.AddUpdateEvent([&](const std::string& from, const std::string& to) { calls.push_back("one " + from + ">" + to); });
    mgr.AddUpdateEvent([&](const std::string&, const std::string&) { calls.push_back("two"); });
    mgr.SetLanuage("zh");
    EXPECT_EQ(calls, (std::vector<std::string>{"first >zh", "one >zh", "two"}));
    calls.clear();
    mgr.SetLanuage("zh");
    EXPECT_TRUE(calls.empty());
    mgr.RemoveUpdateEvent(one);
    mgr.RemoveFirstUpdateEvent();
    mgr.SetLanuage("en");
    EXPECT_EQ(calls, std::vector<std::string>{"two"});
    EXPECT_EQ(mgr.GetLanuage(), "en");
}

TEST(LanguageMgrTest, AFailingListenerKeepsTheNewCodeAndStopsTheRest) {
    Qolibs::LanguageMgr mgr;
    int later = 0;
    mgr.AddUpdateEvent([](const std::string&, const std::string&) { throw std::runtime_error("label failed"); });
    mgr.AddUpdateEvent([&](const std::string&, const std::string&) { ++later; });
    EXPECT_THROW(mgr.SetLanuage("en"), std::runtime_error);
    EXPECT_EQ(mgr.GetLanuage(), "en");
    EXPECT_EQ(later, 0);
    mgr.RemoveAllEvent();
    mgr.SetLanuage("zh");
    EXPECT_EQ(later, 0);
}

}  // namespace

namespace {

TEST(NetworkProfilerNotifierTest, HeartbeatIdsReachNoHandler) {
    Qolibs::NetworkProfilerNotifier notifier;
    std::vector<std::string> seen;
    notifier.mSendStartHandler = [&](std::int32_t id, const engine::LuaTable&) { seen.push_back("send " + std::to_string(id)); };
    notifier.mReceiveStartHandler = [&](std::int32_t id, const engine::LuaTable&) { seen.push_back("recv " + std::to_string(id)); };
    notifier.mSendEndHandler = [&](std::int32_t id) { seen.push_back("send-end " + std::to_string(id)); };
    notifier.NotifySendStart(10000, {});
    notifier.NotifyReceiveStart(10001, {});
    notifier.NotifySendStart(10001, {});
    notifier.NotifyReceiveStart(10000, {});
    notifier.NotifySendEnd(10000);
    notifier.NotifyReceiveEnd(7);  // no handler set: nothing happens
    EXPECT_EQ(seen, (std::vector<std::string>{"send 10001", "recv 10000"}));
}

}  // namespace
