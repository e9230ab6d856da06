/*
 * Describes Engine.Random to the Lua registry through a callback given to OnDemand, with Range
 * taking raw Lua values so that it can choose the overload itself.
 */
#include <memory>

#include "engine/lua/LuaRegistry.h"
#include "engine/lua/LuaValue.h"
#include "engine/lua/wrap_engine.h"
#include "engine/runtime/Random.h"

namespace engine {
namespace {

// Accepts the two numeric alternatives of a LuaValue; whatever else it holds throws.
double NumberOf(const LuaValue& value) {
    if (const auto* integer = std::get_if<std::int64_t>(&value)) return static_cast<double>(*integer);
    if (const auto* number = std::get_if<double>(&value)) return *number;
    throw std::invalid_argument("Engine.Random.Range: numbers expected");
}

// Two integers pick the whole-number range, as a typed call would; any float picks the float one.
LuaValue Range(LuaValue min, LuaValue max) {
    const auto* low = std::get_if<std::int64_t>(&min);
    const auto* high = std::get_if<std::int64_t>(&max);
    // The range check comes before the narrowing cast, which would otherwise change the value: 0
    // and 3000000000 do not both fit a 32-bit int, so that pair draws from the float range.
    if (low && high && std::in_range<int>(*low) && std::in_range<int>(*high))
        return static_cast<std::int64_t>(Random::Range(static_cast<int>(*low), static_cast<int>(*high)));
    return static_cast<double>(Random::Range(static_cast<float>(NumberOf(min)), static_cast<float>(NumberOf(max))));
}

}  // namespace

void RegisterRandomLua() {
    const engine::LuaModuleScope scope("qo_engine");
    engine::LuaRegistry::Instance().OnDemand([] {
        // Every read of insideUnitSphere draws a new point and returns it in a Vector3 of its own.
        LuaRegistry::Instance()
            .Class<Random>("Engine.Random")
            .StaticFunction("InitState", [](int seed) { Random::InitState(seed); })
            .StaticFunction("Range", &Range)
            .StaticProperty("insideUnitSphere", [] { return std::make_unique<Vector3>(Random::insideUnitSphere()); });
    });
}

}  // namespace engine
