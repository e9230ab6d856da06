#include "core/script/LuaModule.h"

#include <stdexcept>

#include "lauxlib.h"
#include "lua.h"

#include "core/launch/ApplicationUtil.h"
#include "core/log/Debuger.h"
#include "core/io/FileProxy.h"
#include "core/script/LuaUtil.h"

namespace Qolibs {

LuaModule& LuaModule::Instance() {
    static LuaModule instance;
    return instance;
}

bool LuaModule::IsCache() { return !ApplicationUtil::IsEditorRun(); }

void LuaModule::CreateEnv() {
    mLuaEnv = std::make_unique<engine::LuaEnv>();
    mLuaEnv->AddLoader([this](std::string& name) -> std::optional<std::string> { return DoLoadLua(name); });
}

void LuaModule::Init() {
    if (!mLuaEnv) CreateEnv();
}

void LuaModule::ReInit() {
    Close();
    CreateEnv();
}

void LuaModule::Close() {
    if (!mLuaEnv) return;
    mLuaEnv->Dispose();
    mLuaEnv.reset();
}

void LuaModule::Reset() {
    mBytesCache.clear();
    mScriptCache.clear();
    ReInit();
}

void LuaModule::AddABPathLoader() {
    if (!mLuaEnv) return;
    mLuaEnv->AddLoader([this](std::string& path) { return DoLoadABPathLua(path); });
}

engine::LuaEnv& LuaModule::RequireEnv() {
    if (!mLuaEnv) throw std::logic_error("LuaModule: the Lua environment is not initialised");
    return *mLuaEnv;
}

engine::LuaTable LuaModule::CreateLuaTable() { return RequireEnv().NewTable(); }

engine::LuaFunction LuaModule::GetLuaFunction(std::string_view name) {
    if (!mLuaEnv) return {};
    return mLuaEnv->Global().GetFunction(name);
}

engine::LuaFunction LuaModule::GetLuaFunction(const engine::LuaTable& table, std::string_view name) {
    return table.GetFunction(name);
}

engine::LuaTable LuaModule::GetLuaTable(std::string_view name) {
    if (!mLuaEnv) return {};
    return mLuaEnv->Global().GetTable(name);
}

bool LuaModule::Compiles(const std::string& bytes, const std::string& chunkName) {
    lua_State* L = RequireEnv().State();
    const int status = luaL_loadbufferx(L, bytes.data(), bytes.size(), chunkName.c_str(), "t");
    lua_pop(L, 1);  // the compiled chunk or the error message
    return status == LUA_OK;
}

std::string LuaModule::DoLoadLua(const std::string& name) {
    if (auto cached = mBytesCache.find(name); cached != mBytesCache.end()) return cached->second;
    const std::string persistentPath = LuaUtil::GetPersistentLuaPath(name);
    if (ApplicationUtil::IsEditorRun() && !FileProxy::CheckLuaPath(persistentPath)) {
        Debuger::Error("不存在Lua文件，请检查路径大小写或是否存在：" + persistentPath);
    }
    const FileProxy::Acceptable compiles = [this, &name](const std::string& bytes) { return Compiles(bytes, name); };
    std::string bytes = FileProxy::Load(persistentPath, compiles);
    const std::string packagedPath = LuaUtil::GetStreamingLuaPath(name);
    if (bytes.empty()) bytes = FileProxy::Load(packagedPath, compiles);
    if (bytes.empty()) throw std::runtime_error("Not exist Lua: " + packagedPath);
    if (IsCache()) mBytesCache[name] = bytes;
    return bytes;
}

std::optional<std::string> LuaModule::DoLoadABPathLua(const std::string& path) {
    if (auto cached = mBytesCache.find(path); cached != mBytesCache.end()) return cached->second;
    std::string bytes = FileProxy::Load(path);
    // An empty read lets the next loader try.
    if (bytes.empty()) return std::nullopt;
    if (IsCache()) mBytesCache[path] = bytes;
    return bytes;
}

engine::LuaValue LuaModule::RunChunk(const std::string& key, const std::string& chunk) {
    engine::LuaArgs results = RequireEnv().DoString(chunk, key);
    engine::LuaValue first = results.empty() ? engine::LuaValue{} : results.front();
    if (IsCache()) mScriptCache[key] = first;
    return first;
}

engine::LuaValue LuaModule::CallScript(const std::string& name) {
    if (auto cached = mScriptCache.find(name); cached != mScriptCache.end()) return cached->second;
    return RunChunk(name, DoLoadLua(name));
}

engine::LuaValue LuaModule::CallScriptAbsPath(const std::string& path) {
    if (auto cached = mScriptCache.find(path); cached != mScriptCache.end()) return cached->second;
    return RunChunk(path, FileProxy::Load(path));
}

std::optional<engine::LuaArgs> LuaModule::CallFunction(std::string_view name, const engine::LuaArgs& args) {
    if (!mLuaEnv) return std::nullopt;
    return CallFunction(mLuaEnv->Global(), name, args);
}

std::optional<engine::LuaArgs> LuaModule::CallFunction(const engine::LuaTable& table, std::string_view name,
                                                       const engine::LuaArgs& args) {
    engine::LuaFunction fn = table.GetFunction(name);
    if (!fn.IsValid()) return std::nullopt;
    return fn.Call(args);
}

engine::LuaArgs LuaModule::CallLuaFunction(std::string_view name, const engine::LuaArgs& args) {
    return CallLuaFunction(std::string(), name, args);
}

engine::LuaArgs LuaModule::CallLuaFunction(const std::string& path, std::string_view name,
                                           const engine::LuaArgs& args) {
    engine::LuaFunction fn;
    if (path.empty()) {
        fn = GetLuaFunction(name);
    } else {
        const engine::LuaValue module = CallScript(path);
        const auto* table = std::get_if<engine::LuaTable>(&module);
        if (table == nullptr) throw std::runtime_error("CallLuaFunction: module " + path + " did not return a table");
        fn = table->GetFunction(name);
    }
    Debuger::Assert(fn.IsValid(), "Not Lua Function: LuaTable:" + path + ",Function:" + std::string(name));
    return fn.Call(args);
}

}  // namespace Qolibs
