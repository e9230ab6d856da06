#pragma once
// How the cache's values cross into the scripts: assets and scene objects as script-held
// wrappers, the caller's argument as the Lua value it was, positions as {x, y, z} or
// {x = , y = , z = } tables, and script callbacks as native ones.
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/lua/LuaValue.h"
#include "engine/math/Vector3.h"
#include "resources/cache/IResourceLoader.h"

namespace engine {
class GameObject;
class LuaGameObject;
class Transform;
}

namespace Qolibs {

engine::LuaValue AssetToLua(const engine::AssetPtr& asset);
engine::LuaValue GameObjectToLua(engine::GameObject* object);
engine::LuaValue ArgToLua(const LoadArg& arg);
engine::Vector3 VectorOf(const engine::LuaTable& table);
engine::Transform* TransformOf(engine::LuaGameObject* object);
std::vector<std::string> PathsOf(const engine::LuaTable& table);
// A Lua sequence of the values (nil without an environment).
engine::LuaValue ListToLua(const engine::LuaArgs& values);
// The script function called with (asset, argument).
LoadCallback AssetCallback(const engine::LuaFunction& fn);

}  // namespace Qolibs
