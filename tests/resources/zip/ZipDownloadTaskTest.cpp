// The download stage for one package: the request it hands to the downloader, the stall limit on
// the monotonic clock, the progress high-water mark, and each way the task can end. The
// downloader's callbacks are driven by the test; the request itself goes nowhere.
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

#include "../../core/LogCapture.h"
#include "../../core/WaitFor.h"
#include "core/data/ZipVersionVo.h"
#include "engine/runtime/Clock.h"
#include "resources/download/DownloadManager.h"
#include "resources/zip/ZipDownloadTask.h"

namespace {

using Qolibs::ZipDownloadTask;
using Qolibs::ZipErrorCode;

Qolibs::ZipVersionVo Package() {
    Qolibs::ZipVersionVo vo;
    vo.Name = "brisel.vornek.3.zip";
    vo.FileMd5 = "0123abcd";
    vo.TotalSize = 1000;
    return vo;
}

class ZipDownloadTaskTest : public ::testing::Test {
protected:
    // The stall limit is measured on this clock, so the tests can let minutes pass by Advance
    // instead of sleeping.
    void SetUp() override { engine::MonotonicClock::UseVirtual(true); }
    void TearDown() override {
        // Invalid when the test never started the task or has already taken its result. Otherwise
        // the task is stopped and waited for here, because its handlers write to the fixture's
        // members, and some of those are destroyed before `run`.
        if (run.valid()) {
            stop.request_stop();
            run.wait();
        }
        // Joined here, so no worker still runs while the process's statics are destroyed.
        Qolibs::DownloadManager::Instance()->StopDownloadExit();
        engine::MonotonicClock::UseVirtual(false);
    }

    // The task with its events recorded, running on a thread of its own.
    void Start() {
        // Handlers are attached before the thread starts, so no event can be missed. What they
        // store on the task's thread can be read once EndsWith has taken the result.
        task.OnError.Subscribe([this](Qolibs::IMissionTask&, ZipErrorCode code, const std::string&) { errors.push_back(code); });
        task.OnProgress.Subscribe([this](Qolibs::IMissionTask&, std::int64_t, std::int64_t, std::int64_t bytes, std::int64_t) {
            progress.push_back(bytes);
        });
        task.OnCompletion.Subscribe([this](Qolibs::IMissionTask&, bool success, const Qolibs::MissionResult& result) {
            const auto* record = std::get_if<std::shared_ptr<Qolibs::ZipUnzipResult>>(&result);
            file = record && *record ? (*record)->needUnzippFile : std::nullopt;
            completions.push_back(success);
        });
        // The async policy is required: a deferred call would not run until get(), and Ended()
        // would never see it ready.
        run = std::async(std::launch::async, [this] { return task.ExecuteAsync(); });
    }
    bool Ended() { return run.wait_for(std::chrono::milliseconds(0)) == std::future_status::ready; }
    // get() uses up the future, so neither this nor Ended() may be called after it succeeds in
    // waiting. If the wait runs out, get() is not reached and the test does not block here.
    bool EndsWith(bool expected) { return qotest::WaitFor([this] { return Ended(); }) && run.get() == expected; }
    // Waits for three more checks of the download's growth: the second began after this call, so
    // it saw what the test did before, and the third shows that the task went on polling. False
    // at once when the task ends instead.
    bool SeenByThePoll() {
        const int from = task.StallChecks();
        return qotest::WaitFor([&] { return task.StallChecks() >= from + 3 || Ended(); }) && !Ended();
    }

    qotest::LogCapture logs;
    std::stop_source stop;
    // Takes its token from `stop`, which therefore has to be declared before it.
    ZipDownloadTask task{Package(), "http://127.0.0.1:1/cdn/subZip", "/nonexistent/ZipGameRes", 9, stop.get_token()};
    std::future<bool> run;
    std::vector<ZipErrorCode> errors;
    std::vector<std::int64_t> progress;
    std::vector<bool> completions;
    std::optional<std::string> file;
};

TEST_F(ZipDownloadTaskTest, TheRequestNamesThePackageByAddressDigestAndPartialFile) {
    const Qolibs::DownloadVo& request = task.Request();
    // The package name is appended to the base address, with the digest as the query. The save
    // path is the folder plus the same name, and the partial file adds ".temp" to that.
    EXPECT_EQ(request.DownUrl, "http://127.0.0.1:1/cdn/subZip/brisel.vornek.3.zip?v=0123abcd");
    EXPECT_EQ(request.SavePath, "/nonexistent/ZipGameRes/brisel.vornek.3.zip");
    EXPECT_EQ(request.TempSavePath, "/nonexistent/ZipGameRes/brisel.vornek.3.zip.temp");
    EXPECT_EQ(request.MD5, "0123abcd");
    EXPECT_EQ(request.TotalSize, 1000);
    EXPECT_EQ(request.FlowTag, 9);
}

TEST_F(ZipDownloadTaskTest, NoNewByteForMoreThanTheStallLimitFailsWithATimeOut) {
    Start();
    const Qolibs::DownloadVo& request = task.Request();
    task.OnDownloadProgress(request, 100, 1000);
    // The window restarts once the poll has seen the growth.
    ASSERT_TRUE(SeenByThePoll());
    engine::MonotonicClock::Advance(ZipDownloadTask::timeOutSeconds);
    ASSERT_TRUE(SeenByThePoll()) << "exactly the limit is not more than it";
    EXPECT_FALSE(Ended()) << "exactly the limit is not more than it";
    // Half a second past the limit since the last growth the poll saw, so the next check ends the
    // task.
    engine::MonotonicClock::Advance(0.5);
    EXPECT_TRUE(EndsWith(false));
    EXPECT_EQ(errors, std::vector<ZipErrorCode>{ZipErrorCode::MissionPerDownloadTimeOutFailed});
    EXPECT_EQ(completions, std::vector<bool>{false});
}

TEST_F(ZipDownloadTaskTest, ASlowDownloadThatKeepsGrowingNeverTimesOutAndCompletesWithItsFile) {
    Start();
    const Qolibs::DownloadVo& request = task.Request();
    for (int step = 1; step <= 4; ++step) {
        task.OnDownloadProgress(request, step * 10, 1000);
        // The poll must note the new bytes before the clock jumps, or the jump would count against
        // the older growth. The wait after the jump makes it check the later time before more
        // bytes arrive.
        ASSERT_TRUE(SeenByThePoll());
        // Four rounds add up to 400 seconds, but the time since the last growth is never more than
        // 100.
        engine::MonotonicClock::Advance(100);
        ASSERT_TRUE(SeenByThePoll());
    }
    EXPECT_FALSE(Ended());
    task.OnDownloadVoCompleted(request, false);
    EXPECT_TRUE(EndsWith(true));
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(file, request.SavePath);
}

TEST_F(ZipDownloadTaskTest, ARetriedAttemptResetsProgressAndReportsOnlyPastTheEarlierHighWaterMark) {
    Start();
    const Qolibs::DownloadVo& request = task.Request();
    task.OnDownloadProgress(request, 500, 1000);
    task.OnDownloadVoError(request, "reset", false);
    task.OnDownloadProgress(request, 300, 1000);  // the next attempt from byte 0
    task.OnDownloadProgress(request, 700, 1000);
    // 500 is raised, the failed attempt raises 0, 300 stays silent because it is below the earlier
    // 500, and 700 passes that mark.
    EXPECT_EQ(progress, (std::vector<std::int64_t>{500, 0, 700}));
    EXPECT_TRUE(errors.empty()) << "a retry is no error of the task";
    EXPECT_FALSE(Ended());
}

TEST_F(ZipDownloadTaskTest, EachEndOfTheDownloaderOrThePipelineGivesItsOutcome) {
    struct Case {
        const char* name;
        void (*end)(ZipDownloadTask&, std::stop_source&);
        bool success;
        std::vector<ZipErrorCode> errors;
        bool hasFile;
    };
    // Success does not imply a file: a cancelled downloader reports an error, yet completes as a
    // success with no file. A cancelled pipeline fails without reporting an error.
    const Case cases[] = {
        {"downloader gives up", [](ZipDownloadTask& t, std::stop_source&) { t.OnDownloadVoError(t.Request(), "gone", true); }, false,
         {ZipErrorCode::MissionPerDownloadVoError}, false},
        {"downloader cancelled", [](ZipDownloadTask& t, std::stop_source&) { t.OnDownloadVoCompleted(t.Request(), true); }, true,
         {ZipErrorCode::MissionPerDownloadCanceled}, false},
        {"pipeline cancelled", [](ZipDownloadTask&, std::stop_source& s) { s.request_stop(); }, false, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::stop_source source;
        ZipDownloadTask one(Package(), "http://127.0.0.1:1/cdn/subZip", "/nonexistent/ZipGameRes", 9, source.get_token());
        std::vector<ZipErrorCode> heard;
        std::optional<bool> success;
        // Starts as true, while each case expects false, so a completion that never comes is
        // noticed.
        bool hasFile = true;
        one.OnError.Subscribe([&](Qolibs::IMissionTask&, ZipErrorCode code, const std::string&) { heard.push_back(code); });
        one.OnCompletion.Subscribe([&](Qolibs::IMissionTask&, bool ok, const Qolibs::MissionResult& result) {
            const auto* record = std::get_if<std::shared_ptr<Qolibs::ZipUnzipResult>>(&result);
            hasFile = record && *record && (*record)->needUnzippFile.has_value();
            success = ok;
        });
        auto ended = std::async(std::launch::async, [&] { return one.ExecuteAsync(); });
        // Ending the download only after the first check makes sure that the case acts on a task
        // already waiting, not on one still starting.
        EXPECT_TRUE(qotest::WaitFor([&] { return one.StallChecks() > 0; })) << "the task is watching its download";
        c.end(one, source);
        // This wait runs on real time, so the virtual clock standing still does not hold it up.
        ASSERT_EQ(ended.wait_for(std::chrono::seconds(5)), std::future_status::ready);
        EXPECT_EQ(ended.get(), c.success);
        EXPECT_EQ(success, c.success);
        EXPECT_EQ(heard, c.errors);
        EXPECT_EQ(hasFile, c.hasFile);
    }
}

}  // namespace
