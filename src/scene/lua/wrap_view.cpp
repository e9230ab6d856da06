/*
 * Binds the camera and scene-view components to Lua. RegisterViewLua opens the module scope and
 * runs one function per component; each builds a class with LuaComponentClass, adds methods as
 * small lambdas and exposes fields through the shared Field template or a plain Property. Scripts
 * hold a Ref to the component, so each lambda unwraps it with get() before it calls or assigns.
 * Cameras pass in through Of and out through Found, and vectors leave as boxed copies.
 */
#include "scene/lua/wrap_view.h"

#include <memory>
#include <type_traits>

#include "engine/lua/LuaAsset.h"
#include "engine/lua/LuaComponentClass.h"
#include "engine/lua/LuaComponentTypes.h"
#include "engine/lua/LuaRegistry.h"
#include "engine/lua/LuaValue.h"
#include "engine/render/Camera.h"
#include "engine/ui/RawImage.h"
#include "scene/lua/LuaSceneArgs.h"
#include "scene/view/CameraMoveComponent.h"
#include "scene/view/FlipCameraComponent.h"
#include "scene/view/MoveComponent.h"
#include "scene/view/SceneBGComponent.h"
#include "scene/view/SceneToUIComponent.h"
#include "scene/view/ShakeObject.h"

namespace Qolibs {
namespace {
template <class T>
using Ref = engine::LuaComponentRef<T>;
using CameraRef = Ref<engine::Camera>;
using V3 = scene_args::Value<engine::Vector3>;

// A null wrapper gives a null camera instead of being dereferenced, so the setters below can store
// "no camera".
engine::Camera* Of(CameraRef* camera) { return camera != nullptr ? camera->get() : nullptr; }
// Pairs the camera with the component type found under the name "Camera"; getters return this pair
// rather than a bare pointer.
engine::LuaFoundComponent Found(engine::Camera* camera) { return {engine::LuaComponentTypes::Find("Camera"), camera}; }
// The result is a heap copy owned by the receiver. Changing x on a vector read from a component
// changes that copy only; the whole vector must be assigned back to reach the field.
std::unique_ptr<engine::Vector3> Boxed(const engine::Vector3& v) { return std::make_unique<engine::Vector3>(v); }
std::unique_ptr<engine::Vector2> Boxed(const engine::Vector2& v) { return std::make_unique<engine::Vector2>(v); }

// A public field of a component, read and written by the scripts under its own name: plain
// values as they are, vectors as value classes, cameras as their wrappers.
template <class T, class V>
void Field(engine::LuaClassBuilder<Ref<T>>& builder, const char* name, V T::*field) {
    // V is deduced from the member pointer and the branch is chosen at compile time, so a new
    // field needs no flag to say how it is converted. A field type that scripts cannot take as a
    // plain value needs its own branch here.
    if constexpr (std::is_same_v<V, engine::Weak<engine::Camera>>) {
        // The member pointer is captured by value, because the lambdas are kept by the class and
        // run long after this call has returned.
        builder.Property(
            name, [field](Ref<T>* r) { return Found((r->get()->*field).get()); },
            [field](Ref<T>* r, CameraRef* camera) { r->get()->*field = Of(camera); });
    } else if constexpr (std::is_same_v<V, engine::Vector3> || std::is_same_v<V, engine::Vector2>) {
        builder.Property(
            name, [field](Ref<T>* r) { return Boxed(r->get()->*field); },
            [field](Ref<T>* r, scene_args::Value<V> v) { r->get()->*field = *v; });
    } else {
        builder.Property(
            name, [field](Ref<T>* r) { return r->get()->*field; }, [field](Ref<T>* r, V v) { r->get()->*field = v; });
    }
}

void RegisterCameraMove() {
    using T = CameraMoveComponent;
    using R = Ref<T>;
    auto b = engine::LuaComponentClass<CameraMoveComponent>("CameraMoveComponent", "CameraMoveComponent");
    // Each pointer handler is registered with and without an argument, so a script can use it
    // directly or as an event callback.
    b.Method("SetCamera", [](R* r, CameraRef* camera) { r->get()->SetCamera(Of(camera)); })
        // The pointer event data is not read.
        .Method("OnPointerDown", [](R* r) { r->get()->OnPointerDown(); })
        .Method("OnPointerDown", [](R* r, engine::LuaValue) { r->get()->OnPointerDown(); })
        .Method("OnPointerUp", [](R* r) { r->get()->OnPointerUp(); })
        .Method("OnPointerUp", [](R* r, engine::LuaValue) { r->get()->OnPointerUp(); });
    // Assigning this property writes the field directly and does not go through SetCamera.
    Field(b, "mCamera", &T::mCamera);
    Field(b, "isDown", &T::isDown);
    Field(b, "mCurrentV2", &T::mCurrentV2);
}

void RegisterFlipCamera() {
    using T = FlipCameraComponent;
    using R = Ref<T>;
    auto b = engine::LuaComponentClass<FlipCameraComponent>("FlipCameraComponent", "FlipCameraComponent");
    b.Method("SetFlipHorizontal", [](R* r, bool isFlip) { r->get()->SetFlipHorizontal(isFlip); });
    Field(b, "camera", &T::camera);
    // A write here sets only the flag; SetFlipHorizontal is not called.
    Field(b, "flipHorizontal", &T::flipHorizontal);
    Field(b, "flipVertical", &T::flipVertical);
}

void RegisterMove() {
    using T = MoveComponent;
    using R = Ref<T>;
    auto b = engine::LuaComponentClass<MoveComponent>("MoveComponent", "MoveComponent");
    b.Method("SetLooked", [](R* r, bool isLook) { r->get()->SetLooked(isLook); });
    Field(b, "camera", &T::camera);
    Field(b, "lastPos", &T::lastPos);
    Field(b, "isDown", &T::isDown);
    Field(b, "xSpeed", &T::xSpeed);
    Field(b, "ySpeed", &T::ySpeed);
    Field(b, "xRange", &T::xRange);
    Field(b, "zRange", &T::zRange);
    // As with the other fields, assigning isLook bypasses its method, SetLooked.
    Field(b, "isLook", &T::isLook);
}

void RegisterShake() {
    using T = ShakeObject;
    using R = Ref<T>;
    auto b = engine::LuaComponentClass<ShakeObject>("ShakeObject", "ShakeObject");
    b.Method("StartUp", [](R* r) { r->get()->StartUp(); })
        .Method("Stop", [](R* r) { r->get()->Stop(); })
        .Method("SetShakeVal01", [](R* r, float x, float y, float z) { r->get()->SetShakeVal01(x, y, z); })
        .Method("SetShakeValXOnly", [](R* r, float x) { r->get()->SetShakeValXOnly(x); })
        .Method("SetShakeValYOnly", [](R* r, float y) { r->get()->SetShakeValYOnly(y); });
    Field(b, "m_shakedegree", &T::m_shakedegree);
    Field(b, "m_shakeTime", &T::m_shakeTime);
    Field(b, "m_beShaking", &T::m_beShaking);
    Field(b, "m_timeCount", &T::m_timeCount);
    Field(b, "mOriginPosition", &T::mOriginPosition);
    Field(b, "mTempV3", &T::mTempV3);
}

void RegisterSceneBG() {
    using T = SceneBGComponent;
    using R = Ref<T>;
    auto b = engine::LuaComponentClass<SceneBGComponent>("SceneBGComponent", "SceneBGComponent");
    b.Method("SetStart", [](R* r, bool isStart, float shake) { r->get()->SetStart(isStart, shake); });
    Field(b, "isEnable", &T::isEnable);
    Field(b, "shake", &T::shake);
    Field(b, "originPosition", &T::originPosition);
}

void RegisterSceneToUI() {
    using R = Ref<SceneToUIComponent>;
    // The two properties of this class are given a getter and no setter, unlike the fields bound
    // through Field.
    auto b = engine::LuaComponentClass<SceneToUIComponent>("SceneToUIComponent", "SceneToUIComponent");
    b.Method("SetRTImg",
             [](R* r, scene_args::HeldComponent rawImg) {
                 // The cast gives nullptr when the held component is not a RawImage, so SetRTImg
                 // receives either a real image or null, never a wrongly typed pointer.
                 r->get()->SetRTImg(dynamic_cast<engine::RawImage*>(rawImg.ptr));
             })
        .Property("mRtCamera", [](R* r) { return Found(r->get()->mRtCamera.get()); })
        .Property("mRT", [](R* r) -> std::unique_ptr<engine::LuaAsset> {
            // An unset texture is returned as null, not as a wrapper around nothing, so a script
            // can test for it.
            const auto& rt = r->get()->mRT;
            return rt ? std::make_unique<engine::LuaAsset>(rt) : nullptr;
        });
}

}  // namespace

void RegisterViewLua() {
    // The scope must be a named local: it lives to the end of the function and so covers all the
    // registrations below, while an unnamed temporary would be gone before the first one.
    const engine::LuaModuleScope scope("qo_scene");
    RegisterCameraMove();
    RegisterFlipCamera();
    RegisterMove();
    RegisterShake();
    RegisterSceneBG();
    RegisterSceneToUI();
}

}  // namespace Qolibs
