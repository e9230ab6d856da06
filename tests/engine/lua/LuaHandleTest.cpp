// Table, function and callback handles: reads and writes, calls with arguments and results,
// typed callbacks, and what is left of them once their environment is gone.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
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
using engine::LuaFunction;
using engine::LuaTable;
using engine::LuaValue;

// Exercises the table, function and callback handles against one environment that the fixture
// creates anew for each test. Two helpers turn a Lua expression into a handle by running it as a
// chunk; the tests then read, write, compare or call through that handle and often run a second
// chunk to see the effect from the Lua side. Conversion failures give default values, while script
// errors arrive as LuaException. The later tests dispose or destroy environments and count
// warnings to show that handles become inert and that copies share one underlying handle.
class LuaHandleTest : public LuaTest {
protected:
    // The text is placed after "return ", so it must be an expression and not a statement. A
    // result of another kind makes std::get throw, which fails the test at once.
    LuaTable Table(const std::string& expression) {
        return std::get<LuaTable>(env.DoString("return " + expression, "table").at(0));
    }
    // The chunk name "function" is what error positions show for functions made here, as in
    // "function:2: bad input".
    LuaFunction Function(const std::string& expression) {
        return std::get<LuaFunction>(env.DoString("return " + expression, "function").at(0));
    }
    // Handles local to a test body are destroyed before this member, so in the ordinary case they
    // are released while the environment still exists.
    LuaEnv env;
};

TEST_F(LuaHandleTest, TypedReadsConvertOrFallBackToTheDefault) {
    LuaTable t = Table("{i = 3, f = 2.0, h = 2.5, s = 'txt', n = '12', b = true, list = {'a', 'b'}, nums = {1, 'x'}}");
    EXPECT_EQ(t.Get<int>("i"), 3);
    EXPECT_EQ(t.Get<int>("f"), 2);     // a float with an integer value
    EXPECT_EQ(t.Get<int>("h"), 0);     // no integer representation
    EXPECT_EQ(t.Get<int>("s"), 0);     // another type
    EXPECT_EQ(t.Get<int>("none"), 0);  // missing
    EXPECT_EQ(t.Get<double>("i"), 3.0);
    EXPECT_EQ(t.Get<std::string>("s"), "txt");
    // Numbers convert to text for a string read, but the string 'txt' does not convert to an int.
    EXPECT_EQ(t.Get<std::string>("i"), "3");
    EXPECT_EQ(t.Get<bool>("b"), true);
    // A bool read does not apply Lua's truthiness: the integer 3 counts as another type and gives
    // the default false.
    EXPECT_EQ(t.Get<bool>("i"), false);
    EXPECT_EQ(t.Get<std::vector<std::string>>("list"), (std::vector<std::string>{"a", "b"}));
    // One element of the wrong type empties the whole result; {1, 'x'} does not come back as a
    // vector holding 1.
    EXPECT_TRUE(t.Get<std::vector<int>>("nums").empty());
    EXPECT_FALSE(t.Get<LuaTable>("s").IsValid());
    EXPECT_TRUE(t.Get<LuaTable>("list").IsValid());
}

TEST_F(LuaHandleTest, WritesStoreEveryValueKind) {
    LuaTable t = env.NewTable();
    // Writing an empty LuaValue stores nil, which in Lua is the same as having no such key.
    t.Set("nothing", LuaValue{});
    t.Set("flag", true);
    t.Set("count", 7);
    t.Set("ratio", 0.25);
    t.Set("bytes", std::string("x\0y", 3));
    t.Set("self", t);
    t.Set("fn", Function("function(x) return x * 2 end"));
    t.Set(1, "first");
    env.Global().Set("t", t);
    // The chunk checks the stored kinds from the Lua side: count must keep the integer subtype,
    // bytes must have length 3 despite its zero byte, and self must be the same table and not a
    // copy.
    const LuaArgs r = env.DoString(
        "return t.nothing == nil, t.flag, math.type(t.count), t.ratio, #t.bytes, t.self == t, t.fn(4), t[1]", "check");
    ASSERT_EQ(r.size(), 8u);
    EXPECT_EQ(std::get<bool>(r[0]), true);
    EXPECT_EQ(std::get<bool>(r[1]), true);
    EXPECT_EQ(std::get<std::string>(r[2]), "integer");
    EXPECT_EQ(std::get<double>(r[3]), 0.25);
    EXPECT_EQ(std::get<std::int64_t>(r[4]), 3);
    EXPECT_EQ(std::get<bool>(r[5]), true);
    EXPECT_EQ(std::get<std::int64_t>(r[6]), 8);
    EXPECT_EQ(std::get<std::string>(r[7]), "first");
    EXPECT_EQ(std::get<std::string>(t.Get(1)), "first");
}

TEST_F(LuaHandleTest, ReadsAndWritesGoThroughMetamethods) {
    // Script classes inherit their methods through __index.
    LuaTable object = Table("setmetatable({}, {__index = {update = function() return 'inherited' end}})");
    // The outer table has no field update itself, so a raw read would find nothing here.
    LuaFunction update = object.GetFunction("update");
    ASSERT_TRUE(update.IsValid());
    EXPECT_EQ(update.Evaluate<std::string>(), "inherited");

    // The handler uses rawset because a plain assignment to the missing key would call __newindex
    // again without end. The added '!' proves that the write passed through it.
    LuaTable logged = Table("setmetatable({}, {__newindex = function(t, k, v) rawset(t, k, v .. '!') end})");
    logged.Set("k", std::string("v"));
    EXPECT_EQ(logged.Get<std::string>("k"), "v!");
}

TEST_F(LuaHandleTest, ScriptErrorsInMetamethodsThrow) {
    LuaTable strict = Table(
        "setmetatable({}, {__index = function(t, k) error('no field ' .. k) end, "
        "__newindex = function(t, k) error('read-only ' .. k) end})");
    EXPECT_THROW(strict.Get("x"), LuaException);
    EXPECT_THROW(strict.Set("x", std::int64_t{1}), LuaException);
    // Nothing is left on the stack by the failures.
    EXPECT_EQ(lua_gettop(env.State()), 0);
}

TEST_F(LuaHandleTest, FieldsReadAsFunctionOrTableAreInvalidWhenMissingOrOfAnotherType) {
    LuaTable t = Table("{fn = print, tab = {}, num = 1}");
    EXPECT_TRUE(t.GetFunction("fn").IsValid());
    EXPECT_FALSE(t.GetFunction("num").IsValid());
    EXPECT_FALSE(t.GetFunction("tab").IsValid());
    EXPECT_FALSE(t.GetFunction("missing").IsValid());
    EXPECT_TRUE(t.GetTable("tab").IsValid());
    EXPECT_FALSE(t.GetTable("fn").IsValid());
    EXPECT_FALSE(t.GetTable("missing").IsValid());
}

TEST_F(LuaHandleTest, HandlesCompareByTheLuaValue) {
    // The handle named again comes from a separate read of the global, and copy is copied in C++;
    // both equal the original because they refer to the same table. A new empty table has equal
    // content but another identity, so it differs.
    LuaTable a = Table("{}");
    env.Global().Set("a", a);
    LuaTable again = env.Global().GetTable("a");
    LuaTable copy = a;
    EXPECT_EQ(a, again);
    EXPECT_EQ(a, copy);
    EXPECT_FALSE(a == Table("{}"));
    EXPECT_FALSE(a == LuaTable{});
    EXPECT_EQ(LuaTable{}, LuaTable{});
}

TEST_F(LuaHandleTest, PairsListsEveryEntry) {
    // The positional entries get the integer keys 1 and 2. Lua promises no traversal order, so the
    // loop counts and matches keys and does not rely on positions.
    LuaTable t = Table("{10, 20, name = 'n'}");
    int integerKeys = 0;
    std::string name;
    for (const auto& [key, value] : t.Pairs()) {
        if (std::holds_alternative<std::int64_t>(key)) ++integerKeys;
        if (key == LuaValue{std::string("name")}) name = std::get<std::string>(value);
    }
    EXPECT_EQ(integerKeys, 2);
    EXPECT_EQ(name, "n");
}

TEST_F(LuaHandleTest, CallPassesArgumentsAndReturnsAllResults) {
    // select('#', ...) counts nil arguments too. Six arguments go in, the fourth being nil, so n
    // is 6 and seven results come back, with each argument one place later than it was passed.
    LuaFunction f = Function("function(...) local n = select('#', ...) return n, ... end");
    const LuaArgs results = f.Call({std::int64_t{1}, std::string("two"), 3.5, LuaValue{}, true, env.NewTable()});
    ASSERT_EQ(results.size(), 7u);
    EXPECT_EQ(std::get<std::int64_t>(results[0]), 6);
    EXPECT_EQ(std::get<std::int64_t>(results[1]), 1);
    EXPECT_EQ(std::get<std::string>(results[2]), "two");
    EXPECT_EQ(std::get<double>(results[3]), 3.5);
    EXPECT_TRUE(std::holds_alternative<std::monostate>(results[4]));
    EXPECT_EQ(std::get<bool>(results[5]), true);
    EXPECT_TRUE(std::get<LuaTable>(results[6]).IsValid());
    EXPECT_TRUE(Function("function() end").Call({}).empty());
}

TEST_F(LuaHandleTest, InvokePushesArgumentsDirectly) {
    // table.pack keeps the argument count in the field n, which stays correct even if an argument
    // is nil, and the global seen lets a later chunk look at what arrived.
    LuaFunction record = Function("function(...) seen = table.pack(...) end");
    LuaTable table = env.NewTable();
    const std::string text = "text";
    // The LuaArgs value is spread and not passed as one table: six plain arguments plus its two
    // elements give n = 8, with 8 and "spread" in slots 7 and 8.
    record.Invoke(1, 2.5, "literal", text, false, table, LuaArgs{std::int64_t{8}, std::string("spread")});
    const LuaArgs seen = env.DoString(
        "return seen.n, math.type(seen[1]), seen[2], seen[3], seen[4], seen[5], seen[7], seen[8]", "check");
    EXPECT_EQ(std::get<std::int64_t>(seen[0]), 8);
    EXPECT_EQ(std::get<std::string>(seen[1]), "integer");
    EXPECT_EQ(std::get<double>(seen[2]), 2.5);
    EXPECT_EQ(std::get<std::string>(seen[3]), "literal");
    EXPECT_EQ(std::get<std::string>(seen[4]), "text");
    EXPECT_EQ(std::get<bool>(seen[5]), false);
    EXPECT_EQ(std::get<std::int64_t>(seen[6]), 8);
    EXPECT_EQ(std::get<std::string>(seen[7]), "spread");
    EXPECT_EQ(env.DoString("return seen[6]", "t").at(0), LuaValue{table});
}

// A handle argument arrives as its value when it belongs to the called function's environment;
// as nil when it was never bound or belongs elsewhere, alive or not, the latter with one warning.
TEST_F(LuaHandleTest, HandleArgumentsArriveAsTheirValueOrNil) {
    LuaEnv other;
    LuaEnv gone;
    const LuaTable foreign = other.NewTable();
    const LuaTable orphan = gone.NewTable();
    gone.Dispose();
    // The mark field lets the script show that this very table arrived, not merely some table.
    env.DoString("marked = {mark = 'table'}", "setup");
    const LuaTable own = env.Global().Get<LuaTable>("marked");
    const LuaFunction ownFunction = Function("function() return 'function' end");
    // Each kind of argument gives a different text: a table its mark, a function its result, and
    // anything else its tostring form, so a nil argument reads as "nil".
    const LuaFunction describe =
        Function("function(x) if type(x) == 'table' then return x.mark end if type(x) == 'function' then return x() end "
                 "return tostring(x) end");

    const struct {
        const char* name;
        engine::LuaRef argument;
        const char* arrives;
        int warnings;
    } cases[] = {
        {"own table", engine::LuaRef(own), "table", 0},
        {"own function", engine::LuaRef(ownFunction), "function", 0},
        {"never bound", engine::LuaRef{}, "nil", 0},
        {"another environment's", engine::LuaRef(foreign), "nil", 1},
        {"a disposed environment's", engine::LuaRef(orphan), "nil", 1},
    };
    for (const auto& c : cases) {
        // A new counter for each case keeps the expected numbers independent of the cases before
        // it.
        WarningCounter warnings;
        EXPECT_EQ(describe.Evaluate<std::string>(c.argument), c.arrives) << c.name;
        // The same handle is passed a second time, so an expected count of 1 also shows that the
        // warning is not repeated.
        describe.Invoke(c.argument);
        EXPECT_EQ(warnings.count(), c.warnings) << c.name;
    }
}

TEST_F(LuaHandleTest, CallErrorsThrowLuaExceptionWithTraceback) {
    LuaFunction f = Function("function(x)\n  error('bad ' .. x)\nend");
    try {
        f.Invoke("input");
        FAIL() << "no exception";
    } catch (const LuaException& e) {
        EXPECT_EQ(e.message(), "function:2: bad input");
        EXPECT_NE(e.traceback().find("function:2:"), std::string::npos);
    }
    // Lua concatenates the integer 1 as text, so these calls also reach the error statement.
    // Evaluate throws here as well: its default result covers a value that does not convert, not a
    // script that failed.
    EXPECT_THROW(f.Call({std::int64_t{1}}), LuaException);
    EXPECT_THROW(f.Evaluate<int>(1), LuaException);
    // Every failed call must leave the Lua stack as it found it, or repeated errors would slowly
    // fill it.
    EXPECT_EQ(lua_gettop(env.State()), 0);
}

TEST_F(LuaHandleTest, TypedCallbacksConvertArgumentsAndResults) {
    auto add = Function("function(a, b) return a + b end").As<int(int, int)>();
    EXPECT_EQ(add(2, 3), 5);
    auto greet = Function("function(name) return 'hi ' .. name end").As<std::string(const std::string&)>();
    EXPECT_EQ(greet("lua"), "hi lua");
    // The string result cannot become an int, so the callback returns 0 without throwing.
    auto wrong = Function("function() return 'not a number' end").As<int()>();
    EXPECT_EQ(wrong(), 0);
    auto fill = Function("function(t) t.filled = true end").As<void(LuaTable)>();
    LuaTable t = env.NewTable();
    fill(t);
    EXPECT_TRUE(t.Get<bool>("filled"));
    // An unbound function yields an empty callback, which tests as false.
    EXPECT_FALSE(LuaFunction{}.As<void()>());
}

TEST_F(LuaHandleTest, CallbackLivenessFollowsTheEnvironment) {
    std::function<void()> empty;
    // A plain C++ callable depends on no environment, so it counts as alive before and after the
    // disposal, while the script callback changes from alive to dead.
    std::function<void()> plain = [] {};
    std::function<void()> script = Function("function() end").As<void()>();
    EXPECT_FALSE(LuaFunction::IsCallbackAlive(empty));
    EXPECT_TRUE(LuaFunction::IsCallbackAlive(plain));
    EXPECT_TRUE(LuaFunction::IsCallbackAlive(script));
    env.Dispose();
    EXPECT_FALSE(LuaFunction::IsCallbackAlive(script));
    EXPECT_TRUE(LuaFunction::IsCallbackAlive(plain));
}

TEST_F(LuaHandleTest, HandlesAreInertAfterDisposeAndWarnOncePerHandle) {
    LuaTable t = Table("{x = 1, f = print}");
    LuaFunction f = Function("function() return 1 end");
    auto callback = f.As<int()>();
    LuaTable copyOfT = t;
    env.Dispose();

    // The counter starts after Dispose, so it sees just the warnings caused by using the handles
    // from here on.
    WarningCounter warnings;
    EXPECT_FALSE(t.IsValid());
    EXPECT_FALSE(f.IsValid());
    EXPECT_TRUE(std::holds_alternative<std::monostate>(t.Get("x")));
    EXPECT_EQ(t.Get<int>("x"), 0);
    t.Set("x", std::int64_t{2});
    copyOfT.Set("y", std::int64_t{2});
    EXPECT_FALSE(t.GetFunction("f").IsValid());
    EXPECT_TRUE(t.Pairs().empty());
    // Several reads and writes through t and its copy add up to one warning. The count also shows
    // that asking f whether it is valid does not warn.
    EXPECT_EQ(warnings.count(), 1) << "t and its copy share one handle";

    // The first use of f brings the second warning. The later calls, including the one through the
    // callback, return defaults and add none.
    EXPECT_TRUE(f.Call({}).empty());
    f.Invoke(1, 2);
    EXPECT_EQ(f.Evaluate<int>(), 0);
    EXPECT_EQ(callback(), 0);
    EXPECT_EQ(warnings.count(), 2) << "the callback holds f's handle";
}

TEST_F(LuaHandleTest, HandlesMayOutliveTheirEnvironmentObject) {
    LuaTable survivor;
    LuaFunction callbackSource;
    {
        // The environment is destroyed at the end of this block without an explicit Dispose, while
        // both handles declared outside it live on.
        LuaEnv shortLived;
        survivor = shortLived.NewTable();
        callbackSource = std::get<LuaFunction>(shortLived.DoString("return function() end", "x")[0]);
    }
    WarningCounter warnings;
    survivor.Set("k", true);
    callbackSource.Invoke();
    // The table and the function are two separate handles, so each warns once.
    EXPECT_EQ(warnings.count(), 2);
}

TEST_F(LuaHandleTest, DroppedHandlesReleaseTheirValue) {
    // Lua marks an object for finalization only if __gc is already in the metatable when
    // setmetatable is called, as it is here. Each collected table then raises the global collected
    // by one.
    env.DoString(
        "collected = 0 function Track() return setmetatable({}, {__gc = function() collected = collected + 1 end}) end",
        "setup");
    LuaFunction track = env.Global().GetFunction("Track");
    {
        std::vector<LuaTable> held;
        for (int i = 0; i < 3; ++i) held.push_back(std::get<LuaTable>(track.Call({})[0]));
        env.DoString("collectgarbage() collectgarbage()", "gc");
        EXPECT_EQ(env.Global().Get<int>("collected"), 0) << "held handles keep their tables";
    }
    // Handles may be dropped on any thread; the slots are freed on the Lua thread.
    LuaTable elsewhere = std::get<LuaTable>(track.Call({})[0]);
    // The handle is moved into the lambda so that the other thread performs the drop, and mutable
    // is needed because the lambda assigns to its captured copy.
    std::thread dropper([held = std::move(elsewhere)]() mutable { held = LuaTable{}; });
    // Joining first guarantees that the drop has happened before the collection below.
    dropper.join();
    env.NewTable();
    env.DoString("collectgarbage() collectgarbage()", "gc");
    // The three tables released at the end of the block and the one dropped on the other thread
    // make 4.
    EXPECT_EQ(env.Global().Get<int>("collected"), 4);
}

TEST_F(LuaHandleTest, HandlesOfAnotherEnvironmentArriveAsNil) {
    LuaEnv other;
    LuaTable foreign = other.NewTable();
    LuaFunction isNil = Function("function(x) return x == nil end");
    WarningCounter warnings;
    EXPECT_TRUE(isNil.Evaluate<bool>(foreign));
    // Passing the same foreign handle again still gives nil but no second warning.
    EXPECT_TRUE(isNil.Evaluate<bool>(foreign));
    EXPECT_EQ(warnings.count(), 1);
    other.Dispose();
    EXPECT_TRUE(isNil.IsValid()) << "disposing one environment leaves the other's handles alone";
    // The integer 1 arrives as a real value, so the function is still running and not just
    // returning a default for a dead handle: with 1 its comparison to nil is false, while the
    // foreign table made it true.
    EXPECT_FALSE(isNil.Evaluate<bool>(1));
}

}  // namespace
}  // namespace luatest
