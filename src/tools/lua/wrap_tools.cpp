#include "tools/lua/wrap_tools.h"

#include "tools/skilleditor/lua/wrap_skilleditor.h"

namespace Qolibs {

void RegisterToolsLua() { SkillEditor::RegisterSkillEditorLua(); }

}  // namespace Qolibs
