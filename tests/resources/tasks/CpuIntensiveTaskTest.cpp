// Blocking work off the main thread: routines that wait for their work frame by frame under a
// program-wide limit, and gated background runs per kind of task.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <vector>

#include "../../core/LogCapture.h"
#include "../../core/WaitFor.h"
#include "RoutineHostTest.h"
#include "core/errors/ArgumentOutOfRangeException.h"
#include "core/runtime/CoroutineMgr.h"
#include "engine/player/Player.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "resources/tasks/CpuIntensiveTask.h"
#include "resources/tasks/CpuIntensiveTaskAsync.h"

namespace {

using Qolibs::CpuIntensiveTask;
using Qolibs::CpuIntensiveTaskAsync;
using qotest::WaitFor;
using TaskType = Qolibs::CpuIntensiveTaskAsync::TaskType;

// Checks how blocking work is bounded and how it ends. The routine tests step Await coroutines
// with RunFrame and expect at most 20 pieces of work at once, while the async tests run no frames
// and poll counters or wait on futures against a gate per TaskType. In both, the work blocks on an
// atomic flag, so a test decides when a slot becomes free. The gates are static, so a limit raised
// by one async test is still in force for the next one in the same process.
class CpuIntensiveTaskTest : public qotest::RoutineHostTest {
protected:
    // Runs frames until the condition holds, at most `frames` of them.
    static bool FramesUntil(const std::function<bool()>& condition, int frames = 2000) {
        // The condition is tested before each frame, so one that already holds runs none. The last
        // frame may be the one that fulfils it, hence the extra check after the loop.
        for (int frame = 0; frame < frames && !condition(); ++frame) {
            engine::Player::RunFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return condition();
    }

    qotest::LogCapture logs;
};

// A routine that waits for its task and notes what the work left behind.
engine::Routine Await(CpuIntensiveTask& task, const int& produced, int& seen, bool& ended) {
    // The routine keeps references across this suspension, so the task and the result variables
    // must outlive it. The plain int is read only after the wait, which must order it behind the
    // worker's write.
    co_await task.Run();
    seen = produced;
    ended = true;
}

TEST_F(CpuIntensiveTaskTest, ATwentyFirstPieceWaitsFrameByFrameUntilOneEnds) {
    // One more than the 20 pieces that may run at once, so exactly one has to wait.
    constexpr int kPieces = 21;
    std::vector<std::atomic<bool>> release(kPieces);
    std::atomic<int> started = 0;
    std::vector<int> produced(kPieces, 0), seen(kPieces, 0);
    // A vector<bool> packs its bits and could not hand out the bool& that Await takes.
    std::unique_ptr<bool[]> ended = std::make_unique<bool[]>(kPieces);
    // Await refers to the task itself, so each one needs an address that stays put while the
    // vector grows.
    std::vector<std::unique_ptr<CpuIntensiveTask>> tasks;
    for (int i = 0; i < kPieces; ++i) {
        tasks.push_back(std::make_unique<CpuIntensiveTask>([&, i] {
            ++started;
            while (!release[i]) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            produced[i] = i + 100;
        }));
        Qolibs::CoroutineMgr::Instance().StartCoroutine(
            Await(*tasks[i], produced[i], seen[i], ended[i]));
    }
    ASSERT_TRUE(FramesUntil([&] { return started == 20; }));
    // These extra frames give the waiting routine ten more chances to start its work wrongly.
    for (int frame = 0; frame < 10; ++frame) engine::Player::RunFrame();
    EXPECT_EQ(started, 20);
    EXPECT_EQ(CpuIntensiveTask::CurrentThreads(), 20);

    release[0] = true;
    ASSERT_TRUE(FramesUntil([&] { return started == kPieces; })) << "the waiting piece starts once one ends";
    // The freed count may reach the waiting routine in the frame before the ended one resumes.
    EXPECT_TRUE(FramesUntil([&] { return ended[0]; }, 1));
    EXPECT_EQ(seen[0], 100) << "the work's results are visible when the routine goes on";

    for (auto& flag : release) flag = true;
    ASSERT_TRUE(FramesUntil([&] {
        return std::all_of(ended.get(), ended.get() + kPieces, [](bool e) { return e; });
    }));
    // Each routine must have read its own piece's result: piece 7 shows 107, for example.
    for (int i = 0; i < kPieces; ++i) EXPECT_EQ(seen[i], i + 100);
    EXPECT_EQ(CpuIntensiveTask::CurrentThreads(), 0);
}

TEST_F(CpuIntensiveTaskTest, AThrowingWorkIsLoggedUnlessCancelledAndAlwaysEndsItsRoutine) {
    for (bool cancel : {false, true}) {
        SCOPED_TRACE(cancel);
        std::atomic<bool> go = false;
        CpuIntensiveTask task([&] {
            while (!go) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            throw std::runtime_error("disk gone");
        });
        const int produced = 0;
        int seen = -1;
        bool ended = false;
        Qolibs::CoroutineMgr::Instance().StartCoroutine(Await(task, produced, seen, ended));
        engine::Player::RunFrame();
        if (cancel) {
            task.Cancel();
            engine::Player::RunFrame();
            EXPECT_TRUE(ended) << "cancelling ends the wait while the work still runs";
        }
        // Until now the work was blocked, so in the second pass its exception is certain to come
        // after the cancel.
        go = true;
        // A cancelled routine ends before its work does. Waiting for the thread count as well
        // keeps the flag and the task, both local to this pass, alive until the worker has
        // finished with them.
        ASSERT_TRUE(FramesUntil([&] { return ended && CpuIntensiveTask::CurrentThreads() == 0; }));
        // The log capture spans both passes: the first adds the one error and the cancelled second
        // must add none, so the count is 1 each time.
        EXPECT_EQ(logs.Count(engine::LogType::Error, "CpuIntensiveTask error: disk gone"), 1);
    }
}

TEST(CpuIntensiveTaskAsyncTest, GatesAreSizedPerKindAndAShrinkIsRefused) {
    EXPECT_EQ(CpuIntensiveTaskAsync::FreePermits(TaskType::Default), 100);
    EXPECT_EQ(CpuIntensiveTaskAsync::FreePermits(TaskType::Download), 50);
    CpuIntensiveTaskAsync::SetMaxThreads(100, TaskType::Default);
    EXPECT_EQ(CpuIntensiveTaskAsync::FreePermits(TaskType::Default), 100) << "the first limit changes nothing";

    CpuIntensiveTaskAsync::SetMaxThreads(150, TaskType::Download);
    EXPECT_EQ(CpuIntensiveTaskAsync::FreePermits(TaskType::Download), 150);
    EXPECT_THROW(CpuIntensiveTaskAsync::SetMaxThreads(30, TaskType::Default), Qolibs::ArgumentOutOfRangeException);
    EXPECT_EQ(CpuIntensiveTaskAsync::FreePermits(TaskType::Default), 100) << "a refused release leaves the gate";
    // The same number that was refused for Default must neither throw nor change anything here.
    CpuIntensiveTaskAsync::SetMaxThreads(30, TaskType::Download);
    EXPECT_EQ(CpuIntensiveTaskAsync::FreePermits(TaskType::Download), 150) << "30 is the limit already set";
}

TEST(CpuIntensiveTaskAsyncTest, TheGateBoundsRunningWorkAndEveryEndGivesItsPermitBack) {
    // Read instead of assumed, because the count depends on limits set earlier: 50 permits give 55
    // runs, 150 give 155.
    const int permits = CpuIntensiveTaskAsync::FreePermits(TaskType::Download);
    const int refusals = CpuIntensiveTaskAsync::PermitRefusals(TaskType::Download);
    const int kRuns = permits + 5;
    std::atomic<int> running = 0, most = 0, done = 0;
    std::atomic<bool> release = false;
    std::vector<std::unique_ptr<CpuIntensiveTaskAsync>> tasks;
    std::vector<std::future<void>> runs;
    // Whatever fails below, the blocked work is let go, so the test cannot hang on its futures.
    const std::unique_ptr<std::atomic<bool>, void (*)(std::atomic<bool>*)> letGo(&release,
                                                                            [](std::atomic<bool>* r) { *r = true; });
    for (int i = 0; i < kRuns; ++i) {
        tasks.push_back(std::make_unique<CpuIntensiveTaskAsync>(
            [&, i] {
                const int now = ++running;
                // Keeps the maximum without a lock. A failed exchange reloads seen: with now at 5
                // and most raised from 3 to 4 meanwhile, it tries again, but if most became 6 the
                // loop ends.
                for (int seen = most; now > seen && !most.compare_exchange_weak(seen, now);) {
                }
                while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
                --running;
                ++done;
                // Every second run throws, so permits must come back from failed work as well as
                // from normal ends.
                if (i % 2 == 0) throw std::runtime_error("work failed");
            },
            TaskType::Download));
        runs.push_back(tasks.back()->StartRunAsync());
    }
    // Every run beyond the permits has been turned away once: none can still slip through.
    ASSERT_TRUE(WaitFor([&] {
        return running == permits && CpuIntensiveTaskAsync::PermitRefusals(TaskType::Download) >= refusals + 5;
    }));
    EXPECT_EQ(most, permits);

    // One still waiting for a permit is cancelled: it ends without running its work.
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    for (int i = 0; i < kRuns; ++i) tasks[i]->Cancel();
    // Released only after all are cancelled; otherwise a freed permit could go to a waiting run,
    // whose work would push done past the permits.
    release = true;
    for (auto& run : runs) ASSERT_EQ(run.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(done, permits);
    EXPECT_NE(out.find("Task was cancelled."), std::string::npos);
    // Here the error is logged although the run was cancelled, unlike in the routine variant
    // above.
    EXPECT_NE(err.find("CpuIntensiveTaskAsync error: work failed"), std::string::npos);
    EXPECT_EQ(CpuIntensiveTaskAsync::FreePermits(TaskType::Download), permits);
}

}  // namespace
