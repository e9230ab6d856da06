#pragma once
// An argument for a call into Lua that hands the script its own copy of a value of a registered
// class (a vector, a scene-object wrapper): Lua owns the copy and frees it when collected, so a
// script may keep it after the call.
#include <utility>

#include "engine/lua/LuaBox.h"
#include "engine/lua/LuaClassInfo.h"
#include "engine/lua/LuaStack.h"
#include "engine/lua/LuaThunks.h"

namespace engine {

template <class T>
struct LuaOwnedCopy {
    T value;
};

template <class T>
struct LuaStack<LuaOwnedCopy<T>> {
    static void Push(lua_State* L, const LuaOwnedCopy<T>& copy) {
        LuaBox::Push(L, new T(copy.value), LuaClassOf<T>(), &LuaDelete<T>);
    }
};

}  // namespace engine
