/*
 * Checks the exact text and engine log type of what the logging front end writes, and which bad
 * input makes it throw. A LogCapture in the fixture collects the lines of a test, and the tests
 * compare them whole, prefix included. Plain calls go through Log, Warning and Error, while LogLua
 * takes a numeric level and looks up its name in a table shared by the process. That table can be
 * replaced, so the fixture restores it after a test. Assert reports through an exception and
 * leaves the log empty.
 */
#include "core/log/Debuger.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "../LogCapture.h"
#include "core/errors/AssertException.h"
#include "engine/text/FormatException.h"

namespace {

using engine::LogType;
using Qolibs::Debuger;
using engine::FormatArg;

class DebugerTest : public ::testing::Test {
protected:
    // LogTypeNames() hands out a reference to the live table, so names changed by one test would
    // otherwise show up in the next.
    void TearDown() override {
        Debuger::LogTypeNames() = {"All", "Trace", "Debug", "Info", "Warning", "Error"};
    }

    // Expects a single line since the test began, so it also proves that other calls in the test
    // logged nothing. A failed ASSERT leaves only this helper, not the calling test.
    void ExpectOneLine(const std::string& text, LogType type) const {
        const auto lines = mLog.Lines();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].text, text);
        EXPECT_EQ(lines[0].type, type);
    }

    qotest::LogCapture mLog;
};

// Without arguments the text is never parsed as a format, so even the unbalanced braces at its end
// pass through.
TEST_F(DebugerTest, WithoutArgumentsBracesStayAsWritten) {
    Debuger::Log("a {0} {1} }{");
    ExpectOneLine("App Info ==> a {0} {1} }{", LogType::Log);
}

TEST_F(DebugerTest, ArgumentsFormatTheMessageOnce) {
    Debuger::Log("a {0} {1}", 1, "x");
    Debuger::Log("{0}", std::string("{1}"));  // the inserted text is not read as a format again
    const std::vector<engine::FormatArg> args{2.5, true};
    // A vector is spread into separate arguments, so {0} is 2.5 and {1} is the bool, which prints
    // as True.
    Debuger::Log("{0}/{1}", args);
    const auto lines = mLog.Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].text, "App Info ==> a 1 x");
    EXPECT_EQ(lines[1].text, "App Info ==> {1}");
    EXPECT_EQ(lines[2].text, "App Info ==> 2.5/True");
}

TEST_F(DebugerTest, SeveritiesAndPrefixes) {
    Debuger::Warning("w {0}");
    Debuger::Warning("w {0}", 3);
    Debuger::Error("e {0}");
    // The sum is 0.30000000000000004 as a double; the formatted text is the short 0.3.
    Debuger::Error("e {0}", 0.1 + 0.2);
    const auto lines = mLog.Lines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].text, "App Warn ==> w {0}");
    EXPECT_EQ(lines[1].text, "App Warn ==> w 3");
    EXPECT_EQ(lines[2].text, "App Error ==> e {0}");
    EXPECT_EQ(lines[3].text, "App Error ==> e 0.3");
    EXPECT_EQ(lines[0].type, LogType::Warning);
    EXPECT_EQ(lines[1].type, LogType::Warning);
    EXPECT_EQ(lines[2].type, LogType::Error);
    EXPECT_EQ(lines[3].type, LogType::Error);
}

TEST_F(DebugerTest, MalformedFormatWithArgumentsThrowsAndLogsNothing) {
    EXPECT_THROW(Debuger::Log("{0", 1), engine::FormatException);
    // Index 1 needs a second argument. Formatting comes before logging, so the exception leaves no
    // partial line behind.
    EXPECT_THROW(Debuger::Error("{1}", 1), engine::FormatException);
    EXPECT_TRUE(mLog.Lines().empty());
}

// One call to LogLua and the line it should give. A missing trace adds nothing, whereas an empty
// one still adds the line break.
struct LuaCase {
    int level;
    std::optional<std::string> trace;
    const char* text;
    LogType type;
};

TEST_F(DebugerTest, LogLuaMapsLevelsAndAppendsTheTrace) {
    const LuaCase cases[] = {
        {0, std::nullopt, "lua All ==> m {0}", LogType::Log},
        {1, std::nullopt, "lua Trace ==> m {0}", LogType::Log},
        {2, std::nullopt, "lua Debug ==> m {0}", LogType::Log},
        {3, std::string("tb"), "lua Info ==> m {0}\ntb", LogType::Log},
        {4, std::nullopt, "lua Warning ==> m {0}", LogType::Warning},
        {4, std::string(), "lua Warning ==> m {0}\n", LogType::Warning},
        {5, std::string("stack\nline"), "lua Error ==> m {0}\nstack\nline", LogType::Error},
    };
    // The message goes in as it is, with {0} left in place. Levels 0 to 3 share the plain log
    // type; 4 becomes a warning and 5 an error.
    for (const auto& c : cases) Debuger::LogLua("m {0}", c.level, c.trace);
    const auto lines = mLog.Lines();
    ASSERT_EQ(lines.size(), std::size(cases));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].text, cases[i].text);
        EXPECT_EQ(lines[i].type, cases[i].type) << cases[i].text;
    }
}

TEST_F(DebugerTest, LogLuaUsesTheCurrentNamesAndRejectsLevelsBeyondThem) {
    Debuger::LogTypeNames() = {"A", "B", "C"};
    Debuger::LogLua("m", 2, std::nullopt);
    // The limit is the table's current size: with three names level 2 gives "C" and level 3
    // throws, while six names allow 0 to 5.
    EXPECT_THROW(Debuger::LogLua("m", 3, std::nullopt), std::out_of_range);
    Debuger::LogTypeNames() = {"All", "Trace", "Debug", "Info", "Warning", "Error"};
    EXPECT_THROW(Debuger::LogLua("m", 6, std::nullopt), std::out_of_range);
    // A negative level is rejected as well, even when a trace is given.
    EXPECT_THROW(Debuger::LogLua("m", -1, std::string("t")), std::out_of_range);
    // One line in total, from the level 2 call, shows that the rejected calls threw before
    // logging.
    ExpectOneLine("lua C ==> m", LogType::Log);
}

TEST_F(DebugerTest, AssertTexts) {
    // Returns the assertion's message, or a fixed text if nothing was thrown. An exception of
    // another type is not caught and fails the test.
    auto failure = [](auto&& call) -> std::string {
        try {
            call();
        } catch (const Qolibs::AssertException& e) {
            return e.what();
        }
        return "no exception";
    };
    EXPECT_NO_THROW(Debuger::Assert(true));
    // A condition that holds never looks at the message, so a malformed format does no harm.
    EXPECT_NO_THROW(Debuger::Assert(true, "{broken"));
    EXPECT_EQ(failure([] { Debuger::Assert(false); }), "Assert Failed! ");
    EXPECT_EQ(failure([] { Debuger::Assert(false, ""); }), "Assert Failed! ");
    // As with logging, a message without arguments stays literal; only the call with the argument
    // vector fills in {0}.
    EXPECT_EQ(failure([] { Debuger::Assert(false, "Not Lua Function: {x}"); }), "Assert Failed! Not Lua Function: {x}");
    const std::vector<engine::FormatArg> args{std::int64_t{7}};
    EXPECT_EQ(failure([&] { Debuger::Assert(false, "x {0}", args); }), "Assert Failed! x 7");
    EXPECT_TRUE(mLog.Lines().empty());
}

TEST_F(DebugerTest, LogCusLogsNothing) {
    // Takes arguments of mixed types, an empty one included, and drops them.
    Debuger::LogCus(std::string("m"), engine::FormatArg{}, "detail");
    EXPECT_TRUE(mLog.Lines().empty());
}

}  // namespace
