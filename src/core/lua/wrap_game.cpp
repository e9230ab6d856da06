// The launch component for the scripts: its instance, running flag, settings and the two calls
// the scripts make back into it.
#include <functional>
#include <string>

#include "core/launch/Game.h"
#include "core/lua/wrap_core.h"
#include "engine/lua/LuaRegistry.h"

namespace Qolibs {

void RegisterGameLua() {
    const engine::LuaModuleScope scope("qo_core");
    engine::LuaRegistry::Instance().Enum<Game::GamePlatform>("Qolibs.Game.GamePlatform",
                                                             {{"PC", 0}, {"ANDROID", 1}, {"IOS", 2}});
    engine::LuaRegistry::Instance()
        .Class<Game>("Qolibs.Game")
        .StaticProperty("Instance", &Game::Instance)
        .StaticProperty("IsRunning", &Game::IsRunning, &Game::SetIsRunning)
        .Property("TestReleaseModel", [](Game* g) { return g->TestReleaseModel; },
                  [](Game* g, bool v) { g->TestReleaseModel = v; })
        .Property("IsLoadAB", [](Game* g) { return g->IsLoadAB; }, [](Game* g, bool v) { g->IsLoadAB = v; })
        .Property("UsePlatform", [](Game* g) { return g->UsePlatform; },
                  [](Game* g, Game::GamePlatform v) { g->UsePlatform = v; })
        .Property("IsRunUpdate", [](Game* g) { return g->IsRunUpdate; }, [](Game* g, bool v) { g->IsRunUpdate = v; })
        .Property("DefaultLanguage", [](Game* g) { return g->DefaultLanguage; },
                  [](Game* g, std::string v) { g->DefaultLanguage = std::move(v); })
        .Property("RealTimeUpdateCanvasSize", [](Game* g) { return g->RealTimeUpdateCanvasSize; },
                  [](Game* g, bool v) { g->RealTimeUpdateCanvasSize = v; })
        .Method("OtherSetting", [](Game* g, std::string resSplitType, std::function<void(bool)> callBack) {
            g->OtherSetting(resSplitType, std::move(callBack));
        })
        .Property("CanvasScaler", [](Game* g) { return g->CanvasScaler(); })
        .Method("ResetGame", &Game::ResetGame);
}

}  // namespace Qolibs
