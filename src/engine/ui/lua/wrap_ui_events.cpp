#include "engine/ui/lua/wrap_ui_events.h"

#include <mutex>

#include "engine/ui/lua/LuaUIEvent.h"

namespace engine {

void RegisterUIEventLua() {
    const engine::LuaModuleScope scope("qo_engine");
    static std::once_flag once;
    std::call_once(once, [] { RegisterLuaUIEvent<>("Engine.UIEvent"); });
}

}  // namespace engine
