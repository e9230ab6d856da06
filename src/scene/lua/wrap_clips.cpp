// The legacy clip helpers for the scripts. Components are held weakly, so a destroyed one reads
// as dead; a nil component or object where one is expected makes the member do nothing, as the
// native members do.
#include "scene/lua/wrap_clips.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/lua/LuaAsset.h"
#include "engine/lua/LuaComponentRef.h"
#include "engine/lua/LuaComponentTypes.h"
#include "engine/lua/LuaCopyArg.h"
#include "engine/lua/LuaGameObject.h"
#include "engine/lua/LuaRegistry.h"
#include "engine/lua/wrap_engine.h"
#include "scene/anim/AnimPreview.h"
#include "scene/anim/AnimatorUtil.h"
#include "scene/anim/DynamicAnimation.h"
#include "scene/anim/TimeLineController.h"

namespace Qolibs {
namespace {

template <class T>
using Ref = engine::LuaComponentRef<T>;
using AnimationRef = Ref<engine::Animation>;
using D = DynamicAnimation;

// Turns a missing component argument into a null pointer for the native call. The overload below
// does the same for game objects, so the bindings can write Of(...) for either kind.
template <class T>
T* Of(Ref<T>* ref) {
    return ref ? ref->get() : nullptr;
}
engine::GameObject* Of(engine::LuaGameObject* object) { return object ? object->get() : nullptr; }

// Accepts any asset and casts it at run time. An asset that is not an animation clip gives null,
// exactly as nil does, so the native member cannot tell the two apart. The result shares ownership
// with the script's asset.
engine::AnimationClipPtr ClipOf(engine::LuaAsset* asset) {
    return asset ? std::dynamic_pointer_cast<engine::AnimationClip>(asset->get()) : nullptr;
}
// Returns no wrapper at all for a null clip, instead of a wrapper around nothing, so that a failed
// play can be told from a returned clip by a nil test.
std::unique_ptr<engine::LuaAsset> AssetOf(const engine::AnimationClipPtr& clip) {
    return clip ? std::make_unique<engine::LuaAsset>(clip) : nullptr;
}

// The object is bound directly, not through a weak component reference, and scripts reach it by
// Instance. PlayAnimation02 and 03 hand back the clip as an asset, 04 and 05 pass on the native
// result unchanged, and 00 returns nothing. 02 and 04 start from the animation component, 03 and
// 05 from a game object.
void RegisterDynamicAnimation() {
    engine::LuaRegistry::Instance()
        .Class<D>("Qolibs.DynamicAnimation")
        .StaticProperty("Instance", &D::Instance)
        .Method("PlayAnimation00",
                [](D* d, AnimationRef* animation, engine::LuaAsset* clip, std::string newName, bool isLoop) {
                    d->PlayAnimation00(Of(animation), ClipOf(clip), newName, isLoop);
                })
        .Method("PlayAnimation02",
                [](D* d, AnimationRef* animation, std::string path, bool isLoop) {
                    return AssetOf(d->PlayAnimation02(Of(animation), path, isLoop));
                })
        .Method("PlayAnimation03",
                [](D* d, engine::LuaGameObject* object, std::string path, bool isLoop) {
                    return AssetOf(d->PlayAnimation03(Of(object), path, isLoop));
                })
        .Method("PlayAnimation04",
                [](D* d, AnimationRef* animation, std::string path, bool isLoop) { return d->PlayAnimation04(Of(animation), path, isLoop); })
        .Method("PlayAnimation05",
                [](D* d, engine::LuaGameObject* object, std::string path, bool isLoop) {
                    return d->PlayAnimation05(Of(object), path, isLoop);
                })
        .Method("PreloadAnimation", [](D* d, AnimationRef* animation, std::string path) { d->PreloadAnimation(Of(animation), path); })
        .Method("PreloadAnimation",
                [](D* d, AnimationRef* animation, engine::LuaAsset* clip, std::string newName) {
                    // Second registration under the same script name. The two forms differ in
                    // their arguments: an animation and a path for the one above, an animation, a
                    // clip and a new name for this one. Keep the lists distinct when changing
                    // either.
                    d->PreloadAnimation(Of(animation), ClipOf(clip), newName);
                })
        .Method("SetSpeed", [](D* d, AnimationRef* animation, float speed) { d->SetSpeed(Of(animation), speed); })
        .Method("Tick", [](D* d, float dt) { d->Tick(dt); });
}

// Static functions only, so a script needs no object of this class. The animator goes through Of,
// and a nil one reaches both functions as null.
void RegisterAnimatorUtil() {
    using AnimatorRef = Ref<engine::Animator>;
    engine::LuaRegistry::Instance()
        .Class<AnimatorUtil>("Qolibs.AnimatorUtil")
        .StaticFunction("Length", [](AnimatorRef* ani, std::string clipname) { return AnimatorUtil::Length(Of(ani), clipname); })
        .StaticFunction("SetFloat",
                        [](AnimatorRef* animator, std::string key, float value) { AnimatorUtil::SetFloat(Of(animator), key, value); });
}

void RegisterTimeLineController() {
    using T = TimeLineController;
    // Kept in a variable because two classes are registered here: the controller, held weakly as a
    // component, and its table type, held by value.
    auto& registry = engine::LuaRegistry::Instance();
    registry.Class<Ref<T>>("Qolibs.TimeLineController")
        .Alive([](const Ref<T>* r) { return r->IsAlive(); })
        .Property("gameObject", [](Ref<T>* r) { return std::make_unique<engine::LuaGameObject>(r->get()->gameObject()); })
        .Property(
            "enabled", [](Ref<T>* r) { return r->get()->enabled(); }, [](Ref<T>* r, bool on) { r->get()->SetEnabled(on); })
        // A copy of the table as it stands.
        .Property("m_timelineDict", [](Ref<T>* r) { return std::make_unique<T::DictionaryKIntVHash_TimeLine>(r->get()->m_timelineDict); })
        .Method("CreatePlayerAble", [](Ref<T>* r) { r->get()->CreatePlayerAble(); })
        .Method("RemovePlayerAble", [](Ref<T>* r) { r->get()->RemovePlayerAble(); })
        .Method("SetTimeLineData", [](Ref<T>* r, std::string objName, std::string keyname,
                                      std::string keyvalue) { r->get()->SetTimeLineData(objName, keyname, keyvalue); })
        .Method("ReloadData", [](Ref<T>* r, std::string objName, std::string keyname,
                                 std::string keyvalue) { return r->get()->ReloadData(objName, keyname, keyvalue); })
        .Method("CleanUpAllData", [](Ref<T>* r) { r->get()->CleanUpAllData(); });
    // Adds the short name by which component lookups find the controller. The table class below is
    // no component and gets no such entry.
    engine::LuaComponentTypes::Add<T>("TimeLineController");

    using Dict = T::DictionaryKIntVHash_TimeLine;
    // Scripts can construct an empty table, whose Count is 0, but no member here adds or changes
    // entries. A table read from m_timelineDict is a separate copy, so one taken earlier does not
    // follow later changes in the controller; read the property again for the current state.
    registry.Class<Dict>("Qolibs.TimeLineController.DictionaryKIntVHash_TimeLine")
        .Constructor<>()
        .Property("Count", [](Dict* d) { return static_cast<int>(d->m_srcDict.Count()); })
        .Method("ContainsKey", [](Dict* d, std::string objName) { return d->m_srcDict.ContainsKey(objName); })
        // The value under an object's key, or the empty text.
        .Method("Get", [](Dict* d, std::string objName, std::string key) {
            const DictionaryKStringVString* table = d->m_srcDict.Find(objName);
            // The lookup has two levels, object name and then key. The inner one is skipped when
            // the object is unknown, which keeps a null table from being dereferenced.
            const std::string* value = table ? table->m_srcDict.Find(key) : nullptr;
            // A missing object, a missing key and a stored empty text all give the same result.
            // ContainsKey settles only the first case.
            return value ? *value : std::string();
        });
}

// A scene-object reference of the preview rig, read as the live object or nil.
void ObjectField(engine::LuaClassBuilder<Ref<AnimPreview>>& builder, const char* name, engine::Weak<engine::GameObject> AnimPreview::*field) {
    // The member pointer is captured by value, since the accessors are used after this call has
    // returned. Assigning nil stores null and so clears the reference.
    builder.Property(
        name,
        [field](Ref<AnimPreview>* r) -> std::unique_ptr<engine::LuaGameObject> {
            engine::GameObject* object = ((*r->get()).*field).get();
            return object ? std::make_unique<engine::LuaGameObject>(object) : nullptr;
        },
        [field](Ref<AnimPreview>* r, engine::LuaGameObject* object) { (*r->get()).*field = Of(object); });
}
// Differs from ObjectField in what an unset reference gives: the result here is a found-component
// value with the Camera type and a null pointer, not a null wrapper.
void CameraField(engine::LuaClassBuilder<Ref<AnimPreview>>& builder, const char* name, engine::Weak<engine::Camera> AnimPreview::*field) {
    builder.Property(
        name,
        [field](Ref<AnimPreview>* r) {
            return engine::LuaFoundComponent{engine::LuaComponentTypes::Find("Camera"), ((*r->get()).*field).get()};
        },
        [field](Ref<AnimPreview>* r, Ref<engine::Camera>* camera) { (*r->get()).*field = Of(camera); });
}

void RegisterAnimPreview() {
    using P = AnimPreview;
    // Held in a variable so that the two field helpers can add their properties to this same class
    // by reference.
    auto builder = engine::LuaRegistry::Instance().Class<Ref<P>>("Qolibs.AnimPreview");
    builder.Alive([](const Ref<P>* r) { return r->IsAlive(); })
        .Property("gameObject", [](Ref<P>* r) { return std::make_unique<engine::LuaGameObject>(r->get()->gameObject()); });
    ObjectField(builder, "Model", &P::Model);
    ObjectField(builder, "WeaponLeft", &P::WeaponLeft);
    ObjectField(builder, "WeaponRight", &P::WeaponRight);
    ObjectField(builder, "WeaponRoot", &P::WeaponRoot);
    CameraField(builder, "warCamera", &P::warCamera);
    CameraField(builder, "skillCamera", &P::skillCamera);
    builder.Property(
        "EffectList",
        [](Ref<P>* r) {
            std::vector<engine::LuaCopyArg<engine::LuaGameObject>> live;
            for (const auto& object : r->get()->EffectList) {
                // Gone objects are left out, so positions may shift: with three entries and the
                // middle one destroyed, the script gets two, and its second is the native third.
                if (object) live.push_back({engine::LuaGameObject(object.get())});
            }
            return live;
        },
        [](Ref<P>* r, std::vector<engine::LuaGameObject*> list) {
            // Assigning replaces the whole list. Without the clear, the new objects would be
            // appended to the old ones.
            r->get()->EffectList.clear();
            // A null element is stored as an empty reference, so the native list can be longer
            // than what a script reads back.
            for (auto* object : list) r->get()->EffectList.emplace_back(Of(object));
        });
    engine::LuaComponentTypes::Add<P>("AnimPreview");
}

}  // namespace

// The engine's animation and render classes are registered ahead of the classes here, whose
// members take animations, animators and cameras as arguments. CameraField also looks up the
// "Camera" type by name when a property is read.
void RegisterClipsLua() {
    const engine::LuaModuleScope scope("qo_scene");
    engine::LuaRegistry::Instance().OnDemand([] {
        engine::RegisterEngineAnimLua();
        engine::RegisterEngineRenderLua();
        RegisterDynamicAnimation();
        RegisterAnimatorUtil();
        RegisterTimeLineController();
        RegisterAnimPreview();
    });
}

}  // namespace Qolibs
