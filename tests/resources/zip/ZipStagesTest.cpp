// The pipeline with its real unzip and validation stages over real packages: what passes lands in
// the live folder byte for byte, a package with one bad file leaves the live folder as it was,
// staging left by an interrupted run is cleared, and a package whose every extraction attempt
// fails on a full disk fails whatever an earlier attempt left staged.
#include <gtest/gtest.h>

#include <functional>
#include <mutex>

#include "../../core/LogCapture.h"
#include "../../core/WaitFor.h"
#include "FakeMissionTask.h"
#include "FileSizeLimit.h"
#include "StageFolders.h"
#include "engine/runtime/Clock.h"
#include "resources/zip/ZipMissionManager.h"
#include "resources/zip/ZipStages.h"
#include "resources/zip/ZipUnzipTask.h"
#include "support/ZipArchive.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Qolibs::ZipErrorCode;
using qotest::StageFolders;

// A download stage that finds its package already in place.
std::shared_ptr<Qolibs::IMissionTask> Downloaded(const std::string& path, const std::string& zipName,
                                                 qotest::StageProbe& probe, std::stop_token token) {
    auto result = std::make_shared<Qolibs::ZipUnzipResult>();
    result->needUnzippFile = path;
    result->zipName = zipName;
    result->zipSize = static_cast<std::int64_t>(fs::file_size(path));
    return std::make_shared<qotest::FakeMissionTask>(Qolibs::ZipMissionTaskType::Download, qotest::StagePlan{}, result,
                                                     probe, std::move(token));
}

TEST(ZipStagesTest, ValidatedPackagesLandByteForByteAndAFailedOneChangesNothing) {
    StageFolders folders;
    auto list = std::make_shared<Qolibs::ZipFileList>();
    std::map<std::string, std::string> expected;  // live folder after the run
    std::vector<std::pair<std::string, std::string>> packages;  // path, name
    for (int p = 0; p < 6; ++p) {
        const std::string zipName = "brisel.vornek." + std::to_string(p) + ".zip";
        std::vector<std::pair<std::string, std::string>> entries;
        for (int f = 0; f < 5; ++f) {
            const std::string rel = "pkg" + std::to_string(p) + "/file" + std::to_string(f) + ".bytes";
            const std::string bytes = std::string(100 + f, static_cast<char>('a' + p)) + rel;
            entries.emplace_back("/" + rel, bytes);
            (*list)[rel] = StageFolders::Record(rel, bytes, f == 0);
            expected[rel] = bytes;
        }
        const std::string path = folders.dir.File("ZipGameRes/" + zipName);
        qotest::WriteArchive(path, entries);
        packages.emplace_back(path, zipName);
    }
    // Package 3 carries a core file whose bytes are not what the list says.
    (*list)["pkg3/file0.bytes"].FileMd5 = std::string(32, '0');
    for (int f = 0; f < 5; ++f) {
        const std::string rel = "pkg3/file" + std::to_string(f) + ".bytes";
        StageFolders::Write(folders.Live(rel), "old " + rel);
        expected[rel] = "old " + rel;
    }
    // What an interrupted run left staged.
    StageFolders::Write(folders.Staged("stale.zip", "x.bytes"), "stale");
    folders.staging.RemoveStale();
    EXPECT_FALSE(fs::exists(folders.staging.Folder("stale.zip")));

    qotest::StageProbe probe;
    Qolibs::ZipMissionManager manager(6, 20, 30, 5, Qolibs::MakeZipStages(folders.staging, list));
    std::mutex mutex;
    std::vector<std::string> validated;
    std::vector<ZipErrorCode> errors;
    std::atomic<int> completions = 0;
    manager.OnZipValidSucceed().Subscribe([&](const std::shared_ptr<Qolibs::ZipValidationData>& data) {
        std::lock_guard lock(mutex);
        validated.push_back(data->zipName);
        for (const auto& [rel, record] : data->filesToValidate) {
            EXPECT_EQ(qotest::TempDir::Read(folders.Live(rel)), expected.at(rel)) << "in place before it is reported";
        }
    });
    manager.OnMissionError().Subscribe([&](ZipErrorCode code, const std::string&) {
        std::lock_guard lock(mutex);
        errors.push_back(code);
    });
    manager.OnAllTasksCompleted().Subscribe([&](std::int64_t, std::int64_t) { ++completions; });
    std::vector<std::shared_ptr<Qolibs::IMissionTask>> tasks;
    for (const auto& [path, zipName] : packages)
        tasks.push_back(Downloaded(path, zipName, probe, manager.TaskMonitorCancellationTokenSource().get_token()));
    manager.AddDownloadTasks(tasks);
    ASSERT_TRUE(qotest::WaitFor([&] { return completions > 0; }, 30s));

    EXPECT_EQ(manager.SuccessedTaskCount(), 5);
    EXPECT_FALSE(manager.AllCoreResDownloaded()) << "one core package failed";
    EXPECT_EQ(errors, std::vector<ZipErrorCode>{ZipErrorCode::MD5NotMatch});
    std::sort(validated.begin(), validated.end());
    EXPECT_EQ(validated.size(), 5u);
    EXPECT_EQ(std::count(validated.begin(), validated.end(), "brisel.vornek.3.zip"), 0);
    std::map<std::string, std::string> live;
    for (const auto& entry : fs::recursive_directory_iterator(folders.dir.File("GameRes"))) {
        if (!entry.is_regular_file()) continue;
        live[fs::relative(entry.path(), folders.dir.File("GameRes")).string()] = qotest::TempDir::Read(entry.path());
    }
    EXPECT_EQ(live, expected);
    EXPECT_FALSE(fs::exists(folders.dir.File("ZipGameRes/unzipping/brisel.vornek.3.zip")));
    for (const auto& [path, zipName] : packages) EXPECT_TRUE(fs::exists(path)) << "the package file stays";
}

// A full disk under the unzip stage. Virtual time moves on in small steps, at most kTimeBudget
// seconds from one failed attempt to the next, so the extraction's own 50 s time-out is never
// reached however slowly the machine runs: a package fails by its attempts, never by the clock.
// A step is far shorter than the second between two attempts, so what a test changes when it
// hears of a failed attempt is in place before the next one starts.
class ZipStagesFullDiskTest : public ::testing::Test {
protected:
    static constexpr double kStep = 0.05;
    static constexpr double kTimeBudget = 16.0;
    static constexpr const char* kAttemptFailed = "解压失败： ";  // one line per failed attempt
    static constexpr const char* kZipName = "brisel.vornek.0.zip";

    struct RunOutcome {
        std::vector<std::string> validated;
        std::vector<ZipErrorCode> errors;
        int failedAttempts = 0;
        int succeeded = 0;
        bool coreDone = false;
    };

    void SetUp() override {
        engine::MonotonicClock::UseVirtual(true);
        (*list)["pkg/small.bytes"] = StageFolders::Record("pkg/small.bytes", kSmall, true);
        (*list)["pkg/big.bytes"] = StageFolders::Record("pkg/big.bytes", kBig, false);
        qotest::WriteArchive(package, {{"/pkg/small.bytes", kSmall}, {"/pkg/big.bytes", kBig}});
    }
    void TearDown() override { engine::MonotonicClock::UseVirtual(false); }

    // One run of the pipeline over the package; `onStep` hears the count of failed attempts so
    // far before each step of time.
    RunOutcome Run(const std::function<void(int)>& onStep = [](int) {}) {
        qotest::LogCapture logs;
        qotest::StageProbe probe;
        RunOutcome outcome;
        std::mutex mutex;
        std::atomic<int> completions = 0;
        {
            Qolibs::ZipMissionManager manager(1, 1, 1, 1, Qolibs::MakeZipStages(folders.staging, list));
            manager.OnZipValidSucceed().Subscribe([&](const std::shared_ptr<Qolibs::ZipValidationData>& data) {
                std::lock_guard lock(mutex);
                outcome.validated.push_back(data->zipName);
            });
            manager.OnMissionError().Subscribe([&](ZipErrorCode code, const std::string&) {
                std::lock_guard lock(mutex);
                outcome.errors.push_back(code);
            });
            manager.OnAllTasksCompleted().Subscribe([&](std::int64_t, std::int64_t) { ++completions; });
            manager.AddDownloadTasks(
                {Downloaded(package, kZipName, probe, manager.TaskMonitorCancellationTokenSource().get_token())});
            int seen = 0;
            double passed = 0;  // since the last failed attempt
            const bool ended = qotest::WaitFor(
                [&] {
                    const int failed = logs.Count(engine::LogType::Log, kAttemptFailed);
                    if (failed != seen) {
                        seen = failed;
                        passed = 0;
                    }
                    onStep(failed);
                    if (passed < kTimeBudget) {
                        engine::MonotonicClock::Advance(kStep);
                        passed += kStep;
                    }
                    return completions > 0;
                },
                30s);
            EXPECT_TRUE(ended) << "the run ends";
            outcome.succeeded = manager.SuccessedTaskCount();
            outcome.coreDone = manager.AllCoreResDownloaded();
        }
        outcome.failedAttempts = logs.Count(engine::LogType::Log, kAttemptFailed);
        return outcome;
    }

    std::string Live(const std::string& rel) const { return qotest::TempDir::Read(folders.Live(rel)); }

    const std::string kSmall = std::string(64, 's');
    const std::string kBig = std::string(64 * 1024, 'b');
    StageFolders folders;
    std::shared_ptr<Qolibs::ZipFileList> list = std::make_shared<Qolibs::ZipFileList>();
    const std::string package = folders.dir.File(std::string("ZipGameRes/") + kZipName);
};

TEST_F(ZipStagesFullDiskTest, EveryAttemptFailedFailsThePackageAndTheNextRunInstallsItWhole) {
    const struct {
        const char* name;
        std::size_t room;     // how far a file may grow until the first attempt has failed
        bool stagedBefore;    // an earlier run left the whole package staged
    } cases[] = {
        // The first attempt writes the small file and fails on the big one; the later attempts
        // fail on the small one, whose copy from the first attempt lies staged.
        {"the disk fills during the first attempt", 4096, false},
        {"an earlier run left the package staged, and the disk is full", 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& [rel, record] : *list) StageFolders::Write(folders.Live(rel), "old " + rel);
        if (c.stagedBefore) {
            StageFolders::Write(folders.Staged(kZipName, "pkg/small.bytes"), kSmall);
            StageFolders::Write(folders.Staged(kZipName, "pkg/big.bytes"), kBig);
        }
        RunOutcome failed;
        {
            qotest::FileSizeLimit disk;
            disk.Set(c.room);
            failed = Run([&disk](int failedAttempts) {
                if (failedAttempts > 0) disk.Set(0);
            });
        }
        EXPECT_EQ(failed.failedAttempts, Qolibs::ZipUnzipTask::RETRY_LIMIT);
        EXPECT_EQ(failed.errors, std::vector<ZipErrorCode>{ZipErrorCode::UnzipFailed});
        EXPECT_TRUE(failed.validated.empty()) << "a package whose every attempt failed is never reported validated";
        EXPECT_EQ(failed.succeeded, 0);
        EXPECT_FALSE(failed.coreDone);
        EXPECT_EQ(Live("pkg/small.bytes"), "old pkg/small.bytes") << "nothing of the failed package is installed";
        EXPECT_EQ(Live("pkg/big.bytes"), "old pkg/big.bytes");
        EXPECT_FALSE(fs::exists(folders.staging.Folder(kZipName))) << "nothing staged is left for a later run";

        const RunOutcome next = Run();
        EXPECT_EQ(next.failedAttempts, 0);
        EXPECT_TRUE(next.errors.empty());
        EXPECT_EQ(next.validated, std::vector<std::string>{kZipName});
        EXPECT_TRUE(next.coreDone);
        EXPECT_EQ(Live("pkg/small.bytes"), kSmall) << "the next run installs the package whole";
        EXPECT_EQ(Live("pkg/big.bytes"), kBig);
        EXPECT_FALSE(fs::exists(folders.staging.Folder(kZipName)));
    }
}

}  // namespace
