#include "tools/lua/wrap_tools.h"

#include "tools/painter/lua/wrap_painter.h"

namespace Qolibs {

void RegisterToolsLua() { RegisterPainterLua(); }

}  // namespace Qolibs
