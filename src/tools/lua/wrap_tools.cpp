#include "tools/lua/wrap_tools.h"

#include "engine/lua/LuaRegistry.h"
#include "tools/painter/lua/wrap_painter.h"
#include "tools/preview/lua/wrap_preview.h"

namespace Qolibs {

void RegisterToolsLua() {
    const engine::LuaModuleScope scope("qo_tools");
    RegisterPainterLua();
    RegisterPreviewLua();
}

}  // namespace Qolibs
