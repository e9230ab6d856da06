// The pipeline with its real unzip and validation stages over real packages: what passes lands in
// the live folder byte for byte, a package with one bad file leaves the live folder as it was, and
// staging left by an interrupted run is cleared.
#include <gtest/gtest.h>

#include <mutex>

#include "../../core/WaitFor.h"
#include "FakeMissionTask.h"
#include "StageFolders.h"
#include "resources/zip/ZipMissionManager.h"
#include "resources/zip/ZipStages.h"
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

}  // namespace
