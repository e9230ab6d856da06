#pragma once
// One protected call into Lua from C++: it pushes the traceback handler, runs the call with
// lua_pcall and turns a failure into LuaException. On leaving scope it restores the stack, so
// results must be read before it goes.
#include <cstddef>

#include "engine/runtime/Dispatch.h"
#include "lua.h"

namespace engine {

class LuaCallFrame {
public:
    // `slots` is the stack room the caller needs for the function, its arguments and results.
    // Lua leaves LUA_MINSTACK free slots to the C code in control; a small call stays within half
    // of them (the other half for what that code pushed itself) and skips the check.
    explicit LuaCallFrame(lua_State* L, int slots = 0) : mState(L), mBase(lua_gettop(L)) {
        if (slots + 1 > LUA_MINSTACK / 2 && !lua_checkstack(L, slots + 1)) ThrowOverflow();
        lua_pushcfunction(L, &LuaCallFrame::Traceback);
    }
    ~LuaCallFrame() { lua_settop(mState, mBase); }
    LuaCallFrame(const LuaCallFrame&) = delete;
    LuaCallFrame& operator=(const LuaCallFrame&) = delete;

    // Calls the function pushed before its `nargs` arguments; throws LuaException on a Lua error.
    // The call is a dispatch scope: what the script destroys at once is freed when it returns.
    void Call(int nargs, int nresults) {
        int status = LUA_OK;
        {
            const DispatchScope scope;
            status = lua_pcall(mState, nargs, nresults, mBase + 1);
        }
        if (status != LUA_OK) Throw(status);
    }
    // Compiles a chunk of source text and leaves it on the stack; throws LuaException on a syntax
    // error or a precompiled (binary) chunk, which Lua's loader does not check and a crafted one
    // can corrupt memory with: scripts arrive as downloads.
    void Load(const char* data, std::size_t size, const char* chunkName);

    lua_State* State() const { return mState; }
    int FirstResult() const { return mBase + 2; }
    int ResultCount() const { return lua_gettop(mState) - mBase - 1; }

    // The message handler: turns the error into {message, traceback}.
    static int Traceback(lua_State* L);

private:
    [[noreturn]] void Throw(int status);
    [[noreturn]] static void ThrowOverflow();

    lua_State* mState;
    int mBase;
};

}  // namespace engine
