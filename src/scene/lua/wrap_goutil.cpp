// Qolibs.GoUtil and Qolibs.UTF8StringUtil for the scripts. Objects that must be live raise a Lua
// error naming the member when they arrive nil or destroyed; the null tests and the members the
// scripts may call on missing objects take whatever the script holds.
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <vector>

#include "core/text/Utf8.h"
#include "engine/assets/ComponentFactory.h"
#include "engine/lua/LuaComponentTypes.h"
#include "engine/lua/LuaGameObject.h"
#include "engine/lua/LuaRegistry.h"
#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/Object.h"
#include "engine/ui/Image.h"
#include "scene/GoUtil.h"
#include "scene/UTF8StringUtil.h"
#include "scene/lua/LuaSceneArgs.h"
#include "scene/lua/wrap_goutil.h"

namespace Qolibs {
// A saved-placement map as the scripts read it: a table id -> Vector3 (a copy).
struct SavedTable {
    // Borrowed, not owned: the getters below point this at the map GoUtil returns by reference,
    // and it is read once, while the value is pushed. What the script keeps is the Lua table made
    // there, so a placement saved later shows up only when the script reads the property again.
    const std::unordered_map<int, engine::Vector3>* saved;
};
}  // namespace Qolibs

// The specialisation stands outside Qolibs because it belongs to a template of engine, and ahead
// of RegisterGoUtil because the SavedTable getters there would otherwise use the general LuaStack.
// An empty map gives an empty table, not nil.
template <>
struct engine::LuaStack<Qolibs::SavedTable> {
    // Leaves exactly one new value on the Lua stack, the table.
    static void Push(lua_State* L, const Qolibs::SavedTable& table) {
        // The size goes in as the hash part, not the array part, since ids are arbitrary keys and
        // need not run from 1 upwards.
        lua_createtable(L, 0, static_cast<int>(table.saved->size()));
        for (const auto& [id, placement] : *table.saved) {
            // Each vector is a fresh object handed over to Lua, so a script that changes its x
            // leaves the saved placement as it was.
            engine::LuaPushResult(L, std::make_unique<engine::Vector3>(placement));
            // The vector is now on top and the table below it, hence -2. The call pops the vector,
            // so the table is on top again for the next round: for id 7 the stack goes from table,
            // vector to table, with table[7] set.
            lua_rawseti(L, -2, id);
        }
    }
};

namespace Qolibs {
namespace {

using namespace scene_args;

// Pairs a transform with the Lua component type it should appear as. Null gives an empty result,
// which is how a name search without a match comes back from FindNameInChilds.
engine::LuaFoundComponent Found(engine::Transform* transform) {
    if (transform == nullptr) return {};
    // The more derived type has to be tested: a RectTransform is also a Transform, and without the
    // cast a UI node would be handed out as a plain Transform.
    const char* type = dynamic_cast<engine::RectTransform*>(transform) ? "RectTransform" : "Transform";
    return {engine::LuaComponentTypes::Find(type), transform};
}

// Keeps the order and the length of the input; a null entry becomes an empty result in the same
// place.
std::vector<engine::LuaFoundComponent> FoundAll(const std::vector<engine::Transform*>& transforms) {
    std::vector<engine::LuaFoundComponent> found;
    found.reserve(transforms.size());
    for (engine::Transform* transform : transforms) found.push_back(Found(transform));
    return found;
}

// Adds at most one component of a type: if the object already has one, that one is returned and
// nothing is created. Calling it twice with the same type therefore yields the same component.
engine::LuaFoundComponent AddComponent(engine::GameObject& go, const ComponentToken& token) {
    if (engine::Component* present = token.type->find(go)) return {token.type, present};
    // The factory works by type name and reads authored fields from JSON; the empty object means
    // that none are given. A false result becomes an error carrying the type name.
    if (!engine::ComponentFactory::Instance().Add(go, token.name, nlohmann::json::object()))
        throw std::invalid_argument("GoUtil.AddComponent: " + token.name + " cannot be added by type");
    // Add serves here only as a success flag, so the new component is fetched with the same lookup
    // as at the top.
    return {token.type, token.type->find(go)};
}

// Takes away the one component that find returns and does nothing if the object has none, so
// scripts need not check first.
void RemoveComponent(engine::GameObject& go, const ComponentToken& token) {
    if (engine::Component* present = token.type->find(go)) engine::Object::DestroyImmediate(present);
}

// Takes any live component but works only on those deriving from MonoBehaviour; for another kind
// the cast gives null and the script gets an error instead of a silent no-op.
void SetComponentEnable(const LiveComponent& component, bool enable) {
    auto* behaviour = dynamic_cast<engine::MonoBehaviour*>(component.ptr);
    if (behaviour == nullptr) throw std::invalid_argument("GoUtil.SetComponentEnable: not a script component");
    GoUtil::SetComponentEnable(*behaviour, enable);
}

// One UTF-16 code unit as the scripts' UTF-8 text (a lone surrogate as U+FFFD).
std::string Unit(char16_t c) { return FromUtf16(std::u16string_view(&c, 1)); }

// The one character the script passes as a one-character text.
char16_t OneUnit(std::string_view text) {
    // The length is checked after conversion, in UTF-16 units and not in bytes: "é" is two bytes
    // but one unit and passes, while an emoji outside the basic plane becomes two units and is
    // refused, as is an empty text.
    const std::u16string units = ToUtf16(text);
    if (units.size() != 1) throw std::invalid_argument("UTF8StringUtil.EscapeCharacter: one character expected");
    return units.front();
}

// The lambda's parameter type sets how strict a member is: a LiveObject must be there, while a
// LuaGameObject pointer may be null and is passed on to GoUtil as nullptr. Names registered twice
// are overloads told apart by their argument. RegisterRendererHelpers in wrap_looks.cpp adds
// further functions to the same class name.
void RegisterGoUtil() {
    using engine::LuaGameObject;
    engine::LuaRegistry::Instance()
        .Class<GoUtil>("Qolibs.GoUtil")
        .StaticProperty("ActiveLocalPosition", [] { return SavedTable{&GoUtil::ActiveLocalPosition()}; })
        .StaticProperty("ActiveScale", [] { return SavedTable{&GoUtil::ActiveScale()}; })
        .StaticFunction("ClearActiveGo", &GoUtil::ClearActiveGo)
        .StaticFunction("SetActiveLocal",
                        [](LuaGameObject* go, bool visible) { GoUtil::SetActiveLocal(go ? go->get() : nullptr, visible); })
        .StaticFunction("SetActiveScale",
                        [](LuaGameObject* go, bool visible) { GoUtil::SetActiveScale(go ? go->get() : nullptr, visible); })
        .StaticFunction("IsGoNull", [](HeldObject go) { return !go.alive; })
        .StaticFunction("IsTransNull", [](HeldObject trans) { return !trans.alive; })
        .StaticFunction("IsCompNull", [](HeldObject component) { return !component.alive; })
        .StaticFunction("SetComponentEnable", &SetComponentEnable)
        .StaticFunction("AddComponent", [](LiveObject go, ComponentToken type) { return AddComponent(*go, type); })
        .StaticFunction("RemoveComponent", [](LiveObject go, ComponentToken type) { RemoveComponent(*go, type); })
        .StaticFunction("ChangeLayer", [](LiveObject go, std::string_view layer) { GoUtil::ChangeLayer(*go, layer); })
        .StaticFunction("ChangeLayer02", [](LiveObject go, int layer) { GoUtil::ChangeLayer02(*go, layer); })
        .StaticFunction("FindNameInChilds",
                        [](LiveTransform trans, std::string_view name) { return Found(GoUtil::FindNameInChilds(trans.ptr, name)); })
        .StaticFunction("SetNotRectImage",
                        [](engine::LuaComponentRef<engine::Image>* img, float alpha) {
                            // Only this overload lets a missing image through, as nullptr; the one
                            // taking a game object needs a live one.
                            GoUtil::SetNotRectImage(img ? img->get() : nullptr, alpha);
                        })
        .StaticFunction("SetNotRectImage", [](LiveObject go, float alpha) { GoUtil::SetNotRectImage(*go, alpha); })
        .StaticFunction("GetComsInChildren",
                        [](LuaGameObject* go) { return FoundAll(GoUtil::GetComsInChildren(go ? go->get() : nullptr)); })
        .StaticFunction("GetComsInChildren",
                        [](HeldComponent component) {
                            // A component stands for the game object it sits on; a missing one
                            // ends up as nullptr, just like a nil game object in the overload
                            // above.
                            return FoundAll(GoUtil::GetComsInChildren(component.ptr ? component.ptr->gameObject() : nullptr));
                        })
        .StaticFunction("UpdateSize", [](LiveObject go) { GoUtil::UpdateSize(*go); })
        .StaticFunction("KeepAcrossScenes", [](LiveObject go) { GoUtil::KeepAcrossScenes(*go); });
}

// Lua strings hold UTF-8 bytes while the character functions work on UTF-16 units, so the wrappers
// convert on the way in with ToUtf16 and on the way out with Unit.
void RegisterUTF8StringUtil() {
    engine::LuaRegistry::Instance()
        .Class<UTF8StringUtil>("Qolibs.UTF8StringUtil")
        .StaticFunction("GetString", [](std::string_view text) { return UTF8StringUtil::GetString(text); })
        .StaticFunction("HexArrayToChar",
                        [](std::string_view content, int startIndex) {
                            // startIndex is passed on as it is, without a shift from Lua's
                            // counting from 1, and it indexes the converted text: after a leading
                            // "é" the next character is one unit further on, though two bytes
                            // further in the Lua string.
                            return Unit(UTF8StringUtil::HexArrayToChar(ToUtf16(content), startIndex));
                        })
        .StaticFunction("EscapeCharacter",
                        [](std::string_view c) { return Unit(UTF8StringUtil::EscapeCharacter(OneUnit(c))); })
        .StaticFunction("HexStringToChar",
                        [](std::string_view content) { return Unit(UTF8StringUtil::HexStringToChar(ToUtf16(content))); })
        .StaticFunction("GetUTF8String", [](std::string_view text) { return UTF8StringUtil::GetUTF8String(text); });
}

}  // namespace

void RegisterGoUtilLua() {
    const engine::LuaModuleScope scope("qo_scene");
    // The callback captures nothing, so it can run after this function has returned and the scope
    // above has ended.
    engine::LuaRegistry::Instance().OnDemand([] {
        RegisterGoUtil();
        RegisterUTF8StringUtil();
    });
}

}  // namespace Qolibs
