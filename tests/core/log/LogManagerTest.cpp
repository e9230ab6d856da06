// The log file read back by a decoder written from the file's rules: records start with their
// clear prefix (index, time, [type]); the scrambled text is UTF-16 code units XORed with the key.
#include "core/log/LogManager.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <codecvt>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <locale>
#include <optional>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "../LogCapture.h"
#include "../TempDir.h"
#include "../WaitFor.h"
#include "core/crypto/Base64.h"
#include "engine/runtime/Clock.h"
#include "engine/runtime/Debug.h"
#include "engine/runtime/MainThread.h"
#include "support/ToolRun.h"

namespace {

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
std::string Unscramble(const std::string& text, std::uint8_t key) {
    std::wstring_convert<std::codecvt_utf8_utf16<char16_t>, char16_t> convert;
    std::u16string units = convert.from_bytes(text);
    for (char16_t& unit : units) unit ^= key;
    return convert.to_bytes(units);
}
#pragma GCC diagnostic pop

struct Record {
    long index;
    std::string time;
    std::string type;
    std::string text;
};

// Records are found by their clear prefix at the start of a line, never by splitting at line
// feeds: scrambled text may hold a raw line feed.
std::vector<Record> Decode(const std::string& file, std::uint8_t key, bool scrambled) {
    static const std::regex prefix(
        R"((^|\n)(\d+) (\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3}) \[(Error|Assert|Warning|Log|Exception)\] )");
    std::vector<Record> records;
    std::vector<std::smatch> matches;
    for (auto it = std::sregex_iterator(file.begin(), file.end(), prefix); it != std::sregex_iterator(); ++it) {
        matches.push_back(*it);
    }
    for (std::size_t i = 0; i < matches.size(); ++i) {
        const auto start = matches[i].position(0) + matches[i].length(0);
        const auto end = i + 1 < matches.size() ? matches[i + 1].position(0) : static_cast<long>(file.size()) - 1;
        std::string text = file.substr(start, end - start);
        records.push_back(
            {std::stol(matches[i][2]), matches[i][3], matches[i][4], scrambled ? Unscramble(text, key) : text});
    }
    return records;
}

class LogManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Debug::SetConsoleEnabled(false);
        engine::MainThread::BindCurrentThread();
    }
    void TearDown() override {
        LogManager::isOpenEncrypt = true;
        LogManager::maxLogCount = 100000;
        LogManager::waitMS = 100;
        engine::WallClock::UseReal();
    }
    using LogManager = Qolibs::LogManager;
    qotest::TempDir dir;
    std::string path = dir.File("qologs.txt");
};

TEST_F(LogManagerTest, EveryThreadsLinesLandScrambledWithTheirStackTraces) {
    dir.Write("qologs.txt", "left from the last run\n");
    {
        LogManager logs(path, 0xA5);
        EXPECT_EQ(qotest::TempDir::Read(path), "") << "each start begins with an empty file";
        logs.Start();
        engine::Debug::Log("main thread line");
        engine::Debug::LogException("boom", "at Main:3");
        std::thread worker([] { engine::Debug::LogWarning("worker ünïcode 😀 line"); });
        worker.join();
        logs.Close();
    }
    const std::string file = qotest::TempDir::Read(path);
    EXPECT_EQ(file.find("main thread line"), std::string::npos) << "the text is scrambled";
    const auto records = Decode(file, 0xA5, true);
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].type, "Log");
    EXPECT_EQ(records[0].text, "main thread line\n") << "an empty stack trace still adds its line feed";
    EXPECT_EQ(records[1].type, "Exception");
    EXPECT_EQ(records[1].text, "boom\nat Main:3");
    EXPECT_EQ(records[2].type, "Warning");
    EXPECT_EQ(records[2].text, "worker ünïcode 😀 line\n");
}

// Whatever stands at the log's path, the start leaves an empty plain file there and takes nothing
// from any other name: a second link to the last run's log and a file a symbolic link points to
// keep their text.
TEST_F(LogManagerTest, TheStartEmptiesTheLogAndNoOtherFile) {
    namespace fs = std::filesystem;
    const std::string other = dir.File("kept.txt");
    struct Case {
        const char* what;
        void (*place)(const std::string& log, const std::string& other);
        bool otherKeepsItsText;
    };
    const Case cases[] = {
        {"nothing", [](const std::string&, const std::string&) {}, false},
        {"the last run's log",
         [](const std::string& log, const std::string&) { std::ofstream(log, std::ios::binary) << "last run\n"; },
         false},
        {"a log with a second link",
         [](const std::string& log, const std::string& other) {
             std::ofstream(log, std::ios::binary) << "last run\n";
             fs::create_hard_link(log, other);
         },
         true},
        {"a symbolic link to another file",
         [](const std::string& log, const std::string& other) {
             std::ofstream(other, std::ios::binary) << "last run\n";
             fs::create_symlink(other, log);
         },
         true},
        {"a named pipe", [](const std::string& log, const std::string&) { ASSERT_EQ(::mkfifo(log.c_str(), 0600), 0); },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(path);
        fs::remove(other);
        c.place(path, other);
        {
            LogManager logs(path, 0xA5);
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(path)));
            EXPECT_EQ(qotest::TempDir::Read(path), "");
            logs.Start();
            engine::Debug::Log("this run");
            logs.Close();
        }
        EXPECT_EQ(Decode(qotest::TempDir::Read(path), 0xA5, true).size(), 1u);
        if (c.otherKeepsItsText) {
            EXPECT_EQ(qotest::TempDir::Read(other), "last run\n");
        }
    }
}

// The time zone for a test's span: the process's zone comes back as it was.
class ZoneForTheTest {
public:
    ZoneForTheTest() {
        if (const char* zone = std::getenv("TZ")) mSaved = zone;
    }
    ~ZoneForTheTest() {
        if (mSaved) {
            setenv("TZ", mSaved->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }
    void Use(const char* zone) {
        setenv("TZ", zone, 1);
        tzset();
    }

private:
    std::optional<std::string> mSaved;
};

// Lines in order, each at its instant in its zone: the stamp is the local time of the capture,
// to the millisecond, and follows a zone that changes between two lines.
TEST_F(LogManagerTest, EachLineIsStampedWithItsLocalTime) {
    struct Case {
        const char* what;
        const char* zone;
        std::int64_t unixMillis;
        const char* stamp;
    };
    const Case cases[] = {
        {"the start of a year", "UTC0", 1798761600000, "2027-01-01 00:00:00.000"},
        {"the start of a year east of UTC", "JST-9", 1798761600000 - 9 * 3600000, "2027-01-01 00:00:00.000"},
        {"the end of a month", "UTC0", 1777593599999, "2026-04-30 23:59:59.999"},
        {"a leap day", "UTC0", 1835440496007, "2028-02-29 12:34:56.007"},
        {"the last millisecond of a second", "UTC0", 1778051289999, "2026-05-06 07:08:09.999"},
        {"the next line, in the next second", "UTC0", 1778051290000, "2026-05-06 07:08:10.000"},
        {"the same instant once the zone changed", "JST-9", 1778051290000, "2026-05-06 16:08:10.000"},
        {"a clock gone back, in the zone changed back", "UTC0", 1778051289999, "2026-05-06 07:08:09.999"},
        {"an instant before 1970", "UTC0", -5, "1969-12-31 23:59:59.995"},
    };
    ZoneForTheTest zone;
    {
        LogManager logs(path, 0xA5);
        logs.Start();
        for (const Case& c : cases) {
            zone.Use(c.zone);
            engine::WallClock::Set(engine::WallClock::TimePoint(std::chrono::milliseconds(c.unixMillis)));
            engine::Debug::Log(c.what);
        }
        logs.Close();
    }
    const auto records = Decode(qotest::TempDir::Read(path), 0xA5, true);
    ASSERT_EQ(records.size(), std::size(cases));
    for (std::size_t i = 0; i < records.size(); ++i) {
        SCOPED_TRACE(cases[i].what);
        EXPECT_EQ(records[i].time, cases[i].stamp);
    }
}

TEST_F(LogManagerTest, ClearRecordsPutABlankBeforeTheStackTrace) {
    LogManager::isOpenEncrypt = false;
    {
        LogManager logs(path, 0xA5);
        logs.Start();
        engine::Debug::LogError("plain");
        logs.Close();
    }
    const auto records = Decode(qotest::TempDir::Read(path), 0, false);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].text, "plain \n");
}

TEST_F(LogManagerTest, CaptureAndWriteBothCountSoSingleLinesTakeOddIndexes) {
    LogManager logs(path, 0xA5);
    logs.Start();
    for (int i = 0; i < 3; ++i) {
        engine::Debug::Log("line " + std::to_string(i));
        ASSERT_TRUE(qotest::WaitFor([&] { return Decode(qotest::TempDir::Read(path), 0xA5, true).size() == std::size_t(i + 1); }));
    }
    logs.Close();
    const auto records = Decode(qotest::TempDir::Read(path), 0xA5, true);
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].index, 1);
    EXPECT_EQ(records[1].index, 3);
    EXPECT_EQ(records[2].index, 5);
}

TEST_F(LogManagerTest, ABatchThatWouldPassTheLimitEmptiesTheFileFirst) {
    LogManager::maxLogCount = 4;
    LogManager::waitMS = 60000;  // one batch: the one written when the service closes
    LogManager logs(path, 0xA5);
    dir.Write("qologs.txt", "an earlier record\n");
    logs.Start();
    for (int i = 0; i < 3; ++i) engine::Debug::Log("batch");
    logs.Close();  // 3 captures + 3 records pass the limit of 4
    const std::string file = qotest::TempDir::Read(path);
    EXPECT_EQ(file.find("an earlier record"), std::string::npos);
    const auto records = Decode(file, 0xA5, true);
    ASSERT_EQ(records.size(), 3u);
    for (const auto& record : records) EXPECT_EQ(record.text, "batch\n");
}

TEST_F(LogManagerTest, AFailedWriteIsReportedOnceAndTheBatchDropped) {
    qotest::LogCapture captured;
    std::filesystem::create_directories(dir.File("sub"));
    LogManager logs(dir.File("sub/qologs.txt"), 0xA5);
    std::filesystem::remove_all(dir.File("sub"));
    logs.Start();
    engine::Debug::Log("lost");
    ASSERT_TRUE(qotest::WaitFor([&] { return captured.Count(engine::LogType::Error, "Failed to write log to file: ") >= 1; }));
    logs.Close();
    EXPECT_LE(captured.Count(engine::LogType::Error, "Failed to write log to file: "), 2)
        << "one line per failing cycle (its own line fails once more), not a flood";
}

TEST_F(LogManagerTest, ABatchCutShortLeavesTheFileAtItsLastWholeLine) {
    LogManager logs(path, 0xA5);
    logs.Start();
    engine::Debug::Log("whole");
    ASSERT_TRUE(qotest::WaitFor([&] { return !qotest::TempDir::Read(path).empty(); }));
    const std::string before = qotest::TempDir::Read(path);
    // A file size limit a little past the file's end stands in for a disk that fills mid-batch:
    // the write fails with EFBIG (instead of raising SIGXFSZ) after part of the batch went out.
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = saved;
    limit.rlim_cur = before.size() + 40;
    setrlimit(RLIMIT_FSIZE, &limit);
    {
        qotest::LogCapture captured;
        engine::Debug::Log(std::string(500, 'x'));
        const bool reported = qotest::WaitFor([&] { return captured.Count(engine::LogType::Error, "Failed to write log to file: ") >= 1; });
        setrlimit(RLIMIT_FSIZE, &saved);
        ASSERT_TRUE(reported);
    }
    logs.Close();
    const std::string after = qotest::TempDir::Read(path);
    EXPECT_EQ(after.substr(0, before.size()), before);
    EXPECT_EQ(after.back(), '\n') << "the file ends with a whole line";
    for (const Record& record : Decode(after, 0xA5, true)) {
        EXPECT_EQ(record.text.find("xxxx"), std::string::npos) << "part of the line that did not fit is kept";
    }
}

TEST_F(LogManagerTest, TheUploadTextIsBase64OfTheGzippedClearRecords) {
    LogManager logs(path, 0xA5);
    Qolibs::Log a{Qolibs::_LogType::Log, "one", "", "2026-01-02 03:04:05.006", 1};
    Qolibs::Log b{Qolibs::_LogType::Error, "two", "trace", "2026-01-02 03:04:05.007", 3};
    const std::string gz = Qolibs::Base64::Decode(logs.LogToHttpContent({a, b}));
    dir.Write("upload.gz", gz);
    const std::string text = qotest::Shell("gzip -dc " + dir.File("upload.gz") + " 2>/dev/null").output;
    EXPECT_EQ(text, "1 2026-01-02 03:04:05.006 [Log] one \n\n3 2026-01-02 03:04:05.007 [Error] two \ntrace");
}

}  // namespace
