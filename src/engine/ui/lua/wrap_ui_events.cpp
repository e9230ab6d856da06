/*
 * Hands the registry a callback that registers Engine.UIEvent, the UI event without arguments.
 */
#include "engine/ui/lua/wrap_ui_events.h"

#include <mutex>

#include "engine/ui/lua/LuaUIEvent.h"

namespace engine {

void RegisterUIEventLua() {
    const engine::LuaModuleScope scope("qo_engine");
    engine::LuaRegistry::Instance().OnDemand([] { RegisterLuaUIEvent<>("Engine.UIEvent"); });
}

}  // namespace engine
