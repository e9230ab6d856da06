#pragma once
// What the render registrations share for component arguments and results: a transform argument
// as the transform (nil or a destroyed one as nullptr), and a component handed back as the
// wrapper of its registered type (nil for none). Registration and call time, main thread.
#include "engine/lua/LuaComponentRef.h"
#include "engine/lua/LuaComponentTypes.h"
#include "engine/scene/Transform.h"

namespace Qolibs::render_args {

using TransformArg = engine::LuaComponentRef<engine::Transform>*;

inline engine::Transform* TransformOf(TransformArg arg) { return arg != nullptr ? arg->get() : nullptr; }

inline engine::LuaFoundComponent Found(engine::Component* component, const char* type) {
    return {component != nullptr ? engine::LuaComponentTypes::Find(type) : nullptr, component};
}

}  // namespace Qolibs::render_args
