#include "ui/lua/wrap_ui.h"

#include <mutex>

#include "engine/lua/LuaFunction.h"
#include "engine/lua/LuaRegistry.h"
#include "engine/lua/LuaValue.h"
#include "ui/FilterWordMgr.h"

namespace Qolibs {

void RegisterUiLua() {
    static std::once_flag once;
    std::call_once(once, [] {
        engine::LuaRegistry::Instance()
            .Class<FilterWordMgr>("Qolibs.FilterWordMgr")
            .StaticProperty("Instance", &FilterWordMgr::Instance)
            .Method("Init", [](FilterWordMgr* f, engine::LuaValue call) {
                const auto* fn = std::get_if<engine::LuaFunction>(&call);
                f->Init(fn ? std::function<void(bool)>([fn = *fn](bool ok) { fn.Invoke(ok); }) : nullptr);
            })
            .Method("HasIllegalWord", &FilterWordMgr::HasIllegalWord)
            .Method("HasFilterWord", &FilterWordMgr::HasFilterWord)
            .Method("GetAllSensitiveWords", &FilterWordMgr::GetAllSensitiveWords)
            .Method("Filter", &FilterWordMgr::Filter)
            .Method("HasReNameFilterWord", &FilterWordMgr::HasReNameFilterWord);
        RegisterMeshEffectsLua();
    });
    RegisterTweenUiLua();
    RegisterTweenPlayerLua();
}

}  // namespace Qolibs
