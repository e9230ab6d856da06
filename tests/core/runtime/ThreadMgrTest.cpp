/*
 * Runs small work functions through a ThreadMgr on worker threads and checks when, where and how
 * often their finish callbacks are delivered. Workers signal the test through atomics, while
 * WaitFor polls those flags or the manager's own state, so no test depends on fixed timing. Finish
 * callbacks append a number to `finished`, and Tick on the test's thread is what delivers them. A
 * test therefore waits for the workers first, ticks second and compares the list last.
 */
#include "core/runtime/ThreadMgr.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

#include "../LogCapture.h"
#include "../WaitFor.h"

namespace {

using Qolibs::ThreadMgr;
using qotest::WaitFor;

// The log capture is declared before the manager, so it is in place for the manager's whole life,
// including its destruction.
class ThreadMgrTest : public ::testing::Test {
protected:
    qotest::LogCapture logs;
    ThreadMgr threads;
    std::vector<int> finished;
};

TEST_F(ThreadMgrTest, TheFinishCallbackRunsOnTheTickingThreadAtTheNextTick) {
    std::atomic<bool> ran{false};
    std::thread::id finishThread;
    threads.StartRun([&] { ran = true; }, [&] { finishThread = std::this_thread::get_id(); finished.push_back(1); });
    // The wait must come before the tick: it proves the work is over, so an empty list afterwards
    // means that delivery is held back for Tick and not that the worker is slow.
    ASSERT_TRUE(WaitFor([&] { return threads.IsIdle(); }));
    EXPECT_TRUE(ran);
    EXPECT_TRUE(finished.empty()) << "nothing is delivered before a tick";
    threads.Tick(0.016f);
    EXPECT_EQ(finished, std::vector<int>{1});
    EXPECT_EQ(finishThread, std::this_thread::get_id());
    threads.Tick(0.016f);
    EXPECT_EQ(finished, std::vector<int>{1}) << "a finish callback is called once";
}

TEST_F(ThreadMgrTest, AFailingRunLogsAWarningAndStillFinishes) {
    threads.StartRun([] { throw std::runtime_error("list parse failed"); }, [&] { finished.push_back(1); });
    ASSERT_TRUE(WaitFor([&] { return threads.IsIdle(); }));
    threads.Tick(0.016f);
    EXPECT_EQ(logs.Count(engine::LogType::Warning, "App Warn ==> list parse failed"), 1);
    EXPECT_EQ(finished, std::vector<int>{1});
}

TEST_F(ThreadMgrTest, ANewRunStopsTheCurrentOneAndOnlyTheLastFinishIsCalled) {
    std::atomic<bool> firstStarted{false};
    threads.StartRun(
        [&](std::stop_token stop) {
            firstStarted = true;
            while (!stop.stop_requested()) std::this_thread::yield();
        },
        [&] { finished.push_back(1); });
    // Without this wait the second StartRun could stop the first run before its work was entered,
    // and the loop on the stop token would not be tested.
    ASSERT_TRUE(WaitFor([&] { return firstStarted.load(); }));
    threads.StartRun([] {}, [&] { finished.push_back(2); });
    ASSERT_TRUE(WaitFor([&] { return threads.IsIdle(); }));
    threads.Tick(0.016f);
    EXPECT_EQ(finished, std::vector<int>{2});
    EXPECT_EQ(logs.Count(engine::LogType::Warning, "Thread was being aborted."), 1);
}

TEST_F(ThreadMgrTest, AStoppedRunEndingLateNeverReplacesTheNewerFinish) {
    std::atomic<bool> firstStarted{false}, releaseFirst{false};
    threads.StartRun(
        [&] {
            firstStarted = true;
            while (!releaseFirst) std::this_thread::yield();  // work that ignores the stop request
        },
        [&] { finished.push_back(1); });
    ASSERT_TRUE(WaitFor([&] { return firstStarted.load(); }));
    threads.StartRun([] {}, [&] { finished.push_back(2); });
    // Waiting for IsIdle here would time out, because the first worker still spins until
    // releaseFirst is set. IsRunning covers the current run alone, while IsIdle also counts
    // stopped workers that have not ended.
    ASSERT_TRUE(WaitFor([&] { return !threads.IsRunning(); }));
    threads.Tick(0.016f);
    EXPECT_EQ(finished, std::vector<int>{2});
    releaseFirst = true;
    ASSERT_TRUE(WaitFor([&] { return threads.IsIdle(); }));
    threads.Tick(0.016f);
    EXPECT_EQ(finished, std::vector<int>{2});
}

TEST_F(ThreadMgrTest, CloseRunWithoutARunDoesNothing) {
    threads.CloseRun();
    threads.Tick(0.016f);
    EXPECT_TRUE(finished.empty());
    EXPECT_FALSE(threads.IsRunning());
}

TEST_F(ThreadMgrTest, ShutdownWaitsForEveryWorkerAndDropsTheFinish) {
    std::atomic<int> ended{0};
    std::atomic<int> started{0};
    // A stopped worker and the current one, both slow to notice the stop.
    for (int run = 0; run < 2; ++run) {
        threads.StartRun(ThreadMgr::RunCall([&](std::stop_token stop) {
                             ++started;
                             while (!stop.stop_requested()) std::this_thread::yield();
                             // Keeps each worker alive for 100 ms after it sees the stop, so a
                             // Shutdown that returned without waiting would leave `ended` below 2.
                             std::this_thread::sleep_for(std::chrono::milliseconds(100));
                             ++ended;
                         }),
                         [&] { finished.push_back(1); });
        // Makes sure that each worker is inside its loop before the next step: `started` reaches 1
        // in the first pass and 2 in the second.
        ASSERT_TRUE(WaitFor([&] { return started == run + 1; }));
    }
    threads.Shutdown();
    EXPECT_EQ(ended, 2);
    EXPECT_TRUE(threads.IsIdle());
    threads.Tick(0.016f);
    EXPECT_TRUE(finished.empty()) << "no finish runs after the quit";
}

}  // namespace
