#include "resources/lua/LuaAssetArgs.h"

#include "core/script/LuaModule.h"
#include "engine/lua/LuaAsset.h"
#include "engine/lua/LuaGameObject.h"
#include "engine/scene/GameObject.h"

namespace Qolibs {
namespace {

float Coordinate(const engine::LuaTable& table, std::int64_t index, const char* name) {
    const auto named = table.Get<engine::LuaValue>(name);
    const auto& value = std::holds_alternative<std::monostate>(named) ? table.Get<engine::LuaValue>(index) : named;
    if (const auto* d = std::get_if<double>(&value)) return static_cast<float>(*d);
    if (const auto* i = std::get_if<std::int64_t>(&value)) return static_cast<float>(*i);
    return 0;
}

}  // namespace

engine::LuaValue AssetToLua(const engine::AssetPtr& asset) {
    engine::LuaEnv* env = LuaModule::Instance().Env();
    if (!engine::IsAlive(asset) || !env) return std::monostate{};
    return env->MakeOwnedRef(std::make_unique<engine::LuaAsset>(asset));
}

engine::LuaValue GameObjectToLua(engine::GameObject* object) {
    engine::LuaEnv* env = LuaModule::Instance().Env();
    if (!object || !env) return std::monostate{};
    return env->MakeOwnedRef(std::make_unique<engine::LuaGameObject>(object));
}

engine::LuaValue ArgToLua(const LoadArg& arg) {
    if (const auto* value = std::any_cast<engine::LuaValue>(&arg)) return *value;
    return std::monostate{};
}

engine::Vector3 VectorOf(const engine::LuaTable& table) {
    if (!table.IsValid()) return {};
    return {Coordinate(table, 1, "x"), Coordinate(table, 2, "y"), Coordinate(table, 3, "z")};
}

engine::Transform* TransformOf(engine::LuaGameObject* object) {
    engine::GameObject* go = object ? object->get() : nullptr;
    return go ? &go->transform() : nullptr;
}

std::vector<std::string> PathsOf(const engine::LuaTable& table) {
    std::vector<std::string> paths;
    if (!table.IsValid()) return paths;
    for (std::int64_t i = 1;; ++i) {
        const auto value = table.Get<engine::LuaValue>(i);
        const auto* text = std::get_if<std::string>(&value);
        if (!text) break;
        paths.push_back(*text);
    }
    return paths;
}

engine::LuaValue ListToLua(const engine::LuaArgs& values) {
    engine::LuaEnv* env = LuaModule::Instance().Env();
    if (!env) return std::monostate{};
    engine::LuaTable table = env->NewTable();
    for (std::size_t i = 0; i < values.size(); ++i) table.Set(static_cast<std::int64_t>(i + 1), values[i]);
    return table;
}

LoadCallback AssetCallback(const engine::LuaFunction& fn) {
    if (!fn.IsValid()) return nullptr;
    return [fn](engine::AssetPtr asset, const LoadArg& arg) { fn.Invoke(AssetToLua(asset), ArgToLua(arg)); };
}

}  // namespace Qolibs
