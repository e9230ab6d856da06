#pragma once
// A script's transform: a transform, an interface rectangle or a scene object standing for its
// transform, whichever wrapper the script holds; nullptr for anything else or for one that is
// gone. For wrap_*.cpp files; main thread only.
#include <variant>

#include "engine/lua/LuaComponentRef.h"
#include "engine/lua/LuaGameObject.h"
#include "engine/lua/LuaRef.h"
#include "engine/lua/LuaValue.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

inline Transform* TransformFromLua(const LuaValue& value) {
    const auto* ref = std::get_if<LuaRef>(&value);
    if (ref == nullptr) return nullptr;
    if (const auto* plain = ref->As<LuaComponentRef<Transform>>()) return plain->get();
    if (const auto* rect = ref->As<LuaComponentRef<RectTransform>>()) return rect->get();
    if (const auto* object = ref->As<LuaGameObject>(); object && object->get()) return &object->get()->transform();
    return nullptr;
}

}  // namespace engine
