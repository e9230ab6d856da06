#include "engine/lua/LuaEnv.h"

#include <exception>
#include <optional>
#include <utility>

#include "engine/lua/LuaCallFrame.h"
#include "engine/lua/LuaException.h"
#include "engine/lua/LuaInstaller.h"
#include "engine/lua/LuaRegistry.h"
#include "lauxlib.h"
#include "lualib.h"

namespace engine {
namespace {

// GCC 12 reports a false -Wrestrict overlap in std::string's inlined copy here (its bug 105651).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
std::string ChunkName(std::string_view name) { return "@" + std::string(name); }
#pragma GCC diagnostic pop

// The searcher `require` tries first: asks the environment's loaders in order.
int SearchLoaders(lua_State* L) {
    std::string moduleName = luaL_checkstring(L, 1);
    std::optional<std::string> source;
    std::string error;
    bool failed = false;
    std::vector<LuaLoader>& loaders = LuaEnvState::Of(L).loaders();
    // By index, with a copy: a loader may add loaders.
    for (std::size_t i = 0; i < loaders.size() && !source && !failed; ++i) {
        const LuaLoader loader = loaders[i];
        try {
            source = loader(moduleName);
        } catch (const std::exception& e) {
            failed = true;
            error = e.what();
        }
    }
    if (failed) {
        lua_pushlstring(L, error.data(), error.size());
        return lua_error(L);
    }
    if (!source) {
        lua_pushfstring(L, "no loader provides '%s'", lua_tostring(L, 1));
        return 1;
    }
    if (luaL_loadbufferx(L, source->data(), source->size(), ChunkName(moduleName).c_str(), "t") != LUA_OK)
        return lua_error(L);
    lua_pushstring(L, moduleName.c_str());
    return 2;
}

// Puts SearchLoaders first in package.searchers.
void InstallSearcher(lua_State* L) {
    lua_getglobal(L, "package");
    lua_getfield(L, -1, "searchers");
    const auto count = static_cast<lua_Integer>(lua_rawlen(L, -1));
    for (lua_Integer i = count; i >= 1; --i) {
        lua_rawgeti(L, -1, i);
        lua_rawseti(L, -2, i + 1);
    }
    lua_pushcfunction(L, &SearchLoaders);
    lua_rawseti(L, -2, 1);
    lua_pop(L, 2);
}

int Setup(lua_State* L) {
    luaL_openlibs(L);
    InstallSearcher(L);
    LuaInstaller::Install(L, LuaRegistry::Instance());
    return 0;
}

}  // namespace

LuaEnv::LuaEnv() : mState(std::make_shared<LuaEnvState>()) {
    lua_State* L = luaL_newstate();
    if (!L) throw LuaException("cannot create a Lua state", "");
    mState->Attach(L);
    try {
        LuaCallFrame frame(L);
        lua_pushcfunction(L, &Setup);
        frame.Call(0, 0);
    } catch (const LuaException&) {
        Dispose();
        throw;
    }
}

LuaEnv::~LuaEnv() { Dispose(); }

void LuaEnv::Dispose() {
    lua_State* L = mState->Detach();
    if (!L) return;
    lua_close(L);
    mState->loaders().clear();
}

bool LuaEnv::IsDisposed() const { return State() == nullptr; }

void LuaEnv::AddLoader(Loader loader) { mState->loaders().push_back(std::move(loader)); }

LuaArgs LuaEnv::DoString(std::string_view chunk, std::string_view chunkName) {
    lua_State* L = State();
    if (!L) throw LuaException("the Lua environment is disposed", "");
    LuaCallFrame frame(L);
    frame.Load(chunk.data(), chunk.size(), ChunkName(chunkName).c_str());
    frame.Call(0, LUA_MULTRET);
    LuaArgs results;
    LuaStack<LuaArgs>::Get(L, frame.FirstResult(), results);
    return results;
}

LuaTable LuaEnv::Global() {
    lua_State* L = State();
    if (!L) return {};
    lua_pushglobaltable(L);
    LuaTable globals(LuaHandle::FromStack(L, -1));
    lua_pop(L, 1);
    return globals;
}

LuaTable LuaEnv::NewTable() {
    lua_State* L = State();
    if (!L) return {};
    lua_newtable(L);
    LuaTable table(LuaHandle::FromStack(L, -1));
    lua_pop(L, 1);
    return table;
}

}  // namespace engine
