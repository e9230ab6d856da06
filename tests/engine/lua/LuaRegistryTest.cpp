// Classes and enums registered for the scripts: statics, methods, properties, constructors,
// overloads, conversions, base classes, misspelt names, destroyed objects and the exception
// boundary between C++ and Lua.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "LuaTestSupport.h"
#include "engine/lua/LuaEnv.h"
#include "engine/lua/LuaException.h"
#include "engine/lua/LuaRegistry.h"
#include "engine/lua/LuaValue.h"

namespace luatest {
namespace {

using engine::LuaArgs;
using engine::LuaEnv;
using engine::LuaException;
using engine::LuaFunction;
using engine::LuaRegistry;
using engine::LuaTable;
using engine::LuaValue;

// The gap before Blue makes its number, 5, differ from its position, 2. The numbers add up to 6,
// which the tests that walk the enum table compare with.
enum class Color { Red = 0, Green = 1, Blue = 5 };

// Objects the engine may destroy while scripts still hold them: liveness is a lookup, never a
// read of the object.
class Counter {
public:
    Counter() { Live().insert(this); }
    // Delegates first, so the object counts as constructed when the body throws. The destructor
    // then runs and takes the address out of Live() again; Counter(-1) leaves no entry behind.
    explicit Counter(int start) : Counter() {
        if (start < 0) throw std::invalid_argument("start must not be negative");
        mValue = start;
    }
    // Runs for a SpecialCounter as well, so derived objects also leave the set when destroyed.
    virtual ~Counter() { Live().erase(this); }

    static std::set<const Counter*>& Live() {
        static std::set<const Counter*> live;
        return live;
    }
    // The constructor calls Live(), so the set is complete before this object is and is destroyed
    // after it. At exit the destructor therefore still finds the set.
    static Counter* Instance() {
        static Counter instance(100);
        return &instance;
    }
    // Handed out by reference so that the bound setter and the tests can write it. It is shared by
    // the whole process, and several tests expect 10, so whoever changes it puts 10 back.
    static int& Limit() {
        static int limit = 10;
        return limit;
    }

    // Returns the new value, which lets a script call both change the counter and report it.
    int Add(int n) { return mValue += n; }
    int Value() const { return mValue; }
    void SetValue(int value) { mValue = value; }
    bool IsRunning() const { return true; }
    Color GetColor() const { return mColor; }
    void SetColor(Color color) { mColor = color; }
    // The product is cut towards zero before printing: value 4 with scale 0.5 gives 2, so prefix
    // "12" and loud give "12:2!".
    std::string Describe(const std::string& prefix, double scale, bool loud) const {
        return prefix + ":" + std::to_string(static_cast<int>(mValue * scale)) + (loud ? "!" : "");
    }
    int Sum(const std::vector<int>& values) const {
        int sum = 0;
        for (int v : values) sum += v;
        return sum;
    }
    std::vector<std::string> Words() const { return {"a", "b"}; }
    // Three values of different kinds in one result, to see them arrive in Lua as three separate
    // results.
    LuaArgs Spread() const { return {std::int64_t{mValue}, std::string("two"), 3.5}; }
    // The text parameter takes the first argument and is not counted; the result is the number of
    // arguments after it.
    int CountRest(const std::string&, const LuaArgs& rest) const { return static_cast<int>(rest.size()); }
    void Fail() const { throw std::runtime_error("counter failed"); }
    // An empty function, which is what nil converts to, replaces and so clears the kept callback.
    void Keep(std::function<int(int)> callback) { mCallback = std::move(callback); }
    // The -1 means that no callback is kept. It differs from the 0 that a kept callback gives once
    // its environment is gone, so a test can tell the two apart.
    int RunKept(int x) const { return mCallback ? mCallback(x) : -1; }
    bool HasKept() const { return static_cast<bool>(mCallback); }
    // Takes 0..255 from a script, and 256 is refused during conversion before this runs.
    int Small(std::uint8_t x) const { return x; }
    void SetTable(const LuaTable& table) { mTable = table; }
    const LuaTable& Table() const { return mTable; }

private:
    int mValue = 0;
    Color mColor = Color::Red;
    std::function<int(int)> mCallback;
    LuaTable mTable;
};

class SpecialCounter : public Counter {
public:
    // Changes the counter as well as returning the result: with value 3 it stores and returns 6.
    int Twice() { return Add(Value()); }
};

// Two polymorphic bases: the ITicker part does not start where the Ticker does.
class Named {
public:
    virtual ~Named() = default;
    const std::string& Name() const { return mName; }

private:
    std::string mName = "ticker";
};
// Abstract and registered as an interface, so scripts reach Tick through a Ticker or through a
// reference of this type.
class ITicker {
public:
    virtual ~ITicker() = default;
    virtual int Tick(int dt) = 0;
};
class Ticker : public Named, public ITicker {
public:
    // Keeps a running total, so calls made over different routes show in the result whether they
    // reached the same object.
    int Tick(int dt) override { return mTotal += dt; }
    int Total() const { return mTotal; }

private:
    int mTotal = 0;
};

// Plain static functions whose parameters and results are class pointers. Passing a Ticker to them
// makes the binding convert to and from its bases.
struct Driver {
    static int Drive(ITicker* ticker, int dt) { return ticker ? ticker->Tick(dt) : -1; }
    // The text returned belongs to the object, so it must be copied before that object goes away.
    static const char* NameOf(const Named* named) { return named ? named->Name().c_str() : "none"; }
    // The implicit conversion moves the pointer to the ITicker part, and null stays null. The
    // script receives a reference typed by the declared result.
    static ITicker* AsTicker(Ticker* ticker) { return ticker; }
    // Shows what a script argument turned into: nil and a destroyed object both have to arrive as
    // null.
    static bool IsNil(Counter* counter) { return counter == nullptr; }
    // Used with a function that raises an error, which has to leave through Invoke, so the text
    // below must not come back as the result.
    static std::string CallBack(const LuaFunction& fn) {
        fn.Invoke();
        return "not reached";
    }
};

// A parameter whose conversion fails the way an allocation or a handle's shared state can.
struct Unconvertible {};

// A class no registration names: its objects reach the scripts without members.
struct Stranger {
    // One static object, so the pointer given to scripts stays valid until the process ends.
    static Stranger* Instance() {
        static Stranger stranger;
        return &stranger;
    }
};

}  // namespace
}  // namespace luatest

// A specialization of an engine template cannot be declared inside luatest, so the namespace
// closes here and opens again. It must stand before the registration of Take, which makes the
// compiler use it.
template <>
struct engine::LuaStack<luatest::Unconvertible> {
    // Throws instead of returning false, so the message has to reach the script as it is and not
    // become an argument error.
    static bool Get(lua_State*, int, luatest::Unconvertible&) { throw std::length_error("conversion failed"); }
    static const char* Expected() { return "anything"; }
};

namespace luatest {
namespace {

void RegisterTestBindings() {
    // Runs once per process, however many suites or repeats call the function.
    static const bool registered = [] {
        LuaRegistry& registry = LuaRegistry::Instance();
        // Pick differs by argument count and Kind by argument kinds. The order within Kind
        // matters, because the first overload that fits is chosen. Throw states its result type,
        // since a body that only throws would otherwise be deduced as void.
        registry.Class<Counter>("LuaTest.Counter")
            .Constructor<>()
            .Constructor<int>()
            .StaticProperty("Instance", &Counter::Instance)
            .StaticProperty(
                "Limit", [] { return Counter::Limit(); }, [](int limit) { Counter::Limit() = limit; })
            .StaticFunction("Twice", [](int x) { return 2 * x; })
            .StaticFunction("Pick", [](int) { return std::string("one"); })
            .StaticFunction("Pick", [](int, int) { return std::string("two"); })
            .StaticFunction("Pick", [](int, int, const LuaArgs&) { return std::string("many"); })
            .StaticFunction("Kind", [](Counter*, int) { return std::string("counter, integer"); })
            .StaticFunction("Kind", [](Counter*, Counter*) { return std::string("two counters"); })
            .StaticFunction("Kind", [](int, const std::string&) { return std::string("integer, text"); })
            .StaticFunction("Throw", []() -> int { throw std::logic_error("static failed"); })
            .Method("Add", &Counter::Add)
            .Method("Describe", &Counter::Describe)
            .Method("Sum", &Counter::Sum)
            .Method("Words", &Counter::Words)
            .Method("Spread", &Counter::Spread)
            .Method("CountRest", &Counter::CountRest)
            .Method("Fail", &Counter::Fail)
            .Method("Keep", &Counter::Keep)
            .Method("HasKept", &Counter::HasKept)
            .Method("Small", &Counter::Small)
            .Method("AddTwice", [](Counter* self, int n) { return self->Add(2 * n); })
            .Method("SetTable", &Counter::SetTable)
            .Method("Table", &Counter::Table)
            .Method("Reset", [](Counter* self) { self->SetValue(0); })
            .Method("Reset", [](Counter* self, int value) { self->SetValue(value); })
            .Property("Value", &Counter::Value, &Counter::SetValue)
            .Property("IsRunning", &Counter::IsRunning)
            .Property("Color", &Counter::GetColor, &Counter::SetColor)
            .Alive([](const Counter* c) { return Counter::Live().count(c) > 0; });
        // Naming Counter as base is what gives these objects its methods and properties. The dots
        // in the name make Special a table inside LuaTest.
        registry.Class<SpecialCounter, Counter>("LuaTest.Special.Counter").Method("Twice", &SpecialCounter::Twice);
        // An interface is registered without a script name, so error messages show its C++ name
        // instead.
        registry.Interface<Named>().Property("Name", &Named::Name);
        registry.Interface<ITicker>().Method("Tick", &ITicker::Tick);
        registry.Class<Ticker, Named, ITicker>("LuaTest.Ticker").Constructor<>().Property("Total", &Ticker::Total);
        // No constructor is registered, so calling LuaTest.Driver as a function fails with Lua's
        // own error.
        registry.Class<Driver>("LuaTest.Driver")
            .StaticFunction("Drive", &Driver::Drive)
            .StaticFunction("NameOf", &Driver::NameOf)
            .StaticFunction("AsTicker", &Driver::AsTicker)
            .StaticFunction("IsNil", &Driver::IsNil)
            .StaticFunction("CallBack", &Driver::CallBack)
            .StaticFunction("Take", [](int, Unconvertible) { return 1; })
            .StaticFunction("Stranger", &Stranger::Instance);
        // The numbers are written out a second time here; a change to Color must be made in both
        // places.
        registry.Enum<Color>("LuaTest.Color", {{"Red", 0}, {"Green", 1}, {"Blue", 5}});
        return true;
    }();
    (void)registered;
}

class LuaRegistryTest : public LuaTest {
protected:
    // Registration has to come before the environments, because an environment does not see
    // classes registered after it was made.
    static void SetUpTestSuite() { RegisterTestBindings(); }

    void SetUp() override {
        LuaTest::SetUp();
        env = std::make_unique<LuaEnv>();
        // Scripts get the fixture's own counter as the global c. The fixture keeps ownership, and
        // C++ and Lua work on the same object.
        env->Global().Set("c", env->MakeRef(&counter));
    }

    // Puts "return " before the text, so it takes expressions and not statements, and gives back
    // the first result.
    LuaValue Eval(const std::string& expression) { return env->DoString("return " + expression, "test").at(0); }
    template <class T>
    T EvalAs(const std::string& expression) {
        // std::get throws when the value has another type, so a test also checks the kind: a float
        // result does not pass as an integer.
        return std::get<T>(Eval(expression));
    }
    // Gives an empty text when the chunk runs without an error. The base version is named in full
    // because this one hides it.
    std::string ErrorOf(const std::string& chunk) { return LuaTest::ErrorOf(*env, chunk); }

    // Declared before the environment and so destroyed after it: the environment closes while the
    // counter that c refers to still exists.
    Counter counter;
    std::unique_ptr<LuaEnv> env;
};

TEST_F(LuaRegistryTest, StaticMembersAreFieldsOfTheClassTable) {
    // The instance lives as long as the process, so its value is set here; otherwise a repeated
    // run would not find 101 after adding 1.
    Counter::Instance()->SetValue(100);
    EXPECT_EQ(EvalAs<std::int64_t>("LuaTest.Counter.Twice(21)"), 42);
    EXPECT_EQ(EvalAs<std::int64_t>("LuaTest.Counter.Instance:Add(1)"), 101);
    EXPECT_EQ(EvalAs<std::int64_t>("LuaTest.Counter.Limit"), 10);
    env->DoString("LuaTest.Counter.Limit = 12", "test");
    EXPECT_EQ(Counter::Limit(), 12);
    // Put back because other tests read the limit and expect 10.
    Counter::Limit() = 10;
    EXPECT_EQ(ErrorOf("LuaTest.Counter.Instance = nil"), "test:1: LuaTest.Counter.Instance is read-only");
}

TEST_F(LuaRegistryTest, MethodsAndPropertiesReachTheObject) {
    // Add gives 0 + 5, and AddTwice adds 2 * 1, so the value is 7.
    env->DoString("c:Add(5) c:AddTwice(1)", "test");
    EXPECT_EQ(counter.Value(), 7);
    env->DoString("c.Value = 40", "test");
    EXPECT_EQ(counter.Value(), 40);
    EXPECT_EQ(EvalAs<std::int64_t>("c.Value"), 40);
    EXPECT_EQ(EvalAs<bool>("c.IsRunning"), true);
    // The message names a property with a dot, while the one for a method below uses a colon.
    EXPECT_EQ(ErrorOf("c.IsRunning = false"), "test:1: LuaTest.Counter.IsRunning is read-only");
    EXPECT_EQ(ErrorOf("c.Add = nil"), "test:1: LuaTest.Counter:Add is a method and cannot be assigned");
}

TEST_F(LuaRegistryTest, MisspeltNamesFailLoudly) {
    struct Case {
        const char* chunk;
        const char* message;
    };
    // The result of AsTicker is reported as ITicker, the declared type, and not as the Ticker
    // behind it. Assigning to an enum table gives the same message for a known and an unknown
    // name.
    const Case cases[] = {
        {"return LuaTest.Counter.Twicee", "LuaTest.Counter has no member 'Twicee'"},
        {"LuaTest.Counter.Nme = 1", "LuaTest.Counter has no member 'Nme'"},
        {"return c.Vlaue", "LuaTest.Counter has no member 'Vlaue'"},
        {"c.Vlaue = 1", "LuaTest.Counter has no member 'Vlaue'"},
        {"c:Addd(1)", "LuaTest.Counter has no member 'Addd'"},
        {"return LuaTest.Driver.drive", "LuaTest.Driver has no member 'drive'"},
        {"return LuaTest.Ticker():Tock()", "LuaTest.Ticker has no member 'Tock'"},
        {"return LuaTest.Driver.AsTicker(LuaTest.Ticker()):Tock()",
         "luatest::(anonymous namespace)::ITicker has no member 'Tock'"},
        {"return LuaTest.Color.Purple", "LuaTest.Color has no member 'Purple'"},
        {"LuaTest.Color.Red = 3", "LuaTest.Color is read-only"},
        {"LuaTest.Color.Purple = 3", "LuaTest.Color is read-only"},
    };
    for (const Case& c : cases) EXPECT_EQ(ErrorOf(c.chunk), std::string("test:1: ") + c.message) << c.chunk;
}

TEST_F(LuaRegistryTest, ArgumentsConvertOrRaiseAnArgumentError) {
    struct Case {
        const char* chunk;
        const char* error;  // empty: converts
    };
    // 2.0 and '2' have exact integer values and convert, while 2.5 does not. In c.Add(5) the dot
    // passes 5 as self, so the error is about self; argument numbers start after it.
    const Case cases[] = {
        {"c:Add(2)", ""},
        {"c:Add(2.0)", ""},
        {"c:Add(2.5)", "bad argument #1 to 'LuaTest.Counter:Add' (integer expected, got number)"},
        {"c:Add('2')", ""},
        {"c:Add('two')", "bad argument #1 to 'LuaTest.Counter:Add' (integer expected, got string)"},
        {"c:Add()", "bad argument #1 to 'LuaTest.Counter:Add' (integer expected, got no value)"},
        {"c:Small(255)", ""},
        {"c:Small(256)", "bad argument #1 to 'LuaTest.Counter:Small' (integer expected, got number)"},
        {"c:Describe('p', 2, true)", ""},
        {"c:Describe(12, 1.5, false)", ""},
        {"c:Describe('p', 2, nil)", "bad argument #3 to 'LuaTest.Counter:Describe' (boolean expected, got nil)"},
        {"c:Sum({1, 2})", ""},
        {"c:Sum({1, 'x'})", "bad argument #1 to 'LuaTest.Counter:Sum' (array table expected, got table)"},
        {"c.Add(5)", "bad self for 'LuaTest.Counter:Add' (LuaTest.Counter expected, got number)"},
        {"c.Add(LuaTest.Ticker(), 1)",
         "bad self for 'LuaTest.Counter:Add' (LuaTest.Counter expected, got LuaTest.Ticker)"},
        {"LuaTest.Driver.Drive(c, 1)",
         "bad argument #1 to 'LuaTest.Driver.Drive' (luatest::(anonymous namespace)::ITicker expected, got "
         "LuaTest.Counter)"},
        {"c.Color = 'Purple'", "bad argument #1 to 'LuaTest.Counter.Color' (LuaTest.Color expected, got string)"},
    };
    for (const Case& c : cases) {
        const std::string error = ErrorOf(c.chunk);
        // Failing cases are matched by a part of the message, so the position in front of it is
        // not checked. Good ones must give no error at all.
        if (*c.error)
            EXPECT_NE(error.find(c.error), std::string::npos) << c.chunk << " -> " << error;
        else
            EXPECT_EQ(error, "") << c.chunk;
    }
    counter.SetValue(4);
    // The number 12 converts to text for the prefix, and 4 * 0.5 gives the 2 after the colon.
    EXPECT_EQ(EvalAs<std::string>("c:Describe(12, 0.5, true)"), "12:2!");
}

TEST_F(LuaRegistryTest, ResultsOfEveryKindArriveInLua) {
    counter.SetValue(4);
    // One returned LuaArgs becomes three Lua results, in order, with integer, text and float kept
    // apart.
    const LuaArgs spread = env->DoString("return c:Spread()", "test");
    ASSERT_EQ(spread.size(), 3u);
    EXPECT_EQ(std::get<std::int64_t>(spread[0]), 4);
    EXPECT_EQ(std::get<std::string>(spread[1]), "two");
    EXPECT_EQ(std::get<double>(spread[2]), 3.5);
    EXPECT_EQ(EvalAs<std::string>("table.concat(c:Words(), ',')"), "a,b");
    // The nil argument reaches the function as a null pointer, which NameOf answers with "none".
    EXPECT_EQ(EvalAs<std::string>("LuaTest.Driver.NameOf(nil)"), "none");
    // The other direction: a null pointer result is nil in Lua, read here as monostate.
    EXPECT_TRUE(std::holds_alternative<std::monostate>(Eval("LuaTest.Driver.AsTicker(nil)")));
}

TEST_F(LuaRegistryTest, TableParametersAndResultsAreTheScriptsTables) {
    env->DoString("t = {update = function() return 'stepped' end} c:SetTable(t)", "test");
    // The chunk has ended by now; the handle kept by the counter still reaches the table and its
    // function.
    EXPECT_EQ(counter.Table().GetFunction("update").Evaluate<std::string>(), "stepped");
    // Lua compares tables by identity, so a copy with equal content would fail here.
    EXPECT_TRUE(EvalAs<bool>("c:Table() == t"));
    env->DoString("c:SetTable(nil)", "test");
    // Passing nil is accepted for a table parameter and leaves an invalid handle, which goes back
    // to Lua as nil.
    EXPECT_FALSE(counter.Table().IsValid());
    EXPECT_TRUE(EvalAs<bool>("c:Table() == nil"));
}

TEST_F(LuaRegistryTest, TrailingLuaArgsTakeTheRemainingArguments) {
    EXPECT_EQ(EvalAs<std::int64_t>("c:CountRest('x')"), 0);
    // The nil in the middle counts as an argument, so 1, nil and 'three' make 3.
    EXPECT_EQ(EvalAs<std::int64_t>("c:CountRest('x', 1, nil, 'three')"), 3);
}

TEST_F(LuaRegistryTest, OverloadsAreChosenByArgumentCount) {
    EXPECT_EQ(EvalAs<std::string>("LuaTest.Counter.Pick(1)"), "one");
    // The overload with trailing LuaArgs could also take two integers and an empty rest; the one
    // with exactly two parameters is chosen.
    EXPECT_EQ(EvalAs<std::string>("LuaTest.Counter.Pick(1, 2)"), "two");
    EXPECT_EQ(EvalAs<std::string>("LuaTest.Counter.Pick(1, 2, 3)"), "many");
    EXPECT_EQ(EvalAs<std::string>("LuaTest.Counter.Pick(1, 2, 3, 4, 5)"), "many");
    // Counts past those worked out when the set is installed are chosen by the same rule.
    EXPECT_EQ(EvalAs<std::string>("LuaTest.Counter.Pick(1, 2, 3, 4, 5, 6, 7)"), "many");
    EXPECT_EQ(EvalAs<std::string>("LuaTest.Counter.Pick(1, 2, 3, 4, 5, 6, 7, 8, 9, 10)"), "many");
    // Just one overload takes a single argument, so the error can say which argument is wrong and
    // what was expected.
    EXPECT_EQ(ErrorOf("LuaTest.Counter.Pick(c)"),
              "test:1: bad argument #1 to 'LuaTest.Counter.Pick' (integer expected, got LuaTest.Counter)");
    // No overload takes zero arguments, so the message gives the count instead of an argument.
    EXPECT_EQ(ErrorOf("LuaTest.Counter.Pick()"), "test:1: no overload of 'LuaTest.Counter.Pick' takes 0 argument(s)");
    counter.SetValue(5);
    env->DoString("c:Reset()", "test");
    EXPECT_EQ(counter.Value(), 0);
    env->DoString("c:Reset(9)", "test");
    EXPECT_EQ(counter.Value(), 9);
    // Calling the class table constructs an object, and constructors are chosen by count like
    // other overloads: 7 goes to the one with a start value, and no argument gives 0.
    EXPECT_EQ(EvalAs<std::int64_t>("LuaTest.Counter(7):Add(0)"), 7);
    EXPECT_EQ(EvalAs<std::int64_t>("LuaTest.Counter():Add(0)"), 0);
}

TEST_F(LuaRegistryTest, OverloadsOfOneCountAreChosenByTheKindsOfTheArguments) {
    const struct {
        const char* call;
        const char* chosen;
    } cases[] = {
        {"LuaTest.Counter.Kind(c, 3)", "counter, integer"},
        {"LuaTest.Counter.Kind(c, c)", "two counters"},
        {"LuaTest.Counter.Kind(3, 'x')", "integer, text"},
        // A number converts to text as Lua's own functions do, so the earlier fit wins.
        {"LuaTest.Counter.Kind(c, 4)", "counter, integer"},
    };
    for (const auto& c : cases) EXPECT_EQ(EvalAs<std::string>(c.call), c.chosen) << c.call;
    // Two arguments fit the count of three overloads, but 'x' is neither an integer nor a counter,
    // and c is no integer for the third. With several candidates the error names the call and not
    // one argument.
    EXPECT_EQ(ErrorOf("LuaTest.Counter.Kind(c, 'x')"),
              "test:1: no overload of 'LuaTest.Counter.Kind' takes these 2 argument(s)");
    EXPECT_EQ(ErrorOf("LuaTest.Counter.Kind({}, 1)"),
              "test:1: no overload of 'LuaTest.Counter.Kind' takes these 2 argument(s)");
}

TEST_F(LuaRegistryTest, EnumsAreReadOnlyIntegerTablesAcceptingNumberOrName) {
    EXPECT_EQ(EvalAs<std::int64_t>("LuaTest.Color.Blue"), 5);
    env->DoString("c.Color = LuaTest.Color.Green", "test");
    EXPECT_EQ(counter.GetColor(), Color::Green);
    // An enum value may be given by its name as text; an unknown name such as 'Purple' is an
    // argument error.
    env->DoString("c.Color = 'Blue'", "test");
    EXPECT_EQ(counter.GetColor(), Color::Blue);
    env->DoString("c.Color = 0", "test");
    EXPECT_EQ(counter.GetColor(), Color::Red);
    // Set by name, the property still reads back as the number.
    EXPECT_EQ(EvalAs<std::int64_t>("(function() c.Color = 'Blue' return c.Color end)()"), 5);
    // Walking the table with pairs visits the three values, 0 + 1 + 5 = 6.
    EXPECT_EQ(EvalAs<std::int64_t>(
                  "(function() local n = 0 for k, v in pairs(LuaTest.Color) do n = n + v end return n end)()"),
              6);
}

TEST_F(LuaRegistryTest, BaseClassesConvertWithPointerAdjustment) {
    // The totals run on through the test: 3, then 3 + 4 = 7, then 7 + 1 = 8. Each route therefore
    // has to reach this same object, whatever type the reference has.
    Ticker ticker;
    env->Global().Set("t", env->MakeRef(&ticker));
    EXPECT_EQ(EvalAs<std::int64_t>("t:Tick(3)"), 3);  // a method of an interface
    EXPECT_EQ(EvalAs<std::int64_t>("LuaTest.Driver.Drive(t, 4)"), 7);
    EXPECT_EQ(ticker.Total(), 7);
    EXPECT_EQ(EvalAs<std::string>("t.Name .. '/' .. LuaTest.Driver.NameOf(t)"), "ticker/ticker");
    EXPECT_EQ(EvalAs<std::int64_t>("LuaTest.Driver.AsTicker(t):Tick(1)"), 8);
    // The two references hold different types and the ITicker part has another address, yet Lua
    // must see them as equal.
    EXPECT_TRUE(EvalAs<bool>("LuaTest.Driver.AsTicker(t) == t"));

    const auto ref = std::get<engine::LuaRef>(Eval("t"));
    // As returns the pointer adjusted to the requested base; for the unrelated Counter below it
    // returns null.
    EXPECT_EQ(ref.As<ITicker>(), static_cast<ITicker*>(&ticker));
    EXPECT_EQ(ref.As<Named>(), static_cast<Named*>(&ticker));
    EXPECT_EQ(ref.As<Ticker>(), &ticker);
    EXPECT_EQ(ref.As<Counter>(), nullptr);

    SpecialCounter special;
    special.SetValue(3);
    env->Global().Set("s", env->MakeRef(&special));
    // Twice turns 3 into 6, then the inherited Add returns 7, which the next line reads back as
    // the value.
    EXPECT_EQ(EvalAs<std::int64_t>("s:Twice() + s:Add(1)"), 6 + 7);  // own and inherited methods
    EXPECT_EQ(EvalAs<std::int64_t>("s.Value"), 7);
}

TEST_F(LuaRegistryTest, TypedCallbackParametersBecomeInertWithTheEnvironment) {
    // The Lua function is converted to the std::function that Keep takes, so C++ can call it after
    // the chunk has ended.
    env->DoString("c:Keep(function(x) return x * 3 end)", "test");
    EXPECT_EQ(counter.RunKept(2), 6);
    env->DoString("c:Keep(nil)", "test");
    EXPECT_FALSE(counter.HasKept());
    env->DoString("c:Keep(function(x) return x end)", "test");
    // The counter outlives the environment here and still holds a callback into it.
    env->Dispose();
    WarningCounter warnings;
    // The result is 0 and not -1: the callback is still kept but no longer does anything. Two
    // calls give a single warning.
    EXPECT_EQ(counter.RunKept(2), 0);
    EXPECT_EQ(counter.RunKept(2), 0);
    EXPECT_EQ(warnings.count(), 1);
}

TEST_F(LuaRegistryTest, ConstructedObjectsBelongToLua) {
    // A starting count is needed because the fixture's counter, and perhaps the shared instance,
    // are in the set already.
    const std::size_t before = Counter::Live().size();
    env->DoString("local made = LuaTest.Counter(3) made:Add(1)", "test");
    // The local variable is gone, but the object stays until Lua collects it, so one more is
    // alive.
    EXPECT_EQ(Counter::Live().size(), before + 1);
    env->DoString("collectgarbage() collectgarbage()", "test");
    EXPECT_EQ(Counter::Live().size(), before);
    // A global keeps this one reachable, so collecting would not remove it and closing the
    // environment has to.
    env->DoString("kept = LuaTest.Counter(1)", "test");
    env->Dispose();
    EXPECT_EQ(Counter::Live().size(), before) << "closing the environment deletes what Lua owns";
}

TEST_F(LuaRegistryTest, ExceptionsBecomeLuaErrorsThatScriptsCanCatch) {
    // The dot fetches the method without calling it, and c is passed to pcall as the self. The
    // exception's text arrives without a position in front.
    const LuaArgs seen = env->DoString("return pcall(c.Fail, c)", "test");
    EXPECT_EQ(std::get<bool>(seen[0]), false);
    EXPECT_EQ(std::get<std::string>(seen[1]), "counter failed");
    EXPECT_EQ(EvalAs<std::string>("select(2, pcall(LuaTest.Counter.Throw))"), "static failed");
    // The exception comes from a constructor this time; pcall gets its message in the same way.
    EXPECT_EQ(EvalAs<std::string>("select(2, pcall(LuaTest.Counter, -1))"), "start must not be negative");
    EXPECT_EQ(EvalAs<std::int64_t>("c:Add(1)"), 1) << "the environment goes on";
}

TEST_F(LuaRegistryTest, AConversionThatThrowsIsALuaErrorWithItsMessage) {
    // The first argument converts and the second one throws, so the exception is raised during
    // conversion, before the bound function runs.
    const LuaArgs seen = env->DoString("return pcall(LuaTest.Driver.Take, 1, {})", "test");
    EXPECT_EQ(std::get<bool>(seen.at(0)), false);
    EXPECT_EQ(std::get<std::string>(seen.at(1)), "conversion failed");
    try {
        // The call stands on the second line of the chunk, so the traceback must contain
        // "converting:2:".
        env->DoString("local x = 1\nLuaTest.Driver.Take(1, 2)", "converting");
        FAIL() << "no exception";
    } catch (const LuaException& e) {
        EXPECT_EQ(e.message(), "conversion failed");
        EXPECT_NE(e.traceback().find("converting:2:"), std::string::npos) << e.traceback();
    }
    // With a bad first argument the usual error is reported, and not the exception that converting
    // the second would throw.
    const std::string argumentError = ErrorOf("LuaTest.Driver.Take('x', 2)");
    EXPECT_NE(argumentError.find("bad argument #1 to 'LuaTest.Driver.Take' (integer expected, got string)"),
              std::string::npos)
        << "argument errors still pass: " << argumentError;
}

TEST_F(LuaRegistryTest, ExceptionsSurfaceFromDoStringWithTheChunkInTheTraceback) {
    try {
        // Nothing catches the error inside Lua, so it reaches C++ as a LuaException that keeps the
        // message and the traceback apart.
        env->DoString("local x = 1\nc:Fail()", "boundary");
        FAIL() << "no exception";
    } catch (const LuaException& e) {
        EXPECT_EQ(e.message(), "counter failed");
        EXPECT_NE(e.traceback().find("boundary:2:"), std::string::npos) << e.traceback();
    }
}

TEST_F(LuaRegistryTest, LuaErrorsInsideBoundCallsCrossBackAsErrors) {
    // Level 0 stops error from adding a position, so the message itself begins with "inner" after
    // passing from Lua through the C++ function and out again.
    const std::string message = ErrorOf("LuaTest.Driver.CallBack(function() error('inner', 0) end)");
    // Searching backwards from position 0 can match there and nowhere else, so this tests what the
    // text starts with.
    EXPECT_EQ(message.rfind("inner", 0), 0u) << message;
}

TEST_F(LuaRegistryTest, DestroyedObjectsReadAsDead) {
    auto doomed = std::make_unique<SpecialCounter>();
    // The reference is made while the object lives, and the script does not own it. After the
    // reset its address is missing from Counter::Live().
    env->Global().Set("d", env->MakeRef(doomed.get()));
    EXPECT_FALSE(EvalAs<bool>("IsNull(d)"));
    doomed.reset();

    EXPECT_TRUE(EvalAs<bool>("IsNull(d)"));
    EXPECT_TRUE(EvalAs<bool>("IsNull(nil)"));
    EXPECT_FALSE(EvalAs<bool>("IsNull(c)"));
    // Zero is an ordinary value in Lua and must not be mistaken for a missing object.
    EXPECT_FALSE(EvalAs<bool>("IsNull(0)"));
    // The method is named after Counter, where it was registered, and the object after its own
    // class.
    EXPECT_EQ(ErrorOf("d:Add(1)"), "test:1: 'LuaTest.Counter:Add' called on a destroyed LuaTest.Special.Counter");
    EXPECT_NE(ErrorOf("return d.Value").find("called on a destroyed"), std::string::npos);
    // As an argument a destroyed object arrives as null without an error, while using it as self
    // raises one.
    EXPECT_TRUE(EvalAs<bool>("LuaTest.Driver.IsNil(d)"));
    EXPECT_EQ(std::get<engine::LuaRef>(Eval("d")).As<Counter>(), nullptr);
}

TEST_F(LuaRegistryTest, MethodsWorkInsideCoroutines) {
    // The bound calls run on the coroutine's own Lua thread. The callback kept there must still
    // work when C++ calls it after the coroutine has yielded.
    const LuaArgs results = env->DoString(
        "local co = coroutine.wrap(function() c:Keep(function(x) return x + 1 end) coroutine.yield(c:Add(2)) end)\n"
        "return co()",
        "test");
    EXPECT_EQ(std::get<std::int64_t>(results.at(0)), 2);
    EXPECT_EQ(counter.RunKept(1), 2);
}

class Late {
public:
    static int Answer() { return 42; }
};

TEST_F(LuaRegistryTest, RegisteringAffectsOnlyLaterEnvironments) {
    // A new name on every run, so that the test holds when repeated.
    static int run = 0;
    const std::string name = "LuaTest.Late" + std::to_string(++run);
    // The fixture's environment was made in SetUp, before this registration, so the name reads as
    // nil there and works in the one made afterwards.
    LuaRegistry::Instance().Class<Late>(name).StaticFunction("Answer", &Late::Answer);
    EXPECT_TRUE(std::holds_alternative<std::monostate>(Eval(name)));
    LuaEnv later;
    EXPECT_EQ(std::get<std::int64_t>(later.DoString("return " + name + ".Answer()", "later").at(0)), 42);
}

TEST_F(LuaRegistryTest, NamespacesHoldEveryClassBeforeAnyObjectOfItArrives) {
    LuaEnv fresh;
    // Lists the namespace without touching a member of the classes, so it shows what is in place
    // in a fresh environment.
    const std::string walk =
        "local names = {} "
        "for name, value in pairs(LuaTest) do names[#names + 1] = name .. '=' .. type(value) end "
        "table.sort(names) return table.concat(names, ' ')";
    const std::string names = std::get<std::string>(fresh.DoString(walk, "walk").at(0));
    for (const char* expected : {"Color=table", "Counter=table", "Driver=table", "Special=table", "Ticker=table"}) {
        // The blanks around both texts make this a whole-word match. Other tests add names to
        // LuaTest, so the list is searched and not compared as a whole.
        EXPECT_NE((" " + names + " ").find(std::string(" ") + expected + " "), std::string::npos) << names;
    }
    // rawget passes over metatables, so the class table must really be stored in its namespace.
    EXPECT_EQ(std::get<std::string>(fresh.DoString("return type(rawget(LuaTest.Special, 'Counter'))", "t").at(0)),
              "table");
    EXPECT_EQ(std::get<std::string>(fresh.DoString("return type(LuaTest.Driver.Drive)", "t").at(0)), "function");
    // An unknown name in a namespace is nil, unlike an unknown member of a class, which raises an
    // error.
    EXPECT_TRUE(std::holds_alternative<std::monostate>(fresh.DoString("return LuaTest.Nothing", "t").at(0)));
}

// Each chunk is the first touch of its class or enum table in a fresh environment, and must see
// what any later touch sees (the same chunk run again answers the same); the table is the one at
// its path throughout.
TEST_F(LuaRegistryTest, TheFirstTouchOfAClassOrEnumTableSeesTheWholeOfIt) {
    struct Case {
        const char* chunk;
        const char* result;  // the chunk's result as text, or its error
    };
    // Walking the Counter table lists its functions but not the properties Instance and Limit. A
    // static function may be replaced by a script. The last case shows that the enum table itself
    // is empty, although pairs and indexing give its values.
    const Case cases[] = {
        {"return LuaTest.Counter.Twice(21)", "42"},
        {"return LuaTest.Counter.Pick(1, 2, 3)", "many"},
        {"return LuaTest.Counter.Limit", "10"},
        {"LuaTest.Counter.Limit = 12 local limit = LuaTest.Counter.Limit LuaTest.Counter.Limit = 10 return limit",
         "12"},
        {"return LuaTest.Counter(5).Value", "5"},
        {"return LuaTest.Ticker():Tick(3)", "3"},
        {"local names = {} for name in pairs(LuaTest.Counter) do names[#names + 1] = name end "
         "table.sort(names) return table.concat(names, ',')",
         "Kind,Pick,Throw,Twice"},
        {"LuaTest.Counter.Twice = 'mine' return LuaTest.Counter.Twice", "mine"},
        {"return LuaTest.Counter.Twicee", "test:1: LuaTest.Counter has no member 'Twicee'"},
        {"LuaTest.Counter.Nme = 1", "test:1: LuaTest.Counter has no member 'Nme'"},
        {"LuaTest.Counter.Instance = nil", "test:1: LuaTest.Counter.Instance is read-only"},
        {"return LuaTest.Counter('x')", "test:1: bad argument #1 to 'LuaTest.Counter' (integer expected, got string)"},
        {"return LuaTest.Counter(1, 2)", "test:1: no overload of 'LuaTest.Counter' takes 2 argument(s)"},
        {"return LuaTest.Counter(-1)", "start must not be negative"},
        {"return LuaTest.Driver()", "test:1: attempt to call a table value (field 'Driver')"},
        {"return LuaTest.Color.Blue", "5"},
        {"return LuaTest.Color.Purple", "test:1: LuaTest.Color has no member 'Purple'"},
        {"LuaTest.Color.Red = 3", "test:1: LuaTest.Color is read-only"},
        {"LuaTest.Color.Purple = 3", "test:1: LuaTest.Color is read-only"},
        {"local n = 0 for k, v in pairs(LuaTest.Color) do n = n + v end return n", "6"},
        {"local names = {} for name in pairs(LuaTest.Color) do names[#names + 1] = name end "
         "table.sort(names) return table.concat(names, ',')",
         "Blue,Green,Red"},
        {"return tostring(rawget(LuaTest.Color, 'Blue') == nil and next(LuaTest.Color) == nil)", "true"},
    };
    // Turns a text, an integer or an error message into one text to compare. No result, or one of
    // another kind, gives an empty text.
    const auto answer = [](LuaEnv& environment, const char* chunk) {
        std::string result;
        try {
            const engine::LuaArgs results = environment.DoString(chunk, "test");
            if (!results.empty()) {
                const LuaValue& value = results.front();
                if (const auto* text = std::get_if<std::string>(&value)) result = *text;
                if (const auto* number = std::get_if<std::int64_t>(&value)) result = std::to_string(*number);
            }
        } catch (const LuaException& e) {
            result = e.message();
        }
        return result;
    };
    for (const Case& c : cases) {
        // A new environment for each case, so no earlier case has touched its tables.
        LuaEnv fresh;
        // Keeps the tables in globals before a member is touched, for the identity check at the
        // end of the loop.
        fresh.DoString(
            "before = LuaTest.Counter before2 = LuaTest.Ticker before3 = LuaTest.Driver "
            "before4 = LuaTest.Color",
            "setup");
        EXPECT_EQ(answer(fresh, c.chunk), c.result) << c.chunk;
        // The same chunk again in the same environment, now with the table already in use.
        EXPECT_EQ(answer(fresh, c.chunk), c.result) << c.chunk << ", touched again";
        // The raw functions ignore metatables, so this fails if a first touch put a different
        // table at the path.
        EXPECT_TRUE(std::get<bool>(fresh
                                       .DoString("return rawequal(before, LuaTest.Counter) and "
                                                 "rawequal(before, rawget(LuaTest, 'Counter')) and "
                                                 "rawequal(before2, LuaTest.Ticker) and rawequal(before3, "
                                                 "LuaTest.Driver) and rawequal(before4, LuaTest.Color)",
                                                 "same")
                                       .at(0)))
            << c.chunk;
    }
}

TEST_F(LuaRegistryTest, EachClassHasOneMetatableInAnEnvironment) {
    struct Case {
        const char* expression;
        bool expected;
    };
    // The same Ticker has another metatable when it is seen as ITicker, since the table belongs to
    // the type of the reference.
    const Case cases[] = {
        {"getmetatable(LuaTest.Ticker()) == getmetatable(LuaTest.Ticker())", true},
        {"getmetatable(LuaTest.Ticker()).__name == 'LuaTest.Ticker'", true},
        {"getmetatable(c) == getmetatable(LuaTest.Counter.Instance)", true},
        {"getmetatable(LuaTest.Driver.AsTicker(LuaTest.Ticker())) == getmetatable(LuaTest.Ticker())", false},
        {"LuaTest.Driver.AsTicker(LuaTest.Ticker()):Tick(2) == 2", true},
        // A class nobody registered gets none, whenever its first object arrives.
        {"getmetatable(LuaTest.Driver.Stranger()) == nil", true},
        {"IsNull(LuaTest.Driver.Stranger())", false},
    };
    for (const Case& c : cases) EXPECT_EQ(EvalAs<bool>(c.expression), c.expected) << c.expression;
    // Without a metatable Lua has no way to index the object, so its own error appears and not the
    // one about a missing member.
    EXPECT_NE(ErrorOf("return LuaTest.Driver.Stranger().Anything").find("attempt to index a userdata value"),
              std::string::npos);
}

// Registering a name again: the same parameter list replaces the callable where it stood, another
// list adds an overload, and a property keeps the accessors given last. Environments made before
// keep what they were made with, enums' values included.
class Retold {
public:
    int Value() const { return mValue; }
    void SetValue(int value) { mValue = value; }

private:
    int mValue = 1;
};
enum class RetoldShade { Dim = 1, Bright = 3 };

TEST_F(LuaRegistryTest, RegisteringANameAgainReplacesOrAddsAnOverload) {
    static int run = 0;
    // Environments and the registry see a fresh name on each run, so a repeated run does not meet
    // the names registered earlier.
    const std::string name = "LuaTest.Retold" + std::to_string(++run);
    LuaRegistry& registry = LuaRegistry::Instance();
    registry.Class<Retold>(name)
        .StaticFunction("Say", [](int) { return std::string("first"); })
        .StaticFunction("Other", [] { return std::string("other"); })
        .Property("Value", &Retold::Value);
    registry.Enum<RetoldShade>(name + "Shade", {{"Dim", 1}});
    Retold retold;
    // Made between the two registrations, to be compared with the one made after both.
    LuaEnv before;
    // Its metatable is built when the first object arrives.
    before.Global().Set("r", before.MakeRef(&retold));
    registry.Class<Retold>(name)
        .StaticFunction("Say", [](int) { return std::string("second"); })
        .StaticFunction("Say", [](int, int) { return std::string("pair"); })
        .Property("Value", &Retold::Value, &Retold::SetValue);
    registry.Enum<RetoldShade>(name + "Shade", {{"Dim", 2}, {"Bright", 3}});
    LuaEnv after;
    after.Global().Set("r", after.MakeRef(&retold));

    const auto text = [&](LuaEnv& env, const std::string& expression) {
        return std::get<std::string>(env.DoString("return " + expression, "test").at(0));
    };
    // The overload for one integer was replaced, the one for two was added, and Other remains
    // although the second registration does not mention it.
    EXPECT_EQ(text(after, name + ".Say(1)"), "second");
    EXPECT_EQ(text(after, name + ".Say(1, 2)"), "pair");
    EXPECT_EQ(text(after, name + ".Other()"), "other");
    after.DoString("r.Value = 7", "test");
    EXPECT_EQ(retold.Value(), 7);
    EXPECT_EQ(text(before, name + ".Say(1)"), "first");
    // The setter was added after this environment had built its metatable, so the property is
    // still read-only here.
    EXPECT_EQ(LuaTest::ErrorOf(before, "r.Value = 8"), "test:1: " + name + ".Value is read-only");
    // An enum's values too, though neither environment touched it before the second registration.
    const auto number = [&](LuaEnv& env, const std::string& expression) {
        return std::get<std::int64_t>(env.DoString("return " + expression, "test").at(0));
    };
    EXPECT_EQ(number(after, name + "Shade.Dim"), 2);
    EXPECT_EQ(number(after, name + "Shade.Bright"), 3);
    // The first environment keeps the old number for Dim, and below it does not know Bright, which
    // was added later.
    EXPECT_EQ(number(before, name + "Shade.Dim"), 1);
    EXPECT_EQ(LuaTest::ErrorOf(before, "return " + name + "Shade.Bright"),
              "test:1: " + name + "Shade has no member 'Bright'");

    // The description agrees: one set per name, the replaced callable first.
    const engine::LuaClassInfo& info = engine::LuaClassOf<Retold>();
    // Say and Other. Registering Say again extended its set and did not start a second one.
    ASSERT_EQ(info.Statics().size(), 2u);
    EXPECT_EQ(info.Statics()[0].name, "Say");
    ASSERT_EQ(info.Statics()[0].overloads.size(), 2u);
    // The overload with one parameter is still in front, so the replacement took its place and the
    // new one went behind.
    EXPECT_EQ(info.Statics()[0].overloads[0].arity, 1);
    EXPECT_EQ(info.Statics()[0].overloads[0].QualifiedName(), name + ".Say");
    ASSERT_EQ(info.Properties().size(), 1u);
    EXPECT_NE(info.Properties()[0].setter, nullptr);
}

// A class registered again under another name: members added since carry the new name in their
// errors, members added before keep the name they were registered under, and a script's call
// reports the name its closure was made with.
class Renamed {};

TEST_F(LuaRegistryTest, AMemberIsNamedAfterTheClassNameItWasRegisteredUnder) {
    LuaRegistry& registry = LuaRegistry::Instance();
    registry.Class<Renamed>("LuaTest.RenamedFirst").StaticFunction("Old", [](int value) { return value; });
    registry.Class<Renamed>("LuaTest.RenamedSecond").StaticFunction("New", [](int value) { return value; });
    // There is one description per C++ type, so the statics registered under both names are found
    // together.
    const engine::LuaClassInfo& info = engine::LuaClassOf<Renamed>();
    ASSERT_EQ(info.Statics().size(), 2u);
    EXPECT_EQ(info.Statics()[0].overloads[0].QualifiedName(), "LuaTest.RenamedFirst.Old");
    EXPECT_EQ(info.Statics()[1].overloads[0].QualifiedName(), "LuaTest.RenamedSecond.New");
    // Hides the fixture's environment, which was made before these names were registered.
    LuaEnv env;
    EXPECT_EQ(LuaTest::ErrorOf(env, "LuaTest.RenamedSecond.New('x')"),
              "test:1: bad argument #1 to 'LuaTest.RenamedSecond.New' (integer expected, got string)");
}

// Members and statics of one C++ type share a thunk, which keeps the callable while it is the
// only one of its type: a second one, registered after a script called the first, must not make
// either name run the other.
class Dial {
public:
    int Left() const { return 1; }
    int Right() const { return 2; }
    // Of a type no other static has.
    static int Up(const Dial*) { return 3; }
    static int Down(const Dial*) { return 4; }
};

TEST_F(LuaRegistryTest, CallablesOfOneTypeRegisteredLaterEachRunTheirOwn) {
    static int run = 0;
    const std::string name = "LuaTest.Dial" + std::to_string(++run);
    Dial dial;
    LuaRegistry::Instance().Class<Dial>(name).Method("Left", &Dial::Left).StaticFunction("Up", &Dial::Up);
    LuaEnv before;
    before.Global().Set("d", before.MakeRef(&dial));
    // Collects the results of a list of expressions in order; a result that is not an integer
    // throws.
    const auto results = [&](LuaEnv& env, const char* chunk) {
        std::vector<std::int64_t> values;
        for (const LuaValue& value : env.DoString(std::string("return ") + chunk, "test")) {
            values.push_back(std::get<std::int64_t>(value));
        }
        return values;
    };
    const std::string first = "d:Left(), " + name + ".Up(d)";
    // This call has to come before the second registration, so that the first two callables have
    // already run when others of their types are added.
    EXPECT_EQ(results(before, first.c_str()), (std::vector<std::int64_t>{1, 3}));

    LuaRegistry::Instance().Class<Dial>(name).Method("Right", &Dial::Right).StaticFunction("Down", &Dial::Down);
    LuaEnv after;
    after.Global().Set("d", after.MakeRef(&dial));
    const std::string both = "d:Left(), d:Right(), " + name + ".Up(d), " + name + ".Down(d)";
    // Each name gives its own number: had the new callables taken over or been ignored, a pair
    // would show the same value twice.
    EXPECT_EQ(results(after, both.c_str()), (std::vector<std::int64_t>{1, 2, 3, 4}));
    // The earlier environment is asked again, since the later registration must not change what
    // its functions run.
    EXPECT_EQ(results(before, first.c_str()), (std::vector<std::int64_t>{1, 3}));
}

}  // namespace
}  // namespace luatest
