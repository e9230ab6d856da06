#pragma once
// One protected call into Lua from C++: it pushes the traceback handler, runs the call with
// lua_pcall and turns a failure into LuaException. On leaving scope it restores the stack, so
// results must be read before it goes.
//
// The frame counts the values it holds above the height it found instead of asking Lua for the
// top: between its construction and Call the caller pushes the function and its arguments (Call
// learns how many), Call leaves the handler and the results, a failure the handler and the error.
// Frames nest as scopes do; each one only ever pops what it counted. Main thread of its state.
#include <cassert>
#include <cstddef>

#include "engine/runtime/Dispatch.h"
#include "lua.h"

namespace engine {

class LuaCallFrame {
public:
    // `slots` is the stack room the caller needs for the function, its arguments and results.
    // Lua leaves LUA_MINSTACK free slots to the C code in control; a small call stays within half
    // of them (the other half for what that code pushed itself) and skips the check.
    explicit LuaCallFrame(lua_State* L, int slots = 0) : mState(L) {
        if (slots + 1 > LUA_MINSTACK / 2 && !lua_checkstack(L, slots + 1)) ThrowOverflow();
        lua_pushcfunction(L, &LuaCallFrame::Traceback);
    }
    ~LuaCallFrame() {
        if (mHeight == kPreparing) [[unlikely]]
            DropUnfinishedCall();
        else
            lua_settop(mState, -mHeight - 1);
    }
    LuaCallFrame(const LuaCallFrame&) = delete;
    LuaCallFrame& operator=(const LuaCallFrame&) = delete;

    // Calls the function pushed right after the frame was made, followed by its `nargs`
    // arguments; throws LuaException on a Lua error. The call is a dispatch scope: what the script
    // destroys at once is freed when it returns.
    void Call(int nargs, int nresults) {
        const int called = nargs + 2;  // the handler, the function and its arguments
        const int base = nresults == LUA_MULTRET ? lua_gettop(mState) - called : 0;
        assert(lua_tocfunction(mState, -called) == &LuaCallFrame::Traceback &&
               "the function follows the frame's handler");
        mHeight = called;
        int status = LUA_OK;
        {
            const DispatchScope scope;
            status = lua_pcall(mState, nargs, nresults, -called);
        }
        if (status != LUA_OK) {
            mHeight = 2;  // the handler and the error object
            Throw(status);
        }
        mHeight = nresults == LUA_MULTRET ? lua_gettop(mState) - base : nresults + 1;
    }
    // Compiles a chunk of source text and leaves it on the stack as the function of the next
    // Call; it comes first after the frame is made. Throws LuaException on a syntax error or a
    // precompiled (binary) chunk, which Lua's loader does not check and a crafted one can corrupt
    // memory with: scripts arrive as downloads.
    void Load(const char* data, std::size_t size, const char* chunkName);

    lua_State* State() const { return mState; }
    // The stack index of the first result of the last Call.
    int FirstResult() const { return lua_gettop(mState) - mHeight + 2; }

    // The message handler: turns the error into {message, traceback}.
    static int Traceback(lua_State* L);

private:
    // Until Call the frame does not know how much the caller pushed.
    static constexpr int kPreparing = -1;

    [[noreturn]] void Throw(int status);
    [[noreturn]] static void ThrowOverflow();
    // An exception left while the call was being pushed: drops the handler and what lies above.
    [[gnu::cold]] void DropUnfinishedCall();

    lua_State* mState;
    int mHeight = kPreparing;
};

}  // namespace engine
