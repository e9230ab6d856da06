#pragma once
// A public field of a component, read and written by the scripts under its own name.
#include "engine/lua/LuaClassBuilder.h"
#include "engine/lua/LuaComponentRef.h"

namespace Qolibs {

template <class C, class V>
void LuaComponentField(engine::LuaClassBuilder<engine::LuaComponentRef<C>>& builder, const char* name, V C::*field) {
    using R = engine::LuaComponentRef<C>;
    builder.Property(
        name, [field](R* r) { return r->get()->*field; }, [field](R* r, V v) { r->get()->*field = v; });
}

}  // namespace Qolibs
