/*
 * Exposes the dissolve, glitch and fade material controllers to Lua within the qo_render module
 * scope. RegisterFxMatLua passes the registry one lambda that registers materials, the blend mode
 * enum and RenderState ahead of the controller classes whose members use them. Controller<T> puts
 * the shared members on T's own class and returns the builder, to which the functions for the
 * derived controllers add their own methods and fields. The wrappers are small lambdas that unwrap
 * a component reference with get() and convert engine pointers, materials and structs to script
 * values and back.
 */
#include "render/lua/wrap_fxmat.h"

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/assets/ComponentFactory.h"
#include "engine/lua/LuaComponentClass.h"
#include "engine/lua/LuaComponentTypes.h"
#include "engine/lua/LuaCopyArg.h"
#include "engine/lua/LuaGameObject.h"
#include "engine/lua/LuaMaterial.h"
#include "engine/lua/LuaRegistry.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "render/DissolveBaseCtr.h"
#include "render/FadeModelComponent.h"
#include "render/QO_MosaicDissolveEffectCtr.h"
#include "render/UIDefaltShaderCtr.h"
#include "render/UI_FX_Mix_Alpha_ShaderCtr.h"
#include "render/VertexGlitchCtr.h"
#include "render/WaterFallDissolveCtr.h"
#include "render/lua/LuaFieldProperty.h"

namespace Qolibs {
namespace {
template <class T>
using Ref = engine::LuaComponentRef<T>;
using engine::LuaMaterialArg;

// Pairs a component with the Lua type registered under the given name. For a null component the
// type is left null too and the lookup is skipped, so an empty result has both halves empty.
engine::LuaFoundComponent Found(engine::Component* component, const char* type) {
    return {component != nullptr ? engine::LuaComponentTypes::Find(type) : nullptr, component};
}

// A renderer as the wrapper of its own kind.
engine::LuaFoundComponent FoundRenderer(engine::Renderer* renderer) {
    // Fallback name: a renderer that matches none of the casts below keeps it, whatever its real
    // kind. A null renderer also ends up here, because dynamic_cast on null yields null, but Found
    // then ignores the name.
    const char* type = "MeshRenderer";
    if (dynamic_cast<engine::SkinnedMeshRenderer*>(renderer) != nullptr) type = "SkinnedMeshRenderer";
    else if (dynamic_cast<engine::SpriteRenderer*>(renderer) != nullptr) type = "SpriteRenderer";
    else if (dynamic_cast<engine::LineRenderer*>(renderer) != nullptr) type = "LineRenderer";
    // A destroyed renderer is treated like a null one, so the script gets an empty entry instead
    // of a wrapper around a dead component.
    return Found(renderer != nullptr && !renderer->IsDestroyed() ? renderer : nullptr, type);
}

using lua_fields::Field;

// Publishes a weak transform member as a property. The lambdas capture the member pointer by
// value, so one template serves any such field of T. Reading it when nothing is held gives the
// empty pair from Found, and assigning nil clears it.
template <class T>
void TransformField(engine::LuaClassBuilder<Ref<T>>& builder, const char* name, engine::Weak<engine::Transform> T::*member) {
    builder.Property(
        name, [member](Ref<T>* r) { return Found((r->get()->*member).get(), "Transform"); },
        [member](Ref<T>* r, Ref<engine::Transform>* t) { r->get()->*member = t != nullptr ? t->get() : nullptr; });
}

// RenderState has a constructor here, unlike the component classes, because scripts may build
// entries themselves and assign them through mOriginalRenderStatus.
void RegisterRenderState() {
    auto state = engine::LuaRegistry::Instance().Class<RenderState>("RenderState");
    state.Constructor<>();
    Field(state, "_shaderTag", &RenderState::_shaderTag);
    Field(state, "_srcBlend", &RenderState::_srcBlend);
    Field(state, "_DesBlend", &RenderState::_DesBlend);
    Field(state, "_ZWrite", &RenderState::_ZWrite);
    Field(state, "_renderQueue", &RenderState::_renderQueue);
}

// What every material controller offers the scripts: the base's collecting, recording and
// preset members under T's own class.
template <class T>
engine::LuaClassBuilder<Ref<T>> Controller(const char* name) {
    using D = DissolveBaseCtr;
    using R = Ref<T>;
    // One string serves as both names, so the script class carries no namespace prefix;
    // FadeModelComponent below passes a qualified name and a bare one instead.
    auto b = engine::LuaComponentClass<T>(name, name);
    b.Method("Init", [](R* r) { r->get()->Init(); })
        .Method("SetAllRenders", [](R* r, engine::LuaGameObject* obj) { r->get()->SetAllRenders(obj != nullptr ? obj->get() : nullptr); })
        .Method("FindMats", [](R* r) { r->get()->FindMats(); })
        .Method("FindShadreMats", [](R* r) { r->get()->FindShadreMats(); })
        .Method("LoadAllMaterials", [](R* r) { r->get()->LoadAllMaterials(); })
        .Method("LoadAllRenders", [](R* r) { r->get()->LoadAllRenders(); })
        .Method("GetAllMaterails", [](R* r) { return engine::LuaMaterials(r->get()->GetAllMaterails()); })
        .Method("RecordOriginalRenderStatus", [](R* r) { r->get()->RecordOriginalRenderStatus(); })
        .Method("RestoreRenderState", [](R* r) { r->get()->RestoreRenderState(); })
        .StaticFunction("SetupMaterialWithBlendMode",
                        [](LuaMaterialArg material, D::BlendMode mode) { D::SetupMaterialWithBlendMode(material.material.get(), mode); })
        .StaticFunction("PrintAllPassName", [](LuaMaterialArg material) { D::PrintAllPassName(material.material.get()); })
        .StaticFunction("PrintShaderPropertyStatus", [](LuaMaterialArg material) { D::PrintShaderPropertyStatus(material.material.get()); })
        .Property("AllRenders",
                  [](R* r) {
                      // The list is rebuilt on each read and keeps one entry per slot: three
                      // renderers with the middle one destroyed give three entries, the second
                      // empty, so positions still match AllRenders. There is no setter, so scripts
                      // can't replace the list through this property.
                      std::vector<engine::LuaFoundComponent> out;
                      for (const auto& renderer : r->get()->AllRenders) out.push_back(FoundRenderer(renderer.get()));
                      return out;
                  })
        .Property(
            "TargetMats", [](R* r) { return engine::LuaMaterials(r->get()->TargetMats); },
            [](R* r, std::vector<LuaMaterialArg> materials) { r->get()->TargetMats = engine::FromLuaMaterials(materials); })
        .Property(
            "mOriginalRenderStatus",
            [](R* r) {
                std::vector<engine::LuaCopyArg<RenderState>> out;
                for (const RenderState& state : r->get()->mOriginalRenderStatus) out.push_back({state});
                return out;
            },
            [](R* r, std::vector<RenderState*> states) {
                // The new list is built aside and moved in only when every entry has passed. With
                // {a, nil, c} the second entry throws and the controller keeps its old list
                // untouched.
                std::vector<RenderState> in;
                for (const RenderState* state : states) {
                    if (state == nullptr) throw std::invalid_argument("mOriginalRenderStatus takes RenderState entries, not nil");
                    in.push_back(*state);
                }
                r->get()->mOriginalRenderStatus = std::move(in);
            });
    // T is spelled out because &T::TargetTrans has the base class's member pointer type when the
    // field is inherited. Deducing T from it would clash with the builder's T, while an explicit T
    // lets the pointer convert.
    TransformField<T>(b, "TargetTrans", &T::TargetTrans);
    Field(b, "mShaderVariantName", &T::mShaderVariantName);
    Field(b, "mTargetLod", &T::mTargetLod);
    return b;
}

void RegisterVertexGlitch() {
    using V = VertexGlitchCtr;
    using R = Ref<V>;
    auto b = Controller<V>("VertexGlitchCtr");
    b.Method("EffectOn", [](R* r) { r->get()->EffectOn(); })
        .Method("EffectOff", [](R* r) { r->get()->EffectOff(); })
        .Method("RefreshProperties", [](R* r) { r->get()->RefreshProperties(); });
    // The controller's own parameter table supplies names and members, so a parameter added there
    // becomes a script property with no change here. The entries share one member pointer type,
    // unlike the EachField visits below.
    for (const auto& parameter : V::Parameters()) Field(b, parameter.field, parameter.member);
}

void RegisterMosaic() {
    using M = QO_MosaicDissolveEffectCtr;
    using R = Ref<M>;
    auto b = Controller<M>("QO_MosaicDissolveEffectCtr");
    // Cycle yields a routine that the wrapper starts on the same component. The lambda returns
    // nothing, so the script gets no handle to the running cycle from this call.
    b.Method("RefreshShaderLOD", [](R* r) { r->get()->RefreshShaderLOD(); })
        .Method("Cycle", [](R* r, float interval) { r->get()->StartCoroutine(r->get()->Cycle(interval)); })
        .Method("Play", [](R* r) { r->get()->Play(); })
        .Method("RefreshShaderProperties", [](R* r) { r->get()->RefreshShaderProperties(); })
        .Method("RefreshDissolveProtress", [](R* r) { r->get()->RefreshDissolveProtress(); })
        .Method("RefreshSelf", [](R* r) { r->get()->RefreshSelf(); })
        .Method("EffectOn", [](R* r) { r->get()->EffectOn(); })
        .Method("EffectOff", [](R* r) { r->get()->EffectOff(); });
    // The visitor's member parameter is auto, so Field is instantiated separately for each member
    // type that EachField passes.
    M::EachField([&b](const char* name, auto member) { Field(b, name, member); });
}

void RegisterWaterFall() {
    using W = WaterFallDissolveCtr;
    using R = Ref<W>;
    auto b = Controller<W>("WaterFallDissolveCtr");
    // Cycle and DebugPrint are started as coroutines on the component, while the other methods
    // here are called directly. Cycle's callback is a by-value parameter that the lambda no longer
    // needs, hence the std::move.
    b.Method("GetPos", [](R* r) { r->get()->GetPos(); })
        .Method("Hide", [](R* r) { r->get()->Hide(); })
        .Method("Show", [](R* r) { r->get()->Show(); })
        .Method("Cycle", [](R* r, float interval, std::function<void()> callback) {
            r->get()->StartCoroutine(r->get()->Cycle(interval, std::move(callback)));
        })
        .Method("DebugPrint", [](R* r) { r->get()->StartCoroutine(r->get()->DebugPrint()); })
        .Method("PrintInfo_Debug", [](R* r) { r->get()->PrintInfo_Debug(); })
        .Method("Prepare", [](R* r) { r->get()->Prepare(); })
        .Method("LoadDissolveTex", [](R* r) { r->get()->LoadDissolveTex(); })
        .Method("Play", [](R* r, std::function<void()> callback, bool forceStop) { r->get()->Play(callback, forceStop); })
        .Method("Stop", [](R* r) { r->get()->Stop(); })
        .Method("EffectOn", [](R* r) { r->get()->EffectOn(); })
        .Method("EffectOff", [](R* r) { r->get()->EffectOff(); })
        .Method("RefreshSelf", [](R* r) { r->get()->RefreshSelf(); })
        .Method("RefreshDissolveProtress", [](R* r) { r->get()->RefreshDissolveProtress(); });
    W::EachField([&b](const char* name, auto member) {
        // Weak transforms need the Found conversion, so they go to TransformField and everything
        // else to Field. The constexpr test keeps the unused branch from being instantiated for a
        // type it can't handle. The match is exact: a transform member declared in a base class
        // would have a different pointer type and take the Field branch.
        if constexpr (std::is_same_v<decltype(member), engine::Weak<engine::Transform> W::*>) TransformField<W>(b, name, member);
        else Field(b, name, member);
    });
}

void RegisterFadeModel() {
    using F = FadeModelComponent;
    using R = Ref<F>;
    // Built directly and not through Controller, so this class has none of the shared collecting,
    // recording or preset members. Assigning materials replaces the whole list.
    auto b = engine::LuaComponentClass<F>("Qolibs.FadeModelComponent", "FadeModelComponent");
    b.Method("SetMaterialFade", [](R* r, bool fadeOut) { r->get()->SetMaterialFade(fadeOut); })
        .Method("Init", [](R* r) { r->get()->Init(); })
        .Method("Fade", [](R* r) { r->get()->Fade(); })
        .Property(
            "materials", [](R* r) { return engine::LuaMaterials(r->get()->materials); },
            [](R* r, std::vector<LuaMaterialArg> materials) { r->get()->materials = engine::FromLuaMaterials(materials); });
    Field(b, "transparency", &F::transparency);
    Field(b, "curState", &F::curState);
    Field(b, "curSpeed", &F::curSpeed);
    Field(b, "isFirst", &F::isFirst);
}
}  // namespace

void RegisterFxMatLua() {
    const engine::LuaModuleScope scope("qo_render");
    engine::LuaRegistry::Instance().OnDemand([] {
        // The controllers hand materials and renderers to the scripts and take renderers from templates.
        engine::LuaMaterial::Register();
        // The numbers are written by hand and nothing ties them to the C++ enum, so reordering
        // BlendMode means updating this table as well. For instance, a script that passes Fade
        // sends 2.
        engine::LuaRegistry::Instance().Enum<DissolveBaseCtr::BlendMode>(
            "DissolveBaseCtr.BlendMode", {{"Opaque", 0}, {"Cutout", 1}, {"Fade", 2}, {"Transparent", 3}});
        RegisterRenderState();
        // The base controller gets a class of its own, with just the shared members.
        Controller<DissolveBaseCtr>("DissolveBaseCtr");
        RegisterVertexGlitch();
        RegisterMosaic();
        RegisterWaterFall();
        RegisterFadeModel();
        auto& factory = engine::ComponentFactory::Instance();
        // These two get a factory entry alone, with no Lua class.
        factory.Register<UIDefaltShaderCtr>("UIDefaltShaderCtr");
        factory.Register<UI_FX_Mix_Alpha_ShaderCtr>("UI_FX_Mix_Alpha_ShaderCtr");
    });
}

}  // namespace Qolibs
