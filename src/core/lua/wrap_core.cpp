#include "core/lua/wrap_core.h"

#include <mutex>

#include "core/data/ComponentStrDict.h"
#include "engine/assets/ComponentFactory.h"
#include "engine/input/lua/wrap_input.h"
#include "engine/lua/LuaGameObject.h"
#include "engine/lua/LuaRegistry.h"
#include "engine/lua/wrap_engine.h"
#include "engine/ui/lua/wrap_ui_events.h"
#include "engine/ui/lua/wrap_ui_widgets.h"

namespace Qolibs {

void RegisterCoreLua() {
    const engine::LuaModuleScope scope("qo_core");
    engine::LuaRegistry::Instance().OnDemand([] {
        RegisterLoggingLua();
        RegisterPathLua();
        RegisterTickLua();
        RegisterServicesLua();
        RegisterGameLua();
        RegisterDeviceLua();
        RegisterLaunchLua();
        engine::LuaGameObject::Register();
        engine::RegisterTweenLua();
        engine::RegisterRandomLua();
        engine::RegisterEngineMathLua();
        engine::RegisterEngineUiLua();
        engine::RegisterEngineTextLua();
        engine::RegisterInputLua();
        engine::RegisterUIEventLua();
        engine::RegisterUIWidgetsLua();
        // Scripts reach it by name through the reflective path; templates place it.
        engine::ComponentFactory::Instance().Register<ComponentStrDict>("ComponentStrDict");
    });
}

}  // namespace Qolibs
