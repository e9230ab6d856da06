#include "tools/lua/wrap_tools.h"

namespace Qolibs {

void RegisterToolsLua() {}

}  // namespace Qolibs
