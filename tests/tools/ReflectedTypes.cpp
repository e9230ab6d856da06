/*
 * Fills the shared Lua binding registry with an enum and several classes that tests can then look
 * up by name. The module of a class is the one named by the LuaModuleScope alive while it is
 * registered, so the first scope sits in a block that closes before the second opens. A once_flag
 * lets every test's set-up call in without registering anything twice.
 */
#include "ReflectedTypes.h"

#include <mutex>

#include "engine/lua/LuaRegistry.h"
#include "engine/lua/LuaValue.h"

namespace tooltest {
namespace {

// The same script name in another module.
struct OtherZoo {
    // Multiplies where Zoo::Add adds, so the result tells which class was reached: 3 and 4 give 12
    // here and 7 there.
    static int Add(int a, int b) { return a * b; }
};

}  // namespace

void RegisterReflectedTypes() {
    static std::once_flag once;
    std::call_once(once, [] {
        {
            const engine::LuaModuleScope scope("qo_tools_test");
            auto& registry = engine::LuaRegistry::Instance();
            registry.Enum<Mood>("ToolTest.Mood", {{"Calm", 0}, {"Glad", 1}, {"Happy", 1}, {"Cross", 4}});
            registry.Class<Animal>("ToolTest.Animal")
                .Property("Legs", &Animal::Legs, &Animal::SetLegs)
                .Property("Kind", [](Animal*) { return std::string("animal"); })
                .Method("Speak", &Animal::Speak)
                .Method("Feed", &Animal::Feed);
            // Naming Animal as the base makes Legs, Kind and Feed available on a Dog. Bark is
            // bound twice to give an overloaded name.
            registry.Class<Dog, Animal>("ToolTest.Dog")
                .Method("Speak", &Dog::Speak)
                .Method("Fetch", &Dog::Fetch)
                .Method("Bark", [](Dog*) { return 1; })
                .Method("Bark", [](Dog*, int times) { return times; })
                .Method("Listen", [](Dog*, engine::LuaFunction) {});
            // Founded has a getter only, which makes it read-only, and Star hands out a Dog
            // through an Animal pointer.
            registry.Class<Zoo>("ToolTest.Zoo")
                .StaticProperty("Count", [] { return Zoo::Count(); }, [](std::int64_t n) { Zoo::Count() = n; })
                .StaticProperty("Founded", [] { return 1890; })
                .StaticProperty("Keeper", [] { return std::optional<std::string>(); })
                .StaticProperty("Today", [] { return Zoo::Today(); }, [](Mood mood) { Zoo::Today() = mood; })
                .StaticProperty("Star", [] { return static_cast<Animal*>(&Zoo::Star()); })
                .StaticProperty("Table", [] { return engine::LuaTable(); })
                .StaticFunction("Add", &Zoo::Add)
                .StaticFunction("Half", &Zoo::Half)
                .StaticFunction("Fail", &Zoo::Fail)
                .StaticFunction("Greet", [](std::string who) { return "hello " + who; })
                .StaticFunction("Greet", [](std::string who, int times) { return who + std::to_string(times); })
                .StaticFunction("OnEvent", [](engine::LuaFunction) {});
        }
        const engine::LuaModuleScope scope("qo_tools_other");
        engine::LuaRegistry::Instance().Class<OtherZoo>("ToolTest.Zoo").StaticFunction("Add", &OtherZoo::Add);
    });
}

}  // namespace tooltest
