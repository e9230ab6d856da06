// The validation stage: staged files tested by digest (core) or length (the rest), moved into the
// live folder only once every file has passed, and the time-out and cancellation of a long run.
#include <gtest/gtest.h>

#include <future>

#include "../../core/WaitFor.h"
#include "StageFolders.h"
#include "engine/runtime/Clock.h"
#include "resources/zip/ZipValidationTask.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Qolibs::ZipErrorCode;
using Qolibs::ZipValidationTask;
using qotest::StageFolders;

// Runs ZipValidationTask on its own over files placed straight into staging, with no archive or
// unzip stage involved. Stage writes a file and adds its record to the shared data, Task hands
// that data to a new task and attaches an Outcome, and the test checks the result together with
// both folders. Task passes on whatever data and cancel hold at that moment, so a test that
// replaces either does so before calling it.
class ZipValidationTaskTest : public ::testing::Test {
protected:
    // The clock is shared by the whole process, and a failed ASSERT can skip the reset at the end
    // of a test's loop.
    void TearDown() override { engine::MonotonicClock::UseVirtual(false); }

    using Outcome = qotest::StageOutcome;

    // Stages the file under `zipName` and lists it with the record of `listed` bytes.
    void Stage(const std::string& zipName, const std::string& rel, const std::string& staged, const std::string& listed,
               bool core) {
        // Staged bytes and listed bytes are separate arguments, so a test creates a mismatch
        // simply by passing two different strings.
        StageFolders::Write(folders.Staged(zipName, rel), staged);
        data->filesToValidate[rel] = StageFolders::Record(rel, listed, core);
        data->zipName = zipName;
        data->zipSize = 777;
    }

    std::shared_ptr<ZipValidationTask> Task(Outcome& outcome) {
        auto task = std::make_shared<ZipValidationTask>(data, cancel.get_token(), folders.staging);
        outcome.Listen(*task);
        return task;
    }

    StageFolders folders;
    std::shared_ptr<Qolibs::ZipValidationData> data = std::make_shared<Qolibs::ZipValidationData>();
    std::stop_source cancel;
};

TEST_F(ZipValidationTaskTest, PassingFilesReplaceTheLiveOnesOnlyOnceAllHavePassed) {
    // Only this file has an older live version; the picture has none, so both replacing and newly
    // creating a live file are covered.
    StageFolders::Write(folders.Live("core/main.lua"), "old main");
    Stage("p.zip", "core/main.lua", "new main", "new main", true);
    Stage("p.zip", "art/pic.png", "png bytes", "png bytes", false);
    Outcome outcome;
    EXPECT_TRUE(Task(outcome)->ExecuteAsync());
    EXPECT_TRUE(outcome.success);
    EXPECT_TRUE(outcome.errors.empty());
    EXPECT_EQ(outcome.files->zipSize, 777);
    // On success the result carries every record that went in; after a failure it holds only those
    // that passed.
    EXPECT_EQ(outcome.files->filesToValidate, data->filesToValidate);
    EXPECT_EQ(qotest::TempDir::Read(folders.Live("core/main.lua")), "new main");
    EXPECT_EQ(qotest::TempDir::Read(folders.Live("art/pic.png")), "png bytes");
    EXPECT_FALSE(fs::exists(folders.staging.Folder("p.zip")));
    for (const char* rel : {"core/main.lua", "art/pic.png"})
        EXPECT_EQ(fs::hard_link_count(folders.Live(rel)), 1u) << rel << ": no staged name shares the live file";
}

TEST_F(ZipValidationTaskTest, TheFirstFailingFileFailsThePackageAndNothingMoves) {
    const struct {
        const char* name;
        std::string staged;
        std::string listed;
        // Selects the test applied: a core file is compared by digest, any other by length alone.
        // In the "short" case 8 staged bytes meet a listed length of 9.
        bool core;
        bool missing;
        ZipErrorCode code;
        std::string text;  // the error's text begins with it
    } cases[] = {
        {"digest", "core bytes", "other bytes", true, false, ZipErrorCode::MD5NotMatch, "b/bad"},
        {"short", "12345678", "123456789", false, false, ZipErrorCode::ValidationFileSizeNotMatch, "b/bad"},
        {"missing core", "", "core", true, true, ZipErrorCode::ValidationFailed, "Exception GetMd5ByFile() fail, error:"},
        {"missing", "", "plain", false, true, ZipErrorCode::ValidationFailed, "Could not open file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh object for each case, since records left from the previous one would be
        // validated again.
        data = std::make_shared<Qolibs::ZipValidationData>();
        StageFolders::Write(folders.Live("a/good.txt"), "old good");
        Stage("q.zip", "a/good.txt", "new good", "new good", false);  // tested first, and passes
        Stage("q.zip", "b/bad", c.staged, c.listed, c.core);
        // The lengths are equal, so only the digest test for core files could reject it. The
        // single error expected below shows that validation stopped at b/bad.
        Stage("q.zip", "c/later.txt", "later", "LATER", true);  // would fail, but is never tested
        // Removes the staged file but keeps its record, so the task meets a listed file it can't
        // open. Core and plain files then share an error code but differ in text.
        if (c.missing) fs::remove(folders.Staged("q.zip", "b/bad"));
        Outcome outcome;
        EXPECT_FALSE(Task(outcome)->ExecuteAsync());
        EXPECT_FALSE(outcome.success);
        ASSERT_EQ(outcome.errors.size(), 1u);
        EXPECT_EQ(outcome.errors[0].first, c.code);
        EXPECT_EQ(outcome.errors[0].second.rfind(c.text, 0), 0u) << outcome.errors[0].second;
        // The case relies on the files being tested in path order: a/good.txt passes, b/bad fails,
        // and c/later.txt is not reached.
        EXPECT_EQ(outcome.files->filesToValidate.size(), 1u) << "only the file before the failure passed";
        // The 777 set by Stage is not carried into the result of a failed package.
        EXPECT_EQ(outcome.files->zipSize, 0);
        EXPECT_EQ(qotest::TempDir::Read(folders.Live("a/good.txt")), "old good") << "nothing unvalidated moves";
        EXPECT_FALSE(fs::exists(folders.Live("b/bad")));
        EXPECT_FALSE(fs::exists(folders.staging.Folder("q.zip")));
    }
}

TEST_F(ZipValidationTaskTest, AnUpperCaseDigestInTheListDoesNotMatch) {
    // Staged and listed bytes are identical, so the letter case changed below is the only possible
    // cause of a mismatch.
    Stage("u.zip", "core.bin", "same bytes", "same bytes", true);
    std::string digest = *data->filesToValidate["core.bin"].FileMd5;
    // Digits stay as they are; only the hex letters a to f change.
    std::transform(digest.begin(), digest.end(), digest.begin(), ::toupper);
    data->filesToValidate["core.bin"].FileMd5 = digest;
    Outcome outcome;
    EXPECT_FALSE(Task(outcome)->ExecuteAsync());
    EXPECT_EQ(outcome.errors, (std::vector<std::pair<ZipErrorCode, std::string>>{{ZipErrorCode::MD5NotMatch, "core.bin"}}));
}

TEST_F(ZipValidationTaskTest, ALongValidationEndsOnTheTimeOutOrACancellation) {
    // One MiB per file, all listed as core, makes the task digest 60 MiB, long enough to be
    // interrupted midway.
    const std::string big(1 << 20, 'v');
    for (const bool cancelled : {false, true}) {
        SCOPED_TRACE(cancelled);
        engine::MonotonicClock::UseVirtual(true);
        // The previous case may have used up the old source; the new one must be in place before
        // Task takes its token.
        cancel = std::stop_source();
        data = std::make_shared<Qolibs::ZipValidationData>();
        // GCC 12 reports a false -Wrestrict overlap in std::string's inlined copy here (its bug 105651).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
        for (int i = 0; i < 60; ++i) Stage("long.zip", "f" + std::to_string(1000 + i), big, big, true);
#pragma GCC diagnostic pop
        Outcome outcome;
        auto task = Task(outcome);
        auto run = std::async(std::launch::async, [&] { return task->ExecuteAsync(); });
        // Waits until the time-out is being checked. If the clock jumped before that, the 300 s
        // could fall ahead of the measured span and not count.
        EXPECT_TRUE(qotest::WaitFor([&] { return task->TimeOutChecks() > 0; })) << "the time-out runs";
        if (cancelled) {
            cancel.request_stop();
        } else {
            engine::MonotonicClock::Advance(300.0);
        }
        ASSERT_EQ(run.wait_for(20s), std::future_status::ready);
        EXPECT_FALSE(run.get());
        ASSERT_EQ(outcome.errors.size(), 1u);
        if (cancelled) {
            // A cancellation may be reported under either code, so both are accepted here; the
            // time-out case below allows exactly one code and text.
            EXPECT_TRUE(outcome.errors[0].first == ZipErrorCode::ValidationTimeout ||
                        outcome.errors[0].first == ZipErrorCode::ValidationCanceled)
                << static_cast<int>(outcome.errors[0].first);
        } else {
            EXPECT_EQ(outcome.errors[0], std::make_pair(ZipErrorCode::ValidationTimeout, std::string("Validation timeout")));
        }
        // Fewer than 60 passed files proves that the run was cut short and did not simply finish.
        EXPECT_LT(outcome.files->filesToValidate.size(), 60u);
        // f1000 is first in order and the likeliest to have passed already, yet it must not be
        // live: an interrupted package moves nothing.
        EXPECT_FALSE(fs::exists(folders.Live("f1000")));
        engine::MonotonicClock::UseVirtual(false);
    }
}

}  // namespace
