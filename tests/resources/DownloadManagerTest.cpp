// The downloader's worker pool, retries, reports and stops against a loopback HTTP server.
#include <gtest/gtest.h>

#include <atomic>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "../core/LogCapture.h"
#include "../core/TempDir.h"
#include "../core/WaitFor.h"
#include "engine/net/NetworkInterfaces.h"
#include "engine/runtime/Clock.h"
#include "resources/download/DownloadManager.h"
#include "support/HttpTestServer.h"

namespace {

namespace fs = std::filesystem;
using Qolibs::DownloadManager;
using Qolibs::DownloadVo;
using Qolibs::DownloadVoPtr;
using engine::NetworkReachability;
using engine::NetworkInterfaces;

struct Report {
    std::string tip;
    bool isOutRetryCount;
    bool operator==(const Report&) const = default;
};

class DownloadManagerTest : public ::testing::Test {
protected:
    void TearDown() override {
        server.Release();
        Manager()->StopDownload(-1);
        EXPECT_TRUE(Settled());
        Manager()->StopDownloadExit();
        Manager()->MAX_THREAD_COUNT = 20;
        NetworkInterfaces::OverrideReachability(std::nullopt);
        engine::MonotonicClock::UseVirtual(false);
    }

    static DownloadManager* Manager() { return DownloadManager::Instance(); }

    // A request for `path` of `size` bytes; its callbacks count into this fixture.
    DownloadVoPtr Request(const std::string& path, std::int64_t size, int module = 0, int flowTag = 0) {
        auto vo = std::make_shared<DownloadVo>();
        vo->Name = "file" + std::to_string(++made);
        vo->DownUrl = server.Url(path);
        vo->SavePath = dir.File(vo->Name);
        vo->TempSavePath = vo->SavePath + ".temp";
        vo->TotalSize = size;
        vo->ModuleType = module;
        vo->FlowTag = flowTag;
        vo->CompleteFun = [this](DownloadVo& done, bool) { completed.push_back(done.Name); };
        vo->ErrorFun = [this](DownloadVo&, const std::string& tip, bool isFinal) { reports.push_back({tip, isFinal}); };
        return vo;
    }

    // Ticks until every worker has ended, then once more to deliver what they left.
    bool Settled() {
        const bool ended = qotest::WaitFor([] {
            Manager()->Tick(0);
            return Manager()->GetRunThreadCount() == 0;
        });
        Manager()->Tick(0);
        return ended;
    }

    qotest::LogCapture logs;
    qotest::HttpTestServer server;
    qotest::TempDir dir;
    std::vector<std::string> completed;
    std::vector<Report> reports;
    int made = 0;
};

TEST_F(DownloadManagerTest, ThirtyRequestsRunOnTwentyWorkersAndTheRestWaitTheirTurn) {
    for (int i = 0; i < 30; ++i) Manager()->DownloadAsync(Request("/hold/3000", 3000), 0, 0);
    EXPECT_EQ(Manager()->GetRunThreadCount(), 20);
    ASSERT_TRUE(qotest::WaitFor([&] { return server.Held() == 20; }));
    // Every worker is held, so only the tick could start another: give it its chances.
    for (int i = 0; i < 5; ++i) Manager()->Tick(0);
    EXPECT_EQ(Manager()->GetRunThreadCount(), 20) << "the ten others wait for a worker";
    EXPECT_EQ(server.Held(), 20) << "the ten others wait for a worker";
    server.Release();
    ASSERT_TRUE(Settled());
    EXPECT_EQ(completed.size(), 30u);
    EXPECT_EQ(server.MostHeldAtOnce(), 20);
    EXPECT_EQ(server.Requests("/hold/3000"), 30);
    EXPECT_EQ(fs::file_size(dir.File("file30")), 3000u);
}

TEST_F(DownloadManagerTest, AJobThatAlwaysFailsMakesFiveAttemptsAndThreeReportsWithTheirOwnFlags) {
    Manager()->DownloadAsync(Request("/404", 10), 0, 0);
    // Nothing is delivered until all five attempts have ended: each report keeps the flag it
    // was queued with, so the first two still say that a retry follows.
    ASSERT_TRUE(qotest::WaitFor([&] { return Manager()->GetRunThreadCount() == 0; }));
    Manager()->Tick(0);
    const std::string tip = "DownloadFileVo：下载过程出错：";
    EXPECT_EQ(reports, (std::vector<Report>{{tip, false}, {tip, false}, {tip, true}}));
    EXPECT_EQ(server.Requests("/404"), 5);
    EXPECT_TRUE(completed.empty());
    EXPECT_FALSE(fs::exists(dir.File("file1")));
    EXPECT_FALSE(fs::exists(dir.File("file1.temp")));
}

TEST_F(DownloadManagerTest, WhileTheNetworkIsUnreachableOnlyDownloadAsyncStartsWorkers) {
    NetworkInterfaces::OverrideReachability(NetworkReachability::NotReachable);
    Manager()->MAX_THREAD_COUNT = 1;
    Manager()->DownloadAsync(Request("/hold/100", 100), 0, 0);
    Manager()->DownloadAsync(Request("/hold/100", 100), 0, 0);
    Manager()->DownloadAsync(Request("/hold/100", 100), 0, 0);
    EXPECT_EQ(Manager()->GetRunThreadCount(), 1);
    Manager()->MAX_THREAD_COUNT = 3;
    for (int i = 0; i < 5; ++i) Manager()->Tick(0);
    EXPECT_EQ(Manager()->GetRunThreadCount(), 1) << "the tick starts no worker";
    Manager()->DownloadAsync(Request("/hold/100", 100), 0, 0);
    EXPECT_EQ(Manager()->GetRunThreadCount(), 2) << "DownloadAsync does not ask the network";
    NetworkInterfaces::OverrideReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
    Manager()->Tick(0);
    Manager()->Tick(0);
    EXPECT_EQ(Manager()->GetRunThreadCount(), 3) << "one new worker per tick, up to the limit";
}

TEST_F(DownloadManagerTest, AFlowsOwnStopCancelsOnlyThatFlowsJobs) {
    constexpr int looseFiles = 1;
    constexpr int zips = 2;
    Manager()->DownloadAsync(Request("/hold/200", 200, 0, looseFiles), 0, 0);
    Manager()->DownloadAsync(Request("/hold/200", 200, 0, looseFiles), 0, 0);
    Manager()->DownloadAsync(Request("/hold/300", 300, 0, zips), 0, 0);
    ASSERT_TRUE(qotest::WaitFor([&] { return server.Held() == 3; }));

    EXPECT_FALSE(Manager()->StopDownload(-1, looseFiles)) << "its jobs are still running";
    ASSERT_TRUE(qotest::WaitFor([&] { return Manager()->GetRunThreadCount() == 1; }));
    EXPECT_TRUE(Manager()->StopDownload(-1, looseFiles)) << "none of its jobs runs any more";

    server.Release();
    ASSERT_TRUE(Settled());
    EXPECT_EQ(completed, std::vector<std::string>{"file3"}) << "the other flow's job went on";
    EXPECT_TRUE(reports.empty());

    // The scripts' stop acts on every flow.
    server.HoldAgain();
    Manager()->DownloadAsync(Request("/hold/400", 400, 0, looseFiles), 0, 0);
    Manager()->DownloadAsync(Request("/hold/400", 400, 0, zips), 0, 0);
    ASSERT_TRUE(qotest::WaitFor([&] { return server.Held() == 2; }));
    EXPECT_FALSE(Manager()->StopDownload(-1));
    ASSERT_TRUE(Settled());
    EXPECT_EQ(completed, std::vector<std::string>{"file3"});
}

TEST_F(DownloadManagerTest, AModuleStopAlsoDropsThatModulesQueuedJobs) {
    Manager()->MAX_THREAD_COUNT = 1;
    Manager()->DownloadAsync(Request("/hold/500", 500, 7), 0, 0);
    Manager()->DownloadAsync(Request("/ok/11", 11, 7), 0, 0);
    Manager()->DownloadAsync(Request("/ok/12", 12, 8), 0, 0);
    ASSERT_TRUE(qotest::WaitFor([&] { return server.Held() == 1; }));
    EXPECT_TRUE(Manager()->StopDownload(7));
    ASSERT_TRUE(Settled());
    EXPECT_EQ(completed, std::vector<std::string>{"file3"});
    EXPECT_EQ(server.Requests("/ok/11"), 0);
    EXPECT_TRUE(reports.empty());
}

TEST_F(DownloadManagerTest, TheStallCheckCountsMonotonicTimeNotFrameTime) {
    engine::MonotonicClock::UseVirtual(true);
    DownloadVoPtr held = Request("/hold/600", 600);
    std::atomic<std::int64_t> received{0};
    held->ProgressFun = [&](DownloadVo&, std::int64_t current, std::int64_t) { received = current; };
    Manager()->DownloadAsync(held, 0, 0);
    // The stall check must start from the held position: the one byte sent before the hold.
    ASSERT_TRUE(qotest::WaitFor([&] {
        Manager()->Tick(0);
        return server.Held() == 1 && received == 1;
    }));
    // A fixed-step run hands out frame time far faster than real time passes: no restart. The
    // check looks on its first frame only; a look that finds the position unmoved restarts.
    const int looks = Manager()->StallChecks();
    for (int frame = 0; frame < 3000; ++frame) Manager()->UpdateException(1.0f / 60);
    engine::MonotonicClock::Advance(34.0);
    Manager()->UpdateException(1.0f / 60);
    EXPECT_EQ(Manager()->StallChecks(), looks + 1);
    EXPECT_EQ(server.Requests("/hold/600"), 1);

    engine::MonotonicClock::Advance(1.0);
    Manager()->UpdateException(1.0f / 60);
    EXPECT_EQ(Manager()->StallChecks(), looks + 2);
    ASSERT_TRUE(qotest::WaitFor([&] { return server.Requests("/hold/600") == 2; }));
    ASSERT_TRUE(qotest::WaitFor([&] {
        Manager()->Tick(0);
        return !reports.empty();
    }));
    EXPECT_EQ(reports, (std::vector<Report>{{"DownloadFileVo：下载过程重来：", false}}));
}

TEST_F(DownloadManagerTest, ACallbackThatThrowsIsLoggedAndTheRestOfTheBatchStillArrives) {
    DownloadVoPtr first = Request("/ok/20", 20);
    first->CompleteFun = [](DownloadVo&, bool) { throw std::runtime_error("script failed"); };
    Manager()->DownloadAsync(first, 0, 0);
    Manager()->DownloadAsync(Request("/ok/21", 21), 0, 0);
    ASSERT_TRUE(qotest::WaitFor([&] { return Manager()->GetRunThreadCount() == 0; }));
    Manager()->Tick(0);
    EXPECT_EQ(completed, std::vector<std::string>{"file2"});
    EXPECT_EQ(logs.Count(engine::LogType::Error, "script failed"), 1);
}

TEST_F(DownloadManagerTest, TheTotalLimitIsSharedByTheRegisteredWorkers) {
    Manager()->SetThreadLimitSpeed(200);
    EXPECT_EQ(Manager()->ThreadLimitSpeed(), 0) << "no worker: no share";
    Manager()->DownloadAsync(Request("/hold/700", 700), 0, 0);
    Manager()->DownloadAsync(Request("/hold/700", 700), 0, 0);
    EXPECT_EQ(Manager()->ThreadLimitSpeed(), 100);
    Manager()->SetThreadLimitSpeed(0);
}

TEST_F(DownloadManagerTest, NoProxyIsUsedWhateverTheEnvironmentNames) {
    setenv("http_proxy", "http://127.0.0.1:9", 1);
    setenv("ALL_PROXY", "http://127.0.0.1:9", 1);
    const bool fetched = Manager()->DownloadSync(Request("/ok/40", 40), 0);
    unsetenv("http_proxy");
    unsetenv("ALL_PROXY");
    EXPECT_TRUE(fetched);
    EXPECT_EQ(server.Requests("/ok/40"), 1);
}

TEST_F(DownloadManagerTest, DownloadSyncTriesThreeTimesAndCallsNoCallback) {
    DownloadVoPtr failing = Request("/404", 10);
    EXPECT_FALSE(Manager()->DownloadSync(failing, 0));
    EXPECT_EQ(server.Requests("/404"), 3);
    EXPECT_TRUE(Manager()->DownloadSync(Request("/ok/30", 30), 0));
    EXPECT_EQ(fs::file_size(dir.File("file2")), 30u);
    Manager()->Tick(0);
    EXPECT_TRUE(reports.empty());
    EXPECT_TRUE(completed.empty());
}

}  // namespace
