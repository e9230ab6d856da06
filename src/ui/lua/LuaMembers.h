#pragma once
// What the interface framework's script registrations share: components held weakly, fields
// reached through member pointers, scene objects and rectangles handed over as their wrappers,
// and values read by the scripts as one array or one keyed table. For wrap_*.cpp files only.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/lua/LuaCallback.h"
#include "engine/lua/LuaComponentClass.h"
#include "engine/lua/LuaComponentTypes.h"
#include "engine/lua/LuaGameObject.h"
#include "engine/lua/LuaCopyArg.h"
#include "engine/lua/LuaRegistry.h"
#include "engine/lua/TransformFromLua.h"
#include "engine/lua/LuaValue.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"

namespace Qolibs::lua_members {

// Values read by the scripts as one array (a plain LuaArgs result would be several results).
struct LuaList {
    engine::LuaArgs values;
};

// Keyed entries in registration order, read by the scripts as a table key -> value.
template <class V>
struct LuaPairs {
    std::vector<std::pair<std::string, V>> entries;
};


}  // namespace Qolibs::lua_members

template <class V>
struct engine::LuaStack<Qolibs::lua_members::LuaPairs<V>> {
    static void Push(lua_State* L, const Qolibs::lua_members::LuaPairs<V>& pairs) {
        lua_createtable(L, 0, static_cast<int>(pairs.entries.size()));
        for (const auto& [key, value] : pairs.entries) {
            engine::LuaPush(L, value);
            lua_setfield(L, -2, key.c_str());
        }
    }
};

template <>
struct engine::LuaStack<Qolibs::lua_members::LuaList> {
    static void Push(lua_State* L, const Qolibs::lua_members::LuaList& list) {
        lua_createtable(L, static_cast<int>(list.values.size()), 0);
        lua_Integer i = 0;
        for (const engine::LuaValue& value : list.values) {
            engine::LuaPush(L, value);
            lua_rawseti(L, -2, ++i);
        }
    }
};


namespace Qolibs::lua_members {

template <class T>
using Ref = engine::LuaComponentRef<T>;

// The live component a script value holds as T's wrapper; none for anything else.
template <class T>
T* HeldBy(const engine::LuaValue& value) {
    const auto* ref = std::get_if<engine::LuaRef>(&value);
    const Ref<T>* held = ref != nullptr ? ref->As<Ref<T>>() : nullptr;
    return held != nullptr ? held->get() : nullptr;
}

template <class T>
bool Alive(const Ref<T>* ref) {
    return ref->IsAlive();
}

inline std::unique_ptr<engine::LuaGameObject> ObjectOf(engine::GameObject* object) {
    return object != nullptr ? std::make_unique<engine::LuaGameObject>(object) : nullptr;
}
inline engine::GameObject* Of(engine::LuaGameObject* object) { return object != nullptr ? object->get() : nullptr; }
inline std::unique_ptr<engine::Vector2> V2(const engine::Vector2& v) { return std::make_unique<engine::Vector2>(v); }

inline engine::LuaFoundComponent RectOf(engine::RectTransform* rect) {
    return {engine::LuaComponentTypes::Find("RectTransform"), rect};
}

// A script-writable field of a component, by member pointer.
template <class T, class V>
void Field(engine::LuaClassBuilder<Ref<T>>& builder, const char* name, V T::*field) {
    builder.Property(
        name, [field](Ref<T>* r) { return r->get()->*field; }, [field](Ref<T>* r, V v) { r->get()->*field = v; });
}
// A read-only run-time field.
template <class T, class V>
void State(engine::LuaClassBuilder<Ref<T>>& builder, const char* name, V T::*field) {
    builder.Property(name, [field](Ref<T>* r) { return r->get()->*field; });
}
template <class T>
void VectorField(engine::LuaClassBuilder<Ref<T>>& builder, const char* name, engine::Vector2 T::*field) {
    builder.Property(
        name, [field](Ref<T>* r) { return V2(r->get()->*field); },
        [field](Ref<T>* r, engine::Vector2* v) {
            if (v) r->get()->*field = *v;
        });
}
template <class T>
void ObjectField(engine::LuaClassBuilder<Ref<T>>& builder, const char* name, engine::Weak<engine::GameObject> T::*field) {
    builder.Property(
        name, [field](Ref<T>* r) { return ObjectOf((r->get()->*field).get()); },
        [field](Ref<T>* r, engine::LuaGameObject* object) { r->get()->*field = Of(object); });
}

template <class T>
engine::LuaClassBuilder<Ref<T>> Component(const char* name, const char* typeName) {
    return engine::LuaComponentClass<T>(name, typeName);
}

// A script's transform: a transform, a rectangle or a scene object standing for its transform.
inline engine::Transform* TransformOf(const engine::LuaValue& value) { return engine::TransformFromLua(value); }

template <class T>
std::vector<engine::LuaCopyArg<engine::LuaGameObject>> ObjectsOf(const std::vector<engine::Weak<T>>& objects) {
    std::vector<engine::LuaCopyArg<engine::LuaGameObject>> copies;
    for (const auto& object : objects) {
        if (object) copies.push_back({engine::LuaGameObject(object->gameObject())});
    }
    return copies;
}
template <>
inline std::vector<engine::LuaCopyArg<engine::LuaGameObject>> ObjectsOf(const std::vector<engine::Weak<engine::GameObject>>& objects) {
    std::vector<engine::LuaCopyArg<engine::LuaGameObject>> copies;
    for (const auto& object : objects) {
        if (object) copies.push_back({engine::LuaGameObject(object.get())});
    }
    return copies;
}

template <class T>
void RectField(engine::LuaClassBuilder<Ref<T>>& builder, const char* name, engine::Weak<engine::RectTransform> T::*field) {
    builder.Property(
        name, [field](Ref<T>* r) { return RectOf((r->get()->*field).get()); },
        [field](Ref<T>* r, Ref<engine::RectTransform>* rect) { r->get()->*field = rect ? rect->get() : nullptr; });
}
template <class T>
void CallbackField(engine::LuaClassBuilder<Ref<T>>& builder, const char* name, std::function<void(int)> T::*field) {
    builder.Property(
        name,
        [field](Ref<T>* r) -> std::optional<engine::LuaFunction> {
            const auto* script = (r->get()->*field).template target<engine::LuaCallback<void(int)>>();
            if (script == nullptr) return std::nullopt;
            return script->Function();
        },
        [field](Ref<T>* r, std::function<void(int)> call) { r->get()->*field = std::move(call); });
}
// A pointer event from the script, or a fresh one when it passes none.
template <class F>
void WithEvent(engine::PointerEventData* data, F step) {
    engine::PointerEventData fresh;
    step(data != nullptr ? *data : fresh);
}
template <class T>
void DragMembers(engine::LuaClassBuilder<Ref<T>>& builder) {
    builder
        .Method("OnBeginDrag",
                [](Ref<T>* r, engine::PointerEventData* d) { WithEvent(d, [r](auto& e) { r->get()->OnBeginDrag(e); }); })
        .Method("OnDrag", [](Ref<T>* r, engine::PointerEventData* d) { WithEvent(d, [r](auto& e) { r->get()->OnDrag(e); }); })
        .Method("OnEndDrag",
                [](Ref<T>* r, engine::PointerEventData* d) { WithEvent(d, [r](auto& e) { r->get()->OnEndDrag(e); }); });
}

}  // namespace Qolibs::lua_members
