#include "tools/lua/wrap_tools.h"

#include "engine/lua/LuaRegistry.h"

namespace Qolibs {

void RegisterToolsLua() {
    const engine::LuaModuleScope scope("qo_tools");
}

}  // namespace Qolibs
