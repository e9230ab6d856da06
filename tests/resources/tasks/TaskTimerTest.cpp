// Countdown timers: frame-by-frame on the main thread, and in whole seconds on a background task
// over the engine's monotonic clock (virtual here, so the seconds pass when the test says).
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>

#include "../../core/WaitFor.h"
#include "RoutineHostTest.h"
#include "core/runtime/CoroutineMgr.h"
#include "engine/runtime/Clock.h"
#include "engine/player/Player.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "resources/tasks/TaskTimer.h"
#include "resources/tasks/TaskTimerAsync.h"

namespace {

using Qolibs::TaskTimer;
using Qolibs::TaskTimerAsync;
using qotest::WaitFor;

// Checks two countdown timers against time that the tests control. TaskTimer advances with
// RunFrame, while TaskTimerAsync counts on a background task over a virtual clock that moves only
// through Advance, so those tests pass one second and then wait in real time until the timer has
// taken it. The two differ after their end: the first stays timed out until StopTimer, the second
// clears its running mark by itself.
class TaskTimerTest : public qotest::RoutineHostTest {};

TEST_F(TaskTimerTest, ZeroSecondsEndsOnTheFirstStepAndStaysTimedOutUntilStopped) {
    TaskTimer timer(0.0f);
    int ended = 0;
    timer.TimerEndedAction = [&] { ++ended; };
    timer.StartTimer();
    engine::Player::RunFrame();
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(timer.IsRunningAndTimeout());
    engine::Player::RunFrame();
    EXPECT_EQ(ended, 1) << "the routine has ended";
    EXPECT_TRUE(timer.IsRunningAndTimeout());
    timer.StopTimer();
    EXPECT_FALSE(timer.IsRunningAndTimeout());
}

TEST_F(TaskTimerTest, CountsFrameTimeAndAStopCancelsTheCountdown) {
    TaskTimer timer(0.1f);  // six frames of 1/60 s
    int ended = 0;
    timer.TimerEndedAction = [&] { ++ended; };
    timer.StartTimer();
    for (int frame = 0; frame < 3; ++frame) engine::Player::RunFrame();
    EXPECT_FALSE(timer.IsRunningAndTimeout());
    timer.StopTimer();
    // Ten frames are more than the six of the whole duration, so a countdown that survived the
    // stop would show.
    for (int frame = 0; frame < 10; ++frame) engine::Player::RunFrame();
    EXPECT_EQ(ended, 0) << "a stopped countdown never ends";

    timer.StartTimer();
    timer.StartTimer();  // already running: nothing more starts
    int frames = 0;
    // The cap turns a timer that never ends into a failure instead of an endless loop.
    while (ended == 0 && frames < 20) {
        engine::Player::RunFrame();
        ++frames;
    }
    EXPECT_EQ(ended, 1);
    // A countdown resumed after its first three frames would need only about three more. The range
    // from 5 to 8 leaves room for float rounding around six.
    EXPECT_GE(frames, 5) << "a restart counts the whole duration again";
    EXPECT_LE(frames, 8);
    EXPECT_TRUE(timer.IsRunningAndTimeout());
}

class TaskTimerAsyncTest : public ::testing::Test {
protected:
    // The switch is global to the process, so it is set before a timer starts and undone
    // afterwards for other tests.
    void SetUp() override { engine::MonotonicClock::UseVirtual(true); }
    void TearDown() override { engine::MonotonicClock::UseVirtual(false); }

    // One second passes, and the countdown is seen to take it.
    static void Second(const TaskTimerAsync& timer, float expectedRemaining) {
        // Seconds are handed over singly, each one seen to be consumed before the next. The exact
        // float comparison works because durations such as 25 and 2.5 less whole seconds have
        // exact values. A failed ASSERT leaves only this helper, not the calling test.
        engine::MonotonicClock::Advance(1.0);
        ASSERT_TRUE(WaitFor([&] { return timer.RemainingTime() == expectedRemaining; }))
            << "remaining " << timer.RemainingTime() << ", expected " << expectedRemaining;
    }

    static bool Ended(const std::shared_future<void>& run) {
        return run.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
    }
};

TEST_F(TaskTimerAsyncTest, EndsAfterItsWholeSecondsAndIsThenNoLongerRunning) {
    struct Case {
        float duration;
        int seconds;
    };
    // A fraction costs a whole further second: 2.5 goes to 1.5, then 0.5, and ends with the third.
    for (const Case c : {Case{25.0f, 25}, Case{2.5f, 3}}) {
        SCOPED_TRACE(c.duration);
        TaskTimerAsync timer(c.duration);
        std::atomic<int> ended = 0;
        timer.TimerEndedAction = [&] { ++ended; };
        std::shared_future<void> run = timer.StartTimerAsync();
        for (int second = 1; second < c.seconds; ++second) Second(timer, c.duration - second);
        EXPECT_EQ(ended, 0);
        EXPECT_FALSE(timer.IsRunningAndTimeout());
        // The last second is followed through the future, since the countdown ends instead of
        // showing a new remainder.
        engine::MonotonicClock::Advance(1.0);
        ASSERT_TRUE(Ended(run));
        EXPECT_EQ(ended, 1);
        EXPECT_FALSE(timer.IsRunningAndTimeout()) << "the end clears the running mark";
    }
}

TEST_F(TaskTimerAsyncTest, AStopDuringAWaitEndsSilentlyAndARestartIsNotCutShort) {
    TaskTimerAsync timer(2.0f);
    std::atomic<int> ended = 0;
    timer.TimerEndedAction = [&] { ++ended; };
    std::shared_future<void> first = timer.StartTimerAsync();
    Second(timer, 1.0f);
    timer.StopTimer();
    timer.StopTimer();  // stopped already: nothing happens
    // Stopping puts the remaining time back to the full duration.
    EXPECT_EQ(timer.RemainingTime(), 2.0f);

    std::shared_future<void> second = timer.StartTimerAsync();
    // The old countdown's wait ends with this second too; it must leave the new one alone.
    Second(timer, 1.0f);
    ASSERT_TRUE(Ended(first));
    EXPECT_EQ(ended, 0);
    // The new countdown still has one virtual second left, and the clock stands still during these
    // 50 real milliseconds, so it must not be ready.
    EXPECT_EQ(second.wait_for(std::chrono::milliseconds(50)), std::future_status::timeout);
    engine::MonotonicClock::Advance(1.0);
    ASSERT_TRUE(Ended(second));
    EXPECT_EQ(ended, 1);
}

TEST_F(TaskTimerAsyncTest, ADroppedTimerNeverCallsItsAction) {
    std::atomic<int> ended = 0;
    std::shared_future<void> run;
    {
        // The timer dies at the end of this block with its countdown still waiting. The counter
        // and the future live outside it, so both can be checked afterwards.
        TaskTimerAsync timer(1.0f);
        timer.TimerEndedAction = [&] { ++ended; };
        run = timer.StartTimerAsync();
    }
    engine::MonotonicClock::Advance(1.0);
    // The run must finish even without its timer; only then is it certain that no later call can
    // come.
    ASSERT_TRUE(Ended(run));
    EXPECT_EQ(ended, 0);
}

}  // namespace
