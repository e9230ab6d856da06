/*
 * Keeps a list of named clip states and moves the times of the enabled ones. Play and Stop only
 * set flags and times; the animation phase, where the constructor enrols the component, then calls
 * Animate, which advances the times and switches finished states off. Templates replace the whole
 * list through the field table.
 */
#include "engine/anim/Animation.h"

#include <algorithm>

#include "engine/anim/AnimationPhase.h"
#include "engine/scene/GameObject.h"
#include "engine/assets/FieldTable.h"
#include "engine/assets/TemplateAssets.h"

namespace engine {

Animation::Animation() { AnimationPhase::Add(this); }

// The phase holds a raw pointer, so without this removal it would step a destroyed object.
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

// The pointer leads into the vector: adding a state under a new name or calling SetClips can leave
// it dangling.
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
    // Its time is left alone, so playing a state that already runs does not restart it.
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
    // A Default state on a component set to Loop therefore loops even when its clip does not.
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
            // The state stays enabled at the clip's end, so isPlaying keeps answering true.
            case WrapMode::ClampForever:
                state.time = std::clamp(state.time, 0.0f, length);
                break;
            default:
                // Below 0 is the end for a negative speed. With length 1.5, a time of 1.4 and a
                // step of 0.2 give 1.6, so the state stops at 0; a state without a clip has length
                // 0 and stops at its first step.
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

std::vector<AnimationClipPtr> Animation::clips() const {
    std::vector<AnimationClipPtr> clips;
    clips.reserve(mStates.size());
    for (const AnimationState& state : mStates) clips.push_back(state.clip);
    return clips;
}

// The states are built anew, so their times, speeds and wrap modes are lost. Of two clips with the
// same name the later one takes the earlier one's place.
void Animation::SetClips(const std::vector<AnimationClipPtr>& clips) {
    mStates.clear();
    for (const AnimationClipPtr& clip : clips) {
        if (clip) AddClip(clip, clip->name());
    }
}

const FieldTable<Animation>& Animation::Fields() {
    static const auto table = FieldTable<Animation>()
                                  .Property("playAutomatically", &Animation::playAutomatically, &Animation::SetPlayAutomatically)
                                  .Property("wrapMode", &Animation::wrapMode, &Animation::SetWrapMode)
                                  .Property("clips", &Animation::clips, &Animation::SetClips);
    return table;
}

}  // namespace engine
