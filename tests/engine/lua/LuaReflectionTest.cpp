// What the registry offers reflection beside the Lua path: the module of each class and enum,
// lookup by full name and by C++ type, and the boxed invoker each bound member gets when its
// types have a boxed form.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/lua/Boxing.h"
#include "engine/lua/LuaRegistry.h"
#include "engine/lua/LuaValue.h"

namespace luatest {
namespace {

using engine::BoxedObject;
using engine::BoxedValue;
using engine::LuaCallable;
using engine::LuaClassInfo;
using engine::LuaRegistry;

// The registration below repeats these numbers by hand, so a boxed enum holding 1 stands for Light
// and one holding 2 for Dark.
enum class Shade { Light = 1, Dark = 2 };

// Two polymorphic bases: the Counting part does not start where the object does.
class Labelled {
public:
    virtual ~Labelled() = default;
    std::string Label() const { return mLabel; }
    void SetLabel(std::string label) { mLabel = std::move(label); }
    // Not virtual, and Gauge declares its own version. The two return different texts, so a result
    // shows which of them was bound and found.
    std::string Describe() const { return "labelled"; }

private:
    std::string mLabel = "plain";
};
class Counting {
public:
    virtual ~Counting() = default;
    // Returns the running total, not the step: on a new object Step(5) gives 5.
    int Step(int by) { return mCount += by; }
    int Count() const { return mCount; }

private:
    int mCount = 0;
};
class Gauge : public Labelled, public Counting {
public:
    // Taking the address out of the set lets the Alive check registered below answer for a
    // destroyed gauge without reading its memory.
    ~Gauge() override { Live().erase(this); }
    Gauge() { Live().insert(this); }
    std::string Describe() const { return "gauge"; }
    // Swaps the two shades, so an invoker that merely handed its argument back would give 1 for
    // Light instead of 2.
    Shade Tint(Shade shade) const { return shade == Shade::Light ? Shade::Dark : Shade::Light; }
    // The parameter type sets the accepted range to 0..255; the argument tests use 255 as a good
    // value and 300 as a bad one.
    std::uint8_t Small(std::uint8_t x) const { return x; }
    // Holds bare addresses and owns nothing. The set is created on first use, which is at the
    // latest the first Gauge constructed.
    static std::set<const Gauge*>& Live() {
        static std::set<const Gauge*> live;
        return live;
    }
};
// Left out of the registrations on purpose. Its Gauge part still enters Live(), so when such an
// object is refused as self, the reason is its recorded class and not its liveness.
class Unregistered : public Gauge {};
// Registered in SetUpTestSuite alone, so that one class has the late module as its first.
struct Loose {};

void RegisterReflectionBindings() {
    // The initializer of a local static runs once per process, so calling this again, as when the
    // suite is repeated, registers nothing twice.
    static const bool registered = [] {
        LuaRegistry& registry = LuaRegistry::Instance();
        const engine::LuaModuleScope outer("qo_reflect_a");
        registry.Interface<Labelled>()
            .Property("Label", &Labelled::Label, &Labelled::SetLabel)
            .Method("Describe", &Labelled::Describe);
        {
            // The surrounding braces matter: this scope ends before Gauge is registered, so
            // Counting and Shade belong to qo_reflect_b while Gauge goes back to qo_reflect_a.
            const engine::LuaModuleScope inner("qo_reflect_b");
            registry.Interface<Counting>().Method("Step", &Counting::Step).Property("Count", &Counting::Count);
            registry.Enum<Shade>("ReflectTest.Shade", {{"Light", 1}, {"Dark", 2}});
        }
        // Keep takes a table and Make returns a unique_ptr because neither has a boxed form. Join
        // has one parameter of each text type, and its "(null)" makes a null pointer visible in
        // the result.
        registry.Class<Gauge, Labelled, Counting>("ReflectTest.Gauge")
            .Constructor<>()
            .Method("Describe", &Gauge::Describe)
            .Method("Tint", &Gauge::Tint)
            .Method("Small", &Gauge::Small)
            .Method("Keep", [](Gauge*, engine::LuaTable) {})
            .StaticFunction("Make", [] { return std::make_unique<Gauge>(); })
            .StaticFunction("Join", [](const std::string& a, std::string_view b,
                                       const char* c) { return std::string(a).append(b).append(c ? c : "(null)"); })
            .Alive([](const Gauge* g) { return Gauge::Live().count(g) > 0; });
        return true;
    }();
    (void)registered;
}

class LuaReflectionTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        RegisterReflectionBindings();
        // Registered again from another module: the first module keeps the class.
        const engine::LuaModuleScope late("qo_reflect_late");
        // Names no members, so the methods and statics the tests look up are those of the first
        // registration, which must survive this one.
        LuaRegistry::Instance().Class<Gauge, Labelled, Counting>("ReflectTest.Gauge");
        LuaRegistry::Instance().Interface<Loose>();
    }

    static const LuaClassInfo& GaugeInfo() { return engine::LuaClassOf<Gauge>(); }
    // Searches inherited methods as well as Gauge's own and returns the first overload of the
    // exact name. A wrong name throws, so the test fails with that name in the message.
    static const LuaCallable& Method(const std::string& name) {
        for (const auto* set : GaugeInfo().AllMethods()) {
            if (set->name == name) return set->overloads.front();
        }
        throw std::logic_error("no method " + name);
    }
    static const LuaCallable& Static(const std::string& name) {
        // The loop variable must stay a reference: the function returns a reference into the set,
        // which would dangle if the loop copied it.
        for (const auto& set : GaugeInfo().Statics()) {
            if (set.name == name) return set.overloads.front();
        }
        throw std::logic_error("no static " + name);
    }
    // An invoker takes its own callable as first argument, then the self and the arguments. There
    // is no null check here, so pass members that have an invoker.
    static BoxedValue Call(const LuaCallable& callable, const BoxedObject& self, const engine::BoxedArgs& args) {
        return callable.invoke(callable, &self, args);
    }
};

TEST_F(LuaReflectionTest, EachRegistrationBelongsToTheInnermostModuleOpenWhenItWasFirstMade) {
    const LuaRegistry& registry = LuaRegistry::Instance();
    EXPECT_EQ(engine::LuaClassOf<Labelled>().module, "qo_reflect_a");
    EXPECT_EQ(engine::LuaClassOf<Counting>().module, "qo_reflect_b");
    EXPECT_EQ(registry.FindEnum("ReflectTest.Shade")->module, "qo_reflect_b");
    EXPECT_EQ(GaugeInfo().module, "qo_reflect_a");
    EXPECT_EQ(engine::LuaClassOf<Loose>().module, "qo_reflect_late");
}

TEST_F(LuaReflectionTest, FindsClassesAndEnumsByFullNameAndByCppType) {
    const LuaRegistry& registry = LuaRegistry::Instance();
    const struct {
        std::string name;
        // The description expected for the name, or null where the lookup must find nothing.
        const void* found;
    } names[] = {
        {"ReflectTest.Gauge", &GaugeInfo()},
        {"ReflectTest.Gauge, qo_reflect_a", &GaugeInfo()},
        {"ReflectTest.Gauge,qo_reflect_a", &GaugeInfo()},
        {"ReflectTest.Gauge, qo_reflect_b", nullptr},
        {"ReflectTest.Gauge, ", nullptr},
        {"ReflectTest", nullptr},
        {"reflecttest.gauge", nullptr},
        // A class without a script name goes by its C++ name.
        {"luatest::(anonymous namespace)::Counting", &engine::LuaClassOf<Counting>()},
    };
    // The module after the comma may follow with or without a blank, but a wrong or empty module
    // finds nothing, and neither does a namespace alone or a name in different case.
    for (const auto& n : names) EXPECT_EQ(registry.FindClass(n.name), n.found) << n.name;
    EXPECT_EQ(registry.FindEnum("ReflectTest.Shade, qo_reflect_b"), &engine::LuaEnumOf<Shade>());
    EXPECT_EQ(registry.FindEnum("ReflectTest.Shade, qo_reflect_a"), nullptr);
    // Classes and enums are looked up apart: the enum's name finds no class, just as its C++ type
    // finds none below.
    EXPECT_EQ(registry.FindClass("ReflectTest.Shade"), nullptr);

    EXPECT_EQ(registry.FindClass(std::type_index(typeid(Gauge))), &GaugeInfo());
    EXPECT_EQ(registry.FindEnum(std::type_index(typeid(Shade))), &engine::LuaEnumOf<Shade>());
    // Lookup by type is exact and does not fall back to the registered base Gauge.
    EXPECT_EQ(registry.FindClass(std::type_index(typeid(Unregistered))), nullptr);
    EXPECT_EQ(registry.FindClass(std::type_index(typeid(Shade))), nullptr);
}

TEST_F(LuaReflectionTest, AnObjectIsBoxedAsItsRegisteredRunTimeClass) {
    Gauge gauge;
    Counting* counting = &gauge;
    // Only the base pointer is handed over, so boxing has to recover both the run-time class and
    // the address where the whole object starts.
    const BoxedObject boxed = engine::BoxObject(counting);
    EXPECT_EQ(boxed.type, &GaugeInfo());
    EXPECT_EQ(boxed.object, static_cast<void*>(&gauge));
    EXPECT_NE(static_cast<void*>(counting), static_cast<void*>(&gauge)) << "the fixture needs an offset base";

    // A class derived further but not registered is boxed as the class it is held by.
    Unregistered derived;
    const BoxedObject unregistered = engine::BoxObject(static_cast<Counting*>(&derived));
    EXPECT_EQ(unregistered.type, &engine::LuaClassOf<Counting>());
    // A null pointer gives the empty box, without a class, and not a Gauge box around null.
    EXPECT_EQ(engine::BoxObject(static_cast<Gauge*>(nullptr)), BoxedObject());
}

TEST_F(LuaReflectionTest, InvokersCallMembersOfTheClassAndOfEachBase) {
    Gauge gauge;
    const BoxedObject self = engine::BoxObject(&gauge);
    // Step is Counting's: the object must be adjusted to that base before the call.
    EXPECT_EQ(Call(Method("Step"), self, {std::int64_t{5}}), BoxedValue(std::int64_t{5}));
    // Read directly from the object: a call through an unadjusted pointer would not have counted
    // here.
    EXPECT_EQ(gauge.Count(), 5);
    // Labelled registers a Describe too; the answer "gauge" shows that the derived class's one is
    // found.
    EXPECT_EQ(Call(Method("Describe"), self, {}), BoxedValue(std::string("gauge")));

    // A boxed enum pairs the enum's description with a number. Here 1 is Light, Tint turns it into
    // Dark, and 2 comes back under the same description.
    const engine::BoxedEnum light{&engine::LuaEnumOf<Shade>(), 1};
    EXPECT_EQ(Call(Method("Tint"), self, {light}), BoxedValue(engine::BoxedEnum{&engine::LuaEnumOf<Shade>(), 2}));

    // Label is first because Labelled is the first base given to the registration.
    const auto* label = GaugeInfo().AllProperties().front();
    ASSERT_TRUE(label->setter);
    label->setter->invoke(*label->setter, &self, std::vector<BoxedValue>{std::string("set")});
    EXPECT_EQ(gauge.Label(), "set");
    EXPECT_EQ(label->getter.invoke(label->getter, &self, {}), BoxedValue(std::string("set")));

    // Text parameters of every kind, and none for a null text.
    EXPECT_EQ(Static("Join").invoke(Static("Join"), nullptr,
                                    std::vector<BoxedValue>{std::string("a"), std::string("b"), std::monostate{}}),
              BoxedValue(std::string("ab(null)")));
}

TEST_F(LuaReflectionTest, MembersWithoutABoxedFormHaveNoInvoker) {
    EXPECT_EQ(Method("Keep").invoke, nullptr);
    EXPECT_EQ(Static("Make").invoke, nullptr);  // a result the caller would have to own
    EXPECT_EQ(GaugeInfo().Constructors().front().overloads.front().invoke, nullptr);
    // The counterpart: a method of plain integers does have an invoker, so the nulls above come
    // from the types involved.
    EXPECT_NE(Method("Step").invoke, nullptr);
}

TEST_F(LuaReflectionTest, InvokersRefuseBadArgumentsAndDeadOrForeignSelves) {
    Gauge gauge;
    Unregistered stranger;
    const BoxedObject self = engine::BoxObject(&gauge);
    // The text "1" is refused here although the Lua path converts numeric text for an integer
    // parameter. The foreign self is a live object boxed as Counting, which is not enough for a
    // method of Gauge.
    const struct {
        const char* what;
        BoxedObject self;
        engine::BoxedArgs args;
        std::string message;
    } cases[] = {
        {"too few", self, {}, "'ReflectTest.Gauge:Small' takes 1 arguments, got 0"},
        {"wrong kind", self, {std::string("1")}, "bad argument #1 to 'ReflectTest.Gauge:Small' (integer expected)"},
        {"out of range", self, {std::int64_t{300}}, "bad argument #1 to 'ReflectTest.Gauge:Small' (integer expected)"},
        {"no self", {}, {std::int64_t{1}}, "bad self for 'ReflectTest.Gauge:Small' (ReflectTest.Gauge expected)"},
        {"foreign self",
         engine::BoxObject(static_cast<Counting*>(&stranger)),
         {std::int64_t{1}},
         "bad self for 'ReflectTest.Gauge:Small' (ReflectTest.Gauge expected)"},
    };
    for (const auto& c : cases) {
        try {
            Call(Method("Small"), c.self, c.args);
            // Records the failure without leaving the loop, so the remaining cases still run.
            ADD_FAILURE() << c.what << " did not throw";
        } catch (const std::invalid_argument& e) {
            EXPECT_EQ(std::string(e.what()), c.message) << c.what;
        }
    }

    auto doomed = std::make_unique<Gauge>();
    // Boxed while alive: the box keeps the old address, and no Gauge is created after the reset
    // that could put that address back into Live().
    const BoxedObject dead = engine::BoxObject(doomed.get());
    doomed.reset();
    EXPECT_THROW(Call(Method("Small"), dead, {std::int64_t{1}}), std::invalid_argument);
    // The refusals leave the live gauge usable, and 255 is the largest value the parameter takes.
    EXPECT_EQ(Call(Method("Small"), self, {std::int64_t{255}}), BoxedValue(std::int64_t{255}));
}

TEST_F(LuaReflectionTest, AllMembersListOwnFirstAndHideABasesMemberOfTheSameName) {
    std::vector<std::string> methods;
    for (const auto* set : GaugeInfo().AllMethods()) methods.emplace_back(set->name);
    // Gauge's four come in registration order, then Step from Counting. Describe appears once,
    // since Labelled's is hidden.
    EXPECT_EQ(methods, (std::vector<std::string>{"Describe", "Tint", "Small", "Keep", "Step"}));
    std::vector<std::string> properties;
    for (const auto* property : GaugeInfo().AllProperties()) properties.emplace_back(property->name);
    // Gauge registers no property itself, so these are the bases' properties in the order the
    // bases were given.
    EXPECT_EQ(properties, (std::vector<std::string>{"Label", "Count"}));
}

}  // namespace
}  // namespace luatest
