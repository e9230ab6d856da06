#pragma once
// What a script holds of a material: a shared reference, so that the material stays while the
// script holds it; a destroyed material reads as dead. Registered as "Engine.Material".
// Parameters that take a material use LuaMaterialArg, which takes a loaded material asset too.
#include <memory>
#include <vector>

#include "engine/lua/LuaCopyArg.h"
#include "engine/render/Material.h"

namespace engine {

struct LuaMaterial {
    std::shared_ptr<Material> material;

    // The registered renderer and material classes, once.
    static void Register();
};

// A material as a script passes one: an Engine.Material, or an Engine.Asset that holds a material
// (as loads hand assets to the scripts). nil and dead ones arrive as nullptr; other values do not
// convert.
struct LuaMaterialArg {
    std::shared_ptr<Material> material;
};

template <>
struct LuaStack<LuaMaterialArg> {
    static bool Get(lua_State* L, int index, LuaMaterialArg& out);
    static const char* Expected() { return "Engine.Material"; }
};

// A material list as the scripts read it: an array of Engine.Material.
std::vector<LuaCopyArg<LuaMaterial>> LuaMaterials(const std::vector<std::shared_ptr<Material>>& materials);
// Back from the scripts; nil entries stay missing.
std::vector<std::shared_ptr<Material>> FromLuaMaterials(const std::vector<LuaMaterialArg>& materials);

}  // namespace engine
