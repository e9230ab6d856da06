#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/lua/LuaEnv.h"
#include "engine/lua/LuaFunction.h"
#include "engine/lua/LuaTable.h"
#include "engine/lua/LuaValue.h"

namespace Qolibs {

// Owns the client's one Lua environment and its script loader: a module name becomes source
// bytes from the persistent hot-update folder first, then from the package. Main thread only.
class LuaModule {
public:
    static LuaModule& Instance();
    // Caches are kept only outside editor runs, so edited scripts take effect at once there.
    static bool IsCache();

    void Init();
    void ReInit();
    void Close();
    void Reset();
    void AddABPathLoader();

    bool HasEnv() const { return mLuaEnv != nullptr; }
    engine::LuaEnv* Env() { return mLuaEnv.get(); }

    engine::LuaTable CreateLuaTable();
    engine::LuaFunction GetLuaFunction(std::string_view name);
    engine::LuaFunction GetLuaFunction(const engine::LuaTable& table, std::string_view name);
    engine::LuaTable GetLuaTable(std::string_view name);
    template <class T>
    T GetLuaGlobalFunction(std::string_view name) {
        if (!mLuaEnv) return T{};
        return mLuaEnv->Global().Get<T>(name);
    }

    engine::LuaValue CallScript(const std::string& name);
    engine::LuaValue CallScriptAbsPath(const std::string& path);
    // A missing function is not called and yields nullopt.
    std::optional<engine::LuaArgs> CallFunction(std::string_view name, const engine::LuaArgs& args);
    std::optional<engine::LuaArgs> CallFunction(const engine::LuaTable& table, std::string_view name,
                                                const engine::LuaArgs& args);
    // Asserting variants: a missing function raises "Assert Failed! Not Lua Function: ...".
    engine::LuaArgs CallLuaFunction(std::string_view name, const engine::LuaArgs& args);
    engine::LuaArgs CallLuaFunction(const std::string& path, std::string_view name, const engine::LuaArgs& args);

    // The script loader behind `require` and CallScript; throws "Not exist Lua: " + packaged path.
    std::string DoLoadLua(const std::string& name);

private:
    std::optional<std::string> DoLoadABPathLua(const std::string& path);
    void CreateEnv();
    engine::LuaEnv& RequireEnv();
    bool Compiles(const std::string& bytes, const std::string& chunkName);
    engine::LuaValue RunChunk(const std::string& key, const std::string& chunk);

    std::unique_ptr<engine::LuaEnv> mLuaEnv;
    std::map<std::string, std::string> mBytesCache;
    std::map<std::string, engine::LuaValue> mScriptCache;
};

}  // namespace Qolibs
