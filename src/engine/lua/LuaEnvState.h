#pragma once
// What an environment shares with the handles it gave out. Handles keep this alive after the
// environment is gone; a null state() tells them they are inert.
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "lua.h"

namespace engine {

// Given the module name (which it may rewrite for the chunk name), returns the module's source,
// or nullopt to let the next loader try.
using LuaLoader = std::function<std::optional<std::string>(std::string& moduleName)>;

class LuaEnvState : public std::enable_shared_from_this<LuaEnvState> {
public:
    // The state of the environment a lua_State (or any of its coroutines) belongs to.
    static LuaEnvState& Of(lua_State* L) { return **static_cast<LuaEnvState**>(lua_getextraspace(L)); }

    void Attach(lua_State* L);
    // Forgets the state before it is closed, so nothing released from here on touches it.
    lua_State* Detach();
    lua_State* state() const { return mState.load(std::memory_order_acquire); }

    // A handle may be dropped on any thread; its registry slot is freed later, on the Lua thread,
    // through L (any thread of this environment).
    void Release(int ref);
    void FreeReleased(lua_State* L);

    std::vector<LuaLoader>& loaders() { return mLoaders; }

private:
    std::atomic<lua_State*> mState{nullptr};
    std::mutex mReleasedMutex;
    std::vector<int> mReleased;
    std::vector<LuaLoader> mLoaders;
};

}  // namespace engine
