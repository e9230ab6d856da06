// The animator and the animator control for the scripts. Both are held weakly, so a destroyed
// component reads as dead. Every public member of AnimatCtrl is here under its own name; optional
// trailing arguments take the defaults of the native members.
#include "scene/lua/wrap_anim.h"

#include <memory>
#include <optional>

#include "engine/lua/LuaAsset.h"
#include "engine/lua/LuaComponentRef.h"
#include "engine/lua/LuaComponentTypes.h"
#include "engine/lua/LuaRegistry.h"
#include "resources/cache/OnlyPCLoader.h"
#include "resources/cache/ResMgr.h"
#include "scene/AnimatCtrl.h"
#include "scene/ModelAnimatAttr.h"

namespace Qolibs {
namespace {

using engine::Animator;
using AnimatorRef = engine::LuaComponentRef<Animator>;
using CtrlRef = engine::LuaComponentRef<AnimatCtrl>;
using AttrRef = engine::LuaComponentRef<ModelAnimatAttr>;
using BoolCall = AnimatCtrl::BoolCall;
using DoneCall = AnimatCtrl::DoneCall;
using TextCall = AnimatCtrl::TextCall;

// Liveness test for the component wrappers. It asks the weak wrapper and never touches the
// component, so it also works once the component is destroyed. The lambdas below dereference
// r->get() with no null test of their own and therefore need a live component at the time of the
// call; a new wrapper class needs its Alive line as well.
template <class T>
bool AliveRef(const engine::LuaComponentRef<T>* r) {
    return r->IsAlive();
}

// Pairs the component with its registered type. The lookup text must stay the same as the one
// RegisterAnimator passes to Add, since mAnimator and GetAnimation both depend on finding it. A
// null animator is passed on as it is.
engine::LuaFoundComponent FoundAnimator(Animator* animator) { return {engine::LuaComponentTypes::Find("Animator"), animator}; }

// Lua owns the wrapper; no asset is nil.
std::unique_ptr<engine::LuaAsset> AssetOf(const engine::AssetPtr& asset) {
    // Each call builds a new wrapper, so reading a property twice gives two wrappers for one
    // asset.
    return engine::IsAlive(asset) ? std::make_unique<engine::LuaAsset>(asset) : nullptr;
}

// Only an absent time is replaced; an explicit 0 stays 0.
float TimeOr(std::optional<float> time) { return time.value_or(Animator::kDefaultTime); }

// Binds two kinds of object. The state info is a plain copy that a script can only read, while the
// animator is reached through a weak wrapper, so its calls act on the component itself.
void RegisterAnimator() {
    auto& registry = engine::LuaRegistry::Instance();
    // The two state getters of the animator return a fresh copy of this struct. A script that
    // keeps one goes on seeing the values of the moment it asked, and has to ask again to follow
    // normalizedTime. The copy does not depend on the animator, which is why this class has no
    // Alive line.
    registry.Class<engine::AnimatorStateInfo>("Engine.AnimatorStateInfo")
        .Property("shortNameHash", [](engine::AnimatorStateInfo* i) { return i->shortNameHash; })
        .Property("fullPathHash", [](engine::AnimatorStateInfo* i) { return i->fullPathHash; })
        .Property("normalizedTime", [](engine::AnimatorStateInfo* i) { return i->normalizedTime; })
        .Property("length", [](engine::AnimatorStateInfo* i) { return i->length; })
        .Property("speed", [](engine::AnimatorStateInfo* i) { return i->speed; })
        .Property("loop", [](engine::AnimatorStateInfo* i) { return i->loop; })
        .Method("IsName", [](engine::AnimatorStateInfo* i, std::string name) {
            // The name is hashed once and compared with both hashes, so a script may give the
            // short name or the full path. Names are not compared as text: two names with the same
            // hash count as equal.
            const int hash = Animator::StringToHash(name);
            return i->shortNameHash == hash || i->fullPathHash == hash;
        });
    // Play, CrossFade and the parameter calls take hashes and no names, so scripts get them from
    // StringToHash, which needs no animator. The culling mode crosses as the number of its enum
    // value in both directions; renumbering the enum would change what the numbers used in scripts
    // mean.
    registry.Class<AnimatorRef>("Engine.Animator")
        .Alive(&AliveRef<Animator>)
        .StaticFunction("StringToHash", [](std::string name) { return Animator::StringToHash(name); })
        .Property("enabled", [](AnimatorRef* r) { return r->get()->enabled(); },
                  [](AnimatorRef* r, bool on) { r->get()->SetEnabled(on); })
        .Property("speed", [](AnimatorRef* r) { return r->get()->speed(); }, [](AnimatorRef* r, float s) { r->get()->SetSpeed(s); })
        .Property("cullingMode", [](AnimatorRef* r) { return static_cast<int>(r->get()->cullingMode()); },
                  [](AnimatorRef* r, int mode) { r->get()->SetCullingMode(static_cast<engine::AnimatorCullingMode>(mode)); })
        .Property("isInitialized", [](AnimatorRef* r) { return r->get()->isInitialized(); })
        .Property("layerCount", [](AnimatorRef* r) { return r->get()->layerCount(); })
        .Method("Rebind", [](AnimatorRef* r) { r->get()->Rebind(); })
        .Method("Play", [](AnimatorRef* r, int hash, std::optional<int> layer, std::optional<float> time) {
            // Play(hash) becomes Play(hash, -1, kDefaultTime). The default layer here is -1, while
            // the play calls of AnimatCtrl below use 0.
            r->get()->Play(hash, layer.value_or(-1), TimeOr(time));
        })
        .Method("CrossFade", [](AnimatorRef* r, int hash, float duration, std::optional<int> layer, std::optional<float> offset,
                                std::optional<float> transitionTime) {
            // Each absent value is filled by itself, and the two times differ: the offset falls
            // back to kDefaultTime, the transition time to 0. CrossFade(hash, 0.2) becomes
            // CrossFade(hash, 0.2, -1, kDefaultTime, 0). The duration has no default.
            r->get()->CrossFade(hash, duration, layer.value_or(-1), TimeOr(offset), transitionTime.value_or(0));
        })
        .Method("Update", [](AnimatorRef* r, float dt) { r->get()->Update(dt); })
        .Method("GetLayerName", [](AnimatorRef* r, int layer) { return r->get()->GetLayerName(layer); })
        .Method("IsInTransition", [](AnimatorRef* r, int layer) { return r->get()->IsInTransition(layer); })
        .Method("GetCurrentAnimatorStateInfo",
                [](AnimatorRef* r, int layer) { return std::make_unique<engine::AnimatorStateInfo>(r->get()->GetCurrentAnimatorStateInfo(layer)); })
        .Method("GetNextAnimatorStateInfo",
                [](AnimatorRef* r, int layer) { return std::make_unique<engine::AnimatorStateInfo>(r->get()->GetNextAnimatorStateInfo(layer)); })
        .Method("SetFloat", [](AnimatorRef* r, int hash, float v) { r->get()->SetFloat(hash, v); })
        .Method("SetInteger", [](AnimatorRef* r, int hash, int v) { r->get()->SetInteger(hash, v); })
        .Method("SetBool", [](AnimatorRef* r, int hash, bool v) { r->get()->SetBool(hash, v); })
        .Method("SetTrigger", [](AnimatorRef* r, int hash) { r->get()->SetTrigger(hash); })
        .Method("ResetTrigger", [](AnimatorRef* r, int hash) { r->get()->ResetTrigger(hash); })
        .Method("GetFloat", [](AnimatorRef* r, int hash) { return r->get()->GetFloat(hash); })
        .Method("GetInteger", [](AnimatorRef* r, int hash) { return r->get()->GetInteger(hash); })
        .Method("GetBool", [](AnimatorRef* r, int hash) { return r->get()->GetBool(hash); });
    // Separate from the class binding above: this enters the component type under the short name
    // that FoundAnimator looks up.
    engine::LuaComponentTypes::Add<Animator>("Animator");
}

// Binds two classes nested in AnimatCtrl. Their lambdas receive the native objects directly, not
// through a weak component wrapper, so there is no Alive line here.
void RegisterTables() {
    using Key = AnimatCtrl::AnimCallKey;
    auto& registry = engine::LuaRegistry::Instance();
    // A key is made from the frame first and the clip name second. Equals compares with the native
    // operator and answers false for a missing key instead of dereferencing null.
    registry.Class<Key>("Qolibs.AnimatCtrl.AnimCallKey")
        .Constructor<int, std::string>()
        .Property("frameKey", [](Key* k) { return k->frameKey; }, [](Key* k, int v) { k->frameKey = v; })
        .Property("clipName", [](Key* k) { return k->clipName; }, [](Key* k, std::string v) { k->clipName = std::move(v); })
        .Method("Equals", [](Key* k, Key* other) { return other && *k == *other; });
    using Dict = AnimatCtrl::DictionaryKIntVHashClip;
    // Scripts can make a dictionary, count it and test for a key, but this binding gives them no
    // way to read or add a clip.
    registry.Class<Dict>("Qolibs.AnimatCtrl.DictionaryKIntVHashClip")
        .Constructor<>()
        .Property("Count", [](Dict* d) { return static_cast<int>(d->m_srcDict.Count()); })
        .Method("ContainsKey", [](Dict* d, int key) { return d->m_srcDict.ContainsKey(key); });
}

// Binds the animator control and then the small ModelAnimatAttr component. Most lambdas only
// forward; the others fill in absent trailing arguments or turn Lua asset wrappers into typed
// pointers. Callbacks arrive by value and are moved on to the control.
void RegisterAnimatCtrl() {
    // ResLoader is static, so setting it changes the loader for every control. Assigning nil
    // installs OnlyPCLoader instead of null. The getter casts to ResMgr and gives null for a
    // loader of another class, so a nil read does not prove that no loader is set. The cast to
    // IALoader in the setter gives both branches of the choice a common type.
    auto builder = engine::LuaRegistry::Instance().Class<CtrlRef>("Qolibs.AnimatCtrl");
    builder.Alive(&AliveRef<AnimatCtrl>)
        .StaticProperty(
            "ResLoader", [] { return dynamic_cast<ResMgr*>(AnimatCtrl::ResLoader); },
            [](ResMgr* loader) { AnimatCtrl::ResLoader = loader ? static_cast<IALoader*>(loader) : OnlyPCLoader::Ins(); })
        .Property("enabled", [](CtrlRef* r) { return r->get()->enabled(); }, [](CtrlRef* r, bool on) { r->get()->SetEnabled(on); })
        .Property("mAnimator", [](CtrlRef* r) { return FoundAnimator(r->get()->mAnimator.get()); })
        .Property("m_animatorController", [](CtrlRef* r) { return AssetOf(r->get()->m_animatorController); },
                  [](CtrlRef* r, engine::LuaAsset* asset) {
                      // The cast is checked at run time: an asset of another kind becomes null and
                      // clears the field, just as nil does.
                      r->get()->m_animatorController =
                          asset ? std::dynamic_pointer_cast<engine::RuntimeAnimatorController>(asset->get()) : nullptr;
                  })
        .Property("m_bindData", [](CtrlRef* r) { return AssetOf(r->get()->m_bindData); },
                  [](CtrlRef* r, engine::LuaAsset* asset) {
                      // Same cast rule as the controller above. This only stores the data;
                      // SetupWithData is a call of its own.
                      r->get()->m_bindData = asset ? std::dynamic_pointer_cast<AnimatBindData>(asset->get()) : nullptr;
                  })
        .Method("SetupWithData", [](CtrlRef* r) { r->get()->SetupWithData(); })
        .Method("SetupWithData", [](CtrlRef* r, engine::LuaAsset* data) {
            // The form with an argument always passes a pointer on, null for nil or for an asset
            // that is not AnimatBindData. The form without one calls a different native signature,
            // so the two are not interchangeable.
            r->get()->SetupWithData(data ? std::dynamic_pointer_cast<AnimatBindData>(data->get()) : nullptr);
        })
        .Method("SetDynamicClipRootPath", [](CtrlRef* r, std::string path) { r->get()->SetDynamicClipRootPath(path); })
        .Method("SetDynamicClipName01", [](CtrlRef* r, std::string name) { r->get()->SetDynamicClipName01(name); })
        .Method("SetDynamicClipName", [](CtrlRef* r, std::string stateName, int stateHash, std::string aniName, std::string path) {
            // Three of the four arguments are strings, so swapping the state name, animation name
            // or path is not caught by type.
            r->get()->SetDynamicClipName(stateName, stateHash, aniName, path);
        })
        .Method("SetTriggerHashToState", [](CtrlRef* r, int hash, int stateHash) { r->get()->SetTriggerHashToState(hash, stateHash); })
        .Method("ClearClipNameCfg", [](CtrlRef* r) { r->get()->ClearClipNameCfg(); })
        .Method("HaveDynamicClipCfg", [](CtrlRef* r) { return r->get()->HaveDynamicClipCfg(); })
        .Method("HaveClipWithHash", [](CtrlRef* r, int hash) { return r->get()->HaveClipWithHash(hash); })
        .Method("HaveClipWithTriggerHash", [](CtrlRef* r, int hash) { return r->get()->HaveClipWithTriggerHash(hash); })
        .Method("LoadClipWithHash", [](CtrlRef* r, int hash, BoolCall call) { return r->get()->LoadClipWithHash(hash, std::move(call)); })
        .Method("LoadClipWithAniName", [](CtrlRef* r, std::string name, BoolCall call) { r->get()->LoadClipWithAniName(name, std::move(call)); })
        .Method("LoadClipWithTriggerHash", [](CtrlRef* r, int hash, BoolCall call) { r->get()->LoadClipWithTriggerHash(hash, std::move(call)); })
        .Method("LoadClipOtherBind", [](CtrlRef* r, int hash, std::string name, BoolCall call) {
            // This call and LoadClipWithHash hand the native result back. The loads by animation
            // name and by trigger hash return nothing, so there a script has only its callback to
            // go by.
            return r->get()->LoadClipOtherBind(hash, name, std::move(call));
        })
        .Method("SetPreLoad", [](CtrlRef* r, std::string name) { r->get()->SetPreLoad(name); })
        .Method("PreLoadAllBindClip", [](CtrlRef* r) { r->get()->PreLoadAllBindClip(); })
        .Method("LoadAsynAniHash", [](CtrlRef* r, int hash, DoneCall call) { return r->get()->LoadAsynAniHash(hash, std::move(call)); })
        .Method("LoadAsynAniName", [](CtrlRef* r, std::string name, DoneCall call) { r->get()->LoadAsynAniName(name, std::move(call)); })
        .Method("LoadAsynAniHashArray", [](CtrlRef* r, std::vector<int> hashes, DoneCall call) {
            // The vector belongs to this lambda and is gone when it returns, so a load that ends
            // later cannot keep a reference to it. One callback is passed for the whole list.
            r->get()->LoadAsynAniHashArray(hashes, std::move(call));
        })
        .Method("LoadAsynAniNameArray", [](CtrlRef* r, std::vector<std::string> names, DoneCall call) {
            // The names have the same short life as the hashes above, and again share one
            // callback.
            r->get()->LoadAsynAniNameArray(names, std::move(call));
        })
        .Method("Play", [](CtrlRef* r, std::string name) { r->get()->Play(name); })
        .Method("PlayHash", [](CtrlRef* r, int hash, BoolCall call, std::optional<int> layer) {
            // The layer comes after the callback, so a script has to fill the callback's place
            // before it can name a layer.
            r->get()->PlayHash(hash, std::move(call), layer.value_or(0));
        })
        .Method("PlayFade", [](CtrlRef* r, std::string name, std::optional<float> fade, std::optional<int> layer) {
            // PlayFade("Run") becomes a fade of 0.1 on layer 0; an explicit fade of 0 is kept.
            r->get()->PlayFade(name, fade.value_or(0.1f), layer.value_or(0));
        })
        .Method("PlayFadeHash", [](CtrlRef* r, int hash, std::optional<float> fade, BoolCall call, std::optional<int> layer) {
            // The callback sits between fade and layer here, unlike in PlayFade:
            // PlayFadeHash(hash, 0.2, call, 1) matches PlayFade(name, 0.2, 1).
            r->get()->PlayFadeHash(hash, fade.value_or(0.1f), std::move(call), layer.value_or(0));
        })
        .Method("PlayTriggerCond", [](CtrlRef* r, int trigger, BoolCall call) { r->get()->PlayTriggerCond(trigger, std::move(call)); })
        .Method("Play_Layer2", [](CtrlRef* r, std::string name, std::optional<int> layer) { r->get()->Play_Layer2(name, layer.value_or(0)); })
        .Method("SetStateEvent", [](CtrlRef* r, AnimatCtrl::IntCall start, AnimatCtrl::IntCall end) {
            // Both callbacks have the same type, so only their order tells start from end.
            r->get()->SetStateEvent(std::move(start), std::move(end));
        })
        .Method("AddNeedCallHash", [](CtrlRef* r, int hash) { r->get()->AddNeedCallHash(hash); })
        .Method("_StateStart", [](CtrlRef* r, int hash) { r->get()->_StateStart(hash); })
        .Method("_StateEnd", [](CtrlRef* r, int hash) { r->get()->_StateEnd(hash); })
        .Method("AddFrameCallEvent", [](CtrlRef* r, std::string clip, TextCall action, std::optional<int> frame) {
            // The action comes before the optional frame, and an absent frame is passed as -1.
            r->get()->AddFrameCallEvent(clip, std::move(action), frame.value_or(-1));
        })
        .Method("SetFrameEventCall", [](CtrlRef* r, std::string key, int frame, TextCall action) {
            // The order is reversed compared with AddFrameCallEvent: the frame comes before the
            // action and has no default.
            r->get()->SetFrameEventCall(key, frame, std::move(action));
        })
        .Method("CallFrameEvent", [](CtrlRef* r, std::string text) { r->get()->CallFrameEvent(text); })
        .Method("GetTotalFrameCount", [](CtrlRef* r, std::string clip) { return r->get()->GetTotalFrameCount(clip); })
        .Method("GetAniLenght", [](CtrlRef* r, std::string clip, AnimatCtrl::FloatCall call) { r->get()->GetAniLenght(clip, std::move(call)); })
        .Method("GetAniCurFrame", [](CtrlRef* r, std::string clip, AnimatCtrl::FloatCall call) { r->get()->GetAniCurFrame(clip, std::move(call)); })
        .Method("GetSpeed", [](CtrlRef* r) { return r->get()->GetSpeed(); })
        .Method("SetSpeed", [](CtrlRef* r, float speed) { r->get()->SetSpeed(speed); })
        .Method("Pause", [](CtrlRef* r) { r->get()->Pause(); })
        .Method("Stop", [](CtrlRef* r) { r->get()->Stop(); })
        .Method("Resume", [](CtrlRef* r) { r->get()->Resume(); })
        .Method("IsPlaying", [](CtrlRef* r) { return r->get()->IsPlaying(); })
        .Method("IsPlayingShortNameHash", [](CtrlRef* r, int hash) { return r->get()->IsPlayingShortNameHash(hash); })
        .Method("GetCurDeltaTime", [](CtrlRef* r) { return r->get()->GetCurDeltaTime(); })
        .Method("SetIntCondtion", [](CtrlRef* r, int id, int value) { r->get()->SetIntCondtion(id, value); })
        .Method("SetBoolCondtion", [](CtrlRef* r, int id, bool value) { r->get()->SetBoolCondtion(id, value); })
        .Method("SetTriggerCondtion", [](CtrlRef* r, int id) { r->get()->SetTriggerCondtion(id); })
        .Method("ResetTriggers", [](CtrlRef* r, std::optional<int> id) { r->get()->ResetTriggers(id.value_or(0)); })
        .Method("GetAnimation", [](CtrlRef* r) { return FoundAnimator(r->get()->GetAnimation()); })
        .Method("LoadAnimatCtrlSameClip", [](CtrlRef* r, CtrlRef* other, std::optional<float> offset) {
            // A nil control is passed on as null instead of being dereferenced. The absent offset
            // is 0 here, not the kDefaultTime used by the animator's CrossFade.
            r->get()->LoadAnimatCtrlSameClip(other ? other->get() : nullptr, offset.value_or(0));
        })
        .Method("SetEnvironmentState", [](CtrlRef* r, int value) { r->get()->SetEnvironmentState(value); })
        .Method("CleanUp", [](CtrlRef* r) { r->get()->CleanUp(); });
    engine::LuaComponentTypes::Add<AnimatCtrl>("AnimatCtrl");

    // Both values are plain fields written straight into the component. No native setter runs, so
    // a change takes effect only when some code next reads the field.
    engine::LuaRegistry::Instance()
        .Class<AttrRef>("Qolibs.ModelAnimatAttr")
        .Alive(&AliveRef<ModelAnimatAttr>)
        .Property("m_jumpTime", [](AttrRef* r) { return r->get()->m_jumpTime; }, [](AttrRef* r, float v) { r->get()->m_jumpTime = v; })
        .Property("m_distFromTarget", [](AttrRef* r) { return r->get()->m_distFromTarget; },
                  [](AttrRef* r, float v) { r->get()->m_distFromTarget = v; });
    engine::LuaComponentTypes::Add<ModelAnimatAttr>("ModelAnimatAttr");
}

}  // namespace

// Hands the registration work to the registry as a callback instead of doing it in this body.
void RegisterAnimLua() {
    // Has to be a named object: a temporary would end with its own statement, before OnDemand is
    // called.
    const engine::LuaModuleScope scope("qo_scene");
    // The lambda captures nothing, so it needs no local of this function and may run after it has
    // returned.
    engine::LuaRegistry::Instance().OnDemand([] {
        // Assets cross as Engine.Asset; the nested tables go into the class table made first.
        engine::LuaAsset::Register();
        // FoundAnimator looks its type up when a script asks for it, so this entry must exist by
        // the first such read, not already when the control is bound.
        RegisterAnimator();
        RegisterAnimatCtrl();
        RegisterTables();
    });
}

}  // namespace Qolibs
