/*
 * Gives scripts the light manager singleton and the static quality settings functions.
 * RegisterLightingLua registers both classes directly during the call, without the OnDemand step
 * that the component wrappers in this directory use.
 */
#include "render/lua/wrap_lighting.h"

#include "engine/lua/LuaGameObject.h"
#include "engine/lua/LuaRegistry.h"
#include "render/LightMgr.h"
#include "render/QualitySettingsUtil.h"

namespace Qolibs {
namespace {

void RegisterLightMgr() {
    engine::LuaRegistry::Instance()
        .Class<LightMgr>("Qolibs.LightMgr")
        .StaticProperty("Instance", [] { return &LightMgr::Instance(); })
        .Method("SetUIGlobalModelLigthGo",
                [](LightMgr* m, engine::LuaGameObject* go) {
                    // A nil argument reaches the manager as a null pointer, so the script's nil
                    // isn't dropped on the way.
                    m->SetUIGlobalModelLigthGo(go != nullptr ? go->get() : nullptr);
                })
        .Method("SetOpenUIGlobalModelLigth", &LightMgr::SetOpenUIGlobalModelLigth);
}

void RegisterQualitySettingsUtil() {
    using Q = QualitySettingsUtil;
    // The functions are bound directly because their arguments and results need no conversion
    // here. VSync count, shadow resolution, anti-aliasing and shadow distance have a setter and a
    // getter; cascades, near plane offset, the cascade split and quality level can just be read.
    engine::LuaRegistry::Instance()
        .Class<Q>("Qolibs.QualitySettingsUtil")
        .StaticFunction("SetVSyncCount", &Q::SetVSyncCount)
        .StaticFunction("GetVSyncCount", &Q::GetVSyncCount)
        .StaticFunction("SetShadowResolution", &Q::SetShadowResolution)
        .StaticFunction("GetShadowResolution", &Q::GetShadowResolution)
        .StaticFunction("SetAntiAliasing", &Q::SetAntiAliasing)
        .StaticFunction("GetAntiAliasing", &Q::GetAntiAliasing)
        .StaticFunction("SetShadowDistance", &Q::SetShadowDistance)
        .StaticFunction("GetShadowDistance", &Q::GetShadowDistance)
        .StaticFunction("GetShadowCascades", &Q::GetShadowCascades)
        .StaticFunction("GetShadowNearPlaneOffset", &Q::GetShadowNearPlaneOffset)
        .StaticFunction("GetShadowCascade2Split", &Q::GetShadowCascade2Split)
        .StaticFunction("GetQualityLevel", &Q::GetQualityLevel);
}

}  // namespace

void RegisterLightingLua() {
    // The scope object must be created before the two calls and stay alive through them, so that
    // both registrations happen while it is in force.
    const engine::LuaModuleScope scope("qo_render");
    RegisterLightMgr();
    RegisterQualitySettingsUtil();
}

}  // namespace Qolibs
