/*
 * Exposes AudioSource components to Lua as a class whose properties and methods forward to the
 * component behind a LuaComponentRef. Clips cross the border as LuaAsset wrappers, unwrapped by
 * ClipOf on the way in and wrapped by AssetOf on the way out. The bindings are made inside a
 * callback handed to the registry, not directly by the registering function.
 */
#include <memory>
#include <optional>

#include "engine/audio/AudioSource.h"
#include "engine/lua/LuaAsset.h"
#include "engine/lua/LuaComponentTypes.h"
#include "engine/lua/LuaGameObject.h"
#include "engine/lua/LuaRegistry.h"
#include "engine/lua/wrap_engine.h"

namespace engine {
namespace {

// Scripts hold clips as assets (what the resource cache hands them); anything else is no clip.
std::shared_ptr<AudioClip> ClipOf(const LuaAsset* asset) {
    // The cast shares ownership with the asset. A null wrapper and an asset of another type both
    // give null, which SetClip and PlayOneShot then receive.
    return asset ? std::dynamic_pointer_cast<AudioClip>(asset->get()) : nullptr;
}

// Each read of a clip makes a new wrapper, so two reads give two wrappers around one shared
// AudioClip.
std::unique_ptr<LuaAsset> AssetOf(const std::shared_ptr<AudioClip>& clip) {
    return clip ? std::make_unique<LuaAsset>(clip) : nullptr;
}

}  // namespace

void RegisterEngineAudioLua() {
    const engine::LuaModuleScope scope("qo_engine");
    engine::LuaRegistry::Instance().OnDemand([] {
        LuaAsset::Register();
        using R = LuaComponentRef<AudioSource>;
        // Alive hands the registry the liveness test; the accessors below dereference r->get() at
        // once and so need a component that still exists.
        LuaRegistry::Instance()
            .Class<R>("Engine.AudioSource")
            .Alive([](const R* r) { return r->IsAlive(); })
            .Property("gameObject", [](R* r) { return std::make_unique<LuaGameObject>(r->get()->gameObject()); })
            .Property(
                "enabled", [](R* r) { return r->get()->enabled(); }, [](R* r, bool on) { r->get()->SetEnabled(on); })
            .Property(
                "clip", [](R* r) { return AssetOf(r->get()->clip()); },
                [](R* r, LuaAsset* clip) { r->get()->SetClip(ClipOf(clip)); })
            .Property(
                "loop", [](R* r) { return r->get()->loop(); }, [](R* r, bool loop) { r->get()->SetLoop(loop); })
            .Property(
                "volume", [](R* r) { return r->get()->volume(); }, [](R* r, float v) { r->get()->SetVolume(v); })
            .Property(
                "time", [](R* r) { return r->get()->time(); }, [](R* r, float t) { r->get()->SetTime(t); })
            .Property("isPlaying", [](R* r) { return r->get()->isPlaying(); })
            .Method("Play", [](R* r) { r->get()->Play(); })
            .Method("PlayOneShot",
                    [](R* r, LuaAsset* clip, std::optional<float> volumeScale) {
                        // A script that leaves out volumeScale gets 1.0.
                        r->get()->PlayOneShot(ClipOf(clip), volumeScale.value_or(1.0f));
                    })
            .Method("Stop", [](R* r) { r->get()->Stop(); })
            .Method("Pause", [](R* r) { r->get()->Pause(); })
            .Method("UnPause", [](R* r) { r->get()->UnPause(); });
        LuaComponentTypes::Add<AudioSource>("AudioSource");
    });
}

}  // namespace engine
