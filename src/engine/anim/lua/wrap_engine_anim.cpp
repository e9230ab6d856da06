// The legacy clip player, its states and the playable director for the scripts. A state is
// held by its player and name, so it reads as dead once the player is gone.
#include <memory>
#include <string>

#include "engine/anim/Animation.h"
#include "engine/anim/PlayableDirector.h"
#include "engine/lua/LuaAsset.h"
#include "engine/lua/LuaComponentTypes.h"
#include "engine/lua/LuaGameObject.h"
#include "engine/lua/LuaRegistry.h"
#include "engine/lua/wrap_engine.h"

namespace engine {
namespace {

// Keeps no AnimationState pointer between script calls: each access looks the name up again, so a
// change to the player's states cannot leave a stale pointer behind. If the player later has a
// different state under that name, the same handle refers to it.
class LuaAnimationState {
public:
    LuaAnimationState(Animation* owner, std::string name) : mOwner(owner), mName(std::move(name)) {}
    // Null in two cases: the player is gone, or it has no state of that name now.
    AnimationState* get() const { return mOwner ? mOwner->GetState(mName) : nullptr; }

private:
    Weak<Animation> mOwner;
    std::string mName;
};

// The state must be one of this animation's own, because only its name is kept and later lookups
// go through that player. A null state gives a null handle.
std::unique_ptr<LuaAnimationState> StateOf(Animation* animation, const AnimationState* state) {
    return state ? std::make_unique<LuaAnimationState>(animation, state->name) : nullptr;
}

// An asset of another kind also gives nullptr, because the cast fails, so AddClip below can be
// handed a null clip.
AnimationClipPtr ClipOf(const LuaAsset* asset) {
    return asset ? std::dynamic_pointer_cast<AnimationClip>(asset->get()) : nullptr;
}

// A missing clip becomes a null handle, not a wrapper around nothing.
std::unique_ptr<LuaAsset> AssetOf(const AnimationClipPtr& clip) { return clip ? std::make_unique<LuaAsset>(clip) : nullptr; }

void RegisterState(LuaRegistry& registry) {
    using S = LuaAnimationState;
    // The accessors dereference s->get() without a check and so depend on Alive having been tested
    // first. Setters write straight into the player's own state, so a new time or speed is seen by
    // every handle with that name.
    registry.Class<S>("Engine.AnimationState")
        .Alive([](const S* s) { return s->get() != nullptr; })
        .Property("name", [](S* s) { return s->get()->name; })
        .Property("clip", [](S* s) { return AssetOf(s->get()->clip); })
        .Property("length", [](S* s) { return s->get()->length(); })
        .Property(
            "time", [](S* s) { return s->get()->time; }, [](S* s, float t) { s->get()->time = t; })
        .Property(
            "speed", [](S* s) { return s->get()->speed; }, [](S* s, float v) { s->get()->speed = v; })
        .Property(
            "wrapMode", [](S* s) { return s->get()->wrapMode; }, [](S* s, WrapMode m) { s->get()->wrapMode = m; })
        .Property(
            "enabled", [](S* s) { return s->get()->enabled; }, [](S* s, bool on) { s->get()->enabled = on; });
}

// As with the states, the accessors use r->get() unchecked and rely on Alive. States are handed
// out through StateOf, so scripts hold a name-based handle and not a pointer into the player.
void RegisterAnimation(LuaRegistry& registry) {
    using R = LuaComponentRef<Animation>;
    registry.Class<R>("Engine.Animation")
        .Alive([](const R* r) { return r->IsAlive(); })
        .Property("gameObject", [](R* r) { return std::make_unique<LuaGameObject>(r->get()->gameObject()); })
        .Property(
            "enabled", [](R* r) { return r->get()->enabled(); }, [](R* r, bool on) { r->get()->SetEnabled(on); })
        .Property(
            "playAutomatically", [](R* r) { return r->get()->playAutomatically(); },
            [](R* r, bool on) { r->get()->SetPlayAutomatically(on); })
        .Property(
            "wrapMode", [](R* r) { return r->get()->wrapMode(); }, [](R* r, WrapMode m) { r->get()->SetWrapMode(m); })
        .Property("isPlaying", [](R* r) { return r->get()->isPlaying(); })
        .Method("AddClip", [](R* r, LuaAsset* clip, std::string newName) { r->get()->AddClip(ClipOf(clip), newName); })
        .Method("GetClipCount", [](R* r) { return r->get()->GetClipCount(); })
        // By name, or by index in the order the clips were added (from 0); nil when there is none.
        .Method("GetState", [](R* r, std::string name) { return StateOf(r->get(), r->get()->GetState(name)); })
        .Method("GetStateAt",
                [](R* r, int index) {
                    // Taken by reference, so no list is copied for a single lookup.
                    const auto& states = r->get()->states();
                    // The sign is tested before the cast to an unsigned index, where -1 would turn
                    // into a huge number. With three states, 0 to 2 find one, while -1 and 3 give
                    // a null state.
                    const bool inside = index >= 0 && index < static_cast<int>(states.size());
                    return StateOf(r->get(), inside ? &states[static_cast<std::size_t>(index)] : nullptr);
                })
        .Method("Play", [](R* r, std::string name) { return r->get()->Play(name); })
        .Method("Stop", [](R* r) { r->get()->Stop(); })
        .Method("IsPlaying", [](R* r, std::string name) { return r->get()->IsPlaying(name); });
    // The component is added under its bare name, while the script class above carries the
    // "Engine." prefix.
    LuaComponentTypes::Add<Animation>("Animation");

    using D = LuaComponentRef<PlayableDirector>;
    // Scripts can reach only the object the director sits on, since the component has no fields or
    // playback of its own.
    registry.Class<D>("Engine.PlayableDirector")
        .Alive([](const D* d) { return d->IsAlive(); })
        .Property("gameObject", [](D* d) { return std::make_unique<LuaGameObject>(d->get()->gameObject()); });
    LuaComponentTypes::Add<PlayableDirector>("PlayableDirector");
}

}  // namespace

// Hands the registry a callback instead of registering the classes directly. The module scope
// lasts until this function returns, so it covers the OnDemand call.
void RegisterEngineAnimLua() {
    const engine::LuaModuleScope scope("qo_engine");
    // The callback captures nothing and fetches the registry itself, so it does not depend on
    // locals of this function.
    engine::LuaRegistry::Instance().OnDemand([] {
        // LuaAsset is what the "clip" property returns and AddClip accepts in the classes
        // registered below.
        LuaAsset::Register();
        auto& registry = LuaRegistry::Instance();
        // Registered ahead of the two classes whose wrapMode properties exchange it. The numbers
        // are not consecutive, as PingPong is 4 and ClampForever 8, so a script cannot step
        // through the modes by adding one.
        registry.Enum<WrapMode>("Engine.WrapMode",
                                {{"Default", 0}, {"Once", 1}, {"Loop", 2}, {"PingPong", 4}, {"ClampForever", 8}});
        RegisterState(registry);
        RegisterAnimation(registry);
    });
}

}  // namespace engine
