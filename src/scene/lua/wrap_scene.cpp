#include "scene/lua/wrap_scene.h"

#include <memory>
#include <mutex>

#include "engine/lua/LuaComponentTypes.h"
#include "engine/lua/LuaGameObject.h"
#include "engine/lua/LuaRegistry.h"
#include "engine/lua/wrap_engine.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "scene/CameraMgr.h"
#include "scene/ScreenResolutionUtil.h"
#include "scene/lua/wrap_audio.h"
#include "scene/lua/wrap_goutil.h"
#include "scene/lua/wrap_iksolver.h"
#include "scene/lua/wrap_transquick.h"

namespace Qolibs {
namespace {
using CameraRef = engine::LuaComponentRef<engine::Camera>;

engine::Camera* Of(CameraRef* camera) { return camera ? camera->get() : nullptr; }

engine::LuaFoundComponent Found(engine::Camera* camera) {
    return {engine::LuaComponentTypes::Find("Camera"), camera};
}
engine::LuaFoundComponent Found(engine::Transform* transform) {
    if (transform == nullptr) return {};
    const char* type = dynamic_cast<engine::RectTransform*>(transform) ? "RectTransform" : "Transform";
    return {engine::LuaComponentTypes::Find(type), transform};
}

void RegisterCameraMgr() {
    engine::LuaRegistry::Instance()
        .Class<CameraMgr>("Qolibs.CameraMgr")
        .StaticProperty("Ins", &CameraMgr::Ins)
        .Property("m_uiCamera", [](CameraMgr* m) { return Found(m->m_uiCamera.get()); })
        .Property("m_uiCameraTrans", [](CameraMgr* m) { return Found(m->m_uiCameraTrans.get()); })
        .Property("m_defSceneCamera", [](CameraMgr* m) { return Found(m->m_defSceneCamera.get()); })
        .Property("m_defSceneCameraTrans", [](CameraMgr* m) { return Found(m->m_defSceneCameraTrans.get()); })
        .Property("m_sceneCamera", [](CameraMgr* m) { return Found(m->m_sceneCamera.get()); })
        .Property("m_sceneCameraTrans", [](CameraMgr* m) { return Found(m->m_sceneCameraTrans.get()); })
        .Method("SetUICamera", [](CameraMgr* m, CameraRef* uic) { m->SetUICamera(Of(uic)); })
        .Method("GetUICamera", [](CameraMgr* m) { return Found(m->GetUICamera()); })
        .Method("SetDefSceneCamera", [](CameraMgr* m, CameraRef* sc) { m->SetDefSceneCamera(Of(sc)); })
        .Method("GetDefSceneCamera", [](CameraMgr* m) { return Found(m->GetDefSceneCamera()); })
        .Method("SetSceneCamera", [](CameraMgr* m, CameraRef* sc) { m->SetSceneCamera(Of(sc)); })
        .Method("GetSceneCamera", [](CameraMgr* m) { return Found(m->GetSceneCamera()); })
        .Method("GetSceneCameraTrans", [](CameraMgr* m) { return Found(m->GetSceneCameraTrans()); });
}
void RegisterScreenResolutionUtil() {
    using S = ScreenResolutionUtil;
    engine::LuaRegistry::Instance()
        .Class<S>("ScreenResolutionUtil")
        .StaticFunction("SetResolutionLv", &S::SetResolutionLv)
        .StaticFunction("SetResolutionLv01", &S::SetResolutionLv01)
        .StaticFunction("SetResolutionLv02", &S::SetResolutionLv02)
        .StaticFunction("GetResolutionWidth", &S::GetResolutionWidth)
        .StaticFunction("GetResolutionHeight", &S::GetResolutionHeight)
        .StaticFunction("GetCurResolution", [] { return std::make_unique<engine::Vector2>(S::GetCurResolution()); });
}
}  // namespace

void RegisterSceneLua() {
    static std::once_flag once;
    std::call_once(once, [] {
        engine::RegisterEngineRenderLua();
        RegisterGoUtilLua();
        RegisterCameraMgr();
        RegisterScreenResolutionUtil();
        RegisterIKSolverLua();
        RegisterTransQuickLua();
        RegisterAudioLua();
    });
}

}  // namespace Qolibs
