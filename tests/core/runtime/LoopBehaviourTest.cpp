#include "core/runtime/LoopBehaviour.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "../LogCapture.h"
#include "engine/player/Player.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace {

using Qolibs::ILoopIns;
using Qolibs::LoopBehaviour;

struct RecordingTick : ILoopIns {
    RecordingTick(std::string name, std::vector<std::string>& log) : name(std::move(name)), log(log) {}
    void Tick(float) override {
        log.push_back(name);
        if (onTick) onTick();
    }
    std::string name;
    std::vector<std::string>& log;
    std::function<void()> onTick;
};

class LoopBehaviourTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Player::SetFixedStep(true);
        launch = engine::GameObject::Create("[LAUNCH]");
        LoopBehaviour::SetupInstance(launch->AddComponent<LoopBehaviour>());
        loop = LoopBehaviour::Instance();
    }
    void TearDown() override { engine::Scene::DestroyAll(); }

    std::vector<std::string> Frame() {
        log.clear();
        engine::Player::RunFrame();
        return log;
    }

    qotest::LogCapture logs;
    engine::GameObject* launch = nullptr;
    LoopBehaviour* loop = nullptr;
    std::vector<std::string> log;
    RecordingTick a{"a", log}, b{"b", log}, c{"c", log};
};

using Names = std::vector<std::string>;

TEST_F(LoopBehaviourTest, SetupKeepsTheFirstDispatcherAndWaitsDisabledForARegistration) {
    ASSERT_NE(loop, nullptr);
    EXPECT_FALSE(loop->enabled());
    LoopBehaviour::SetupInstance(launch->AddComponent<LoopBehaviour>());
    EXPECT_EQ(LoopBehaviour::Instance(), loop);
    EXPECT_EQ(logs.Count(engine::LogType::Error, "App Error ==> ins is setup already !"), 1);
    loop->AddLoopIns(&a);
    EXPECT_TRUE(loop->enabled());
}

TEST_F(LoopBehaviourTest, TicksInRegistrationOrderAndASecondAddKeepsOneEntry) {
    loop->AddLoopIns(&a);
    loop->AddLoopIns(&b);
    loop->AddLoopIns(&a);
    EXPECT_EQ(loop->GetUpdateCount(), 2);
    Frame();  // the dispatcher's own first frame
    EXPECT_EQ(Frame(), (Names{"a", "b"}));
}

TEST_F(LoopBehaviourTest, RemoveThenAddInOneFrameKeepsThePlaceAfterThePassItAppends) {
    loop->AddLoopIns(&a);
    loop->AddLoopIns(&b);
    loop->AddLoopIns(&c);
    Frame();
    loop->RemoveLoopIns(&a);
    loop->AddLoopIns(&a);
    EXPECT_EQ(Frame(), (Names{"a", "b", "c"}));
    loop->RemoveLoopIns(&a);
    EXPECT_EQ(loop->GetUpdateCount(), 3) << "a marked entry counts until the pass drops it";
    EXPECT_EQ(Frame(), (Names{"b", "c"}));
    EXPECT_EQ(loop->GetLoopTimerCount(), 2);
    loop->AddLoopIns(&a);
    EXPECT_EQ(Frame(), (Names{"b", "c", "a"}));
}

TEST_F(LoopBehaviourTest, EntriesAddedOrMarkedDuringThePass) {
    loop->AddLoopIns(&a);
    loop->AddLoopIns(&b);
    Frame();
    a.onTick = [&] {
        loop->AddLoopIns(&c);     // waits for the next frame
        loop->RemoveLoopIns(&b);  // marked before its turn: not ticked
    };
    EXPECT_EQ(Frame(), (Names{"a"}));
    a.onTick = nullptr;
    EXPECT_EQ(Frame(), (Names{"a", "c"}));
}

TEST_F(LoopBehaviourTest, ClearAllDuringThePassSkipsTheRestAndEmptiesTheList) {
    loop->AddLoopIns(&a);
    loop->AddLoopIns(&b);
    loop->AddLoopIns(&c);
    Frame();
    b.onTick = [] { LoopBehaviour::ClearAll(); };
    EXPECT_EQ(Frame(), (Names{"a", "b"}));
    EXPECT_EQ(loop->GetUpdateCount(), 0);
}

TEST_F(LoopBehaviourTest, AnExceptionEndsThePassAndDelaysTheRemovalStep) {
    loop->AddLoopIns(&a);
    loop->AddLoopIns(&b);
    loop->AddLoopIns(&c);
    Frame();
    loop->RemoveLoopIns(&c);
    a.onTick = [] { throw std::runtime_error("tick failed"); };
    EXPECT_EQ(Frame(), (Names{"a"}));
    EXPECT_EQ(logs.Count(engine::LogType::Exception, "tick failed"), 1);
    EXPECT_EQ(loop->GetUpdateCount(), 3) << "the removal step did not run";
    a.onTick = nullptr;
    EXPECT_EQ(Frame(), (Names{"a", "b"}));
    EXPECT_EQ(loop->GetUpdateCount(), 2);
}

TEST_F(LoopBehaviourTest, ClearAllWithoutADispatcherDoesNothing) {
    engine::Scene::DestroyAll();
    EXPECT_EQ(LoopBehaviour::Instance(), nullptr);
    LoopBehaviour::ClearAll();
}

}  // namespace
