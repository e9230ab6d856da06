// The preference store: typed values through the file, atomic saves, concurrent use.
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>

#include "engine/io/PlayerPrefs.h"
#include "engine/runtime/Debug.h"
#include "engine/support/LogRecorder.h"
#include "engine/support/TempDir.h"

namespace engine::testing {
namespace {

// Drives the preference store, which is reached through static calls, against a file in a
// temporary directory. Set calls change the values in memory, Save carries them to the file, and
// Open replaces what is in memory with what the file holds, so a test that wants to know what was
// saved must save, reopen and only then read. Two parameterized suites share this fixture: one
// asks whether a save rewrites the file at all, the other makes the save fail and then lets it
// succeed.
class PlayerPrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Debug::SetConsoleEnabled(false);
        file = dir / "prefs.json";
        ASSERT_TRUE(PlayerPrefs::Open(file));
    }

    TempDir dir;
    std::string file;
};

TEST_F(PlayerPrefsTest, ValuesKeepTheirTypesThroughTheFile) {
    PlayerPrefs::SetInt("count", 42);
    PlayerPrefs::SetInt("whole float", 3);
    // The float replaces the integer under the same key. 3.0 is the hard value for a text file,
    // because written as plain 3 it would come back as an integer; the reads below expect 3.0 as a
    // float and the default -1 as an integer.
    PlayerPrefs::SetFloat("whole float", 3.0f);
    PlayerPrefs::SetFloat("ratio", 0.1f);
    // Text outside ASCII and quotation marks inside the value both have to survive the file's own
    // quoting.
    PlayerPrefs::SetString("name", "名字 \"quoted\"");
    PlayerPrefs::SetString("gone", "x");
    PlayerPrefs::DeleteKey("gone");
    ASSERT_TRUE(PlayerPrefs::Save());

    // Without reopening, the reads below would be answered from memory and say nothing about the
    // file.
    ASSERT_TRUE(PlayerPrefs::Open(file));
    EXPECT_EQ(PlayerPrefs::GetInt("count"), 42);
    EXPECT_EQ(PlayerPrefs::GetFloat("whole float", -1), 3.0f);
    EXPECT_EQ(PlayerPrefs::GetInt("whole float", -1), -1) << "a float stays a float";
    EXPECT_EQ(PlayerPrefs::GetFloat("ratio"), 0.1f);
    EXPECT_EQ(PlayerPrefs::GetString("name"), "名字 \"quoted\"");
    // The key holds the integer 42. Asked for as a string or a float it gives the caller's
    // default, not a converted 42.
    EXPECT_EQ(PlayerPrefs::GetString("count", "default"), "default");
    EXPECT_EQ(PlayerPrefs::GetFloat("count", 7.5f), 7.5f);
    EXPECT_FALSE(PlayerPrefs::HasKey("gone"));
    EXPECT_EQ(PlayerPrefs::GetInt("missing", 9), 9);
}

TEST_F(PlayerPrefsTest, OpeningAnotherFileForgetsTheValuesAndDeleteAllEmptiesTheFile) {
    PlayerPrefs::SetInt("a", 1);
    ASSERT_TRUE(PlayerPrefs::Save());
    // Nothing in this test has written other.json, yet opening it succeeds and starts an empty
    // store.
    ASSERT_TRUE(PlayerPrefs::Open(dir / "other.json"));
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));

    // Brings back the saved value of 1, so that DeleteAll has something to remove and the save
    // after it has something to change.
    ASSERT_TRUE(PlayerPrefs::Open(file));
    PlayerPrefs::DeleteAll();
    ASSERT_TRUE(PlayerPrefs::Save());
    ASSERT_TRUE(PlayerPrefs::Open(file));
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
}

TEST_F(PlayerPrefsTest, AnUnreadableFileStartsEmptyAndIsReported) {
    // Made after SetUp has opened the file once, so the single error counted belongs to the open
    // below.
    LogRecorder logs;
    TempDir::Write(file, "{ not json");
    EXPECT_FALSE(PlayerPrefs::Open(file));
    EXPECT_FALSE(PlayerPrefs::HasKey("anything"));
    EXPECT_EQ(logs.Count(LogType::Error), 1u);
}

// A save writes exactly when the file would not hold the store's values. The file starts in a
// layout the store never writes, so any rewrite changes its bytes.
struct SaveNeedCase {
    const char* what;
    const char* fileBefore;  // nullptr: no file
    // Runs between opening and saving. It gets the path so that a case can also change the file
    // behind the store's back.
    void (*change)(const std::string& file);
    bool written;
};

class SaveNeedTest : public PlayerPrefsTest, public ::testing::WithParamInterface<SaveNeedCase> {};

TEST_P(SaveNeedTest, WritesOnlyWhenTheFileWouldNotHoldTheValues) {
    LogRecorder logs;
    // Makes the case without a file start from a folder that has none.
    std::filesystem::remove(file);
    if (GetParam().fileBefore) TempDir::Write(file, GetParam().fileBefore);
    // The answer is not asserted, because one case opens broken JSON; the save must work after
    // that too.
    PlayerPrefs::Open(file);
    GetParam().change(file);
    ASSERT_TRUE(PlayerPrefs::Save());

    const bool exists = std::filesystem::exists(file);
    // A write is recognised by its traces. Where a file existed, its bytes must have changed;
    // where none did, it is enough that one exists now. Setting the count to 1 again leaves the
    // bytes alone, so it counts as not written.
    const bool written = exists && (!GetParam().fileBefore || TempDir::Read(file) != GetParam().fileBefore);
    EXPECT_EQ(written, GetParam().written);
    ASSERT_TRUE(exists);
    const std::string saved = TempDir::Read(file);
    ASSERT_TRUE(PlayerPrefs::Open(file)) << "what the save left must read back";
    // The reopened store equals its file, so this save has no reason to touch it.
    EXPECT_EQ(PlayerPrefs::Save(), true);
    EXPECT_EQ(TempDir::Read(file), saved) << "a second save without changes leaves the file";
}

// One integer and one string, so the cases can set a value again, change it, change its type, or
// delete it.
constexpr const char* kHandWritten = "{ \"count\" : 1,\n  \"name\" : \"x\" }\n";

// Calls that end in the same values need no write, even if they were Set or Delete calls. The type
// is part of the value, so going from 1 to 1.0f does need one. A missing or unreadable file needs
// one without any call, since it does not hold even an empty store.
INSTANTIATE_TEST_SUITE_P(
    Cases, SaveNeedTest,
    ::testing::Values(
        SaveNeedCase{"NothingDone", kHandWritten, [](const std::string&) {}, false},
        SaveNeedCase{"OnlyReads", kHandWritten,
                     [](const std::string&) {
                         PlayerPrefs::GetInt("count");
                         PlayerPrefs::HasKey("name");
                     },
                     false},
        SaveNeedCase{"SameValuesSetAgain", kHandWritten,
                     [](const std::string&) {
                         PlayerPrefs::SetInt("count", 1);
                         PlayerPrefs::SetString("name", "x");
                     },
                     false},
        SaveNeedCase{"AbsentKeyDeleted", kHandWritten, [](const std::string&) { PlayerPrefs::DeleteKey("absent"); },
                     false},
        SaveNeedCase{"EmptyStoreEmptied", "{ }", [](const std::string&) { PlayerPrefs::DeleteAll(); }, false},
        SaveNeedCase{"ValueChanged", kHandWritten, [](const std::string&) { PlayerPrefs::SetInt("count", 2); },
                     true},
        SaveNeedCase{"SameNumberOfAnotherType", kHandWritten,
                     [](const std::string&) { PlayerPrefs::SetFloat("count", 1.0f); }, true},
        SaveNeedCase{"KeyAdded", kHandWritten, [](const std::string&) { PlayerPrefs::SetString("new", ""); }, true},
        SaveNeedCase{"KeyDeleted", kHandWritten, [](const std::string&) { PlayerPrefs::DeleteKey("name"); }, true},
        SaveNeedCase{"AllDeleted", kHandWritten, [](const std::string&) { PlayerPrefs::DeleteAll(); }, true},
        SaveNeedCase{"NoFileYet", nullptr, [](const std::string&) {}, true},
        SaveNeedCase{"UnreadableFile", "{ not json", [](const std::string&) {}, true},
        SaveNeedCase{"FileRemovedAfterOpening", kHandWritten,
                     [](const std::string& file) { std::filesystem::remove(file); }, true}),
    [](const auto& info) { return std::string(info.param.what); });

// Each way a save can fail must leave the last good file as it was, and the values unsaved, so
// the next save once the folder mends still writes them.
struct FailureCase {
    const char* what;
    void (*breakFolder)(const std::string& file);
    // Undoes breakFolder, so that the second save in the same test can succeed.
    void (*mendFolder)(const std::string& file);
    bool needsPermissions;  // root ignores folder permissions
};

// The file size limit belongs to the whole process, not to the test. It is therefore put back in
// TearDown, which also runs when an assertion has ended the test before mendFolder was reached.
class FailedSaveTest : public PlayerPrefsTest, public ::testing::WithParamInterface<FailureCase> {
protected:
    void SetUp() override {
        // Read before the base SetUp, which can fail. TearDown runs even then, and would otherwise
        // set a limit of zero bytes from the empty member.
        getrlimit(RLIMIT_FSIZE, &mFileSizeLimit);
        PlayerPrefsTest::SetUp();
    }
    void TearDown() override { setrlimit(RLIMIT_FSIZE, &mFileSizeLimit); }

private:
    rlimit mFileSizeLimit{};
};

TEST_P(FailedSaveTest, LeavesTheOldFileAndAnswersFalse) {
    if (GetParam().needsPermissions && geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
    PlayerPrefs::SetInt("version", 1);
    ASSERT_TRUE(PlayerPrefs::Save());
    const std::string saved = TempDir::Read(file);

    GetParam().breakFolder(file);
    // Recording starts after the first save, so the one error expected is that of the failed save.
    LogRecorder logs;
    // The value has to differ from the saved one; otherwise the save would have nothing to write
    // and would succeed in the broken folder.
    PlayerPrefs::SetInt("version", 2);
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_EQ(logs.Count(LogType::Error), 1u);
    EXPECT_EQ(TempDir::Read(file), saved);
    EXPECT_EQ(PlayerPrefs::GetInt("version"), 2) << "the value itself stays set";

    // No value is set between mending and saving. The save writes only if the store still knows
    // that the file lacks version 2.
    GetParam().mendFolder(file);
    ASSERT_TRUE(PlayerPrefs::Save());
    ASSERT_TRUE(PlayerPrefs::Open(file));
    EXPECT_EQ(PlayerPrefs::GetInt("version"), 2) << "the next save writes what the failed one could not";
}

INSTANTIATE_TEST_SUITE_P(
    Failures, FailedSaveTest,
    ::testing::Values(FailureCase{"FileSizeLimitReached",
                                  [](const std::string&) {
                                      // The write fails with EFBIG instead of raising SIGXFSZ.
                                      std::signal(SIGXFSZ, SIG_IGN);
                                      rlimit limit{};
                                      getrlimit(RLIMIT_FSIZE, &limit);
                                      // Four bytes are too few for the saved JSON, so the write
                                      // cannot finish. Only the soft limit is lowered: the hard
                                      // one stays, and a process may raise its soft limit up to it
                                      // again without privileges.
                                      limit.rlim_cur = 4;
                                      setrlimit(RLIMIT_FSIZE, &limit);
                                  },
                                  [](const std::string&) {
                                      rlimit limit{};
                                      getrlimit(RLIMIT_FSIZE, &limit);
                                      limit.rlim_cur = limit.rlim_max;
                                      setrlimit(RLIMIT_FSIZE, &limit);
                                  },
                                  false},
                      FailureCase{"FolderNotWritable",
                                  [](const std::string& file) {
                                      // Reading and entering stay allowed, so the test can still
                                      // compare the old file, but no entry can be created or
                                      // replaced in the folder.
                                      std::filesystem::permissions(std::filesystem::path(file).parent_path(),
                                                                   std::filesystem::perms::owner_read |
                                                                       std::filesystem::perms::owner_exec);
                                  },
                                  [](const std::string& file) {
                                      std::filesystem::permissions(std::filesystem::path(file).parent_path(),
                                                                   std::filesystem::perms::owner_all);
                                  },
                                  true}),
    [](const auto& info) { return std::string(info.param.what); });

// Each thread writes under its own number, such as "2/137", so no two threads set the same key and
// every final value is known beforehand: key t/k holds k.
TEST_F(PlayerPrefsTest, ConcurrentWritersLoseNothing) {
    constexpr int kThreads = 4;
    constexpr int kKeys = 500;
    std::vector<std::thread> writers;
    for (int t = 0; t < kThreads; ++t) {
        writers.emplace_back([t] {
            for (int k = 0; k < kKeys; ++k) {
                const std::string key = std::to_string(t) + "/" + std::to_string(k);
                PlayerPrefs::SetInt(key, k);
                PlayerPrefs::GetInt(key);
                // Saves at k = 0, 100, 200, 300 and 400, so writing the file overlaps with other
                // threads changing the values.
                if (k % 100 == 0) PlayerPrefs::Save();
            }
        });
    }
    for (auto& writer : writers) writer.join();
    // Carries the keys set after a thread's last save in the loop, such as k = 401 to 499.
    ASSERT_TRUE(PlayerPrefs::Save());
    ASSERT_TRUE(PlayerPrefs::Open(file));
    for (int t = 0; t < kThreads; ++t) {
        for (int k = 0; k < kKeys; ++k) {
            // The default -1 is never stored, so a lost key cannot pass for one that holds 0.
            ASSERT_EQ(PlayerPrefs::GetInt(std::to_string(t) + "/" + std::to_string(k), -1), k);
        }
    }
}

}  // namespace
}  // namespace engine::testing
