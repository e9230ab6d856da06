// The story word check as the scripts reach it by name: Qolibs.DFAUtil over the word file
// behind the resource cache, with the log file written into a scratch data folder.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "core/LogCapture.h"
#include "core/TempDir.h"
#include "engine/assets/TextAsset.h"
#include "engine/lua/LuaEnv.h"
#include "engine/lua/LuaException.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Clock.h"
#include "resources/cache/ResMgr.h"
#include "resources/support/FakeLoader.h"
#include "ui/DFAUtil.h"
#include "ui/WordFile.h"
#include "ui/lua/wrap_ui.h"

namespace Qolibs {
namespace {

// The word set and trie live for the whole run: every test here reads the same file.
constexpr const char* kWords = "ab\rabcd\n  xyz  \r\n\r\n中国\n";

// Runs scripts against a real Lua environment, with the loader, clock, time zone and data folder
// all under the test's control so that the log can be compared byte for byte.
class DFAUtilLuaTest : public ::testing::Test {
protected:
    // Everything the scripts depend on is in place before the environment is created in the last
    // step: the bindings, the word file behind the cache, the clock and the data path.
    void SetUp() override {
        RegisterUiLua();
        loader->assets[kFilterWordPath] = std::make_shared<engine::TextAsset>("filterWord.txt", kWords);
        ResMgr::Ins()->SetLoader(loader);
        // An empty savedZone records that TZ was not set at all, so that teardown can unset it
        // again instead of leaving an empty value.
        if (const char* zone = std::getenv("TZ")) savedZone = zone;
        setenv("TZ", "UTC", 1);
        // The C library takes up a changed TZ when tzset runs, so the call follows the change here
        // and in teardown.
        tzset();
        // 29 December 2024, 07:05:03 in UTC, which the log header prints as 12/29/2024 07:05:03.
        engine::WallClock::Set(std::chrono::sys_days{std::chrono::year{2024} / 12 / 29} + std::chrono::hours{7} +
                               std::chrono::minutes{5} + std::chrono::seconds{3});
        engine::ApplicationConfig config;
        // The parent of a file name inside the scratch folder is the scratch folder itself.
        config.dataPath = std::filesystem::path(folder.File("x")).parent_path().string();
        engine::Application::Configure(config);
        env.emplace();
    }
    // The environment goes first, while the cache and loader its scripts used are still there. The
    // process-wide settings are then put back for the tests that follow.
    void TearDown() override {
        env.reset();
        ResMgr::Ins()->Clear(true, true);
        ResMgr::Ins()->SetLoader(nullptr);
        engine::WallClock::UseReal();
        if (savedZone) setenv("TZ", savedZone->c_str(), 1);
        else unsetenv("TZ");
        tzset();
        engine::Application::Configure({});
    }
    void Run(const std::string& chunk) { env->DoString(chunk, "test"); }
    // Evaluates an expression by storing it in the global __v and reading that back as a string.
    // Tables and booleans have to be turned into text within the expression.
    std::string Text(const std::string& expression) {
        Run("__v = " + expression);
        return env->Global().Get<std::string>("__v");
    }

    std::shared_ptr<qotest::FakeLoader> loader = std::make_shared<qotest::FakeLoader>();
    qotest::TempDir folder;
    std::optional<std::string> savedZone;
    std::optional<engine::LuaEnv> env;
};

TEST_F(DFAUtilLuaTest, TheLongestListedWordAtEachPlaceIsFound) {
    Run("Qolibs.DFAUtil.InitDFA()");
    struct Case {
        const char* text;
        const char* found;
    };
    // "abc" is only the start of "abcd", so the search falls back to the last complete word, "ab".
    // After a hit it goes on behind the word: "xabcdab" gives "abcd" and then "ab", without a
    // second "ab" from inside "abcd". In "aabab" the first a leads nowhere and the search restarts
    // at the next character.
    const Case cases[] = {
        {"abcx", "ab"},
        {"abcdx", "abcd"},
        {"xabcdab", "abcd ab"},
        {"aabab", "ab ab"},
        {"zz中国zz xyz", "中国 xyz"},
        {"  xyz  ", "xyz"},  // the file's blanks were trimmed
        {"", ""},
        {"abc", "ab"},
    };
    for (const Case& c : cases) {
        // The text is pasted into a single-quoted Lua string, so a new case must not contain a
        // quote or a backslash.
        EXPECT_EQ(Text(std::string("table.concat(Qolibs.DFAUtil.GetAllForbiddenWords('") + c.text + "'), ' ')"), c.found)
            << c.text;
    }
    // The blank line stands between xyz and 中国 in the file, yet the empty word comes first and
    // appears once, so the list does not keep file order or repeats.
    EXPECT_EQ(Text("table.concat(Qolibs.DFAUtil.words, '|')"), "|ab|abcd|xyz|中国") << "a lone CR splits like LF; the empty word stays";
    // IsEnd is 1 where a word is complete. "ab" is listed, "abc" is a mere prefix, and the root
    // stays 0 even though the empty word is in the list.
    EXPECT_EQ(Text("tostring(Qolibs.DFAUtil.lib.a.b.IsEnd) .. Qolibs.DFAUtil.lib.a.b.c.IsEnd .. Qolibs.DFAUtil.lib.IsEnd"), "100");
}

TEST_F(DFAUtilLuaTest, FindingsAreRecordedForTextsWithAFindAndWrittenToTheLog) {
    qotest::LogCapture log;
    // Arguments are the text, the story id and the paragraph id. The clean line adds no record, so
    // its 1 and 1 appear nowhere below.
    Run(R"(
        local D = Qolibs.DFAUtil
        D.InitDFA()
        D.DebugBuilerString("clean line", 1, 1)
        D.DebugBuilerString("an abcd and ab", 12, 3)
        D.DebugBuilerString("中国", 7, 40)
        D.CreateLogs())");
    // In Lua # binds tighter than .., so this joins the count 2, the first text and the first word
    // found in the second.
    EXPECT_EQ(Text("#Qolibs.DFAUtil.datas .. Qolibs.DFAUtil.datas[1].s .. Qolibs.DFAUtil.datas[2].filters[1]"),
              "2an abcd and ab中国");
    EXPECT_EQ(Text("Qolibs.DFAUtil.datas[1].storyId .. '/' .. Qolibs.DFAUtil.datas[1].id"), "12/3");
    // A script can also build a record itself and write its fields, including the word list from a
    // plain table.
    Run("local d = Qolibs.DFAUtil.Data() d.s = 'x' d.storyId = 1 d.id = 2 d.filters = {'a'} "
        "assert(d.s == 'x' and d.storyId == 1 and d.id == 2 and d.filters[1] == 'a')");
    const std::string path = engine::Application::dataPath() + "/StoryFilterLog.txt";
    const std::string rule(70, '=');
    // The header is followed by a rule of 70 equals signs. A finding then adds a line with its ids
    // and text, a line with its words in brackets, and another rule.
    EXPECT_EQ(qotest::TempDir::Read(path), "===>> 剧情检查工具 by :12/29/2024 07:05:03\n" + rule +
                                               "\n"
                                               "剧情ID:12 段落Id:3 ===>> an abcd and ab <<===\n"
                                               "屏蔽词 ===>> [abcd][ab] <<===\n" +
                                               rule +
                                               "\n"
                                               "剧情ID:7 段落Id:40 ===>> 中国 <<===\n"
                                               "屏蔽词 ===>> [中国] <<===\n" +
                                               rule + "\n");
    EXPECT_EQ(log.Count(engine::LogType::Log, "输出剧情检查完成" + path), 1);

    Run("Qolibs.DFAUtil.InitDFA()");
    EXPECT_EQ(Text("tostring(#Qolibs.DFAUtil.datas)"), "0") << "each InitDFA clears the findings";
    Run("Qolibs.DFAUtil.CreateLogs()");
    // The second run replaces the file instead of appending. With no findings left, only the
    // header and one rule remain.
    EXPECT_EQ(qotest::TempDir::Read(path), "===>> 剧情检查工具 by :12/29/2024 07:05:03\n" + rule + "\n");
    // No temporary file may stay beside the log once it is written.
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
}

TEST_F(DFAUtilLuaTest, AMissingWordFileRaisesToTheScriptAndAFailedWriteKeepsTheOldLog) {
    // Both the loader's assets and the cache are emptied, so the word file can come from neither.
    loader->assets.clear();
    ResMgr::Ins()->Clear(true, true);
    try {
        Run("Qolibs.DFAUtil.InitDFA()");
        FAIL() << "no error";
    } catch (const engine::LuaException& e) {
        // The C++ failure reaches the script as a Lua error that still carries the original
        // message.
        EXPECT_NE(e.message().find("DFA屏蔽词库配置读取出错"), std::string::npos) << e.message();
    }

    qotest::LogCapture log;
    engine::ApplicationConfig config;
    // This folder is not created, so the log cannot be written there.
    config.dataPath = folder.File("missing-folder");
    engine::Application::Configure(config);
    // Unlike InitDFA, a failed write does not raise: the chunk finishes, the success message is
    // missing and one error names the file.
    Run("Qolibs.DFAUtil.CreateLogs()");
    EXPECT_EQ(log.Count(engine::LogType::Log, "输出剧情检查完成"), 0);
    EXPECT_EQ(log.Count(engine::LogType::Error, "StoryFilterLog.txt"), 1);
}

}  // namespace
}  // namespace Qolibs
