#pragma once
// Registers what the interface scripts reach: the engine's assets, maths, interface, text, event
// and widget classes, and the framework's interface classes.
#include "engine/lua/LuaAsset.h"
#include "engine/lua/LuaGameObject.h"
#include "engine/lua/wrap_engine.h"
#include "engine/ui/lua/wrap_ui_events.h"
#include "engine/ui/lua/wrap_ui_widgets.h"
#include "ui/lua/wrap_ui.h"

namespace qotest {

inline void RegisterUiScripting() {
    engine::LuaAsset::Register();
    engine::LuaGameObject::Register();
    engine::RegisterEngineMathLua();
    engine::RegisterEngineUiLua();
    engine::RegisterEngineTextLua();
    engine::RegisterUIEventLua();
    engine::RegisterUIWidgetsLua();
    Qolibs::RegisterUiLua();
}

}  // namespace qotest
