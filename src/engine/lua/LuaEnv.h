#pragma once
// One Lua environment: a state with the standard libraries and every class and enum of the
// LuaRegistry. Handles it gives out become inert once it is disposed. Several may exist at once.
#include <memory>
#include <string>
#include <string_view>

#include "engine/lua/LuaEnvState.h"
#include "engine/lua/LuaRef.h"
#include "engine/lua/LuaStack.h"
#include "engine/lua/LuaThunks.h"
#include "engine/lua/LuaValue.h"
#include "lua.h"

namespace engine {

class LuaEnv {
public:
    using Loader = LuaLoader;

    LuaEnv();
    ~LuaEnv();
    LuaEnv(const LuaEnv&) = delete;
    LuaEnv& operator=(const LuaEnv&) = delete;

    // Closes the state; idempotent.
    void Dispose();
    bool IsDisposed() const;

    // `require` asks the loaders in the order added, before the standard searchers. The source a
    // loader returns is compiled, as source text only (a binary chunk fails the require), with the
    // (possibly rewritten) module name as chunk name; an exception it throws fails the require
    // with its message.
    void AddLoader(Loader loader);

    // Compiles and runs a chunk of source text; all its results. Throws LuaException on a syntax
    // or run-time error, and on a binary chunk.
    LuaArgs DoString(std::string_view chunk, std::string_view chunkName);

    LuaTable Global();
    LuaTable NewTable();
    // A value for LuaArgs that carries a C++ object (not owned) into Lua; invalid for nullptr.
    template <class T>
    LuaRef MakeRef(T* object) {
        if (!object || IsDisposed()) return {};
        lua_State* L = State();
        LuaStack<T*>::Push(L, object);
        LuaRef ref(LuaHandle::FromStack(L, -1));
        lua_pop(L, 1);
        return ref;
    }

    // A reference to an object that Lua owns from here on: it is deleted when the last script
    // reference is collected or the environment closes.
    template <class T>
    LuaRef MakeOwnedRef(std::unique_ptr<T> object) {
        if (!object || IsDisposed()) return {};
        lua_State* L = State();
        LuaPushResult(L, std::move(object));
        LuaRef ref(LuaHandle::FromStack(L, -1));
        lua_pop(L, 1);
        return ref;
    }

    lua_State* State() const { return mState->state(); }

private:
    std::shared_ptr<LuaEnvState> mState;
};

}  // namespace engine
