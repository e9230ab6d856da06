// The character-look components for the scripts (held weakly, fields by name), made by object
// templates from their classes' field tables; the spring bone and the renderers are still read by
// hand here (their settings, materials and meshes by asset path through the template asset
// resolver), and the renderer helpers.
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "engine/assets/ComponentFactory.h"
#include "engine/assets/TemplateAssets.h"
#include "engine/lua/LuaAsset.h"
#include "engine/lua/LuaComponentClass.h"
#include "engine/lua/LuaComponentTypes.h"
#include "engine/lua/LuaGameObject.h"
#include "engine/lua/LuaMaterial.h"
#include "engine/lua/LuaRegistry.h"
#include "engine/lua/LuaTween.h"
#include "engine/physics/SpringBone.h"
#include "engine/render/LODGroup.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "resources/cache/OnlyPCLoader.h"
#include "resources/cache/ResMgr.h"
#include "scene/CharAppendEffect.h"
#include "scene/Expression.h"
#include "scene/GoUtil.h"
#include "scene/ModelHeihgtGradient.h"
#include "scene/ModelMaterials.h"
#include "scene/RenenderUtil.h"
#include "scene/SmileController.h"
#include "scene/SmileManager.h"
#include "scene/SpringBoneController.h"
#include "scene/lua/wrap_looks.h"

namespace Qolibs {
namespace {

using Json = nlohmann::json;
template <class T>
using Ref = engine::LuaComponentRef<T>;

// Publishes a plain member under a script name through a member pointer. Reads and writes go by
// value, so a list read this way is a copy: a script that changes it has to assign it back.
template <class T, class V>
void Field(engine::LuaClassBuilder<Ref<T>>& builder, const char* name, V T::*field) {
    builder.Property(
        name, [field](Ref<T>* r) { return r->get()->*field; }, [field](Ref<T>* r, V v) { r->get()->*field = v; });
}

// Colours need their own helper because they reach the scripts as objects. The getter makes a new
// Color each time, so changing a channel of the colour just read does nothing to the component
// until the script assigns the colour back.
template <class T>
void ColorField(engine::LuaClassBuilder<Ref<T>>& builder, const char* name, engine::Color T::*field) {
    builder.Property(
        name, [field](Ref<T>* r) { return std::make_unique<engine::Color>(r->get()->*field); },
        [field](Ref<T>* r, engine::Color* c) {
            // Assigning nil keeps the present colour.
            if (c) r->get()->*field = *c;
        });
}

// A setting as the scripts hold it: an asset, shared with the bone sets that name it, made fresh
// by the constructor. Bone sets also take the plain asset a load hands the scripts.
struct HeldSetting : engine::LuaAsset {
    // Delegates to the constructor below, so a setting made by a script starts with an asset
    // behind it and never with an empty pointer.
    HeldSetting() : HeldSetting(std::make_shared<SpringBoneSetting>()) {}
    explicit HeldSetting(std::shared_ptr<SpringBoneSetting> setting) : LuaAsset(std::move(setting)) {}
    // The static_cast holds because both constructors accept nothing but a SpringBoneSetting. The
    // result is a bare pointer that owns nothing, so use it at once and do not store it.
    SpringBoneSetting* setting() const { return static_cast<SpringBoneSetting*>(get().get()); }
};

// A list of scene objects as the scripts read it (live ones) and write it (nil entries stay missing).
std::vector<engine::LuaCopyArg<engine::LuaGameObject>> ObjectsOf(const std::vector<engine::Weak<engine::GameObject>>& objects) {
    // Destroyed objects are left out, so the result can be shorter than the list and later entries
    // move up: a, destroyed, b is read as a, b.
    std::vector<engine::LuaCopyArg<engine::LuaGameObject>> copies;
    for (const auto& object : objects) {
        if (object) copies.push_back({engine::LuaGameObject(object.get())});
    }
    return copies;
}
// The counterpart for writing keeps every position: a null entry becomes an empty weak reference,
// so a, null, b stays three entries long. Reading a list and assigning it back therefore drops the
// entries whose objects are gone.
std::vector<engine::Weak<engine::GameObject>> FromObjects(const std::vector<engine::LuaGameObject*>& objects) {
    std::vector<engine::Weak<engine::GameObject>> plain;
    for (auto* object : objects) plain.emplace_back(object ? object->get() : nullptr);
    return plain;
}

// Picks the Lua type by testing the special renderers first; whatever is neither skinned nor a
// sprite falls through to MeshRenderer. A renderer kind that gets its own Lua type needs a branch
// here, or scripts will see it as a MeshRenderer.
engine::LuaFoundComponent Found(engine::Renderer* renderer) {
    const char* type = dynamic_cast<engine::SkinnedMeshRenderer*>(renderer) ? "SkinnedMeshRenderer"
                       : dynamic_cast<engine::SpriteRenderer*>(renderer) ? "SpriteRenderer"
                                                                          : "MeshRenderer";
    return {engine::LuaComponentTypes::Find(type), renderer};
}

// One body for the renderer types registered under GetSharedMaterial, each instance being an
// overload with its own argument type. A nil renderer gives nil; otherwise the material
// RenenderUtil returns is wrapped.
template <class T>
std::unique_ptr<engine::LuaMaterial> SharedMaterialOf(Ref<T>* renderer) {
    if (renderer == nullptr) return nullptr;
    return std::make_unique<engine::LuaMaterial>(engine::LuaMaterial{RenenderUtil::GetSharedMaterial(renderer->get())});
}

// Some of the methods below leave their Ref parameter unnamed: they call static functions of
// ModelMaterials and work only on the material passed in, though scripts call them on a component.
void RegisterModelMaterials() {
    using M = ModelMaterials;
    auto b = engine::LuaComponentClass<M>("Qolibs.ModelMaterials", "ModelMaterials");
    // This is one static loader for all ModelMaterials, not a setting per component. Assigning nil
    // puts the OnlyPCLoader instance in place instead of leaving none. The getter casts to ResMgr
    // and gives nil for a loader of another class. The static_cast in the setter gives both arms
    // of the conditional a common type.
    b.StaticProperty(
        "ResLoader", [] { return dynamic_cast<ResMgr*>(M::ResLoader); },
        [](ResMgr* loader) { M::ResLoader = loader ? static_cast<IALoader*>(loader) : OnlyPCLoader::Ins(); });
    // Scripts see the enum as its number, and the write turns the number straight back into a
    // ModelType, so a script has to pass the value of an existing one.
    b.Property(
        "ModelTypeEnum", [](Ref<M>* r) { return static_cast<int>(r->get()->ModelTypeEnum); },
        [](Ref<M>* r, int type) { r->get()->ModelTypeEnum = static_cast<M::ModelType>(type); });
    // The list is converted in both directions, so adding to the table a script has read does not
    // reach the component; assigning a table replaces the whole list.
    b.Property(
        "MaterialList", [](Ref<M>* r) { return engine::LuaMaterials(r->get()->MaterialList); },
        [](Ref<M>* r, std::vector<engine::LuaMaterialArg> m) { r->get()->MaterialList = engine::FromLuaMaterials(m); });
    // Spreads the array over numbered fields, from DissolveValue0 up to kDissolveSlots - 1. The
    // lambdas capture slot by value because they run long after the loop variable is gone; a
    // captured reference would dangle.
    for (int slot = 0; slot < M::kDissolveSlots; ++slot) {
        b.Property(
            "DissolveValue" + std::to_string(slot), [slot](Ref<M>* r) { return r->get()->DissolveValue[slot]; },
            [slot](Ref<M>* r, float v) { r->get()->DissolveValue[slot] = v; });
    }
    ColorField(b, "HighlightStateColor_outLine", &M::HighlightStateColor_outLine);
    ColorField(b, "FrameOutline_Color", &M::FrameOutline_Color);
    ColorField(b, "WeakBreathEffect_Color", &M::WeakBreathEffect_Color);
    Field(b, "Frame_OutLineSwitch", &M::Frame_OutLineSwitch);
    Field(b, "FrameOutLineEnlargeFactor", &M::FrameOutLineEnlargeFactor);
    Field(b, "FrameOutLineMaxBrightness", &M::FrameOutLineMaxBrightness);
    Field(b, "FrameOutLineBreatheSpeed", &M::FrameOutLineBreatheSpeed);
    Field(b, "WeakBreathEffectGlobalIntensity", &M::WeakBreathEffectGlobalIntensity);
    Field(b, "WeakBreathEffectMinBrightness", &M::WeakBreathEffectMinBrightness);
    Field(b, "WeakBreathEffectMaxBrightness", &M::WeakBreathEffectMaxBrightness);
    Field(b, "WeakBreathEffectSpeed", &M::WeakBreathEffectSpeed);
    // From here on the wrappers mostly pass their arguments through unchanged; the ones with a
    // body of their own deal with nil or convert materials, textures and colours.
    b.Method("findMats", [](Ref<M>* r) { r->get()->findMats(); })
        .Method("findSharedMats", [](Ref<M>* r) { r->get()->findSharedMats(); })
        .Method("getMatList", [](Ref<M>* r) { return engine::LuaMaterials(r->get()->getMatList()); })
        .Method("SetModelLodEnable", [](Ref<M>* r, bool on) { r->get()->SetModelLodEnable(on); })
        .Method("CloseDissolve", [](Ref<M>* r) { r->get()->CloseDissolve(); })
        .Method("SetTranparency", [](Ref<M>* r, float v) { r->get()->SetTranparency(v); })
        .Method("SetIsFrostEnable", [](Ref<M>* r, bool on) { r->get()->SetIsFrostEnable(on); })
        .Method("SetFrostIntensity", [](Ref<M>* r, float v) { r->get()->SetFrostIntensity(v); })
        .Method("SetIsMetalEnable", [](Ref<M>* r, bool on) { r->get()->SetIsMetalEnable(on); })
        .Method("SetMetalIntensity", [](Ref<M>* r, float v) { r->get()->SetMetalIntensity(v); })
        .Method("OriginalNOMetaEffect", [](Ref<M>* r) { r->get()->OriginalNOMetaEffect(); })
        .Method("SetShaderValue", [](Ref<M>*, engine::LuaMaterialArg m, std::string name,
                                     float v) { M::SetShaderValue(m.material, name, v); })
        .Method("SetShaderValue",
                [](Ref<M>*, engine::LuaMaterialArg m, std::string name, engine::Color* c) {
                    // A nil colour is skipped here, while the texture overload below passes a
                    // missing texture on as null.
                    if (c) M::SetShaderValue(m.material, name, *c);
                })
        .Method("SetShaderValue",
                [](Ref<M>*, engine::LuaMaterialArg m, std::string name, engine::LuaAsset* t) {
                    // The argument may be any asset: the cast keeps shared ownership for a
                    // Texture2D and gives null for nil or for an asset of another kind.
                    M::SetShaderValue(m.material, name, t ? std::dynamic_pointer_cast<engine::Texture2D>(t->get()) : nullptr);
                })
        .Method("GetShaderValue",
                [](Ref<M>*, engine::LuaMaterialArg m, std::string name) -> std::unique_ptr<engine::LuaAsset> {
                    // Reads a texture and gives nil if there is none. The colour version has a
                    // name of its own because both take a material and a name, so the arguments
                    // could not tell two overloads apart.
                    auto texture = M::GetShaderValue(m.material, name);
                    return texture ? std::make_unique<engine::LuaAsset>(texture) : nullptr;
                })
        .Method("GetShaderValue_color",
                [](Ref<M>*, engine::LuaMaterialArg m, std::string name) {
                    return std::make_unique<engine::Color>(M::GetShaderValue_color(m.material, name));
                })
        .Method("SetOutlineColor",
                [](Ref<M>* r, std::string name, engine::Color* c) {
                    // As with the other colour arguments, nil leaves things as they are.
                    if (c) r->get()->SetOutlineColor(name, *c);
                })
        .Method("RecordColorValue", [](Ref<M>* r, std::string name) { r->get()->RecordColorValue(name); })
        .Method("RestoreColorValue", [](Ref<M>* r, std::string name) { r->get()->RestoreColorValue(name); })
        .Method("RecordColorValue_outline", [](Ref<M>* r) { r->get()->RecordColorValue_outline(); })
        .Method("SetOutLineColor_normalState", [](Ref<M>* r) { r->get()->SetOutLineColor_normalState(); })
        .Method("SetOutLineColor_highlightState", [](Ref<M>* r) { r->get()->SetOutLineColor_highlightState(); })
        .Method("RecordShaderTexValue", [](Ref<M>* r, std::string name) { r->get()->RecordShaderTexValue(name); })
        .Method("RestoreShaderTex", [](Ref<M>* r, std::string name) { r->get()->RestoreShaderTex(name); })
        .Method("DofPrepare", [](Ref<M>* r) { r->get()->DofPrepare(); })
        .Method("RestoreRenderQueue", [](Ref<M>* r) { r->get()->RestoreRenderQueue(); })
        .Method("SetFrameOutLine", [](Ref<M>* r, bool on) { r->get()->SetFrameOutLine(on); })
        .Method("OutLineBreatheEffectAnimation", [](Ref<M>* r) { r->get()->OutLineBreatheEffectAnimation(); })
        .Method("SetWeakBreatheEffect", [](Ref<M>* r, bool on) { r->get()->SetWeakBreatheEffect(on); })
        .Method("WeakBreatheEffectAnimation", [](Ref<M>* r) { r->get()->WeakBreatheEffectAnimation(); })
        .Method("ChangeMaterial", [](Ref<M>* r, std::vector<int> positions, std::vector<engine::LuaMaterialArg> mats) {
            // The positions go on as the script gives them, without a shift from Lua's counting
            // from 1, so they follow the numbering of ModelMaterials::ChangeMaterial.
            r->get()->ChangeMaterial(positions, engine::FromLuaMaterials(mats));
        });
}

void RegisterExpression() {
    using E = Expression;
    // Scripts may replace mat, but EyeUvID and MouthUv have no setter and can only be read;
    // SetExpression is the one method offered here for choosing a face.
    auto b = engine::LuaComponentClass<E>("Qolibs.Expression", "Expression");
    b.Property(
         "mat", [](Ref<E>* r) { return engine::LuaCopyArg<engine::LuaMaterial>{{r->get()->mat}}; },
         [](Ref<E>* r, engine::LuaMaterialArg m) { r->get()->mat = m.material; })
        .Property("EyeUvID", [](Ref<E>* r) { return r->get()->EyeUvID; })
        .Property("MouthUv", [](Ref<E>* r) { return r->get()->MouthUv; })
        .Method("SetExpression", [](Ref<E>* r, int index) { r->get()->SetExpression(index); });
}

// Scripts build SimleDataFrame values, gather them in a SimleData, and hand that to a SmileManager
// through SimleDataList or playWithSimleDataFromCurrent. Both list setters copy, so a frame
// changed after it was assigned has no effect until the script assigns the lists again, the inner
// one first.
void RegisterFaces() {
    using S = SmileController;
    auto b = engine::LuaComponentClass<S>("Qolibs.SmileController", "SmileController");
    Field(b, "EyeIndex", &S::EyeIndex);
    Field(b, "MouthIndex", &S::MouthIndex);
    Field(b, "BlushIndex", &S::BlushIndex);
    Field(b, "isFaceRembrandtLight", &S::isFaceRembrandtLight);
    // The head is read as nil when none is set or the object is gone, and assigning nil clears it.
    b.Property(
         "HeadObject",
         [](Ref<S>* r) -> std::unique_ptr<engine::LuaGameObject> {
             auto* head = r->get()->HeadObject.get();
             return head ? std::make_unique<engine::LuaGameObject>(head) : nullptr;
         },
         [](Ref<S>* r, engine::LuaGameObject* head) { r->get()->HeadObject = head ? head->get() : nullptr; })
        .Method("findFaceMats", [](Ref<S>* r) { r->get()->findFaceMats(); })
        .Method("findFaceSharedMats", [](Ref<S>* r) { r->get()->findFaceSharedMats(); })
        .Method("SetRandmonShowVal", [](Ref<S>* r, int maxVal) { r->get()->SetRandmonShowVal(maxVal); });

    using F = SimleDataFrame;
    // Frames and data records are plain values, not components: scripts create them with the
    // constructor and they belong to no game object.
    engine::LuaRegistry::Instance()
        .Class<F>("Qolibs.SimleDataFrame")
        .Constructor<>()
        .Property(
            "eyeId", [](F* f) { return f->eyeId; }, [](F* f, int v) { f->eyeId = v; })
        .Property(
            "mouthId", [](F* f) { return f->mouthId; }, [](F* f, int v) { f->mouthId = v; })
        .Property(
            "blushId", [](F* f) { return f->blushId; }, [](F* f, int v) { f->blushId = v; });
    using D = SimleData;
    engine::LuaRegistry::Instance()
        .Class<D>("Qolibs.SimleData")
        .Constructor<>()
        .Property(
            "simleName", [](D* d) { return d->simleName; }, [](D* d, std::string v) { d->simleName = std::move(v); })
        .Property(
            "simleID", [](D* d) { return d->simleID; }, [](D* d, int v) { d->simleID = v; })
        .Property(
            "allTime", [](D* d) { return d->allTime; }, [](D* d, float v) { d->allTime = v; })
        .Property(
            "durtionTime", [](D* d) { return d->durtionTime; }, [](D* d, float v) { d->durtionTime = v; })
        .Property(
            "simleDataFrameArray",
            [](D* d) {
                // The frames are handed out as copies, so setting eyeId on an element of the list
                // just read changes only that copy. To edit a frame, read the list, change the
                // element and assign the list back.
                std::vector<engine::LuaCopyArg<F>> frames;
                for (const auto& frame : d->simleDataFrameArray) frames.push_back({frame});
                return frames;
            },
            [](D* d, std::vector<F*> frames) {
                // Clearing first is possible because the incoming pointers lead to the scripts'
                // own frames, never into this vector: the getter gives out copies only.
                d->simleDataFrameArray.clear();
                // A null entry becomes a default frame instead of being dropped, so the frames
                // after it keep their places in the sequence.
                for (const auto* frame : frames) d->simleDataFrameArray.push_back(frame ? *frame : F{});
            });

    using G = SmileManager;
    auto m = engine::LuaComponentClass<G>("Qolibs.SmileManager", "SmileManager");
    Field(m, "myVal", &G::myVal);
    m.Property(
         "smileController",
         [](Ref<G>* r) {
             // The type goes along with the pointer because a component reaches the scripts as a
             // type entry plus object, looked up under the name registered at the top of this
             // function.
             return engine::LuaFoundComponent{engine::LuaComponentTypes::Find("SmileController"),
                                              r->get()->smileController.get()};
         },
         [](Ref<G>* r, Ref<SmileController>* c) { r->get()->smileController = c ? c->get() : nullptr; })
        .Property(
            "SimleDataList",
            [](Ref<G>* r) {
                // Copies again, and each one carries its own frame list, so editing a record read
                // from here needs the whole list assigned back.
                std::vector<engine::LuaCopyArg<D>> list;
                for (const auto& data : r->get()->SimleDataList) list.push_back({data});
                return list;
            },
            [](Ref<G>* r, std::vector<D*> list) {
                // The same pattern as for the frames: the old list goes completely, and a null
                // entry becomes a default SimleData so that later records keep their index.
                r->get()->SimleDataList.clear();
                for (const auto* data : list) r->get()->SimleDataList.push_back(data ? *data : D{});
            })
        .Property("changeTweener",
                  [](Ref<G>* r) -> std::unique_ptr<engine::LuaTween> {
                      // Gives nil while there is no tween. Without a setter, scripts can hold the
                      // running tween but cannot put another in its place.
                      auto& tween = r->get()->changeTweener;
                      return tween ? std::make_unique<engine::LuaTween>(tween) : nullptr;
                  })
        .Method("SimlePlayByName", [](Ref<G>* r, std::string name) { r->get()->SimlePlayByName(name); })
        .Method("SimlePlayById", [](Ref<G>* r, int id) { r->get()->SimlePlayById(id); })
        .Method("playWithSimleDataFromCurrent", [](Ref<G>* r, D* data) {
            // Plays a record directly, without it having to be in SimleDataList; nil is ignored.
            if (data) r->get()->playWithSimleDataFromCurrent(*data);
        });
}

// Covers the effects, the height gradient and the spring bones. The bone classes build on each
// other: a setting holds the values, a BoneSetClass joins one setting to a list of objects, and a
// SpringBoneController holds the sets.
void RegisterAttachments() {
    using C = CharAppendEffect;
    auto b = engine::LuaComponentClass<C>("Qolibs.CharAppendEffect", "CharAppendEffect");
    // Writing is a call to SetChar and not a plain store, with nil passed on as nullptr. Reading
    // raises an error; the bool is there only because a body that just throws would otherwise give
    // the getter the return type void.
    b.Property("CharSet", [](Ref<C>*) -> bool { throw std::logic_error("CharAppendEffect.CharSet can only be written"); },
               [](Ref<C>* r, engine::LuaGameObject* go) { r->get()->SetChar(go ? go->get() : nullptr); });
    Field(b, "IsRotateWithParent", &C::IsRotateWithParent);
    Field(b, "DisableScaling", &C::DisableScaling);
    Field(b, "CharNodeNameList", &C::CharNodeNameList);
    // Goes through ObjectsOf and FromObjects, so effects that have been destroyed are missing when
    // read, while nil entries keep their place when written.
    b.Property(
        "EffectList", [](Ref<C>* r) { return ObjectsOf(r->get()->EffectList); },
        [](Ref<C>* r, std::vector<engine::LuaGameObject*> list) { r->get()->EffectList = FromObjects(list); });
    // Read as a new vector each time, so a script has to assign the whole vector to change one
    // axis.
    b.Property(
         "startScale", [](Ref<C>* r) { return std::make_unique<engine::Vector3>(r->get()->startScale); },
         [](Ref<C>* r, engine::Vector3* v) {
             // nil keeps the present scale.
             if (v) r->get()->startScale = *v;
         })
        .Method("RecoveParent", [](Ref<C>* r) { r->get()->RecoveParent(); })
        .Method("ClearUpObjList", [](Ref<C>* r) { r->get()->ClearUpObjList(); })
        .Method("FindAllDisableScalingTargetParents", [](Ref<C>* r) {
            std::vector<engine::LuaFoundComponent> found;
            // The parents are listed as plain Transform whatever their actual class, in the order
            // the component returns them.
            for (const auto& parent : r->get()->FindAllDisableScalingTargetParents())
                found.push_back({engine::LuaComponentTypes::Find("Transform"), parent.get()});
            return found;
        });

    using H = ModelHeihgtGradient;
    // The nil renderers scripts may pass to the Add methods arrive at the component as nullptr.
    auto h = engine::LuaComponentClass<H>("Qolibs.ModelHeihgtGradient", "ModelHeihgtGradient");
    h.Method("Setup", [](Ref<H>* r) { r->get()->Setup(); })
        .Method("SetUpAllSkRenderer", [](Ref<H>* r) { r->get()->SetUpAllSkRenderer(); })
        .Method("AddSkRenderer",
                [](Ref<H>* r, Ref<engine::SkinnedMeshRenderer>* renderer) {
                    r->get()->AddSkRenderer(renderer ? renderer->get() : nullptr);
                })
        .Method("AddMeshRenderer",
                [](Ref<H>* r, Ref<engine::MeshRenderer>* renderer) {
                    r->get()->AddMeshRenderer(renderer ? renderer->get() : nullptr);
                })
        .Method("SetHeight", [](Ref<H>* r, float height) { r->get()->SetHeight(height); })
        .Method("SetHeightAndRim", [](Ref<H>* r, float height, float rim) { r->get()->SetHeightAndRim(height, rim); });

    using Held = HeldSetting;
    // Registered with LuaAsset as its base, so a setting made by a script can go wherever an asset
    // is accepted, such as the m_SpringBoneSetting field below. Unlike the frames and bone sets it
    // is shared: a write to one of its fields reaches everyone holding the same setting.
    engine::LuaRegistry::Instance()
        .Class<Held, engine::LuaAsset>("Qolibs.SpringBoneSetting")
        .Constructor<>()
        .Alive([](const Held* h) { return h->IsAlive(); })
        .Property(
            "m_Stiffness", [](Held* h) { return h->setting()->m_Stiffness; }, [](Held* h, float v) { h->setting()->m_Stiffness = v; })
        .Property(
            "m_Damping", [](Held* h) { return h->setting()->m_Damping; }, [](Held* h, float v) { h->setting()->m_Damping = v; })
        .Property(
            "m_Elasticity", [](Held* h) { return h->setting()->m_Elasticity; },
            [](Held* h, float v) { h->setting()->m_Elasticity = v; })
        .Method("ApplyTo", [](Held* h, engine::LuaGameObject* go) {
            // Hands back the bone that ApplyTo returns for the object, so the script can go on
            // adjusting it as a SpringBone component.
            auto* bone = h->setting()->ApplyTo(go ? go->get() : nullptr);
            return engine::LuaFoundComponent{engine::LuaComponentTypes::Find("SpringBone"), bone};
        });
    // A plain value like SimleData: scripts create sets and assign them to the controller, which
    // stores copies.
    engine::LuaRegistry::Instance()
        .Class<BoneSetClass>("Qolibs.BoneSetClass")
        .Constructor<>()
        .Property(
            "m_SpringBoneSetting",
            [](BoneSetClass* set) -> std::unique_ptr<Held> {
                // A setting that is no longer alive reads as nil even if the set still points to
                // it. Otherwise the new wrapper shares the stored setting, so
                // set.m_SpringBoneSetting.m_Damping = 0.5 does change the setting itself.
                return engine::IsAlive(set->m_SpringBoneSetting) ? std::make_unique<Held>(set->m_SpringBoneSetting) : nullptr;
            },
            [](BoneSetClass* set, engine::LuaAsset* asset) {
                // Takes the base class so that both a HeldSetting and a plain loaded asset fit. An
                // asset that is no SpringBoneSetting fails the cast and clears the field, just as
                // nil does.
                set->m_SpringBoneSetting = asset ? std::dynamic_pointer_cast<SpringBoneSetting>(asset->get()) : nullptr;
            })
        .Property(
            "m_ObjectList", [](BoneSetClass* set) { return ObjectsOf(set->m_ObjectList); },
            [](BoneSetClass* set, std::vector<engine::LuaGameObject*> list) { set->m_ObjectList = FromObjects(list); });

    using S = SpringBoneController;
    auto s = engine::LuaComponentClass<S>("Qolibs.SpringBoneController", "SpringBoneController");
    s.Property(
        "m_BoneSet",
        [](Ref<S>* r) {
            // The sets are copies but their settings are shared. Assigning m_ObjectList on a set
            // read from here is lost unless the list is written back, while a stiffness changed
            // through its setting takes hold at once.
            std::vector<engine::LuaCopyArg<BoneSetClass>> sets;
            for (const auto& set : r->get()->m_BoneSet) sets.push_back({set});
            return sets;
        },
        [](Ref<S>* r, std::vector<BoneSetClass*> sets) {
            // Replaces all sets with copies of the scripts' own; a null entry becomes an empty
            // BoneSetClass, so the following sets keep their index.
            r->get()->m_BoneSet.clear();
            for (const auto* set : sets) r->get()->m_BoneSet.push_back(set ? *set : BoneSetClass{});
        });
    s.Method("SetSpringBoneEnable", [](Ref<S>* r, bool on) {
         // Goes through the controller's own method, not over m_boneLst, which scripts can only
         // read.
         r->get()->SetSpringBoneEnable(on);
     }).Property("m_boneLst", [](Ref<S>* r) {
        std::vector<engine::LuaFoundComponent> found;
        for (const auto& bone : r->get()->m_boneLst) {
            // Bones that are gone are skipped, so the list may be shorter than the controller's
            // and its indices need not match.
            if (bone) found.push_back({engine::LuaComponentTypes::Find("SpringBone"), bone.get()});
        }
        return found;
    });

    using B = engine::SpringBone;
    auto bone = engine::LuaComponentClass<B>("Engine.SpringBone", "SpringBone");
    // Field deduces the component type from the builder and from the member pointer, and both must
    // agree. If a member is declared in a base class, &B::m_Stiffness has the base's pointer type
    // and deduction fails; the cast states SpringBone for it.
    Field(bone, "m_Stiffness", static_cast<float B::*>(&B::m_Stiffness));
    Field(bone, "m_Damping", static_cast<float B::*>(&B::m_Damping));
    // enabled goes through the accessor and SetEnabled, so it cannot use the Field helper, which
    // needs a data member.
    bone.Property(
        "enabled", [](Ref<B>* r) { return r->get()->enabled(); }, [](Ref<B>* r, bool on) { r->get()->SetEnabled(on); });
    // An authored spring bone: its own object is the root; the settings by their field names.
    engine::ComponentFactory::Instance().Register("SpringBone", [](engine::GameObject& target, const Json& fields) {
        // Builds a temporary setting from the authored fields, named after the object, and puts it
        // on through the same ApplyTo the scripts use, so both ways set up a bone alike.
        // GoUtil.AddComponent also goes through the factory, with an empty field object.
        SpringBoneSetting(target.name(), fields).ApplyTo(&target);
    });
    SpringBoneSetting::RegisterDataType();
}

// Adds to the Qolibs.GoUtil class that wrap_goutil.cpp also fills, keeping the functions that deal
// in renderers next to the renderer lookup they need.
void RegisterRendererHelpers() {
    engine::LuaRegistry::Instance()
        .Class<GoUtil>("Qolibs.GoUtil")
        .StaticFunction("GetRendererComsInChildren",
                        [](engine::LuaGameObject* go) {
                            std::vector<engine::LuaFoundComponent> found;
                            // A nil object is passed on as nullptr; each renderer that comes back
                            // gets its own Lua type through Found, so one list can mix skinned,
                            // sprite and mesh renderers.
                            for (auto* renderer : GoUtil::GetRendererComsInChildren(go ? go->get() : nullptr))
                                found.push_back(Found(renderer));
                            return found;
                        })
        .StaticFunction("SetSpriteRendererByTexture", [](Ref<engine::SpriteRenderer>* renderer, engine::LuaAsset* texture) {
            // Both arguments may be missing: a nil renderer, a nil texture or an asset that is no
            // Texture2D is passed on as null.
            GoUtil::SetSpriteRendererByTexture(renderer ? renderer->get() : nullptr,
                                               texture ? std::dynamic_pointer_cast<engine::Texture2D>(texture->get()) : nullptr);
        });
    // The same name is registered once per renderer class, so the argument's type selects the
    // overload.
    engine::LuaRegistry::Instance()
        .Class<RenenderUtil>("Qolibs.RenenderUtil")
        .StaticFunction("GetSharedMaterial", &SharedMaterialOf<engine::MeshRenderer>)
        .StaticFunction("GetSharedMaterial", &SharedMaterialOf<engine::SkinnedMeshRenderer>)
        .StaticFunction("GetSharedMaterial", &SharedMaterialOf<engine::SpriteRenderer>);
}

}  // namespace

void RegisterLooksLua() {
    const engine::LuaModuleScope scope("qo_scene");
    // The groups run together in one callback that captures nothing, so they can be registered
    // after this function has returned.
    engine::LuaRegistry::Instance().OnDemand([] {
        // Comes ahead of the groups below because they take and return materials through
        // LuaMaterial.
        engine::LuaMaterial::Register();
        RegisterModelMaterials();
        RegisterExpression();
        RegisterFaces();
        RegisterAttachments();
        RegisterRendererHelpers();
    });
}

}  // namespace Qolibs
