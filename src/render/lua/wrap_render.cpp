/*
 * Makes the render components available to the scripts and to placed content in one registration
 * pass. RegisterRenderLua opens a module scope and hands OnDemand a block that registers the
 * engine's render types first, then the two components bound here, then the bindings of the
 * neighbouring wrappers, and last the factory entries that tie a name to a component class. The
 * bindings receive a component reference from Lua and forward to the object behind it, keeping no
 * state of their own.
 */
#include "render/lua/wrap_render.h"

#include <memory>

#include "engine/assets/ComponentFactory.h"
#include "engine/lua/LuaAsset.h"
#include "engine/lua/LuaComponentClass.h"
#include "engine/lua/LuaComponentTypes.h"
#include "engine/lua/LuaGameObject.h"
#include "engine/lua/LuaRegistry.h"
#include "engine/lua/wrap_engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Skybox.h"
#include "render/BokehDepthOfField.h"
#include "render/CharLightController.h"
#include "render/CharLightSetting.h"
#include "render/FakeDofCtr.h"
#include "render/FixedDirection.h"
#include "render/GetDepthTex.h"
#include "render/GlobalIllum.h"
#include "render/GraphicBlit.h"
#include "render/LightRotate.h"
#include "render/ReflectionTexture.h"
#include "render/RoleOcclusionOutline.h"
#include "render/ScreenDoorController.h"
#include "render/SenceShaderKeyManager.h"
#include "render/ShaderCollection.h"
#include "render/ShadowCamera.h"
#include "render/WaterRippleCamera.h"
#include "render/lua/wrap_fxglitch.h"
#include "render/lua/wrap_fxmat.h"
#include "render/lua/wrap_fxscene.h"
#include "render/lua/wrap_homing.h"
#include "render/lua/wrap_lighting.h"
#include "render/lua/wrap_postprocessing.h"

namespace Qolibs {
namespace {
// The form in which a component reaches a binding; get() on it yields the component itself.
template <class T>
using Ref = engine::LuaComponentRef<T>;

void RegisterGraphicBlit() {
    using R = Ref<GraphicBlit>;
    engine::LuaComponentClass<GraphicBlit>("GraphicBlit", "GraphicBlit")
        .Method("init", [](R* r) { r->get()->init(); })
        .Method("setResolution",
                [](R* r, int width, int height, engine::RenderTextureFormat format) {
                    r->get()->setResolution(width, height, format);
                })
        .Method("setRenderCamera",
                [](R* r, Ref<engine::Camera>* camera) {
                    // A missing camera is forwarded as a null camera pointer instead of being
                    // dereferenced here.
                    r->get()->setRenderCamera(camera != nullptr ? camera->get() : nullptr);
                })
        .Method("resetCamera", [](R* r) { r->get()->resetCamera(); });
}

// The two vector properties are read as fresh copies, so a script that edits the x of a returned
// LightDir changes nothing on the component until it assigns the vector back. Assigning a null
// vector stores a default-constructed Vector3 rather than keeping the old value.
void RegisterFixedDirection() {
    using R = Ref<FixedDirection>;
    engine::LuaComponentClass<FixedDirection>("FixedDirection", "FixedDirection")
        .StaticFunction("Bind",
                        [](engine::LuaGameObject* obj) {
                            FixedDirection* bound = FixedDirection::Bind(obj != nullptr ? obj->get() : nullptr);
                            // Bind returns a plain component pointer, so it is paired with the
                            // type entry found by name before it goes back to Lua. The name is the
                            // string the class is registered under above; renaming one means
                            // renaming the other.
                            return engine::LuaFoundComponent{engine::LuaComponentTypes::Find("FixedDirection"), bound};
                        })
        .Property(
            "LightDir", [](R* r) { return std::make_unique<engine::Vector3>(r->get()->LightDir); },
            [](R* r, engine::Vector3* v) { r->get()->LightDir = v != nullptr ? *v : engine::Vector3(); })
        .Property(
            "RotateLightDir", [](R* r) { return std::make_unique<engine::Vector3>(r->get()->RotateLightDir); },
            [](R* r, engine::Vector3* v) { r->get()->RotateLightDir = v != nullptr ? *v : engine::Vector3(); })
        .Property(
            "TurnState", [](R* r) { return r->get()->TurnState; }, [](R* r, int state) { r->get()->TurnState = state; })
        .Property(
            "LightRotateOffset", [](R* r) { return r->get()->LightRotateOffset; },
            [](R* r, float degrees) { r->get()->LightRotateOffset = degrees; });
}
}  // namespace

void RegisterRenderLua() {
    // Lives until the function returns, so the scope covers the OnDemand call below.
    const engine::LuaModuleScope scope("qo_render");
    engine::LuaRegistry::Instance().OnDemand([] {
        engine::RegisterEngineRenderLua();
        // Cameras hand their target textures to the scripts as assets.
        engine::LuaAsset::Register();
        // Comes after the engine's render types because setRenderCamera takes a reference to an
        // engine camera.
        RegisterGraphicBlit();
        RegisterFixedDirection();
        RegisterPostProcessingLua();
        QoEffect::RegisterHomingLua();
        RegisterLightingLua();
        RegisterFxMatLua();
        RegisterFxSceneLua();
        CharLightSetting::RegisterDataType();
        // Camera, lighting and scenery components that content places and scripts never name.
        auto& factory = engine::ComponentFactory::Instance();
        // The string is the key and the template argument the class built for it, so renaming a
        // class in C++ must leave the string alone unless the content changes with it.
        factory.Register<GetDepthTex>("GetDepthTex");
        factory.Register<RoleOcclusionOutline>("RoleOcclusionOutline");
        factory.Register<BokehDepthOfField>("BokehDepthOfField");
        factory.Register<FakeDofCtr>("FakeDofCtr");
        factory.Register<engine::Light>("Light");
        factory.Register<engine::Skybox>("Skybox");
        factory.Register<GlobalIllum>("GlobalIllum");
        factory.Register<CharLightController>("CharLightController");
        factory.Register<SenceShaderKeyManager>("SenceShaderKeyManager");
        factory.Register<LightRotate>("LightRotate");
        factory.Register<ShadowCamera>("ShadowCamera");
        factory.Register<ShaderCollection>("ShaderCollection");
        factory.Register<ReflectionTexture>("ReflectionTexture");
        factory.Register<WaterRippleCamera>("WaterRippleCamera");
        factory.Register<ScreenDoorController>("ScreenDoorController");
        RegisterGlitchEffects();
    });
}

}  // namespace Qolibs
