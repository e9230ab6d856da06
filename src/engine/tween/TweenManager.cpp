#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Weak.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenDriver.h"

namespace engine {
namespace {
struct State {
    std::vector<std::shared_ptr<Tween>> tweens;
    Weak<TweenDriver> driver;
};
State& state() {
    static State s;
    return s;
}

void EnsureDriver() {
    if (state().driver) return;
    GameObject* host = GameObject::Create("[TweenDriver]");
    Object::DontDestroyOnLoad(host);
    state().driver = host->AddComponent<TweenDriver>();
}
}  // namespace

void TweenManager::Add(std::shared_ptr<Tween> tween) {
    state().tweens.push_back(std::move(tween));
    EnsureDriver();
}

void TweenManager::Remove(const Tween* tween) {
    std::erase_if(state().tweens, [tween](const auto& entry) { return entry.get() == tween; });
}

void TweenManager::Tick(float scaledDelta, float unscaledDelta) {
    // A callback may add, remove or kill tweens: this pass works on the list as it was.
    const std::vector<std::shared_ptr<Tween>> snapshot = state().tweens;
    for (const auto& tween : snapshot) {
        if (tween->IsActive() && !tween->TargetAlive()) tween->Kill();
        if (tween->IsPlaying()) tween->Advance(tween->isUnscaled() ? unscaledDelta : scaledDelta);
    }
    std::erase_if(state().tweens, [](const auto& tween) { return !tween->IsActive(); });
}

void TweenManager::KillAll() {
    std::vector<std::shared_ptr<Tween>> tweens;
    tweens.swap(state().tweens);
    for (const auto& tween : tweens) tween->Kill();
}

int TweenManager::ActiveCount() { return static_cast<int>(state().tweens.size()); }

}  // namespace engine
