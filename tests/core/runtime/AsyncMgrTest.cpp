#include "core/runtime/AsyncMgr.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <vector>

#include "../LogCapture.h"
#include "../WaitFor.h"

namespace {

using Qolibs::AsyncMgr;
using qotest::WaitFor;

bool Ready(const AsyncMgr::Task& task) {
    return task.admitted.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

class AsyncMgrTest : public ::testing::Test {
protected:
    qotest::LogCapture logs;
    std::atomic<bool> release{false};
    std::atomic<int> running{0};

    AsyncMgr::AsyncTaskFunc Blocking() {
        return [this] {
            ++running;
            while (!release) std::this_thread::yield();
            --running;
        };
    }
};

TEST_F(AsyncMgrTest, The21stTaskStartsOnlyAfterOneOfTheFirst20Ended) {
    AsyncMgr mgr(20);
    std::vector<AsyncMgr::Task> tasks;
    for (int i = 0; i < 20; ++i) tasks.push_back(mgr.StartAsyncTask(Blocking()));
    ASSERT_TRUE(WaitFor([&] { return running == 20; }));
    std::atomic<bool> lastRan{false};
    AsyncMgr::Task last = mgr.StartAsyncTask([&] { lastRan = true; });
    for (const auto& task : tasks) EXPECT_TRUE(Ready(task));
    EXPECT_FALSE(Ready(last)) << "no slot is free";
    release = true;
    ASSERT_TRUE(WaitFor([&] { return lastRan.load(); }));
    EXPECT_TRUE(Ready(last));
    ASSERT_TRUE(WaitFor([&] { return mgr.RunningCount() == 0; }));
}

TEST_F(AsyncMgrTest, AFailingTaskIsLoggedAndGivesItsSlotBack) {
    AsyncMgr mgr(1);
    mgr.StartAsyncTask([] { throw std::runtime_error("task failed"); });
    std::atomic<bool> nextRan{false};
    mgr.StartAsyncTask([&] { nextRan = true; });
    // Either task may take the slot first; both must end, the failure logged once.
    ASSERT_TRUE(WaitFor([&] { return nextRan && logs.Count(engine::LogType::Error, "task failed") == 1; }));
    ASSERT_TRUE(WaitFor([&] { return mgr.RunningCount() == 0; }));
    EXPECT_EQ(logs.Count(engine::LogType::Error, "task failed"), 1);
}

TEST_F(AsyncMgrTest, AStoppedTaskThatHasNotStartedNeverRuns) {
    AsyncMgr mgr(1);
    mgr.StartAsyncTask(Blocking());
    ASSERT_TRUE(WaitFor([&] { return running == 1; }));
    std::atomic<bool> ran{false};
    AsyncMgr::Task waiting = mgr.StartAsyncTask([&] { ran = true; });
    mgr.StopAsyncTask(waiting);
    ASSERT_TRUE(WaitFor([&] { return logs.Count(engine::LogType::Log, "AsyncMgr : Task was canceled") == 1; }));
    release = true;
    ASSERT_TRUE(WaitFor([&] { return mgr.RunningCount() == 0; }));
    EXPECT_FALSE(ran);
    std::atomic<bool> laterRan{false};
    mgr.StartAsyncTask([&] { laterRan = true; });
    EXPECT_TRUE(WaitFor([&] { return laterRan.load(); })) << "the cancelled task gave its slot back";
}

TEST_F(AsyncMgrTest, StopAllCancelsTheWaitingButNotTheRunningWork) {
    AsyncMgr mgr(1);
    mgr.StartAsyncTask(Blocking());
    ASSERT_TRUE(WaitFor([&] { return running == 1; }));
    std::atomic<int> ran{0};
    for (int i = 0; i < 3; ++i) mgr.StartAsyncTask([&] { ++ran; });
    mgr.StopAllAsyncTasks();
    ASSERT_TRUE(WaitFor([&] { return logs.Count(engine::LogType::Log, "AsyncMgr : Task was canceled") == 3; }));
    EXPECT_EQ(running, 1);
    release = true;
    ASSERT_TRUE(WaitFor([&] { return mgr.RunningCount() == 0; }));
    EXPECT_EQ(ran, 0);
}

}  // namespace
