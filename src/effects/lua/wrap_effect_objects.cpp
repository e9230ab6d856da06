#include "effects/lua/wrap_effect_objects.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "effects/object/EffectActiveSet.h"
#include "effects/object/EffectFixSet.h"
#include "effects/object/EffectForBack.h"
#include "effects/object/EffectForLine.h"
#include "effects/object/EffectForPost.h"
#include "effects/object/EffectForScreen.h"
#include "effects/object/EffectPointSet.h"
#include "effects/object/EffectShapeSkinMeshRendererSetter.h"
#include "effects/object/RandomShark.h"
#include "effects/rim/AutoRimController.h"
#include "effects/rim/EffectForLottle.h"
#include "effects/rim/EffectForModelMaterial.h"
#include "engine/assets/ComponentFactory.h"
#include "engine/lua/LuaAsset.h"
#include "engine/lua/LuaCallback.h"
#include "engine/lua/LuaComponentClass.h"
#include "engine/lua/LuaCopyArg.h"
#include "engine/lua/LuaRegistry.h"
#include "render/lua/LuaFieldProperty.h"

namespace Qolibs {
namespace {

template <class T>
using Ref = engine::LuaComponentRef<T>;

using lua_fields::Field;

template <class T>
void ObjectField(engine::LuaClassBuilder<Ref<T>>& builder, const char* name, engine::Weak<engine::GameObject> T::*member) {
    builder.Property(
        name,
        [member](Ref<T>* r) {
            engine::GameObject* object = (r->get()->*member).get();
            return object != nullptr ? std::make_unique<engine::LuaGameObject>(object) : nullptr;
        },
        [member](Ref<T>* r, engine::LuaGameObject* object) { r->get()->*member = object != nullptr ? object->get() : nullptr; });
}

void RegisterEffectForPost() {
    using E = EffectForPost;
    auto post = engine::LuaComponentClass<E>("EffectForPost", "EffectForPost");
    post.Method("InitActionForEffectShow",
                [](Ref<E>* r, std::function<void(const std::string&)> action) { r->get()->InitActionForEffectShow(std::move(action)); })
        .Method("EffectShowSet", [](Ref<E>* r) { r->get()->EffectShowSet(); })
        .Method("EffectShowSetCallBack", [](Ref<E>* r) { r->get()->EffectShowSetCallBack(); })
        .Method("SetAllEffects", [](Ref<E>* r) { r->get()->SetAllEffects(); })
        .Property(
            "cullingMaskAction", [](Ref<E>* r) { return static_cast<bool>(r->get()->cullingMaskAction); },
            [](Ref<E>* r, std::function<void(const std::string&)> action) { r->get()->cullingMaskAction = std::move(action); });
    const std::pair<const char*, void (E::*)()> sets[] = {
        {"SetCAToggle", &E::SetCAToggle},
        {"SetRBlurToggle", &E::SetRBlurToggle},
        {"SetBloomToggle", &E::SetBloomToggle},
        {"SetDOFToggle", &E::SetDOFToggle},
        {"SetToneMappingToggle", &E::SetToneMappingToggle},
        {"SetLUTToggle", &E::SetLUTToggle},
        {"SetColorPaletteToggle", &E::SetColorPaletteToggle},
        {"SetDistortToggle", &E::SetDistortToggle},
        {"SetRoleOcclusionOutlineToggle", &E::SetRoleOcclusionOutlineToggle},
        {"SetHeightFogToggle", &E::SetHeightFogToggle},
        {"SetNoiseToggle", &E::SetNoiseToggle},
        {"SetBlurToggle", &E::SetBlurToggle},
        {"SetFOVToggle", &E::SetFOVToggle},
    };
    for (const auto& [name, set] : sets) post.Method(name, [set](Ref<E>* r) { (r->get()->*set)(); });
    Field(post, "ChromaticAberrationToggle", &E::ChromaticAberrationToggle);
    Field(post, "ChromaticAberrationAmount", &E::ChromaticAberrationAmount);
    Field(post, "ChromaticAberrationStep", &E::ChromaticAberrationStep);
    Field(post, "RadialBlurToggle", &E::RadialBlurToggle);
    Field(post, "RadialCenter", &E::RadialCenter);
    Field(post, "RadialAmount", &E::RadialAmount);
    Field(post, "BloomToggle", &E::BloomToggle);
    Field(post, "BloomColor", &E::BloomColor);
    Field(post, "BloomIntensity", &E::BloomIntensity);
    Field(post, "BloomRadius", &E::BloomRadius);
    Field(post, "BloomGamma", &E::BloomGamma);
    Field(post, "BloomThreshold", &E::BloomThreshold);
    Field(post, "BloomSoftKnee", &E::BloomSoftKnee);
    Field(post, "BloomSampleScale", &E::BloomSampleScale);
    Field(post, "DOFToggle", &E::DOFToggle);
    Field(post, "FocusDistance", &E::FocusDistance);
    Field(post, "Aperture", &E::Aperture);
    Field(post, "FocalLength", &E::FocalLength);
    Field(post, "DOFKernelSize", &E::DOFKernelSize);
    Field(post, "ToneMapToggle", &E::ToneMapToggle);
    Field(post, "ToeLength", &E::ToeLength);
    Field(post, "ToeStrength", &E::ToeStrength);
    Field(post, "ShoulderAngle", &E::ShoulderAngle);
    Field(post, "ShoulderLength", &E::ShoulderLength);
    Field(post, "ShoulderStrength", &E::ShoulderStrength);
    Field(post, "LUTToggle", &E::LUTToggle);
    Field(post, "LUTTex", &E::LUTTex);
    Field(post, "LUTContribute", &E::LUTContribute);
    Field(post, "ColorPaletteToggle", &E::ColorPaletteToggle);
    Field(post, "Hue", &E::Hue);
    Field(post, "Contrast", &E::Contrast);
    Field(post, "Brightness", &E::Brightness);
    Field(post, "Saturation", &E::Saturation);
    Field(post, "DistortToggle", &E::DistortToggle);
    Field(post, "DistortTex", &E::DistortTex);
    Field(post, "DistortIntensity", &E::DistortIntensity);
    Field(post, "DistortSpeed", &E::DistortSpeed);
    Field(post, "RoleOcclusionOutlineToggle", &E::RoleOcclusionOutlineToggle);
    Field(post, "EdgeWidth", &E::EdgeWidth);
    Field(post, "EdgeColor", &E::EdgeColor);
    Field(post, "HeightFogToggle", &E::HeightFogToggle);
    Field(post, "NoiseToggle", &E::NoiseToggle);
    Field(post, "BlurToggle", &E::BlurToggle);
    Field(post, "FOVToggle", &E::FOVToggle);
    Field(post, "FOVValue", &E::FOVValue);
}

void RegisterEffectFixSet() {
    using F = EffectFixSet;
    auto fix = engine::LuaComponentClass<F>("EffectFixSet", "EffectFixSet");
    Field(fix, "Type", &F::Type);
    Field(fix, "ChangeVal", &F::ChangeVal);
    Field(fix, "delayTimel", &F::delayTimel);
    fix.Method("ClearUpObjList", [](Ref<F>* r) { r->get()->ClearUpObjList(); }).Method("Update", [](Ref<F>* r) { r->get()->Update(); });
    engine::LuaRegistry::Instance().Enum<EffectType>(
        "EffectType", {{"Dissolve", 0}, {"SetWorldPos", 1}, {"DelaySetWorldPos", 2}, {"FreezenRotation", 3}});
}

void RegisterByName() {
    using T = engine::LuaComponentRef<engine::Transform>;
    engine::LuaComponentClass<EffectForBack>("EffectForBack", "EffectForBack")
        .Method("SetPlayAnimation", [](Ref<EffectForBack>* r) { r->get()->SetPlayAnimation(); });
    engine::LuaComponentClass<EffectPointSet>("EffectPointSet", "EffectPointSet")
        .Method("InitSet", [](Ref<EffectPointSet>* r, T* end) { r->get()->InitSet(end ? end->get() : nullptr); })
        .Method("InitSet",
                [](Ref<EffectPointSet>* r, T* start, T* end) {
                    r->get()->InitSet(start ? start->get() : nullptr, end ? end->get() : nullptr);
                })
        .Method("InitSet", [](Ref<EffectPointSet>* r, engine::Vector3* start, engine::Vector3* end) {
            if (start == nullptr || end == nullptr) throw std::invalid_argument("InitSet takes two points, not nil");
            r->get()->InitSet(*start, *end);
        });
    engine::LuaComponentClass<RandomShark>("RandomShark", "RandomShark")
        .Method("StartShake", [](Ref<RandomShark>* r) { r->get()->StartShake(); })
        .Method("EndShake", [](Ref<RandomShark>* r) { r->get()->EndShake(); });
    using M = EffectForModelMaterial;
    engine::LuaComponentClass<M>("EffectForModelMaterial", "EffectForModelMaterial")
        .Method("InitSet", [](Ref<M>* r, engine::LuaGameObject* model) { r->get()->InitSet(model != nullptr ? model->get() : nullptr); })
        .Method("UrgentlyStopBeforeDestory", [](Ref<M>* r) { r->get()->UrgentlyStopBeforeDestory(); });
}

void RegisterAutoRim() {
    auto data = engine::LuaRegistry::Instance().Class<RimFadeData>("RimFadeData");
    data.Constructor<>();
    Field(data, "AutoTime", &RimFadeData::AutoTime);
    Field(data, "FadeTime", &RimFadeData::FadeTime);
    Field(data, "alphaVal", &RimFadeData::alphaVal);
    Field(data, "OffsetPost", &RimFadeData::OffsetPost);
    Field(data, "RimColor", &RimFadeData::RimColor);
    Field(data, "RimScale", &RimFadeData::RimScale);
    Field(data, "AnimtaionDelate", &RimFadeData::AnimtaionDelate);

    using A = AutoRimController;
    auto rim = engine::LuaComponentClass<A>("AutoRimController", "AutoRimController");
    rim.Property(
        "RimDataList",
        [](Ref<A>* r) {
            std::vector<engine::LuaCopyArg<RimFadeData>> list;
            for (const RimFadeData& entry : r->get()->RimDataList) list.push_back({entry});
            return list;
        },
        [](Ref<A>* r, std::vector<RimFadeData*> list) {
            std::vector<RimFadeData> entries;
            for (const RimFadeData* entry : list) {
                if (entry == nullptr) throw std::invalid_argument("RimDataList takes RimFadeData entries, not nil");
                entries.push_back(*entry);
            }
            r->get()->RimDataList = std::move(entries);
        });
    Field(rim, "RimShader", &A::RimShader);
    Field(rim, "TargePath", &A::TargePath);
    ObjectField(rim, "TargetModel", &A::TargetModel);
    ObjectField(rim, "TargetInSence", &A::TargetInSence);
    Field(rim, "EffectAnimatorController", &A::EffectAnimatorController);
    Field(rim, "EffectAnimationName", &A::EffectAnimationName);
}

}  // namespace

void RegisterEffectObjectsLua() {
    RegisterEffectForPost();
    RegisterEffectFixSet();
    RegisterByName();
    RegisterAutoRim();
    auto& factory = engine::ComponentFactory::Instance();
    factory.Register<EffectActiveSet>("EffectActiveSet");
    factory.Register<EffectForLine>("EffectForLine");
    factory.Register<EffectShapeSkinMeshRendererSetter>("EffectShapeSkinMeshRendererSetter");
    factory.Register<EffectForScreen>("EffectForScreen");
    factory.Register<EffectForLottle>("EffectForLottle");
}

}  // namespace Qolibs
