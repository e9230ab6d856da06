#include "engine/anim/Animation.h"

#include <algorithm>

#include "engine/anim/AnimationPhase.h"
#include "engine/assets/ComponentFactory.h"
#include "engine/assets/TemplateAssets.h"
#include "engine/scene/GameObject.h"

namespace engine {

Animation::Animation() { AnimationPhase::Add(this); }

Animation::~Animation() { AnimationPhase::Remove(this); }

void Animation::AddClip(AnimationClipPtr clip, const std::string& newName) {
    if (!IsAlive(clip)) return;
    if (AnimationState* state = GetState(newName)) {
        state->clip = std::move(clip);
        return;
    }
    AnimationState state;
    state.name = newName;
    state.clip = std::move(clip);
    mStates.push_back(std::move(state));
}

AnimationState* Animation::GetState(const std::string& name) {
    const auto at = std::find_if(mStates.begin(), mStates.end(), [&name](const AnimationState& s) { return s.name == name; });
    return at == mStates.end() ? nullptr : &*at;
}

bool Animation::Play(const std::string& name) {
    AnimationState* chosen = GetState(name);
    if (!chosen) return false;
    for (AnimationState& state : mStates) {
        if (&state == chosen) continue;
        state.enabled = false;
        state.time = 0;
    }
    chosen->enabled = true;
    return true;
}

void Animation::Stop() {
    for (AnimationState& state : mStates) {
        state.enabled = false;
        state.time = 0;
    }
}

bool Animation::isPlaying() const {
    return std::any_of(mStates.begin(), mStates.end(), [](const AnimationState& s) { return s.enabled; });
}

bool Animation::IsPlaying(const std::string& name) const {
    return std::any_of(mStates.begin(), mStates.end(), [&name](const AnimationState& s) { return s.enabled && s.name == name; });
}

WrapMode Animation::EffectiveWrap(const AnimationState& state) const {
    if (state.wrapMode != WrapMode::Default) return state.wrapMode;
    if (mWrapMode != WrapMode::Default) return mWrapMode;
    return IsAlive(state.clip) && state.clip->isLooping() ? WrapMode::Loop : WrapMode::Once;
}

void Animation::Animate(float deltaTime) {
    for (AnimationState& state : mStates) {
        if (!state.enabled) continue;
        state.time += deltaTime * state.speed;
        const float length = state.length();
        switch (EffectiveWrap(state)) {
            case WrapMode::Loop:
            case WrapMode::PingPong:
                break;
            case WrapMode::ClampForever:
                state.time = std::clamp(state.time, 0.0f, length);
                break;
            default:
                if (state.time >= length || state.time < 0) {
                    state.enabled = false;
                    state.time = 0;
                }
        }
    }
}

void Animation::Start() {
    if (mPlayAutomatically && !mStates.empty()) Play(mStates.front().name);
}

void Animation::RegisterTemplateType() {
    ComponentFactory::Instance().Register("Animation", [](GameObject& target, const nlohmann::json& fields) {
        auto* animation = target.AddComponent<Animation>();
        if (!animation) return;
        animation->SetPlayAutomatically(fields.value("playAutomatically", true));
        animation->SetWrapMode(static_cast<WrapMode>(fields.value("wrapMode", 0)));
        for (const auto& path : fields.value("clips", nlohmann::json::array())) {
            if (!path.is_string()) continue;
            auto clip = std::dynamic_pointer_cast<AnimationClip>(TemplateAssets::Resolve(path.get<std::string>()));
            if (clip) animation->AddClip(clip, clip->name());
        }
    });
}

}  // namespace engine
