#include "story/lua/wrap_story.h"

#include "engine/lua/LuaRegistry.h"

namespace Qolibs {

void RegisterStoryLua() {
    const engine::LuaModuleScope scope("qo_story");
}

}  // namespace Qolibs
