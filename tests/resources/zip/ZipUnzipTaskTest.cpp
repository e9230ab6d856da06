// The unzip stage: extraction into the package's staging folder, the mapping of extracted paths
// to list records, retries, the size-dependent time-out and cancellation.
#include <gtest/gtest.h>

#include <future>
#include <thread>

#include "../../core/LogCapture.h"
#include "../../core/WaitFor.h"
#include "StageFolders.h"
#include "engine/runtime/Clock.h"
#include "resources/zip/ZipUnzipTask.h"
#include "support/ZipArchive.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Qolibs::ZipErrorCode;
using Qolibs::ZipUnzipTask;

// Runs ZipUnzipTask on its own, without the manager, over archives written into a temporary
// folder. Package writes the archive, Task builds a task for the same name and attaches an
// Outcome, and the test then calls ExecuteAsync and compares its return value, the recorded
// outcome and the staging and live folders. The list is shared with the task by pointer, so tests
// fill it before the task runs. Tests that depend on time switch the process-wide clock to virtual
// time and move it by hand.
class ZipUnzipTaskTest : public ::testing::Test {
protected:
    // Also runs when a failed ASSERT leaves a test body early, so virtual time can't leak into the
    // next test.
    void TearDown() override { engine::MonotonicClock::UseVirtual(false); }

    using Outcome = qotest::StageOutcome;

    std::shared_ptr<ZipUnzipTask> Task(const std::string& zipName, Outcome& outcome) {
        auto input = std::make_shared<Qolibs::ZipUnzipResult>();
        input->needUnzippFile = folders.dir.File("ZipGameRes/" + zipName);
        input->zipName = zipName;
        // A fixed size, not the archive's real length: a test expects it back unchanged. Being
        // below one MiB, it also gives every task here the base time-out of 50 s.
        input->zipSize = 4321;
        auto task = std::make_shared<ZipUnzipTask>(input, cancel.get_token(), folders.staging, list);
        outcome.Listen(*task);
        return task;
    }

    std::string Package(const std::string& zipName, const std::vector<std::pair<std::string, std::string>>& entries) {
        const std::string path = folders.dir.File("ZipGameRes/" + zipName);
        qotest::WriteArchive(path, entries);
        return path;
    }

    // Runs the task on its own thread while virtual time moves on in steps of `step` seconds.
    static bool RunWhileTimePasses(ZipUnzipTask& task, double step, double& passed) {
        // ExecuteAsync returns only when the stage has ended, so it needs a thread of its own
        // while this one moves the clock.
        auto run = std::async(std::launch::async, [&task] { return task.ExecuteAsync(); });
        passed = 0;
        // Each step costs about 5 ms of real time: at a step of 0.25, three virtual seconds take
        // 12 rounds, roughly 60 ms.
        while (run.wait_for(5ms) != std::future_status::ready) {
            engine::MonotonicClock::Advance(step);
            passed += step;
        }
        // An exception thrown by the task on its thread comes out again here.
        return run.get();
    }

    qotest::LogCapture logs;
    qotest::StageFolders folders;
    std::shared_ptr<Qolibs::ZipFileList> list = std::make_shared<Qolibs::ZipFileList>();
    // A stop request can't be taken back, so a test with several cases assigns a fresh source
    // before it builds the next task.
    std::stop_source cancel;
};

TEST_F(ZipUnzipTaskTest, TheTimeOutGrowsByWholeMebibytes) {
    const struct {
        std::int64_t bytes;
        // 50 s plus 2 s for each whole MiB. 943718 bytes are about 0.9 MiB and add nothing;
        // 11010048 are 10.5 MiB, count as 10 and give 50000 + 20000 = 70000.
        std::int32_t milliseconds;
    } cases[] = {{0, 50000}, {943718, 50000}, {1048576, 52000}, {11010048, 70000}, {1048576LL * 1000, 2050000}};
    for (const auto& c : cases) EXPECT_EQ(ZipUnzipTask::TimeoutFor(c.bytes), c.milliseconds) << c.bytes;
}

TEST_F(ZipUnzipTaskTest, ExtractsIntoStagingAndMapsEveryPathToItsRecord) {
    // Each file's content is its own relative path, so reading a staged file back also shows that
    // the right entry landed there.
    for (const char* rel : {"a/b.txt", "c.txt", "d/e.txt"}) (*list)[rel] = qotest::StageFolders::Record(rel, rel, false);
    // Three spellings of an entry name: leading slash, plain, and backslashes. All must come out
    // as the relative, forward-slash key the list uses.
    Package("p1.zip", {{"/a/b.txt", "a/b.txt"}, {"c.txt", "c.txt"}, {"\\d\\e.txt", "d/e.txt"}});
    Outcome outcome;
    EXPECT_TRUE(Task("p1.zip", outcome)->ExecuteAsync());
    ASSERT_TRUE(outcome.success);
    EXPECT_TRUE(outcome.errors.empty());
    EXPECT_EQ(outcome.files->zipSize, 4321);
    EXPECT_EQ(outcome.files->zipName, "p1.zip");
    ASSERT_EQ(outcome.files->filesToValidate.size(), 3u);
    for (const char* rel : {"a/b.txt", "c.txt", "d/e.txt"}) {
        EXPECT_EQ(outcome.files->filesToValidate.at(rel), list->at(rel)) << rel;
        EXPECT_EQ(qotest::TempDir::Read(folders.Staged("p1.zip", rel)), rel);
        EXPECT_FALSE(fs::exists(folders.Live(rel))) << "nothing reaches the live folder before validation";
    }
}

TEST_F(ZipUnzipTaskTest, AnEntryTheListDoesNotKnowFailsThePackage) {
    (*list)["known.txt"] = qotest::StageFolders::Record("known.txt", "k", false);
    // One listed entry beside one unlisted: the good one doesn't save the package, and the error
    // names the stray path.
    Package("p2.zip", {{"known.txt", "k"}, {"stray/file.bin", "s"}});
    Outcome outcome;
    EXPECT_FALSE(Task("p2.zip", outcome)->ExecuteAsync());
    EXPECT_FALSE(outcome.success);
    ASSERT_EQ(outcome.errors.size(), 1u);
    EXPECT_EQ(outcome.errors[0], std::make_pair(ZipErrorCode::UnzipFailed, std::string("解压地址出错： stray/file.bin")));
    EXPECT_FALSE(fs::exists(folders.staging.Folder("p2.zip"))) << "a failed package leaves nothing staged";
}

TEST_F(ZipUnzipTaskTest, AnExtractionWithoutUsableFilesFailsAfterItsAttempts) {
    engine::MonotonicClock::UseVirtual(true);
    const struct {
        const char* name;
        std::vector<std::pair<std::string, std::string>> entries;
        bool damaged;
        bool retried;
    } cases[] = {
        {"damaged.zip", {}, true, true},
        {"escape.zip", {{"../../GameRes/evil.txt", "evil"}, {"ok.txt", "o"}}, false, true},
        // Extracted without a fault, but nothing came out of it.
        {"empty.zip", {{"folder/", ""}}, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // 300 bytes of 'Z' are no archive, so the file is written directly and not through
        // Package.
        if (c.damaged) {
            qotest::StageFolders::Write(folders.dir.File(std::string("ZipGameRes/") + c.name), std::string(300, 'Z'));
        } else {
            Package(c.name, c.entries);
        }
        Outcome outcome;
        double passed = 0;
        // Virtual time lets the pauses between attempts pass without real seconds of waiting.
        EXPECT_FALSE(RunWhileTimePasses(*Task(c.name, outcome), 0.25, passed));
        if (c.retried) {
            // 0.25 is exact in binary, so 12 steps add up to exactly 3.0 and the bound needs no
            // tolerance.
            EXPECT_GE(passed, 3.0) << "a second after each of the three attempts";
            // Staying under 50 s shows that the attempts ended the run and not the time-out.
            EXPECT_LT(passed, 50.0);
        }
        // The list is empty here, yet the text is the general one without a path: these packages
        // fail before any extracted path is looked up in the list.
        EXPECT_EQ(outcome.errors, (std::vector<std::pair<ZipErrorCode, std::string>>{{ZipErrorCode::UnzipFailed, "解压失败"}}));
        EXPECT_FALSE(fs::exists(folders.Live("evil.txt")));
        EXPECT_FALSE(fs::exists(folders.dir.File("evil.txt")));
        EXPECT_FALSE(fs::exists(folders.staging.Folder(c.name)));
    }
}

TEST_F(ZipUnzipTaskTest, ATimeOutOrACancellationStopsTheExtractionBetweenEntries) {
    std::vector<std::pair<std::string, std::string>> entries;
    // Enough entries that the extraction is still under way when the first staged file is noticed.
    for (int i = 0; i < 4000; ++i) entries.emplace_back("many/" + std::to_string(i) + ".txt", std::string(512, 'x'));
    const struct {
        bool cancelled;
        ZipErrorCode code;
        std::string text;
    } cases[] = {
        {false, ZipErrorCode::UnZipTimeout, "解压操作超时 (文件大小:0MB, 超时时间:50秒)"},
        {true, ZipErrorCode::UnZipCanceled, "解压操作被取消"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Set before the task starts, so that its whole run is measured on the clock the test
        // controls.
        engine::MonotonicClock::UseVirtual(true);
        cancel = std::stop_source();
        const std::string path = Package("slow.zip", entries);
        for (const auto& [name, bytes] : entries) (*list)[name] = qotest::StageFolders::Record(name, bytes, false);
        Outcome outcome;
        auto task = Task("slow.zip", outcome);
        // Declared after the task and the outcome, so it is destroyed first. The destructor of a
        // future from std::async waits for the thread, which keeps both alive for as long as the
        // lambda uses them.
        auto run = std::async(std::launch::async, [&] { return task->ExecuteAsync(); });
        // The first staged file proves that extraction has begun; stopping earlier would not
        // exercise a stop between entries.
        ASSERT_TRUE(qotest::WaitFor([&] { return fs::exists(folders.Staged("slow.zip", "many/0.txt")); }));
        if (c.cancelled) {
            cancel.request_stop();
        } else {
            // Exactly the time-out for 4321 bytes, so reaching the limit must already count as
            // exceeding it.
            engine::MonotonicClock::Advance(50.0);
        }
        ASSERT_EQ(run.wait_for(10s), std::future_status::ready);
        EXPECT_FALSE(run.get());
        ASSERT_EQ(outcome.errors.size(), 1u);
        EXPECT_EQ(outcome.errors[0].first, c.code);
        EXPECT_NE(outcome.errors[0].second.find(c.text), std::string::npos) << outcome.errors[0].second;
        if (!c.cancelled) {
            // rfind with position 0 matches only at the start: the time-out text has to open with
            // the package's path.
            EXPECT_EQ(outcome.errors[0].second.rfind("文件 " + path, 0), 0u);
        }
        EXPECT_FALSE(fs::exists(folders.staging.Folder("slow.zip"))) << "the stopped extraction left nothing";
        engine::MonotonicClock::UseVirtual(false);
    }
}

TEST_F(ZipUnzipTaskTest, APackageNameThatIsNoPlainFileNameIsRefused) {
    for (const char* name : {"../escape.zip", "sub/p.zip", "..", ""}) {
        auto input = std::make_shared<Qolibs::ZipUnzipResult>();
        // The archive itself exists and is well formed, so only the name set below can cause the
        // refusal.
        input->needUnzippFile = Package("plain.zip", {{"a.txt", "a"}});
        input->zipName = name;
        ZipUnzipTask task(input, cancel.get_token(), folders.staging, list);
        // The refusal reaches the caller as an exception from ExecuteAsync; the constructor,
        // outside the check, accepts the name.
        EXPECT_THROW(task.ExecuteAsync(), std::invalid_argument) << name;
    }
}

}  // namespace
