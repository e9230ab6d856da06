/*
 * Registers the Lua bindings of the painter, preview and skill editor while one "qo_tools" module
 * scope is open.
 */
#include "tools/lua/wrap_tools.h"

#include "engine/lua/LuaRegistry.h"
#include "tools/painter/lua/wrap_painter.h"
#include "tools/preview/lua/wrap_preview.h"
#include "tools/skilleditor/lua/wrap_skilleditor.h"

namespace Qolibs {

void RegisterToolsLua() {
    const engine::LuaModuleScope scope("qo_tools");
    RegisterPainterLua();
    RegisterPreviewLua();
    SkillEditor::RegisterSkillEditorLua();
}

}  // namespace Qolibs
