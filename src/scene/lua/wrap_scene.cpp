/*
 * Binds the camera manager and the screen resolution helper for Lua and starts the registration of
 * the other scene wrappers. RegisterSceneLua opens the qo_scene module scope and hands the
 * registry one callback, which registers the engine render types first and then each scene wrapper
 * in turn. The camera bindings are thin lambdas: they turn script arguments into raw engine
 * pointers and vector values, call CameraMgr, and wrap what comes back. Components return paired
 * with a Lua type entry, vectors as heap copies. The helpers at the top hold the null and type
 * rules that the bindings share.
 */
#include "scene/lua/wrap_scene.h"

#include <memory>

#include "engine/lua/LuaAsset.h"
#include "engine/lua/LuaComponentTypes.h"
#include "engine/lua/LuaGameObject.h"
#include "engine/lua/LuaRegistry.h"
#include "engine/lua/wrap_engine.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "render/GraphicBlit.h"
#include "render/lua/wrap_render.h"
#include "scene/CameraMgr.h"
#include "scene/ScreenResolutionUtil.h"
#include "scene/lua/LuaSceneArgs.h"
#include "scene/lua/wrap_anim.h"
#include "scene/lua/wrap_audio.h"
#include "scene/lua/wrap_clips.h"
#include "scene/lua/wrap_goutil.h"
#include "scene/lua/wrap_iksolver.h"
#include "scene/lua/wrap_looks.h"
#include "scene/lua/wrap_forwarders.h"
#include "scene/lua/wrap_path.h"
#include "scene/lua/wrap_physics.h"
#include "scene/lua/wrap_transquick.h"
#include "scene/lua/wrap_view.h"

namespace Qolibs {
namespace {
using CameraRef = engine::LuaComponentRef<engine::Camera>;

// A null reference gives a null camera instead of a call through a null pointer. The bindings do
// no further check, so CameraMgr methods such as SetUICamera can be handed nullptr from a script.
engine::Camera* Of(CameraRef* camera) { return camera ? camera->get() : nullptr; }

// Chosen by the static type of the pointer. There is no null check here, unlike the Transform
// overload: a null camera still comes back with the Camera type entry, with a null pointer beside
// it.
engine::LuaFoundComponent Found(engine::Camera* camera) {
    return {engine::LuaComponentTypes::Find("Camera"), camera};
}
// Reports a transform under its run-time type, so a property that holds a Transform pointer to a
// RectTransform object is given to scripts as RectTransform. The type entry is looked up when a
// script reads the value, not when the binding is registered.
engine::LuaFoundComponent Found(engine::Transform* transform) {
    // Must come before the cast: a null pointer would fail it and end up labelled "Transform",
    // where the empty result carries no type at all.
    if (transform == nullptr) return {};
    // The derived type has to be the one tested, since a RectTransform is a Transform too and a
    // test for the base would succeed for both.
    const char* type = dynamic_cast<engine::RectTransform*>(transform) ? "RectTransform" : "Transform";
    return {engine::LuaComponentTypes::Find(type), transform};
}

using scene_args::HeldComponent;
using scene_args::LiveRect;
using V3 = scene_args::Value<engine::Vector3>;

// Yields null when the held component is null or is not a transform, so a script that passes a
// camera to SetCameraRoot makes the manager receive nullptr. A RectTransform passes, because it
// derives from Transform.
engine::Transform* TransformOf(const HeldComponent& held) { return dynamic_cast<engine::Transform*>(held.ptr); }
// Stricter than TransformOf: a plain Transform gives null here. It serves the last argument of the
// World2CameraUI and World2CameraUI01 forms that take a target.
engine::RectTransform* RectOf(const HeldComponent& held) { return dynamic_cast<engine::RectTransform*>(held.ptr); }
// The caller gets its own heap copy and owns it, so a script that changes the x of the vector read
// from sceneRes does not change the manager's field.
std::unique_ptr<engine::Vector2> Boxed(const engine::Vector2& v) { return std::make_unique<engine::Vector2>(v); }
// Lets the conversion bindings call Boxed whichever of the two vector types the manager returns;
// overload resolution picks the right one.
std::unique_ptr<engine::Vector3> Boxed(const engine::Vector3& v) { return std::make_unique<engine::Vector3>(v); }

// A name bound twice forms an overload set. Here the forms of one name differ in argument count:
// SetRenderCamera takes no camera or one, and World2UI with two arguments returns a vector, while
// with three it takes a target and returns nothing. The strings are the keys scripts use, odd
// spellings such as SetUICameraProjetion included, so changing one breaks its callers.
void RegisterCameraMgr() {
    using M = CameraMgr;
    // Kept in a variable because the bindings are added in two statements; the conversions further
    // down continue on the same builder.
    auto cameraMgr = engine::LuaRegistry::Instance().Class<M>("Qolibs.CameraMgr");
    // Ins is the script's way to the manager object, and the properties are read from it. They are
    // bound with a getter only, so scripts change these values through methods such as
    // SetSceneCamera and not by assignment.
    cameraMgr.StaticProperty("Ins", &M::Ins)
        .Property("m_cameraRootTrans", [](M* m) { return Found(m->m_cameraRootTrans.get()); })
        .Property("m_uiCamera", [](M* m) { return Found(m->m_uiCamera.get()); })
        .Property("m_uiCameraTrans", [](M* m) { return Found(m->m_uiCameraTrans.get()); })
        .Property("m_uiCamera2", [](M* m) { return Found(m->m_uiCamera2.get()); })
        .Property("m_uiCameraTrans2", [](M* m) { return Found(m->m_uiCameraTrans2.get()); })
        .Property("m_defSceneCamera", [](M* m) { return Found(m->m_defSceneCamera.get()); })
        .Property("m_defSceneCameraTrans", [](M* m) { return Found(m->m_defSceneCameraTrans.get()); })
        .Property("m_sceneCamera", [](M* m) { return Found(m->m_sceneCamera.get()); })
        .Property("m_sceneCameraTrans", [](M* m) { return Found(m->m_sceneCameraTrans.get()); })
        .Property("m_standOutCamera", [](M* m) { return Found(m->m_standOutCamera.get()); })
        .Property("m_standOutCameraTrans", [](M* m) { return Found(m->m_standOutCameraTrans.get()); })
        .Property("m_textureCamera", [](M* m) { return Found(m->m_textureCamera.get()); })
        .Property("m_textureCameraTrans", [](M* m) { return Found(m->m_textureCameraTrans.get()); })
        .Property("m_graphicBlit",
                  [](M* m) {
                      // Neither Found overload takes a GraphicBlit, so the pair is built by hand.
                      // As with cameras, a null pointer keeps its type entry.
                      return engine::LuaFoundComponent{engine::LuaComponentTypes::Find("GraphicBlit"), m->m_graphicBlit.get()};
                  })
        .Property("m_graphicBlitCamera", [](M* m) { return Found(m->m_graphicBlitCamera.get()); })
        .Property("sceneRes", [](M* m) { return Boxed(m->sceneRes); })
        // Registry.
        .Method("SetCameraRoot", [](M* m, HeldComponent trans) { m->SetCameraRoot(TransformOf(trans)); })
        .Method("SetCameraBack", [](M* m, HeldComponent trans) { m->SetCameraBack(TransformOf(trans)); })
        .Method("SetUICamera", [](M* m, CameraRef* uic) { m->SetUICamera(Of(uic)); })
        .Method("GetUICamera", [](M* m) { return Found(m->GetUICamera()); })
        .Method("SetUICamera2", [](M* m, CameraRef* uic) { m->SetUICamera2(Of(uic)); })
        .Method("GetUICamera2", [](M* m) { return Found(m->GetUICamera2()); })
        .Method("SetUICameraProjetion", [](M* m, bool state) { m->SetUICameraProjetion(state); })
        .Method("SetUICameraProjetion", [](M* m, bool state, int num) { m->SetUICameraProjetion(state, num); })
        .Method("SetDefSceneCamera", [](M* m, CameraRef* sc) { m->SetDefSceneCamera(Of(sc)); })
        .Method("GetDefSceneCamera", [](M* m) { return Found(m->GetDefSceneCamera()); })
        .Method("GetDefSceneCameraTrans", [](M* m) { return Found(m->GetDefSceneCameraTrans()); })
        .Method("SetSceneCamera", [](M* m, CameraRef* sc) { m->SetSceneCamera(Of(sc)); })
        .Method("RemoveSceneCamera", [](M* m) { m->RemoveSceneCamera(); })
        .Method("GetSceneCamera", [](M* m) { return Found(m->GetSceneCamera()); })
        .Method("GetSceneCameraTrans", [](M* m) { return Found(m->GetSceneCameraTrans()); })
        .Method("SetSceneCameraFieldOfView", [](M* m, float field) { m->SetSceneCameraFieldOfView(field); })
        .Method("SetSceneCameraVisible", [](M* m, bool visible) { m->SetSceneCameraVisible(visible); })
        .Method("SetStandOutCamera", [](M* m, CameraRef* sc) { m->SetStandOutCamera(Of(sc)); })
        .Method("GetStandOutCamera", [](M* m) { return Found(m->GetStandOutCamera()); })
        .Method("StandOut2SceneTrans", [](M* m) { m->StandOut2SceneTrans(); })
        .Method("SetTextureCamera", [](M* m, CameraRef* sc) { m->SetTextureCamera(Of(sc)); })
        .Method("GetTextureCamera", [](M* m) { return Found(m->GetTextureCamera()); })
        .Method("SetCameraFixed", [](M* m, int state) { m->SetCameraFixed(state); })
        // Resolution camera and render textures.
        .Method("SetRenderCamera", [](M* m) { m->SetRenderCamera(); })
        .Method("SetRenderCamera", [](M* m, CameraRef* camera) { m->SetRenderCamera(Of(camera)); })
        .Method("SetResolution", [](M* m, int width, int height) { m->SetResolution(width, height); })
        .Method("GetSceneRes", [](M* m) { return Boxed(m->GetSceneRes()); })
        .Method("ResetRenderCamera", [](M* m) { m->ResetRenderCamera(); })
        .Method("DontDeseyGraphicBlitCamera", [](M* m) { m->DontDeseyGraphicBlitCamera(); })
        .Method("IsGraphicBlitCamera", [](M* m) { return m->IsGraphicBlitCamera(); })
        .Method("GetToScreenSceneCamera", [](M* m) { return Found(m->GetToScreenSceneCamera()); })
        .Method("SetCameraTextureScreen", [](M* m) { m->SetCameraTextureScreen(); })
        .Method("SetTextureCameraTSize", [](M* m, int w, int h) { m->SetTextureCameraTSize(w, h); })
        .Method("ResetTextureCameraTSize", [](M* m) { m->ResetTextureCameraTSize(); })
        .Method("GetCameraRenderTextture",
                [](M* m, CameraRef* camera, int width, int height) -> std::unique_ptr<engine::LuaAsset> {
                    // Width and height go through as the script gave them, with no range check at
                    // this level, and the camera may be null.
                    auto texture = m->GetCameraRenderTextture(Of(camera), width, height);
                    // Without the test a missing texture would reach the script as an asset object
                    // wrapped around nothing; this way the result itself is null.
                    return texture ? std::make_unique<engine::LuaAsset>(texture) : nullptr;
                })
        // Culling masks.
        .Method("AddCullingMask", [](M*, CameraRef* camera, int idx) { M::AddCullingMask(Of(camera), idx); })
        .Method("RemoveCullingMask", [](M*, CameraRef* camera, int idx) { M::RemoveCullingMask(Of(camera), idx); })
        .Method("SetCullingMask", [](M*, CameraRef* camera, int idx) { M::SetCullingMask(Of(camera), idx); })
        // View tests.
        .StaticFunction("IsInCameraView", [](V3 wpos) { return M::IsInCameraView(*wpos); })
        .StaticFunction("IsInCameraView", [](V3 wpos, CameraRef* camera) { return M::IsInCameraView(*wpos, Of(camera)); })
        .Method("IsInSCCamera", [](M* m, HeldComponent trans) { return m->IsInSCCamera(TransformOf(trans)); })
        .Method("IsInSCCamera01", [](M* m, V3 wpos) { return m->IsInSCCamera01(*wpos); })
        .Method("IsInView", [](M* m, V3 worldPos) { return m->IsInView(*worldPos); });
    // Conversions.
    cameraMgr
        .Method("World2CameraUI",
                [](M* m, CameraRef* camera, V3 wpos, LiveRect uiParent) {
                    // The parent goes on as a raw pointer taken from LiveRect, while the world
                    // position is dereferenced and travels as a value.
                    return Boxed(m->World2CameraUI(Of(camera), *wpos, uiParent.ptr));
                })
        .Method("World2CameraUI",
                [](M* m, CameraRef* camera, V3 wpos, LiveRect uiParent, HeldComponent uiTarget) {
                    // The target arrives as a HeldComponent and not as a LiveRect, so one of
                    // another type becomes nullptr through RectOf and the call still goes ahead.
                    // The vector is returned in this form too.
                    return Boxed(m->World2CameraUI(Of(camera), *wpos, uiParent.ptr, RectOf(uiTarget)));
                })
        .Method("World2CameraUI01",
                [](M* m, CameraRef* camera1, CameraRef* camera2, V3 wpos, LiveRect uiParent) {
                    // Each camera is unwrapped on its own, so either can be null while the other
                    // is set. Both have the same type, so a swapped pair is not noticed here.
                    return Boxed(m->World2CameraUI01(Of(camera1), Of(camera2), *wpos, uiParent.ptr));
                })
        .Method("World2CameraUI01",
                [](M* m, CameraRef* camera1, CameraRef* camera2, V3 wpos, LiveRect uiParent, HeldComponent uiTarget) {
                    // Five arguments against four select this form; the target follows the same
                    // null rule as in World2CameraUI.
                    return Boxed(m->World2CameraUI01(Of(camera1), Of(camera2), *wpos, uiParent.ptr, RectOf(uiTarget)));
                })
        .Method("World2UI", [](M* m, V3 wpos, LiveRect uiParent) { return Boxed(m->World2UI(*wpos, uiParent.ptr)); })
        .Method("World2UI",
                [](M* m, V3 wpos, LiveRect uiParent, LiveRect uiTarget) { m->World2UI(*wpos, uiParent.ptr, uiTarget.ptr); })
        .Method("World2RelativeUI",
                [](M* m, V3 wpos, LiveRect uiParent, float distOffset) {
                    return Boxed(m->World2RelativeUI(*wpos, uiParent.ptr, distOffset));
                })
        .Method("World2UIOffset",
                [](M* m, HeldComponent wTrans, LiveRect uiParent, LiveRect uiTarget, float offsetX, float offsetY) {
                    // Only the world transform can turn null through a failed cast; the two
                    // rectangles are passed on directly. Nothing is returned, so a script has no
                    // result to test.
                    m->World2UIOffset(TransformOf(wTrans), uiParent.ptr, uiTarget.ptr, offsetX, offsetY);
                })
        .Method("World2UIOffsetX",
                [](M* m, HeldComponent wTrans, LiveRect uiParent, LiveRect uiTarget, float offsetX) {
                    m->World2UIOffsetX(TransformOf(wTrans), uiParent.ptr, uiTarget.ptr, offsetX);
                })
        .Method("World2UIOffsetY",
                [](M* m, HeldComponent wTrans, LiveRect uiParent, LiveRect uiTarget, float offsetY) {
                    m->World2UIOffsetY(TransformOf(wTrans), uiParent.ptr, uiTarget.ptr, offsetY);
                })
        .Method("WorldToScreenByUICamera", [](M* m, V3 pos) { return Boxed(m->WorldToScreenByUICamera(*pos)); })
        .Method("ScreenToWorldByUICamera", [](M* m, V3 pos) { return Boxed(m->ScreenToWorldByUICamera(*pos)); })
        .Method("ScreenToWorldByUICamera2", [](M* m, V3 pos) { return Boxed(m->ScreenToWorldByUICamera2(*pos)); })
        .Method("ScreenToWorldBySCCamera", [](M* m, V3 pos) { return Boxed(m->ScreenToWorldBySCCamera(*pos)); })
        // Distances and lens helpers.
        .Method("DistCamera", [](M* m, HeldComponent trans) { return m->DistCamera(TransformOf(trans)); })
        .Method("DistCameraByPos", [](M* m, V3 pos) { return m->DistCameraByPos(*pos); })
        .Method("DistUICamera", [](M* m, HeldComponent trans) { return m->DistUICamera(TransformOf(trans)); })
        .Method("DistUICameraByPos", [](M* m, V3 pos) { return m->DistUICameraByPos(*pos); })
        .Method("GetWorldDis", [](M* m) { return m->GetWorldDis(); })
        .Method("FOVWithLowerRight",
                [](M*, CameraRef* camera, V3 refPoint, float dist, V3 lRVec3) {
                    // The manager argument is unused because the function is static on CameraMgr.
                    // It is bound as a method all the same, so scripts call it on the instance, as
                    // with the culling mask calls.
                    return M::FOVWithLowerRight(Of(camera), *refPoint, dist, *lRVec3);
                })
        .Method("FOVWithLowerRight01",
                [](M*, CameraRef* camera, float rpX, float rpY, float rpZ, float dist, float lrX, float lrY, float lrZ) {
                    // Calls the same function as the binding above but takes plain numbers, so the
                    // script needs no vector objects. The distance sits between the two triples:
                    // 1, 2, 3, 10, 4, 5, 6 after the camera gives the point {1, 2, 3}, distance 10
                    // and the vector {4, 5, 6}.
                    return M::FOVWithLowerRight(Of(camera), {rpX, rpY, rpZ}, dist, {lrX, lrY, lrZ});
                })
        .Method("DistWithLowerRight",
                [](M*, CameraRef* camera, V3 refPoint, V3 lRVec3) {
                    return M::DistWithLowerRight(Of(camera), *refPoint, *lRVec3);
                })
        .Method("DistWithLowerRight01",
                [](M*, CameraRef* camera, float rpX, float rpY, float rpZ, float lrX, float lrY, float lrZ) {
                    // Here the triples are adjacent, with no distance between them: 1, 2, 3, 4, 5,
                    // 6 gives {1, 2, 3} and {4, 5, 6}. An argument list written for
                    // FOVWithLowerRight01 does not fit.
                    return M::DistWithLowerRight(Of(camera), {rpX, rpY, rpZ}, {lrX, lrY, lrZ});
                });
}
// Binds static functions only, so scripts need no instance. The class name has no Qolibs prefix,
// unlike the camera manager, and scripts must use it that way.
void RegisterScreenResolutionUtil() {
    using S = ScreenResolutionUtil;
    // Functions passed by address go to the registry with their own signatures. GetCurResolution
    // needs a lambda because its result has to be moved into a heap Vector2 that the caller owns.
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

// Entry point for the scene module. The work sits in the callback, so a new wrapper belongs in
// that list and not beside the OnDemand call.
void RegisterSceneLua() {
    // Has to be a named local: a temporary would be destroyed at the end of its own statement,
    // before OnDemand is called.
    const engine::LuaModuleScope scope("qo_scene");
    // The lambda captures nothing, so it does not depend on the locals of this function whenever
    // it is run.
    engine::LuaRegistry::Instance().OnDemand([] {
        // Goes ahead of the scene wrappers, since their bindings take and return engine types such
        // as cameras.
        engine::RegisterEngineRenderLua();
        RegisterRenderLua();
        RegisterGoUtilLua();
        RegisterCameraMgr();
        RegisterScreenResolutionUtil();
        RegisterIKSolverLua();
        // Opens a module scope and calls OnDemand itself, so the registry gets a nested request
        // while this callback is still running.
        RegisterTransQuickLua();
        RegisterViewLua();
        RegisterLooksLua();
        RegisterAnimLua();
        RegisterAudioLua();
        RegisterClipsLua();
        RegisterPhysicsLua();
        RegisterForwardersLua();
        PathLibTools::RegisterPathLua();
    });
}

}  // namespace Qolibs
