// The three-stage zip pipeline under instrumented stage tasks: the per-stage bounds, the hand-over
// between stages, failures that end only their own package, one completion event however the
// last packages race, progress thinning and disposal.
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <vector>

#include "../../core/LogCapture.h"
#include "../../core/WaitFor.h"
#include "FakeMissionTask.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Clock.h"
#include "resources/zip/ZipMissionManager.h"

namespace {

using namespace std::chrono_literals;
using Qolibs::ZipErrorCode;
using Qolibs::ZipMissionManager;
using Qolibs::ZipMissionTaskType;
using qotest::PackagePlan;
using qotest::WaitFor;

// One run over a plan, with everything its events say.
struct PipelineRun {
    // The numbers after the core count are the bounds for download, unzip and validation. Handlers
    // are attached here, before a package is added, and they run on the pipeline's threads, which
    // is why the lists they fill are behind the mutex.
    explicit PipelineRun(qotest::PipelinePlan& plan, int totalCoreRes = 0)
        : manager(totalCoreRes, 20, 30, 5, plan.Factory()) {
        manager.OnAllTasksCompleted().Subscribe([this](std::int64_t bytes, std::int64_t count) {
            std::lock_guard lock(mutex);
            completions.emplace_back(bytes, count);
        });
        manager.OnZipValidSucceed().Subscribe(
            [this](const std::shared_ptr<Qolibs::ZipValidationData>&) { ++validated; });
        manager.OnMissionError().Subscribe([this](ZipErrorCode code, const std::string& text) {
            std::lock_guard lock(mutex);
            errors.emplace_back(code, text);
        });
    }

    // The download tasks carry the manager's own token, so disposing the manager also cancels the
    // downloads that are already running.
    void Start(qotest::PipelinePlan& plan, const std::vector<std::string>& names) {
        std::vector<std::shared_ptr<Qolibs::IMissionTask>> tasks;
        for (const auto& name : names)
            tasks.push_back(plan.DownloadTask(name, manager.TaskMonitorCancellationTokenSource().get_token()));
        manager.AddDownloadTasks(tasks);
    }

    std::size_t Completions() {
        std::lock_guard lock(mutex);
        return completions.size();
    }

    // Once every stage task has ended, each has had its chance to raise another event.
    bool TasksEnded() {
        return WaitFor([this] { return manager.RunningTaskCount() == 0; });
    }
    // The download dispatcher has come to the next package and found no permit free.
    bool DownloadWaitsForAPermit() {
        return WaitFor([this] { return manager.PermitRefusals(ZipMissionTaskType::Download) > 0; });
    }

    std::mutex mutex;
    std::vector<std::pair<std::int64_t, std::int64_t>> completions;
    std::vector<std::pair<ZipErrorCode, std::string>> errors;
    std::atomic<int> validated = 0;
    // Declared last so that it is destroyed first: its destructor waits for its threads, and their
    // handlers still use the mutex, lists and counter above.
    ZipMissionManager manager;
};

// A package whose download stage `change` alters.
template <class Change>
PackagePlan Downloading(Change change) {
    PackagePlan plan;
    change(plan.download);
    return plan;
}

std::vector<std::string> Names(const std::string& prefix, int count) {
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) names.push_back(prefix + std::to_string(i));
    return names;
}

TEST(ZipMissionManagerTest, EveryStageStaysWithinItsBoundAndEachPackageIsCarriedThrough) {
    qotest::LogCapture logs;
    qotest::PipelinePlan plan;
    const auto names = Names("pkg", 60);
    std::atomic<bool> downloadsMayEnd = false;
    PackagePlan timed;
    // The gate keeps the first 20 downloads running together, so the download peak is exactly 20
    // however fast the machine is.
    timed.download.gate = &downloadsMayEnd;
    timed.unzip.hold = 60ms;
    timed.validation.hold = 20ms;
    plan.AddAll(names, timed);
    PipelineRun run(plan);
    run.Start(plan, names);
    ASSERT_TRUE(WaitFor([&] { return plan.probe.Started(ZipMissionTaskType::Download) == 20; }));
    // The count of 20 alone could just mean that the dispatcher has not come to the next package
    // yet. A refused permit shows that it tried and had to wait.
    ASSERT_TRUE(run.DownloadWaitsForAPermit());
    EXPECT_EQ(plan.probe.Started(ZipMissionTaskType::Download), 20) << "the 21st waits for a permit";
    downloadsMayEnd = true;
    ASSERT_TRUE(WaitFor([&] { return run.Completions() > 0; }, 30s));
    EXPECT_EQ(plan.probe.Peak(ZipMissionTaskType::Download), 20);
    // Unzips are checked only for their bound and for overlapping, because how many run together
    // depends on when the downloads end. Validations back up behind five slots, so there the full
    // bound is expected.
    EXPECT_LE(plan.probe.Peak(ZipMissionTaskType::Unzip), 30);
    EXPECT_GT(plan.probe.Peak(ZipMissionTaskType::Unzip), 5) << "unzips overlap";
    EXPECT_EQ(plan.probe.Peak(ZipMissionTaskType::Validation), 5);
    EXPECT_EQ(run.validated, 60);
    EXPECT_TRUE(run.manager.AllTasksCompleted());
    EXPECT_EQ(run.manager.SuccessedTaskCount(), 60);
    EXPECT_EQ(run.manager.MissionTaskType(), ZipMissionTaskType::Unzip);
    ASSERT_TRUE(run.TasksEnded());
    ASSERT_EQ(run.Completions(), 1u);
    // The byte sum is 0 because the fake tasks raise no progress; the second number is the count
    // of successful packages.
    EXPECT_EQ(run.completions[0], std::make_pair(std::int64_t{0}, std::int64_t{60}));
    EXPECT_EQ(logs.Count(engine::LogType::Log, "共有60个下载任务， 其中核心任务 0 个"), 1);
}

// Nine packages start. Three drop out at download (one fails, one throws, one has no file),
// leaving 6 unzips. Three more drop out at unzip in the same ways, leaving 3 validations, of which
// one fails, so 2 packages succeed.
TEST(ZipMissionManagerTest, AFailureEndsOnlyItsPackageAndEveryErrorIsForwarded) {
    qotest::LogCapture logs;
    qotest::PipelinePlan plan;
    struct Case {
        const char* name;
        PackagePlan plan;
    };
    PackagePlan ok, core, downloadFails, downloadThrows, noFile, unzipFails, noFiles, validationFails, unzipThrows;
    // noFile is left out on purpose of the list: without a hold its empty result arrives while the
    // others are still downloading.
    for (PackagePlan* p : {&ok, &core, &downloadFails, &downloadThrows, &unzipFails, &noFiles, &validationFails,
                           &unzipThrows})
        p->download.hold = 30ms;
    core.core = true;
    downloadFails.download.success = false;
    downloadFails.download.error = ZipErrorCode::MissionPerDownloadVoError;
    downloadThrows.download.throws = true;
    noFile.download.noData = true;
    unzipFails.unzip.success = false;
    unzipFails.unzip.error = ZipErrorCode::UnZipTimeout;
    noFiles.unzip.noData = true;
    validationFails.validation.success = false;
    validationFails.validation.error = ZipErrorCode::MD5NotMatch;
    unzipThrows.unzip.throws = true;
    const std::vector<Case> cases = {
        {"ok", ok},
        {"core", core},
        {"downloadFails", downloadFails},
        {"downloadThrows", downloadThrows},
        {"noFile", noFile},
        {"unzipFails", unzipFails},
        {"noFiles", noFiles},
        {"validationFails", validationFails},
        {"unzipThrows", unzipThrows},
    };
    std::vector<std::string> names;
    for (const Case& c : cases) {
        plan.Add(c.name, c.plan);
        names.push_back(c.name);
    }
    // One core package is announced, and only "core" has records marked as core, so the flag turns
    // true through that single package.
    PipelineRun run(plan, 1);
    EXPECT_FALSE(run.manager.AllCoreResDownloaded());
    run.Start(plan, names);
    ASSERT_TRUE(WaitFor([&] { return run.Completions() > 0; }, 30s));
    // After this no task is left to raise an event, so the counts below are final and `errors` can
    // be read without the lock.
    ASSERT_TRUE(run.TasksEnded());
    EXPECT_EQ(run.Completions(), 1u);
    EXPECT_EQ(run.completions[0].second, 2);
    EXPECT_EQ(run.validated, 2);
    EXPECT_TRUE(run.manager.AllTasksCompleted());
    EXPECT_TRUE(run.manager.AllCoreResDownloaded());
    EXPECT_EQ(plan.probe.Started(ZipMissionTaskType::Unzip), 6) << "failed and empty downloads are not unzipped";
    EXPECT_EQ(plan.probe.Started(ZipMissionTaskType::Validation), 3);
    // Of the seven packages that go wrong, only the three whose task raises OnError reach this
    // event. The exceptions and the empty results show up in the log instead.
    const std::vector<std::pair<ZipErrorCode, std::string>> expected = {
        {ZipErrorCode::MissionPerDownloadVoError, "fault of ZipDownloadTask"},
        {ZipErrorCode::UnZipTimeout, "fault of ZipUnzipTask"},
        {ZipErrorCode::MD5NotMatch, "fault of ZipValidationTask"},
    };
    // The errors arrive in whatever order the threads run, so they are sorted by falling code to
    // match the list above.
    std::sort(run.errors.begin(), run.errors.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    EXPECT_EQ(run.errors, expected);
    EXPECT_EQ(logs.Count(engine::LogType::Error, "任务完成：ZipDownloadTask 但是数据为空"), 1);
    EXPECT_EQ(logs.Count(engine::LogType::Error, "任务完成：ZipUnzipTask 但是数据为空"), 1);
    EXPECT_EQ(logs.Count(engine::LogType::Error, "Download task failed: stage body broke"), 1);
    EXPECT_EQ(logs.Count(engine::LogType::Error, "Unzip task failed: stage body broke"), 1);
    EXPECT_EQ(logs.Count(engine::LogType::Error, "UnZipTimeout 错误码 : fault of ZipUnzipTask"), 1);
    EXPECT_EQ(logs.Count(engine::LogType::Log, "下载任务失败名称：downloadFails"), 1);
}

// Which package ends last depends on thread timing, so the run is repeated 40 times to let
// different endings meet.
TEST(ZipMissionManagerTest, RacingLastCompletionsRaiseTheCompletionOnce) {
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE(round);
        qotest::PipelinePlan plan;
        const auto names = Names("race", 12);
        // Spreads the ends over the stages by index: 0, 4 and 8 succeed, while the other nine fail
        // in validation, throw in download or fail in unzip. That gives the 3 successes expected
        // below.
        for (std::size_t i = 0; i < names.size(); ++i) {
            PackagePlan p;
            if (i % 4 == 1) p.validation.success = false;
            if (i % 4 == 2) p.download.throws = true;
            if (i % 4 == 3) p.unzip.success = false;
            plan.Add(names[i], p);
        }
        PipelineRun run(plan);
        run.Start(plan, names);
        // Waits for both, since the manager may already count all packages as ended just before
        // the event reaches the handler.
        ASSERT_TRUE(WaitFor([&] { return run.manager.AllTasksCompleted() && run.Completions() > 0; }, 20s));
        ASSERT_TRUE(run.TasksEnded());
        EXPECT_EQ(run.Completions(), 1u);
        EXPECT_EQ(run.completions[0].second, 3);
    }
}

// Whichever stage ends a package empty, the package that ends last still raises the completion,
// with the successes of the others.
TEST(ZipMissionManagerTest, AnEmptyStageResultEndingTheRunStillRaisesTheCompletion) {
    PackagePlan emptyDownload, emptyUnzip, quick;
    emptyDownload.download.noData = true;
    emptyUnzip.unzip.noData = true;
    for (PackagePlan* late : {&emptyDownload, &emptyUnzip}) {
        // Long enough for "quick" to finish first, so the empty result is normally the one that
        // ends the run and has to raise the completion.
        late->download.hold = 80ms;
        qotest::PipelinePlan plan;
        plan.Add("late", *late);
        plan.Add("quick", quick);
        PipelineRun run(plan);
        run.Start(plan, {"late", "quick"});
        ASSERT_TRUE(WaitFor([&] { return run.Completions() > 0; }));
        ASSERT_TRUE(run.TasksEnded());
        ASSERT_EQ(run.Completions(), 1u);
        EXPECT_EQ(run.completions[0].second, 1);
        EXPECT_EQ(run.validated, 1);
    }
}

TEST(ZipMissionManagerTest, ProgressWithinTwentyMillisecondsIsSummedButNotRaised) {
    engine::MonotonicClock::UseVirtual(true);
    qotest::PipelinePlan plan;
    plan.Add("a", {});
    plan.Add("b", {});
    PipelineRun run(plan);
    std::vector<std::int64_t> raised;
    // The test raises the progress itself, so the handler runs on this thread and `raised` needs
    // no lock.
    run.manager.OnProgressUpdated().Subscribe(
        [&](ZipMissionTaskType type, std::int64_t count, std::int64_t total, std::int64_t bytes, std::int64_t all) {
            // Only the byte sum varies: the stage and the other numbers keep these values, even
            // though the tasks below report a count of 1 and a size of 1000.
            EXPECT_EQ(type, ZipMissionTaskType::Idle);
            EXPECT_EQ(count, 0);
            EXPECT_EQ(total, 0);
            EXPECT_EQ(all, 0);
            raised.push_back(bytes);
        });
    auto a = plan.DownloadTask("a", {});
    auto b = plan.DownloadTask("b", {});
    run.manager.AddDownloadTask(a);
    run.manager.AddDownloadTask(b);
    // At 0 ms the sum of 300 is raised. At 5 ms b adds 200 and at 19 ms a moves to 400; both are
    // remembered but not raised.
    a->OnProgress.Invoke(*a, 0, 1, 300, 1000);
    engine::MonotonicClock::Advance(0.005);
    b->OnProgress.Invoke(*b, 0, 1, 200, 1000);
    engine::MonotonicClock::Advance(0.014);
    a->OnProgress.Invoke(*a, 0, 1, 400, 1000);  // 19 ms: still inside
    engine::MonotonicClock::Advance(0.002);
    // At 21 ms the window is over, and the sum takes the latest value of each task, not each
    // report: 400 + 250 = 650.
    b->OnProgress.Invoke(*b, 0, 1, 250, 1000);
    EXPECT_EQ(raised, (std::vector<std::int64_t>{300, 650}));
    engine::MonotonicClock::UseVirtual(false);
}

TEST(ZipMissionManagerTest, DisposeDropsQueuedPackagesAndLetsRunningOnesFail) {
    qotest::LogCapture logs;
    qotest::PipelinePlan plan;
    const auto names = Names("held", 25);
    // These downloads can end only through cancellation, so 20 of the 25 hold the permits and five
    // stay queued until Dispose.
    plan.AddAll(names, Downloading([](qotest::StagePlan& stage) { stage.untilCancelled = true; }));
    {
        PipelineRun run(plan);
        run.Start(plan, names);
        ASSERT_TRUE(WaitFor([&] { return plan.probe.Started(ZipMissionTaskType::Download) == 20; }));
        ASSERT_TRUE(run.DownloadWaitsForAPermit());
        EXPECT_EQ(plan.probe.Started(ZipMissionTaskType::Download), 20) << "five wait for a permit";
        run.manager.Dispose();
        EXPECT_TRUE(run.manager.TaskMonitorCancellationTokenSource().stop_requested());
        // Either condition is enough, so the wait does not depend on whether the manager counts
        // the five dropped packages as ended.
        ASSERT_TRUE(WaitFor([&] { return run.manager.AllTasksCompleted() || plan.probe.running[1] == 0; }));
        // A repeated Dispose must not throw. It logs the disposed-object error once and its
        // closing message again, which gives the two messages and one error expected below; the
        // destructor may add to neither.
        run.manager.Dispose();
    }  // the manager waits here for its threads
    EXPECT_EQ(plan.probe.Started(ZipMissionTaskType::Download), 20) << "queued packages never run";
    EXPECT_EQ(plan.probe.Started(ZipMissionTaskType::Unzip), 0);
    EXPECT_EQ(logs.Count(engine::LogType::Log, "MissionManager.Dispose : TaskMonitor canceled and all resources are disposed"), 2);
    EXPECT_EQ(logs.Count(engine::LogType::Error, "MissionManager.Dispose Exception: Cannot access a disposed object."), 1);
    EXPECT_EQ(logs.Count(engine::LogType::Log, "TaskMonitor : Task monitoring was gracefully canceled."), 1);
}

TEST(ZipMissionManagerTest, APackageFinishedAfterDisposalIsNotHandedOn) {
    qotest::LogCapture logs;
    qotest::PipelinePlan plan;
    // A fixed hold ignores cancellation, unlike `untilCancelled`, so this download still succeeds
    // after Dispose and its package reaches the hand-over to a disposed pipeline.
    plan.Add("late", Downloading([](qotest::StagePlan& stage) { stage.hold = 100ms; }));
    {
        PipelineRun run(plan);
        run.Start(plan, {"late"});
        ASSERT_TRUE(WaitFor([&] { return plan.probe.Started(ZipMissionTaskType::Download) == 1; }));
        // The download is still in its hold here. Leaving the block waits for it to end, so the
        // checks below see the result of the refused hand-over.
        run.manager.Dispose();
    }
    EXPECT_EQ(plan.probe.Started(ZipMissionTaskType::Unzip), 0);
    EXPECT_EQ(logs.Count(engine::LogType::Error, "Download task failed: Cannot access a disposed object."), 1);
}

TEST(ZipMissionManagerTest, TheApplicationsQuitDisposesTheLiveManagers) {
    qotest::PipelinePlan plan;
    plan.Add("held", Downloading([](qotest::StagePlan& stage) { stage.untilCancelled = true; }));
    {
        // Built and destroyed before the quit event is raised, so a subscription left behind by
        // the destructor would call into a dead manager.
        PipelineRun gone(plan);
    }  // a manager already destroyed is no longer told
    PipelineRun run(plan);
    run.Start(plan, {"held"});
    ASSERT_TRUE(WaitFor([&] { return plan.probe.Started(ZipMissionTaskType::Download) == 1; }));
    engine::Application::quitting().Invoke();
    EXPECT_TRUE(run.manager.TaskMonitorCancellationTokenSource().stop_requested());
    // Cancellation makes the held download fail, and that failure alone ends the run, with no
    // success counted.
    ASSERT_TRUE(WaitFor([&] { return run.manager.AllTasksCompleted(); }));
    EXPECT_EQ(run.manager.SuccessedTaskCount(), 0);
}

}  // namespace
