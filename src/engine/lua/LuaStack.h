#pragma once
// Conversions between C++ values and the Lua stack, one specialisation per type:
//   static bool Get(lua_State*, int index, T& out);  // false when the value is not a T
//   static void Push(lua_State*, const T& value);
//   static const char* Expected();                   // the type's name in argument errors
// They work directly on the stack, so the bound call paths box nothing and allocate nothing of
// their own.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/lua/LuaBox.h"
#include "engine/lua/LuaClassInfo.h"
#include "engine/lua/LuaEnumInfo.h"
#include "engine/lua/LuaFwd.h"
#include "engine/lua/LuaHandle.h"
#include "engine/scene/Object.h"
#include "lua.h"

namespace engine {

template <class T>
struct LuaStack;

template <>
struct LuaStack<bool> {
    static bool Get(lua_State* L, int index, bool& out) {
        if (!lua_isboolean(L, index)) return false;
        out = lua_toboolean(L, index);
        return true;
    }
    static void Push(lua_State* L, bool value) { lua_pushboolean(L, value); }
    static const char* Expected() { return "boolean"; }
};

// As Lua's own library takes numbers: a float with an exact integer value converts, and so does
// a string holding such a number; a value out of T's range does not.
template <class T>
requires(std::is_integral_v<T> && !std::is_same_v<T, bool>) struct LuaStack<T> {
    static bool Get(lua_State* L, int index, T& out) {
        int exact = 0;
        const lua_Integer value = lua_tointegerx(L, index, &exact);
        if (!exact || !std::in_range<T>(value)) return false;
        out = static_cast<T>(value);
        return true;
    }
    static void Push(lua_State* L, T value) { lua_pushinteger(L, static_cast<lua_Integer>(value)); }
    static const char* Expected() { return "integer"; }
};

template <class T>
requires std::is_floating_point_v<T>
struct LuaStack<T> {
    static bool Get(lua_State* L, int index, T& out) {
        int isNumber = 0;
        const lua_Number value = lua_tonumberx(L, index, &isNumber);
        out = static_cast<T>(value);
        return isNumber;
    }
    static void Push(lua_State* L, T value) { lua_pushnumber(L, static_cast<lua_Number>(value)); }
    static const char* Expected() { return "number"; }
};

// An enum arrives as its integer or as the name of one of its registered values.
template <class E>
requires std::is_enum_v<E>
struct LuaStack<E> {
    static bool Get(lua_State* L, int index, E& out) {
        using Underlying = std::underlying_type_t<E>;
        if (lua_type(L, index) == LUA_TSTRING) {
            const std::int64_t* value = LuaEnumOf<E>().Find(lua_tostring(L, index));
            if (!value) return false;
            out = static_cast<E>(*value);
            return true;
        }
        Underlying value{};
        if (!LuaStack<Underlying>::Get(L, index, value)) return false;
        out = static_cast<E>(value);
        return true;
    }
    static void Push(lua_State* L, E value) {
        lua_pushinteger(L, static_cast<lua_Integer>(static_cast<std::underlying_type_t<E>>(value)));
    }
    static const char* Expected() { return LuaEnumOf<E>().name.c_str(); }
};

// Text (any bytes); a number converts to its text as Lua's own string functions do.
template <class S>
struct LuaTextStack {
    static bool Get(lua_State* L, int index, S& out) {
        const int type = lua_type(L, index);
        if (type != LUA_TSTRING && type != LUA_TNUMBER) return false;
        std::size_t size = 0;
        const char* data = lua_tolstring(L, index, &size);
        out = S(data, size);
        return true;
    }
    static void Push(lua_State* L, std::string_view value) { lua_pushlstring(L, value.data(), value.size()); }
    static const char* Expected() { return "string"; }
};
template <>
struct LuaStack<std::string> : LuaTextStack<std::string> {};
// Valid while the Lua string stays on the stack: for parameters only.
template <>
struct LuaStack<std::string_view> : LuaTextStack<std::string_view> {};

template <>
struct LuaStack<const char*> {
    static bool Get(lua_State* L, int index, const char*& out) {
        const int type = lua_type(L, index);
        if (type != LUA_TSTRING && type != LUA_TNUMBER) return false;
        out = lua_tostring(L, index);
        return true;
    }
    static void Push(lua_State* L, const char* value) {
        if (value)
            lua_pushstring(L, value);
        else
            lua_pushnil(L);
    }
    static const char* Expected() { return "string"; }
};

// Handles: nil gives an invalid handle; `kType` LUA_TNONE accepts any other value.
template <class H, int kType>
struct LuaHandleStack {
    static bool Get(lua_State* L, int index, H& out) {
        if (lua_isnoneornil(L, index)) {
            out = H();
            return true;
        }
        if (kType != LUA_TNONE && lua_type(L, index) != kType) return false;
        out = H(LuaHandle::FromStack(L, index));
        return true;
    }
    static void Push(lua_State* L, const H& value) { value.Push(L); }
    static const char* Expected() {
        return kType == LUA_TTABLE ? "table" : kType == LUA_TFUNCTION ? "function" : "value";
    }
};
template <>
struct LuaStack<LuaTable> : LuaHandleStack<LuaTable, LUA_TTABLE> {};
template <>
struct LuaStack<LuaFunction> : LuaHandleStack<LuaFunction, LUA_TFUNCTION> {};
template <>
struct LuaStack<LuaRef> : LuaHandleStack<LuaRef, LUA_TNONE> {};

template <>
struct LuaStack<LuaValue> {
    static bool Get(lua_State* L, int index, LuaValue& out);
    static void Push(lua_State* L, const LuaValue& value);
    static const char* Expected() { return "value"; }
};

// As a parameter it takes every argument from `index` on; pushed, its values are spread.
template <>
struct LuaStack<LuaArgs> {
    static bool Get(lua_State* L, int index, LuaArgs& out);
    static void Push(lua_State* L, const LuaArgs& values);
    static const char* Expected() { return "values"; }
};

// A Lua array (1..n); nil gives an empty vector.
template <class T>
struct LuaStack<std::vector<T>> {
    static bool Get(lua_State* L, int index, std::vector<T>& out) {
        out.clear();
        if (lua_isnoneornil(L, index)) return true;
        if (!lua_istable(L, index)) return false;
        const lua_Integer size = static_cast<lua_Integer>(lua_rawlen(L, index));
        out.reserve(static_cast<std::size_t>(size));
        for (lua_Integer i = 1; i <= size; ++i) {
            lua_rawgeti(L, index, i);
            T element{};
            const bool converted = LuaStack<T>::Get(L, -1, element);
            lua_pop(L, 1);
            if (!converted) return false;
            out.push_back(std::move(element));
        }
        return true;
    }
    static void Push(lua_State* L, const std::vector<T>& values) {
        lua_createtable(L, static_cast<int>(values.size()), 0);
        lua_Integer i = 0;
        for (const T& value : values) {
            LuaStack<T>::Push(L, value);
            lua_rawseti(L, -2, ++i);
        }
    }
    static const char* Expected() { return "array table"; }
};

// nil is nullopt (the platform's null string or array).
template <class T>
struct LuaStack<std::optional<T>> {
    static bool Get(lua_State* L, int index, std::optional<T>& out) {
        out.reset();
        if (lua_isnoneornil(L, index)) return true;
        T value{};
        if (!LuaStack<T>::Get(L, index, value)) return false;
        out = std::move(value);
        return true;
    }
    static void Push(lua_State* L, const std::optional<T>& value) {
        if (value)
            LuaStack<T>::Push(L, *value);
        else
            lua_pushnil(L);
    }
    static const char* Expected() { return LuaStack<T>::Expected(); }
};

// A Lua function as a typed callback; nil gives an empty std::function.
template <class R, class... A>
struct LuaStack<std::function<R(A...)>> {
    static bool Get(lua_State* L, int index, std::function<R(A...)>& out) {
        if (lua_isnoneornil(L, index)) {
            out = nullptr;
            return true;
        }
        if (lua_type(L, index) != LUA_TFUNCTION) return false;
        out = LuaCallback<R(A...)>::FromStack(L, index);
        return true;
    }
    static const char* Expected() { return "function"; }
};

// Objects of registered classes. Pushed pointers do not own; nullptr is nil. A destroyed object
// arrives as nullptr: whatever has a lifeline (a scene object, a component, a widget's event)
// carries it into the box.
template <class T>
requires std::is_class_v<T>
struct LuaStack<T*> {
    using Class = std::remove_cv_t<T>;
    static bool Get(lua_State* L, int index, T*& out) {
        if (lua_isnoneornil(L, index)) {
            out = nullptr;
            return true;
        }
        const LuaBox* box = LuaBox::From(L, index);
        void* object = box ? box->Cast(LuaClassOf<Class>()) : nullptr;
        if (!object) return false;
        out = box->IsAlive() ? static_cast<T*>(object) : nullptr;
        return true;
    }
    static void Push(lua_State* L, T* value) {
        if (!value)
            lua_pushnil(L);
        else if constexpr (requires { value->lifeline(); })
            LuaBox::Push(L, const_cast<Class*>(value), LuaClassOf<Class>(), nullptr, value->lifeline());
        else
            LuaBox::Push(L, const_cast<Class*>(value), LuaClassOf<Class>());
    }
    static const char* Expected() { return LuaClassOf<Class>().name.c_str(); }
};

// A value already on the stack, at an absolute index, passed on as an argument without a
// registry reference; only for calls on that same state.
struct LuaStackSlot {
    int index;
};

template <>
struct LuaStack<LuaStackSlot> {
    static void Push(lua_State* L, LuaStackSlot slot) { lua_pushvalue(L, slot.index); }
};

// Pushes one argument or result and returns how many Lua values it became.
template <class T>
int LuaPush(lua_State* L, const T& value) {
    using Pushed = std::decay_t<const T>;  // string literals become const char*
    LuaStack<Pushed>::Push(L, value);
    if constexpr (std::is_same_v<Pushed, LuaArgs>)
        return static_cast<int>(value.size());
    else
        return 1;
}

}  // namespace engine
