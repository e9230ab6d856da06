#pragma once
// Plays legacy clips by asset path for the scripts. Each clip is fetched once through the
// resource cache and kept by path; every fetch records the game time at which the path may go
// (now + the clip's length + 1 s). A sweep after each 180 s of tick time drops the paths whose
// record is more than 1 s past and releases them in the cache. Clips already added to clip
// players stay there and keep playing by name: only the next fetch by path loads them again,
// and a replay of a state that exists fetches nothing, so it renews no record.
//
// One instance, made on first use and registered with the tick list then, for the rest of the
// run (tests make their own). Main thread only; the sweep runs in the tick list's pass.
#include <map>
#include <string>
#include <vector>

#include "core/runtime/ILoopIns.h"
#include "core/runtime/TickedSingleton.h"
#include "engine/anim/Animation.h"

namespace engine {
class GameObject;
}

namespace Qolibs {

class DynamicAnimation final : public ILoopIns {
public:
    static constexpr float kSweepInterval = 180.0f;

    static DynamicAnimation* Instance() { return TickedSingleton<DynamicAnimation>::Instance(); }

    // Adds the clip under newName and plays it from 0, with automatic play off and the wrap mode
    // Loop, or Default (the clip's own) when not looping. Nothing without a component or a clip.
    void PlayAnimation00(engine::Animation* animation, engine::AnimationClipPtr clip, const std::string& newName, bool isLoop);
    // The clip of that path played on the component (a state of that name is replayed from 0
    // as it is); nullptr without a component or when the path yields no clip.
    engine::AnimationClipPtr PlayAnimation02(engine::Animation* animation, const std::string& animationClipPathName, bool isLoop);
    // The same on the object's clip player, added when missing; nullptr without an object.
    engine::AnimationClipPtr PlayAnimation03(engine::GameObject* animationObject, const std::string& animationClipPathName, bool isLoop);
    // The played clip's length in seconds; 0 when nothing played.
    float PlayAnimation04(engine::Animation* animation, const std::string& animationClipPathName, bool isLoop);
    float PlayAnimation05(engine::GameObject* animationObject, const std::string& animationClipPathName, bool isLoop);
    // Adds without playing, unless the component is missing or a state of that name exists.
    void PreloadAnimation(engine::Animation* animation, const std::string& animationClipPathName);
    void PreloadAnimation(engine::Animation* animation, engine::AnimationClipPtr clip, const std::string& newName);
    // Every state of the component.
    void SetSpeed(engine::Animation* animation, float speed);

    void Tick(float dt) override;

    std::map<std::string, engine::AnimationClipPtr> mClipDict;
    float mElapsedTime = 0;
    std::map<std::string, float> mTimeRecordDict;
    std::vector<std::string> mRemoveLst;

private:
    engine::AnimationClipPtr Fetch(const std::string& path);
    static void Replay(engine::Animation& animation, engine::AnimationState& state, bool isLoop);
};

}  // namespace Qolibs
