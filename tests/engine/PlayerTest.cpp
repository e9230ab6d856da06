// The frame loop as a whole: frame time, limits, pacing, shutdown, and the main-thread queue.
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/runtime/Application.h"
#include "engine/runtime/Clock.h"
#include "engine/runtime/MainThread.h"
#include "engine/player/Player.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Scene.h"
#include "engine/support/Journal.h"
#include "engine/support/LogRecorder.h"
#include "engine/support/Recorder.h"
#include "engine/support/SceneFixture.h"

namespace engine::testing {
namespace {

using Entries = std::vector<std::string>;

// Runs whole frames through the player and checks what components see and in which order. Most
// tests hang a callback on a recorder component, run with limits built by Options, and compare the
// collected times or the journal with exact expectations. One test replaces the monotonic clock
// with a virtual one; TearDown switches it back before the scene goes, whether or not the test
// passed.
class PlayerTest : public SceneFixture {
protected:
    void TearDown() override {
        MonotonicClock::UseVirtual(false);
        SceneFixture::TearDown();
    }

    // An empty limit does not end the run: with {} for the frames and 0.5 for the seconds, time
    // alone decides.
    static PlayerOptions Options(bool fixedStep, std::optional<long> frames, std::optional<double> seconds = {}) {
        PlayerOptions options;
        options.fixedStep = fixedStep;
        options.maxFrames = frames;
        options.maxSeconds = seconds;
        return options;
    }
};

TEST_F(PlayerTest, FixedStepAdvancesExactlyOneSixtiethPerFrame) {
    // The counters may already have advanced, so the checks use differences from these starting
    // values.
    const long firstFrame = Time::frameCount();
    const double start = Time::time();
    const double unscaledStart = Time::unscaledTime();
    // Half speed tells the two clocks apart: 60 frames of 1/60 s add 1.0 to unscaled time but 0.5
    // to scaled time.
    Time::SetTimeScale(0.5f);
    std::vector<float> deltas;
    std::vector<float> unscaledDeltas;
    Recorder::Make("clock")->On("Update", [&](Recorder&) {
        deltas.push_back(Time::deltaTime());
        unscaledDeltas.push_back(Time::unscaledDeltaTime());
    });
    EXPECT_EQ(Player::Run(Options(true, 60)).frames, 60);
    EXPECT_EQ(Time::frameCount() - firstFrame, 60);
    EXPECT_NEAR(Time::unscaledTime() - unscaledStart, 1.0, 1e-9);
    EXPECT_NEAR(Time::time() - start, 0.5, 1e-9);
    // Compared exactly, so every frame must report the very same float. Deltas taken by
    // subtracting two growing times could differ in their last bits.
    EXPECT_EQ(unscaledDeltas, std::vector<float>(60, static_cast<float>(1.0 / 60)));
    EXPECT_EQ(deltas, std::vector<float>(60, static_cast<float>(0.5 / 60)));
}

TEST_F(PlayerTest, InsideAFixedStepTheFrameTimeIsTheStep) {
    std::vector<float> deltas;
    // At double speed a frame lasts 1/30 s of scaled time, which cannot be mistaken for the 0.02 s
    // step expected below.
    Time::SetTimeScale(2);
    Recorder::Make("physics")->On("FixedUpdate", [&](Recorder&) { deltas.push_back(Time::deltaTime()); });
    Player::Run(Options(true, 3));
    // With no fixed step at all, the loop below would check nothing and pass.
    ASSERT_FALSE(deltas.empty());
    for (const float delta : deltas) EXPECT_FLOAT_EQ(delta, 0.02f);
}

TEST_F(PlayerTest, RunStopsAtTheFirstLimitOrQuitRequest) {
    struct Row {
        const char* what;
        PlayerOptions options;
        int quitAtFrame;  // 0: never
        int frames;
        bool limitReached;
    };
    // At 1/60 s per frame, 0.5 s is 30 frames and 0.25 s is 15, which comes before a limit of 40
    // frames. When the request and the frame limit fall in the same frame, the request decides and
    // limitReached is false.
    const Row rows[] = {
        {"frame limit", Options(true, 5), 0, 5, true},
        {"seconds limit counts unscaled time", Options(true, {}, 0.5), 0, 30, true},
        {"quit request ends after its frame", Options(true, 100), 3, 3, false},
        {"a quit request in the last frame is a quit", Options(true, 3), 3, 3, false},
        {"the nearer limit wins", Options(true, 40, 0.25), 0, 15, true},
    };
    for (const Row& row : rows) {
        // Scaled time stands still at 0, so the rows with a seconds limit can end only if unscaled
        // time is counted.
        Time::SetTimeScale(0);
        // Keeps the quit request of one row from reaching the run of the next.
        Application::ClearQuitRequest();
        int frames = 0;
        const int quitAt = row.quitAtFrame;
        Recorder::Make("counter")->On("Update", [&frames, quitAt](Recorder&) {
            if (++frames == quitAt) Application::Quit();
        });
        const engine::PlayerRunEnd end = Player::Run(row.options);
        EXPECT_EQ(frames, row.frames) << row.what;
        EXPECT_EQ(end.frames, row.frames) << row.what;
        EXPECT_EQ(end.limitReached, row.limitReached) << row.what;
    }
}

TEST_F(PlayerTest, ShutdownQuitsEveryComponentThenRaisesQuittingThenDestroysAll) {
    Recorder::Make("A");
    Recorder* b = Recorder::Make("B");
    // A disabled component still hears OnApplicationQuit, but gets no second OnDisable when it is
    // destroyed; only A has one in the journal.
    b->SetEnabled(false);
    const auto token = Application::quitting().Subscribe([] { Journal::Add("quitting"); });
    RunFrames(1);
    // Drops what creation and the first frame noted, leaving the shutdown alone to compare.
    Journal::Clear();
    Player::Shutdown();
    Application::quitting().Unsubscribe(token);
    EXPECT_EQ(Journal::Take(), (Entries{"A.OnApplicationQuit", "B.OnApplicationQuit", "quitting", "A.OnDisable",
                                        "A.OnDestroy", "B.OnDestroy"}));
    EXPECT_TRUE(Scene::RootObjects().empty());
}

TEST_F(PlayerTest, RealTimeFramesArePacedAndMeasuredOnTheMonotonicClock) {
    MonotonicClock::UseVirtual(true);
    const double start = MonotonicClock::Now();
    struct Row {
        int targetFrameRate;
        double frame;
    };
    // A target of 0 gives the default pace of 60 frames per second.
    for (const Row row : {Row{30, 1.0 / 30}, Row{0, 1.0 / 60}}) {
        Application::SetTargetFrameRate(row.targetFrameRate);
        std::vector<double> deltas;
        int frames = 0;
        Recorder::Make("clock")->On("Update", [&](Recorder&) {
            deltas.push_back(Time::unscaledDeltaTime());
            // The second frame uses up a whole second of virtual time. The third frame's delta
            // measures it and is cut from 1 to 1/3.
            if (++frames == 2) MonotonicClock::Advance(1.0);  // a frame that takes one second
        });
        const double before = MonotonicClock::Now();
        Player::Run(Options(false, 4));
        ASSERT_EQ(deltas.size(), 4u);
        EXPECT_NEAR(deltas[0], row.frame, 1e-6) << "a run's first frame counts as one frame interval";
        EXPECT_NEAR(deltas[1], row.frame, 1e-6);
        EXPECT_NEAR(deltas[2], 1.0 / 3, 1e-6) << "the long frame is clamped";
        EXPECT_NEAR(deltas[3], row.frame, 1e-6);
        // Three frames are filled up to one interval and the long one adds only its own second: at
        // 30 frames per second that is 1.0 + 3/30 = 1.1 s.
        EXPECT_NEAR(MonotonicClock::Now() - before, 1.0 + 3 * row.frame, 1e-6) << "no sleep after the long frame";
    }
    EXPECT_GT(MonotonicClock::Now(), start);
}

TEST_F(PlayerTest, PostsFromAnotherThreadRunAtTheEndOfTheFrame) {
    bool workerIsMain = true;
    std::thread worker([&workerIsMain] {
        workerIsMain = MainThread::IsMainThread();
        MainThread::Post([] {
            Journal::Add(MainThread::IsMainThread() ? "post on main" : "post elsewhere");
            // A post made while the queue is being drained waits for the next frame, so a post
            // that posts again cannot keep a frame from ending.
            MainThread::Post([] { Journal::Add("posted while draining"); });
        });
    });
    // Joining first makes sure that the post is queued and workerIsMain is written before either
    // is used.
    worker.join();
    EXPECT_FALSE(workerIsMain);
    Recorder::Make("late");
    Journal::Clear();
    RunFrames(1);
    EXPECT_EQ(Journal::Take(), (Entries{"late.Start", "late.Update", "late.LateUpdate", "post on main"}));
    RunFrames(1);
    EXPECT_EQ(Journal::Take(), (Entries{"late.FixedUpdate", "late.Update", "late.LateUpdate", "posted while draining"}));
}

TEST_F(PlayerTest, APostThatThrowsIsLoggedAndTheRestStillRun) {
    LogRecorder logs;
    MainThread::Post([] { throw std::runtime_error("post failed"); });
    MainThread::Post([] { Journal::Add("second post"); });
    // A single frame is run, so the second post must follow the throwing one within the same
    // drain.
    RunFrames(1);
    EXPECT_EQ(logs.Texts(LogType::Exception), Entries{"post failed"});
    EXPECT_EQ(Journal::Take(), Entries{"second post"});
}

}  // namespace
}  // namespace engine::testing
