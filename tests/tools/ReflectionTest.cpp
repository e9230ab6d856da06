// Reflection over the binding registry: types by name and module, static and instance reads,
// writes and calls with boxed values, the failures it logs and the ones it passes on.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "ReflectedTypes.h"
#include "core/LogCapture.h"
#include "core/io/PathUtil.h"
#include "core/lua/wrap_core.h"
#include "engine/lua/Boxing.h"
#include "engine/lua/LuaRegistry.h"
#include "engine/runtime/Clock.h"
#include "tools/util/ReflectionError.h"
#include "tools/util/Utils.h"

namespace tooltest {
namespace {

using engine::BoxedArgs;
using engine::BoxedEnum;
using engine::BoxedObject;
using engine::BoxedValue;
using engine::LogType;
using ShaderVariantCollector::ReflectionError;
using ShaderVariantCollector::Type;
using ShaderVariantCollector::Utils;

// Gives each test a Dog of its own, with four legs and nothing fed, plus a box that refers to it.
// A write through the box therefore shows in mDog and does not carry over to the next test. Zoo's
// values are static, by contrast, and do carry over.
class ReflectionTest : public ::testing::Test {
protected:
    // The owner is boxed once its class is registered, as its run-time class.
    void SetUp() override {
        RegisterReflectedTypes();
        mOwner = engine::BoxObject(static_cast<Animal*>(&mDog));
    }

    // The name is qualified with its module because two modules register a class called
    // ToolTest.Zoo.
    static Type Zoo() { return engine::LuaRegistry::Instance().FindClass("ToolTest.Zoo, qo_tools_test"); }
    // The lines logged while `operation` runs.
    static std::vector<std::pair<LogType, std::string>> LinesOf(const std::function<void()>& operation) {
        const qotest::LogCapture log;
        operation();
        std::vector<std::pair<LogType, std::string>> lines;
        for (const auto& line : log.Lines()) lines.emplace_back(line.type, line.text);
        return lines;
    }

    Dog mDog;
    // Made from a pointer to mDog, so it must not be used once the fixture is gone.
    BoxedObject mOwner;
};

TEST_F(ReflectionTest, LogsEachFailureInItsOwnWords) {
    using Lines = std::vector<std::pair<LogType, std::string>>;
    const auto warning = [](const char* text) { return std::pair(LogType::Warning, std::string(text)); };
    const auto error = [](const char* text) { return std::pair(LogType::Error, std::string(text)); };
    // Shows how arguments appear in a message: joined by commas and without quotes, here as 1, x.
    const BoxedArgs args{std::int64_t{1}, std::string("x")};
    // One value of each remaining kind: they are logged as 2.5, null, True and, for the enum value
    // 4, its name Cross.
    const BoxedArgs mixed{2.5, std::monostate{}, true, BoxedEnum{engine::LuaRegistry::Instance().FindEnum("ToolTest.Mood"), 4}};
    // The forms of the message differ by overload. Access by name ends with the module, a read
    // with a type ends with the owner's class, and a write with a type mentions neither. A missing
    // type logs a warning from the lookup and then the error of the operation. The sum 0.1 + 0.2
    // is logged as 0.3, without the rounding error of the double, and a call without arguments
    // leaves their place empty.
    const struct {
        const char* what;
        std::function<void()> operation;
        Lines lines;
    } cases[] = {
        {"unknown type", [] { Utils::FindType("ToolTest.Nope"); }, {warning("FindType( \"ToolTest.Nope\", \"\" ) failed!")}},
        {"unknown type in a module", [] { Utils::FindType("ToolTest.Nope", "qo_tools_test"); },
         {warning("FindType( \"ToolTest.Nope\", \"qo_tools_test\" ) failed!")}},
        {"no assembly", [] { Utils::FindTypeInAssembly("ToolTest.Nope", std::nullopt); },
         {warning("FindType( \"ToolTest.Nope\", \"--\" ) failed!")}},
        {"another assembly", [] { Utils::FindTypeInAssembly("ToolTest.Zoo", "qo_core"); },
         {warning("FindType( \"ToolTest.Zoo\", \"qo_core\" ) failed!")}},
        {"static read", [] { Utils::RflxGetValue("ToolTest.Zoo", "Nope", "qo_tools_test"); },
         {error("RflxGetValue( \"ToolTest.Zoo\", \"Nope\", \"qo_tools_test\" ) failed!")}},
        {"static read of a missing type", [] { Utils::RflxGetValue("ToolTest.Nope", "Count"); },
         {warning("FindType( \"ToolTest.Nope\", \"\" ) failed!"),
          error("RflxGetValue( \"ToolTest.Nope\", \"Count\", \"\" ) failed!")}},
        {"static write", [] { Utils::RflxSetValue("ToolTest.Zoo", "Nope", std::int64_t{3}); },
         {error("RflxSetValue( \"ToolTest.Zoo\", \"Nope\", 3, \"\" ) failed!")}},
        {"static write of none", [] { Utils::RflxSetValue("ToolTest.Zoo", "Nope", std::monostate{}, "qo_tools_test"); },
         {error("RflxSetValue( \"ToolTest.Zoo\", \"Nope\", null, \"qo_tools_test\" ) failed!")}},
        {"read with a type", [] { Utils::RflxGetValue(Zoo(), "Nope", {}); },
         {error("RflxGetValue( \"ToolTest.Zoo\", \"Nope\", \"null\" ) failed!")}},
        {"read on an owner", [this] { Utils::RflxGetValue(Type(), "Nope", mOwner); },
         {error("RflxGetValue( \"null\", \"Nope\", \"ToolTest.Dog\" ) failed!")}},
        {"read with neither", [] { Utils::RflxGetValue(Type(), "Count", {}); },
         {error("RflxGetValue( \"null\", \"Count\", \"null\" ) failed!")}},
        {"write with a type", [] { Utils::RflxSetValue(Zoo(), "Nope", 0.1 + 0.2, {}); },
         {error("RflxSetValue( \"ToolTest.Zoo\", \"Nope\", 0.3 ) failed!")}},
        {"write on an owner", [this] { Utils::RflxSetValue(Type(), "Nope", std::string("text"), mOwner); },
         {error("RflxSetValue( \"null\", \"Nope\", text ) failed!")}},
        {"static call by name", [&args] { Utils::RflxStaticCall("ToolTest.Zoo", "Nope", args); },
         {error("RflxStaticCall( \"ToolTest.Zoo\", \"Nope\", 1, x, \"\" ) failed!")}},
        {"static call with a type", [&mixed] { Utils::RflxStaticCall(Zoo(), "Nope", mixed); },
         {error("RflxStaticCall( \"ToolTest.Zoo\", \"Nope\", 2.5, null, True, Cross ) failed!")}},
        {"static call without a type", [] { Utils::RflxStaticCall(Type(), "Add"); },
         {error("RflxStaticCall( \"null\", \"Add\",  ) failed!")}},
        {"call on an owner", [this, &args] { Utils::RflxCall(mOwner, "Nope", args); },
         {error("RflxCall( \"ToolTest.Dog\", \"Nope\", 1, x ) failed!")}},
    };
    // Whole lists are compared, so an extra line or a different order fails as well.
    for (const auto& c : cases) EXPECT_EQ(LinesOf(c.operation), c.lines) << c.what;
}

TEST_F(ReflectionTest, FindsTypesByNameQualifiedNameAndModule) {
    // The bare name leads to the class in qo_tools_test, which is registered before its namesake
    // in qo_tools_other.
    const Type zoo = Utils::FindType("ToolTest.Zoo");
    ASSERT_TRUE(zoo);
    EXPECT_EQ(zoo.Module(), "qo_tools_test");
    EXPECT_EQ(Utils::FindType("ToolTest.Zoo, qo_tools_test"), zoo);
    EXPECT_EQ(Utils::FindType("ToolTest.Zoo", "qo_tools_test"), zoo);
    EXPECT_EQ(Utils::FindTypeInAssembly("ToolTest.Zoo", "qo_tools_test"), zoo);
    // No module at all is accepted as long as the name can be found.
    EXPECT_EQ(Utils::FindTypeInAssembly("ToolTest.Zoo", std::nullopt), zoo);

    // The module filter picks the class of the same name in another module.
    const Type other = Utils::FindType("ToolTest.Zoo", "qo_tools_other");
    ASSERT_TRUE(other);
    EXPECT_NE(other, zoo);
    EXPECT_EQ(Utils::FindType("ToolTest.Zoo, qo_tools_other"), other);
    // The product 12 proves that the other module's Add ran; Zoo's own would have returned 7.
    EXPECT_EQ(Utils::RflxStaticCall(other, "Add", {std::int64_t{3}, std::int64_t{4}}), BoxedValue(std::int64_t{12}));
    EXPECT_EQ(Utils::RflxStaticCall("ToolTest.Zoo", "Add", {std::int64_t{3}, std::int64_t{4}}, "qo_tools_other"),
              BoxedValue(std::int64_t{12}));

    // Takes in the warnings of the three failing lookups below; only their results are checked
    // here.
    const qotest::LogCapture log;
    EXPECT_FALSE(Utils::FindType("ToolTest.Zoo", "qo_core"));
    EXPECT_FALSE(Utils::FindType("ToolTest.Zoo, qo_core"));
    // The start of a registered name is not enough for a match.
    EXPECT_FALSE(Utils::FindType("ToolTest.Zo"));

    const Type mood = Utils::FindType("ToolTest.Mood", "qo_tools_test");
    ASSERT_TRUE(mood.IsEnum());
    // The type found by its script name and the one found from the C++ type are the same.
    EXPECT_EQ(mood, Type::Of<Mood>());
}

TEST_F(ReflectionTest, ReadsWritesAndCallsStaticMembers) {
    // Count is a static that other code in this process may have changed, so the test sets its
    // starting value itself.
    Zoo::Count() = 7;
    EXPECT_EQ(Utils::RflxGetValue("ToolTest.Zoo", "Count"), BoxedValue(std::int64_t{7}));
    EXPECT_TRUE(Utils::RflxSetValue("ToolTest.Zoo", "Count", std::int64_t{9}, "qo_tools_test"));
    EXPECT_EQ(Zoo::Count(), 9);
    // The overload with a type takes an owner last; a static member needs none, so an empty box is
    // passed.
    EXPECT_TRUE(Utils::RflxSetValue(Zoo(), "Count", std::int64_t{11}, {}));
    // An owner is given as well, yet the type decides: Dog has no Count, and the value still comes
    // from Zoo.
    EXPECT_EQ(Utils::RflxGetValue(Zoo(), "Count", mOwner), BoxedValue(std::int64_t{11}));

    // A boxed enum carries its registered type along with the number, and 4 is Cross. The write
    // has to turn it back into a Mood for the setter.
    const BoxedEnum cross{engine::LuaRegistry::Instance().FindEnum("ToolTest.Mood"), 4};
    EXPECT_TRUE(Utils::RflxSetValue(Zoo(), "Today", cross, {}));
    EXPECT_EQ(Zoo::Today(), Mood::Cross);
    EXPECT_EQ(Utils::RflxGetValue(Zoo(), "Today", {}), BoxedValue(cross));

    EXPECT_EQ(Utils::RflxStaticCall("ToolTest.Zoo", "Add", {std::int64_t{2}, std::int64_t{3}}), BoxedValue(std::int64_t{5}));
    // An integer widens to a floating parameter.
    EXPECT_EQ(Utils::RflxStaticCall(Zoo(), "Half", {std::int64_t{3}}), BoxedValue(1.5));
}

TEST_F(ReflectionTest, AStaticObjectIsBoxedAsItsRunTimeClass) {
    const BoxedValue star = Utils::RflxGetValue("ToolTest.Zoo", "Star");
    const auto* object = std::get_if<BoxedObject>(&star);
    // get_if returns null when the value holds something else, so the test must stop before the
    // pointer is used.
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->type->name, "ToolTest.Dog");
    // Fetch is registered for Dog alone, so this call works only if the box did not keep the
    // getter's declared type, Animal.
    EXPECT_EQ(Utils::RflxCall(*object, "Fetch", {std::string("stick")}), BoxedValue(std::string("fetched stick")));
}

TEST_F(ReflectionTest, ANullStaticLogsAndGivesNone) {
    const qotest::LogCapture log;
    // The getter exists and returns an empty optional. The result is the same empty value as for a
    // missing member, and the error logged is the same as well.
    EXPECT_EQ(Utils::RflxGetValue("ToolTest.Zoo", "Keeper"), BoxedValue());
    EXPECT_EQ(log.Count(LogType::Error, "RflxGetValue( \"ToolTest.Zoo\", \"Keeper\", \"\" ) failed!"), 1);
}

TEST_F(ReflectionTest, AReadOnlyStaticRefusesSilentlyByNameAndLoudlyByType) {
    {
        // This capture has a block of its own, so it ends before the next one starts and the two
        // overloads are judged apart.
        const qotest::LogCapture log;
        EXPECT_FALSE(Utils::RflxSetValue("ToolTest.Zoo", "Founded", std::int64_t{2000}));
        EXPECT_TRUE(log.Lines().empty());
    }
    const qotest::LogCapture log;
    // The same refused write through the overload with a type does log an error; both return
    // false.
    EXPECT_FALSE(Utils::RflxSetValue(Zoo(), "Founded", std::int64_t{2000}, {}));
    EXPECT_EQ(log.Count(LogType::Error, "RflxSetValue( \"ToolTest.Zoo\", \"Founded\", 2000 ) failed!"), 1);
    // The refused writes have left the value alone.
    EXPECT_EQ(Utils::RflxGetValue(Zoo(), "Founded", {}), BoxedValue(std::int64_t{1890}));
}

TEST_F(ReflectionTest, ANullOwnerIsSilent) {
    const qotest::LogCapture log;
    // An empty owner gives an empty result and not a line in the log, whereas an unknown method on
    // a real owner logs an error.
    EXPECT_EQ(Utils::RflxCall({}, "Speak"), BoxedValue());
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(ReflectionTest, InstanceMembersComeFromTheRunTimeClassThroughABasePointer) {
    EXPECT_EQ(mOwner.type->name, "ToolTest.Dog");
    // Dog's own Speak hides Animal's; Animal's members count for a Dog.
    EXPECT_EQ(Utils::RflxCall(mOwner, "Speak"), BoxedValue(std::string("woof")));
    EXPECT_EQ(Utils::RflxCall(mOwner, "Fetch", {std::string("ball")}), BoxedValue(std::string("fetched ball")));
    // Feed returns the running total, which is 30 because this test's Dog starts at zero.
    EXPECT_EQ(Utils::RflxCall(mOwner, "Feed", {std::int64_t{30}}), BoxedValue(std::int64_t{30}));
    EXPECT_EQ(Utils::RflxGetValue(Type(), "Legs", mOwner), BoxedValue(std::int64_t{4}));
    // No type is passed, so the member is looked up in the owner's class, and the setter inherited
    // from Animal changes mDog itself.
    EXPECT_TRUE(Utils::RflxSetValue(Type(), "Legs", std::int64_t{3}, mOwner));
    EXPECT_EQ(mDog.Legs(), 3);
    EXPECT_EQ(Utils::RflxGetValue(Type(), "Kind", mOwner), BoxedValue(std::string("animal")));

    const qotest::LogCapture log;
    // Kind is registered with a getter alone, so the write is refused. The message shows "null"
    // for the type because none was passed.
    EXPECT_FALSE(Utils::RflxSetValue(Type(), "Kind", std::string("cat"), mOwner));
    EXPECT_EQ(log.Count(LogType::Error, "RflxSetValue( \"null\", \"Kind\", cat ) failed!"), 1);
}

// Members that cannot be found are logged, as tested above. Once a member is found, a call that
// cannot be carried out throws instead, and the caller has to handle it.
TEST_F(ReflectionTest, FailuresOfTheCallPassToTheCaller) {
    // The overloaded names throw even where the argument count would fit one overload, as with
    // Greet and a single string: the arguments are not used to choose. The other rows need a
    // LuaFunction or a LuaTable, for which there is no boxed form.
    const struct {
        const char* what;
        std::function<void()> operation;
    } ambiguous[] = {
        {"static overloads", [] { Utils::RflxStaticCall(Zoo(), "Greet", {std::string("x")}); }},
        {"static overloads by name", [] { Utils::RflxStaticCall("ToolTest.Zoo", "Greet", {std::string("x")}); }},
        {"method overloads", [this] { Utils::RflxCall(mOwner, "Bark"); }},
        {"no boxed parameter", [] { Utils::RflxStaticCall(Zoo(), "OnEvent", {std::monostate{}}); }},
        {"no boxed result", [] { Utils::RflxGetValue("ToolTest.Zoo", "Table"); }},
        {"no boxed method parameter", [this] { Utils::RflxCall(mOwner, "Listen", {std::monostate{}}); }},
    };
    for (const auto& c : ambiguous) EXPECT_THROW(c.operation(), ReflectionError) << c.what;

    // An exception thrown by the called function itself also reaches the caller.
    EXPECT_THROW(Utils::RflxStaticCall(Zoo(), "Fail"), std::runtime_error);
    EXPECT_THROW(Utils::RflxStaticCall(Zoo(), "Add", {std::int64_t{1}}), std::invalid_argument);
    // A string is not converted to a number, even when it reads as one; a wrong count and a wrong
    // type give the same kind of exception.
    EXPECT_THROW(Utils::RflxStaticCall(Zoo(), "Add", {std::int64_t{1}, std::string("2")}), std::invalid_argument);
    EXPECT_THROW(Utils::RflxSetValue(Zoo(), "Count", std::string("many"), {}), std::invalid_argument);
}

// A real registration: the paths of the core library, found in its module.
TEST_F(ReflectionTest, ReachesTheCoreLibrarysPathUtil) {
    // The fixture registers only the test's own types, so this binding has to be added before the
    // lookup.
    Qolibs::RegisterPathLua();
    const Type pathUtil = Utils::FindType("Qolibs.PathUtil", "qo_core");
    ASSERT_TRUE(pathUtil);
    EXPECT_EQ(Utils::RflxGetValue(pathUtil, "PathPrefix", {}), BoxedValue(std::string(Qolibs::PathUtil::PathPrefix)));
    // The expected value comes from calling the function directly, so the test checks the route
    // through reflection and not the format of the path.
    EXPECT_EQ(Utils::RflxStaticCall(pathUtil, "GetPathAppendHash", {std::string("ui/a.png"), std::string("f00d")}),
              BoxedValue(Qolibs::PathUtil::GetPathAppendHash("ui/a.png", "f00d")));
}

TEST(UtilsTest, SwapsTwoVariablesAndListElements) {
    int a = 1;
    int b = 2;
    Utils::Swap(a, b);
    EXPECT_EQ(std::pair(a, b), std::pair(2, 1));

    // A swap needs two different indices inside the list. With three elements, -1 and 3 are
    // outside, and 1 with 1 is refused although it is inside; a refused swap returns false and
    // leaves the list as it was.
    const struct {
        std::int32_t a;
        std::int32_t b;
        bool swapped;
        std::vector<int> after;
    } cases[] = {
        {0, 2, true, {3, 2, 1}}, {2, 0, true, {3, 2, 1}}, {1, 1, false, {1, 2, 3}}, {-1, 0, false, {1, 2, 3}},
        {0, 3, false, {1, 2, 3}}, {3, 3, false, {1, 2, 3}},
    };
    for (const auto& c : cases) {
        std::vector<int> list{1, 2, 3};
        EXPECT_EQ(Utils::Swap(list, c.a, c.b), c.swapped) << c.a << ", " << c.b;
        EXPECT_EQ(list, c.after) << c.a << ", " << c.b;
    }
}

TEST(UtilsTest, ReadsTheEnginesClocks) {
    // This many milliseconds do not fit in 32 bits, so a result cut to an int would fail the
    // check.
    engine::WallClock::Set(std::chrono::system_clock::time_point(std::chrono::milliseconds(1'700'000'000'123)));
    EXPECT_EQ(Utils::NowUnixTimeMS(), 1'700'000'000'123);
    // The clock is shared by the whole process, so real time is switched back on for later tests.
    engine::WallClock::UseReal();

    // On virtual time only Advance moves the clock, which allows exact differences.
    engine::MonotonicClock::UseVirtual(true);
    const std::int32_t start = Utils::GetSystemTicksMS();
    engine::MonotonicClock::Advance(1.5);
    // Advance takes seconds and the ticks are milliseconds, so 1.5 becomes 1500.
    EXPECT_EQ(Utils::GetSystemTicksMS() - start, 1500);
    // The count runs on in 32 bits: three billion milliseconds later it has passed the int32 range.
    engine::MonotonicClock::Advance(3'000'000.0);
    // The difference is 3,000,001,500, above the int32 limit of 2,147,483,647 but below 2 to the
    // 32nd. Unsigned subtraction wraps round and yields it exactly, while subtracting the signed
    // values could overflow, which is undefined.
    EXPECT_EQ(static_cast<std::uint32_t>(Utils::GetSystemTicksMS()) - static_cast<std::uint32_t>(start),
              1500u + 3'000'000'000u);
    engine::MonotonicClock::UseVirtual(false);
}

}  // namespace
}  // namespace tooltest
