// The tick list for the scripts: the dispatcher and the scripts' own frame step.
#include "core/runtime/ILoopIns.h"
#include "core/runtime/LoopBehaviour.h"
#include "core/script/LuaLoopTick.h"
#include "core/lua/wrap_core.h"
#include "engine/lua/LuaRegistry.h"

namespace Qolibs {

void RegisterTickLua() {
    // Stays alive to the end of the function, so both class registrations below happen inside it.
    const engine::LuaModuleScope scope("qo_core");
    // The interface is registered before LuaLoopTick, which names it as its base, and AddLoopIns
    // and RemoveLoopIns take it as their parameter.
    engine::LuaRegistry::Instance().Interface<ILoopIns>();

    engine::LuaRegistry::Instance()
        .Class<LoopBehaviour>("Qolibs.LoopBehaviour")
        .StaticProperty("Instance", &LoopBehaviour::Instance)
        .StaticFunction("SetupInstance", &LoopBehaviour::SetupInstance)
        .Method("AddLoopIns", &LoopBehaviour::AddLoopIns)
        .Method("RemoveLoopIns", &LoopBehaviour::RemoveLoopIns)
        .StaticFunction("ClearAll", &LoopBehaviour::ClearAll)
        .Method("GetUpdateCount", &LoopBehaviour::GetUpdateCount)
        .Method("GetLoopTimerCount", &LoopBehaviour::GetLoopTimerCount);

    // SetLuaTable adds or removes the object on the tick list itself, so scripts need no
    // AddLoopIns for it. A direct Tick call runs the script's update at once, outside the frame
    // pass.
    engine::LuaRegistry::Instance()
        .Class<LuaLoopTick, ILoopIns>("Qolibs.LuaLoopTick")
        .StaticProperty("Instance", &LuaLoopTick::Instance)
        .Method("SetLuaTable", &LuaLoopTick::SetLuaTable)
        .Method("ClearAll", &LuaLoopTick::ClearAll)
        .Method("Tick", &LuaLoopTick::Tick);
}

}  // namespace Qolibs
