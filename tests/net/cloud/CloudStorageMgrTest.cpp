/*
 * Runs the cloud storage manager against a client that keeps its objects in a temporary folder,
 * and checks the filter that thins out progress reports. The fixture installs a factory, and Init
 * then uses it to build that client. Transfers run in the background but deliver their callbacks
 * and completion through the main thread's queue, so a test has to pump that queue, which Await
 * does. Calls refused up front finish at once and need no pumping. Failures surface as logged
 * warnings, which the tests compare word for word. The manager is a singleton and outlives each
 * test.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "core/TempDir.h"
#include "engine/runtime/MainThread.h"
#include "engine/support/LogRecorder.h"
#include "net/cloud/CloudStorageMgr.h"
#include "net/cloud/LocalStorageClient.h"
#include "net/cloud/TransferProgress.h"

namespace {

namespace fs = std::filesystem;
using Qolibs::CloudStorageMgr;
using Qolibs::LocalStorageClient;
using Texts = std::vector<std::string>;

class CloudStorageMgrTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Has to be in place before Init, which calls it. The lambda captures this fixture, so
        // each SetUp replaces the one left by the test before.
        CloudStorageMgr::SetClientFactory(
            [this](const Qolibs::StorageClientConfig& config, const Qolibs::StorageCredentials& credentials) {
                // The set names the keys whose transfers the client makes fail on purpose.
                auto client = std::make_unique<LocalStorageClient>(dir.File("root"), config, credentials,
                                                                   std::set<std::string>{"bad.bin", "worse.bin"});
                // Ownership passes to the caller; `made` is only a view for reading back what the
                // client was given.
                made = client.get();
                return client;
            });
        fs::create_directories(dir.File("root"));
    }
    void TearDown() override {
        // The transfers end first, and then the calls they queued are run, so that these are not
        // left over for a later test.
        CloudStorageMgr::WaitForTransfers();
        engine::MainThread::RunPending();
    }
    void Init() { mgr.Init("1250000000", "ap-guangzhou", "bucket-1250000000", "AKIDid", "secret-key", false); }
    // Runs the main thread's queue until the task is done.
    void Await(const Qolibs::StorageTask& task) {
        // Pumping is required, not just waiting: the task completes on this thread. The loop gives
        // up after 5000 rounds of at least 1 ms, so a stuck transfer fails the test instead of
        // hanging it.
        for (int i = 0; i < 5000 && !task.isDone(); ++i) {
            engine::MainThread::RunPending();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(task.isDone());
    }
    Texts Warnings(const engine::testing::LogRecorder& log) { return log.Texts(engine::LogType::Warning); }

    qotest::TempDir dir;
    CloudStorageMgr& mgr = CloudStorageMgr::Instance();
    LocalStorageClient* made = nullptr;
};

// Percentages are whole numbers rounded down, so 1 of 3 gives 33 and 2 of 3 gives 66. A leading 0
// is not passed on, nor is anything for a total of 0. The 6 GiB case needs 64-bit counts: 3 GiB of
// it is 50.
TEST(TransferProgressTest, OnlyChangedWholePercentagesPassOn) {
    const struct {
        const char* name;
        std::vector<std::pair<std::uint64_t, std::uint64_t>> reports;
        std::vector<std::int64_t> passed;
    } cases[] = {
        {"repeats", {{0, 100}, {0, 100}, {50, 100}, {50, 100}, {100, 100}}, {50, 100}},
        {"a total of 0", {{0, 0}, {0, 0}}, {}},
        {"beyond 4 GiB", {{0, 6ULL << 30}, {3ULL << 30, 6ULL << 30}, {6ULL << 30, 6ULL << 30}}, {50, 100}},
        {"integer division", {{1, 3}, {2, 3}, {3, 3}}, {33, 66, 100}},
    };
    for (const auto& c : cases) {
        // The filter remembers the last percentage it passed on, so every case needs its own.
        Qolibs::TransferProgress filter;
        std::vector<std::int64_t> passed;
        for (const auto& [done, total] : c.reports) {
            if (const auto p = filter.Next(done, total)) passed.push_back(*p);
        }
        EXPECT_EQ(passed, c.passed) << c.name;
    }
}

TEST_F(CloudStorageMgrTest, InitGivesTheClientItsConfigurationAndCredentials) {
    mgr.Init("1250000000", "ap-guangzhou", "b-1", "id", "key", true);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->config().connectionTimeoutMs, 60000);
    EXPECT_EQ(made->config().readWriteTimeoutMs, 40000);
    EXPECT_TRUE(made->config().https);
    EXPECT_EQ(made->config().appId, "1250000000");
    EXPECT_EQ(made->config().region, "ap-guangzhou");
    EXPECT_TRUE(made->config().debugLog);
    EXPECT_EQ(made->credentials().secretId, "id");
    EXPECT_EQ(made->credentials().secretKey, "key");
    EXPECT_EQ(made->credentials().keyDurationSeconds, 600);
    EXPECT_TRUE(mgr.IsInitFinish());
    // Initialising again with an empty secret key takes the finished state back.
    mgr.Init("1250000000", "ap-guangzhou", "b-1", "id", "", false);
    EXPECT_FALSE(mgr.IsInitFinish());
}

TEST_F(CloudStorageMgrTest, BucketsAndObjectsAreMadeListedAndDeleted) {
    Init();
    engine::testing::LogRecorder log;
    mgr.PutBucket();
    mgr.PutBucket();
    // Creating the bucket a second time is only a warning, and the list below still holds it once.
    EXPECT_EQ(Warnings(log), Texts{"App Warn ==> Bucket Already exists."});
    EXPECT_EQ(mgr.GetBucketList(), Texts{"bucket-1250000000"});
    // 200003 bytes with a distinct tail, so a copy that is cut short or loses its end does not
    // compare equal.
    const std::string local = dir.Write("in.bin", std::string(200000, '\x5a') + "end");
    auto put = mgr.PutObject("a/b.bin", local);
    Await(*put);
    EXPECT_EQ(put->Result(), "a/b.bin");
    EXPECT_EQ(mgr.GetObjectList(), Texts{"a/b.bin"});
    // The test never creates the "out" folder; the download does. A finished download has no
    // result value, whereas an upload answers with its key.
    auto get = mgr.GetObject("a/b.bin", dir.File("out"), "copy.bin");
    Await(*get);
    EXPECT_EQ(get->Result(), std::nullopt);
    std::ifstream in(dir.File("out/copy.bin"), std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), {}), std::string(200000, '\x5a') + "end");
    mgr.DeleteBucket();
    EXPECT_EQ(Warnings(log).back(), "App Warn ==> Cloud storage service failure: BucketNotEmpty: bucket-1250000000");
    mgr.DeleteObject("a/b.bin");
    EXPECT_EQ(mgr.GetObjectList(), Texts{});
    mgr.DeleteObject("a/b.bin");
    EXPECT_EQ(Warnings(log).back(), "App Warn ==> Cloud storage service failure: NoSuchKey: a/b.bin");
    mgr.DeleteBucket();
    EXPECT_EQ(mgr.GetBucketList(), Texts{});
    // An existing but empty bucket lists as an empty vector, a deleted one as nullopt.
    EXPECT_EQ(mgr.GetObjectList(), std::nullopt);
}

TEST_F(CloudStorageMgrTest, ProgressAndResultArriveOnTheMainThreadInOrderAndTheTaskAfterwards) {
    Init();
    mgr.PutBucket();
    // Four chunks make the reports predictable: 25, 50, 75 and 100 percent, one after each chunk.
    const std::string local = dir.Write("big.bin", std::string(4 * LocalStorageClient::kChunkBytes, 'x'));
    const auto mainThread = std::this_thread::get_id();
    std::vector<std::string> calls;
    // Declared ahead of the call because the result callback reads it. That callback runs only
    // once Await pumps the queue, and by then the assignment is done.
    std::shared_ptr<Qolibs::StorageTask> put;
    put = mgr.PutObject(
        "big.bin", local,
        [&](std::int64_t p) {
            EXPECT_EQ(std::this_thread::get_id(), mainThread);
            calls.push_back(std::to_string(p));
        },
        [&](bool ok) {
            EXPECT_EQ(std::this_thread::get_id(), mainThread);
            EXPECT_FALSE(put->isDone()) << "the task completes after its result call";
            calls.push_back(ok ? "true" : "false");
        });
    // Holds however fast the transfer is, since completion waits for the main thread's queue and
    // nothing has pumped it yet.
    EXPECT_FALSE(put->isDone());
    Await(*put);
    EXPECT_EQ(calls, (Texts{"25", "50", "75", "100", "true"}));

    calls.clear();
    auto failed = mgr.PutObject(
        "bad.bin", local, [&](std::int64_t p) { calls.push_back(std::to_string(p)); },
        [&](bool ok) { calls.push_back(ok ? "true" : "false"); });
    Await(*failed);
    // An injected failure reports no progress, only the one false result, and the task still
    // answers with its key.
    EXPECT_EQ(calls, Texts{"false"});
    EXPECT_EQ(failed->Result(), "bad.bin");
}

TEST_F(CloudStorageMgrTest, BeforeInitEveryOperationSaysSoAndPutObjectStillAnswers) {
    // ctest runs each test in a process of its own, where the wrapper was never initialised.
    if (mgr.IsInitFinish()) GTEST_SKIP() << "the wrapper was initialised by an earlier test of this process";
    engine::testing::LogRecorder log;
    mgr.PutBucket();
    EXPECT_EQ(mgr.GetBucketList(), std::nullopt);
    mgr.DeleteBucket();
    EXPECT_EQ(mgr.GetObjectList(), std::nullopt);
    mgr.DeleteObject("k");
    mgr.UploadDirectory(dir.File("root"));
    std::vector<bool> answers;
    auto put = mgr.PutObject("k", dir.Write("k.bin", "k"), {}, [&](bool ok) { answers.push_back(ok); });
    auto get = mgr.GetObject("k", dir.File("out"), "k.bin", {}, [&](bool ok) { answers.push_back(ok); });
    // One warning for each of the eight calls above. Both transfer callbacks have already answered
    // false without any pumping, and both tasks are done.
    EXPECT_EQ(Warnings(log), Texts(8, "App Warn ==> 云桶未初始化"));
    EXPECT_EQ(answers, (std::vector<bool>{false, false}));
    EXPECT_TRUE(put->isDone());
    EXPECT_EQ(put->Result(), "k");
    EXPECT_TRUE(get->isDone());
    EXPECT_EQ(get->Result(), std::nullopt);
}

TEST_F(CloudStorageMgrTest, RefusedKeysAndMissingFilesFailBeforeTheTransfer) {
    Init();
    mgr.PutBucket();
    engine::testing::LogRecorder log;
    bool answered = true;
    const std::string local = dir.Write("x.bin", "x");
    // Each key climbs above the storage root; the last does so only after first stepping into a
    // folder.
    for (const std::string key : {"../escape.bin", "/../../etc/passwd", "a/../../b"}) {
        auto task = mgr.PutObject(key, local, {}, [&](bool ok) { answered = ok; });
        EXPECT_TRUE(task->isDone()) << key;
        EXPECT_FALSE(answered) << key;
        // rfind with position 0 matches only at the start, so this is a prefix check that leaves
        // the rest of the warning open.
        EXPECT_EQ(Warnings(log).back().rfind("App Warn ==> Cloud storage client failure: object key '" + key, 0), 0u)
            << Warnings(log).back();
    }
    // The first key would have landed here, next to the "root" folder.
    EXPECT_FALSE(fs::exists(dir.File("escape.bin")));
    auto missing = mgr.PutObject("m.bin", dir.File("none.bin"));
    EXPECT_TRUE(missing->isDone());
    EXPECT_EQ(Warnings(log).back(),
              "App Warn ==> Cloud storage client failure: local file not found: " + dir.File("none.bin"));
}

// Of the four files, three lie at the top level and are enqueued, two of those fail by injection,
// and only one.txt is stored. One failing upload stops neither the others nor the closing message.
TEST_F(CloudStorageMgrTest, UploadDirectoryTakesTheTopLevelAndListsInjectedFailures) {
    Init();
    mgr.PutBucket();
    fs::create_directories(dir.File("up/sub"));
    dir.Write("up/one.txt", "1");
    dir.Write("up/bad.bin", "2");
    dir.Write("up/worse.bin", "3");
    dir.Write("up/sub/deep.txt", "4");
    engine::testing::LogRecorder log;
    mgr.UploadDirectory(dir.File("up"));
    EXPECT_EQ(mgr.GetObjectList(), Texts{"one.txt"});
    Texts enqueued;
    for (const auto& line : log.Texts(engine::LogType::Log)) {
        if (line.find("Enqueue Upload: ") != std::string::npos) enqueued.push_back(line);
    }
    EXPECT_EQ(enqueued.size(), 3u) << "the sub-folder is not walked";
    const Texts logs = log.Texts(engine::LogType::Log);
    EXPECT_NE(std::find(logs.begin(), logs.end(), "App Info ==> Upload Directory Complete"), logs.end());
    const Texts warnings = Warnings(log);
    // One heading plus one warning for each of the two failed files.
    ASSERT_EQ(warnings.size(), 3u);
    EXPECT_EQ(warnings[0], "App Warn ==> These failures were raised while waiting for all uploads:");
    const std::string dashes = "\n" + std::string(49, '-') + "\n";
    // The failures are searched for rather than indexed, so the test does not depend on which
    // upload failed first.
    for (const char* key : {"bad.bin", "worse.bin"}) {
        const std::string line = "App Warn ==> " + dashes + "InternalError: injected failure of " + std::string(key);
        EXPECT_NE(std::find(warnings.begin(), warnings.end(), line), warnings.end()) << key;
    }

    engine::testing::LogRecorder empty;
    fs::create_directories(dir.File("empty"));
    mgr.UploadDirectory(dir.File("empty"));
    EXPECT_EQ(empty.AllTexts(), Texts{"App Info ==> Upload Directory Complete"});
    // A folder that does not exist throws to the caller instead of being logged as a warning.
    EXPECT_THROW(mgr.UploadDirectory(dir.File("missing")), fs::filesystem_error);
}

}  // namespace
