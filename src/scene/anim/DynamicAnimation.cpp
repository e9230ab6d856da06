/*
 * Plays legacy clips under their asset path as the state name. A request first looks for a state
 * of that name on the component, then for a kept clip, and last loads through the resource cache.
 * The clip map and the expiry map share the path as key: a fetch fills both, and the periodic
 * sweep in Tick empties both.
 */
#include "scene/anim/DynamicAnimation.h"

#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "resources/cache/ResMgr.h"

namespace Qolibs {
namespace {

float GameTime() { return static_cast<float>(engine::Time::time()); }

float LengthOf(const engine::AnimationClipPtr& clip) { return clip ? clip->length() : 0.0f; }

bool Live(const engine::Object* object) { return object != nullptr && !object->IsDestroyed(); }

}  // namespace

engine::AnimationClipPtr DynamicAnimation::Fetch(const std::string& path) {
    engine::AnimationClipPtr clip;
    // A kept clip that has since been destroyed counts as missing, so it is loaded again and its
    // entry overwritten.
    if (const auto kept = mClipDict.find(path); kept != mClipDict.end() && engine::IsAlive(kept->second)) {
        clip = kept->second;
    } else {
        clip = ResMgr::Ins()->Load<engine::AnimationClip>(path);
        if (!clip) return nullptr;
        mClipDict[path] = clip;
    }
    // A clip of 2 s fetched at game time 100 gets the record 103. The sweep adds another second of
    // grace, so the path goes only at a sweep after 104.
    mTimeRecordDict[path] = GameTime() + clip->length() + 1.0f;
    return clip;
}

// Rewinds before playing, so a state stopped halfway starts again from its beginning. The wrap
// mode is set on the whole component, not just on this state.
void DynamicAnimation::Replay(engine::Animation& animation, engine::AnimationState& state, bool isLoop) {
    animation.SetPlayAutomatically(false);
    animation.SetWrapMode(isLoop ? engine::WrapMode::Loop : engine::WrapMode::Default);
    state.time = 0;
    animation.Play(state.name);
}

void DynamicAnimation::PlayAnimation00(engine::Animation* animation, engine::AnimationClipPtr clip, const std::string& newName,
                                       bool isLoop) {
    if (!Live(animation) || !engine::IsAlive(clip)) return;
    animation->AddClip(std::move(clip), newName);
    // The state is looked up by name after the clip is added; if none is found, nothing plays.
    if (engine::AnimationState* state = animation->GetState(newName)) Replay(*animation, *state, isLoop);
}

engine::AnimationClipPtr DynamicAnimation::PlayAnimation02(engine::Animation* animation, const std::string& animationClipPathName,
                                                           bool isLoop) {
    if (!Live(animation)) return nullptr;
    if (engine::AnimationState* state = animation->GetState(animationClipPathName)) {
        Replay(*animation, *state, isLoop);
        return state->clip;
    }
    engine::AnimationClipPtr clip = Fetch(animationClipPathName);
    // The clip is passed by copy, so this function still holds it to return. Using the path as the
    // state name lets the next call take the replay branch above.
    if (clip) PlayAnimation00(animation, clip, animationClipPathName, isLoop);
    return clip;
}

engine::AnimationClipPtr DynamicAnimation::PlayAnimation03(engine::GameObject* animationObject, const std::string& animationClipPathName,
                                                           bool isLoop) {
    if (!Live(animationObject)) return nullptr;
    auto* animation = animationObject->GetComponent<engine::Animation>();
    // The new component stays on the object, so later calls find it and its states.
    if (!animation) animation = animationObject->AddComponent<engine::Animation>();
    return PlayAnimation02(animation, animationClipPathName, isLoop);
}

float DynamicAnimation::PlayAnimation04(engine::Animation* animation, const std::string& animationClipPathName, bool isLoop) {
    return LengthOf(PlayAnimation02(animation, animationClipPathName, isLoop));
}

float DynamicAnimation::PlayAnimation05(engine::GameObject* animationObject, const std::string& animationClipPathName, bool isLoop) {
    return LengthOf(PlayAnimation03(animationObject, animationClipPathName, isLoop));
}

void DynamicAnimation::PreloadAnimation(engine::Animation* animation, const std::string& animationClipPathName) {
    // The state test comes before the fetch, so preloading a clip twice neither loads it nor
    // extends its record.
    if (!Live(animation) || animation->GetState(animationClipPathName)) return;
    if (engine::AnimationClipPtr clip = Fetch(animationClipPathName)) animation->AddClip(std::move(clip), animationClipPathName);
}

void DynamicAnimation::PreloadAnimation(engine::Animation* animation, engine::AnimationClipPtr clip, const std::string& newName) {
    if (!Live(animation) || animation->GetState(newName)) return;
    animation->AddClip(std::move(clip), newName);
}

void DynamicAnimation::SetSpeed(engine::Animation* animation, float speed) {
    if (!Live(animation)) return;
    // Bound by reference so that the speed reaches the component's own states; clips added later
    // are not covered.
    for (engine::AnimationState& state : animation->states()) state.speed = speed;
}

void DynamicAnimation::Tick(float dt) {
    mElapsedTime += dt;
    if (mElapsedTime <= kSweepInterval) return;
    // Starts again from zero, dropping any excess: a sweep reached at 180.5 s does not bring the
    // next one forward.
    mElapsedTime = 0;
    const float now = GameTime();
    mRemoveLst.clear();
    for (const auto& [path, record] : mTimeRecordDict) {
        if (now - record <= 1.0f) continue;
        mClipDict.erase(path);
        ResMgr::Ins()->UnLoad(path);
        // Paths are only collected here, since erasing the current entry would invalidate the
        // iterator of the running loop. The list holds copies, which stay valid while the records
        // are erased below.
        mRemoveLst.push_back(path);
    }
    for (const std::string& path : mRemoveLst) mTimeRecordDict.erase(path);
}

}  // namespace Qolibs
