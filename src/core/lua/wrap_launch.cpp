// The launch screen, the alert box and the screen services for the scripts, by their names.
#include <functional>
#include <string>

#include "core/launch/AlertTip.h"
#include "core/launch/BrowserMgr.h"
#include "core/launch/ScreenRatioMgr.h"
#include "core/launch/Splash.h"
#include "core/lua/wrap_core.h"
#include "engine/lua/LuaRegistry.h"

namespace Qolibs {

void RegisterLaunchLua() {
    const engine::LuaModuleScope scope("qo_core");
    engine::LuaRegistry::Instance().Enum<Splash::STEP_INDEX>(
        "Qolibs.Splash.STEP_INDEX", {{"PROGRESS_1", 1}, {"PROGRESS_2", 2}, {"PROGRESS_3", 3}, {"PROGRESS_4", 4},
                                     {"PROGRESS_5", 5}, {"PROGRESS_6", 6}, {"PROGRESS_7", 7}, {"PROGRESS_18", 18}});
    engine::LuaRegistry::Instance()
        .Class<Splash>("Qolibs.Splash")
        .StaticProperty("Instance", &Splash::Instance, &Splash::SetInstance)
        .Method("SetStepIndex", &Splash::SetStepIndex)
        .Method("SetStep", &Splash::SetStep)
        .StaticFunction("OpenVisible", &Splash::OpenVisible)
        .StaticFunction("CloseVisible", &Splash::CloseVisible)
        .Method("SetDebugEnable", &Splash::SetDebugEnable)
        .Property("CostColdStarUpTime", &Splash::CostColdStarUpTime, &Splash::SetCostColdStarUpTime);

    engine::LuaRegistry::Instance()
        .Class<AlertTip>("Qolibs.AlertTip")
        .StaticProperty("Instance", &AlertTip::Instance, &AlertTip::SetInstance)
        .Method("OpenVisible", [](AlertTip* alert, std::string title, std::string content, std::string cancel,
                                  std::function<void()> cancelCall, std::string confirm, std::function<void()> confirmCall) {
            alert->OpenVisible(title, content, cancel, std::move(cancelCall), confirm, std::move(confirmCall));
        })
        .Method("CloseVisible", &AlertTip::CloseVisible);

    engine::LuaRegistry::Instance()
        .Class<ScreenRatioMgr>("Qolibs.ScreenRatioMgr")
        .StaticProperty("Instance", &ScreenRatioMgr::Instance)
        .Property("CanvasScaler_1", &ScreenRatioMgr::CanvasScaler_1)
        .Method("Adaptation", &ScreenRatioMgr::Adaptation);

    engine::LuaRegistry::Instance()
        .Class<BrowserMgr>("Qolibs.BrowserMgr")
        .StaticProperty("Instance", &BrowserMgr::Instance)
        .Method("OpenView", [](BrowserMgr* mgr, std::string key, engine::LuaValue, float x, float y, float width,
                               float height) {
            mgr->OpenView(key, nullptr, x, y, width, height);
            return engine::LuaValue{};
        })
        .Method("GetGo", [](BrowserMgr*, std::string) { return engine::LuaValue{}; })
        .Method("CloseView", &BrowserMgr::CloseView)
        .Method("ClearAll", &BrowserMgr::ClearAll);
}

}  // namespace Qolibs
