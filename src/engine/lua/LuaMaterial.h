#pragma once
// What a script holds of a material: a shared reference, so that the material stays while the
// script holds it; a destroyed material reads as dead. Registered as "Engine.Material".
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

// A material list as the scripts read it: an array of Engine.Material.
std::vector<LuaCopyArg<LuaMaterial>> LuaMaterials(const std::vector<std::shared_ptr<Material>>& materials);
// Back from the scripts; nil entries stay missing.
std::vector<std::shared_ptr<Material>> FromLuaMaterials(const std::vector<LuaMaterial*>& materials);

}  // namespace engine
