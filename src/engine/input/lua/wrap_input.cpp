#include "engine/input/lua/wrap_input.h"

#include <mutex>

#include "engine/input/Input.h"
#include "engine/lua/LuaRegistry.h"
#include "engine/math/lua/LuaMathValue.h"

namespace engine {
namespace {

void RegisterEnums(LuaRegistry& registry) {
    registry.Enum<KeyCode>(
        "Engine.KeyCode",
        {{"None", 0},          {"Backspace", 8},   {"Tab", 9},          {"Return", 13},     {"Escape", 27},
         {"Space", 32},        {"Plus", 43},       {"Minus", 45},        {"Alpha0", 48},     {"Alpha1", 49},      {"Alpha2", 50},     {"Alpha3", 51},
         {"Alpha4", 52},       {"Alpha5", 53},     {"Alpha6", 54},      {"Alpha7", 55},     {"Alpha8", 56},
         {"Alpha9", 57},       {"A", 97},          {"B", 98},           {"C", 99},          {"D", 100},
         {"E", 101},           {"F", 102},         {"G", 103},          {"H", 104},         {"I", 105},
         {"J", 106},           {"K", 107},         {"L", 108},          {"M", 109},         {"N", 110},
         {"O", 111},           {"P", 112},         {"Q", 113},          {"R", 114},         {"S", 115},
         {"T", 116},           {"U", 117},         {"V", 118},          {"W", 119},         {"X", 120},
         {"Y", 121},           {"Z", 122},         {"Delete", 127},     {"KeypadMinus", 269}, {"KeypadPlus", 270},     {"UpArrow", 273},   {"DownArrow", 274},
         {"RightArrow", 275},  {"LeftArrow", 276}, {"F1", 282},        {"F2", 283},        {"F5", 286}, {"RightShift", 303}, {"LeftShift", 304}, {"RightControl", 305},
         {"LeftControl", 306}, {"RightAlt", 307},  {"LeftAlt", 308},    {"Mouse0", 323},    {"Mouse1", 324},
         {"Mouse2", 325},      {"Mouse3", 326},    {"Mouse4", 327},     {"Mouse5", 328},    {"Mouse6", 329}});
    registry.Enum<TouchPhase>("Engine.TouchPhase",
                              {{"Began", 0}, {"Moved", 1}, {"Stationary", 2}, {"Ended", 3}, {"Canceled", 4}});
}

void RegisterTouch(LuaRegistry& registry) {
    registry.Class<Touch>("Engine.Touch")
        .Constructor<>()
        .Property(
            "fingerId", [](const Touch* t) { return t->fingerId; }, [](Touch* t, int id) { t->fingerId = id; })
        .Property(
            "position", [](const Touch* t) { return LuaCopy(t->position); },
            [](Touch* t, const Vector2* p) { t->position = LuaRequired(p, "position"); })
        .Property(
            "deltaPosition", [](const Touch* t) { return LuaCopy(t->deltaPosition); },
            [](Touch* t, const Vector2* d) { t->deltaPosition = LuaRequired(d, "deltaPosition"); })
        .Property(
            "phase", [](const Touch* t) { return t->phase; }, [](Touch* t, TouchPhase p) { t->phase = p; })
        .Property(
            "tapCount", [](const Touch* t) { return t->tapCount; }, [](Touch* t, int n) { t->tapCount = n; });
}

void RegisterGyroscope(LuaRegistry& registry) {
    registry.Class<Gyroscope>("Engine.Gyroscope")
        .Property("enabled", &Gyroscope::enabled, &Gyroscope::SetEnabled)
        .Property("updateInterval", &Gyroscope::updateInterval, &Gyroscope::SetUpdateInterval)
        .Property(
            "attitude", [](const Gyroscope* g) { return LuaCopy(g->attitude()); },
            [](Gyroscope* g, const Quaternion* q) { g->SetAttitude(LuaRequired(q, "attitude")); })
        .Property(
            "rotationRateUnbiased", [](const Gyroscope* g) { return LuaCopy(g->rotationRateUnbiased()); },
            [](Gyroscope* g, const Vector3* r) { g->SetRotationRateUnbiased(LuaRequired(r, "rotationRateUnbiased")); });
}

void RegisterInput(LuaRegistry& registry) {
    registry.Class<Input>("Engine.Input")
        .StaticProperty(
            "mousePosition", [] { return LuaCopy(Input::mousePosition()); },
            [](const Vector3* p) { Input::SetMousePosition(LuaRequired(p, "mousePosition")); })
        .StaticProperty(
            "mouseScrollDelta", [] { return LuaCopy(Input::mouseScrollDelta()); },
            [](const Vector2* d) { Input::SetMouseScrollDelta(LuaRequired(d, "mouseScrollDelta")); })
        .StaticProperty("anyKey", &Input::anyKey)
        .StaticProperty("anyKeyDown", &Input::anyKeyDown)
        .StaticProperty("touchCount", &Input::touchCount)
        .StaticProperty("gyro", [] { return &Input::gyro(); })
        .StaticFunction("GetMouseButton", &Input::GetMouseButton)
        .StaticFunction("GetMouseButtonDown", &Input::GetMouseButtonDown)
        .StaticFunction("GetMouseButtonUp", &Input::GetMouseButtonUp)
        .StaticFunction("SetMouseButton", &Input::SetMouseButton)
        .StaticFunction("GetKey", static_cast<bool (*)(KeyCode)>(&Input::GetKey))
        .StaticFunction("GetKeyDown", static_cast<bool (*)(KeyCode)>(&Input::GetKeyDown))
        .StaticFunction("GetKeyUp", static_cast<bool (*)(KeyCode)>(&Input::GetKeyUp))
        .StaticFunction("SetKey", &Input::SetKey)
        .StaticFunction("GetTouch", [](int index) { return LuaCopy(Input::GetTouch(index)); })
        .StaticFunction("SetTouch", [](const Touch* touch) { Input::SetTouch(LuaRequired(touch, "touch")); })
        .StaticFunction("ClearTouches", &Input::ClearTouches);
}

}  // namespace

void RegisterInputLua() {
    const engine::LuaModuleScope scope("qo_engine");
    engine::LuaRegistry::Instance().OnDemand([] {
        LuaRegistry& registry = LuaRegistry::Instance();
        RegisterEnums(registry);
        RegisterTouch(registry);
        RegisterGyroscope(registry);
        RegisterInput(registry);
    });
}

}  // namespace engine
