// A thread that cannot start, in the pipeline's thread set and in the pipeline itself: nothing
// is left behind to join, the stage's slot comes back, the package fails and the run completes.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <system_error>
#include <vector>

#include "../../core/LogCapture.h"
#include "../../core/WaitFor.h"
#include "FakeMissionTask.h"
#include "resources/zip/JobThreads.h"
#include "resources/zip/ZipMissionManager.h"

namespace {

using Qolibs::JobThreads;
using Qolibs::ZipMissionManager;
using qotest::WaitFor;

// Starts threads as the system does, except that the start numbered `failAt` (from 1) fails as
// when the process has no threads left.
struct FailingStarter {
    int failAt;
    std::shared_ptr<std::atomic<int>> starts = std::make_shared<std::atomic<int>>(0);

    std::thread operator()(std::function<void()> body) const {
        if (++*starts == failAt)
            throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again), "no thread");
        return std::thread(std::move(body));
    }
};

TEST(JobThreadsTest, AThreadThatCannotStartLeavesNothingToJoin) {
    std::atomic<int> ran = 0;
    {
        JobThreads threads(FailingStarter{2});
        threads.Spawn([&] { ++ran; });
        ASSERT_TRUE(WaitFor([&] { return ran == 1; }));
        // The first thread has ended, so this start also joins it before the failing start.
        EXPECT_THROW(threads.Spawn([&] { ran += 100; }), std::system_error);
        threads.Spawn([&] { ++ran; });
        threads.JoinAll();
        EXPECT_EQ(ran, 2) << "the job whose thread never started does not run";
        threads.Spawn([&] { ++ran; });
    }  // the destructor joins the last one
    EXPECT_EQ(ran, 3);
}

struct FailedStartCase {
    const char* name;
    int failAt;     // the first start is the monitor's, the second the first package's download
    int succeeded;  // of three packages
    const char* error;
};

void PrintTo(const FailedStartCase& c, std::ostream* out) { *out << c.name; }

class PipelineFailedStartTest : public ::testing::TestWithParam<FailedStartCase> {};

// One download slot only: a failed start that kept its slot would leave the other packages
// waiting for it until the run is disposed, and the run would never complete.
TEST_P(PipelineFailedStartTest, ThePackageFailsItsSlotComesBackAndTheRunCompletes) {
    const FailedStartCase& c = GetParam();
    qotest::LogCapture logs;
    qotest::PipelinePlan plan;
    const std::vector<std::string> names = {"p0", "p1", "p2"};
    plan.AddAll(names, {});
    std::mutex mutex;
    std::vector<std::int64_t> completions;
    {
        ZipMissionManager manager(0, 1, 1, 1, plan.Factory(), FailingStarter{c.failAt});
        manager.OnAllTasksCompleted().Subscribe([&](std::int64_t, std::int64_t count) {
            std::lock_guard lock(mutex);
            completions.push_back(count);
        });
        std::vector<std::shared_ptr<Qolibs::IMissionTask>> tasks;
        for (const auto& name : names)
            tasks.push_back(plan.DownloadTask(name, manager.TaskMonitorCancellationTokenSource().get_token()));
        manager.AddDownloadTasks(tasks);

        EXPECT_TRUE(WaitFor([&] { return manager.AllTasksCompleted(); }));
        EXPECT_EQ(manager.SuccessedTaskCount(), c.succeeded);
        EXPECT_EQ(plan.probe.Started(Qolibs::ZipMissionTaskType::Download), c.succeeded);
    }
    EXPECT_EQ(completions, std::vector<std::int64_t>{c.succeeded}) << "one completion with the successes";
    EXPECT_EQ(logs.Count(engine::LogType::Error, c.error), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Starts, PipelineFailedStartTest,
    ::testing::Values(FailedStartCase{"MonitorFailsEveryPackage", 1, 0, "TaskMonitor cannot start: no thread"},
                      FailedStartCase{"DownloadFailsItsPackage", 2, 2, "Download task failed: no thread"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
