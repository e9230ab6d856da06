// The audio manager, its channels, finish timers and the mixer switch as the scripts reach them:
// components are held weakly, a channel through its manager, a timer by a shared reference.
#include "scene/lua/wrap_audio.h"

#include <memory>
#include <optional>
#include <vector>

#include "engine/lua/LuaComponentRef.h"
#include "engine/lua/LuaComponentTypes.h"
#include "engine/lua/LuaCopyArg.h"
#include "engine/lua/LuaGameObject.h"
#include "engine/lua/LuaRegistry.h"
#include "engine/lua/wrap_engine.h"
#include "scene/audio/AudioManager.h"
#include "scene/audio/AudioMixerMono.h"

namespace Qolibs {
namespace {

using engine::LuaFoundComponent;
template <class T>
using Ref = engine::LuaComponentRef<T>;
using M = AudioManager;
using FinishCall = AudioChannel::FinishCall;

// Unwraps a component argument for the native calls below. A null ref, which is how a missing
// argument arrives, gives null instead of being dereferenced, so the native member receives a
// plain null pointer and has to accept it.
template <class T>
T* Of(Ref<T>* ref) {
    return ref ? ref->get() : nullptr;
}

// Pairs a component with its script class, looked up by short type name when the value is read.
// The name must therefore match one put in the type table, such as the "AudioManager" and
// "AudioMixerMono" entries added at the end of their register functions. A null component is
// passed on with its type and is not filtered here.
template <class T>
LuaFoundComponent Found(T* component, const char* type) {
    return {engine::LuaComponentTypes::Find(type), component};
}

// A channel reached through its manager: dead once the manager is gone.
struct ChannelRef {
    // The channel is a plain member inside the manager object, so its address is good only as long
    // as the manager lives. That is why the weak manager and a member pointer are stored here and
    // no AudioChannel pointer is.
    engine::Weak<M> mgr;
    AudioChannel M::*member;
    // Works the address out again on each call and tests the manager first. Keep no result of this
    // across a call that could destroy the manager.
    AudioChannel* get() const { return mgr ? &(mgr.get()->*member) : nullptr; }
};

// Shares ownership of one timer record. The record outlives its removal from the manager's list
// while a script still holds it, so this class needs no Alive test, unlike the channel and the
// components.
struct FinishInfoRef {
    std::shared_ptr<M::AudioFinishInfo> info;
};

// Builds a new small reference on each read. Reading mBgmChannel twice gives two script values,
// but both resolve to the same channel, so a volume set through one is seen through the other.
engine::LuaCopyArg<ChannelRef> Channel(M* mgr, AudioChannel M::*member) { return {ChannelRef{mgr, member}}; }

// The accessors dereference c->get() without a null test of their own. They rely on the Alive
// predicate to report a channel whose manager is gone, so a new accessor needs the same
// precondition. Source and mMgr have no setter and are read-only for scripts.
void RegisterChannel() {
    using C = ChannelRef;
    engine::LuaRegistry::Instance()
        .Class<C>("Qolibs.AudioChannel")
        .Alive([](const C* c) { return c->get() != nullptr; })
        .Property(
            "Path", [](C* c) { return c->get()->Path; }, [](C* c, std::string path) { c->get()->Path = std::move(path); })
        .Property(
            "Enable", [](C* c) { return c->get()->Enable; }, [](C* c, bool on) { c->get()->Enable = on; })
        .Property("Source", [](C* c) { return Found(c->get()->Source.get(), "AudioSource"); })
        .Property(
            "mVolume", [](C* c) { return c->get()->mVolume; }, [](C* c, float v) { c->get()->mVolume = v; })
        .Property("mMgr", [](C* c) { return Found(c->get()->mMgr, "AudioManager"); })
        .Property(
            "Volume", [](C* c) { return c->get()->Volume(); }, [](C* c, float v) { c->get()->SetVolume(v); })
        .Method("Play", [](C* c, std::string path, FinishCall call) { c->get()->Play(path, std::move(call)); })
        .Method("PlayPCM", [](C* c, std::string path, FinishCall call, std::optional<int> frequency) {
            // A nil frequency becomes 8000, while 16000 is passed on as given. The rate is a
            // number here and comes after the callback; the manager's own PlayPcm takes it as
            // text, before the callback.
            c->get()->PlayPCM(path, std::move(call), frequency.value_or(8000));
        })
        .Method("PlayMusic", [](C* c, std::string path) { c->get()->PlayMusic(path); })
        .Method("Stop", [](C* c) { c->get()->Stop(); })
        .Method("Pause", [](C* c) { c->get()->Pause(); })
        .Method("UnPause", [](C* c) { c->get()->UnPause(); })
        .Method("Open", [](C* c) { c->get()->Open(); })
        .Method("Close", [](C* c) { c->get()->Close(); });
}

// Setters write straight into the shared record, so a changed Time or Path is seen by every holder
// of that timer. FinishCall is asymmetric: it is assigned as a function but reads back only as
// true or false, telling whether one is set.
void RegisterFinishInfo() {
    using F = FinishInfoRef;
    engine::LuaRegistry::Instance()
        .Class<F>("Qolibs.AudioManager.AudioFinishInfo")
        .Property(
            "Path", [](F* f) { return f->info->Path; }, [](F* f, std::string path) { f->info->Path = std::move(path); })
        .Property(
            "Time", [](F* f) { return f->info->Time; }, [](F* f, float seconds) { f->info->Time = seconds; })
        .Property(
            "FinishCall", [](F* f) { return f->info->FinishCall != nullptr; },
            [](F* f, FinishCall call) { f->info->FinishCall = std::move(call); })
        .Property(
            "IsNeedUnLoad", [](F* f) { return f->info->IsNeedUnLoad; },
            [](F* f, bool unload) { f->info->IsNeedUnLoad = unload; });
}

// Mixer reads as the mixer's name, or as empty text when none is set, and cannot be assigned. IsOn
// and LastIsOn are written as bare fields, so setting one does not touch the other.
void RegisterMixerMono() {
    using R = Ref<AudioMixerMono>;
    engine::LuaRegistry::Instance()
        .Class<R>("Qolibs.AudioMixerMono")
        .Alive([](const R* r) { return r->IsAlive(); })
        .Property("gameObject", [](R* r) { return std::make_unique<engine::LuaGameObject>(r->get()->gameObject()); })
        .Property(
            "IsOn", [](R* r) { return r->get()->IsOn; }, [](R* r, bool on) { r->get()->IsOn = on; })
        .Property(
            "LastIsOn", [](R* r) { return r->get()->LastIsOn; }, [](R* r, bool on) { r->get()->LastIsOn = on; })
        .Property("Mixer", [](R* r) { return r->get()->Mixer ? r->get()->Mixer->name() : std::string(); })
        .Property("SnapshotLst",
                  [](R* r) -> std::optional<std::vector<std::string>> {
                      const auto& list = r->get()->SnapshotLst;
                      // A list that was never set reads as nil, which a script can tell from a
                      // list that is set but has no entries.
                      if (!list) return std::nullopt;
                      std::vector<std::string> names;
                      // A null snapshot still adds an empty name, so the names keep the positions
                      // of the native list: a set, a null and a set entry give three names with
                      // the middle one empty.
                      for (const auto& snapshot : *list) names.push_back(snapshot ? snapshot->name() : std::string());
                      return names;
                  })
        .Method("ChangeSnapshot", [](R* r, int index) { r->get()->ChangeSnapshot(index); });
    // Makes the short name known, so that Found can resolve it when a script reads the manager's
    // mMixerMono.
    engine::LuaComponentTypes::Add<AudioMixerMono>("AudioMixerMono");
}

// Instance and mInstance are two names for the same lookup, made afresh on each read, so both
// follow a later SetupInstance. FadeTime is static and is shared by all managers. The four volume
// pairs go through the manager's get and set members, not through the channels exposed here.
void RegisterManager() {
    using R = Ref<M>;
    engine::LuaRegistry::Instance()
        .Class<R>("Qolibs.AudioManager")
        .Alive([](const R* r) { return r->IsAlive(); })
        .StaticProperty("Instance", [] { return Found(M::Instance(), "AudioManager"); })
        .StaticProperty("mInstance", [] { return Found(M::Instance(), "AudioManager"); })
        .StaticFunction("SetupInstance", [](R* ins) { M::SetupInstance(Of(ins)); })
        .StaticProperty(
            "FadeTime", [] { return M::FadeTime; }, [](float seconds) { M::FadeTime = seconds; })
        .Property("gameObject", [](R* r) { return std::make_unique<engine::LuaGameObject>(r->get()->gameObject()); })
        .Property("mBgmChannel", [](R* r) { return Channel(r->get(), &M::mBgmChannel); })
        .Property("mPcmChannel", [](R* r) { return Channel(r->get(), &M::mPcmChannel); })
        .Property("mEffectChannel", [](R* r) { return Channel(r->get(), &M::mEffectChannel); })
        .Property("mCvChannel", [](R* r) { return Channel(r->get(), &M::mCvChannel); })
        .Property("mReleaseEffectList",
                  [](R* r) -> std::optional<std::vector<engine::LuaCopyArg<FinishInfoRef>>> {
                      const auto& list = r->get()->mReleaseEffectList;
                      if (!list) return std::nullopt;
                      std::vector<engine::LuaCopyArg<FinishInfoRef>> timers;
                      // Copies the shared pointer, not the record. The script's table is a
                      // snapshot, so adding or removing entries in it leaves the manager's list
                      // alone, but editing a timer's fields changes the real timer.
                      for (const auto& timer : *list) timers.push_back({FinishInfoRef{timer}});
                      return timers;
                  })
        .Property("mMusicFadeOutList",
                  [](R* r) -> std::optional<std::vector<LuaFoundComponent>> {
                      const auto& list = r->get()->mMusicFadeOutList;
                      if (!list) return std::nullopt;
                      std::vector<LuaFoundComponent> sources;
                      // Entries are not filtered: a source that resolves to null is still pushed,
                      // so this vector has as many entries as the native list.
                      for (const auto& source : *list) sources.push_back(Found(source.get(), "AudioSource"));
                      return sources;
                  })
        .Property("mMixerMono", [](R* r) { return Found(r->get()->mMixerMono.get(), "AudioMixerMono"); })
        .Method("PlayMusic", [](R* r, std::string path) { r->get()->PlayMusic(path); })
        .Method("StopMusic", [](R* r) { r->get()->StopMusic(); })
        .Method("PauseMusic", [](R* r) { r->get()->PauseMusic(); })
        .Method("UnPauseMusic", [](R* r) { r->get()->UnPauseMusic(); })
        .Method("PlayEffect", [](R* r, std::string path, FinishCall call) { r->get()->PlayEffect(path, std::move(call)); })
        .Method("PlayCv", [](R* r, std::string path, FinishCall call) { r->get()->PlayCv(path, std::move(call)); })
        .Method("StopEffect", [](R* r) { r->get()->StopEffect(); })
        .Method("StopCv", [](R* r) { r->get()->StopCv(); })
        .Method("StopPcm", [](R* r) { r->get()->StopPcm(); })
        .Method("PlayPcm",
                [](R* r, std::string path, std::optional<std::string> frequency, FinishCall call) {
                    // The default is the text "8000", because this member takes the frequency as a
                    // string. The callback is last in the script call as well as in the native
                    // one.
                    r->get()->PlayPcm(path, frequency.value_or("8000"), std::move(call));
                })
        .Method("FadeIn", [](R* r, Ref<engine::AudioSource>* source) { r->get()->FadeIn(Of(source)); })
        .Method("FadeOutAndRemove", [](R* r, Ref<engine::AudioSource>* source) { r->get()->FadeOutAndRemove(Of(source)); })
        .Method("ClearAll", [](R* r) { r->get()->ClearAll(); })
        .Method("SetMixerMono", [](R* r, Ref<AudioMixerMono>* mixer) { r->get()->SetMixerMono(Of(mixer)); })
        .Method("ChangeMixerSnapshot", [](R* r, int index) { r->get()->ChangeMixerSnapshot(index); })
        .Property(
            "MusicVolume", [](R* r) { return r->get()->MusicVolume(); }, [](R* r, float v) { r->get()->SetMusicVolume(v); })
        .Property(
            "EffcetVolume", [](R* r) { return r->get()->EffcetVolume(); },
            [](R* r, float v) { r->get()->SetEffcetVolume(v); })
        .Property(
            "CvVolume", [](R* r) { return r->get()->CvVolume(); }, [](R* r, float v) { r->get()->SetCvVolume(v); })
        .Property(
            "PcmVolume", [](R* r) { return r->get()->PcmVolume(); }, [](R* r, float v) { r->get()->SetPcmVolume(v); });
    engine::LuaComponentTypes::Add<M>("AudioManager");
}

}  // namespace

void RegisterAudioLua() {
    // Must stand before the OnDemand call, which is made while this scope object is still alive;
    // the object goes away when the function returns.
    const engine::LuaModuleScope scope("qo_scene");
    // The callback captures nothing, so it stays valid if it is run after this function has
    // returned.
    engine::LuaRegistry::Instance().OnDemand([] {
        // AudioSource is not added to the type table by the functions below, yet the channel's
        // Source, the fade-out list and the two fade methods all use it, so the engine's audio
        // classes are brought in here first.
        engine::RegisterEngineAudioLua();
        RegisterChannel();
        RegisterFinishInfo();
        RegisterMixerMono();
        RegisterManager();
    });
}

}  // namespace Qolibs
