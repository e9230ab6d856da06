#include "scene/lua/wrap_scene.h"

#include <mutex>

#include "engine/lua/LuaGameObject.h"
#include "engine/lua/LuaRegistry.h"
#include "scene/GoUtil.h"

namespace Qolibs {
namespace {
engine::GameObject* Of(engine::LuaGameObject* go) { return go ? go->get() : nullptr; }
}  // namespace

void RegisterSceneLua() {
    static std::once_flag once;
    std::call_once(once, [] {
        engine::LuaRegistry::Instance()
            .Class<GoUtil>("Qolibs.GoUtil")
            .StaticFunction("ClearActiveGo", &GoUtil::ClearActiveGo)
            .StaticFunction("SetActiveLocal", [](engine::LuaGameObject* go, bool visible) { GoUtil::SetActiveLocal(Of(go), visible); })
            .StaticFunction("SetActiveScale", [](engine::LuaGameObject* go, bool visible) { GoUtil::SetActiveScale(Of(go), visible); });
    });
}

}  // namespace Qolibs
