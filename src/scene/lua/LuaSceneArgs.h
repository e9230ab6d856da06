#pragma once
// Arguments the scene helpers need live: a transform (a plain one or a rectangle, as the scripts
// hold them), a rectangle, a scene object, and the value classes passed by reference (vectors,
// quaternions, touches). Each refuses nil and destroyed objects, so the call raises a Lua error
// naming the member instead of reaching freed memory, and overloads of one argument count are
// told apart by these kinds. For wrap_*.cpp files only.
#include <string>

#include "engine/input/Touch.h"
#include "engine/lua/LuaBox.h"
#include "engine/lua/LuaComponentTypes.h"
#include "engine/lua/LuaComponentRef.h"
#include "engine/lua/LuaGameObject.h"
#include "engine/lua/LuaStack.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/ui/RectTransform.h"

namespace Qolibs::scene_args {

struct LiveTransform {
    engine::Transform* ptr = nullptr;
    engine::Transform& operator*() const { return *ptr; }
};
struct LiveRect {
    engine::RectTransform* ptr = nullptr;
    engine::RectTransform& operator*() const { return *ptr; }
};
struct LiveObject {
    engine::GameObject* ptr = nullptr;
    engine::GameObject& operator*() const { return *ptr; }
};
// A value class passed by reference; never nil.
template <class V>
struct Value {
    const V* ptr = nullptr;
    const V& operator*() const { return *ptr; }
};

// Any scene handle a script may hold, for the null tests: nil, or an engine object alive or not.
struct HeldObject {
    bool alive = false;
};
// A component wrapper (or nil), alive or not: ptr is the component while it lives.
struct HeldComponent {
    engine::Component* ptr = nullptr;
};
struct LiveComponent {
    engine::Component* ptr = nullptr;
};
// A component type by its type name ("RawImage") or its class table (Engine.RawImage).
struct ComponentToken {
    const engine::LuaComponentTypes::Type* type = nullptr;
    std::string name;
};

// The live object behind a wrapper of class W at `index`, or nullptr.
template <class W>
W* LiveWrapper(lua_State* L, int index) {
    const engine::LuaBox* box = engine::LuaBox::From(L, index);
    if (box == nullptr || !box->IsAlive()) return nullptr;
    return static_cast<W*>(box->Cast(engine::LuaClassOf<W>()));
}

// Nearly every bound transform call passes one of these: the box is read and its liveness asked
// once for both kinds of wrapper.
inline engine::Transform* LiveTransformAt(lua_State* L, int index) {
    const engine::LuaBox* box = engine::LuaBox::From(L, index);
    if (box == nullptr || !box->IsAlive()) return nullptr;
    if (auto* plain = static_cast<engine::LuaComponentRef<engine::Transform>*>(
            box->Cast(engine::LuaClassOf<engine::LuaComponentRef<engine::Transform>>())))
        return plain->get();
    if (auto* rect = static_cast<engine::LuaComponentRef<engine::RectTransform>*>(
            box->Cast(engine::LuaClassOf<engine::LuaComponentRef<engine::RectTransform>>())))
        return rect->get();
    return nullptr;
}

}  // namespace Qolibs::scene_args

template <>
struct engine::LuaStack<Qolibs::scene_args::LiveTransform> {
    static bool Get(lua_State* L, int index, Qolibs::scene_args::LiveTransform& out) {
        out.ptr = Qolibs::scene_args::LiveTransformAt(L, index);
        return out.ptr != nullptr;
    }
    static const char* Expected() { return "live Engine.Transform"; }
};

template <>
struct engine::LuaStack<Qolibs::scene_args::LiveRect> {
    static bool Get(lua_State* L, int index, Qolibs::scene_args::LiveRect& out) {
        out.ptr = dynamic_cast<engine::RectTransform*>(Qolibs::scene_args::LiveTransformAt(L, index));
        return out.ptr != nullptr;
    }
    static const char* Expected() { return "live Engine.RectTransform"; }
};

template <>
struct engine::LuaStack<Qolibs::scene_args::LiveObject> {
    static bool Get(lua_State* L, int index, Qolibs::scene_args::LiveObject& out) {
        auto* object = Qolibs::scene_args::LiveWrapper<engine::LuaGameObject>(L, index);
        out.ptr = object != nullptr ? object->get() : nullptr;
        return out.ptr != nullptr;
    }
    static const char* Expected() { return "live Engine.GameObject"; }
};

template <class V>
struct engine::LuaStack<Qolibs::scene_args::Value<V>> {
    static bool Get(lua_State* L, int index, Qolibs::scene_args::Value<V>& out) {
        const engine::LuaBox* box = engine::LuaBox::From(L, index);
        out.ptr = box != nullptr ? static_cast<const V*>(box->Cast(engine::LuaClassOf<V>())) : nullptr;
        return out.ptr != nullptr;
    }
    static const char* Expected() { return engine::LuaClassOf<V>().name.c_str(); }
};

template <>
struct engine::LuaStack<Qolibs::scene_args::HeldObject> {
    static bool Get(lua_State* L, int index, Qolibs::scene_args::HeldObject& out) {
        if (lua_isnoneornil(L, index)) {
            out.alive = false;
            return true;
        }
        const engine::LuaBox* box = engine::LuaBox::From(L, index);
        if (box == nullptr) return false;
        out.alive = box->IsAlive();
        return true;
    }
    static const char* Expected() { return "engine object or nil"; }
};

template <>
struct engine::LuaStack<Qolibs::scene_args::HeldComponent> {
    static bool Get(lua_State* L, int index, Qolibs::scene_args::HeldComponent& out) {
        out.ptr = nullptr;
        if (lua_isnoneornil(L, index)) return true;
        if (!engine::LuaComponentTypes::IsWrapperAt(L, index)) return false;
        out.ptr = engine::LuaComponentTypes::ComponentAt(L, index);
        return true;
    }
    static const char* Expected() { return "component or nil"; }
};

template <>
struct engine::LuaStack<Qolibs::scene_args::LiveComponent> {
    static bool Get(lua_State* L, int index, Qolibs::scene_args::LiveComponent& out) {
        out.ptr = engine::LuaComponentTypes::ComponentAt(L, index);
        return out.ptr != nullptr;
    }
    static const char* Expected() { return "live component"; }
};

template <>
struct engine::LuaStack<Qolibs::scene_args::ComponentToken> {
    static bool Get(lua_State* L, int index, Qolibs::scene_args::ComponentToken& out) {
        out.type = engine::LuaComponentTypes::FromToken(L, index, &out.name);
        return out.type != nullptr;
    }
    static const char* Expected() { return "component type name or class"; }
};
