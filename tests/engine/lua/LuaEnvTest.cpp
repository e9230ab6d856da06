// The environment: running chunks, their results and errors, globals, module loaders, disposal.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "LuaTestSupport.h"
#include "engine/lua/LuaEnv.h"
#include "engine/lua/LuaException.h"
#include "engine/lua/LuaValue.h"

namespace luatest {
namespace {

using engine::LuaArgs;
using engine::LuaEnv;
using engine::LuaException;

using LuaEnvTest = LuaTest;

// Drives an environment from C++ and judges it by what DoString hands back: a list of variant
// values on success, a LuaException on a syntax or run-time error. The first group of tests uses a
// local environment and covers results, error texts, globals and strict field reads. The loader
// tests share a fixture that installs C++ loaders with AddLoader and then runs require inside a
// chunk, so the path is script, loader, returned source, module result. The last tests dispose
// environments and check what still answers and what throws.
TEST_F(LuaEnvTest, DoStringReturnsEveryResultWithItsKind) {
    LuaEnv env;
    // The doubled backslash leaves the escape \0 for Lua to decode, so the fifth value is a
    // three-byte string with a zero in the middle. The ^ operator yields a float in Lua even when
    // the value is whole, which is why 2^53 is expected as a double.
    const LuaArgs results =
        env.DoString("return nil, true, 42, 1.5, 'a\\0b', {}, print, coroutine.create(print), 2^53", "kinds");
    ASSERT_EQ(results.size(), 9u);
    EXPECT_TRUE(std::holds_alternative<std::monostate>(results[0]));
    EXPECT_EQ(std::get<bool>(results[1]), true);
    EXPECT_EQ(std::get<std::int64_t>(results[2]), 42);
    EXPECT_EQ(std::get<double>(results[3]), 1.5);
    // The explicit length matters: built from the literal alone, the expected string would end at
    // the zero byte and hold just "a".
    EXPECT_EQ(std::get<std::string>(results[4]), std::string("a\0b", 3));
    EXPECT_TRUE(std::get<engine::LuaTable>(results[5]).IsValid());
    EXPECT_TRUE(std::get<engine::LuaFunction>(results[6]).IsValid());
    // A coroutine has no handle type of its own in this list and arrives as the general LuaRef.
    EXPECT_TRUE(std::get<engine::LuaRef>(results[7]).IsValid());
    EXPECT_EQ(std::get<double>(results[8]), 9007199254740992.0);  // a float stays a float
}

TEST_F(LuaEnvTest, DoStringWithoutResultsReturnsNone) {
    LuaEnv env;
    EXPECT_TRUE(env.DoString("local x = 1", "none").empty());
    EXPECT_TRUE(env.DoString("", "empty").empty());
}

TEST_F(LuaEnvTest, SyntaxErrorThrowsWithTheChunkName) {
    LuaEnv env;
    try {
        // The chunk fails while it is being compiled, so no line of it runs. Only the "broken:1:"
        // position is checked, because the text after it is the parser's own wording.
        env.DoString("local = 1", "broken");
        FAIL() << "no exception";
    } catch (const LuaException& e) {
        EXPECT_NE(e.message().find("broken:1:"), std::string::npos) << e.message();
    }
}

TEST_F(LuaEnvTest, RunTimeErrorCarriesMessageAndTraceback) {
    LuaEnv env;
    try {
        env.DoString("local function inner()\n  error('boom')\nend\ninner()", "script");
        FAIL() << "no exception";
    } catch (const LuaException& e) {
        EXPECT_EQ(e.message(), "script:2: boom");
        EXPECT_NE(e.traceback().find("stack traceback:"), std::string::npos);
        EXPECT_NE(e.traceback().find("script:4:"), std::string::npos) << e.traceback();
        EXPECT_EQ(std::string(e.what()), e.message() + "\n" + e.traceback());
    }
}

TEST_F(LuaEnvTest, NonStringErrorObjectsAreDescribed) {
    LuaEnv env;
    // A table without __tostring is described by its type, one with __tostring by what that
    // returns, and a number by its text. Level 0 in the last case tells error to add no position.
    EXPECT_EQ(ErrorOf(env, "error({})"), "(error object is a table value)");
    EXPECT_EQ(ErrorOf(env, "error(setmetatable({}, {__tostring = function() return 'custom' end}))"), "custom");
    EXPECT_EQ(ErrorOf(env, "error(7, 0)"), "7");
}

TEST_F(LuaEnvTest, GlobalsAreSharedWithScripts) {
    LuaEnv env;
    env.Global().Set("fromCpp", std::string("hello"));
    env.DoString("fromLua = fromCpp .. ' world'", "globals");
    EXPECT_EQ(env.Global().Get<std::string>("fromLua"), "hello world");
    // Two handles obtained by separate calls compare equal because both stand for the same globals
    // table.
    EXPECT_EQ(env.Global(), env.Global());
}

TEST_F(LuaEnvTest, AStrictFieldReadRefusesMissingAndMistypedFields) {
    LuaEnv env;
    // The field whole is a float with an integer value, so a strict int read accepts it as 4,
    // while 2.5 has no integer form and is refused with the type name "number".
    env.DoString("t = { n = 3, f = 2.5, s = 'text', whole = 4.0 }", "fields");
    const engine::LuaTable t = env.Global().GetTable("t");
    EXPECT_EQ(t.GetStrict<int>("n"), 3);
    EXPECT_EQ(t.GetStrict<int>("whole"), 4);
    EXPECT_FLOAT_EQ(t.GetStrict<float>("f"), 2.5f);
    EXPECT_FLOAT_EQ(t.GetStrict<float>("n"), 3.0f);
    struct Case {
        const char* key;
        const char* message;
    } refused[] = {
        {"missing", "field 'missing' (integer expected, got nil)"},
        {"f", "field 'f' (integer expected, got number)"},
        {"s", "field 's' (integer expected, got string)"},
    };
    // A missing throw is recorded with ADD_FAILURE, which lets the loop go on to the remaining
    // keys.
    for (const Case& c : refused) {
        try {
            t.GetStrict<int>(c.key);
            ADD_FAILURE() << c.key << " was read";
        } catch (const engine::LuaFieldError& error) {
            EXPECT_EQ(std::string(error.what()), c.message);
        }
    }
    // Strictness ends with the environment: a read that would give 3 before Dispose now returns 0
    // without throwing.
    env.Dispose();
    EXPECT_EQ(t.GetStrict<int>("n"), 0) << "an inert handle reads nothing";
}

TEST_F(LuaEnvTest, NewTableIsEmptyAndUsableByScripts) {
    LuaEnv env;
    engine::LuaTable table = env.NewTable();
    ASSERT_TRUE(table.IsValid());
    EXPECT_TRUE(table.Pairs().empty());
    // Storing the handle shares the table itself, so the script's write of x is visible through
    // the C++ handle afterwards.
    env.Global().Set("t", table);
    env.DoString("t.x = 3", "fill");
    EXPECT_EQ(table.Get<int>("x"), 3);
}

class LuaLoaderTest : public LuaTest {
protected:
    // A loader that serves `modules` and records every name it was asked for.
    LuaEnv::Loader Serving(std::map<std::string, std::string> modules, std::vector<std::string>* asked) {
        // The loader owns its modules but keeps just the pointer to the record, so the vector has
        // to live as long as any require can run. A null pointer switches recording off.
        return [modules = std::move(modules), asked](std::string& name) -> std::optional<std::string> {
            if (asked) asked->push_back(name);
            auto it = modules.find(name);
            if (it == modules.end()) return std::nullopt;
            return it->second;
        };
    }
    // Each test gets a fixture object of its own, so loaders added in one test do not reach
    // another.
    LuaEnv env;
};

TEST_F(LuaLoaderTest, LoadersAreAskedInOrderAndNulloptFallsThrough) {
    std::vector<std::string> firstAsked;
    std::vector<std::string> secondAsked;
    env.AddLoader(Serving({{"shared", "return 'first'"}}, &firstAsked));
    env.AddLoader(Serving({{"shared", "return 'second'"}, {"only.second", "return 'second only'"}}, &secondAsked));

    // The inner parentheses cut each require to one value. Without them the last call would pass
    // on every result it has, and require may return loader data after the module.
    const LuaArgs results = env.DoString("return (require('shared')), (require('only.second'))", "main");
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(std::get<std::string>(results[0]), "first");
    EXPECT_EQ(std::get<std::string>(results[1]), "second only");
    // The first loader sees both names. The second is asked for "only.second" alone, because
    // "shared" was already served before its turn.
    EXPECT_EQ(firstAsked, (std::vector<std::string>{"shared", "only.second"}));
    EXPECT_EQ(secondAsked, (std::vector<std::string>{"only.second"}));
}

TEST_F(LuaLoaderTest, LoadersComeBeforeTheStandardSearchers) {
    env.AddLoader(Serving({{"m", "return 'custom'"}}, nullptr));
    // Module m is offered by both the loader and package.preload, so its result shows which one is
    // asked first. Module p is known only to preload and shows that a nullopt from the loader
    // still lets the standard searchers run.
    const LuaArgs results = env.DoString(
        "package.preload.m = function() return 'preload' end\n"
        "package.preload.p = function() return 'preload' end\n"
        "return (require('m')), (require('p'))",
        "main");
    EXPECT_EQ(std::get<std::string>(results[0]), "custom");
    EXPECT_EQ(std::get<std::string>(results[1]), "preload");
}

TEST_F(LuaLoaderTest, NoLoaderProvidingTheModuleFailsTheRequire) {
    env.AddLoader(Serving({}, nullptr));
    const std::string message = ErrorOf(env, "require('missing.module')");
    EXPECT_NE(message.find("module 'missing.module' not found"), std::string::npos) << message;
    EXPECT_NE(message.find("no loader provides 'missing.module'"), std::string::npos) << message;
}

TEST_F(LuaLoaderTest, ThrowingLoaderFailsTheRequireWithItsMessage) {
    env.AddLoader([](std::string& name) -> std::optional<std::string> {
        throw std::runtime_error("Not exist Lua: /game/LuaScripts/" + name + ".lua");
    });
    // This second loader could serve "gone". Its empty record at the end therefore proves that the
    // exception stopped the search and was not treated like nullopt.
    std::vector<std::string> asked;
    env.AddLoader(Serving({{"gone", "return 1"}}, &asked));

    EXPECT_EQ(ErrorOf(env, "require('gone')"), "Not exist Lua: /game/LuaScripts/gone.lua");
    // The C++ exception has become an ordinary Lua error, so a script can catch it with pcall and
    // gets the same text with no position in front.
    const LuaArgs seen = env.DoString("return pcall(require, 'gone')", "main");
    EXPECT_EQ(std::get<bool>(seen[0]), false);
    EXPECT_EQ(std::get<std::string>(seen[1]), "Not exist Lua: /game/LuaScripts/gone.lua");
    EXPECT_TRUE(asked.empty()) << "a failing loader ends the search";
}

TEST_F(LuaLoaderTest, ModuleChunksAreNamedAfterTheModule) {
    env.AddLoader(Serving({{"ui.panel", "local M = {}\nfunction M.open()\n  error('cannot open')\nend\nreturn M"},
                           {"ui.broken", "return +"}},
                          nullptr));
    try {
        env.DoString("require('ui.panel').open()", "main");
        FAIL() << "no exception";
    } catch (const LuaException& e) {
        EXPECT_EQ(e.message(), "ui.panel:3: cannot open");
        EXPECT_NE(e.traceback().find("ui.panel:3:"), std::string::npos) << e.traceback();
        EXPECT_NE(e.traceback().find("main:1:"), std::string::npos) << e.traceback();
    }
    EXPECT_NE(ErrorOf(env, "require('ui.broken')").find("ui.broken:1:"), std::string::npos);
}

TEST_F(LuaLoaderTest, ALoaderMayRenameTheChunk) {
    env.AddLoader([](std::string& name) -> std::optional<std::string> {
        // The name is passed by reference, and what the loader leaves in it becomes the chunk name
        // in messages.
        name = "/full/path/" + name + ".lua";
        return "error('here')";
    });
    EXPECT_EQ(ErrorOf(env, "require('x')"), "/full/path/x.lua:1: here");
}

TEST_F(LuaLoaderTest, ModulesRunOncePerEnvironment) {
    // Two counters separate two things: loads counts calls of the loader, while the Lua global
    // count grows each time the module body runs. Both stay at 1 because the second require finds
    // the module already loaded.
    int loads = 0;
    env.AddLoader([&loads](std::string&) -> std::optional<std::string> {
        ++loads;
        return "count = (count or 0) + 1 return count";
    });
    env.DoString("require('a') require('a')", "main");
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(env.Global().Get<int>("count"), 1);
}

TEST_F(LuaEnvTest, DisposeIsIdempotentAndStopsTheEnvironment) {
    LuaEnv env;
    EXPECT_FALSE(env.IsDisposed());
    env.Dispose();
    env.Dispose();
    EXPECT_TRUE(env.IsDisposed());
    EXPECT_EQ(env.State(), nullptr);
    // After disposal, requests for handles answer with invalid ones, whereas running a chunk
    // throws.
    EXPECT_FALSE(env.Global().IsValid());
    EXPECT_FALSE(env.NewTable().IsValid());
    EXPECT_THROW(env.DoString("return 1", "late"), LuaException);
}

TEST_F(LuaEnvTest, EnvironmentsAreIndependent) {
    LuaEnv first;
    LuaEnv second;
    first.DoString("shared = 'first'", "a");
    // The global set in the first environment is missing here, and a missing string reads as "".
    EXPECT_EQ(second.Global().Get<std::string>("shared"), "");
    first.Dispose();
    second.DoString("shared = 'second'", "b");
    EXPECT_EQ(second.Global().Get<std::string>("shared"), "second");
}

}  // namespace
}  // namespace luatest
