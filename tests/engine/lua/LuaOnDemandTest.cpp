// Registrations run on demand: environments get the classes' names, tables and enums at once, and
// a class's members are described when something first needs them, by running its registration
// again. Every case has classes and registrations of its own (the registry is the process's).
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <variant>

#include "LuaTestSupport.h"
#include "engine/lua/LuaEnv.h"
#include "engine/lua/LuaRegistry.h"

namespace luatest {
namespace {

using engine::LuaEnv;
using engine::LuaRegistry;

template <int N>
class Light {
public:
    virtual ~Light() = default;
    int Shine() const { return 10 + N; }
};

template <int N>
class Lamp : public Light<N> {
public:
    static int Count() { return N; }
    int Blink(int times) const { return 2 * times; }
    int Level() const { return 3; }
};

template <int N>
struct Beacon {
    static int Range() { return 7; }
};

template <int N>
struct ShadeOf {
    enum class Value { Light = 1, Dark = 2 };
};

template <int N>
std::string NameOf(const char* kind) {
    return std::string("OnDemand.") + kind + std::to_string(N);
}

// How often each registration ran: once for the names, once more for the members.
template <int N>
int& LightRuns() {
    static int runs = 0;
    return runs;
}
template <int N>
int& LampRuns() {
    static int runs = 0;
    return runs;
}

template <int N>
void RegisterLight() {
    ++LightRuns<N>();
    LuaRegistry::Instance().Interface<Light<N>>().Method("Shine", &Light<N>::Shine);
}

// As a library's registration does: a lower one on demand of its own, then its classes.
template <int N>
void RegisterLamp() {
    ++LampRuns<N>();
    LuaRegistry& registry = LuaRegistry::Instance();
    registry.OnDemand(&RegisterLight<N>);
    registry.Class<Lamp<N>, Light<N>>(NameOf<N>("Lamp"))
        .template Constructor<>()
        .StaticFunction("Count", &Lamp<N>::Count)
        .Method("Blink", &Lamp<N>::Blink)
        .Property("Level", &Lamp<N>::Level);
    registry.Class<Beacon<N>>(NameOf<N>("Beacon")).StaticFunction("Range", &Beacon<N>::Range);
    registry.Enum<typename ShadeOf<N>::Value>(NameOf<N>("Shade"), {{"Light", 1}, {"Dark", 2}});
}

// Hands the script a Lamp as `lamp`: C++ pushing an object of the class.
template <int N>
void PushLamp(LuaEnv& env) {
    static Lamp<N> lamp;
    env.Global().Set("lamp", env.MakeRef(&lamp));
}

struct Case {
    void (*registerLamp)();
    int (*lampRuns)();
    int (*lightRuns)();
    void (*pushLamp)(LuaEnv& env);  // before the chunk, when set
    std::string chunk;              // the first use, a function body returning one value
    std::string result;             // its result as text, or its error
    int lampRunsAfter;              // 1: the names only; 2: the members described too
    int lightRunsAfter;
};

template <int N>
Case MakeCase(bool pushLamp, std::string chunk, std::string result, int lampRunsAfter, int lightRunsAfter) {
    return {&RegisterLamp<N>,
            [] { return LampRuns<N>(); },
            [] { return LightRuns<N>(); },
            pushLamp ? &PushLamp<N> : nullptr,
            std::move(chunk),
            std::move(result),
            lampRunsAfter,
            lightRunsAfter};
}

std::string RunChunk(LuaEnv& env, const std::string& chunk) {
    try {
        return std::get<std::string>(env.DoString("return tostring((function() " + chunk + " end)())", "test").at(0));
    } catch (const engine::LuaException& e) {
        return e.message();
    }
}

class LuaOnDemandTest : public LuaTest {};

TEST_F(LuaOnDemandTest, AClassIsDescribedOnItsFirstUseAndOnlyThen) {
    const Case cases[] = {
        MakeCase<1>(false, "return OnDemand.Lamp1.Count()", "1", 2, 1),
        MakeCase<2>(false, "return OnDemand.Lamp2():Blink(4)", "8", 2, 2),
        MakeCase<3>(true, "return lamp:Shine()", "13", 2, 2),
        MakeCase<4>(true, "return lamp.Level", "3", 2, 2),
        MakeCase<5>(false,
                    "local names = {} for name in pairs(OnDemand.Lamp5) do names[#names + 1] = name end "
                    "return table.concat(names, ',')",
                    "Count", 2, 1),
        MakeCase<6>(false, "return OnDemand.Lamp6.Cuont", "test:1: OnDemand.Lamp6 has no member 'Cuont'", 2, 1),
        MakeCase<7>(false, "return OnDemand.Beacon7.Range()", "7", 2, 1),
        MakeCase<8>(false, "return OnDemand.Beacon8()", "test:1: attempt to call a table value (field 'Beacon8')", 1,
                    1),
        MakeCase<9>(false, "return OnDemand.Shade9.Dark", "2", 1, 1),
        MakeCase<10>(false, "return type(OnDemand.Lamp10) .. ' ' .. type(rawget(OnDemand, 'Beacon10'))", "table table",
                     1, 1),
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chunk);
        LuaRegistry::Instance().OnDemand(c.registerLamp);
        LuaRegistry::Instance().OnDemand(c.registerLamp);
        EXPECT_EQ(c.lampRuns(), 1);
        EXPECT_EQ(c.lightRuns(), 1);

        LuaEnv env;
        EXPECT_EQ(c.lampRuns(), 1) << "an environment describes no class";
        if (c.pushLamp) c.pushLamp(env);
        const std::string result = RunChunk(env, c.chunk);
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(c.lampRuns(), c.lampRunsAfter);
        EXPECT_EQ(c.lightRuns(), c.lightRunsAfter);

        // Described once: a second environment and a second use run nothing again.
        LuaEnv second;
        if (c.pushLamp) c.pushLamp(second);
        EXPECT_EQ(RunChunk(second, c.chunk), c.result);
        EXPECT_EQ(c.lampRuns(), c.lampRunsAfter);
    }
}

// What a registration in full adds to a class named on demand comes after the members the class
// awaits, as when both run in full: a replaced method stays replaced once the class is described.
TEST_F(LuaOnDemandTest, AMemberRegisteredInFullAfterTheNamesReplacesTheAwaitedOne) {
    LuaRegistry& registry = LuaRegistry::Instance();
    registry.OnDemand(&RegisterLamp<20>);
    registry.Class<Lamp<20>, Light<20>>(NameOf<20>("Lamp")).Method("Blink", [](const Lamp<20>*, int times) {
        return 3 * times;
    });
    EXPECT_EQ(LampRuns<20>(), 2);
    LuaEnv env;
    EXPECT_EQ(std::get<std::int64_t>(env.DoString("return OnDemand.Lamp20():Blink(2)", "test").at(0)), 6);
    EXPECT_EQ(std::get<std::int64_t>(env.DoString("return OnDemand.Lamp20.Count()", "test").at(0)), 20);
}

// Reflection reads the members through the class, which describes them first.
TEST_F(LuaOnDemandTest, ReflectionSeesTheMembersOfAClassNamedOnDemand) {
    LuaRegistry::Instance().OnDemand(&RegisterLamp<30>);
    EXPECT_EQ(LampRuns<30>(), 1);
    const engine::LuaClassInfo* info = LuaRegistry::Instance().FindClass(NameOf<30>("Lamp"));
    ASSERT_NE(info, nullptr);
    ASSERT_EQ(info->Statics().size(), 1u);
    EXPECT_EQ(info->Statics().front().name, "Count");
    EXPECT_EQ(info->AllMethods().size(), 2u);  // Blink, and Shine from its base
    EXPECT_EQ(LampRuns<30>(), 2);
    EXPECT_EQ(LightRuns<30>(), 2);
}

}  // namespace
}  // namespace luatest
