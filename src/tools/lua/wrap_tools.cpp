#include "tools/lua/wrap_tools.h"

#include "tools/painter/lua/wrap_painter.h"
#include "tools/preview/lua/wrap_preview.h"

namespace Qolibs {

void RegisterToolsLua() {
    RegisterPainterLua();
    RegisterPreviewLua();
}

}  // namespace Qolibs
