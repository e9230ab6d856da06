#include "engine/tween/TweenManager.h"

#include <cassert>
#include <vector>

#include "engine/runtime/MainThread.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Weak.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenAnchor.h"

namespace engine {
namespace {
// How many tweens ahead of the one it advances the pass fetches memory.
constexpr std::size_t kLookAhead = 4;

struct State {
    std::vector<std::shared_ptr<Tween>> tweens;
    bool inPass = false;
    // A tween stopped being live since the list was last cleared.
    bool dropped = false;
    Weak<TweenAnchor> anchor;
};
State& state() {
    static State s;
    return s;
}

void EnsureAnchor() {
    if (state().anchor) return;
    GameObject* host = GameObject::Create("[Tweens]");
    Object::DontDestroyOnLoad(host);
    state().anchor = host->AddComponent<TweenAnchor>();
}
}  // namespace

bool TweenManager::Live(const Tween& tween) { return tween.IsActive() && tween.mManaged; }

void TweenManager::Dropped() { state().dropped = true; }

void TweenManager::Add(std::shared_ptr<Tween> tween) {
    assert(MainThread::IsMainThread());
    tween->mSelf = tween;
    state().tweens.push_back(std::move(tween));
    EnsureAnchor();
}

void TweenManager::Tick(float scaledDelta, float unscaledDelta) {
    assert(MainThread::IsMainThread());
    State& s = state();
    if (s.inPass) return;
    s.inPass = true;
    // The list only grows during the pass, so each entry stays where it is and alive; entries
    // added by callbacks lie beyond `count`.
    const std::size_t count = s.tweens.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Each tween lies on the heap by itself: asking for a later one's state now hides the wait
        // for its memory behind the work on this one.
        if (i + kLookAhead < count) {
            // The base's state and the first line of a kind's own.
            const char* ahead = reinterpret_cast<const char*>(s.tweens[i + kLookAhead].get());
            __builtin_prefetch(ahead);
            __builtin_prefetch(ahead + 64);
            __builtin_prefetch(ahead + 128);
        }
        Tween& tween = *s.tweens[i];
        if (!Live(tween)) continue;
        if (!tween.TargetAlive()) {
            tween.Kill();
            continue;
        }
        if (tween.IsPlaying()) tween.Advance((tween.isUnscaled() ? unscaledDelta : scaledDelta) * tween.timeScale());
    }
    s.inPass = false;
    if (!s.dropped) return;
    s.dropped = false;
    std::erase_if(s.tweens, [](const auto& tween) { return !Live(*tween); });
}

int TweenManager::Kill(const Object* target, bool complete) {
    assert(MainThread::IsMainThread());
    if (target == nullptr) return 0;
    int killed = 0;
    // Tweens that kill callbacks make stay: the walk covers the list as it was.
    const std::size_t count = state().tweens.size();
    for (std::size_t i = 0; i < count; ++i) {
        const std::shared_ptr<Tween> tween = state().tweens[i];
        if (!Live(*tween) || tween->target() != target) continue;
        tween->Kill(complete);
        ++killed;
    }
    return killed;
}

void TweenManager::KillAll() {
    assert(MainThread::IsMainThread());
    const std::size_t count = state().tweens.size();
    for (std::size_t i = 0; i < count; ++i) {
        const std::shared_ptr<Tween> tween = state().tweens[i];
        if (Live(*tween)) tween->Kill();
    }
    if (!state().inPass) std::erase_if(state().tweens, [](const auto& tween) { return !Live(*tween); });
}

int TweenManager::ActiveCount() {
    int count = 0;
    for (const auto& tween : state().tweens) count += Live(*tween) ? 1 : 0;
    return count;
}

}  // namespace engine
